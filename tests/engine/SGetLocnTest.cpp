/*
 * Checks how a point is located from its distances to three reference points that have moved,
 * along with the distance and plane-gradient helpers. Three distances allow two positions, mirror
 * images in the plane of the references, and a hint point decides between them. The tests move the
 * references by a known rigid motion and expect the located point to follow; others cover the
 * hint, a tie, references on one line, an output that is also an input, and the version that works
 * on point arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "Error.h"
#include "SGetLocn.h"
#include "SolverFixtures.h"

namespace {

using engine::TPoint;
using engine_test::Point;
using engine_test::Xyz;

constexpr double kRounding = 1e-9;

// A tolerance of 0 demands equal coordinates, which the aliasing and untouched-output tests rely
// on.
void ExpectAt(const TPoint& point, Xyz expected, double tolerance) {
    EXPECT_NEAR(point.X, expected.x, tolerance);
    EXPECT_NEAR(point.Y, expected.y, tolerance);
    EXPECT_NEAR(point.Z, expected.z, tolerance);
}

TEST(PointDistanceTest, GivesDistanceAndItsSquare) {
    double distance = 0.0;
    double squared = 0.0;
    // The differences are 1, 2 and 2, so the square is 1 + 4 + 4 = 9.
    engine::PointDistance(Point({1, 2, 3}), Point({2, 4, 5}), distance, squared);
    EXPECT_EQ(distance, 3.0);
    EXPECT_EQ(squared, 9.0);
}

TEST(PlaneGradientsTest, TiltedPlane) {
    double dzdx = 0.0;
    double dzdy = 0.0;
    // The three points lie on z = x + 2y.
    EXPECT_TRUE(engine::PlaneGradientsThroughPoints(0, 0, 0, 1, 0, 1, 0, 1, 2, dzdx, dzdy));
    EXPECT_EQ(dzdx, 1.0);
    EXPECT_EQ(dzdy, 2.0);
}

TEST(PlaneGradientsTest, PlanThatIsALineIsUndefined) {
    double dzdx = 0.0;
    double dzdy = 0.0;
    // In plan the points are (0, 0), (1, 0) and (2, 0), so no gradient in y exists. Both outputs
    // become -1, which is also a possible gradient, so the return value has to be checked.
    EXPECT_FALSE(engine::PlaneGradientsThroughPoints(0, 0, 0, 1, 0, 0, 2, 0, 5, dzdx, dzdy));
    EXPECT_EQ(dzdx, -1.0);
    EXPECT_EQ(dzdy, -1.0);
}

// A located point tied to three references that all move by one rigid motion must
// move with them, whichever elimination the position of the references selects.
struct RigidCase {
    const char* name;
    Xyz a;
    Xyz b;
    Xyz c;
    Xyz located;
};

void PrintTo(const RigidCase& c, std::ostream* os) { *os << c.name; }

// Turns by 10 degrees about the Z axis and then shifts. This keeps the distances between points,
// so the moved point is an exact solution; the origin, for example, goes to (12.5, -30, 7.25).
Xyz Moved(Xyz p) {
    const double angle = 10.0 * std::numbers::pi / 180.0;
    const double x = p.x * std::cos(angle) - p.y * std::sin(angle);
    const double y = p.x * std::sin(angle) + p.y * std::cos(angle);
    return {x + 12.5, y - 30.0, p.z + 7.25};
}

class GetLocationRigidTest : public testing::TestWithParam<RigidCase> {};

TEST_P(GetLocationRigidTest, FollowsARigidMotion) {
    const RigidCase& c = GetParam();
    TPoint out;
    // The eighth argument is the hint. The unmoved point is close enough to select the solution on
    // its own side of the references.
    engine::GetLocation(Point(c.a), Point(Moved(c.a)), Point(c.b), Point(Moved(c.b)), Point(c.c),
                        Point(Moved(c.c)), Point(c.located), Point(c.located), out);
    ExpectAt(out, Moved(c.located), kRounding);
}

TEST_P(GetLocationRigidTest, UnmovedReferencesReproduceThePointOrItsMirrorByTheHint) {
    const RigidCase& c = GetParam();
    TPoint out;
    engine::GetLocation(Point(c.a), Point(c.a), Point(c.b), Point(c.b), Point(c.c), Point(c.c),
                        Point(c.located), Point(c.located), out);
    ExpectAt(out, c.located, kRounding);

    // The mirror image in the plane of the references is the other solution.
    const double ux = c.b.x - c.a.x;
    const double uy = c.b.y - c.a.y;
    const double uz = c.b.z - c.a.z;
    const double vx = c.c.x - c.a.x;
    const double vy = c.c.y - c.a.y;
    const double vz = c.c.z - c.a.z;
    // The cross product of two edges is normal to the plane of the references. It is scaled to
    // length 1 so that off is a true signed distance, and going back twice that distance gives the
    // mirror image. In FlatInZ the normal is (0, 0, 1) and off is 50, so (30, 40, 50) mirrors to
    // (30, 40, -50).
    double nx = uy * vz - uz * vy;
    double ny = uz * vx - ux * vz;
    double nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= length;
    ny /= length;
    nz /= length;
    const double off =
        (c.located.x - c.a.x) * nx + (c.located.y - c.a.y) * ny + (c.located.z - c.a.z) * nz;
    const Xyz mirror{c.located.x - 2 * off * nx, c.located.y - 2 * off * ny,
                     c.located.z - 2 * off * nz};
    engine::GetLocation(Point(c.a), Point(c.a), Point(c.b), Point(c.b), Point(c.c), Point(c.c),
                        Point(c.located), Point(mirror), out);
    ExpectAt(out, mirror, kRounding);
}

// The three Flat cases hold the references in or near a different coordinate plane, so that the
// choice of the coordinate to solve for changes from case to case.
INSTANTIATE_TEST_SUITE_P(
    References, GetLocationRigidTest,
    testing::Values(
        RigidCase{"Upright", {10, 620, 480}, {120, 640, 200}, {0, 660, 150}, {0, 700, 300}},
        RigidCase{"FlatInZ", {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {30, 40, 50}},
        RigidCase{"FlatInY", {0, 0, 0}, {100, 0, 5}, {0, 3, 100}, {30, 60, 40}},
        RigidCase{"FlatInX", {0, 0, 0}, {2, 100, 0}, {1, 0, 100}, {70, 30, 40}},
        RigidCase{"Skewed", {-150, 300, 440}, {150, 300, 450}, {10, 620, 480}, {0, 660, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetLocationTest, TwoEliminationsUnusableAndATieGoesToTheMinusRoot) {
    // References in the plane z = 0 leave only the free-z elimination; a hint in that
    // plane is equally far from both solutions, and the lower root wins.
    const TPoint a = Point({0, 0, 0});
    const TPoint b = Point({10, 0, 0});
    const TPoint c = Point({0, 10, 0});
    TPoint out;
    // The solutions are (3, 4, 5) and (3, 4, -5), both 5 away from the hint (3, 4, 0).
    engine::GetLocation(a, a, b, b, c, c, Point({3, 4, 5}), Point({3, 4, 0}), out);
    ExpectAt(out, {3, 4, -5}, kRounding);
}

TEST(GetLocationTest, OutputMayBeAnyOfTheInputs) {
    const RigidCase c{"", {10, 620, 480}, {120, 640, 200}, {0, 660, 150}, {0, 700, 300}};
    TPoint expected;
    engine::GetLocation(Point(c.a), Point(Moved(c.a)), Point(c.b), Point(Moved(c.b)), Point(c.c),
                        Point(Moved(c.c)), Point(c.located), Point(c.located), expected);

    TPoint located = Point(c.located);
    // One object is located point, hint and output here, and the next call writes over a moved
    // reference. The results must equal the separate-output result exactly, so the inputs have to
    // be read before the output is written.
    engine::GetLocation(Point(c.a), Point(Moved(c.a)), Point(c.b), Point(Moved(c.b)), Point(c.c),
                        Point(Moved(c.c)), located, located, located);
    ExpectAt(located, engine_test::At(expected), 0.0);

    TPoint aAfter = Point(Moved(c.a));
    engine::GetLocation(Point(c.a), aAfter, Point(c.b), Point(Moved(c.b)), Point(c.c),
                        Point(Moved(c.c)), Point(c.located), Point(c.located), aAfter);
    ExpectAt(aAfter, engine_test::At(expected), 0.0);
}

TEST(GetLocationTest, CollinearReferencesRaiseInsteadOfWritingAPoint) {
    // The points are multiples of (1, 1, 1). Distances to points on one line leave a whole circle
    // of positions, so no hint could settle the answer.
    const TPoint a = Point({0, 0, 0});
    const TPoint b = Point({10, 10, 10});
    const TPoint c = Point({25, 25, 25});
    TPoint out = Point({1, 2, 3});
    try {
        engine::GetLocation(a, a, b, b, c, c, Point({3, 4, 5}), Point({3, 4, 5}), out);
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrInvalidCall);
        EXPECT_EQ(e.Description(),
                  "Unable to locate a point: its three reference points lie on one line");
    }
    // The output keeps the values it was given before the call.
    ExpectAt(out, {1, 2, 3}, 0.0);
}

TEST(GetLocationFromArraysTest, ReadsBeforeFromReferenceAfterFromTargetHintFromHints) {
    using namespace engine;
    TPointArray reference;
    TPointArray target;
    TPointArray hints;
    const Xyz located{30, 40, 50};
    engine_test::SetPoint(reference, ptUWO, {0, 0, 0});
    engine_test::SetPoint(reference, ptLWO, {100, 0, 0});
    engine_test::SetPoint(reference, ptTRO, {0, 100, 0});
    engine_test::SetPoint(reference, ptWC, located);
    engine_test::SetPoint(target, ptUWO, Moved({0, 0, 0}));
    engine_test::SetPoint(target, ptLWO, Moved({100, 0, 0}));
    engine_test::SetPoint(target, ptTRO, Moved({0, 100, 0}));
    // The hint picks the solution below the references' plane.
    engine_test::SetPoint(hints, ptWC, Moved({30, 40, -50}));
    // The three references and the located point are named by index. The wheel centre of target
    // has not been set before this call, because that is where the result goes.
    GetLocationFromArrays(target, reference, hints, ptUWO, ptLWO, ptTRO, ptWC);
    ExpectAt(target(ptWC), Moved({30, 40, -50}), kRounding);
}

}  // namespace
