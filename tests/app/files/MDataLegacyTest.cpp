/*
 * Checks how app::DataLoad takes the older data file forms: version 3 files, files headed DATA 4.0
 * and files with no header line. The input is a fixture from the test data folder or a text built
 * by Version3 or Version3Lines and written to a temporary folder. A load fills the global records
 * engine::Setup, engine::Vehicle and the static points, which the tests then read back.
 * LegacyFileTest resets those records before each test, and the loops over failing inputs reset
 * them again for each input. A refused file is checked through the halvo::Error it raises, which
 * for a bad line names the line and the item being read.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataFileSupport.h"
#include "Error.h"
#include "MData.h"
#include "MDataLegacy.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "TempFolder.h"

namespace {

using engine::StaticPoints;
using engine::Vehicle;
using testing_support::FileBytes;
using testing_support::WriteBytes;

std::string Fixture(const char* name) { return std::string(KESTRUNE_TEST_DATA_DIR) + "/" + name; }

// The prompt is compared whole, so its line breaks count: they are single carriage returns, not
// the CR LF pairs used in the data files. The unit names are the settings in force after
// ResetRecords, so a test that expects this text must not build other unit tables first.
const char* const kVersion3Warning =
    "You are loading a Version 3 file.\r\r"
    "If the current units settings do not match those that the file was made then values will "
    "be incorrectly converted.\r\r"
    "\tCurrent displacement setting: mm\r"
    "\tCurrent mass setting: kg\r"
    "\tCurrent spring rate setting: lb/in\r\r"
    "If you save this file it will be upgraded to the current file format.";

// Differs from the version 3 warning by the paragraph before the last: a file without a header
// yields the layout, the driveshaft flag and the points, so the user has to enter the rest.
const char* const kHeaderLessWarning =
    "You are loading a Version 3 file.\r\r"
    "If the current units settings do not match those that the file was made then values will "
    "be incorrectly converted.\r\r"
    "\tCurrent displacement setting: mm\r"
    "\tCurrent mass setting: kg\r"
    "\tCurrent spring rate setting: lb/in\r\r"
    "Only suspension point data can be loaded from this file. You must re-enter vehicle and "
    "travel values.\r\r"
    "If you save this file it will be upgraded to the current file format.";

// The parameterised classes below derive from this one as well, so the reset, the text builder and
// the temporary folder serve them too.
class LegacyFileTest : public ::testing::Test {
protected:
    // The loader writes into global records. Without the reset, a value left by an earlier test
    // could satisfy an expectation that the file itself does not meet.
    void SetUp() override { engine_test::ResetRecords(); }

    // A version 3 file of layout 0 whose points are given as lines.
    static std::string Version3(const std::string& pointLine, const char* lineEnd = "\r\n") {
        std::string text = std::string("V3.61") + lineEnd + "0" + lineEnd + "0" + lineEnd + "0" +
                           lineEnd + "False" + lineEnd;
        // Layout 0 takes 18 points in this format. With another count the reader would take a
        // point line for a vehicle value, or a vehicle value for a point.
        for (int i = 0; i < 18; ++i) {
            text += pointLine + lineEnd;
        }
        // CGX, CGZ, Wheelbase and Mass come first, KTyre is seventh and FrontBrakeBalanceSplitPC
        // last. A KTyre of 5708.223 lb/in loads as 1000 N/mm, since the reader's factor is
        // 5.708223.
        for (const char* value :
             {"100", "200", "2500", "600", "1", "1.5", "5708.223", "1", "2", "40"}) {
            text += std::string(value) + lineEnd;
        }
        return text;
    }

    std::string Write(const std::string& text) {
        // The name is fixed, so a second call in one test replaces the first file and returns the
        // same path.
        const std::string path = folder_ / "old.kgv";
        WriteBytes(path, text);
        return path;
    }

    testing_support::TempFolder folder_;
};

TEST_F(LegacyFileTest, Version3FileLoadsWithTheUnitsWarningAndConvertsRates) {
    // Has to exist before the load, so that the units warning is collected here.
    testing_support::MessageCapture capture;
    ASSERT_TRUE(app::DataLoad(Fixture("legacy-v3.kgv"), true));
    // Stops the test when the count is wrong, because Messages()[0] below would index an empty
    // list.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, kVersion3Warning);
    EXPECT_EQ(capture.Messages()[0].style, halvo::kMsgExclamation);

    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    EXPECT_FALSE(engine::Setup.DriveShaftExists);
    // The two points differ in the sign of X, so reading them in swapped order would fail here.
    EXPECT_EQ(StaticPoints()(engine::ptUWIR).X, 150.0);
    EXPECT_EQ(StaticPoints()(engine::ptUWIF).X, -150.0);
    EXPECT_EQ(StaticPoints()(engine::ptPRO).Y, 600.0);
    EXPECT_EQ(StaticPoints()(engine::ptPRO).Z, 180.0);
    EXPECT_EQ(StaticPoints()(engine::ptSAI).Z, 600.0);
    EXPECT_EQ(Vehicle.CGX, 1250.0);
    EXPECT_EQ(Vehicle.Wheelbase, 2600.0);
    EXPECT_EQ(Vehicle.Mass, 700.0);
    EXPECT_EQ(Vehicle.GBrake, 1.6);
    // The rates go through a division and get a tolerance. The lengths and the mass are compared
    // exactly, because with mm and kg set they need no conversion.
    EXPECT_NEAR(Vehicle.KTyre, 1000.0, 1e-9);
    EXPECT_NEAR(Vehicle.KLink, 10000.0, 1e-8);
    EXPECT_NEAR(Vehicle.KSpring, 60.0, 1e-6);
    EXPECT_EQ(Vehicle.FrontBrakeBalanceSplitPC, 60.0);
    EXPECT_TRUE(engine::Setup.DataValid);
    // Loading also marks the points the layout uses. DataWrite below depends on those marks, as it
    // writes just the marked points.
    EXPECT_TRUE(engine::PointNames()(engine::ptSAI).Used);

    // Saved again it is a current file in N/mm.
    const std::string path = folder_ / "upgraded.kgv";
    ASSERT_TRUE(app::DataWrite(path));
    EXPECT_NE(FileBytes(path).find("[FILEVERSION]\tData 4.1\r\n"), std::string::npos);
    // The loaded value may carry a tiny rounding error, but the text is a plain 1000 because
    // numbers are written with a limited count of digits.
    EXPECT_NE(FileBytes(path).find("[KTyre]\t1000\r\n"), std::string::npos);
}

TEST_F(LegacyFileTest, Data40FileLoadsSilentlyWithFreeFormatPointsInMillimetres) {
    // Inches make a wrong conversion visible: points taken as inches would turn the 700 of ptWTCP
    // into 17780, while 700 shows they were read as millimetres.
    engine_test::BuildUnitTables({"in", "kg", "kg", "N/mm"});
    ASSERT_TRUE(app::DataLoad(Fixture("legacy-data40.kgv"), true));

    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smPushrodToUpright);
    EXPECT_TRUE(engine::Setup.DriveShaftExists);
    EXPECT_EQ(StaticPoints()(engine::ptWTCP).Y, 700.0);
    EXPECT_EQ(StaticPoints()(engine::ptWC).Z, 300.0);
    EXPECT_EQ(StaticPoints()(engine::ptUWO).X, 10.0);
    EXPECT_EQ(StaticPoints()(engine::ptDSI).Y, 250.0);
    EXPECT_EQ(StaticPoints()(engine::ptR1P1).X, -40.0);
    EXPECT_EQ(StaticPoints()(engine::ptSAI).Y, 60.0);
    // The chassis lengths go through the display unit, the rates stay as written.
    EXPECT_DOUBLE_EQ(Vehicle.CGX, 1250.0 / static_cast<double>(0.03937008f));
    // The same figure in a version 3 file read under lb/in becomes 1000. Here it must come through
    // unchanged.
    EXPECT_EQ(Vehicle.KTyre, 5708.223);
    EXPECT_EQ(Vehicle.KLink, 20000.0);
    EXPECT_EQ(Vehicle.KSpring, 60.0);
    EXPECT_EQ(Vehicle.FrontBrakeBalanceSplitPC, 58.5);
}

TEST_F(LegacyFileTest, HeaderLessFileLoadsOnlyLayoutFlagAndPoints) {
    testing_support::MessageCapture capture;
    ASSERT_TRUE(app::DataLoad(Fixture("legacy-headerless.kgv"), true));
    EXPECT_EQ(capture.Prompts(), std::vector<std::string>{kHeaderLessWarning});

    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToLowerWishbone);
    EXPECT_TRUE(engine::Setup.DriveShaftExists);
    EXPECT_EQ(StaticPoints()(engine::ptWTCP).Y, 700.0);
    EXPECT_EQ(StaticPoints()(engine::ptPRO).Z, 160.0);
    EXPECT_EQ(StaticPoints()(engine::ptSAI).Z, 520.0);
    // CGX and Wheelbase hold what ResetRecords gave them, which shows that the load left the
    // vehicle record alone.
    EXPECT_EQ(Vehicle.CGX, 1750.0);
    EXPECT_EQ(Vehicle.Wheelbase, 2920.0);
    EXPECT_TRUE(engine::Setup.DataValid);
}

TEST_F(LegacyFileTest, Version3LengthsFollowTheDisplayUnitAtReadingTime) {
    // With inches set, a length is divided by 0.03937008 held in single precision. So 1 becomes
    // 25.4000000946224 rather than 25.4, and the digits below pin that factor.
    engine_test::BuildUnitTables({"in", "lbs", "lbs", "lb/in"});
    // The two blanks before 0.5 are deliberate input: a run of blanks separates two values just as
    // one blank does.
    ASSERT_TRUE(app::DataLoad(Write(Version3("1 -2  0.5")), false));
    EXPECT_EQ(halvo::GeneralText(StaticPoints()(engine::ptWC).X), "25.4000000946224");
    EXPECT_EQ(halvo::GeneralText(StaticPoints()(engine::ptWC).Y), "-50.8000001892447");
    EXPECT_EQ(halvo::GeneralText(StaticPoints()(engine::ptWC).Z), "12.7000000473112");
    // 100 in gives about 2540 mm and 600 lbs about 272.16 kg. The tolerance of 1e-4 leaves room
    // for the single precision factors.
    EXPECT_NEAR(Vehicle.CGX, 100 * 25.4, 1e-4);
    EXPECT_NEAR(Vehicle.Mass, 600 / 2.20462, 1e-4);
    EXPECT_NEAR(Vehicle.KTyre, 1000.0, 1e-9);
}

TEST_F(LegacyFileTest, TwoRockerVersion3FileCarriesTheSecondRocker) {
    std::string text = "V3.67B\r\n9\r\n0\r\n0\r\n0\r\n";
    // This layout has 22 points, and point line i carries X = i, so each X checked below tells
    // which line the point was read from: ptR1O from the 17th, ptSAI from the 22nd.
    for (int i = 1; i <= 22; ++i) {
        text += halvo::GeneralText(i) + " " + halvo::GeneralText(10 * i) + " 0\r\n";
    }
    // Ten vehicle lines must follow the points, or the load ends in an end-of-file error.
    for (int i = 0; i < 10; ++i) {
        text += "1\r\n";
    }
    ASSERT_TRUE(app::DataLoad(Write(text), false));
    EXPECT_EQ(StaticPoints()(engine::ptR1O).X, 17.0);
    EXPECT_EQ(StaticPoints()(engine::ptR2I).X, 18.0);
    EXPECT_EQ(StaticPoints()(engine::ptR2O).X, 21.0);
    EXPECT_EQ(StaticPoints()(engine::ptSAI).X, 22.0);
}

struct LineEndCase {
    const char* name;
    const char* lineEnd;
};

// Inherits the fixture and adds the parameter through WithParamInterface, which lets these tests
// call Version3 and Write.
class LegacyLineEndTest : public LegacyFileTest,
                          public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LegacyLineEndTest, EveryLineEndReadsTheSame) {
    ASSERT_TRUE(app::DataLoad(Write(Version3("4 5 6", GetParam().lineEnd)), false));
    // The last point and the last vehicle line are checked because they depend on every line
    // before them being counted once. If CR LF counted as two line ends, blank lines would shift
    // both.
    EXPECT_EQ(StaticPoints()(engine::ptSAI).Z, 6.0);
    EXPECT_EQ(Vehicle.FrontBrakeBalanceSplitPC, 40.0);
    EXPECT_EQ(Vehicle.Wheelbase, 2500.0);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LegacyLineEndTest,
                         ::testing::Values(LineEndCase{"CrLf", "\r\n"}, LineEndCase{"Cr", "\r"},
                                           LineEndCase{"Lf", "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyFileTest, HeadersAreMatchedWholeInAnyCase) {
    std::string text = Version3("1 2 3");
    // Overwrites the five characters of "V3.61" and leaves the rest of the text as it was.
    text.replace(0, 5, "data 4.0");
    ASSERT_TRUE(app::DataLoad(Write(text), true));  // no warning for "DATA 4.0"
    // Read as version 3 the rate would have become 1000, so the unchanged figure proves that the
    // lower-case header was matched.
    EXPECT_EQ(Vehicle.KTyre, 5708.223);

    const std::string driveShaft = "V3.62\r\n0\r\n0\r\n0\r\nit is TrUe\r\n";
    text = Version3("1 2 3");
    // Replaces everything before the first point, which is the five header lines. The flag line
    // then holds the word true in mixed case inside a phrase, and that is enough to set the flag
    // in this format.
    text.replace(0, text.find("1 2 3"), driveShaft);
    ASSERT_TRUE(app::DataLoad(Write(text), false));
    EXPECT_TRUE(engine::Setup.DriveShaftExists);
}

struct FailureCase {
    const char* name;
    std::string text;
    std::int32_t number;
    const char* description;  // " in " and the file follow it
    const char* reason = "";  // after the file, when there is one
};

class LegacyFailureTest : public LegacyFileTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LegacyFailureTest, BadFilesFailCleanlyAndStayInvalid) {
    const std::string path = Write(GetParam().text);
    // The second argument is false, so no units warning is asked for and no message capture is
    // needed.
    const halvo::Error error = engine_test::RaisedBy([&] { app::DataLoad(path, false); });
    EXPECT_EQ(error.Number(), GetParam().number);
    const std::string reason = GetParam().reason;
    // The text is the description, " in ", the path, and then a colon with the reason for those
    // cases that have one.
    EXPECT_EQ(error.Description(), std::string(GetParam().description) + " in " + path +
                                       (reason.empty() ? "" : ": " + reason));
    EXPECT_FALSE(engine::Setup.DataValid);
}

// A version 3 file of layout 0 up to its points: the first point line given, then good
// ones up to the count, then the lines that follow.
std::string Version3Lines(const std::string& firstPoint, int points, const std::string& rest) {
    std::string text = "V3.61\r\n0\r\n0\r\n0\r\n0\r\n" + firstPoint + "\r\n";
    // Starts at 1 because the line passed in is already the first point: a count of 18 adds 17
    // more.
    for (int i = 1; i < points; ++i) {
        text += "1 1 1\r\n";
    }
    return text + rest;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LegacyFailureTest,
    ::testing::Values(
        FailureCase{"TabSeparated", Version3Lines("1\t2\t3", 18, ""), 13,
                    "Type mismatch while reading line 6 (ptWTCP)"},
        FailureCase{"TwoValues", Version3Lines("1 2", 18, ""), 13,
                    "Type mismatch while reading line 6 (ptWTCP)"},
        FailureCase{"NotANumber", Version3Lines("1 x 3", 18, ""), 13,
                    "Type mismatch while reading line 6 (ptWTCP)"},
        FailureCase{"LeadingBlankHeader", " DATA 4.0\r\n6\r\n", 13,
                    "Type mismatch while reading line 1 (SpringMechanism)"},
        FailureCase{"EndsWithinPoints", Version3Lines("1 2 3", 5, ""), 62,
                    "Input past end of file while reading line 10 (ptLWO)"},
        FailureCase{"EndsWithinVehicle", Version3Lines("1 2 3", 18, "100\r\n200\r\n"), 62,
                    "Input past end of file while reading line 25 (Wheelbase)"},
        FailureCase{"Empty", "", 62,
                    "Input past end of file while reading line 1 (the file version)"},
        FailureCase{"Data40ItemNotANumber", "DATA 4.0\r\n0\r\n0\r\n0\r\n0\r\n1,2,x\r\n", 13,
                    "Type mismatch while reading line 6 (ptWTCP)"},
        FailureCase{"VehicleLineNotANumber",
                    Version3Lines("1 2 3", 18, "100\r\n200\r\n2500\r\n600\r\nabc\r\n"), 13,
                    "Type mismatch while reading line 28 (GAccel)"},
        FailureCase{"HugeLayout", "1e300\r\n", 6,
                    "Overflow while reading line 1 (SpringMechanism)"},
        FailureCase{"DriveShaftWord", "DATA 4.0\r\n0\r\n0\r\n0\r\nyes\r\n", 13,
                    "Type mismatch while reading line 5 (DriveShaftExists)",
                    "the text \"yes\" is neither a number nor True or False"},
        FailureCase{"LayoutOutsideTheList", "V3.61\r\n12\r\n", 5,
                    "SpringMechanism is 12; it must be a whole number from 0 to 11 while reading "
                    "line 2 (SpringMechanism)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The chassis lengths and the mass are read for their leading number, which may carry a
// unit after it; a line with no number at its start, or one out of range, must not read
// as 0.
TEST_F(LegacyFileTest, AChassisLineWithoutANumberRefusesTheFile) {
    const std::string points = Version3Lines("1 2 3", 18, "");
    // The second chassis line is empty. Unlike a line of text without a number, it loads as 0, as
    // the check of CGZ shows.
    const std::string path =
        Write(points + "1250 mm\r\n\r\n2500\r\n600\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    ASSERT_TRUE(app::DataLoad(path, false));
    EXPECT_EQ(Vehicle.CGX, 1250.0);
    EXPECT_EQ(Vehicle.CGZ, 0.0);

    const struct {
        const char* line;
        std::int32_t number;
        const char* reason;
    } refused[] = {{"abc", 13, "the text \"abc\" is not a number"},
                   {"NaN", 13, "the text \"NaN\" is not a number"},
                   {" inf", 13, "the text \"inf\" is not a number"},
                   {"1e309", 6, "the text \"1e309\" holds a number out of range"}};
    for (const auto& c : refused) {
        engine_test::ResetRecords();
        Write(points + "100\r\n200\r\n" + c.line + "\r\n600\r\n");
        const halvo::Error error = engine_test::RaisedBy([&] { app::DataLoad(path, false); });
        EXPECT_EQ(error.Number(), c.number) << c.line;
        EXPECT_EQ(error.Description(), halvo::StandardDescription(c.number) +
                                           " while reading line 26 (Wheelbase) in " + path + ": " +
                                           c.reason);
        EXPECT_FALSE(engine::Setup.DataValid);
    }
}

// A failed read leaves what it read so far, down to the values of the line that failed.
TEST_F(LegacyFileTest, ValuesReadBeforeAFailureStayInTheRecords) {
    for (const std::string& text :
         {Version3Lines("7 8", 18, ""), std::string("DATA 4.0\r\n0\r\n0\r\n0\r\n0\r\n7,8,x\r\n")}) {
        engine_test::ResetRecords();
        // Taken after the reset and kept across the load, which fills the point in place. Z is set
        // to 55 because neither text gives a usable third value, so 55 afterwards shows that Z was
        // not touched.
        engine::TPoint& contactPatch = StaticPoints()(engine::ptWTCP);
        contactPatch.Z = 55.0;
        const std::string path = Write(text);
        const halvo::Error error = engine_test::RaisedBy([&] { app::DataLoad(path, false); });
        EXPECT_EQ(error.Number(), halvo::kErrTypeMismatch) << text;
        EXPECT_EQ(contactPatch.X, 7.0) << text;
        EXPECT_EQ(contactPatch.Y, 8.0) << text;
        EXPECT_EQ(contactPatch.Z, 55.0) << text;
        // The values that were kept do not make a usable corner, so the record must not be marked
        // as valid.
        EXPECT_FALSE(engine::Setup.DataValid);
    }
}

TEST_F(LegacyFileTest, MissingFileIsFileNotFound) {
    const halvo::Error error =
        engine_test::RaisedBy([&] { app::DataLoad(folder_ / "none.kgv", true); });
    // The file fails to open before any line is read, so the message names the file without a line
    // number.
    EXPECT_EQ(error.Number(), 53);
    EXPECT_EQ(error.Description(), "File not found while reading " + (folder_ / "none.kgv"));
}

}  // namespace
