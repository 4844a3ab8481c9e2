// The selector strip's rules without a widget: lists from a small solved sweep, the
// list position <-> view state mappings, the controls per view, the layout and the
// arrow keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MChannels.h"
#include "SGlobals.h"
#include "ViewStrip.h"

namespace {

using namespace engine;
using app::StripControl;
using Texts = std::vector<std::string>;

// A sweep of 5 wheel states (bump 10 to droop -10 mm) and 3 rack states that move the
// inner track-rod point 8 mm either way of the static 300 mm, in millimetres.
class StripListsTest : public ::testing::Test {
protected:
    // The lists are built from global tables, so every test starts by filling them. The unit is
    // set before InitialiseChannels, the same order the inch test uses to make a new unit take
    // effect.
    void SetUp() override {
        FundUnits(utLength).Units = "mm";
        InitialiseChannels();
        setup_.NumWheelPoints = 5;
        setup_.NumRackPoints = 3;
        const double travel[] = {10.0, 5.0, 0.0, -5.0, -10.0};
        for (int w = 2; w <= 6; ++w) {
            // Sweep states start at index 2, hence w - 2: index 2 gets 10 mm, index 4 gets 0 and
            // index 6 gets -10.
            Susp.Rack(2).Wheel(w).ChannelValues(chWheelTravel) = travel[w - 2];
        }
        // Index 1 on both axes holds the static position, the reference from which the rack list
        // measures its moves.
        Susp.Rack(1).Wheel(1).Points(ptTRI).Y = 300.0;
        const double y[] = {292.0, 300.0, 308.0};  // rack indices 2, 3, 4
        for (int r = 2; r <= 4; ++r) {
            Susp.Rack(r).Wheel(2).Points(ptTRI).Y = y[r - 2];
        }
    }
    // Units and channels are shared by the whole test program, so a test that switched to inches
    // must not leave them that way for the next one.
    void TearDown() override {
        FundUnits(utLength).Units = "mm";
        InitialiseChannels();
    }
    TSetup setup_;
};

TEST_F(StripListsTest, WheelListRunsThroughTheSweepAndRackListFromTheLastState) {
    const app::StripLists lists = app::BuildStripLists(vtBumpDroopCoordinates, setup_, Susp);
    EXPECT_EQ(lists.wheel, (Texts{"10.00", "5.00", "0.00", "-5.00", "-10.00"}));
    // Rack indices 4, 3, 2 from the top: the track-rod point's move from static.
    EXPECT_EQ(lists.rack, (Texts{"8.00", "0.00", "-8.00"}));
    EXPECT_TRUE(lists.type.empty());
    // Wheel entries keep the order of the sweep, so the index is the position plus 2.
    EXPECT_EQ(app::WheelIndexOfPosition(2), 4);
    for (int position = 0; position < 3; ++position) {
        // Rack entries run backwards: with 3 states the index is 4 minus the position, so position
        // 0 is index 4 and position 2 is index 2. The next check takes the same pairs the other
        // way round.
        EXPECT_EQ(app::RackIndexOfPosition(position, 3), 4 - position) << position;
        EXPECT_EQ(app::RackPositionOf(static_cast<std::int16_t>(4 - position), 3), position);
    }
}

TEST_F(StripListsTest, TravelListsFollowTheDisplayUnit) {
    FundUnits(utLength).Units = "in";
    InitialiseChannels();
    const app::StripLists lists = app::BuildStripLists(vtSpringDetails, setup_, Susp);
    // The stored values stay in millimetres and only the texts change: 10 / 25.4 gives 0.394 and
    // -8 / 25.4 gives -0.315, with three decimals where millimetres have two.
    EXPECT_EQ(lists.wheel.front(), "0.394");
    EXPECT_EQ(lists.rack.back(), "-0.315");
}

TEST_F(StripListsTest, PlotListLeavesOutTheLinkLoadFactors) {
    const app::StripLists lists = app::BuildStripLists(vtPlot, setup_, Susp);
    EXPECT_EQ(lists.typeCaption, "Plot channel:");
    ASSERT_EQ(lists.type.size(), 50u);
    ASSERT_EQ(lists.typeData.size(), 50u);
    // Because one channel is left out, a list position can't be turned into a channel number by a
    // fixed offset. The typeData array carries the number beside each text, and the two must stay
    // in step.
    for (std::size_t p = 0; p < lists.typeData.size(); ++p) {
        EXPECT_NE(lists.typeData[p], chLinkLoadCoefficient);
        EXPECT_EQ(lists.type[p], Channels(lists.typeData[p]).Name);
    }
    EXPECT_EQ(lists.typeData[24], 25);
    EXPECT_EQ(lists.type[26], "Rack Travel");
    EXPECT_EQ(lists.typeData[26], chRackTravel);
    // The reverse lookup has to allow for the same gap: channel 25 sits at position 24, while
    // kNumChannels lands on 49, the last of the 50 entries.
    EXPECT_EQ(app::TypePositionOf(vtPlot, chRackTravel, 50), 26);
    EXPECT_EQ(app::TypePositionOf(vtPlot, 25, 50), 24);
    EXPECT_EQ(app::TypePositionOf(vtPlot, kNumChannels, 50), 49);
}

TEST_F(StripListsTest, LinkLoadListStartsWithTheUpperWishbone) {
    const app::StripLists lists = app::BuildStripLists(vtLinkLoads, setup_, Susp);
    EXPECT_EQ(lists.typeCaption, "Show link loads for:");
    ASSERT_EQ(lists.type.size(), 3u);
    EXPECT_EQ(lists.type[0], "Upper Wishbone Loads");
    EXPECT_EQ(lists.type[1], "Lower Wishbone Loads");
    // The first entry stands for sub type 1, so the position is the sub type minus 1. Sub type 0
    // would give -1 and is shown as the first entry instead.
    for (std::int32_t subType : {0, 1}) {
        EXPECT_EQ(app::TypePositionOf(vtLinkLoads, subType, 3), 0) << subType;
    }
    EXPECT_EQ(app::TypePositionOf(vtLinkLoads, 3, 3), 2);
    EXPECT_EQ(app::LinkLoadTableOfPosition(2), lltActuatorAndTrackRod);
    // Other views have no type list to select in.
    EXPECT_EQ(app::TypePositionOf(vtSpringDetails, 1, 3), -1);
}

// Wheel index 7 would be position 5 in a list of 5, and rack index 1 would be position 3 in a list
// of 3; both fall back to 0. An empty list has no first entry, so its answer is -1, which a Qt
// combo box takes as no selection.
TEST(StripPositions, AnIndexWithoutAnEntryShowsTheFirst) {
    EXPECT_EQ(app::WheelPositionOf(6, 5), 4);  // the last wheel state
    EXPECT_EQ(app::WheelPositionOf(7, 5), 0);
    EXPECT_EQ(app::RackPositionOf(1, 3), 0);
    EXPECT_EQ(app::WheelPositionOf(4, 0), -1);
}

// The shown list is complete: a control missing from it is expected to be hidden. The laidOut flag
// separates a view that is laid out with no controls from one for which the rules end early, since
// both have an empty list.
struct VisibilityCase {
    const char* name;
    std::int32_t viewType;
    std::int32_t viewVariable;
    bool laidOut;
    std::vector<StripControl> shown;
};

class StripVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(StripVisibilityTest, ShowsExactlyTheViewsControls) {
    const VisibilityCase& c = GetParam();
    const app::StripVisibility visibility = app::StripVisibilityFor(c.viewType, c.viewVariable);
    EXPECT_EQ(visibility.laidOut, c.laidOut);
    // Walks over all controls, not just the expected ones, so that a control shown by mistake
    // fails too. The cast relies on the enumerators running from 0 to kStripControlCount - 1.
    for (int control = 0; control < app::kStripControlCount; ++control) {
        const bool expected = std::find(c.shown.begin(), c.shown.end(),
                                        static_cast<StripControl>(control)) != c.shown.end();
        EXPECT_EQ(visibility.shown[control], expected) << "control " << control;
    }
}

using C = StripControl;
// A table that runs against one travel needs a fixed value of the other, so the offered list is
// the opposite one: against rack travel the wheel list appears, against wheel travel the rack
// list. Bump and droop and the 3-D view fix a single position and therefore show both lists
// without the option buttons.
INSTANTIATE_TEST_SUITE_P(
    Views, StripVisibilityTest,
    ::testing::Values(
        VisibilityCase{"TableAgainstRackTravel",
                       vtSpringDetails,
                       vvRackTravel,
                       true,
                       {C::labWheel, C::cboWheel, C::fraUpDown, C::optRack, C::optWheel}},
        VisibilityCase{"CustomTableAgainstWheelTravel",
                       vtCustomTable,
                       vvWheelTravel,
                       true,
                       {C::labRack, C::cboRack, C::fraLeftRight, C::optRack, C::optWheel}},
        VisibilityCase{
            "BumpAndDroopBothListsNoOptions",
            vtBumpDroopCoordinates,
            vvWheelTravel,
            true,
            {C::labWheel, C::cboWheel, C::fraUpDown, C::labRack, C::cboRack, C::fraLeftRight}},
        VisibilityCase{
            "LinkLoadsTypeOnly", vtLinkLoads, vvWheelTravel, true, {C::labType, C::cboType}},
        VisibilityCase{"PlotTypeAndFixedTravel",
                       vtPlot,
                       vvRackTravel,
                       true,
                       {C::labType, C::cboType, C::labWheel, C::cboWheel, C::fraUpDown, C::optRack,
                        C::optWheel}},
        VisibilityCase{"ThreeDBothListsAndBoxes",
                       vt3dView,
                       vvWheelTravel,
                       true,
                       {C::labWheel, C::cboWheel, C::fraUpDown, C::labRack, C::cboRack,
                        C::fraLeftRight, C::chk3dDrawAxes, C::chk3dAutoScale}},
        VisibilityCase{"LinkLengthsNothing", vtLinkLengths, vvWheelTravel, true, {}},
        VisibilityCase{"QuadraticNothing", vtQuadraticCoefficients, vvWheelTravel, true, {}},
        VisibilityCase{"NoViewNothing", vtNone, vvWheelTravel, true, {}},
        VisibilityCase{"ExportOnlyViewEndsEarly", vtAllChannels, vvWheelTravel, false, {}},
        VisibilityCase{"UnknownViewEndsEarly", 13, vvWheelTravel, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the controls named in lefts have their position checked, while width is the extent of the
// whole strip including its right margin.
struct LayoutCase {
    const char* name;
    std::int32_t viewType;
    std::int32_t viewVariable;
    std::vector<std::pair<StripControl, int>> lefts;
    int width;
};

class StripLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Label widths 600 / 900 / 800, arrow frames 300, boxes 1200, option buttons 1500.
TEST_P(StripLayoutTest, PlacesTheGroupsLeftToRight) {
    const LayoutCase& c = GetParam();
    app::StripMetrics metrics;
    metrics.labType = 600;
    metrics.labWheel = 900;
    metrics.labRack = 800;
    metrics.arrowFrame = 300;
    metrics.checkBoxes = 1200;
    metrics.optionButtons = 1500;
    // The layout takes the real visibility rules as input, so a control wrongly shown or hidden
    // also shifts the positions and the width expected here.
    const app::StripLayout layout =
        app::LayOutStrip(app::StripVisibilityFor(c.viewType, c.viewVariable), metrics);
    for (const auto& [control, left] : c.lefts) {
        EXPECT_EQ(layout.Of(control).left, left) << "control " << static_cast<int>(control);
    }
    EXPECT_EQ(layout.width, c.width);
}

// The plot case traced: label at 50, list at 50 + 600 + 100 = 750, and with a type list 3000 wide
// the wheel label follows at 3850. Its list is at 3850 + 900 + 100 = 4850 and its arrows at 4850 +
// 1000 + 50 = 5900. The wheel arrows are followed by 125 where the rack arrows have 100, so the
// options start at 5900 + 300 + 125 + 100 = 6425 and the strip ends at 6425 + 1500 + 100 = 8025.
// An empty strip keeps just the left margin of 50.
INSTANTIATE_TEST_SUITE_P(
    Views, StripLayoutTest,
    ::testing::Values(
        // 50 | rack label 800 | +100 list 1000 | +50 frame 300 | +100, +100 options 1500 | +100
        LayoutCase{"TableAgainstWheelTravel",
                   vtSpringDetails,
                   vvWheelTravel,
                   {{C::labRack, 50},
                    {C::cboRack, 950},
                    {C::fraLeftRight, 2000},
                    {C::optRack, 2500},
                    {C::optWheel, 2500}},
                   4100},
        LayoutCase{"PlotAgainstRackTravel",
                   vtPlot,
                   vvRackTravel,
                   {{C::labType, 50},
                    {C::cboType, 750},
                    {C::labWheel, 3850},
                    {C::cboWheel, 4850},
                    {C::fraUpDown, 5900},
                    {C::optRack, 6425}},
                   8025},
        LayoutCase{"ThreeD",
                   vt3dView,
                   vvWheelTravel,
                   {{C::labWheel, 50},
                    {C::cboWheel, 1050},
                    {C::fraUpDown, 2100},
                    {C::labRack, 2525},
                    {C::cboRack, 3425},
                    {C::fraLeftRight, 4475},
                    {C::chk3dDrawAxes, 4975},
                    {C::chk3dAutoScale, 4975}},
                   6275},
        LayoutCase{
            "LinkLoads", vtLinkLoads, vvWheelTravel, {{C::labType, 50}, {C::cboType, 750}}, 3850},
        LayoutCase{"LinkLengthsEmpty", vtLinkLengths, vvWheelTravel, {}, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The memory holds the last text of each list and compares only with that. The first text counts
// as a change, and so does going back to 5.00 once 0.00 has been chosen in between.
TEST(StripMemory, ASelectionOfTheSameTextIsNoChangeAndListsRememberApart) {
    app::StripMemory memory;
    EXPECT_TRUE(memory.Changed(app::StripList::Wheel, "5.00"));
    EXPECT_FALSE(memory.Changed(app::StripList::Wheel, "5.00"));
    EXPECT_TRUE(memory.Changed(app::StripList::Rack, "5.00"));
    EXPECT_TRUE(memory.Changed(app::StripList::Wheel, "0.00"));
    EXPECT_TRUE(memory.Changed(app::StripList::Wheel, "5.00"));
}

TEST(StripSteps, ArrowStepsStopAtTheEndsWithoutWrapping) {
    EXPECT_EQ(app::SteppedPosition(0, 5, -1), 0);
    EXPECT_EQ(app::SteppedPosition(4, 5, 1), 4);
    EXPECT_EQ(app::SteppedPosition(2, 5, 1), 3);
    // With nothing selected, a step forward from -1 reaches the first entry; an empty list stays
    // at -1 whatever the step.
    EXPECT_EQ(app::SteppedPosition(-1, 5, 1), 0);
    EXPECT_EQ(app::SteppedPosition(0, 0, 1), -1);
}

// The four flags describe the strip at the moment of the key press: which list has the focus, and
// which lists the current view shows at all.
struct ArrowCase {
    const char* name;
    app::ArrowKey key;
    bool wheelFocused;
    bool rackFocused;
    bool wheelShown;
    bool rackShown;
    app::ArrowKeyAction expected;
};

class ArrowKeyTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowKeyTest, ActsOnTheListTheKeyBelongsTo) {
    const ArrowCase& c = GetParam();
    const app::ArrowKeyAction action =
        app::ArrowKeyActionFor(c.key, c.wheelFocused, c.rackFocused, c.wheelShown, c.rackShown);
    // Compared member by member, so that a failure names the part of the action that is wrong.
    EXPECT_EQ(action.swallow, c.expected.swallow);
    EXPECT_EQ(action.focusWheel, c.expected.focusWheel);
    EXPECT_EQ(action.focusRack, c.expected.focusRack);
    EXPECT_EQ(action.stepWheel, c.expected.stepWheel);
    EXPECT_EQ(action.stepRack, c.expected.stepRack);
}

using K = app::ArrowKey;
// Up and Down belong to the wheel list, Left and Right to the rack list. A key steps its list only
// if that list already has the focus: Up gives -1, Down and Right give 1. Pressed on the other
// list, the key is swallowed so that this list doesn't step, and the focus moves if the key's own
// list is shown. Pressed elsewhere, it moves the focus but still reaches the control it was meant
// for.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    ::testing::Values(
        // swallow, focusWheel, focusRack, stepWheel, stepRack
        ArrowCase{"UpOnRackListOnlyMovesTheFocus",
                  K::Up,
                  false,
                  true,
                  true,
                  true,
                  {true, true, false, 0, 0}},
        ArrowCase{
            "UpOnWheelListStepsBack", K::Up, true, false, true, true, {false, true, false, -1, 0}},
        ArrowCase{"DownOnWheelListStepsOn",
                  K::Down,
                  true,
                  false,
                  true,
                  false,
                  {false, true, false, 1, 0}},
        ArrowCase{"LeftOnWheelListOnlyMovesTheFocus",
                  K::Left,
                  true,
                  false,
                  true,
                  true,
                  {true, false, true, 0, 0}},
        ArrowCase{"RightOnRackListStepsOn",
                  K::Right,
                  false,
                  true,
                  true,
                  true,
                  {false, false, true, 0, 1}},
        ArrowCase{"UpElsewhereGoesOnAndFocusesTheWheelList",
                  K::Up,
                  false,
                  false,
                  true,
                  true,
                  {false, true, false, 0, 0}},
        ArrowCase{"UpWithoutWheelListOnRackListIsSwallowed",
                  K::Up,
                  false,
                  true,
                  false,
                  true,
                  {true, false, false, 0, 0}},
        ArrowCase{"LeftWithoutRackListDoesNothing",
                  K::Left,
                  false,
                  false,
                  true,
                  false,
                  {false, false, false, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
