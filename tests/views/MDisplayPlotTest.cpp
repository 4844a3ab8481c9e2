/*
 * Plotting is checked from a solved sweep held in global engine state through to finished text:
 * views::DisplayPlot turns one line of that sweep into titles and points, which are compared with
 * the fixture's own formulas for the same states. Scaling, cursor read-out and axis ticks are then
 * checked with hand-worked cases. Tests that read the sweep load it first and change engine::Setup
 * or Susp afterwards, because the plot calls take their data and units from those globals and not
 * from arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "Error.h"
#include "MChannels.h"
#include "MDisplay.h"
#include "MDisplayPlot.h"
#include "NumberText.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using views::PlotPoint;
using views::PlotSeries;

using testing_support::PrintTo;

constexpr double kTolerance = 1e-9;
// Inches per millimetre, kept as a float because the factors handed to ScaledPoints are floats
// too. The expected values widen this same float, so both sides carry the same rounding.
constexpr float kInch = 0.03937008f;

// ---------------------------------------------------------------------------------------
// The series of one line of the sweep

struct LineCase {
    const char* name;
    engine_test::UnitLabels units;
    // Sub type 0 stands for the Ackerman channel, as the first case shows; other values are
    // channel numbers.
    std::int32_t subType;
    std::int32_t variable;
    // The index of the variable that stays fixed picks the line: rackIdx under vvWheelTravel,
    // wheelIdx under vvRackTravel. The index of the swept variable plays no part in the expected
    // points and is 0 in the cases below.
    std::int16_t rackIdx;
    std::int16_t wheelIdx;
    std::string xTitle;
    std::string yTitle;
    // The expected point of the sweep state (r, w), from the fixture's own rules.
    PlotPoint (*expected)(int r, int w);
};

class PlotLineTest : public ::testing::TestWithParam<LineCase> {};

// Loads the sweep in the body and not in a SetUp, since the units differ from case to case and
// have to be in place before the plot picks its titles and factors.
TEST_P(PlotLineTest, PlotsTheStatesOfTheLineInIndexOrder) {
    const LineCase& c = GetParam();
    views_test::LoadSolvedSweep(c.units);
    const PlotSeries plot = views::DisplayPlot(c.subType, c.variable, c.rackIdx, c.wheelIdx);
    EXPECT_EQ(plot.xTitle, c.xTitle);
    EXPECT_EQ(plot.yTitle, c.yTitle);

    std::vector<PlotPoint> expected;
    if (c.variable == vvWheelTravel) {
        // States are numbered from 2, so a sweep of kWheelPoints states ends at index kWheelPoints
        // + 1, and point i of the series belongs to state i + 2.
        for (int w = 2; w <= views_test::kWheelPoints + 1; ++w) {
            expected.push_back(c.expected(c.rackIdx, w));
        }
    } else {
        for (int r = 2; r <= views_test::kRackPoints + 1; ++r) {
            expected.push_back(c.expected(r, c.wheelIdx));
        }
    }
    EXPECT_EQ(plot.count, static_cast<std::int32_t>(expected.size()));
    // Must stop the test on a mismatch, because the loop below indexes plot.points by the expected
    // size.
    ASSERT_EQ(plot.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(plot.points[i].x, expected[i].x, kTolerance) << "point " << i;
        EXPECT_NEAR(plot.points[i].y, expected[i].y, kTolerance) << "point " << i;
    }
}

using views_test::ChannelRule;
using views_test::RackTravel;
using views_test::WheelTravel;

const LineCase kLineCases[] = {
    {"SubTypeZeroIsAckermanAgainstWheelTravel",
     {},
     0,
     vvWheelTravel,
     3,
     0,
     "Wheel Travel [mm]",
     "Ackerman % [%]",
     [](int r, int w) {
         // Ackerman is stored as a fraction and plotted as a percentage: a stored 0.25 has to
         // appear as 25. The factor applies to the y value and leaves the travel alone.
         return PlotPoint{WheelTravel(w), 100.0 * ChannelRule(chAckermanPC, r, w)};
     }},
    {"CamberAgainstWheelTravelOfAnotherRackRow",
     {},
     chCamberAngle,
     vvWheelTravel,
     2,
     0,
     "Wheel Travel [mm]",
     "Camber Angle [deg]",
     [](int r, int w) {
         return PlotPoint{WheelTravel(w), ChannelRule(chCamberAngle, r, w)};
     }},
    {"SteerAgainstRackTravelAtAWheelIndex",
     {},
     chSteerAngle,
     vvRackTravel,
     0,
     2,
     "Rack Travel [mm]",
     "Steer Angle [deg]",
     [](int r, int w) {
         return PlotPoint{RackTravel(r), views_test::SteerAngle(r, w)};
     }},
    {"InchesScaleTravelAndLengthChannels",
     {.length = "in"},
     chSpringLength,
     vvWheelTravel,
     3,
     0,
     "Wheel Travel [in]",
     "Spring Length [in]",
     [](int r, int w) {
         // A double literal 0.03937008 can differ from the float by nearly 2e-9, which a travel of
         // some tens of millimetres would lift above kTolerance. Widening the float avoids that.
         return PlotPoint{static_cast<double>(kInch) * WheelTravel(w),
                          static_cast<double>(kInch) * views_test::SpringLength(r, w)};
     }},
};

INSTANTIATE_TEST_SUITE_P(Lines, PlotLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlotTest : public ::testing::Test {
protected:
    void SetUp() override { views_test::LoadSolvedSweep(); }
};

TEST_F(PlotTest, TheDispatcherHandsThePlotOfItsSubTypeOn) {
    // Rack index 4 picks the line here. Wheel index 3 has no effect on the number of points, which
    // stays that of the whole wheel sweep.
    const views::ViewContent content = views::BuildView(vtPlot, chHalfTrack, vvWheelTravel, 4, 3);
    EXPECT_EQ(content.kind, views::ViewContentKind::Plot);
    EXPECT_EQ(content.plot.yTitle, "Half Track [mm]");
    EXPECT_EQ(content.plot.points.size(), static_cast<std::size_t>(views_test::kWheelPoints));
}

TEST_F(PlotTest, ASingleStateGivesTitlesButNoCurve) {
    // Shrinks the sweep after loading it. One state still counts as 1, but a single point draws no
    // line, so the point list stays empty while both titles are filled in.
    engine::Setup.NumWheelPoints = 1;
    const PlotSeries plot = views::DisplayPlot(chCamberAngle, vvWheelTravel, 3, 2);
    EXPECT_EQ(plot.count, 1);
    EXPECT_TRUE(plot.points.empty());
    EXPECT_EQ(plot.xTitle, "Wheel Travel [mm]");
    EXPECT_EQ(plot.yTitle, "Camber Angle [deg]");
}

TEST_F(PlotTest, MarkerValuesOfUndefinedResultsArePlottedAsNumbers) {
    // Wheel states 2 and 3 are the first two points of the line. The markers go in as 32-bit
    // integers and must come out as plain doubles, neither skipped nor replaced; whole numbers of
    // this size are exact, so no tolerance is needed.
    Susp.Rack(3).Wheel(2).ChannelValues(chAntiDiveSwingAxleLength) = std::int32_t{999999};
    Susp.Rack(3).Wheel(3).ChannelValues(chAntiDiveSwingAxleLength) = std::int32_t{-9999};
    const PlotSeries plot = views::DisplayPlot(chAntiDiveSwingAxleLength, vvWheelTravel, 3, 0);
    ASSERT_EQ(plot.points.size(), 5u);
    EXPECT_EQ(plot.points[0].y, 999999.0);
    EXPECT_EQ(plot.points[1].y, -9999.0);
}

// Index 0 is an error for a plot, whereas DisplayTableCustom reads it as the static state. The
// first call has a bad rack index on a wheel travel line, the second a bad wheel index on a rack
// travel line.
TEST_F(PlotTest, AnIndexOutsideTheStoreRaisesSubscriptOutOfRange) {
    // The refresh keeps indices inside the sweep; printing or a stale state must not read
    // beyond the store.
    EXPECT_EQ(
        engine_test::RaisedBy([] { (void)views::DisplayPlot(1, vvWheelTravel, 0, 4); }).Number(),
        halvo::kErrSubscript);
    EXPECT_EQ(
        engine_test::RaisedBy([] { (void)views::DisplayPlot(1, vvRackTravel, 3, 51); }).Number(),
        halvo::kErrSubscript);
}

// ---------------------------------------------------------------------------------------
// Scaling and rounding of the plotted values

struct ScaleCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    float xFactor;
    float yFactor;
    std::vector<PlotPoint> expected;
};

class ScaledPointsTest : public ::testing::TestWithParam<ScaleCase> {};

// The order matters: 12.3456789 becomes 12.34568 and is then multiplied by kInch, giving about
// 0.4860504. Scaling first and rounding after would give 0.48605. The y values are scaled without
// rounding, so -0.0000049 survives.
TEST_P(ScaledPointsTest, RoundsTheTravelToFiveDecimalsBeforeScaling) {
    const ScaleCase& c = GetParam();
    const std::vector<PlotPoint> points = views::ScaledPoints(c.x, c.y, c.xFactor, c.yFactor);
    ASSERT_EQ(points.size(), c.expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, c.expected[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(points[i].y, c.expected[i].y) << "point " << i;
    }
}

// Lists of one value or none must give an empty result, matching the single-state plot above.
const ScaleCase kScaleCases[] = {
    {"TravelRoundedValueNot",
     {12.3456789, -12.3456749},
     {1.23456789, -0.0000049},
     1.0f,
     1.0f,
     {{12.34568, 1.23456789}, {-12.34567, -0.0000049}}},
    {"FactorsAfterRounding",
     {12.3456789, 0.0},
     {0.5, 0.25},
     kInch,
     100.0f,
     {{12.34568 * static_cast<double>(kInch), 50.0}, {0.0, 25.0}}},
    {"OneValueNoCurve", {1.0}, {2.0}, 1.0f, 1.0f, {}},
    {"NoValues", {}, {}, 1.0f, 1.0f, {}},
};

INSTANTIATE_TEST_SUITE_P(Values, ScaledPointsTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Read-out in the axis titles

TEST_F(PlotTest, ReadOutFormatsWithEachChannelsMaskInsideAndRestoresTitlesOutside) {
    const PlotSeries plot = views::DisplayPlot(0, vvWheelTravel, 3, 0);
    // The marker keeps the unrounded cursor position, while the titles use the mask of the channel
    // on that axis: two decimals for millimetres turn 12.3456 into 12.35, one decimal for Ackerman
    // turns 3.14159 into 3.1.
    const views::PlotReadout inside = views::ChartCursorReadout(plot, PlotPoint{12.3456, 3.14159});
    EXPECT_TRUE(inside.markersShown);
    EXPECT_DOUBLE_EQ(inside.at.x, 12.3456);
    EXPECT_DOUBLE_EQ(inside.at.y, 3.14159);
    EXPECT_EQ(inside.xTitle, "Wheel Travel [mm] = 12.35");
    EXPECT_EQ(inside.yTitle, "Ackerman % [%] = 3.1");

    // With no cursor point the plain titles return, so a read-out never builds on the text of an
    // earlier one.
    const views::PlotReadout outside = views::ChartCursorReadout(plot, std::nullopt);
    EXPECT_FALSE(outside.markersShown);
    EXPECT_EQ(outside.xTitle, "Wheel Travel [mm]");
    EXPECT_EQ(outside.yTitle, "Ackerman % [%]");
}

TEST(PlotReadOutTest, InchesReadOutWithTheLengthMask) {
    views_test::LoadSolvedSweep({.length = "in"});
    const PlotSeries plot = views::DisplayPlot(chSpringLength, vvWheelTravel, 3, 0);
    // The cursor point is already in plotted units: -0.98765 is inches and is formatted to three
    // decimals without being scaled again.
    const views::PlotReadout readout = views::ChartCursorReadout(plot, PlotPoint{-0.98765, 7.5});
    EXPECT_EQ(readout.xTitle, "Wheel Travel [in] = -0.988");
    EXPECT_EQ(readout.yTitle, "Spring Length [in] = 7.500");
}

// ---------------------------------------------------------------------------------------
// Axis scales

struct AxisCase {
    const char* name;
    double low;
    double high;
    int maxTicks;
    std::vector<std::string> labels;
};

class AxisScaleTest : public ::testing::TestWithParam<AxisCase> {};

// The limits may arrive in either order or be equal, so the bounds are compared with the smaller
// and the larger of the two.
TEST_P(AxisScaleTest, RoundTicksInsideAMarginAroundTheData) {
    const AxisCase& c = GetParam();
    const views::AxisScale scale = views::NiceAxisScale(c.low, c.high, c.maxTicks);
    EXPECT_EQ(scale.labels, c.labels);

    // The data lies inside the axis with a little room, whatever the case.
    EXPECT_LT(scale.min, std::min(c.low, c.high));
    EXPECT_GT(scale.max, std::max(c.low, c.high));
    const double span = std::fabs(c.high - c.low);
    if (span > 0.0) {
        // Margins may add at most a fifth of the span: data from -25 to 25 allows an axis up to 60
        // long. A flat line has no span to measure against and skips this.
        EXPECT_LE(scale.max - scale.min, span * 1.2);
    }
    // Ticks evenly spaced inside the axis, texts distinct so none overlap another.
    ASSERT_EQ(scale.ticks.size(), scale.labels.size());
    ASSERT_GE(scale.ticks.size(), 2u);
    // Two ticks are the least an axis may have, so a limit of 1 is treated as 2.
    EXPECT_LE(scale.ticks.size(), static_cast<std::size_t>(std::max(c.maxTicks, 2)));
    const double step = scale.ticks[1] - scale.ticks[0];
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        EXPECT_GE(scale.ticks[i], scale.min);
        EXPECT_LE(scale.ticks[i], scale.max);
        if (i > 0) {
            // The tolerance is relative to the step, because steps range from 0.05 in one case to
            // 200000 in another.
            EXPECT_NEAR(scale.ticks[i] - scale.ticks[i - 1], step, step * 1e-9);
        }
    }
    EXPECT_EQ(std::set<std::string>(scale.labels.begin(), scale.labels.end()).size(),
              scale.labels.size());
}

// Label decimals follow the step: 0.05 needs two, 0.2 one, 5 none. In the marker case the last
// tick, 1000000, lies above the data value 999999 but inside the margin.
const AxisCase kAxisCases[] = {
    {"SymmetricTravel", -25.0, 25.0, 7, {"-20", "-10", "0", "10", "20"}},
    {"NarrowCamber", -1.234, -0.512, 6, {"-1.2", "-1.0", "-0.8", "-0.6"}},
    {"FlatLineAtZero", 0.0, 0.0, 5, {"-0.4", "-0.2", "0.0", "0.2", "0.4"}},
    {"FlatLineOffZero", 2.0, 2.0, 6, {"1.90", "1.95", "2.00", "2.05", "2.10"}},
    {"MarkerValueWidensTheAxis",
     -3.0,
     999999.0,
     6,
     {"0", "200000", "400000", "600000", "800000", "1000000"}},
    {"ReversedLimits", 10.0, -10.0, 5, {"-10", "-5", "0", "5", "10"}},
    {"NoRoomStillTwoTicks", 0.0, 100.0, 1, {"0", "100"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AxisScaleTest, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without points there are no limits to take, so the axis must reach beyond both 0 and 1.
TEST(AxisScaleEmptyTest, AnEmptySeriesGetsAUnitAxis) {
    const views::AxisScale scale = views::XAxisScale(PlotSeries{}, 6);
    EXPECT_LT(scale.min, 0.0);
    EXPECT_GT(scale.max, 1.0);
}

}  // namespace
