// The whole calculation of a corner: the sweep order, end-to-end runs of each layout
// family, the failure report and its message precedence, and the ride-height move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CalcFixtures.h"
#include "EngineTestSupport.h"
#include "Error.h"
#include "MessageCapture.h"
#include "MotionRatios.h"
#include "SCalcs.h"
#include "SInitGeo.h"

namespace {

using namespace engine;

// NaN and infinity both count as not finite. The whole array is walked, so a point the layout does
// not use must hold finite numbers as well.
bool Finite(const TPointArray& points) {
    for (const TPoint& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// End to end: every layout family calculates and fills the channels it defines.

// Channels every layout writes in every solved state.
const std::vector<int> kCommonChannels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14,
                                          15, 16, 17, 18, 23, 24, 25, 27, 28, 29, 30, 31, 34,
                                          35, 36, 37, 38, 39, 41, 43, 45, 47, 48, 49, 50, 51};
// Written where a spring gives a rate.
const std::vector<int> kSprungChannels = {32, 33, 42, 46};
// Bar and driveshaft channels are kept in lists of their own because either part can be added to
// more than one layout family; a case combines the lists it needs.
const std::vector<int> kBarChannels = {13, 40};
const std::vector<int> kDriveshaftChannels = {19, 20, 21, 22};

// One layout to run: how to load it and what the calculation must then have filled.
struct LayoutCase {
    const char* name;
    // Writes the layout into the global Setup and StaticPoints(); it is handed to LoadCorner
    // rather than called by the test itself.
    std::function<void()> load;
    // Lists added to kCommonChannels. The sprung T-bar case, for example, also expects 32, 33, 42
    // and 46 from the spring and 13 and 40 from the bar.
    std::vector<std::vector<int>> extraChannels;
    // True where each cell of the link load table must be filled, false where each must be empty.
    // In the cases below it goes with having a spring.
    bool linkLoads;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// output; without it the parameter would be dumped as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

// The lists say which channels must be filled, not which must stay empty: an unlisted channel that
// has a value does not fail here. The link loads are stricter and are checked both ways.
TEST_P(LayoutTest, CalculatesAndFillsEveryChannelOfTheLayout) {
    const LayoutCase& c = GetParam();
    engine_test::LoadCorner(c.load);
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);

    std::vector<int> expected = kCommonChannels;
    for (const std::vector<int>& extra : c.extraChannels) {
        expected.insert(expected.end(), extra.begin(), extra.end());
    }
    const TSetup& s = engine::Setup;
    // Solved states occupy slots 2 to count + 1 on both axes. Slot 1 is the start state that the
    // first solved slots take as neighbour, so it has no results to check.
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TSuspState& state = Susp.Rack(r).Wheel(w);
            const std::string where = "rack " + std::to_string(r) + " wheel " + std::to_string(w);
            for (int channel : expected) {
                EXPECT_FALSE(state.ChannelValues(channel).IsEmpty())
                    << where << " channel " << channel;
            }
            // This goes through all channels, expected or not, so an empty one must still convert
            // to a finite number for code that reads it without asking first.
            for (int channel = 1; channel <= kNumChannels; ++channel) {
                // Link loads form a table and not a single number, so they are left out of this
                // conversion and checked cell by cell below.
                if (channel != chLinkLoadCoefficient) {
                    EXPECT_TRUE(std::isfinite(state.ChannelValues(channel).ToDouble()));
                }
            }
            for (const TLinkLoadRow& link : state.ChannelValues.LinkLoads()) {
                for (const ChannelValue& load : link) {
                    // The table is all or nothing: one empty cell in a sprung layout fails, and so
                    // does one filled cell in an unsprung one.
                    EXPECT_EQ(load.IsEmpty(), !c.linkLoads) << where;
                    EXPECT_TRUE(std::isfinite(load.ToDouble()));
                }
            }
            EXPECT_TRUE(Finite(state.Points)) << where;
        }
    }
    for (const TQuadraticCoeffs& q : Susp.Coeffs) {
        EXPECT_TRUE(std::isfinite(q.a) && std::isfinite(q.b) && std::isfinite(q.c));
    }
    // A corner without a spring still counts as calculated, but its dynamics must be flagged
    // invalid. The two double wishbone cases cover that side.
    EXPECT_EQ(s.DynamicsValid, s.SpringMechanism != smNone);
}

// The last argument turns each case name into the test name suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    testing::Values(
        LayoutCase{"DoubleWishboneNoSpring", engine_test::LoadDoubleWishbone, {}, false},
        LayoutCase{"PushrodRocker", engine_test::LoadPushrodRocker, {kSprungChannels}, true},
        LayoutCase{"PushrodRockerAxle",
                   [] {
                       engine_test::LoadPushrodRocker();
                       // The same corner as PushrodRocker with only the chassis motion changed,
                       // hence the same expected channels.
                       engine::Setup.ChassisMotion = cmAxle;
                   },
                   {kSprungChannels},
                   true},
        LayoutCase{"PushrodRockerTBar",
                   [] { engine_test::LoadTBar(cmSingleWheel); },
                   {kSprungChannels, kBarChannels},
                   true},
        LayoutCase{"OutboardSpring", engine_test::LoadOutboardSpring, {kSprungChannels}, true},
        LayoutCase{"OutboardSpringBarDriveshaft",
                   [] {
                       engine_test::LoadOutboardSpring();
                       engine_test::AddDropLinkBar();
                       engine_test::AddDriveshaft();
                   },
                   {kSprungChannels, kBarChannels, kDriveshaftChannels},
                   true},
        LayoutCase{"DoubleWishboneDriveshaft",
                   [] {
                       engine_test::LoadDoubleWishbone();
                       engine_test::AddDriveshaft();
                   },
                   {kDriveshaftChannels},
                   false},
        LayoutCase{"Strut", engine_test::LoadStrut, {kSprungChannels}, true},
        LayoutCase{"StrutDriveshaft",
                   [] {
                       engine_test::LoadStrut();
                       engine_test::AddDriveshaft();
                   },
                   {kSprungChannels, kDriveshaftChannels},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Within a row, slots run from full bump at 2 to full droop at the end, so a rising slot number
// means falling travel and the rotation must fall strictly with it.
TEST(PropertyPassTest, BarRotationFallsFromBumpToDroopInEveryRow) {
    for (const auto& loader :
         std::vector<std::function<void()>>{[] { engine_test::LoadTBar(cmSingleWheel); },
                                            [] {
                                                engine_test::LoadOutboardSpring();
                                                engine_test::AddDropLinkBar();
                                            }}) {
        // Each pass loads its corner afresh, as Setup and Susp are global and would otherwise
        // carry the T-bar into the drop link run.
        engine_test::LoadCorner(loader);
        CalculateSuspension();
        ASSERT_TRUE(engine::Setup.Calculated);
        const TSetup& s = engine::Setup;
        for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
            const TRackRow& row = Susp.Rack(r);
            // Starts at 3 because each state is compared with the slot before it, and 2 is the
            // first solved one.
            for (int w = 3; w <= s.NumWheelPoints + 1; ++w) {
                EXPECT_LT(row.Wheel(w).ChannelValues(chARBRotation).ToDouble(),
                          row.Wheel(w - 1).ChannelValues(chARBRotation).ToDouble())
                    << "bar " << s.ARBMechanism << " rack " << r << " wheel " << w;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Sweep order

struct SweepRow {
    // Place in the solving order. It counts from 2, like the slots, but is not the slot number:
    // step 2 fills slot 6 in the table below.
    std::int16_t step;
    // Slot the state is stored in, which orders the row by travel whatever the solving order was.
    std::int16_t index;
    // Equals (static index - index) * step size: slot 6 gives (7 - 6) * 5 = 5 and slot 12 gives (7
    // - 12) * 5 = -25.
    double travel;
    // Slot whose solution the new state starts from. It must have been solved at an earlier step
    // or be the start state in slot 1. Both directions leave from slot 1: slot 8 at -5 starts
    // there and not from the static slot 7.
    std::int16_t neighbour;
};

// Bump 25, droop 25, step 5: static index 7.
const std::vector<SweepRow> kDefaultWheelOrder = {
    {2, 6, 5.0, 1},     {3, 5, 10.0, 6},     {4, 4, 15.0, 5},     {5, 3, 20.0, 4},
    {6, 2, 25.0, 3},    {7, 7, 0.0, 6},      {8, 8, -5.0, 1},     {9, 9, -10.0, 8},
    {10, 10, -15.0, 9}, {11, 11, -20.0, 10}, {12, 12, -25.0, 11},
};

using SweepMap = void (*)(std::int16_t, std::int16_t&, double&, std::int16_t&);

// Runs one of the two mapping functions over a table of expected rows. Travel can be compared
// exactly because small multiples of 5 have no rounding error in a double.
void ExpectOrder(SweepMap map, const std::vector<SweepRow>& rows, bool withNeighbour) {
    for (const SweepRow& row : rows) {
        // The starting values of all three outputs occur in none of the tables, so an output that
        // the mapping leaves unwritten shows up as a mismatch.
        std::int16_t index = 0;
        double travel = 99.0;
        std::int16_t neighbour = 0;
        map(row.step, index, travel, neighbour);
        EXPECT_EQ(index, row.index) << row.step;
        EXPECT_EQ(travel, row.travel) << row.step;
        // The rack mapping is held to slot and travel only; the neighbour it returns is not
        // compared.
        if (withNeighbour) {
            EXPECT_EQ(neighbour, row.neighbour) << row.step;
        }
    }
}

TEST(SweepOrderTest, DefaultWheelSweepGoesOutwardFromStaticBumpSideFirst) {
    engine::Setup.StaticWheelIdx = 7;
    engine::Setup.WheelTravelStepSize = 5.0;
    ExpectOrder(MapWheelSweepIndex, kDefaultWheelOrder, true);
}

// The rack has its own static index and step size in Setup. Giving them the wheel's values lets
// the same table serve, with slot 2 at +25 and slot 12 at -25.
TEST(SweepOrderTest, RackRowsFollowTheSameOrderWithTravelPositiveBelowStatic) {
    engine::Setup.StaticRackIdx = 7;
    engine::Setup.RackTravelStepSize = 5.0;
    ExpectOrder(MapRackSweepIndex, kDefaultWheelOrder, false);
}

// A static index of 2 leaves no slots for bump, so the first step is already the static state. The
// next one, at -5, starts from slot 1 again, as the first droop state does in the full sweep.
TEST(SweepOrderTest, WithoutBumpZeroTravelComesFirstFromTheReference) {
    engine::Setup.StaticWheelIdx = 2;
    engine::Setup.WheelTravelStepSize = 5.0;
    ExpectOrder(MapWheelSweepIndex, {{2, 2, 0.0, 1}, {3, 3, -5.0, 1}, {4, 4, -10.0, 3}}, true);
}

// ---------------------------------------------------------------------------------------
// The driver

TEST(CalculateSuspensionTest, StrutChassisPickupStaysAtItsDesignPosition) {
    engine_test::LoadCorner(engine_test::LoadStrut);
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    const TPoint& top = StaticPoints()(ptSAI);
    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TPoint& pickup = Susp.Rack(r).Wheel(w).Points(ptSAI);
            // Compared exactly, without a tolerance: the pickup must carry the design coordinates
            // themselves, in bump, droop and steer alike.
            EXPECT_EQ(pickup.X, top.X);
            EXPECT_EQ(pickup.Y, top.Y);
            EXPECT_EQ(pickup.Z, top.Z);
        }
    }
}

// Camber at full droop of the central rack row.
double StrutCamberAtFullDroop(double wheelStep) {
    // The sweep has 24 mm of bump and 60 mm of droop. Both divide by 12, 6, 4 and 3, so each step
    // size used lands on -60, after 5 steps at 12 mm and after 20 at 3 mm.
    engine_test::LoadCorner(engine_test::LoadStrut, 24.0, 60.0, wheelStep);
    CalculateSuspension();
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(engine::Setup.Calculated);
    const TRackRow& row = Susp.Rack(engine::Setup.StaticRackIdx);
    for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
        const TChannelValues& values = row.Wheel(w).ChannelValues;
        // The state is looked up by its travel since its slot number changes with the step size.
        if (std::fabs(values(chWheelTravel).ToDouble() + 60.0) < 1e-6) {
            return values(chCamberAngle).ToDouble();
        }
    }
    // Reported as a failure of its own, so that the 0.0 returned below cannot pass for a real
    // camber.
    ADD_FAILURE() << "no state at -60 mm with steps of " << wheelStep;
    return 0.0;
}

// Each state is built from its neighbour; the geometry at a travel must not depend on how
// many steps led there.
TEST(CalculateSuspensionTest, StrutCamberAtFullDroopDoesNotDependOnTheStepSize) {
    // The coarsest sweep is the reference. An error that built up from state to state would grow
    // with the number of steps and show in the finer ones.
    const double coarse = StrutCamberAtFullDroop(12.0);
    for (const double step : {6.0, 4.0, 3.0}) {
        EXPECT_NEAR(StrutCamberAtFullDroop(step), coarse, 1e-6) << "steps of " << step;
    }
}

struct CentreSpringCase {
    const char* name;
    std::int32_t system;
    std::int32_t chassisMotion;
    // Expected length at the static state, in mm.
    double staticLength;
};

void PrintTo(const CentreSpringCase& c, std::ostream* os) { *os << c.name; }

class StaticCentreSpringLengthTest : public testing::TestWithParam<CentreSpringCase> {};

// The pushrod corner with a centre spring beside the corner spring: the lateral spring
// spans the two rockers' pickups 250 mm either side of the centre plane; the longitudinal
// one runs from the T-bar's pickup 300 mm back to the chassis.
TEST_P(StaticCentreSpringLengthTest, IsTheSpringLengthAtTheStaticState) {
    const CentreSpringCase& c = GetParam();
    engine_test::LoadCorner([&c] {
        engine_test::LoadTBar(c.chassisMotion);
        // LoadTBar brings a bar with it, so this must follow the call; the T-bar then serves only
        // the centre spring.
        engine::Setup.ARBMechanism = arbNone;
        engine::Setup.ThirdSpringMechanism = tsmCornerAndCentreSpring;
        engine::Setup.CentreSpringSystem = c.system;
        engine_test::SetPoint(StaticPoints(), ptTSO, {360, 0, 400});
        // The other end of the lateral spring mirrors this pickup across the centre plane. X and Z
        // cancel and the length is 2 * 250 = 500.
        engine_test::SetPoint(StaticPoints(), ptLCSI, {0, 250, 560});
    });
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    const TSuspState& atStatic =
        Susp.Rack(engine::Setup.StaticRackIdx).Wheel(engine::Setup.StaticWheelIdx);
    // The length is kept in two places, as the stored static reference and as a channel of the
    // static state, and the two must agree with the geometry and so with each other.
    EXPECT_NEAR(Susp.Lengths.StaticCentreSpringLength, c.staticLength, 1e-9);
    EXPECT_NEAR(atStatic.ChannelValues(chCentreSpringLength).ToDouble(), c.staticLength, 1e-9);
}

// The chassis motion must not matter at the static state, where nothing has moved yet; hence 500
// for both lateral cases.
INSTANTIATE_TEST_SUITE_P(
    Systems, StaticCentreSpringLengthTest,
    testing::Values(
        CentreSpringCase{"LateralSingleWheel", cssLateralViaRocker, cmSingleWheel, 500.0},
        CentreSpringCase{"LateralAxle", cssLateralViaRocker, cmAxle, 500.0},
        CentreSpringCase{"LongitudinalTBar", cssLongitudinalViaTBar, cmSingleWheel, 300.0}),
    [](const testing::TestParamInfo<CentreSpringCase>& info) { return info.param.name; });

TEST(CalculateSuspensionTest, RejectedInputGeometryShowsItsListAfterTheHeading) {
    engine_test::LoadCorner([] {
        engine_test::LoadDoubleWishbone();
        engine_test::SetPoint(StaticPoints(), ptWC, {0, 700, 0.5});
    });
    // Created before the calculation so that it collects the message instead of letting it be
    // shown.
    testing_support::MessageCapture capture;
    CalculateSuspension();
    // A fatal check, since the lines below index the first message. It also ensures that one
    // failure gives one message and not a chain of them.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt,
              "Calculations could not be completed.\r\r"
              "The following problem/s were found with the input geometry: \r"
              "\rTyre centre & contact patch points coincident");
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_EQ(capture.Messages()[0].title, "");
    // After a rejected input the flag must be false, or the contents of Susp would be taken for
    // results.
    EXPECT_FALSE(engine::Setup.Calculated);
}

// A routine that names itself before it runs into an arithmetic fault is what the user
// is told about, not the fault.
TEST(CalculateSuspensionTest, MessageSetByARateRoutineWinsOverThePendingError) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker);
    // The roll stiffness of so stiff a corner overflows.
    Vehicle.KSpring = 1e306;
    // Each rate is itself a finite double, the limit being about 1.8e308. The overflow therefore
    // arises inside the calculation, when rates are multiplied up, and not when they are entered.
    Vehicle.KLink = 1e306;
    Vehicle.KTyre = 1e306;
    testing_support::MessageCapture capture;
    CalculateSuspension();
    ASSERT_EQ(capture.Messages().size(), 1u);
    // The whole text is compared, so the description of the fault must not be appended to the
    // routine's message either.
    EXPECT_EQ(
        capture.Messages()[0].prompt,
        "Calculations could not be completed.\r\rThere was an error in CalculateWheelRateTotal");
    EXPECT_FALSE(engine::Setup.Calculated);
}

// Counterpart of the test above: where no routine has set a message, the report falls back on the
// description of the error itself.
TEST(CalculateSuspensionTest, ErrorWithoutAMessageIsReportedByItsDescription) {
    engine_test::LoadCorner([] {
        engine_test::LoadStrut();
        // The strut top on the lower ball joint: no strut axis to build on.
        engine_test::SetPoint(StaticPoints(), ptSAI, {0, 680, 140});
    });
    testing_support::MessageCapture capture;
    CalculateSuspension();
    ASSERT_EQ(capture.Messages().size(), 1u);
    // The zero-length strut axis divides 0 by 0 while the strut is set up.
    EXPECT_EQ(capture.Messages()[0].prompt,
              "Calculations could not be completed.\r\rThe following error occurred: Overflow");
    EXPECT_FALSE(engine::Setup.Calculated);
}

// Channels that the new layout does not write must not show the old layout's numbers.
TEST(CalculateSuspensionTest, ChannelsOfAnEarlierCalculationDoNotSurvive) {
    // The first layout has a spring, a bar and a driveshaft, so the optional channels and the link
    // loads are filled before the second run.
    engine_test::LoadCorner([] {
        engine_test::LoadOutboardSpring();
        engine_test::AddDropLinkBar();
        engine_test::AddDriveshaft();
    });
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    // A reference into the global store, not a copy: after the second calculation it shows what
    // that same slot holds then.
    TSuspState& state = Susp.Rack(engine::Setup.StaticRackIdx).Wheel(2);
    // These three checks give the later ones their meaning; a channel that was empty from the
    // start would prove nothing about clearing.
    ASSERT_FALSE(state.ChannelValues(chARBRatio).IsEmpty());
    ASSERT_FALSE(state.ChannelValues(chDriveshaftLength).IsEmpty());
    ASSERT_FALSE(state.ChannelValues.LinkLoads()(1)(1).IsEmpty());

    engine::Setup.SpringMechanism = smNone;
    engine::Setup.ARBMechanism = arbNone;
    engine::Setup.DriveShaftExists = false;
    // Cleared by hand so that a true value further down can only come from the second run.
    engine::Setup.Calculated = false;
    // The layout was changed in place without LoadCorner, so the geometry is initialised again
    // before the calculation.
    InitGeo();
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    EXPECT_TRUE(state.ChannelValues(chARBRatio).IsEmpty());
    EXPECT_TRUE(state.ChannelValues(chDriveshaftLength).IsEmpty());
    EXPECT_TRUE(state.ChannelValues(chRollStiffness).IsEmpty());
    EXPECT_TRUE(state.ChannelValues.LinkLoads()(1)(1).IsEmpty());
    EXPECT_FALSE(engine::Setup.DynamicsValid);
}

// The sweep runner of the solver tests solves every row from the design geometry with a
// fresh gain, each state from its neighbour; the driver must place every point alike, and
// its delta blocks, which it does not keep, must give the runner's motion ratios.
TEST(CalculateSuspensionTest, SolvesTheSweepAsTheSolverTestsDo) {
    // Bump 15 and droop 10 in steps of 5 give 3 + 1 + 2 = 6 wheel points with the static one in
    // slot 5. The unequal sides would expose a mix-up of bump and droop.
    engine_test::LoadCorner(engine_test::LoadPushrodRocker, 15.0, 10.0, 5.0, 10.0, 5.0);
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    const TSetup& s = engine::Setup;
    std::vector<double> driver;
    // Reads the global store at the moment of the call and copies the numbers out, so the driver's
    // points must be collected before SolveSweep writes its own over them.
    auto collect = [&s](std::vector<double>& into) {
        for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
            // Slot 1 is included here, since both directions of the row are solved from it and a
            // different start state would explain any later difference.
            for (int w = 1; w <= s.NumWheelPoints + 1; ++w) {
                const TPointArray& points = Susp.Rack(r).Wheel(w).Points;
                // The property pass writes its construction points into Points.
                for (int i = 1; i <= kNumPoints; ++i) {
                    if (i == ptUWO_MACPH || i == ptLWTCP || i == ptuWTCP || i == ptLongFocus ||
                        i == ptLatFocus) {
                        continue;
                    }
                    into.insert(into.end(), {points(i).X, points(i).Y, points(i).Z});
                }
            }
        }
    };
    collect(driver);
    std::string message;
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    std::vector<double> runner;
    collect(runner);
    // Compared without a tolerance: the same steps from the same start must give the same doubles.
    EXPECT_EQ(driver, runner);

    // The sweep leaves the channels alone: the driver's ratios stand beside the runner's.
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TSuspState& driven = Susp.Rack(r).Wheel(w);
            // Works on a copy, because the motion ratio routines write into the state they are
            // given. Writing into the driver's own state would leave it compared with itself.
            TSuspState run = driven;
            const DeltaBlocks& deltas = engine_test::SweptDeltas().at({r, w});
            ASSERT_TRUE(CalculateMotionSpring(run, deltas, message));
            ASSERT_TRUE(CalculateMotionPRod(run, deltas, message));
            for (int channel : {chSpringVelocityRatio, chPushrodVelocityRatio}) {
                EXPECT_EQ(run.ChannelValues(channel), driven.ChannelValues(channel))
                    << "rack " << r << " wheel " << w << " channel " << channel;
            }
        }
    }
}

// With no travel either way, each axis shrinks to the static point alone: 0 + 1 + 0 = 1 point,
// stored in slot 2. Results that normally need a second state must still come out defined.
TEST(CalculateSuspensionTest, SingleStateSweepCompletesWithTheOnePointFits) {
    engine_test::LoadCorner(engine_test::LoadPushrodRocker, 0.0, 0.0, 5.0, 0.0, 5.0);
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    ASSERT_EQ(engine::Setup.NumWheelPoints, 1);
    ASSERT_EQ(engine::Setup.NumRackPoints, 1);
    const TChannelValues& ch = Susp.Rack(2).Wheel(2).ChannelValues;
    EXPECT_EQ(ch(chWheelTravel).ToDouble(), 0.0);
    EXPECT_EQ(ch(chAckermanPC).ToDouble(), 0.0);
    EXPECT_EQ(ch(chRollCentreYPosition).ToDouble(), 0.0);
    // A single point fixes neither slope nor curvature, so these terms take set values instead of
    // fitted ones. Only the constant of the second fit carries data: the camber of the one state.
    EXPECT_EQ(Susp.Coeffs(1).a, -99.9);
    EXPECT_EQ(Susp.Coeffs(1).b, -99.9);
    EXPECT_EQ(Susp.Coeffs(2).a, 0.0);
    EXPECT_EQ(Susp.Coeffs(2).b, -99.9);
    EXPECT_EQ(Susp.Coeffs(2).c, ch(chCamberAngle).ToDouble());
}

// ---------------------------------------------------------------------------------------
// Ride height

class RideHeightTest : public testing::Test {
protected:
    // Brings the corner to the state that AdjustRideHeight requires and then records the design
    // points. The fatal checks in here end only this helper, not the test that calls it.
    void Calculated(const std::function<void()>& loader) {
        engine_test::LoadCorner(loader);
        CalculateSuspension();
        ASSERT_TRUE(engine::Setup.Calculated);
        // Copied after the calculation, so the comparisons measure what AdjustRideHeight alone
        // does to the points.
        CopyPointArray(StaticPoints(), before_);
    }

    // Exact comparison of all points, with no tolerance: a design that was moved and then
    // calculated back to nearly the same place counts as changed.
    bool Unchanged() const {
        for (int i = 1; i <= kNumPoints; ++i) {
            const TPoint& now = StaticPoints()(i);
            if (now.X != before_(i).X || now.Y != before_(i).Y || now.Z != before_(i).Z) {
                return false;
            }
        }
        return true;
    }

    TPointArray before_;
};

TEST_F(RideHeightTest, PushrodLengthTakesUpTheChangeWhenAsked) {
    Calculated(engine_test::LoadPushrodRocker);
    engine::Setup.AdjustRHByPushRodLength = true;
    std::string status;
    ASSERT_TRUE(AdjustRideHeight(10.0, status)) << status;
    const TPointArray& p = StaticPoints();
    // With the option on, these points must keep their design coordinates exactly, not merely come
    // back close to them.
    for (EPoint kept : {ptPRI, ptPRICR, ptR1O, ptSAOCR, ptARDL, ptARI}) {
        EXPECT_EQ(p(kept).X, before_(kept).X) << kept;
        EXPECT_EQ(p(kept).Y, before_(kept).Y) << kept;
        EXPECT_EQ(p(kept).Z, before_(kept).Z) << kept;
    }
    // The requested change appears as a rise of 10 at this point; the tolerance allows for the
    // iterations of the solver.
    EXPECT_NEAR(p(ptWTCP).Z - before_(ptWTCP).Z, 10.0, 1e-6);
    // ptPRI is held above while ptPRO has to move clearly, so the change is taken up between the
    // two.
    EXPECT_GT(std::fabs(p(ptPRO).Z - before_(ptPRO).Z), 1.0);
    // The design points have moved, so the sweep in Susp no longer belongs to them and must be
    // calculated again.
    EXPECT_FALSE(engine::Setup.Calculated);
}

TEST_F(RideHeightTest, WithoutTheOptionEveryPointTakesItsSolvedPosition) {
    Calculated(engine_test::LoadPushrodRocker);
    engine::Setup.AdjustRHByPushRodLength = false;
    std::string status;
    ASSERT_TRUE(AdjustRideHeight(10.0, status)) << status;
    // This point is held when the option is on; here it has to move with the rest of the linkage.
    EXPECT_NE(StaticPoints()(ptR1O).Z, before_(ptR1O).Z);
    EXPECT_NEAR(StaticPoints()(ptWTCP).Z - before_(ptWTCP).Z, 10.0, 1e-6);
}

// The start state comes from the sweep; without one the solver would pick its roots from
// whatever the store holds.
TEST_F(RideHeightTest, UncalculatedDataIsRefusedAndLeftAsItWas) {
    // Loads without calculating, which is why the fixture's helper is not used and the points are
    // recorded by hand.
    engine_test::LoadCorner(engine_test::LoadPushrodRocker);
    CopyPointArray(StaticPoints(), before_);
    std::string status;
    EXPECT_FALSE(AdjustRideHeight(10.0, status));
    // The refusal must give its reason through status, as the caller has nothing else to show.
    EXPECT_EQ(status, kNotCalculated);
    EXPECT_TRUE(Unchanged());
}

TEST_F(RideHeightTest, TravelTheLinkageCannotFollowLeavesTheDesignBitIdentical) {
    Calculated(engine_test::LoadPushrodRocker);
    std::string status;
    // The move may fail in two ways, by returning false or by throwing, and both are accepted.
    // Starting from true means that neither can be mistaken for the initial value.
    bool adjusted = true;
    try {
        adjusted = AdjustRideHeight(400.0, status);
    } catch (const halvo::Error&) {
        adjusted = false;
    }
    EXPECT_FALSE(adjusted);
    // The design must be intact on both ways out, including the one where an exception leaves
    // AdjustRideHeight midway.
    EXPECT_TRUE(Unchanged());
}

}  // namespace
