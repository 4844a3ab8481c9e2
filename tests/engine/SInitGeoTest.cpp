/*
 * Checks how the engine's shared records are brought to a new-suspension state and how travel
 * ranges become a sweep that fits the fixed store. Tests write straight to Setup, Vehicle,
 * Settings and the static points, call InitialiseData, SetTravelPoints or InitGeo, and read the
 * results from the same records, so inputs must be in place before the call. Tables hold the
 * sizing and derived-point cases, and a nested loop tries the sizing rules on many more ranges.
 * Sweep indices begin at 2, so the largest count, 49 points, ends at index 50.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "MessageCapture.h"
#include "SInitGeo.h"
#include "SetupNames.h"

namespace {

using namespace engine;
using engine_test::RaisedBy;
using engine_test::UnitLabels;
using testing_support::MessageCapture;

class InitGeoTest : public ::testing::Test {
protected:
    // Runs before each table row as well as each plain test, because Sizing and DerivedPoints
    // inherit it. Without it, a step enlarged by one case would be the starting step of the next.
    void SetUp() override { engine_test::ResetRecords(); }
};

TEST_F(InitGeoTest, InitialiseDataSetsTheDefaultSuspension) {
    // Every field set here gets a value different from the one expected after the call, so an
    // InitialiseData that skipped one of them would fail.
    engine::Setup.SpringMechanism = smMacphersonStrut;
    engine::Setup.ARBMechanism = arbTBarToRocker;
    engine::Setup.DriveShaftExists = true;
    engine::Setup.ThirdSpringMechanism = tsmCentreSpring;
    engine::Setup.DataValid = engine::Setup.Calculated = engine::Setup.GeometryValid =
        engine::Setup.DynamicsValid = true;
    Settings.ViewState.ViewVariable = vvRackTravel;
    Vehicle.Description = "old notes";
    Vehicle.ZForce = 5000.0;

    InitialiseData();

    EXPECT_EQ(engine::Setup.SpringMechanism, smNone);
    EXPECT_EQ(engine::Setup.ARBMechanism, arbNone);
    EXPECT_FALSE(engine::Setup.DriveShaftExists);
    EXPECT_EQ(engine::Setup.ThirdSpringMechanism, tsmCornerSpring);
    EXPECT_FALSE(engine::Setup.DataValid || engine::Setup.Calculated ||
                 engine::Setup.GeometryValid || engine::Setup.DynamicsValid);
    EXPECT_EQ(Settings.ViewState.ViewVariable, vvWheelTravel);
    // The vehicle defaults below are plain assignments of whole numbers, so they are compared
    // exactly.
    EXPECT_EQ(Vehicle.CGX, 1750.0);
    EXPECT_EQ(Vehicle.CGZ, 300.0);
    EXPECT_EQ(Vehicle.Wheelbase, 2920.0);
    EXPECT_EQ(Vehicle.Mass, 600.0);
    EXPECT_EQ(Vehicle.GAccel, 1.0);
    EXPECT_EQ(Vehicle.GBrake, 2.0);
    EXPECT_EQ(Vehicle.FrontBrakeBalanceSplitPC, 40.0);
    // 1000, 10000 and 1500 lb/in in N/mm.
    EXPECT_DOUBLE_EQ(Vehicle.KTyre * 5.708223, 1000.0);
    // Multiplying back by the conversion factor recovers the lb/in figure: 1000 / 5.708223 is
    // about 175.19 N/mm. The division and multiplication each round, hence the comparison to
    // within a few units in the last place.
    EXPECT_DOUBLE_EQ(Vehicle.KLink * 5.708223, 10000.0);
    EXPECT_DOUBLE_EQ(Vehicle.KSpring * 5.708223, 1500.0);
    EXPECT_EQ(Vehicle.Description, "");
    EXPECT_EQ(Vehicle.ZForce, 0.0);
}

// The counterpart of the test above: these fields keep their values through InitialiseData. Code
// that starts a new suspension can therefore still find the previous file path, sweep counts,
// lengths and coefficients in the records. ViewType survives even though ViewVariable, in the same
// ViewState, is reset.
TEST_F(InitGeoTest, InitialiseDataLeavesWhatANewSuspensionDoesNotReset) {
    engine::Setup.FileInfo.FilePath = "/data/corner.kgv";
    engine::Setup.CentreSpringSystem = cssLateralViaRocker;
    engine::Setup.ChassisMotion = cmAxle;
    engine::Setup.AdjustRHByPushRodLength = false;
    engine::Setup.Bump = 40.0;
    engine::Setup.RackTravelStepSize = 2.0;
    engine::Setup.NumWheelPoints = 13;
    engine::Setup.StaticRackIdx = 5;
    Vehicle.KThirdSpring = 55.0;
    Vehicle.KARB = 66.0;
    Susp.Lengths.Trackrod = 321.0;
    Susp.Dynamics.WheelLoad.Brake = 604.7;
    Susp.Coeffs(3).b = 0.25;
    Settings.ViewState.ViewType = vtPlot;

    InitialiseData();

    EXPECT_EQ(engine::Setup.FileInfo.FilePath, "/data/corner.kgv");
    EXPECT_EQ(engine::Setup.CentreSpringSystem, cssLateralViaRocker);
    EXPECT_EQ(engine::Setup.ChassisMotion, cmAxle);
    EXPECT_FALSE(engine::Setup.AdjustRHByPushRodLength);
    EXPECT_EQ(engine::Setup.Bump, 40.0);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 2.0);
    EXPECT_EQ(engine::Setup.NumWheelPoints, 13);
    EXPECT_EQ(engine::Setup.StaticRackIdx, 5);
    EXPECT_EQ(Vehicle.KThirdSpring, 55.0);
    EXPECT_EQ(Vehicle.KARB, 66.0);
    EXPECT_EQ(Susp.Lengths.Trackrod, 321.0);
    EXPECT_EQ(Susp.Dynamics.WheelLoad.Brake, 604.7);
    EXPECT_EQ(Susp.Coeffs(3).b, 0.25);
    EXPECT_EQ(Settings.ViewState.ViewType, vtPlot);
}

TEST_F(InitGeoTest, InitialiseDataEmptiesTheWholeStore) {
    // Without this call the Used and Description checks further down could pass on names that had
    // never been filled in.
    InitGeo();  // labels the static points
    PointNames()(ptUWO).ShortName = "stray";
    PointNames()(ptWC).Description = "stray";
    // Covers the first cell, which lies below the sweep's starting index of 2, a cell inside the
    // sweep, and index 50 in both directions, the last that a full sweep of 49 points reaches.
    for (auto [rack, wheel] : {std::pair{1, 1}, std::pair{2, 5}, std::pair{50, 50}}) {
        TSuspState& state = Susp.Rack(rack).Wheel(wheel);
        state.Points(ptUWO).Y = 600.0;
        state.Points(ptLWO).Z = 100.0;
        state.Points(ptTRO).X = -50.0;
        state.ChannelValues(chCamberAngle) = -1.25;
        state.ChannelValues(chAntiDivePC) = -999;
        state.ChannelValues.LinkLoads()(lnkTrackRod)(kLinkLoadCase) = 812.0;
    }

    InitialiseData();

    // Scans from index 1 rather than 2, and up to kStoreSize rather than the current point counts,
    // because a reset limited to the current sweep would leave results of an earlier, larger one
    // behind.
    for (int rack = 1; rack <= kStoreSize; ++rack) {
        for (int wheel = 1; wheel <= kStoreSize; ++wheel) {
            const TSuspState& state = Susp.Rack(rack).Wheel(wheel);
            for (int i = 1; i <= kNumPoints; ++i) {
                const TPoint& p = state.Points(i);
                if (p.X != 0.0 || p.Y != 0.0 || p.Z != 0.0) {
                    ADD_FAILURE() << "point " << i << " of Rack(" << rack << ").Wheel(" << wheel
                                  << ") not reset";
                    // Stops at the first bad point; a reset that did nothing would otherwise
                    // report failures cell after cell.
                    return;
                }
            }
        }
    }
    for (int i = 1; i <= kNumPoints; ++i) {
        const TPointName& name = PointNames()(i);
        // A reset name is unused and has no description, but its short name must not be blank: it
        // returns to the identifier of the point, as the ptUWO check below shows.
        EXPECT_FALSE(name.Used || !name.Description.empty() || name.ShortName.empty()) << i;
    }
    EXPECT_EQ(PointNames()(ptUWO).ShortName, "ptUWO");
    // Channel values and link loads go back to empty, which is a different state from zero,
    // whereas point coordinates go back to 0.0.
    EXPECT_TRUE(Susp.Rack(2).Wheel(5).ChannelValues(chCamberAngle).IsEmpty());
    EXPECT_TRUE(Susp.Rack(50).Wheel(50).ChannelValues(chAntiDivePC).IsEmpty());
    EXPECT_TRUE(
        Susp.Rack(1).Wheel(1).ChannelValues.LinkLoads()(lnkTrackRod)(kLinkLoadCase).IsEmpty());
}

// One row of the sizing table: inputs first, then what SetTravelPoints must leave in Setup. The
// wheel count is the bump steps plus the droop steps plus one for zero travel, and the static
// index is the bump steps plus 2. With 25, 25 and 5 that is 5 + 5 + 1 = 11 points and index 7.
struct SizingCase {
    const char* name;
    std::string length;
    double bump;
    double droop;
    double wheelStep;
    // A single figure that serves both directions, so the rack count is twice the steps plus one.
    // With no travel, one point remains, at index 2.
    double rackTravel;
    double rackStep;
    int numWheelPoints;
    int staticWheelIdx;
    int numRackPoints;
    int staticRackIdx;
    // SetTravelPoints writes an enlarged step over the input field, so the expected result needs
    // its own member even where it equals the input.
    double finalWheelStep;
    double finalRackStep;
    // Each entry is one whole prompt. When both steps grow, a single prompt carries both sentences
    // with a carriage return between them; an empty list demands that nothing is shown.
    std::vector<std::string> messages;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.name; }

class Sizing : public InitGeoTest, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(Sizing, FitsTheSweepIntoTheStore) {
    const SizingCase& c = GetParam();
    // The unit must be chosen before sizing because it sets the enlargement: 0.5 per round with
    // mm, 0.05 with in.
    engine_test::BuildUnitTables({c.length});
    engine::Setup.Bump = c.bump;
    engine::Setup.Droop = c.droop;
    // A negative range or step counts by its magnitude: -25 and -20 at a step of 5 give 5 + 4 + 1
    // = 10 points, and a step of -5 comes back as 5.
    engine::Setup.WheelTravelStepSize = c.wheelStep;
    engine::Setup.RackTravel = c.rackTravel;
    engine::Setup.RackTravelStepSize = c.rackStep;

    MessageCapture capture;
    // A remainder below a hundredth of a step is dropped and a larger one adds a step: 25.04 / 5 =
    // 5.008 gives 5, while 25.05 / 5, about 5.01, gives 6. The same rule ends
    // SumBeyondSixteenBitsIsEnlarged at 833, where 20000 / 833 = 24.0096 counts as 24; at 832.5
    // the quotient 24.024 would still need 25.
    SetTravelPoints();

    EXPECT_EQ(engine::Setup.NumWheelPoints, c.numWheelPoints);
    EXPECT_EQ(engine::Setup.StaticWheelIdx, c.staticWheelIdx);
    EXPECT_EQ(engine::Setup.NumRackPoints, c.numRackPoints);
    EXPECT_EQ(engine::Setup.StaticRackIdx, c.staticRackIdx);
    // An enlarged step is a sum of many small additions and carries their rounding, so it is
    // compared with a tolerance. The message text shows the same rounding in inches,
    // 4.19999999999999 for 4.2.
    EXPECT_NEAR(engine::Setup.WheelTravelStepSize, c.finalWheelStep, 1e-9);
    EXPECT_NEAR(engine::Setup.RackTravelStepSize, c.finalRackStep, 1e-9);
    EXPECT_EQ(capture.Prompts(), c.messages);
    for (const auto& message : capture.Messages()) {
        EXPECT_EQ(message.style, 64);
        EXPECT_EQ(message.title, "");
    }
}

const std::string kWheelReset = "Max number of wheel travel points exceeded so step size reset to ";
const std::string kRackReset = "Max number of rack travel points exceeded so step size reset to ";

// A sweep of more than 49 points has its step enlarged until it fits. WheelStepGrowsOnce starts at
// 25 + 25 + 1 = 51 points; at 1.5 each side needs 16.67 steps, taken as 17, which gives 35 points
// and static index 19. In CountBeyondSixteenBitsIsEnlarged a step of 33.55 still needs 48 + 1 + 1
// = 50 points, and 34.05 needs 47 + 1 + 1 = 49.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Sizing,
    ::testing::Values(
        SizingCase{"Defaults", "mm", 25, 25, 5, 25, 5, 11, 7, 11, 7, 5, 5, {}},
        SizingCase{"LargestWithoutEnlargement", "mm", 24, 24, 1, 24, 1, 49, 26, 49, 26, 1, 1, {}},
        SizingCase{"WheelStepGrowsOnce",
                   "mm",
                   25,
                   25,
                   1,
                   25,
                   5,
                   35,
                   19,
                   11,
                   7,
                   1.5,
                   5,
                   {kWheelReset + "1.5"}},
        SizingCase{"WheelStepGrowsSevenTimes",
                   "mm",
                   100,
                   100,
                   1,
                   25,
                   5,
                   47,
                   25,
                   11,
                   7,
                   4.5,
                   5,
                   {kWheelReset + "4.5"}},
        // 64 additions of 0.05 to the step in mm; the sum is quoted as it came out.
        SizingCase{"WheelStepGrowsInInches",
                   "in",
                   100,
                   100,
                   1,
                   25,
                   5,
                   49,
                   26,
                   11,
                   7,
                   4.2,
                   5,
                   {kWheelReset + "4.19999999999999"}},
        // 32,000 steps of bump and 500 of droop: the sum is beyond 16 bits before the step
        // grows, the sweep of a plausible corner all the same.
        SizingCase{"CountBeyondSixteenBitsIsEnlarged",
                   "mm",
                   1600,
                   25,
                   0.05,
                   25,
                   5,
                   49,
                   49,
                   11,
                   7,
                   34.05,
                   5,
                   {kWheelReset + "34.05"}},
        SizingCase{"SumBeyondSixteenBitsIsEnlarged",
                   "mm",
                   20000,
                   20000,
                   1,
                   25,
                   5,
                   49,
                   26,
                   11,
                   7,
                   833,
                   5,
                   {kWheelReset + "833"}},
        SizingCase{"MoreThanAHundredthOfAStep", "mm", 25.05, 25, 5, 25, 5, 12, 8, 11, 7, 5, 5, {}},
        SizingCase{"WithinAHundredthOfAStep", "mm", 25.04, 25, 5, 25, 5, 11, 7, 11, 7, 5, 5, {}},
        SizingCase{"NoRackTravel", "mm", 25, 25, 5, 0, 5, 11, 7, 1, 2, 5, 5, {}},
        SizingCase{"NoWheelTravel", "mm", 0, 0, 5, 25, 5, 1, 2, 11, 7, 5, 5, {}},
        SizingCase{"RackStepAloneGrows",
                   "mm",
                   25,
                   25,
                   5,
                   100,
                   1,
                   11,
                   7,
                   47,
                   25,
                   5,
                   4.5,
                   {kRackReset + "4.5"}},
        SizingCase{"BothStepsGrow",
                   "mm",
                   25,
                   25,
                   1,
                   100,
                   1,
                   35,
                   19,
                   47,
                   25,
                   1.5,
                   4.5,
                   {kWheelReset + "1.5\r" + kRackReset + "4.5"}},
        SizingCase{
            "NegativeRangesCountAsMagnitudes", "mm", -25, -20, 5, -25, 5, 10, 7, 11, 7, 5, 5, {}},
        SizingCase{
            "NegativeStepsCountAsMagnitudes", "mm", 25, 20, -5, 25, -5, 10, 7, 11, 7, 5, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the ranges and steps, the sweep fits the store and reaches each end of the
// range to within a hundredth of a step; the index of zero travel says so too.
TEST_F(InitGeoTest, TheSweepFitsTheStoreAndCoversTheRanges) {
    // One capture spans all the combinations; it collects the enlargement messages, which this
    // test does not examine.
    MessageCapture capture;
    for (const std::string length : {"mm", "in"}) {
        engine_test::BuildUnitTables({length});
        for (double bump : {0.0, 0.3, 7.5, 24.0, 49.9, 120.0, 333.3}) {
            for (double droop : {0.0, 12.0, 80.0}) {
                for (double step : {0.25, 1.0, 2.5, 7.0}) {
                    SCOPED_TRACE(testing::Message() << length << " bump " << bump << " droop "
                                                    << droop << " step " << step);
                    engine::Setup.Bump = bump;
                    engine::Setup.Droop = droop;
                    // Both steps have to be assigned anew in each round, since the previous call
                    // may have left enlarged values in Setup.
                    engine::Setup.WheelTravelStepSize = step;
                    engine::Setup.RackTravel = bump;
                    engine::Setup.RackTravelStepSize = step;
                    SetTravelPoints();

                    // Read back after the call: the tolerance is a hundredth of the final step,
                    // not of the one requested.
                    const double wheelStep = engine::Setup.WheelTravelStepSize;
                    EXPECT_LE(engine::Setup.NumWheelPoints, 49);
                    // Wheel travel falls as the index rises, from full bump at 2 to full droop at
                    // the last point. Only falling short is checked, because a part step is
                    // rounded up and may carry the sweep past the range: 0.3 at a step of 0.25
                    // takes two steps.
                    EXPECT_GE(WheelTravelFromIndex(2), bump - wheelStep / 100.0);
                    EXPECT_LE(WheelTravelFromIndex(engine::Setup.NumWheelPoints + 1),
                              -(droop - wheelStep / 100.0));
                    // Exact equality is intended: the static index must stand for zero travel
                    // itself, not a value near it.
                    EXPECT_EQ(WheelTravelFromIndex(engine::Setup.StaticWheelIdx), 0.0);

                    const double rackStep = engine::Setup.RackTravelStepSize;
                    EXPECT_LE(engine::Setup.NumRackPoints, 49);
                    // Rack travel runs the other way, from negative at index 2 to positive at the
                    // last point, and its two ends must mirror each other exactly.
                    EXPECT_GE(RackTravelFromIndex(engine::Setup.NumRackPoints + 1),
                              bump - rackStep / 100.0);
                    EXPECT_EQ(RackTravelFromIndex(2),
                              -RackTravelFromIndex(engine::Setup.NumRackPoints + 1));
                }
            }
        }
    }
}

TEST_F(InitGeoTest, AZeroStepRaisesDivisionByZero) {
    engine::Setup.WheelTravelStepSize = 0.0;
    EXPECT_EQ(RaisedBy([] { SetTravelPoints(); }).Number(), halvo::kErrDivisionByZero);
    // The wheel step is made valid again so that only the rack step can raise the error. Going
    // through InitGeo this time shows that it passes the error on to its caller.
    engine::Setup.WheelTravelStepSize = 5.0;
    engine::Setup.RackTravelStepSize = 0.0;
    EXPECT_EQ(RaisedBy([] { InitGeo(); }).Number(), halvo::kErrDivisionByZero);
}

// Counts beyond 16 bits are enlarged like any other (see the Sizing rows); only a range
// that no number of enlargements brings into the store overflows.
TEST_F(InitGeoTest, ARangeNoEnlargementCanFitOverflows) {
    engine::Setup.Bump = 1e300;
    engine::Setup.WheelTravelStepSize = 5.0;
    // The quotient here is about 2e299 steps, and adding a fraction of a millimetre to the step
    // makes no useful difference to it.
    EXPECT_EQ(RaisedBy([] { SetTravelPoints(); }).Number(), halvo::kErrOverflow);
}

// One spring arrangement and which of the two conditional points InitGeo must derive for it. The
// third derived point, ptTBDLO2, is expected in every row and so has no flag.
struct DerivedPointCase {
    const char* name;
    std::int32_t thirdSpring;
    bool tsiOnCentrePlane;
    bool rockerOutputAtDropLink;
};

void PrintTo(const DerivedPointCase& c, std::ostream* os) { *os << c.name; }

class DerivedPoints : public InitGeoTest, public ::testing::WithParamInterface<DerivedPointCase> {};

TEST_P(DerivedPoints, FollowTheTBarDropLinks) {
    const DerivedPointCase& c = GetParam();
    engine::Setup.SpringMechanism = smPushrodToUpright;
    engine::Setup.ThirdSpringMechanism = c.thirdSpring;
    engine::Setup.CentreSpringSystem = cssLongitudinalViaTBar;
    // A reference to the static points themselves: InitGeo changes them in place, and the lambda
    // below reads the changed coordinates through it.
    TPointArray& points = StaticPoints();
    points(ptTBDLO) = {2450.0, 180.0, 310.0};
    points(ptTBDLI) = {2440.0, 250.0, 420.0};
    // Recognisable values that neither drop link point has, so an untouched point can be told from
    // a derived one.
    points(ptTSI) = {1.0, 2.0, 3.0};
    points(ptR1O) = {4.0, 5.0, 6.0};

    InitGeo();

    using Xyz = std::array<double, 3>;
    auto at = [&](EPoint p) { return Xyz{points(p).X, points(p).Y, points(p).Z}; };
    // ptTBDLO2 is ptTBDLO with the sign of Y reversed.
    EXPECT_EQ(at(ptTBDLO2), (Xyz{2450.0, -180.0, 310.0}));
    // With corner springs alone, ptTSI takes X and Z from ptTBDLO and Y = 0. With the centre
    // spring alone, ptR1O takes all three coordinates of ptTBDLI. With both kinds of spring,
    // neither point moves.
    EXPECT_EQ(at(ptTSI), (c.tsiOnCentrePlane ? Xyz{2450.0, 0.0, 310.0} : Xyz{1.0, 2.0, 3.0}));
    EXPECT_EQ(at(ptR1O),
              (c.rockerOutputAtDropLink ? Xyz{2440.0, 250.0, 420.0} : Xyz{4.0, 5.0, 6.0}));
    // Labels are those of the point set, not of the copied points.
    EXPECT_EQ(PointNames()(ptR1O).ShortName, "ptR1O");
    // Used does not tell whether a point was derived: ptR1O is written in the centre-only case,
    // where it is marked unused, and ptTBDLO2 is written in every case yet never marked used.
    EXPECT_EQ(PointNames()(ptR1O).Used, c.thirdSpring != tsmCentreSpring);
    EXPECT_EQ(PointNames()(ptTBDLO2).ShortName, "ptTBDLO2");
    EXPECT_FALSE(PointNames()(ptTBDLO2).Used);
}

INSTANTIATE_TEST_SUITE_P(
    Springs, DerivedPoints,
    ::testing::Values(DerivedPointCase{"CornerSprings", tsmCornerSpring, true, false},
                      DerivedPointCase{"CornerAndCentre", tsmCornerAndCentreSpring, false, false},
                      DerivedPointCase{"CentreOnly", tsmCentreSpring, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that one InitGeo call does all three jobs. The sweep is 30 / 10 = 3 steps of bump and 20 /
// 10 = 2 of droop, so 3 + 2 + 1 = 6 points with zero travel at index 5.
TEST_F(InitGeoTest, InitGeoLabelsTheStaticPointsNamesTheAxleAndSizesTheSweep) {
    engine::Setup.SpringMechanism = smMacphersonStrut;
    engine::Setup.Bump = 30.0;
    engine::Setup.Droop = 20.0;
    engine::Setup.WheelTravelStepSize = 10.0;
    Vehicle.CGX = 1750.0;
    StaticPoints()(ptWTCP).X = 2920.0;

    InitGeo();

    EXPECT_EQ(engine::Setup.NumWheelPoints, 6);
    EXPECT_EQ(engine::Setup.StaticWheelIdx, 5);
    // The channel name depends on the position of the axle: here ptWTCP.X, 2920, is greater than
    // CGX, 1750.
    EXPECT_EQ(Channels(chAntiDivePC).Name, "Anti-Rise %");
    EXPECT_FALSE(PointNames()(ptUWO).Used);
    // Labels follow the spring mechanism: with a strut, ptPRO is described as a strut pickup and
    // ptUWO is not used.
    EXPECT_EQ(PointNames()(ptPRO).Description, "Strut pickup on upright");
}

}  // namespace
