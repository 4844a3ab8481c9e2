/*
 * The text side of the views is checked here: channel tables, the dynamics report, coefficient,
 * length, coordinate and link load grids, and the choice of sub type when the view changes. A
 * solved sweep is loaded into global state, a test alters Setup, Susp or Settings, then builds a
 * table and compares its cells with literal texts or with fixture values formatted by
 * ValueToDisplay. Two pieces of memory outlive a call, the link load warning and the last view
 * seen, so tests that depend on them reset them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "Error.h"
#include "MChannels.h"
#include "MDisplay.h"
#include "MDisplayTable.h"
#include "MessageCapture.h"
#include "TextLines.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::MessageCapture;
using views::TextTable;
using views_test::Lines;

using testing_support::PrintTo;

// Reads row 0, which holds the channel names. Row 1 holds the units and the states start at row 2,
// so a table has two rows more than its sweep has states.
std::vector<std::string> Headings(const TextTable& table) {
    std::vector<std::string> names;
    for (std::int32_t c = 0; c < table.Columns(); ++c) {
        names.push_back(table(0, c));
    }
    return names;
}

// Takes the texts from the channel list itself, so the cases below can state columns as channel
// numbers and still compare names in order.
std::vector<std::string> Names(const std::vector<int>& channels) {
    std::vector<std::string> names;
    for (int ch : channels) {
        names.push_back(Channels(ch).Name);
    }
    return names;
}

class DisplayTableTest : public ::testing::Test {
protected:
    // Loads a fresh sweep with default units before the body runs, so changes to Setup or Susp
    // belong in the body, after this load.
    void SetUp() override { views_test::LoadSolvedSweep(); }
};

// ---------------------------------------------------------------------------------------
// Column lists of the channel tables

struct ColumnCase {
    const char* name;
    int view;
    // Runs after SetUp and before the table is built; changes made any earlier would be
    // overwritten by the sweep load or come too late for the column choice.
    void (*arrange)();
    std::vector<int> channels;  // after the travel column
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from DisplayTableTest.
class ChannelColumnsTest : public DisplayTableTest,
                           public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ChannelColumnsTest, HeadsTheColumnsOfItsView) {
    const ColumnCase& c = GetParam();
    c.arrange();
    // No custom set is passed. For the custom view that has to give a table with just the travel
    // column, as the CustomEmpty case expects.
    const TextTable table = views::DisplayTableCustom(c.view, vvWheelTravel, 0, 0, nullptr);
    std::vector<int> expected = {chWheelTravel};
    expected.insert(expected.end(), c.channels.begin(), c.channels.end());
    EXPECT_EQ(Headings(table), Names(expected));
}

// The numbers stand in display order, which is not ascending. Layout settings insert or drop
// channels in place: a rear corner loses channel 1 from the middle of its list, corner and centre
// springs together give 35, 34 followed by 18, 17 and later 41, 42 followed by 43, 44, and a
// driveshaft puts 22, 19, 20, 21 in front of the angles.
const ColumnCase kColumnCases[] = {
    {"AntiDive", 1, [] {}, {3, 2, 4, 6, 7, 8, 10, 9}},
    {"Lateral", 2, [] {}, {14, 23, 25, 24, 29, 30}},
    {"PlanFrontHasAckerman", 3, [] {}, {36, 37, 38, 1, 15, 16}},
    {"PlanRearDropsAckerman", 3, views_test::MakeRearCorner, {36, 37, 38, 15, 16}},
    {"SpringsCornerOnly", 4, [] {}, {35, 34, 27, 41, 42, 45, 46, 32, 33}},
    {"SpringsCentreOnlyStrut",
     4,
     [] {
         // This case changes the spring mechanism as well as the spring layout. Channel 27,
         // present in the other two spring lists, is absent here.
         engine::Setup.ThirdSpringMechanism = tsmCentreSpring;
         engine::Setup.SpringMechanism = smMacphersonStrut;
     },
     {18, 17, 43, 44, 45, 46, 32, 33}},
    {"SpringsCornerAndCentre",
     4,
     [] { engine::Setup.ThirdSpringMechanism = tsmCornerAndCentreSpring; },
     {35, 34, 18, 17, 27, 41, 42, 43, 44, 45, 46, 32, 33}},
    {"AntiRollBar", 5, [] {}, {11, 12, 13, 39, 40, 45, 46, 32, 33}},
    {"AnglesWithoutDriveshaft", 6, [] {}, {50, 51, 48, 49}},
    {"AnglesWithDriveshaft",
     6,
     [] { engine::Setup.DriveShaftExists = true; },
     {22, 19, 20, 21, 50, 51, 48, 49}},
    {"CustomEmpty", 7, [] {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Views, ChannelColumnsTest, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTableTest, AllChannelsAreOneToFiftyOneWithoutTheLinkLoads) {
    const TextTable table = views::DisplayTableCustom(vtAllChannels, vvRackTravel, 0, 0, nullptr);
    // No travel column is put in front of this list: column 0 is channel 1 itself, even though the
    // rows run over rack travel.
    std::vector<int> expected;
    for (int ch = 1; ch <= kNumChannels; ++ch) {
        if (ch != chLinkLoadCoefficient) {
            expected.push_back(ch);
        }
    }
    EXPECT_EQ(Headings(table), Names(expected));
    EXPECT_EQ(table.Rows(), views_test::kRackPoints + 2);
    // Row 1 carries the unit of the channel in the same column.
    EXPECT_EQ(table(1, 0), Channels(1).Units);
}

TEST_F(DisplayTableTest, CustomTableKeepsTheSetsOrder) {
    // Columns must follow the order of the Add calls, with wheel travel placed in front because it
    // is the swept variable.
    CustomChannelSet set;
    set.Add(chCamberAngle);
    set.Add(chCasterAngle);
    set.Add(chHalfTrack);
    const TextTable table = views::DisplayTableCustom(vtCustomTable, vvWheelTravel, 0, 0, &set);
    EXPECT_EQ(Headings(table), Names({chWheelTravel, chCamberAngle, chCasterAngle, chHalfTrack}));
}

// ---------------------------------------------------------------------------------------
// Rows are states

struct RowCase {
    const char* name;
    int variable;
    // Index 0 asks for the static state of the fixed variable; other values name the state
    // directly.
    std::int16_t rackIdx;
    std::int16_t wheelIdx;
    int count;
    // The state shown in table row k.
    int (*rackOf)(int k);
    // Both maps are plain function pointers, so the lambdas capture nothing and must return
    // exactly int. That is why the static indices are written as int{...}: a lambda deducing a
    // different return type would not convert.
    int (*wheelOf)(int k);
};

class ChannelRowsTest : public DisplayTableTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ChannelRowsTest, RowKHoldsStateK) {
    const RowCase& c = GetParam();
    const TextTable table =
        views::DisplayTableCustom(vtLateralGeometry, c.variable, c.rackIdx, c.wheelIdx, nullptr);
    // Stops the test when rows are missing, before the loop reads cells up to row count + 1.
    ASSERT_EQ(table.Rows(), c.count + 2);
    for (int k = 2; k <= c.count + 1; ++k) {
        const int r = c.rackOf(k);
        const int w = c.wheelOf(k);
        // Column 1 is the first channel after the travel. The comparison is between texts, so it
        // covers the number format as well as the choice of state.
        EXPECT_EQ(table(k, 1),
                  ValueToDisplay(views_test::ChannelRule(chCamberAngle, r, w), utAngle))
            << "row " << k;
        // The travel column follows the swept variable, so its expected value comes from w in a
        // wheel sweep and from r in a rack sweep.
        const double travel =
            c.variable == vvWheelTravel ? views_test::WheelTravel(w) : views_test::RackTravel(r);
        EXPECT_EQ(table(k, 0), ValueToDisplay(travel, utLength)) << "row " << k;
    }
}

// A wheel sweep with rack index 0 shows rack state kStaticRack in all its rows while the wheel
// state runs along with k; with rack index 2 it shows rack state 2. The rack sweeps mirror this.
const RowCase kRowCases[] = {
    {"WheelTravelAtStaticRack", vvWheelTravel, 0, 0, views_test::kWheelPoints,
     [](int) { return int{views_test::kStaticRack}; }, [](int k) { return k; }},
    {"WheelTravelAtRack2", vvWheelTravel, 2, 0, views_test::kWheelPoints, [](int) { return 2; },
     [](int k) { return k; }},
    {"RackTravelAtStaticWheel", vvRackTravel, 0, 0, views_test::kRackPoints,
     [](int k) { return k; }, [](int) { return int{views_test::kStaticWheel}; }},
    {"RackTravelAtWheel6", vvRackTravel, 0, 6, views_test::kRackPoints, [](int k) { return k; },
     [](int) { return 6; }},
};

INSTANTIATE_TEST_SUITE_P(Sweeps, ChannelRowsTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTableTest, UnfilledChannelShowsZeroAndOtherVariableHasHeadingsOnly) {
    // Table row 2 shows wheel state 2 at the static rack, so this is the state to empty. An empty
    // channel value must print as "0" and not as a blank cell.
    Susp.Rack(views_test::kStaticRack).Wheel(2).ChannelValues(chCamberAngle).Clear();
    const TextTable table =
        views::DisplayTableCustom(vtLateralGeometry, vvWheelTravel, 0, 0, nullptr);
    EXPECT_EQ(table(2, 1), "0");
    // Variable 3 is neither of the two travels, so there are no states to list and just the name
    // and unit rows remain.
    EXPECT_EQ(views::DisplayTableCustom(vtLateralGeometry, 3, 0, 0, nullptr).Rows(), 2);
}

// Bold marks the name row and the travel column, not the unit row. Shading alternates from the
// first state row: 2 and 4 are shaded, 3 is not. The seven equal widths are the travel column and
// six channels.
TEST_F(DisplayTableTest, ChannelGridHasTwoBoldHeadingRowsOfWhichTheUnitsAreNormal) {
    const views::ResultTable grid = views::ChannelTableGrid(
        views::DisplayTableCustom(vtLateralGeometry, vvWheelTravel, 0, 0, nullptr));
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.FixedColumns(), 1);
    EXPECT_EQ(grid.Rows(), views_test::kWheelPoints + 2);
    EXPECT_TRUE(grid.Style(0, 3).bold);
    EXPECT_FALSE(grid.Style(1, 3).bold);
    EXPECT_TRUE(grid.Style(4, 0).bold);
    EXPECT_FALSE(grid.Style(4, 3).bold);
    EXPECT_TRUE(grid.Style(2, 3).shaded);
    EXPECT_FALSE(grid.Style(3, 3).shaded);
    EXPECT_TRUE(grid.Style(4, 3).shaded);
    EXPECT_EQ(grid.ColumnWidths(), std::vector<std::int32_t>(7, 1000));
}

// ---------------------------------------------------------------------------------------
// Dynamics Report

TEST_F(DisplayTableTest, DynamicsReportOfAFrontCornerWithDefaultUnits) {
    // The first value of each pair belongs to acceleration, the second to braking. Loads are
    // stored in newtons and shown in kilograms: 981.0 / 9.81 gives 100.0 kg, and 1962.0 gives
    // 200.0 kg.
    Susp.Dynamics.WheelLoad = {981.0, 1962.0};
    Susp.Dynamics.TyreDefl = {1.5, 2.25};
    // The report is appended to the string it is given, so earlier text must survive and run
    // straight into the first line.
    std::string report = "before";
    views::DisplayDynamicsReport(report);
    const std::vector<std::string> lines = Lines(report);
    // The line positions below hold just for this layout, so the total is checked before lines are
    // read by number.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "beforeFront suspension with outboard brakes");
    EXPECT_EQ(lines[1], "Front Brake Bias = 40.0%");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "ACCELERATION AT 1.0 g");
    EXPECT_EQ(lines[4], "Reduction in wheel load = 100.0 kg");
    EXPECT_EQ(lines[5], "Tyre extension  = 1.50 mm");
    EXPECT_EQ(lines[7], "Suspension extension  = 0.00 mm");
    EXPECT_EQ(lines[10], "BRAKING AT 2.00 g");
    EXPECT_EQ(lines[11], "Additional  wheel load = 200.0 kg");
    EXPECT_EQ(lines[12], "Tyre deflection = 2.25 mm");
    EXPECT_EQ(lines[14], "Uncorrected Suspension deflection = 0.00 mm");
    EXPECT_EQ(lines[21], "Braking forces are distributed to front and rear contact patches.");
}

// On a rear corner acceleration adds load and braking removes it, the reverse of the front. The
// acceleration block also prints an uncorrected and an antisquat corrected deflection on two
// lines, which moves the braking block down by one: its load line is 12 here and 11 for the front.
TEST_F(DisplayTableTest, DynamicsReportOfARearCornerSwapsTheWordsAndSplitsTheSuspensionLine) {
    views_test::MakeRearCorner();
    std::string report;
    views::DisplayDynamicsReport(report);
    const std::vector<std::string> lines = Lines(report);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Rear suspension with outboard brakes");
    EXPECT_EQ(lines[4], "Additional  wheel load = 0.0 kg");
    EXPECT_EQ(lines[5], "Tyre deflection = 0.00 mm");
    EXPECT_EQ(lines[7], "Uncorrected Suspension deflection = 0.00 mm");
    EXPECT_EQ(lines[8], "Antisquat corrected Suspension deflection = 0.00 mm");
    EXPECT_EQ(lines[12], "Reduction in wheel load = 0.0 kg");
    EXPECT_EQ(lines[13], "Tyre extension  = 0.00 mm");
}

TEST_F(DisplayTableTest, DynamicsReportViewNeedsValidDynamics) {
    // Just the dynamics are marked invalid; the sweep data stay valid. The view must therefore
    // refuse by itself, with one message and no content.
    engine::Setup.DynamicsValid = false;
    // Has to exist before the view is built, so that the message lands in the capture.
    MessageCapture capture;
    const views::ViewContent content = views::BuildView(vtDynamicsReport, 0, vvWheelTravel, 0, 0);
    EXPECT_EQ(content.kind, views::ViewContentKind::Nothing);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, "Current settings are not valid for this report.");
    EXPECT_EQ(capture.Messages()[0].style, 0);
}

// ---------------------------------------------------------------------------------------
// Quadratic Coefficients and Link Lengths

std::vector<std::string> Column(const views::ResultTable& grid, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.Rows(); ++r) {
        texts.push_back(grid.Text(r, column));
    }
    return texts;
}

TEST_F(DisplayTableTest, QuadraticCoefficientsWithoutDriveshaftHaveNineRowsOfFiveDecimals) {
    // This grid has one heading row, so coefficient set 2 lands in row 2, its three values in
    // columns 1 to 3. The value 2/3 shows the rounding to five decimals, 0.66667.
    Susp.Coeffs(2) = {0.125, -1.0, 2.0 / 3.0};
    const views::ResultTable grid = views::DisplayTableQuadraticCoefficients();
    EXPECT_EQ(Column(grid, 0),
              (std::vector<std::string>{
                  "Coeffs For Damper Travel To", "Wheel Movement", "Camber Angle [deg]",
                  "Bump Steer [deg]", "Pushrod To Wheel Velocity Ratio", "Roll Centre (to 0-line)",
                  "AntiDive Angle [deg]", "AntiSquat Angle [deg]", "Swing Axle Length",
                  "Swing Axle Inclination [deg]"}));
    EXPECT_EQ(grid.Text(2, 1), "0.12500");
    EXPECT_EQ(grid.Text(2, 2), "-1.00000");
    EXPECT_EQ(grid.Text(2, 3), "0.66667");
    EXPECT_TRUE(grid.Style(0, 2).bold);
    EXPECT_FALSE(grid.Style(2, 0).bold);
    EXPECT_EQ(grid.Style(2, 0).align, views::CellAlign::LeftCentre);
    // Shading starts at the first row below the headings, which is row 1 here and row 2 in the
    // channel tables.
    EXPECT_TRUE(grid.Style(1, 1).shaded);
}

TEST_F(DisplayTableTest, QuadraticCoefficientsWithDriveshaftHaveTheDriveshaftRow) {
    engine::Setup.DriveShaftExists = true;
    const views::ResultTable grid = views::DisplayTableQuadraticCoefficients();
    // Nine rows become ten, plus the heading. The new row takes position 6, where the AntiDive row
    // stands without a driveshaft, and pushes the rest down.
    EXPECT_EQ(grid.Rows(), 11);
    EXPECT_EQ(grid.Text(6, 0), "DriveShaft IB CompoundAngle deg");
}

struct LengthsCase {
    const char* name;
    std::int32_t spring;
    std::int32_t third;
    std::int32_t arb;
    bool driveshaft;
    std::vector<std::string> extraRows;  // after the ten common rows
};

class LinkLengthsTest : public DisplayTableTest,
                        public ::testing::WithParamInterface<LengthsCase> {};

// Four settings decide the tail of the list and are applied together before the grid is built. The
// head is the same for all layouts: two heading rows, the second blank in column 0 with the unit
// in column 1, and then ten common links.
TEST_P(LinkLengthsTest, ListsTheLinksOfTheLayout) {
    const LengthsCase& c = GetParam();
    engine::Setup.SpringMechanism = c.spring;
    engine::Setup.ThirdSpringMechanism = c.third;
    engine::Setup.ARBMechanism = c.arb;
    engine::Setup.DriveShaftExists = c.driveshaft;
    const views::ResultTable grid = views::DisplayTableLinkLengths();
    std::vector<std::string> expected = {"Link",
                                         "",
                                         "Tyre Radius",
                                         "Static Half Track",
                                         "Upper Wishbone Front Link",
                                         "Upper Wishbone Rear Link",
                                         "Upper Wishbone Axis to OB Joint",
                                         "Lower Wishbone Front Link",
                                         "Lower Wishbone Rear Link",
                                         "Lower Wishbone Axis to OB Joint",
                                         "Trackrod",
                                         "Steering Arm Lever"};
    expected.insert(expected.end(), c.extraRows.begin(), c.extraRows.end());
    EXPECT_EQ(Column(grid, 0), expected);
    EXPECT_EQ(grid.Text(1, 1), "mm");
}

// The tail keeps a fixed order: pushrod and rocker levers, spring lengths, anti-roll bar,
// driveshaft. A strut has no rocker rows, an inboard direct spring has rocker levers but no
// pushrod, and two rockers add an interconnecting pushrod. With both springs the corner length
// comes before the centre length; arbNone adds no bar rows.
const LengthsCase kLengthsCases[] = {
    {"StrutCornerSpring",
     smMacphersonStrut,
     tsmCornerSpring,
     arbNone,
     false,
     {"Static Spring Length"}},
    {"PushrodCentreAndTBar",
     smPushrodToUpright,
     tsmCornerAndCentreSpring,
     arbTBarToRocker,
     false,
     {"Pushrod", "Rocker Input Lever", "Rocker Output Lever", "Static Spring Length",
      "Static Centre Spring Length", "T-Bar Input Lever", "T-Bar Drop Link"}},
    {"TwoRockersCentreBarDriveshaft",
     smTwoRockersToUpright,
     tsmCentreSpring,
     arbDropLinkToRocker,
     true,
     {"Pushrod", "First Rocker Input Lever", "First Rocker Output Lever", "Interconnect Pushrod",
      "Second Rocker Input Lever", "Second Rocker Output Lever", "Static Centre Spring Length",
      "ARB Input Lever", "ARB Drop Link", "Static Driveshaft Length"}},
    {"InboardDirect",
     smInboardDirect,
     tsmCornerSpring,
     arbNone,
     false,
     {"Rocker Input Lever", "Rocker Output Lever", "Static Spring Length"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, LinkLengthsTest, ::testing::ValuesIn(kLengthsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST that loads the sweep itself, because the DisplayTableTest fixture would load it
// with default units.
TEST(LinkLengthsRounding, RoundsToTheLengthFormatFirstThenToTwoDecimals) {
    // 31.3584 mm is 1.23458 in: "1.235" in the unit's own format, then "1.24", where a
    // single rounding would give 1.23.
    views_test::LoadSolvedSweep({"in", "kg", "kg", "lb/in"});
    // Lengths are stored in millimetres whatever the display unit, and this one must be set after
    // the load.
    Susp.Lengths.TyreRadius = 31.3584;
    const views::ResultTable grid = views::DisplayTableLinkLengths();
    EXPECT_EQ(grid.Text(2, 1), "1.24");
    EXPECT_EQ(grid.Text(1, 1), "in");
}

// ---------------------------------------------------------------------------------------
// Bump & Droop Coordinates

TEST_F(DisplayTableTest, CoordinatesShowTheUsedPointsOfTheChosenState) {
    // The state is addressed rack first here, but DisplayTableCoordinates and DataPointsGet take
    // the wheel index first: (5, 2) is wheel state 5 at rack state 2. Swapping the two would read
    // another state without any error from the compiler.
    Susp.Rack(2).Wheel(5).Points(ptWC).Y = 712.345;
    const views::ResultTable grid = views::DisplayTableCoordinates(5, 2);
    int used = 0;
    int wcRow = -1;
    // Unused points get no row, so a point's row is 2 plus the number of used points before it:
    // with three used ahead of it, ptWC would be in row 5. The count goes up after the row is
    // noted, and ends as the total of data rows.
    for (int i = 1; i <= kNumPoints; ++i) {
        if (PointNames()(i).Used) {
            if (i == ptWC) {
                wcRow = 2 + used;
            }
            ++used;
        }
    }
    // A value still at -1 means the wheel centre is not a used point, and the cell checks below
    // would have no valid row.
    ASSERT_GT(wcRow, 0);
    EXPECT_EQ(grid.Rows(), 2 + used);
    EXPECT_EQ(grid.Text(0, 0), "Point");
    EXPECT_EQ(grid.Text(1, 2), "mm");
    EXPECT_EQ(grid.Text(wcRow, 0), PointNames()(ptWC).Description);
    EXPECT_EQ(grid.Text(wcRow, 2), "712.35");
    // Columns 1 to 3 are the coordinates, so 2 is the Y value set above and 3 is the Z value,
    // which still follows the fixture's rule for wheel state 5.
    EXPECT_EQ(grid.Text(wcRow, 3), ValueToDisplay(views_test::WheelCentreZ(5), utLength));
}

TEST_F(DisplayTableTest, BlankPointsGridFilledFromAStateIsThatStatesCoordinatesTable) {
    views::ResultTable grid;
    // Gives a grid with its rows and headings in place and empty coordinate cells in columns 1 to
    // 3. The fill step below relies on this layout, so the two calls go in this order.
    views::SetupPointsTableBlank(grid, true);
    EXPECT_TRUE(grid.Editable());
    for (std::int32_t r = 2; r < grid.Rows(); ++r) {
        for (std::int32_t c = 1; c <= 3; ++c) {
            EXPECT_EQ(grid.Text(r, c), "") << r << "," << c;
        }
    }
    views::DataPointsGet(5, 2, grid);
    const views::ResultTable shown = views::DisplayTableCoordinates(5, 2);
    // Being editable is the one difference allowed between the two grids; texts and shading have
    // to agree cell by cell.
    EXPECT_FALSE(shown.Editable());
    ASSERT_EQ(grid.Rows(), shown.Rows());
    ASSERT_EQ(grid.Columns(), shown.Columns());
    for (std::int32_t r = 0; r < grid.Rows(); ++r) {
        for (std::int32_t c = 0; c < grid.Columns(); ++c) {
            EXPECT_EQ(grid.Text(r, c), shown.Text(r, c)) << r << "," << c;
            EXPECT_EQ(grid.Style(r, c).shaded, shown.Style(r, c).shaded) << r << "," << c;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Link Loads

class LinkLoadsTest : public DisplayTableTest {
protected:
    void SetUp() override {
        // The base load comes first, as overriding SetUp would otherwise skip it. The warning is
        // then re-armed, because it is remembered across calls and an earlier test in the same
        // process could have used it up.
        DisplayTableTest::SetUp();
        views::ResetLinkLoadWarning();
    }
};

// Nine columns are the travel plus four for each of two links: three load factors and one load.
// The heading text is repeated in the cells it spans, (0, 1) and (0, 3), while the spans merge
// columns 1 to 3 and 5 to 7. The word "Pullrod" comes from the spring mechanism set here.
TEST_F(LinkLoadsTest, ActuatorTableOfAPullrodHasItsHeadingsMergedOverTheFactors) {
    engine::Setup.SpringMechanism = smPullrodToUpright;
    views::ResultTable grid;
    ASSERT_EQ(views::DisplayTableLinkLoads(3, 2, grid), views::LinkLoadOutcome::Built);
    EXPECT_EQ(grid.Rows(), views_test::kWheelPoints + 2);
    EXPECT_EQ(grid.Columns(), 9);
    EXPECT_EQ(grid.Text(0, 1), "Pullrod Load Factors");
    EXPECT_EQ(grid.Text(0, 3), "Pullrod Load Factors");
    EXPECT_EQ(grid.Text(0, 5), "Track Rod Load Factors");
    EXPECT_EQ(grid.Text(1, 4), "kg");
    ASSERT_EQ(grid.Spans().size(), 2u);
    EXPECT_EQ(grid.Spans()[0].firstColumn, 1);
    EXPECT_EQ(grid.Spans()[0].lastColumn, 3);
    EXPECT_EQ(grid.Spans()[1].firstColumn, 5);
    EXPECT_EQ(grid.Spans()[1].lastColumn, 7);
    EXPECT_EQ(grid.Style(0, 4).align, views::CellAlign::RightCentre);
    // Row w is wheel state w: link 5 (actuator) and 6 (track rod).
    EXPECT_EQ(grid.Text(2, 0), ValueToDisplay(views_test::WheelTravel(2), utLength));
    EXPECT_EQ(grid.Text(2, 1), ValueToDisplay(views_test::LinkLoadRule(5, 1, 2), utRatio));
    // Row 6 is wheel state 6, the last of the five states 2 to 6. Column 8 is the fourth value of
    // link 6, a load and therefore formatted as a force, where the factors are formatted as
    // ratios.
    EXPECT_EQ(grid.Text(6, 8), ValueToDisplay(views_test::LinkLoadRule(6, 4, 6), utForce));
}

// Sub type 0 is what DisplayViewSubType returns on a change to a view other than the plot, so it
// must name a real table.
TEST_F(LinkLoadsTest, SubTableZeroIsTheUpperWishbone) {
    views::ResultTable grid;
    ASSERT_EQ(views::DisplayTableLinkLoads(0, 3, grid), views::LinkLoadOutcome::Built);
    EXPECT_EQ(grid.Text(0, 1), "Upper Rear W'bone Leg Load Factors");
    EXPECT_EQ(grid.Text(0, 5), "Upper Front W'bone Leg Load Factors");
}

// This refusal is repeated on each call, unlike the wishbone warning, which is shown once. The
// caller's grid must be left without rows.
TEST_F(LinkLoadsTest, InboardViaRockerIsNotAvailableEveryTime) {
    engine::Setup.SpringMechanism = smInboardViaRocker;
    MessageCapture capture;
    views::ResultTable grid;
    EXPECT_EQ(views::DisplayTableLinkLoads(1, 3, grid), views::LinkLoadOutcome::NotAvailable);
    EXPECT_EQ(views::DisplayTableLinkLoads(1, 3, grid), views::LinkLoadOutcome::NotAvailable);
    EXPECT_EQ(capture.Prompts(),
              (std::vector<std::string>{
                  "This option is not available for the current suspension setup",
                  "This option is not available for the current suspension setup"}));
    EXPECT_EQ(grid.Rows(), 0);
}

// The second call asks for another sub-table and still stays silent, so the memory covers the view
// as a whole. The warning does not hold the table back: both calls return Built.
TEST_F(LinkLoadsTest, WishboneActuatorWarnsOncePerRun) {
    engine::Setup.SpringMechanism = smPushrodToLowerWishbone;
    MessageCapture capture;
    views::ResultTable grid;
    EXPECT_EQ(views::DisplayTableLinkLoads(1, 3, grid), views::LinkLoadOutcome::Built);
    EXPECT_EQ(views::DisplayTableLinkLoads(2, 3, grid), views::LinkLoadOutcome::Built);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt,
              "Link loads are calculated assuming the actuator (pushrod, pullrod or spring) is "
              "attached directly to the upright.\rThey are inaccurate when the actuator is "
              "attached to a wishbone because a portion of the wishbone goes into bending.\rThe "
              "inaccuracy increases with the distance between the line of action of the "
              "actuator and the outboard wishbone joint.");
    EXPECT_EQ(capture.Messages()[0].style, 48);
}

struct WarningCase {
    const char* name;
    std::int32_t spring;
    bool warns;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, the
// raw bytes of the struct would appear in test output.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class LinkLoadWarningTest : public LinkLoadsTest,
                            public testing::WithParamInterface<WarningCase> {};

// Only where the actuator or spring acts on a wishbone are the loads approximate.
TEST_P(LinkLoadWarningTest, WarnsWhereTheActuatorActsOnAWishbone) {
    engine::Setup.SpringMechanism = GetParam().spring;
    MessageCapture capture;
    views::ResultTable grid;
    EXPECT_EQ(views::DisplayTableLinkLoads(1, 3, grid), views::LinkLoadOutcome::Built);
    // Counting messages from zero works because SetUp re-arms the warning before each case;
    // otherwise just the first warning case would see one.
    EXPECT_EQ(capture.Messages().size(), GetParam().warns ? 1u : 0u);
}

// What decides is where the actuator is attached, not its kind: a pullrod to the upright is
// silent, a pullrod to the upper wishbone warns. smInboardViaRocker does not fit here, since it
// returns NotAvailable and the body expects Built.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LinkLoadWarningTest,
    testing::Values(WarningCase{"SpringOnUpright", smOutboardToUpright, false},
                    WarningCase{"SpringOnLowerWishbone", smOutboardToLowerWishbone, true},
                    WarningCase{"PullrodToUpright", smPullrodToUpright, false},
                    WarningCase{"PushrodToUpright", smPushrodToUpright, false},
                    WarningCase{"PullrodToUpperWishbone", smPullrodToUpperWishbone, true},
                    WarningCase{"PushrodToLowerWishbone", smPushrodToLowerWishbone, true},
                    WarningCase{"TwoRockersToUpright", smTwoRockersToUpright, false},
                    WarningCase{"TwoRockersToLowerWishbone", smTwoRockersToLowerWishbone, true},
                    WarningCase{"Strut", smMacphersonStrut, false}),
    [](const testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

TEST_F(LinkLoadsTest, NothingIsBuiltWithoutResults) {
    // Missing results give an outcome of their own, distinct from the NotAvailable of an
    // unsuitable suspension layout.
    engine::Setup.Calculated = false;
    views::ResultTable grid;
    EXPECT_EQ(views::DisplayTableLinkLoads(1, 3, grid), views::LinkLoadOutcome::NotCalculated);
}

// ---------------------------------------------------------------------------------------
// Dispatcher

TEST_F(DisplayTableTest, PlotComesBackWithItsLastChannelAndOtherViewsStartFromZero) {
    // Clears the remembered view and plot channel, so the first call counts as a change to the
    // plot and returns 0 although 12 is passed in.
    views::ResetDisplayViewMemory();
    Settings.ViewState.ViewType = vtPlot;
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 12), 0);  // first sight of the plot
    Settings.ViewState.ViewSubType = 12;
    // The view is unchanged now, so the 12 is kept and becomes the channel the plot remembers.
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 12), 12);
    Settings.ViewState.ViewType = vtLateralGeometry;
    EXPECT_EQ(views::DisplayViewSubType(vtLateralGeometry, 12), 0);
    Settings.ViewState.ViewType = vtPlot;
    // Passing 0 makes the source of the 12 clear: it comes from the plot's memory. The setting
    // must agree with the returned value.
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 0), 12);
    EXPECT_EQ(Settings.ViewState.ViewSubType, 12);
}

TEST_F(DisplayTableTest, WithoutValidDataTheSubTypeAndTheRememberedViewStayAsTheyWere) {
    views::ResetDisplayViewMemory();
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = 12;
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 12), 0);  // first sight of the plot
    Settings.ViewState.ViewSubType = 12;
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 12), 12);  // the plot remembers channel 12

    engine::Setup.DataValid = false;
    Settings.ViewState.ViewType = vtLinkLoads;
    Settings.ViewState.ViewSubType = 2;
    // With invalid data the 2 passes through untouched, where a valid change to a non-plot view
    // would return 0, and link loads are not recorded as the view last seen.
    EXPECT_EQ(views::DisplayViewSubType(vtLinkLoads, 2), 2);
    EXPECT_EQ(Settings.ViewState.ViewSubType, 2);

    // Back with valid data, the plot is still the last view seen: no change of view.
    engine::Setup.DataValid = true;
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = 12;
    EXPECT_EQ(views::DisplayViewSubType(vtPlot, 12), 12);
    Settings.ViewState.ViewType = vtLateralGeometry;
    // A real change of view with valid data: the 5 is dropped and the sub type starts from 0
    // again.
    EXPECT_EQ(views::DisplayViewSubType(vtLateralGeometry, 5), 0);
}

// BuildView gives nothing for all channels, although DisplayTableCustom can build that table when
// called directly. The data are marked invalid after the first two checks, so those two results
// are due to the view type alone.
TEST_F(DisplayTableTest, NothingIsBuiltForInvalidDataOrViewsWithoutATable) {
    EXPECT_EQ(views::BuildView(vtAllChannels, 0, vvWheelTravel, 0, 0).kind,
              views::ViewContentKind::Nothing);
    EXPECT_EQ(views::BuildView(13, 0, vvWheelTravel, 0, 0).kind, views::ViewContentKind::Nothing);
    engine::Setup.DataValid = false;
    EXPECT_EQ(views::BuildView(vtLateralGeometry, 0, vvWheelTravel, 0, 0).kind,
              views::ViewContentKind::Nothing);
}

}  // namespace
