/*
 * Checks the solver that places one wheel at a requested travel, from its geometric helpers up to
 * whole strut sweeps. The helpers are tested alone on hand-worked points. The solve tests then
 * build a reference state for one rack row and move copies of it with CalcWheelState or
 * CalcTravelState, which pass an adapting gain from one solve to the next. Setup and Susp are
 * shared globals, so the fixture loads the geometry, prepares it, sizes the sweep and sets the
 * rack row in that order before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Error.h"
#include "MServicesPoints.h"
#include "RackState.h"
#include "SGetLocn.h"
#include "SolverFixtures.h"
#include "WheelState.h"

namespace {

using namespace engine;
using engine_test::Point;
using engine_test::Separation;
using engine_test::Xyz;

// Allowance for accumulated double rounding where a point should come back to the same place or
// keep the same radius.
constexpr double kRounding = 1e-9;

struct DeltaCase {
    const char* name;
    double step;
    float delta;
};

void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.name; }

class TravelDeltaTest : public testing::TestWithParam<DeltaCase> {};

// The comparison is exact because both sides are single precision; a result computed and returned
// as a double would miss the case for a step of 3.
TEST_P(TravelDeltaTest, TenthOfTheStepAsSingleAtMostOne) {
    EXPECT_EQ(TravelDelta(GetParam().step), GetParam().delta);
}

// Steps 5 and 3 give a tenth of themselves, 10 lands exactly on the limit of 1, and 12 would give
// 1.2 but is held at 1.
INSTANTIATE_TEST_SUITE_P(Steps, TravelDeltaTest,
                         testing::Values(DeltaCase{"Five", 5.0, 0.5f},
                                         DeltaCase{"Three", 3.0, 0.300000011920928955078125f},
                                         DeltaCase{"Ten", 10.0, 1.0f},
                                         DeltaCase{"Twelve", 12.0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TravelDeltaTest, ThreeIsTheSingleNearestPointThreeNotPointThree) {
    // Widening to double keeps every digit of the single, so this fails if the function ever
    // returns the double 0.3.
    EXPECT_EQ(static_cast<double>(TravelDelta(3.0)), 0.300000011920928955078125);
}

TEST(SetWheelOrientationTest, SpinAxisStraightInboardPutsThePatchStraightBelow) {
    // The axis runs level along Y, so the whole radius of 300 goes straight down from the centre
    // at Z 300 and the patch lands on exactly 0.
    const TPoint patch = SetWheelOrientation(Point({5, 700, 300}), Point({5, 100, 300}), 300.0);
    EXPECT_EQ(patch.X, 5.0);
    EXPECT_EQ(patch.Y, 700.0);
    EXPECT_EQ(patch.Z, 0.0);
}

TEST(SetWheelOrientationTest, CamberedAndSteeredWheelKeepsItsRadiusSquareToTheAxis) {
    const TPoint w = Point({20, 700, 300});
    const TPoint s = Point({20 + 60, 700 - 590, 300 + 45});
    const TPoint patch = SetWheelOrientation(w, s, 300.0);
    // The angles go through single-precision ratios: good to a few micrometres.
    EXPECT_NEAR(Separation(patch, w), 300.0, 1e-9);
    // Dot product of the radius with the spin axis. Divided by the axis length below, it is how
    // far the patch sits along the axis from the wheel centre, which must be nearly 0.
    const double along = (patch.X - w.X) * (s.X - w.X) + (patch.Y - w.Y) * (s.Y - w.Y) +
                         (patch.Z - w.Z) * (s.Z - w.Z);
    EXPECT_NEAR(along / Separation(s, w), 0.0, 1e-4);
    // Distance and squareness alone would also accept a patch on top of the wheel. The axis rises
    // 45 over a length of about 594.7, so the lowest point of the rim is about 299.1 below the
    // centre, just past the limit of 299.
    EXPECT_LT(patch.Z, w.Z - 299.0);
}

TEST(PointAlongLineAtDistanceTest, SameStartGivesTheFarPoint) {
    TPoint q;
    // The first two points coincide, so the distance to keep would be 0, yet the result is the
    // third point and not the second.
    PointAlongLineAtDistance(Point({1, 2, 3}), Point({1, 2, 3}), Point({4, 6, 15}), q);
    EXPECT_NEAR(q.X, 4.0, 1e-12);
    EXPECT_NEAR(q.Y, 6.0, 1e-12);
    EXPECT_NEAR(q.Z, 15.0, 1e-12);
}

TEST(PointAlongLineAtDistanceTest, KeepsTheDistanceOnTheRay) {
    TPoint q;
    const TPoint p0 = Point({0, 0, 0});
    const TPoint p1 = Point({0, 0, 10});
    const TPoint p2 = Point({0, 6, 8});
    // The distance from p0 to p1 is 10 and is laid off from p1 towards p2. The direction (0, 6,
    // -2) has length about 6.32, so q comes to about (0, 9.49, 6.84), beyond p2.
    PointAlongLineAtDistance(p0, p1, p2, q);
    EXPECT_NEAR(Separation(q, p1), 10.0, 1e-12);
    // On the ray from p1 through p2: (0, 1, -1/3) direction.
    EXPECT_NEAR(q.X, 0.0, 1e-12);
    EXPECT_NEAR((q.Z - 10.0) / q.Y, -1.0 / 3.0, 1e-12);
    // The slope is the same on both sides of p1, so the sign of Y is what shows that q lies
    // towards p2.
    EXPECT_GT(q.Y, 0.0);
}

TEST(MakeFictitiousWishbonePointsTest, PivotsAheadAndBehindOnTheCentrePlane) {
    TPoint q1;
    TPoint q2;
    // The pivots take their X from the strut point at 30, not from the ball joint at 0: 30 - 200 =
    // -170 and 30 + 200 = 230.
    MakeFictitiousWishbonePoints(Point({0, 680, 140}), Point({30, 560, 680}), q1, q2,
                                 Point({30, 560, 680}));
    EXPECT_EQ(q1.X, -170.0);
    EXPECT_EQ(q2.X, 230.0);
    EXPECT_EQ(q1.Y, 0.0);
    EXPECT_EQ(q2.Y, 0.0);
}

// The ball joint turned about a wishbone's inner axis must stay on its arc: at the same
// distance from the centre of rotation and in the plane normal to the axis, whichever
// way round the axis points are given.
struct RotationCase {
    const char* name;
    Xyz first;
    Xyz second;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class LocatePointByRotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(LocatePointByRotationTest, StaysOnItsArc) {
    const RotationCase& c = GetParam();
    TPointArray points;
    engine_test::SetPoint(points, ptLWIF, c.first);
    engine_test::SetPoint(points, ptLWIR, c.second);
    engine_test::SetPoint(points, ptLWO, {0, 660, 150});
    // Puts the centre of rotation of the ball joint about the inner axis in ptLWCR; the radius
    // measured from it is what each rotation below must keep.
    PointConstruct(points, ptLWIR, ptLWIF, ptLWO, ptLWCR);
    const TPoint& centre = points(ptLWCR);
    const double radius = Separation(points(ptLWO), centre);

    // The rises go both ways from the entered height of 150 and include 0, all within reach of the
    // arm in each of the axis cases.
    for (double rise : {-60.0, -5.0, 0.0, 40.0, 90.0}) {
        TPoint moved;
        const double height = 150.0 + rise;
        LocatePointByRotation(points(ptLWIF), points(ptLWIR), points(ptLWO), centre, centre, moved,
                              height);
        EXPECT_EQ(moved.Z, height);
        EXPECT_NEAR(Separation(moved, centre), radius, kRounding) << rise;
        const double ax = c.second.x - c.first.x;
        const double ay = c.second.y - c.first.y;
        const double az = c.second.z - c.first.z;
        // Left undivided by the axis length, which is over 400 in each case, so the tolerance of
        // 1e-7 stands for a far smaller offset out of the plane.
        const double along =
            (moved.X - centre.X) * ax + (moved.Y - centre.Y) * ay + (moved.Z - centre.Z) * az;
        EXPECT_NEAR(along, 0.0, 1e-7) << rise;
        // The arc crosses a given height twice, once on each side of the axis. Only the outboard
        // crossing is a valid ball joint position.
        EXPECT_GT(moved.Y, centre.Y) << "outboard";
    }
}

// Each axis is entered in both orders, so a result that takes its side from the direction of the
// axis fails in one of the pair.
INSTANTIATE_TEST_SUITE_P(
    Axes, LocatePointByRotationTest,
    testing::Values(RotationCase{"FrontPivotFirst", {-200, 250, 130}, {200, 250, 140}},
                    RotationCase{"RearPivotFirst", {200, 250, 140}, {-200, 250, 130}},
                    RotationCase{"SkewedFrontFirst", {-180, 230, 100}, {220, 300, 160}},
                    RotationCase{"SkewedRearFirst", {220, 300, 160}, {-180, 230, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocatePointByRotationTest, HeightOutOfReachRaises) {
    const TPoint a1 = Point({-200, 250, 130});
    const TPoint a2 = Point({200, 250, 140});
    const TPoint p = Point({0, 660, 150});
    TPoint moved;
    // The arm is about 410 long and its centre lies at height 135, so a height of 700 would need a
    // rise of 565 and the arc never gets there.
    EXPECT_THROW(
        LocatePointByRotation(a1, a2, p, Point({0, 250, 135}), Point({0, 250, 135}), moved, 700.0),
        halvo::Error);
}

// The row's reference state for the double-wishbone corner at central rack.
class WheelSolveTest : public testing::Test {
protected:
    // Load comes before PrepareStatic because the derived points must be built from the geometry
    // the test really uses. Wheel 1 of row 2 then receives the static points, and CalcRackState
    // completes it as the reference for zero rack travel.
    void SetUp() override {
        engine_test::LoadDoubleWishbone();
        Load();
        std::string message;
        ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
        engine_test::SizeSweep(10, 10, 5.0, 0, 5.0);
        CopyPointArray(StaticPoints(), Susp.Rack(2).Wheel(1).Points);
        ASSERT_TRUE(CalcRackState(message, Susp, 2, 0.0)) << message;
    }

    // Hook for derived fixtures to replace the double wishbone before anything is derived from it.
    // It is called from SetUp and not from a constructor, so the override does take effect.
    virtual void Load() {}

    const TPointArray& Reference() const { return Susp.Rack(2).Wheel(1).Points; }

    // CalcTravelState works on blocks that already hold a position, so the state and both delta
    // blocks must start from the reference; leftovers from an earlier solve would otherwise be the
    // starting point.
    void CopyReferenceInto(int w) {
        TSuspState& state = Susp.Rack(2).Wheel(w);
        CopyPointArray(Reference(), state.Points);
        CopyPointArray(Reference(), deltas_.PointsPlus);
        CopyPointArray(Reference(), deltas_.PointsMinus);
    }

    double Travel(const TPointArray& block) const {
        return block(ptWTCP).Z - Reference()(ptWTCP).Z;
    }

    DeltaBlocks deltas_;
};

TEST_F(WheelSolveTest, ContactPatchMovesByTheTravelAndTheGainCarriesOver) {
    TPointArray target;
    CopyPointArray(Reference(), target);
    // The gain is the rise of ptUWO per unit of contact patch travel. Starting from 0.97, a travel
    // of 20 first lifts the joint by 19.4, and the solver corrects the gain until the patch itself
    // has moved 20.
    double gain = 0.97;
    CalcWheelState(20.0, gain, Reference(), Reference(), target, engine::Susp.Lengths.TyreRadius);
    EXPECT_NEAR(Travel(target), 20.0, 1e-6);
    EXPECT_NE(gain, 0.97);

    // The adapted gain is where the next solve starts: the same solve from it again
    // settles at once on the same position.
    const double adapted = gain;
    TPointArray again;
    CopyPointArray(Reference(), again);
    CalcWheelState(20.0, gain, Reference(), Reference(), again, engine::Susp.Lengths.TyreRadius);
    EXPECT_NEAR(again(ptUWO).Z, Reference()(ptUWO).Z + 20.0 * adapted, 1e-12);
}

TEST_F(WheelSolveTest, ZeroTravelKeepsTheGainAndThePlacement) {
    // As when the ride height is set to what it already is: the static design geometry
    // with its entered contact patch is the reference.
    TPointArray target;
    CopyPointArray(StaticPoints(), target);
    double gain = 0.97;
    CalcWheelState(0.0, gain, StaticPoints(), Reference(), target, engine::Susp.Lengths.TyreRadius);
    // A zero travel says nothing about the ratio of joint rise to patch travel, so the gain must
    // come out exactly as it went in, ready for the next solve.
    EXPECT_EQ(gain, 0.97);
    for (EPoint p : {ptUWO, ptLWO, ptTRO, ptWC, ptWSA, ptWTCP}) {
        EXPECT_NEAR(Separation(target(p), StaticPoints()(p)), 0.0, kRounding) << p;
    }
}

TEST_F(WheelSolveTest, NoMovementForARealTravelIsAnIterationFailure) {
    TPointArray target;
    CopyPointArray(Reference(), target);
    double gain = 0.0;  // the driven joint cannot move, so the patch stays exactly put
    // Caught by hand instead of with EXPECT_THROW, because the error number and the description
    // are both part of the contract.
    try {
        CalcWheelState(5.0, gain, Reference(), Reference(), target,
                       engine::Susp.Lengths.TyreRadius);
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        // The literal is too large for a signed 32-bit integer and is therefore unsigned; the cast
        // gives the negative value that Number returns.
        EXPECT_EQ(e.Number(), static_cast<std::int32_t>(0x80040064u));
        EXPECT_EQ(e.Description(), "Unable to iterate wheel position");
    }
}

TEST_F(WheelSolveTest, ZeroTravelStateIsLeftAsCopiedAndItsDeltaBlocksAreSolved) {
    // Travels as small as 0.000009 either way count as zero, so the state keeps the copied points
    // bit for bit instead of picking up solver rounding.
    for (double t : {0.0, 0.000009, -0.000009}) {
        CopyReferenceInto(12);
        double gain = 0.97;
        std::string message;
        ASSERT_TRUE(CalcTravelState(message, Susp, 2, 12, 1, t, gain, deltas_)) << message;
        const TSuspState& state = Susp.Rack(2).Wheel(12);
        for (int p = 1; p <= kNumPoints; ++p) {
            EXPECT_EQ(engine_test::At(state.Points(p)).x, Reference()(p).X) << t << " " << p;
            EXPECT_EQ(engine_test::At(state.Points(p)).y, Reference()(p).Y) << t << " " << p;
            EXPECT_EQ(engine_test::At(state.Points(p)).z, Reference()(p).Z) << t << " " << p;
        }
        // The step of 5 gives a delta of 0.5. The delta blocks are solved even when the state
        // itself is skipped, since they lie a real distance from zero travel.
        EXPECT_NEAR(Travel(deltas_.PointsPlus), t + 0.5, 1e-6);
        EXPECT_NEAR(Travel(deltas_.PointsMinus), t - 0.5, 1e-6);
    }
}

TEST_F(WheelSolveTest, ThePassesShareOneGainInTheOrderMinusPlusAndTravel) {
    CopyReferenceInto(6);
    double gain = 0.97;
    std::string message;
    ASSERT_TRUE(CalcTravelState(message, Susp, 2, 6, 1, 10.0, gain, deltas_)) << message;

    // The same three solves by hand, in that order, from the same start.
    double byHand = 0.97;
    TPointArray block;
    // Each solve starts from the gain the one before it left, so another order would end on a
    // different gain. The real travel comes last, which leaves block holding the position to
    // compare with the state.
    for (double t : {10.0 - 0.5, 10.0 + 0.5, 10.0}) {
        CopyPointArray(Reference(), block);
        CalcWheelState(t, byHand, Reference(), Reference(), block, engine::Susp.Lengths.TyreRadius);
    }
    EXPECT_EQ(gain, byHand);
    EXPECT_EQ(Susp.Rack(2).Wheel(6).Points(ptWC).Z, block(ptWC).Z);
}

TEST_F(WheelSolveTest, UnreachableTravelFailsWithTheLinkThatCannotFollow) {
    // Far enough down that the track rod can no longer reach: the three-sphere location
    // still yields a point, more than 20 mm off the rod's length.
    CopyReferenceInto(3);
    double gain = 0.97;
    std::string message;
    // Set beforehand so that the check at the end shows the failed solve clearing the flag, and
    // not a value left by earlier code.
    engine::Setup.GeometryValid = true;
    EXPECT_FALSE(CalcTravelState(message, Susp, 2, 3, 1, -320.0, gain, deltas_));
    EXPECT_EQ(message,
              "Trackrod locus tracking error.\r"
              "This can be due to a geometry that cannot achieve the required travel.\r"
              "Try reduced travel or smaller step size. Check units.");
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

// Repeats the wheel solve setup on strut geometry; only the loaded points differ.
class StrutSolveTest : public WheelSolveTest {
protected:
    void Load() override { engine_test::LoadStrut(); }
};

TEST_F(StrutSolveTest, StrutTopStaysAndTheFictitiousPivotsFollowIt) {
    std::string message;
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    const TPointArray& reference = Reference();
    for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
        // The state's own block and its plus and minus blocks are all checked, because each is
        // solved separately and could lose a fixed point on its own.
        for (const TPointArray* block : engine_test::SweptBlocks(2, w)) {
            const TPointArray& b = *block;
            EXPECT_EQ(engine_test::At(b(ptUWO)).x, reference(ptUWO).X) << w;
            EXPECT_EQ(engine_test::At(b(ptUWO)).y, reference(ptUWO).Y) << w;
            EXPECT_EQ(engine_test::At(b(ptUWO)).z, reference(ptUWO).Z) << w;
            // For a strut ptUWO is the chassis mount and must not move, so the point that travels
            // with the strut is ptSAI, and ptUWO_MACPH has to equal it exactly.
            EXPECT_EQ(engine_test::At(b(ptUWO_MACPH)).x, b(ptSAI).X) << w;
            EXPECT_EQ(engine_test::At(b(ptUWO_MACPH)).y, b(ptSAI).Y) << w;
            EXPECT_EQ(engine_test::At(b(ptUWO_MACPH)).z, b(ptSAI).Z) << w;
            EXPECT_EQ(b(ptUWIF).Y, 0.0) << w;
            EXPECT_EQ(b(ptUWIR).Y, 0.0) << w;
            // The same 200 offsets as in the fictitious wishbone test, taken from the fixed mount,
            // so these X values stay constant through the sweep.
            EXPECT_EQ(b(ptUWIF).X, reference(ptUWO).X - 200.0) << w;
            EXPECT_EQ(b(ptUWIR).X, reference(ptUWO).X + 200.0) << w;
        }
    }
}

// Distance of point m from the line through a and b, by the cross product.
double DistanceFromLine(const TPoint& m, const TPoint& a, const TPoint& b) {
    const double ux = b.X - a.X;
    const double uy = b.Y - a.Y;
    const double uz = b.Z - a.Z;
    const double vx = m.X - a.X;
    const double vy = m.Y - a.Y;
    const double vz = m.Z - a.Z;
    const double cx = uy * vz - uz * vy;
    const double cy = uz * vx - ux * vz;
    const double cz = ux * vy - uy * vx;
    // The cross product is the area of the parallelogram on the two vectors, and dividing by the
    // base length leaves its height. The points a and b must differ: equal ones give 0 / 0, a NaN,
    // which fails the comparison in the caller.
    return std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(ux * ux + uy * uy + uz * uz);
}

// However far the sweep walks from static, and in every rack row, the strut axis from the
// lower ball joint through ptSAI still meets the chassis top mount, and ptSAI keeps its
// static distance from the ball joint.
TEST_F(StrutSolveTest, StrutAxisPassesThroughTheTopMountInEveryBlock) {
    // Replaces the sweep sized in SetUp, which has no rack travel, with one that also steers and
    // whose wheel travel is unequal in the two directions.
    engine_test::SizeSweep(4, 10, 6.0, 2, 5.0);
    std::string message;
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    // In the static geometry ptSAI sits at the top mount. During the sweep ptSAI moves with the
    // strut, so the mount has to be read from the static points.
    const TPoint& top = StaticPoints()(ptSAI);
    const double strut = Separation(StaticPoints()(ptLWO), top);
    for (int r = 2; r <= engine::Setup.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
            for (const TPointArray* block : engine_test::SweptBlocks(r, w)) {
                const TPointArray& b = *block;
                EXPECT_LT(DistanceFromLine(top, b(ptLWO), b(ptSAI)), 1e-9)
                    << "rack " << r << " wheel " << w;
                EXPECT_NEAR(Separation(b(ptLWO), b(ptSAI)), strut, 1e-9)
                    << "rack " << r << " wheel " << w;
            }
        }
    }
}

TEST_F(StrutSolveTest, LowerArmAndTrackRodKeepTheirLengthsThroughTheSweep) {
    std::string message;
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    const TPointArray& s = StaticPoints();
    for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
        const TSuspState& state = Susp.Rack(2).Wheel(w);
        // Travel falls as the index rises: two places before StaticWheelIdx it is +10, two places
        // after it -10.
        const double t = (engine::Setup.StaticWheelIdx - w) * 5.0;
        const TPointArray& p = state.Points;
        EXPECT_NEAR(Separation(p(ptLWO), p(ptLWIF)), Separation(s(ptLWO), s(ptLWIF)), 1e-6);
        EXPECT_NEAR(Separation(p(ptLWO), p(ptLWIR)), Separation(s(ptLWO), s(ptLWIR)), 1e-6);
        EXPECT_NEAR(Separation(p(ptTRO), p(ptTRI)), Separation(s(ptTRO), s(ptTRI)), 1e-6);
        EXPECT_NEAR(Travel(p), t, 1e-6) << w;
    }
}

// The strut's lower pivots are not order-checked on input: entered rear first, the lower
// ball joint must still swing on its arc.
class StrutSwappedPivotsTest : public WheelSolveTest {
protected:
    void Load() override {
        engine_test::LoadStrut();
        // Negative X is the front, so these two calls put the front pivot behind the rear one.
        // They act on the static points while SetUp is still loading, before PrepareStatic derives
        // anything from them.
        engine_test::SetPoint(StaticPoints(), ptLWIF, {180, 300, 130});
        engine_test::SetPoint(StaticPoints(), ptLWIR, {-220, 300, 120});
    }
};

TEST_F(StrutSwappedPivotsTest, LowerArmKeepsItsLength) {
    std::string message;
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;
    const TPointArray& s = StaticPoints();
    for (int w = 2; w <= engine::Setup.NumWheelPoints + 1; ++w) {
        const TPointArray& p = Susp.Rack(2).Wheel(w).Points;
        // Both lengths are needed: one alone would let the ball joint wander over a sphere about
        // that pivot, while the two together hold it on the arc about the axis.
        EXPECT_NEAR(Separation(p(ptLWO), p(ptLWIF)), Separation(s(ptLWO), s(ptLWIF)), 1e-6) << w;
        EXPECT_NEAR(Separation(p(ptLWO), p(ptLWIR)), Separation(s(ptLWO), s(ptLWIR)), 1e-6) << w;
    }
}

}  // namespace
