/*
 * Checks how app::DataWrite and app::DataLoad save and read the current data file, and how
 * app::DataFileSavePath chooses the name to save under. Most tests write a text to a temporary
 * folder or save the global records, load the file and compare engine::Setup, engine::Vehicle and
 * the static points with what the text says. Completed and CurrentVersionWith supply the lines a
 * loadable file needs, so that a test states just the fields it is about. Refusals are checked by
 * the number, source and text of the halvo::Error raised, and DataValid must then be false. As the
 * records are global, they are reset before each test and again between saving and loading.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CaseNames.h"
#include "DataFileSupport.h"
#include "Error.h"
#include "FileBytes.h"
#include "MData.h"
#include "MDataLegacy.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "PointSet.h"
#include "RepeatedText.h"
#include "SInitGeo.h"
#include "TempFolder.h"

namespace {

using data_test::ExpectClose;
using engine::StaticPoints;
using engine::Vehicle;
using testing_support::FileBytes;
using testing_support::WriteBytes;

// The fields a test is about, then every point at the origin and the blank line a saved
// file ends with; a point the fields name first keeps its values.
std::string Completed(const std::string& fields) {
    // A file is refused when a point its layout uses is missing, hence a line for every known
    // point. The reader takes the first line with a given name, so the zeros added here do not
    // override a point already in the fields. The closing blank line avoids the warning that the
    // file may be cut short.
    std::string text = fields;
    for (const engine::TPointName& point : engine::PointNames()) {
        text += "[" + point.ShortName + "]\t0\t0\t0\r\n";
    }
    return text + "\r\n";
}

// A current file's version, then the lines, which are about the field named. The spring
// layout tells the reader the file is of this version: it is always there.
std::string CurrentVersionWith(const std::string& field, const std::string& lines) {
    // When the field under test is the spring layout itself, its line is left to the caller. A
    // line added here would come first and hide the value being tested.
    std::string text = "[FILEVERSION]\tData 4.1\r\n";
    if (field != "SpringMechanism") {
        text += "[SpringMechanism]\t0\r\n";
    }
    return text + lines;
}

class DataFileTest : public ::testing::Test {
protected:
    // Loads and saves work on global records, so values from an earlier test have to go before a
    // test sets its own.
    void SetUp() override { engine_test::ResetRecords(); }

    // Loads the text as a data file, with the legacy warning asked for.
    bool Load(const std::string& text) {
        // The name is fixed because the tests rebuild this path for the error texts they expect.
        const std::string path = folder_ / "corner.kgv";
        WriteBytes(path, text);
        return app::DataLoad(path, true);
    }

    testing_support::TempFolder folder_;
};

// A corner that uses nearly every point: two rockers, a drop-link bar, a driveshaft and a
// lateral centre spring, with values that need all fifteen digits.
void FillEveryField() {
    // The layout codes come first and InitGeo last, since which points are marked as used depends
    // on the layout, and the writer leaves unmarked points out.
    engine::Setup.SpringMechanism = engine::smTwoRockersToLowerWishbone;
    engine::Setup.ThirdSpringMechanism = engine::tsmCornerAndCentreSpring;
    engine::Setup.CentreSpringSystem = engine::cssLateralViaRocker;
    engine::Setup.ChassisMotion = engine::cmAxle;
    engine::Setup.DriveShaftExists = true;
    engine::Setup.ARBMechanism = engine::arbDropLinkToRocker;
    engine::Setup.Bump = 47.123456789012;
    engine::Setup.Droop = 38.5;
    engine::Setup.WheelTravelStepSize = 2.5;
    engine::Setup.RackTravel = 21.25;
    engine::Setup.RackTravelStepSize = 3.75;
    Vehicle.CGX = 1234.56789012345;
    Vehicle.CGZ = 287.000000000001;
    Vehicle.Wheelbase = 2601.5;
    Vehicle.Mass = 698.25;
    // One third has no short decimal form, KARB is small enough to test very small numbers and
    // KLink very large ones. Together they show whether the text keeps enough digits at any size.
    Vehicle.GAccel = 1.0 / 3.0;
    Vehicle.GBrake = 1.65;
    Vehicle.KTyre = 1000.0 / 5.708223;
    Vehicle.KLink = 1.5e7;
    Vehicle.KSpring = 61.2;
    Vehicle.KThirdSpring = 95.5;
    Vehicle.KARB = 1.23456789e-5;
    Vehicle.FrontBrakeBalanceSplitPC = 58.5;
    // The line break inside the text must survive, although the file format itself separates its
    // fields with line breaks.
    Vehicle.Description = "Front left, 2027 set-up\r\nsecond line";
    Vehicle.XForce = -2150.75;
    Vehicle.YForce = 1830.5;
    Vehicle.ZForce = 3400.125;
    // Each coordinate depends on the point number, so two points that trade places cannot pass:
    // point 1 has X near 10.243 and point 2 near 20.343. Z differs by just 0.001 from one point to
    // the next, which needs the digits after the point.
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        engine::TPoint& p = StaticPoints()(i);
        p.X = i * 10.1 + 1.0 / 7.0;
        p.Y = -i * 7.123456789012;
        p.Z = i * 1e-3 + 250.0;
    }
    engine::InitGeo();
}

TEST_F(DataFileTest, WrittenCornerReadsBackEveryFieldAndUsedPoint) {
    FillEveryField();
    // These four are copies, not references, so the reset below does not change what the loaded
    // records are compared with.
    const engine::TSetup setup = engine::Setup;
    const engine::TVehicle vehicle = Vehicle;
    const engine::TPointArray points = StaticPoints();
    const engine::TPointNameArray names = engine::PointNames();
    const std::string path = folder_ / "corner.kgv";
    ASSERT_TRUE(app::DataWrite(path));

    // Clears the records, so that the values compared below can come from nowhere but the file.
    engine_test::ResetRecords();
    ASSERT_TRUE(app::DataLoad(path, true));

    EXPECT_EQ(engine::Setup.SpringMechanism, setup.SpringMechanism);
    EXPECT_EQ(engine::Setup.ThirdSpringMechanism, setup.ThirdSpringMechanism);
    EXPECT_EQ(engine::Setup.CentreSpringSystem, setup.CentreSpringSystem);
    EXPECT_EQ(engine::Setup.ChassisMotion, setup.ChassisMotion);
    EXPECT_EQ(engine::Setup.DriveShaftExists, setup.DriveShaftExists);
    EXPECT_EQ(engine::Setup.ARBMechanism, setup.ARBMechanism);
    ExpectClose(engine::Setup.Bump, setup.Bump, "Bump");
    ExpectClose(engine::Setup.Droop, setup.Droop, "Droop");
    ExpectClose(engine::Setup.WheelTravelStepSize, setup.WheelTravelStepSize,
                "WheelTravelStepSize");
    ExpectClose(engine::Setup.RackTravel, setup.RackTravel, "RackTravel");
    ExpectClose(engine::Setup.RackTravelStepSize, setup.RackTravelStepSize, "RackTravelStepSize");
    // Pointers to members let one loop compare the same field in the loaded record and in the
    // copy. A new number in TVehicle needs a line here to be covered.
    const std::vector<std::pair<double engine::TVehicle::*, const char*>> numbers = {
        {&engine::TVehicle::CGX, "CGX"},
        {&engine::TVehicle::CGZ, "CGZ"},
        {&engine::TVehicle::Wheelbase, "Wheelbase"},
        {&engine::TVehicle::Mass, "Mass"},
        {&engine::TVehicle::GAccel, "GAccel"},
        {&engine::TVehicle::GBrake, "GBrake"},
        {&engine::TVehicle::KTyre, "KTyre"},
        {&engine::TVehicle::KLink, "KLink"},
        {&engine::TVehicle::KSpring, "KSpring"},
        {&engine::TVehicle::KThirdSpring, "KThirdSpring"},
        {&engine::TVehicle::KARB, "KARB"},
        {&engine::TVehicle::FrontBrakeBalanceSplitPC, "FrontBrakeBalanceSplitPC"},
        {&engine::TVehicle::XForce, "XForce"},
        {&engine::TVehicle::YForce, "YForce"},
        {&engine::TVehicle::ZForce, "ZForce"}};
    for (const auto& [field, name] : numbers) {
        ExpectClose(Vehicle.*field, vehicle.*field, name);
    }
    EXPECT_EQ(Vehicle.Description, vehicle.Description);

    int used = 0;
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        EXPECT_EQ(engine::PointNames()(i).Used, names(i).Used) << names(i).ShortName;
        // Unused points are not written, so after the reset their old coordinates cannot come back
        // and are not compared.
        if (!names(i).Used) {
            continue;
        }
        ++used;
        ExpectClose(StaticPoints()(i).X, points(i).X, names(i).ShortName + ".X");
        ExpectClose(StaticPoints()(i).Y, points(i).Y, names(i).ShortName + ".Y");
        ExpectClose(StaticPoints()(i).Z, points(i).Z, names(i).ShortName + ".Z");
    }
    // Guards the loop above: if few points were marked as used, it would pass while comparing next
    // to nothing.
    EXPECT_GT(used, 25);
    EXPECT_TRUE(engine::Setup.DataValid);
    // A load brings in input values and no results, so the corner still has to be calculated.
    EXPECT_FALSE(engine::Setup.Calculated);
}

TEST_F(DataFileTest, WritesTheFieldsInOrderWithOnlyTheUsedPoints) {
    engine::Setup.SpringMechanism = engine::smNone;
    engine::Setup.DriveShaftExists = true;
    engine::Setup.Bump = 30.0;
    engine::Setup.Droop = 20.0;
    engine::Setup.WheelTravelStepSize = 2.5;
    engine::Setup.RackTravel = 0.0;
    engine::Setup.RackTravelStepSize = 5.0;
    Vehicle.CGX = 1250.0;
    Vehicle.CGZ = 320.0;
    Vehicle.Wheelbase = 2600.0;
    Vehicle.Mass = 700.0;
    Vehicle.GAccel = 1.1;
    Vehicle.GBrake = 1.6;
    Vehicle.KTyre = 250.0;
    Vehicle.KLink = 20000.0;
    Vehicle.KSpring = 0.0;
    Vehicle.FrontBrakeBalanceSplitPC = 60.0;
    Vehicle.Description = "Rear [test] corner";
    Vehicle.ZForce = 2500.0;
    // X is the point's number and Z its negative, so the expected text shows which points were
    // written. The numbers run 2, 3, 4, 6 and on to 14, then 41; points 1 and 5 are among those
    // left out.
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        StaticPoints()(i).X = i;
        StaticPoints()(i).Y = 0.5;
        StaticPoints()(i).Z = -i;
    }
    // Marks the points for the layout set above. Without it the writer would go by the marks the
    // reset left.
    engine::SetupPoints(engine::PointNames(), engine::Setup.SpringMechanism);
    const std::string path = folder_ / "rear.kgv";
    ASSERT_TRUE(app::DataWrite(path));

    // The whole file is compared, which fixes the order of the fields, the tab between name and
    // value and the blank line at the end. True is written as -1. In the description "[" becomes
    // "(" while "]" stays, because an opening bracket is what starts a field.
    EXPECT_EQ(FileBytes(path),
              "[DEC SEP]\t.\r\n[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t0\r\n"
              "[ThirdSpringMechanism]\t0\r\n[CentreSpringSystem]\t0\r\n[ChassisMotion]\t0\r\n"
              "[DriveShaftExists]\t-1\r\n[ARBMechanism]\t0\r\n[Bump]\t30\r\n[Droop]\t20\r\n"
              "[WheelTravelStepSize]\t2.5\r\n[RackTravel]\t0\r\n[RackTravelStepSize]\t5\r\n"
              "[CGX]\t1250\r\n[CGZ]\t320\r\n[Wheelbase]\t2600\r\n[Mass]\t700\r\n"
              "[GAccel]\t1.1\r\n[GBrake]\t1.6\r\n[KTyre]\t250\r\n[KLink]\t20000\r\n"
              "[KSpring]\t0\r\n[KThirdSpring]\t0\r\n[KARB]\t0\r\n"
              "[FrontBrakeBalanceSplitPC]\t60\r\n[Description]\tRear (test] corner\r\n"
              "[XForce]\t0\r\n[YForce]\t0\r\n[ZForce]\t2500\r\n"
              "[ptWTCP]\t2\t0.5\t-2\r\n[ptWC]\t3\t0.5\t-3\r\n[ptUWO]\t4\t0.5\t-4\r\n"
              "[ptUWIR]\t6\t0.5\t-6\r\n[ptUWIF]\t7\t0.5\t-7\r\n[ptLWO]\t8\t0.5\t-8\r\n"
              "[ptLWIR]\t9\t0.5\t-9\r\n[ptLWIF]\t10\t0.5\t-10\r\n[ptTRO]\t11\t0.5\t-11\r\n"
              "[ptTRI]\t12\t0.5\t-12\r\n[ptDSO]\t13\t0.5\t-13\r\n[ptDSI]\t14\t0.5\t-14\r\n"
              "[ptRHM]\t41\t0.5\t-41\r\n\r\n");
}

// A "[" in the description would end it on reading, and "[ptWC]" in it would be taken
// for the wheel centre.
TEST_F(DataFileTest, DescriptionCannotCarryAFieldIntoTheGeometry) {
    // The description stands before the points in the file and the first match of a name wins.
    // Left as it is, this text would set the wheel centre to 1, 2, 3 instead of 5, 700, 300.
    Vehicle.Description = "Moved [ptWC]\t1\t2\t3 for the 2027 rules";
    StaticPoints()(engine::ptWC).X = 5.0;
    StaticPoints()(engine::ptWC).Y = 700.0;
    StaticPoints()(engine::ptWC).Z = 300.0;
    engine::SetupPoints(engine::PointNames(), engine::Setup.SpringMechanism);
    const std::string path = folder_ / "corner.kgv";
    ASSERT_TRUE(app::DataWrite(path));

    engine_test::ResetRecords();
    ASSERT_TRUE(app::DataLoad(path, true));
    // Replacing the opening bracket is enough: the closing bracket, the tabs and the numbers come
    // back as typed.
    EXPECT_EQ(Vehicle.Description, "Moved (ptWC]\t1\t2\t3 for the 2027 rules");
    EXPECT_EQ(StaticPoints()(engine::ptWC).X, 5.0);
    EXPECT_EQ(StaticPoints()(engine::ptWC).Y, 700.0);
    EXPECT_EQ(StaticPoints()(engine::ptWC).Z, 300.0);
}

TEST_F(DataFileTest, MissingFieldsTakeTheirDefaults) {
    // Puts values in the records that differ from the defaults, so a field the reader failed to
    // set would show its old value: Bump would stay at 80 instead of going to 25.
    engine::Setup.ChassisMotion = engine::cmAxle;
    engine::Setup.Bump = 80.0;
    engine::Setup.DriveShaftExists = true;
    StaticPoints()(engine::ptWC).Z = 300.0;
    ASSERT_TRUE(Load(Completed("[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t1\r\n")));

    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    EXPECT_EQ(engine::Setup.ChassisMotion, engine::cmAxle);  // the only field that keeps its value
    EXPECT_FALSE(engine::Setup.DriveShaftExists);
    EXPECT_EQ(engine::Setup.Bump, 25.0);
    EXPECT_EQ(engine::Setup.Droop, 25.0);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.RackTravel, 25.0);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 5.0);
    // A missing vehicle number becomes 0 and does not keep the 1750 that ResetRecords gives CGX.
    EXPECT_EQ(Vehicle.CGX, 0.0);
    EXPECT_EQ(Vehicle.Mass, 0.0);
    EXPECT_EQ(Vehicle.KTyre, 0.0);
    EXPECT_EQ(Vehicle.Description, "");
    EXPECT_TRUE(engine::Setup.DataValid);
}

TEST_F(DataFileTest, ReadsCommaDecimalsAndRoundsWholeNumbersHalfToEven) {
    // Whole number fields round a half to the even neighbour: 2.5 gives 2 and 3.5 gives 4. These
    // two are written with a point although the file declares a comma, and the point still counts
    // as the decimal sign. With the comma, 12,5 reads as 12.5.
    ASSERT_TRUE(
        Load(Completed("[DEC SEP]\t,\r\n[FILEVERSION]\tdata 4.1\r\n[SpringMechanism]\t2.5\r\n"
                       "[ARBMechanism]\t3.5\r\n[Bump]\t12,5\r\n[ptWC]\t0,25\t700\t-3\r\n"
                       "[ptWTCP]\t1\t2mm\t2\r\n")));
    EXPECT_EQ(engine::Setup.SpringMechanism, 2);
    EXPECT_EQ(engine::Setup.ARBMechanism, 4);
    EXPECT_EQ(engine::Setup.Bump, 12.5);
    EXPECT_EQ(StaticPoints()(engine::ptWC).X, 0.25);
    EXPECT_EQ(StaticPoints()(engine::ptWC).Y, 700.0);
    EXPECT_EQ(StaticPoints()(engine::ptWC).Z, -3.0);
    // A number followed by other text is no number as a whole: it reads as 0.
    EXPECT_EQ(StaticPoints()(engine::ptWTCP).Y, 0.0);
    EXPECT_EQ(StaticPoints()(engine::ptWTCP).Z, 2.0);
}

TEST_F(DataFileTest, EmptyValuesTakeTheirDefaults) {
    // The fields cover an empty value, an empty value followed by another tab, and a point whose
    // middle value is empty.
    ASSERT_TRUE(
        Load(Completed("[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t1\r\n"
                       "[Bump]\t\r\n[Droop]\t\t\r\n[CGX]\t\r\n[ptR2I]\t1\t\t3\r\n")));
    EXPECT_EQ(engine::Setup.Bump, 25.0);
    EXPECT_EQ(engine::Setup.Droop, 25.0);
    EXPECT_EQ(Vehicle.CGX, 0.0);
    // A point this layout does not use may lack values.
    EXPECT_EQ(StaticPoints()(engine::ptR2I).X, 1.0);
    EXPECT_EQ(StaticPoints()(engine::ptR2I).Y, 0.0);
    EXPECT_EQ(StaticPoints()(engine::ptR2I).Z, 3.0);
}

// Text where a number must be, or a number no double holds, must not read as 0 without a
// word: the file is refused, naming the field, the file and the text.
struct NumberTextCase {
    const char* name;
    const char* fields;
    std::int32_t number;
    const char* field;
    const char* reason;
};

using testing_support::PrintTo;

// Combines the loading helper of DataFileTest with the cases, and the loader's path ends up in the
// message each case expects.
class NumberTextTest : public DataFileTest, public ::testing::WithParamInterface<NumberTextCase> {};

TEST_P(NumberTextTest, TextWhereANumberMustBeRefusesTheFile) {
    const NumberTextCase& c = GetParam();
    // The text is completed with all the points, so the one thing wrong with the file is the value
    // under test.
    const halvo::Error error =
        engine_test::RaisedBy([&] { Load(Completed(CurrentVersionWith(c.field, c.fields))); });
    EXPECT_EQ(error.Number(), c.number);
    EXPECT_EQ(error.Source(), "MData.DataRead");
    // The message is the standard text for the error number, then the field, the file and the
    // reason that quotes the value.
    EXPECT_EQ(error.Description(), halvo::StandardDescription(c.number) + " while reading " +
                                       c.field + " in " + (folder_ / "corner.kgv") + ": " +
                                       c.reason);
    // Fields ahead of the bad one may already be in the records, so the flag is what keeps them
    // from being used.
    EXPECT_FALSE(engine::Setup.DataValid);
}

// Number 13 stands for text that is no number and 6 for a number beyond the range of a double,
// such as 1e309. The comma case quotes the value as the file spells it, and its separator line is
// honoured although it follows other fields. A long value is cut after 40 characters and gets
// three dots, so the sentence for KLink ends at "stiffne...".
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(
        NumberTextCase{"LayoutWord", "[SpringMechanism]\tabc\r\n", 13, "SpringMechanism",
                       "the text \"abc\" is not a number"},
        NumberTextCase{"TravelNotANumber", "[Bump]\tNaN\r\n", 13, "Bump",
                       "the text \"NaN\" is not a number"},
        NumberTextCase{"VehicleInfinity", "[CGX]\t-inf\r\n", 13, "CGX",
                       "the text \"-inf\" is not a number"},
        NumberTextCase{"VehicleBeyondTheRange", "[Mass]\t1e309\r\n", 6, "Mass",
                       "the text \"1e309\" holds a number out of range"},
        NumberTextCase{"PointValueWord", "[ptWC]\t1\tabc\t3\r\n", 13, "ptWC",
                       "the text \"abc\" is not a number"},
        NumberTextCase{"PointBeyondTheRange", "[ptUWO]\t0\t0\t-1e999\r\n", 6, "ptUWO",
                       "the text \"-1e999\" holds a number out of range"},
        NumberTextCase{"CommaFileBeyondTheRange", "[DEC SEP]\t,\r\n[KTyre]\t1,5e400\r\n", 6,
                       "KTyre", "the text \"1,5e400\" holds a number out of range"},
        NumberTextCase{"LongTextShortened",
                       "[KLink]\tThis value is a sentence where a stiffness belongs\r\n", 13,
                       "KLink",
                       "the text \"This value is a sentence where a stiffne...\" is not "
                       "a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, FileWrittenWithACommaSeparatorReadsBackWithAPoint) {
    engine::Setup.Bump = 12.5;
    Vehicle.GAccel = 0.75;
    StaticPoints()(engine::ptWC).X = -0.125;
    engine::SetupPoints(engine::PointNames(), engine::Setup.SpringMechanism);
    const std::string path = folder_ / "comma.kgv";
    // The writer follows the separators of the locale. The outcome is kept in a variable and the
    // point is restored before the assertion, because a failing ASSERT returns at once and would
    // leave the comma set for later tests.
    halvo::SetLocaleSeparators(',', '.');
    const bool written = app::DataWrite(path);
    halvo::SetLocaleSeparators('.', ',');
    ASSERT_TRUE(written);
    const std::string text = FileBytes(path);
    // rfind with position 0 can match at the start alone, so this asks whether the file begins
    // with the separator line. The reader needs that line to understand 12,5 under another locale.
    EXPECT_EQ(text.rfind("[DEC SEP]\t,\r\n", 0), 0u);
    EXPECT_NE(text.find("[Bump]\t12,5\r\n"), std::string::npos);

    engine_test::ResetRecords();
    ASSERT_TRUE(app::DataLoad(path, true));
    EXPECT_EQ(engine::Setup.Bump, 12.5);
    EXPECT_EQ(Vehicle.GAccel, 0.75);
    EXPECT_EQ(StaticPoints()(engine::ptWC).X, -0.125);
}

// The texts are std::string, unlike in the other case types, because one of them is built at run
// time from 70,000 characters.
struct VersionCase {
    const char* name;
    std::string versionLine;
    std::string message;
};

class DataFileVersionTest : public DataFileTest,
                            public ::testing::WithParamInterface<VersionCase> {};

// The reason goes with the refusal, so that the one message the user reads says it.
TEST_P(DataFileVersionTest, OtherVersionsAreRefusedWithTheRecordsUntouched) {
    // Proves that the reason travels in the error itself: a message box shown as well would leave
    // an entry here.
    testing_support::MessageCapture capture;
    const halvo::Error error = engine_test::RaisedBy([this] {
        // The fields after the version line are valid and differ from the reset values. If the
        // reader stored them before checking the version, CGX would be 999 instead of 1750.
        Load(GetParam().versionLine + "[SpringMechanism]\t6\r\n[CGX]\t999\r\n[ptWC]\t1\t2\t3\r\n");
    });
    EXPECT_EQ(error.Description(), GetParam().message + "\r\nFile = " + (folder_ / "corner.kgv"));
    // A box the user can read, whatever the file holds.
    EXPECT_LT(error.Description().size(), 4096u);
    EXPECT_EQ(error.Source(), "MData.DataRead");
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smNone);
    EXPECT_EQ(Vehicle.CGX, 1750.0);
    EXPECT_EQ(StaticPoints()(engine::ptWC).X, 0.0);
    EXPECT_FALSE(engine::Setup.DataValid);
}

// The version found is shown in capitals, so "Data 4.0" appears as DATA 4.0, and an empty version
// gives the same text as a missing one. In the long case each byte E9 is read as an accented e,
// becomes the capital C3 89 and is cut after 200 characters. That makes 400 bytes and a three-byte
// ellipsis, well under the limit the test sets.
INSTANTIATE_TEST_SUITE_P(
    Versions, DataFileVersionTest,
    ::testing::Values(
        VersionCase{"Data40", "[FILEVERSION]\tData 4.0\r\n",
                    "Wrong file version\r\n\r\nFile version required =   DATA 4.1 \r\n"
                    "File version available = DATA 4.0 "},
        VersionCase{"Empty", "[FILEVERSION]\t\r\n",
                    "Wrong file version\r\n\r\nFile version required =   DATA 4.1 \r\n"
                    "No file version available"},
        VersionCase{"Absent", "",
                    "Wrong file version\r\n\r\nFile version required =   DATA 4.1 \r\n"
                    "No file version available"},
        // A damaged file's version line: 70,000 characters of Windows-1252, each two bytes
        // once read.
        VersionCase{"SeventyThousandCharacters",
                    "[DEC SEP]\t.\r\n[FILEVERSION]\t" + std::string(70000, '\xE9') + "\r\n",
                    "Wrong file version\r\n\r\nFile version required =   DATA 4.1 \r\n"
                    "File version available = " +
                        testing_support::Repeated("\xC3\x89", 200) + "\xE2\x80\xA6 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlagCase {
    const char* name;
    const char* text;
    bool value;
};

// Holds the values that are accepted; RefusedFlagTest below holds those that are not.
class DriveShaftFlagTest : public DataFileTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DriveShaftFlagTest, ReadsNumbersAndTheExactWordTrue) {
    // The points are completed as well, because a missing one would refuse the file whatever the
    // flag says.
    ASSERT_TRUE(Load(Completed(std::string("[FILEVERSION]\tDATA 4.1\r\n[SpringMechanism]\t0\r\n"
                                           "[DriveShaftExists]\t") +
                               GetParam().text + "\r\n")));
    EXPECT_EQ(engine::Setup.DriveShaftExists, GetParam().value);
}

// Any number other than 0 means yes, so 2 counts as well as the -1 that DataWrite stores. An empty
// value takes the default, which is no.
INSTANTIATE_TEST_SUITE_P(
    Flags, DriveShaftFlagTest,
    ::testing::Values(FlagCase{"True", "True", true}, FlagCase{"MinusOne", "-1", true},
                      FlagCase{"Two", "2", true}, FlagCase{"False", "False", false},
                      FlagCase{"Zero", "0", false}, FlagCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Text in a yes/no field must not read as "no", dropping a driveshaft without a word. Text that
// is neither a number nor True or False refuses the file as a number field's does.
struct RefusedFlagCase {
    const char* name;
    const char* text;
    std::int32_t number;
    const char* reason;
};

class RefusedFlagTest : public DataFileTest,
                        public ::testing::WithParamInterface<RefusedFlagCase> {};

TEST_P(RefusedFlagTest, RefusesTheFileNamingTheFieldAndTheFile) {
    const RefusedFlagCase& c = GetParam();
    // The flag sits in an otherwise complete file, so the refusal can come from nothing else.
    const halvo::Error error = engine_test::RaisedBy([&] {
        Load(Completed(std::string("[FILEVERSION]\tDATA 4.1\r\n[SpringMechanism]\t0\r\n"
                                   "[DriveShaftExists]\t") +
                       c.text + "\r\n"));
    });
    EXPECT_EQ(error.Number(), c.number);
    EXPECT_EQ(error.Source(), "MData.DataRead");
    EXPECT_EQ(error.Description(), halvo::StandardDescription(c.number) +
                                       " while reading DriveShaftExists in " +
                                       (folder_ / "corner.kgv") + ": " + c.reason);
    EXPECT_FALSE(engine::Setup.DataValid);
}

// The word has to be spelled True: the lower-case form is refused here, while the older formats
// take it in any letter case. A number out of range gets its own reason and number 6, as in the
// number fields.
INSTANTIATE_TEST_SUITE_P(
    Flags, RefusedFlagTest,
    ::testing::Values(RefusedFlagCase{"Word", "abc", 13,
                                      "the text \"abc\" is neither a number nor True or False"},
                      RefusedFlagCase{"Yes", "Yes", 13,
                                      "the text \"Yes\" is neither a number nor True or False"},
                      RefusedFlagCase{"LowerCaseTrue", "true", 13,
                                      "the text \"true\" is neither a number nor True or False"},
                      RefusedFlagCase{"BeyondTheRange", "1e309", 6,
                                      "the text \"1e309\" holds a number out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, NothingIsWrittenWithoutAFileName) {
    // A name that is nothing but the ending has no stem, and a path that ends in a slash has no
    // name at all. Both return false, and no file called .kgv may appear.
    EXPECT_FALSE(app::DataWrite(folder_ / ".kgv"));
    EXPECT_FALSE(app::DataWrite(folder_.Path() + "/"));
    EXPECT_FALSE(data_test::FileExists(folder_ / ".kgv"));
}

TEST_F(DataFileTest, AWriteThatFailsSaysSoAndReturnsFalse) {
    testing_support::MessageCapture capture;
    // The folder in the path does not exist, so the file cannot be created. DataWrite reports this
    // with a message and a return value and does not raise an error as a load does.
    EXPECT_FALSE(app::DataWrite(folder_ / "no such folder/corner.kgv"));
    // Needed before Messages()[0] is read, since the list may be empty.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt.rfind("An error occurred while writing file: ", 0), 0u);
}

TEST_F(DataFileTest, ASaveOntoAFullDiskKeepsTheSavedCornerByteForByte) {
    const std::string path = folder_ / "corner.kgv";
    FillEveryField();
    ASSERT_TRUE(app::DataWrite(path));
    const std::string saved = FileBytes(path);
    // Changes the corner after the first save. A save that got through in spite of the fault would
    // alter the file and fail the byte comparison.
    Vehicle.Mass = 512.0;

    testing_support::MessageCapture capture;
    // Repeats the failing save with three byte counts, beginning with nothing written. The fault
    // object lives for one pass of the loop, so each save meets a fresh one.
    for (const std::size_t written : {std::size_t{0}, std::size_t{100}, saved.size() - 1}) {
        halvo::ScopedWriteFault full(ENOSPC, written);
        EXPECT_FALSE(app::DataWrite(path));
    }
    EXPECT_EQ(FileBytes(path), saved);
    // Counts the entries in the folder: the saved corner must be the one file there, with no
    // partly written file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    // One message for each failed save, and the reason shown is the full disk.
    ASSERT_EQ(capture.Prompts().size(), 3u);
    EXPECT_EQ(capture.Prompts()[0],
              "An error occurred while writing file: " + path + "\r\nError was: Disk full");
}

// The error a call raises; a test failure when it raises none.
template <typename Call>
halvo::Error RaisedBy(Call&& call) {
    // The namespace has to be written out. Without it the call would find this template itself and
    // recurse without end.
    return engine_test::RaisedBy(std::forward<Call>(call));
}

TEST_F(DataFileTest, OutOfRangeWholeNumbersAreReportedAsTheReadersError) {
    // 1e10 is a valid double but does not fit a 32-bit whole number. The overflow therefore comes
    // from the conversion, and the message has no reason quoting the text, unlike that for 1e309.
    // No points are needed, as the reader stops at this field.
    const halvo::Error error =
        RaisedBy([this] { Load("[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t1e10\r\n"); });
    EXPECT_EQ(error.Number(), halvo::kErrOverflow);
    EXPECT_EQ(error.Source(), "MData.DataRead");
    EXPECT_EQ(error.Description(),
              "Overflow while reading SpringMechanism in " + (folder_ / "corner.kgv"));
}

// Travel that cannot be sized, among it a step too large to grow by the enlargement.
TEST_F(DataFileTest, HugeTravelNumbersEndInAnOverflowNotAHang) {
    // In the pairs, travel divided by step gives about 10,000 steps: 1e15 over 1e11, or 1e300 over
    // 1e296. A lone 1e300 is divided by the default step of 5. The texts have no points, yet the
    // error is an overflow and not a missing point, so the travel is dealt with before the points
    // are checked.
    for (const char* travel : {"[Bump]\t1e300\r\n[WheelTravelStepSize]\t1e296\r\n",
                               "[Bump]\t1e15\r\n[WheelTravelStepSize]\t1e11\r\n",
                               "[RackTravel]\t1e15\r\n[RackTravelStepSize]\t1e11\r\n",
                               "[Bump]\t1e300\r\n", "[Bump]\t1e999\r\n[Droop]\t-1e308\r\n"}) {
        // Keeps messages raised during a load inside the test; a new one is made for each text.
        testing_support::MessageCapture capture;
        const halvo::Error error = RaisedBy([&] {
            Load(std::string("[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t0\r\n") + travel);
        });
        EXPECT_EQ(error.Number(), halvo::kErrOverflow) << travel;
        EXPECT_EQ(error.Source(), "MData.DataRead") << travel;
    }
}

// Whatever the bytes, the reader returns or raises the program's error.
TEST_F(DataFileTest, TruncatedAndGarbledFilesNeverCrash) {
    FillEveryField();
    const std::string path = folder_ / "corner.kgv";
    ASSERT_TRUE(app::DataWrite(path));
    const std::string whole = FileBytes(path);

    std::vector<std::string> inputs;
    // Cuts the file at every seventh byte, beginning with length 0, which is the empty file. As 7
    // does not follow the line lengths, the cuts fall inside names, values and line ends alike.
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        inputs.push_back(whole.substr(0, length));
    }
    // The older formats are read line by line by other code, so they get their own cuts.
    for (const char* legacy : {"legacy-v3.kgv", "legacy-data40.kgv", "legacy-headerless.kgv"}) {
        const std::string old = FileBytes(std::string(KESTRUNE_TEST_DATA_DIR) + "/" + legacy);
        for (std::size_t length = 0; length < old.size(); length += 5) {
            inputs.push_back(old.substr(0, length));
        }
    }
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    for (int n = 0; n < 40; ++n) {
        // Between 1 and 600 bytes, so there is at least one to fill.
        std::string garbage(1 + random() % 600, '\0');
        for (char& c : garbage) {
            c = static_cast<char>(random() % 256);
        }
        inputs.push_back(garbage);
        std::string flipped = whole;
        // Eight changed bytes leave most of the file readable, which takes the reader further in
        // than pure noise does.
        for (int k = 0; k < 8; ++k) {
            flipped[random() % flipped.size()] = static_cast<char>(random() % 256);
        }
        inputs.push_back(flipped);
    }
    for (const std::string& input : inputs) {
        testing_support::MessageCapture capture;
        // A damaged file can leave part of its values in the records, so each input starts from
        // the same state.
        engine_test::ResetRecords();
        // Catches the program's own error type alone. Any other exception leaves the loop and
        // fails the test.
        try {
            Load(input);
        } catch (const halvo::Error& error) {
            // A refused file is an outcome; it must carry a number of its own.
            EXPECT_NE(error.Number(), 0);
        }
    }
}

// Layout codes outside their lists describe no corner: the file is refused, naming the
// field as the file spells it and the values it may take.
struct LayoutCodeCase {
    const char* name;
    const char* field;
    const char* value;
    const char* description;
};

class LayoutCodeTest : public DataFileTest, public ::testing::WithParamInterface<LayoutCodeCase> {};

TEST_P(LayoutCodeTest, OutsideItsListRefusesTheFile) {
    const LayoutCodeCase& c = GetParam();
    // The code under test is put in by name, and the helper leaves out its own layout line when
    // that name is SpringMechanism.
    const std::string fields =
        CurrentVersionWith(c.field, "[" + std::string(c.field) + "]\t" + c.value + "\r\n");
    // With all the points present, a refusal for a missing point cannot be mistaken for the one
    // expected here.
    const halvo::Error error = RaisedBy([&] { Load(Completed(fields)); });
    EXPECT_EQ(error.Number(), halvo::kErrInvalidCall);
    EXPECT_EQ(error.Source(), "MData.DataRead");
    EXPECT_EQ(error.Description(),
              std::string(c.description) + " while reading " + (folder_ / "corner.kgv"));
    EXPECT_FALSE(engine::Setup.DataValid);
}

// Each list starts at 0, and the cases include the first code above each upper end, such as 12 for
// a list of 0 to 11. Negative codes are tried for the spring and the bar.
INSTANTIATE_TEST_SUITE_P(
    Codes, LayoutCodeTest,
    ::testing::Values(
        LayoutCodeCase{"SpringTwelve", "SpringMechanism", "12",
                       "SpringMechanism is 12; it must be a whole number from 0 to 11"},
        LayoutCodeCase{"SpringNinetyNine", "SpringMechanism", "99",
                       "SpringMechanism is 99; it must be a whole number from 0 to 11"},
        LayoutCodeCase{"SpringNegative", "SpringMechanism", "-1",
                       "SpringMechanism is -1; it must be a whole number from 0 to 11"},
        LayoutCodeCase{"BarFive", "ARBMechanism", "5",
                       "ARBMechanism is 5; it must be a whole number from 0 to 4"},
        LayoutCodeCase{"BarNegative", "ARBMechanism", "-3",
                       "ARBMechanism is -3; it must be a whole number from 0 to 4"},
        LayoutCodeCase{"ThirdSpringThree", "ThirdSpringMechanism", "3",
                       "ThirdSpringMechanism is 3; it must be a whole number from 0 to 2"},
        LayoutCodeCase{"ChassisTwo", "ChassisMotion", "2",
                       "ChassisMotion is 2; it must be a whole number from 0 to 1"},
        LayoutCodeCase{"CentreSpringTwo", "CentreSpringSystem", "2",
                       "CentreSpringSystem is 2; it must be a whole number from 0 to 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, AnOlderFileWithALayoutOutsideTheListIsRefusedToo) {
    const halvo::Error error = RaisedBy([this] { Load("DATA 4.0\r\n12\r\n0\r\n0\r\nFalse\r\n"); });
    EXPECT_EQ(error.Description(),
              "SpringMechanism is 12; it must be a whole number from 0 to 11 while reading line "
              "2 (SpringMechanism) in " +
                  (folder_ / "corner.kgv"));
}

// A saved corner cut short: a point its layout uses that is gone or has lost a value is
// refused by name; a file that only lost its end is read, with a warning that names it.
class CutShortTest : public DataFileTest {
protected:
    void SetUp() override {
        // This override replaces the one in DataFileTest, so the reset there has to be called
        // explicitly before the records are filled.
        DataFileTest::SetUp();
        FillEveryField();
        ASSERT_TRUE(app::DataWrite(folder_ / "whole.kgv"));
        whole_ = FileBytes(folder_ / "whole.kgv");
        // The file is saved and its bytes are kept, so the records are cleared. A value missing
        // from a cut file then cannot be covered by one left from FillEveryField.
        engine_test::ResetRecords();
    }

    // The file cut just before the given text's last occurrence.
    std::string CutBefore(const std::string& text) const {
        // Searches from the end, so an earlier occurrence of the same text does not matter. A text
        // that does not occur gives npos, and the whole file would come back uncut.
        return whole_.substr(0, whole_.rfind(text));
    }

    std::string whole_;
};

TEST_F(CutShortTest, APointTheLayoutUsesMustBeThereWithAllItsValues) {
    // Finds the last line that starts with a bracket, skipping its CR LF to land on the "[". The
    // name is what lies between that and the next "]".
    const std::size_t lastField = whole_.rfind("\r\n[") + 2;
    const std::string lastPoint =
        whole_.substr(lastField + 1, whole_.find(']', lastField) - lastField - 1);
    // Runs from the last tab to the end of the file, so it is the last point's Z together with the
    // line ends after it.
    const std::string lastValue = whole_.substr(whole_.rfind('\t'));
    // Three ways to lose data: the whole line is gone, Z is gone with its tab, or the tab is there
    // with nothing after it. The last two get their closing blank line back, so the missing value
    // is the one fault.
    for (const std::string& text :
         {CutBefore("\r\n[" + lastPoint), CutBefore(lastValue) + "\r\n\r\n",
          CutBefore(lastValue) + "\t\r\n\r\n"}) {
        engine_test::ResetRecords();
        const halvo::Error error = RaisedBy([&] { Load(text); });
        EXPECT_EQ(error.Number(), halvo::kErrInvalidCall);
        // The name must open the message. The text in brackets after it is left out of the
        // comparison.
        EXPECT_EQ(error.Description().rfind("The point " + lastPoint + " (", 0), 0u)
            << error.Description();
        EXPECT_NE(error.Description().find(") is missing from the file " +
                                           (folder_ / "corner.kgv") + " or lacks a value"),
                  std::string::npos)
            << error.Description();
        EXPECT_FALSE(engine::Setup.DataValid);
    }
}

TEST_F(CutShortTest, AFileWithoutItsLastBlankLineIsReadWithAWarningThatNamesIt) {
    const std::string path = folder_ / "corner.kgv";
    // The file ends in CR LF twice. Taking 2 bytes removes the blank line, 3 leaves a lone CR, and
    // 5 removes both line ends and the last digit of the last number. What is left of that number
    // is still a number, so the file loads and the warning is the one sign of the loss.
    for (const std::string& text :
         {whole_.substr(0, whole_.size() - 2), whole_.substr(0, whole_.size() - 3),
          whole_.substr(0, whole_.size() - 5)}) {
        testing_support::MessageCapture capture;
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{"The file " + path +
                                           " does not end as a saved data file does: it may be "
                                           "cut short."});
        EXPECT_TRUE(engine::Setup.DataValid);
    }
    // The counterpart: the complete file loads without a warning.
    testing_support::MessageCapture capture;
    ASSERT_TRUE(Load(whole_));
    EXPECT_TRUE(capture.Prompts().empty());
}

// Bytes that are no text once passed for a version 3 file: the units warning showed,
// then the reading failed on line 1.
std::string Utf16(const std::string& text, bool bigEndian, bool byteOrderMark) {
    // The byte order mark is FE FF for big endian and FF FE for little endian. Without it a reader
    // has just the zero bytes to tell that this is no plain text.
    std::string bytes = byteOrderMark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) {
        // Pairs each byte with a zero, so "A" becomes 41 00 in little endian. This is correct for
        // ASCII text alone, as a letter of several UTF-8 bytes would be split.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST_F(DataFileTest, AFileThatIsNoTextIsRefusedBeforeItsVersionIsTold) {
    const std::string example =
        FileBytes(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontPushrodRocker.kgv");
    // A fixed seed, so the same noise is tested on every run.
    std::mt19937 random(20261213);
    std::string noise(300, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() % 256);
    }
    // A second copy with each NUL replaced by byte 80, so that the refusal cannot rest on a NUL
    // being present.
    std::string noiseWithoutNul = noise;
    for (char& c : noiseWithoutNul) {
        c = c == '\0' ? '\x80' : c;
    }
    const struct {
        const char* name;
        // Has to be a std::string, as several inputs contain NUL bytes. The literals with a NUL
        // are given their length, 13 and 9, because construction would otherwise stop at the first
        // NUL. Blank lines at the start do not hide the bad bytes: the first line that holds
        // something is judged.
        std::string bytes;
    } inputs[] = {
        {"RandomBytes", noise},
        {"RandomBytesWithoutNul", noiseWithoutNul},
        {"Utf16LittleEndian", Utf16(example, false, true)},
        {"Utf16BigEndian", Utf16(example, true, true)},
        {"Utf16WithoutByteOrderMark", Utf16(example, false, false)},
        {"NulInAnOlderFile", std::string("V3.61\r\n0\r\n\0\r\n", 13)},
        {"Windows1252FirstLine", "Vers\xE9ion 3\r\n0\r\n"},
        {"BytesAfterAnEmptyFirstLine", "\r\n\xC3\x28\xFE\xB0 \x9D\x81\r\n0\r\n"},
        {"BytesAfterBlankLines", "\n\r\n \t\r\xE9\xE9\xFF\x80\r\n"},
        {"NulAfterAnEmptyFirstLine", std::string("\r\n0\r\n0\0\r\n", 9)},
    };
    const std::string path = folder_ / "corner.kgv";
    for (const auto& input : inputs) {
        engine_test::ResetRecords();
        testing_support::MessageCapture capture;
        const halvo::Error error = engine_test::RaisedBy([&] { Load(input.bytes); });
        EXPECT_EQ(error.Description(),
                  "The file " + path + " is not a suspension data file: it is not text.")
            << input.name;
        // The source is DataLoad and not DataRead, because the bytes are judged before the field
        // reader runs.
        EXPECT_EQ(error.Source(), "MData.DataLoad") << input.name;
        // An unknown first line could pass for an older format, and then the units warning would
        // show. No message may appear before the refusal.
        EXPECT_TRUE(capture.Prompts().empty()) << input.name;
        EXPECT_FALSE(engine::Setup.DataValid) << input.name;
    }
}

// Text the readers have always taken is still taken: a UTF-8 byte order mark, and
// Windows-1252 letters after the first line.
TEST_F(DataFileTest, TextWithAByteOrderMarkOrAccentedLettersStillReads) {
    const std::string example =
        FileBytes(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontPushrodRocker.kgv");
    // The three bytes in front are the UTF-8 byte order mark. They have to be skipped, or the
    // first field would not start with its bracket.
    ASSERT_TRUE(Load("\xEF\xBB\xBF" + example));
    EXPECT_TRUE(engine::Setup.DataValid);
    engine_test::ResetRecords();
    ASSERT_TRUE(
        Load(Completed("[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t1\r\n"
                       "[Description]\tR\xE9glage d'\xE9t\xE9\r\n")));
    // Each byte E9 of Windows-1252 becomes the two bytes C3 A9, so the records hold UTF-8 whatever
    // the file used.
    EXPECT_EQ(Vehicle.Description, "R\xC3\xA9glage d'\xC3\xA9t\xC3\xA9");
}

TEST_F(DataFileTest, AFileLargerThanAnyCornerIsRefusedBeforeItIsRead) {
    // One start for the current format and one for an older one: the size limit applies to both.
    for (const char* start :
         {"[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t0\r\n", "DATA 4.0\r\n"}) {
        const std::string path = folder_ / "huge.kgv";
        WriteBytes(path, start);
        // Grows the file to one byte over the limit without writing its content. The added part
        // reads as zeros, so a check of the content would call the file no text; the message about
        // the size shows that this check comes first.
        std::filesystem::resize_file(path, halvo::kLargestUserFile + 1);
        const halvo::Error error = RaisedBy([&] { app::DataLoad(path, false); });
        EXPECT_EQ(error.Number(), 75);
        EXPECT_EQ(error.Description(), "The file is larger than 16 MB: " + path);
    }
}

TEST(DataFileSavePath, GivesKgvButKeepsAnyLetterCaseOfIt) {
    // The ending is what follows the last dot of the file name. A dot in a folder name, as in
    // /data.v2/corner, is no ending, so KGV is added there and nothing is cut off.
    EXPECT_EQ(app::DataFileSavePath("/data/corner.txt"), "/data/corner.KGV");
    EXPECT_EQ(app::DataFileSavePath("/data/corner"), "/data/corner.KGV");
    EXPECT_EQ(app::DataFileSavePath("/data/a.b.txt"), "/data/a.b.KGV");
    EXPECT_EQ(app::DataFileSavePath("/data.v2/corner"), "/data.v2/corner.KGV");
    EXPECT_EQ(app::DataFileSavePath("/data/corner.kgv"), "/data/corner.kgv");
    // A backslash path comes back unchanged, since its ending is already kgv in mixed letter case.
    EXPECT_EQ(app::DataFileSavePath("C:\\data\\corner.Kgv"), "C:\\data\\corner.Kgv");
}

// In a folder of the files named ("/" ending a folder's name), the name given and the one
// written.
struct SavePathCase {
    const char* name;
    std::vector<std::string> files;
    const char* given;
    const char* written;
};

TEST(DataFileSavePath, WritesTheDataFileBesideItWhoseEndingDiffersOnlyInLetterCase) {
    // The order of choice is the spelling given if that file exists, then KGV, then the first in
    // byte order. Capital G sorts before small g, so some.kGv wins over some.kgv. The stem must
    // match exactly, and a folder does not count. Cases with several spellings of one name need a
    // file system that tells letter case apart.
    const SavePathCase cases[] = {
        {"a name without ending", {"keep.KGV"}, "keep", "keep.KGV"},
        {"another ending", {"keep.KGV", "keep.txt"}, "keep.txt", "keep.KGV"},
        {"nothing there", {}, "corner.txt", "corner.KGV"},
        {"a lower-case ending there", {"lower.kgv"}, "lower", "lower.kgv"},
        {"the same for another ending", {"lower.kgv"}, "lower.txt", "lower.kgv"},
        {"the ending given in other letters", {"lower.kgv"}, "lower.KGV", "lower.kgv"},
        {"the spelling given when it is there", {"both.KGV", "both.kgv"}, "both.kgv", "both.kgv"},
        {"KGV before the other spellings",
         {"many.kgv", "many.KGV", "many.Kgv"},
         "many.kgV",
         "many.KGV"},
        {"else the first in byte order", {"some.kgv", "some.kGv"}, "some", "some.kGv"},
        {"the stem's letter case counts", {"Lower.kgv"}, "lower", "lower.KGV"},
        {"a longer stem is another file", {"lowered.kgv"}, "lower", "lower.KGV"},
        {"a folder is no data file", {"dir.kgv/"}, "dir", "dir.KGV"},
    };
    for (const SavePathCase& c : cases) {
        // Adds the case's name to a failure message, as all the cases share one EXPECT.
        SCOPED_TRACE(c.name);
        // A new folder for each case, so files from the previous case cannot influence the choice.
        const testing_support::TempFolder folder;
        for (const std::string& file : c.files) {
            if (file.back() == '/') {
                std::filesystem::create_directory(folder / file);
            } else {
                // The content is of no account here, since the choice goes by the names and by
                // whether an entry is a file.
                WriteBytes(folder / file, "x");
            }
        }
        EXPECT_EQ(app::DataFileSavePath(folder / c.given), folder / c.written);
    }
}

}  // namespace
