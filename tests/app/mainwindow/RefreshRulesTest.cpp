/*
 * Tests the decisions behind a redisplay without opening a window: which view and state indices
 * survive a refresh, which panes a view shows, and where those panes go. The fixture passes
 * RefreshViewState two callbacks, one in place of the calculation and one in place of the beep,
 * and counts their calls. The setup and view objects live as long as one test, so a second Refresh
 * starts from whatever the first one left in them. The pane tests need no such state and compare
 * plain return values.
 */
#include <gtest/gtest.h>

#include "RefreshRules.h"

namespace {

using namespace engine;

// A sweep of 5 wheel and 3 rack states around static indices 4 and 3.
class RefreshViewStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setup_.NumWheelPoints = 5;
        setup_.StaticWheelIdx = 4;
        setup_.NumRackPoints = 3;
        setup_.StaticRackIdx = 3;
    }
    void Refresh(bool showStatic = false) {
        app::RefreshViewState(
            setup_, view_, showStatic,
            [this] {
                ++calculations_;
                // The callback returns nothing, so these two flags are how the outcome gets back
                // to RefreshViewState; leaving both false plays a failed calculation.
                setup_.Calculated = calculationWorks_;
                setup_.GeometryValid = calculationWorks_;
            },
            [this] { ++beeps_; });
    }
    TSetup setup_;
    TViewState view_;
    bool calculationWorks_ = true;
    int calculations_ = 0;
    int beeps_ = 0;
};

TEST_F(RefreshViewStateTest, NoDataNoViewDoesNothingAudible) {
    Refresh();
    EXPECT_EQ(calculations_, 0);
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(view_.ViewType, vtNone);
}

TEST_F(RefreshViewStateTest, NewDataIsCalculatedAndShowsBumpAndDroop) {
    setup_.DataValid = true;
    Refresh();
    EXPECT_EQ(calculations_, 1);
    EXPECT_EQ(view_.ViewType, vtBumpDroopCoordinates);
    EXPECT_EQ(beeps_, 0);
    Refresh();
    EXPECT_EQ(calculations_, 1);  // valid results are not recalculated
}

TEST_F(RefreshViewStateTest, FailedCalculationBeepsOnceAndShowsNoView) {
    setup_.DataValid = true;
    calculationWorks_ = false;
    view_.ViewType = vtPlot;
    Refresh();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(view_.ViewType, vtNone);
    view_.ViewType = vtNone;
    // The failure left Calculated false, so this refresh tries the calculation again and beeps a
    // second time.
    Refresh();
    EXPECT_EQ(beeps_, 2);  // the default view was chosen before the failure was known
    EXPECT_EQ(view_.ViewType, vtNone);
}

struct IndexCase {
    const char* name;
    std::int16_t wheel, rack;
    bool showStatic;
    std::int16_t wheelAfter, rackAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class RefreshIndices : public RefreshViewStateTest,
                       public ::testing::WithParamInterface<IndexCase> {};

// With 5 wheel and 3 rack states the last usable indices are 6 and 4, so 7 and 5 fall back to the
// static ones. Each index is judged by itself: wheel 7 with rack 2 ends as 4 and 2.
TEST_P(RefreshIndices, StayInsideTheSweep) {
    setup_.DataValid = setup_.Calculated = setup_.GeometryValid = true;
    view_.ViewType = vtLateralGeometry;
    view_.ViewWheelIdx = GetParam().wheel;
    view_.ViewRackIdx = GetParam().rack;
    Refresh(GetParam().showStatic);
    EXPECT_EQ(view_.ViewWheelIdx, GetParam().wheelAfter);
    EXPECT_EQ(view_.ViewRackIdx, GetParam().rackAfter);
    EXPECT_EQ(view_.ViewType, vtLateralGeometry);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, RefreshIndices,
    ::testing::Values(IndexCase{"ZeroBecomesStatic", 0, 0, false, 4, 3},
                      IndexCase{"LastStateStays", 6, 4, false, 6, 4},
                      IndexCase{"BeyondBecomesStatic", 7, 5, false, 4, 3},
                      IndexCase{"BadWheelKeepsGoodRack", 7, 2, false, 4, 2},
                      IndexCase{"BadRackKeepsGoodWheel", 2, 9, false, 2, 3},
                      IndexCase{"StaticAskedForResetsValidOnes", 2, 2, true, 4, 3}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

TEST(PanesForView, ShowAtMostOnePaneAndTheStripWhereSelectorsServe) {
    // Turns the four flags into one string, so that a comparison with "SG" also proves that chart
    // and picture are off.
    const auto panes = [](std::int32_t view) {
        const app::PaneVisibility p = app::PanesForView(view);
        return std::string(p.strip ? "S" : "") + (p.grid ? "G" : "") + (p.chart ? "C" : "") +
               (p.picture ? "P" : "");
    };
    for (std::int32_t view : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        EXPECT_EQ(panes(view), "SG") << view;
    }
    EXPECT_EQ(panes(vtLinkLengths), "G");
    EXPECT_EQ(panes(vtDynamicsReport), "P");
    EXPECT_EQ(panes(vtPlot), "SC");
    EXPECT_EQ(panes(vt3dView), "SP");
    for (std::int32_t view : {0, 13, 16, 17, -1}) {
        EXPECT_EQ(panes(view), "") << view;
    }
    EXPECT_EQ(app::PanesForView(vtDynamicsReport).colours, app::PictureColours::BlackOnWhite);
    EXPECT_EQ(app::PanesForView(vt3dView).colours, app::PictureColours::WhiteOnBlack);
}

TEST(LayOutPanes, KeepsMarginsAndNeverGoesBelowTen) {
    const app::PaneLayout layout = app::LayOutPanes(9000, 6000, 400, 450);
    EXPECT_EQ(layout.strip.left, 100);
    EXPECT_EQ(layout.strip.top, 500);
    EXPECT_EQ(layout.panes.left, 100);
    EXPECT_EQ(layout.panes.top, 950);
    EXPECT_EQ(layout.panes.width, 8800);
    EXPECT_EQ(layout.panes.height, 4950);
    // Both sizes would drop below the minimum here: the width is 200 - 2 * 100 = 0 and the height
    // 1049 - 950 - 100 = -1, and each is raised to 10.
    const app::PaneLayout tiny = app::LayOutPanes(200, 1049, 400, 450);
    EXPECT_EQ(tiny.panes.width, 10);
    EXPECT_EQ(tiny.panes.height, 10);
}

}  // namespace
