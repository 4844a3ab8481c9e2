// The Custom Table chooser's working list, apart from the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "CustomChannelChooser.h"
#include "EngineTestSupport.h"
#include "MChannels.h"
#include "SGlobals.h"

namespace {

using namespace engine;
using ChannelList = std::vector<std::int32_t>;

using testing_support::PrintTo;

struct Step {
    enum Kind { Tick, Untick, Up, Down } kind;
    int value;  // the channel of a tick, the selected index of a move
};

// One row of the table: the chooser opens on a set holding start, the steps run in order, and
// chosen is the list expected afterwards.
struct ChooserCase {
    const char* name;
    ChannelList start;
    std::vector<Step> steps;
    ChannelList chosen;
    int lastSelection;  // the selection the last move leaves (-2: no move made)
};

class ChooserTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ChooserTest, TicksAndMovesGiveTheTableOrder) {
    const ChooserCase& c = GetParam();
    CustomChannelSet set;
    for (const std::int32_t channel : c.start) {
        set.Add(channel);
    }
    app::CustomChannelChooser chooser(set);
    // -2 marks that no move was made. It has to differ from -1, which a move without a selection
    // returns.
    int selection = -2;
    // Each move overwrites the selection, so only the last one of a case is checked; in
    // NoSelectionMovesNothing that is the Down.
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::Tick:
                chooser.NodeCheck(step.value, true);
                break;
            case Step::Untick:
                chooser.NodeCheck(step.value, false);
                break;
            case Step::Up:
                selection = chooser.MoveUp(step.value);
                break;
            case Step::Down:
                selection = chooser.MoveDown(step.value);
                break;
        }
    }
    EXPECT_EQ(chooser.Chosen(), c.chosen);
    EXPECT_EQ(selection, c.lastSelection);
    // Nothing reaches the set before the commit, and the commit gives it the list's order.
    EXPECT_EQ(set.Keys(), c.start);
    chooser.Commit(set);
    EXPECT_EQ(set.Keys(), c.chosen);
}

// Moves are given by list index, ticks by channel. In MoveUpOnceKeepsTheMovedChannelSelected, Up
// on index 2 swaps the caster angle with the half track at index 1 and returns 1, the moved
// channel's new index. A move that cannot happen returns the index it was given: 0 for Up on the
// first channel, 1 for Down on the last of two, 0 for Up on an empty list.
const ChooserCase kChooserCases[] = {
    {"TicksAppendInTheirOrder",
     {},
     {{Step::Tick, chCamberAngle}, {Step::Tick, chHalfTrack}, {Step::Tick, chCasterAngle}},
     {chCamberAngle, chHalfTrack, chCasterAngle},
     -2},
    {"MoveUpOnceKeepsTheMovedChannelSelected",
     {chCamberAngle, chHalfTrack, chCasterAngle},
     {{Step::Up, 2}},
     {chCamberAngle, chCasterAngle, chHalfTrack},
     1},
    {"MoveDownFromTheTop",
     {chCamberAngle, chHalfTrack, chCasterAngle},
     {{Step::Down, 0}},
     {chHalfTrack, chCamberAngle, chCasterAngle},
     1},
    {"UntickRemovesWhereverItStandsAndARetickAppends",
     {chCamberAngle, chHalfTrack, chCasterAngle},
     {{Step::Untick, chHalfTrack}, {Step::Tick, chHalfTrack}},
     {chCamberAngle, chCasterAngle, chHalfTrack},
     -2},
    {"MoveUpOnTheFirstDoesNothing",
     {chCamberAngle, chHalfTrack},
     {{Step::Up, 0}},
     {chCamberAngle, chHalfTrack},
     0},
    {"MoveDownOnTheLastDoesNothing",
     {chCamberAngle, chHalfTrack},
     {{Step::Down, 1}},
     {chCamberAngle, chHalfTrack},
     1},
    {"NoSelectionMovesNothing",
     {chCamberAngle, chHalfTrack},
     {{Step::Up, -1}, {Step::Down, -1}},
     {chCamberAngle, chHalfTrack},
     -1},
    {"ATickTwiceStandsOnce", {chCamberAngle}, {{Step::Tick, chCamberAngle}}, {chCamberAngle}, -2},
    {"UntickOfAChannelNotChosen",
     {chCamberAngle},
     {{Step::Untick, chSteerAngle}},
     {chCamberAngle},
     -2},
    {"EmptyStaysEmpty", {}, {{Step::Up, 0}}, {}, 0},
};

// The row's name becomes part of the test's name, so it must be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ChooserTest, ::testing::ValuesIn(kChooserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AvailableChannelsTest, FiftyChannelsInNumberOrderWithoutTheLinkLoadCoefficients) {
    engine_test::BuildUnitTables({});
    const std::vector<app::ChannelItem> items = app::AvailableChannels();
    // Stops the test on a wrong count, since front(), back() and the fixed indices up to 25 below
    // need a list that is long enough.
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items.front().channel, chAckermanPC);
    EXPECT_EQ(items.front().name, "Ackerman %");
    EXPECT_EQ(items[24].channel, chKingpinOffset);
    EXPECT_EQ(items[25].channel, chPushrodVelocityRatio);
    EXPECT_EQ(items.back().channel, chWBoneLatAngleLower);
    EXPECT_EQ(items[13].name, "Camber Angle");
}

}  // namespace
