/*
 * Checks the angle and vector helpers, with exact equality where a result must be a fixed constant
 * and a small tolerance where rounding is expected. Angles are in radians, and the arctangent and
 * the normalising function work in a single positive turn. Inputs without a mathematical answer,
 * such as a zero vector or a sine above 1, must give a defined value and not an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "AngleFactors.h"
#include "MLibMaths.h"

namespace {

using halvo::kMathsHalfPi;

constexpr double kTight = 1e-12;

// The members follow the argument order of ArcTan2, y before x, as in std::atan2.
struct ArcTan2Case {
    const char* name;
    double y;
    double x;
    double expected;
};

void PrintTo(const ArcTan2Case& c, std::ostream* os) { *os << c.name; }

class ArcTan2Test : public testing::TestWithParam<ArcTan2Case> {};

// The origin gives half-pi, where std::atan2 gives zero. A y of 5e-9 counts as zero, so the angle
// is exactly 0.
TEST_P(ArcTan2Test, GivesTheQuadrantCorrectAngle) {
    const ArcTan2Case& c = GetParam();
    EXPECT_EQ(engine::ArcTan2(c.y, c.x), c.expected);
}

// The axis cases come out as whole multiples of the module's own half-pi.
INSTANTIATE_TEST_SUITE_P(Axes, ArcTan2Test,
                         testing::Values(ArcTan2Case{"Origin", 0.0, 0.0, kMathsHalfPi},
                                         ArcTan2Case{"NegativeX", 0.0, -1.0, 2.0 * kMathsHalfPi},
                                         ArcTan2Case{"NegativeY", -1.0, 0.0, 3.0 * kMathsHalfPi},
                                         ArcTan2Case{"PositiveY", 1.0, 0.0, kMathsHalfPi},
                                         ArcTan2Case{"TinyYCountsAsZero", 5e-9, 1.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcTan2Test, AgreesWithTheLibraryArctangentAllRoundTheCircle) {
    // Steps of 10 from 5 pass through the four quadrants but never land on an axis, where ArcTan2
    // has its own fixed results.
    for (int degrees = 5; degrees < 360; degrees += 10) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const double y = 3.0 * std::sin(angle);
        const double x = 3.0 * std::cos(angle);
        double expected = std::atan2(y, x);
        // std::atan2 runs from -pi to pi and ArcTan2 from zero upwards, so the lower half needs a
        // full turn added: -90 degrees corresponds to 270.
        if (expected < 0.0) {
            expected += 2.0 * std::numbers::pi;
        }
        EXPECT_NEAR(engine::ArcTan2(y, x), expected, kTight) << degrees << " degrees";
    }
}

TEST(NormaliseAngleTest, FoldsIntoOneTurn) {
    EXPECT_EQ(engine::NormaliseAngle(-kMathsHalfPi), 3.0 * kMathsHalfPi);
    EXPECT_NEAR(engine::NormaliseAngle(2.0 * std::numbers::pi + 0.25), 0.25, kTight);
    EXPECT_NEAR(engine::NormaliseAngle(-0.25), 2.0 * std::numbers::pi - 0.25, kTight);
}

TEST(ArcSinTest, SaturatesOutsideTheUnitRangeInsteadOfFailing) {
    EXPECT_EQ(engine::ArcSin(1.5), kMathsHalfPi);
    EXPECT_EQ(engine::ArcSin(-1.0), -kMathsHalfPi);
    EXPECT_NEAR(engine::ArcSin(0.5), std::numbers::pi / 6.0, kTight);
    EXPECT_NEAR(engine::ArcSin(-0.2), std::asin(-0.2), kTight);
}

TEST(VectorTest, ZeroVectorHasZeroLengthAndZeroDirection) {
    EXPECT_EQ(engine::VectorLength(0.0, 0.0, 0.0), 0.0);
    // Starting from 1 shows that the zeros are really written and not left over.
    double ux = 1.0;
    double uy = 1.0;
    double uz = 1.0;
    engine::UnitVector(0.0, 0.0, 0.0, ux, uy, uz);
    EXPECT_EQ(ux, 0.0);
    EXPECT_EQ(uy, 0.0);
    EXPECT_EQ(uz, 0.0);
}

TEST(VectorTest, LengthDirectionAndProducts) {
    EXPECT_EQ(engine::VectorLength(3.0, 4.0, 12.0), 13.0);
    double ux = 0.0;
    double uy = 0.0;
    double uz = 0.0;
    engine::UnitVector(3.0, 4.0, 12.0, ux, uy, uz);
    EXPECT_NEAR(ux, 3.0 / 13.0, kTight);
    EXPECT_NEAR(uy, 4.0 / 13.0, kTight);
    EXPECT_NEAR(uz, 12.0 / 13.0, kTight);

    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    engine::CrossProduct(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, cx, cy, cz);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    EXPECT_EQ(cz, 1.0);
    // Worked out as 3 x 7 - 4 x 6 = -3, 4 x 5 - 2 x 7 = 6 and 2 x 6 - 3 x 5 = -3. Swapping the
    // operands would flip the signs.
    engine::CrossProduct(2.0, 3.0, 4.0, 5.0, 6.0, 7.0, cx, cy, cz);
    EXPECT_EQ(cx, -3.0);
    EXPECT_EQ(cy, 6.0);
    EXPECT_EQ(cz, -3.0);

    engine::VectorSubtract(5.0, 6.0, 7.0, 2.0, 3.0, 4.0, cx, cy, cz);
    EXPECT_EQ(cx, 3.0);
    EXPECT_EQ(cy, 3.0);
    EXPECT_EQ(cz, 3.0);
}

}  // namespace
