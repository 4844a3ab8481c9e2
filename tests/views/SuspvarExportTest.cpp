/*
 * Tests the SUSPVAR export in its 1.1 and 2.2 layouts, together with the significant-digit
 * rounding its expected values rely on. The fixture loads a solved sweep into the engine's global
 * state, a test may alter that state, and views::Export then writes a file from it. ReadFields
 * parses the file back into named fields, which are compared with the rules the sweep was made
 * from. The failure tests look instead at the captured messages and at what is left on disk.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "MExport.h"
#include "MessageCapture.h"
#include "NumberText.h"
#include "RowWorkers.h"
#include "SuspvarExport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::TempFolder;

using testing_support::PrintTo;

// Absolute, and far below the seventh significant digit of the values compared, so it absorbs
// floating-point noise but not a wrong digit.
constexpr double kTolerance = 1e-9;

// ---------------------------------------------------------------------------------------
// RoundSignificant

struct RoundCase {
    const char* name;
    double value;
    int digits;
    double expected;
};

class RoundSignificantTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundSignificantTest, KeepsTheDigitsAsked) {
    const RoundCase& c = GetParam();
    // Compared with exact equality: the result has to be the very double that the short decimal
    // literal gives, not merely one close to it.
    EXPECT_EQ(views::RoundSignificant(c.value, c.digits), c.expected);
}

// Digits are counted from the first non-zero one, on either side of the decimal point: 987.6 to 2
// digits is 990, and 0.0123456 to 3 is 0.0123. The value 0.125 is exact in binary, so it is a true
// tie and shows that halves go to the even digit.
const RoundCase kRoundCases[] = {
    {"SevenOfNine", 123.456789, 7, 123.4568}, {"SmallFraction", 0.0123456, 3, 0.0123},
    {"WholeTens", 987.6, 2, 990.0},           {"HalfGoesToEven", 0.125, 2, 0.12},
    {"NegativeKeepsSign", -987.6, 2, -990.0}, {"ZeroStaysZero", 0.0, 7, 0.0},
    {"AlreadyShort", 200.0, 7, 200.0},        {"LargeWhole", 123456789.0, 7, 123456800.0},
};

// GoogleTest builds the test names from these strings, so a new case needs a unique name without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Examples, RoundSignificantTest, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundSignificantEdge, TinyValuesDoNotOverflow) {
    // Below the smallest normal double. Bringing seven digits in front of the point would take a
    // factor of 10^316, which is itself beyond the range of a double.
    const double tiny = 1.23456789e-310;
    const double rounded = views::RoundSignificant(tiny, 7);
    EXPECT_TRUE(std::isfinite(rounded));
    // The tolerance is one unit of the seventh digit, since doubles this small carry fewer digits
    // than usual.
    EXPECT_NEAR(rounded, 1.234568e-310, 1e-316);
}

// Rounding a run of values one after another gives each what rounding it alone gives,
// bit for bit: values that keep to a decade, that wander over many, and that lie a few
// units in the last place either side of a power of ten.
TEST(RoundSignificantEdge, ARunOfValuesRoundsAsEachAlone) {
    std::vector<double> values;
    // The fixed seed keeps the run repeatable, so a failure can be met again.
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-40, 40);
    for (int i = 0; i < 4000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, decade(random));
        values.push_back(i % 2 == 0 ? value : -value);
        // A close neighbour straight after its value, nearly always in the same decade, while the
        // next pair usually lies in another one.
        values.push_back(values.back() * 1.0001);
    }
    for (int e = -30; e <= 30; ++e) {
        double near = std::pow(10.0, e);
        // Four steps down, then nine values going up: four below the starting power, the power
        // itself and four above it. This is where picking the wrong decade would show.
        for (int step = 0; step < 4; ++step) {
            near = std::nextafter(near, 0.0);
        }
        for (int step = 0; step < 9; ++step) {
            values.push_back(near);
            values.push_back(-near);
            // Sent in between so that the run leaves the decade near the power and has to come
            // back to it.
            values.push_back(12345.678);
            near = std::nextafter(near, 1e300);
        }
    }
    for (int digits : {7, 3, 15}) {
        // One object goes through the whole list, so whatever it keeps from one value is still
        // there when the next arrives.
        views::SignificantRounding rounding(digits);
        for (double value : values) {
            const double alone = views::RoundSignificant(value, digits);
            const double inRun = rounding(value);
            // Comparing bits also tells 0.0 from -0.0, which == would not.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(inRun), std::bit_cast<std::uint64_t>(alone))
                << std::hexfloat << value << " to " << digits << " digits";
        }
    }
}

// ---------------------------------------------------------------------------------------
// An independent reader of the written files: field names in order, one-line values,
// and tables as rows of cell texts.

struct Field {
    std::string name;
    std::string value;
    std::vector<std::vector<std::string>> rows;
};

// A line starting with '[' opens a field, and the text after the bracket, less one leading tab, is
// its value. Other non-empty lines become rows of the field opened last; any before the first
// field are dropped.
std::vector<Field> ReadFields(const std::string& path) {
    std::vector<Field> fields;
    for (const std::string& line : views_test::Lines(testing_support::FileBytes(path))) {
        if (!line.empty() && line[0] == '[') {
            Field field;
            const std::size_t close = line.find(']');
            field.name = line.substr(1, close - 1);
            std::string rest = line.substr(close + 1);
            if (!rest.empty() && rest[0] == '\t') {
                rest.erase(0, 1);
            }
            field.value = rest;
            fields.push_back(field);
        } else if (!line.empty() && !fields.empty()) {
            fields.back().rows.push_back(views_test::Split(line, "\t"));
        }
    }
    return fields;
}

// Returns a reference into the caller's vector, which must outlive its use. The first field of
// that name wins. A missing name records a failure and yields an empty field, so the caller's
// value checks can still run.
const Field& Find(const std::vector<Field>& fields, const std::string& name) {
    for (const Field& f : fields) {
        if (f.name == name) {
            return f;
        }
    }
    static const Field none;
    ADD_FAILURE() << "no field " << name;
    return none;
}

// Counts the digits a cell really states, ignoring sign, point and exponent. "0.0123" gives 3,
// "1200" gives 2 and "1.200" gives 4, because trailing zeros count once there is a decimal point.
// A cell of zeros gives 0.
int SignificantDigits(const std::string& cell) {
    std::string mantissa = cell.substr(0, cell.find_first_of("Ee"));
    std::string digits;
    for (char ch : mantissa) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    digits.erase(0, first);
    // Trailing zeros of a whole number are not significant either.
    if (mantissa.find('.') == std::string::npos) {
        const std::size_t last = digits.find_last_not_of('0');
        digits.erase(last + 1);
    }
    return static_cast<int>(digits.size());
}

double Number(const std::string& cell) { return halvo::Val(cell); }

// The sweep is loaded again before each test, which matters because several tests overwrite values
// in the global Susp.
class SuspvarTest : public ::testing::Test {
protected:
    void SetUp() override { views_test::LoadSolvedSweep(); }

    // Exports to a fixed name in the test's own folder and returns the parsed fields. A second
    // call writes to the same path, but fields returned earlier are copies and stay valid.
    std::vector<Field> Write(std::int32_t type) {
        const std::string path = folder_ / "corner.sv";
        EXPECT_EQ(views::Export(type, path, true), views::ExportOutcome::Written);
        return ReadFields(path);
    }

    TempFolder folder_;
};

TEST_F(SuspvarTest, Version22HasItsFieldsInOrderAndConsistentTables) {
    const std::vector<Field> fields = Write(etSUSPVAR2_2);
    std::vector<std::string> names;
    for (const Field& f : fields) {
        names.push_back(f.name);
    }
    std::vector<std::string> expected = {"DEC SEP",
                                         "FILEVERSION",
                                         "DESCRIPTION",
                                         "FILEPATH",
                                         "HAND",
                                         "STEERING GEOMETRY TYPE",
                                         "STEERING DATA TABLE",
                                         "STRUT LENGTH COUNT",
                                         "RACK TRAVEL COUNT",
                                         "SUSPENSION DATA TYPE COUNT"};
    for (int page = 1; page <= 12; ++page) {
        expected.push_back("SUSPENSION DATA TABLES PAGE " + halvo::GeneralText(page));
    }
    // Has to stop the test on a mismatch, because the loop below picks tables by their position in
    // this list.
    ASSERT_EQ(names, expected);
    EXPECT_EQ(Find(fields, "FILEVERSION").value, "SUSPVAR 2.2");
    EXPECT_EQ(Find(fields, "DEC SEP").value, ".");
    EXPECT_EQ(Find(fields, "DESCRIPTION").value, "");
    EXPECT_EQ(Find(fields, "FILEPATH").value, "");
    EXPECT_EQ(Find(fields, "HAND").value, "8");
    EXPECT_EQ(Find(fields, "STEERING GEOMETRY TYPE").value, "2");

    const int nW = static_cast<int>(Number(Find(fields, "STRUT LENGTH COUNT").value));
    const int nR = static_cast<int>(Number(Find(fields, "RACK TRAVEL COUNT").value));
    EXPECT_EQ(nW, views_test::kWheelPoints);
    EXPECT_EQ(nR, views_test::kRackPoints);
    EXPECT_EQ(Find(fields, "SUSPENSION DATA TYPE COUNT").value, "12");

    const Field& steering = Find(fields, "STEERING DATA TABLE");
    // Index 6 is the steering table, 7 to 9 are the three counts, and the data pages follow from
    // 10.
    for (std::size_t i = 6; i < fields.size(); ++i) {
        if (i >= 7 && i <= 9) {
            continue;
        }
        const Field& table = fields[i];
        // One row more than there are wheel points: row 0 holds the rack travels and column 0 the
        // strut lengths.
        ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(nW + 1)) << table.name;
        for (int w = 0; w <= nW; ++w) {
            ASSERT_EQ(table.rows[w].size(), static_cast<std::size_t>(nR + 1)) << table.name;
            for (int r = 0; r <= nR; ++r) {
                EXPECT_LE(SignificantDigits(table.rows[w][r]), 7)
                    << table.name << " " << table.rows[w][r];
            }
            // The tables share one pair of axes, so headings are compared as text with those of
            // the steering table.
            EXPECT_EQ(table.rows[w][0], steering.rows[w][0]) << table.name;
        }
        EXPECT_EQ(table.rows[0], steering.rows[0]) << table.name;
        EXPECT_EQ(table.rows[0][0], "0") << table.name;
    }

    // The axes: strut lengths of the static rack row, rack travel at the static wheel.
    for (int w = 1; w <= nW; ++w) {
        // Sweep points are numbered from 2, so table row w belongs to wheel index w + 1, and
        // likewise column r to rack index r + 1.
        EXPECT_NEAR(Number(steering.rows[w][0]),
                    views_test::SpringLength(views_test::kStaticRack, w + 1), kTolerance);
    }
    for (int r = 1; r <= nR; ++r) {
        EXPECT_NEAR(Number(steering.rows[0][r]), views_test::RackTravel(r + 1), kTolerance);
    }
}

TEST_F(SuspvarTest, Version22StaticColumnIsTheStaticStatesAndOtherRowsAreInterpolated) {
    const std::vector<Field> fields = Write(etSUSPVAR2_2);
    // The table column of the static rack row, one less than its sweep index.
    const int s = views_test::kStaticRack - 1;
    const Field& height = Find(fields, "SUSPENSION DATA TABLES PAGE 1");
    const Field& camber = Find(fields, "SUSPENSION DATA TABLES PAGE 3");
    const Field& steering = Find(fields, "STEERING DATA TABLE");
    for (int w = 1; w <= views_test::kWheelPoints; ++w) {
        // The expected value is rounded as well, since the file holds seven significant digits and
        // the tolerance is tighter than that.
        EXPECT_NEAR(Number(height.rows[w][s]),
                    views::RoundSignificant(views_test::WheelCentreZ(w + 1), 7), kTolerance);
        EXPECT_NEAR(Number(camber.rows[w][s]),
                    views::RoundSignificant(
                        views_test::ChannelRule(chCamberAngle, views_test::kStaticRack, w + 1), 7),
                    kTolerance);
        // Steer falls from rack row 2 to 3 here, so its sign is turned.
        EXPECT_NEAR(
            Number(steering.rows[w][s]),
            -views::RoundSignificant(views_test::SteerAngle(views_test::kStaticRack, w + 1), 7),
            kTolerance);
    }
    // Rack row 2 sits 2.5 mm shorter: its camber is read 3.125 mm of wheel travel further
    // in droop, and beyond its own samples at the longest strut length.
    EXPECT_NEAR(Number(camber.rows[1][1]), 14.06375, kTolerance);
    EXPECT_NEAR(Number(camber.rows[5][1]), 13.86375, kTolerance);
}

TEST_F(SuspvarTest, RearCornerHasSteeringTypeZeroIn22AndTwoIn11) {
    views_test::MakeRearCorner();
    // The vector returned by Write is a temporary that lives until the end of the statement, so
    // the reference from Find is still good here.
    EXPECT_EQ(Find(Write(etSUSPVAR2_2), "STEERING GEOMETRY TYPE").value, "0");
    EXPECT_EQ(Find(Write(etSUSPVAR1_1), "STEERING GEOMETRY TYPE").value, "2");
}

TEST_F(SuspvarTest, Version11HasTheStaticRowAndTheTurnedSteerAngle) {
    const std::vector<Field> fields = Write(etSUSPVAR1_1);
    std::vector<std::string> names;
    for (const Field& f : fields) {
        names.push_back(f.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DEC SEP", "FILEVERSION", "DESCRIPTION", "FILEPATH",
                                               "HAND", "STEERING GEOMETRY TYPE", "SUSPVAR TABLE",
                                               "STEERING TABLE"}));
    EXPECT_EQ(Find(fields, "FILEVERSION").value, "SUSPVAR 1.1");
    const Field& table = Find(fields, "SUSPVAR TABLE");
    // Unlike the 2.2 tables this one has no heading row, so rows match wheel points one to one and
    // row i is wheel index i + 2.
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(views_test::kWheelPoints));
    // The channel expected in each column, left to right; 2 and 7 both appear twice.
    const int channels[] = {35, 34, 14, 2, 7, 2, 7, 9};
    for (int i = 0; i < views_test::kWheelPoints; ++i) {
        ASSERT_EQ(table.rows[i].size(), 8u);
        for (int c = 0; c < 8; ++c) {
            EXPECT_NEAR(Number(table.rows[i][c]),
                        views_test::ChannelRule(channels[c], views_test::kStaticRack, i + 2),
                        kTolerance);
        }
    }
    const Field& steering = Find(fields, "STEERING TABLE");
    // Compared as text, so the three decimals and the bare "0" are part of the check. The angle
    // has the opposite sign to the rack travel.
    EXPECT_EQ(steering.rows, (std::vector<std::vector<std::string>>{
                                 {"-5.000", "1.000"}, {"0", "0"}, {"5.000", "-1.000"}}));
}

TEST_F(SuspvarTest, AFileThatCannotBeWrittenIsReportedUnderTheWritersName) {
    testing_support::MessageCapture capture;
    EXPECT_EQ(views::Export(etSUSPVAR2_2, folder_ / "no/such/folder.sv", true),
              views::ExportOutcome::Failed);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(
        capture.Messages()[0].prompt.rfind("There was an error while exporting. \rError was: ", 0),
        0u);
}

// The pages filled on workers are the pages one thread fills, bit for bit.
TEST_F(SuspvarTest, PagesAreTheSameOnAnyNumberOfWorkers) {
    // Placed once and used for every fill, so the worker count is the only thing that differs
    // between the tables compared.
    const views::SuspvarAxis axis = views::PlaceSuspvarAxis(views::SuspvarStrutLengths());
    const std::int32_t nW = engine::Setup.NumWheelPoints;
    const std::int32_t nR = engine::Setup.NumRackPoints;
    auto fill = [&](int workers) {
        engine::SetCalculationWorkers(workers);
        halvo::NumberTable pages(nW, nR, 12);
        views::SuspvarDataPages(axis, pages);
        // The count is set engine-wide, so it is put back to 0 before a later test can run with
        // it.
        engine::SetCalculationWorkers(0);
        return pages;
    };
    const halvo::NumberTable alone = fill(1);
    for (int workers : {2, engine::kMaxCalculationWorkers}) {
        const halvo::NumberTable shared = fill(workers);
        for (std::int32_t page = 1; page <= 12; ++page) {
            // Rows and columns start at 0 to take in the axis headings, while pages start at 1.
            for (std::int32_t w = 0; w <= nW; ++w) {
                for (std::int32_t r = 0; r <= nR; ++r) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(shared(w, r, page)),
                              std::bit_cast<std::uint64_t>(alone(w, r, page)))
                        << workers << " workers, page " << page << " cell " << w << ", " << r;
                }
            }
        }
    }
}

// A SUSPVAR table that cannot be built (a value beyond what the file's numbers hold) writes
// no file: one already at the path stays, a new path stays free.
TEST_F(SuspvarTest, ATableThatCannotBeBuiltLeavesThePathAsItWas) {
    // 1e39 is an ordinary double but above the largest float, about 3.4e38. It goes into the
    // static rack row because the 1.1 table is taken from that row.
    Susp.Rack(engine::Setup.StaticRackIdx).Wheel(2).ChannelValues(chCamberAngle) = 1e39;
    const std::string kept = folder_ / "kept.sv";
    testing_support::WriteBytes(kept, "an earlier SUSPVAR\r\n");
    testing_support::MessageCapture capture;
    EXPECT_EQ(views::Export(etSUSPVAR1_1, kept, true), views::ExportOutcome::Failed);
    EXPECT_EQ(views::Export(etSUSPVAR1_1, folder_ / "new.sv", true), views::ExportOutcome::Failed);
    EXPECT_EQ(testing_support::FileBytes(kept), "an earlier SUSPVAR\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.sv"));
    // Asks only that something was said; the wording is left free.
    EXPECT_FALSE(capture.Prompts().empty());
}

// In 2.2 the steering table and the data pages that cannot be built each say so, in the
// file's order, and the file at the path stays as it was.
TEST_F(SuspvarTest, Version22TablesThatCannotBeBuiltEachSaySo) {
    const std::string kept = folder_ / "kept.sv";
    testing_support::WriteBytes(kept, "an earlier SUSPVAR\r\n");
    const std::string pageFailed =
        "An error occurred while adding table: SUSPENSION DATA TABLES PAGE 3 to the filestream";
    // Spoils the camber at one wheel point across the whole rack range, which touches page 3 and
    // no other table.
    for (int r = 2; r <= engine::Setup.NumRackPoints + 1; ++r) {
        Susp.Rack(r).Wheel(2).ChannelValues(chCamberAngle) = 1e39;
    }
    {
        // The capture lives in its own block, so the second export starts with an empty list of
        // prompts.
        testing_support::MessageCapture capture;
        EXPECT_EQ(views::Export(etSUSPVAR2_2, kept, true), views::ExportOutcome::Failed);
        EXPECT_EQ(capture.Prompts(), (std::vector<std::string>{pageFailed}));
    }
    // The camber values are still spoiled, so the next export has two tables that fail. Steering
    // was spoiled last but is reported first, as it comes first in the file.
    for (int r = 2; r <= engine::Setup.NumRackPoints + 1; ++r) {
        Susp.Rack(r).Wheel(3).ChannelValues(chSteerAngle) = 1e39;
    }
    {
        testing_support::MessageCapture capture;
        EXPECT_EQ(views::Export(etSUSPVAR2_2, kept, true), views::ExportOutcome::Failed);
        EXPECT_EQ(capture.Prompts(),
                  (std::vector<std::string>{
                      "An error occurred while adding table: STEERING DATA TABLE to the filestream",
                      pageFailed}));
    }
    EXPECT_EQ(testing_support::FileBytes(kept), "an earlier SUSPVAR\r\n");
}

// Without a spring the 2.2 tables have no length to be laid out against: the export says
// so, and neither an earlier file at the path nor a new path is touched.
TEST_F(SuspvarTest, Version22OfACornerWithoutSpringSaysItNeedsOne) {
    for (int r = 2; r <= engine::Setup.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
            // With the same length at every point of the sweep there is no change in length for a
            // strut axis to follow.
            Susp.Rack(r).Wheel(w).ChannelValues(chSpringLength) = 0.0;
        }
    }
    const std::string kept = folder_ / "kept.sv";
    testing_support::WriteBytes(kept, "an earlier SUSPVAR\r\n");
    testing_support::MessageCapture capture;
    EXPECT_EQ(views::Export(etSUSPVAR2_2, kept, true), views::ExportOutcome::Failed);
    EXPECT_EQ(views::Export(etSUSPVAR2_2, folder_ / "new.sv", true), views::ExportOutcome::Failed);
    const std::string said =
        "There was an error while exporting. \rError was: The SUSPVAR export "
        "needs a spring layout: the corner's spring length does not change "
        "over the sweep";
    // One capture spans both exports, so the message is expected twice: once for the existing file
    // and once for the new path.
    EXPECT_EQ(capture.Prompts(), (std::vector<std::string>{said, said}));
    EXPECT_EQ(testing_support::FileBytes(kept), "an earlier SUSPVAR\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.sv"));
}

}  // namespace
