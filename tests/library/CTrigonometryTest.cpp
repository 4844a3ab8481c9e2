/*
 * Checks the inverse functions, angle conversions and polar coordinates of CTrigonometry against
 * values built from the same 15-digit pi. Exact comparison is used where the result should be that
 * constant or a simple fraction of it, and a small tolerance where rounding enters. Input that has
 * no result, or whose calculation leaves the range of a double, is expected to raise a numbered
 * halvo::Error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CTrigonometry.h"
#include "Error.h"

namespace {

using halvo::CTrigonometry;

auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

// The class's own pi, with 15 significant digits.
constexpr double kPi = 3.14159265358979;

TEST(CTrigonometry, SelfTestPasses) {
    std::vector<std::string> failed;
    CTrigonometry().SelfTest(failed);
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

// The comparison is exact, so a pi with the full precision of a double would fail here: it differs
// from this constant by about 3e-15.
TEST(CTrigonometry, PiIsTheFifteenDigitConstant) {
    const halvo::Value pi = CTrigonometry().Pi();
    EXPECT_EQ(pi.GetKind(), halvo::Value::Kind::Double);
    EXPECT_EQ(pi.ToDouble(), kPi);
}

struct ArcTanCase {
    const char* name;
    double x;
    // The order is x before y, the reverse of std::atan2.
    double y;
    double expected;
};

// GoogleTest finds this overload through the namespace of the struct and prints the case name
// instead of raw bytes.
void PrintTo(const ArcTanCase& c, std::ostream* os) { *os << c.name; }

class ArcTan2 : public ::testing::TestWithParam<ArcTanCase> {};

TEST_P(ArcTan2, GivesTheFullCircleAngle) {
    const ArcTanCase& c = GetParam();
    EXPECT_NEAR(CTrigonometry().ArcTan2(c.x, c.y), c.expected, 1e-14);
}

// The angle lies above -pi and up to pi, so the negative x axis gives +pi. The origin gives 0
// instead of an error, and points on the y axis must work although y / x has no value there.
INSTANTIATE_TEST_SUITE_P(Quadrants, ArcTan2,
                         ::testing::Values(ArcTanCase{"Origin", 0, 0, 0},
                                           ArcTanCase{"NegativeYAxis", 0, -3, -kPi / 2},
                                           ArcTanCase{"PositiveYAxis", 0, 0.5, kPi / 2},
                                           ArcTanCase{"SecondQuadrant", -1, 1, 3 * kPi / 4},
                                           ArcTanCase{"ThirdQuadrant", -1, -1, -3 * kPi / 4},
                                           ArcTanCase{"NegativeXAxis", -1, 0, kPi},
                                           ArcTanCase{"FirstQuadrant", 1, 1, kPi / 4},
                                           ArcTanCase{"FourthQuadrant", 2, -2, -kPi / 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CTrigonometry, ArcCosAndArcSinClampBeyondOne) {
    const CTrigonometry trig;
    EXPECT_EQ(trig.ArcCos(1), 0);
    // This is the next double above 1, the kind of excess that rounding leaves in a computed
    // cosine. It is treated as 1, and so are values far outside the range.
    EXPECT_EQ(trig.ArcCos(1.0000000000000002), 0);
    EXPECT_EQ(trig.ArcCos(-1), kPi);
    EXPECT_EQ(trig.ArcCos(-7), kPi);
    EXPECT_EQ(trig.ArcCos(0), kPi / 2);
    EXPECT_EQ(trig.ArcSin(3), kPi / 2);
    EXPECT_EQ(trig.ArcSin(-1), -kPi / 2);
    EXPECT_NEAR(trig.ArcCos(0.5), std::acos(0.5), 1e-14);
    EXPECT_NEAR(trig.ArcSin(-0.8), std::asin(-0.8), 1e-14);
}

TEST(CTrigonometry, NoNumberGoesInOrComesOut) {
    const CTrigonometry trig;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN is on neither side of the range, so it is not clamped but raises an error.
    EXPECT_THAT([&] { (void)trig.ArcSin(nan); }, RaisesNumber(halvo::kErrInvalidCall));
    EXPECT_THAT([&] { (void)trig.ArcCos(nan); }, RaisesNumber(halvo::kErrInvalidCall));
    // The angle itself would be close to pi / 2, but y / x is 1e600 and overflows first.
    EXPECT_THAT([&] { (void)trig.ArcTan2(1e-300, 1e300); }, RaisesNumber(halvo::kErrOverflow));
    EXPECT_THAT([&] { (void)trig.Degrees(1e307); }, RaisesNumber(halvo::kErrOverflow));
}

TEST(CTrigonometry, DegreesAndRadians) {
    const CTrigonometry trig;
    EXPECT_NEAR(trig.Degrees(kPi), 180, 1e-12);
    // Exact equality holds the calculation to one factor, pi / 180, formed before the
    // multiplication; another order could differ in the last bit.
    EXPECT_EQ(trig.Radians(90), 90 * (kPi / 180));
    EXPECT_NEAR(trig.Radians(90), kPi / 2, 1e-15);
    for (double angle : {-2.5, 0.0, 0.3, 1.0, 6.0}) {
        EXPECT_NEAR(trig.Radians(trig.Degrees(angle)), angle, 1e-15) << angle;
    }
}

TEST(CTrigonometry, PolarAndCartesian) {
    const CTrigonometry trig;
    double x = 0;
    double y = 0;
    trig.PolarToXY(kPi / 2, 2, x, y);
    EXPECT_NEAR(x, 0, 1e-14);
    EXPECT_NEAR(y, 2, 1e-14);
    double angle = 0;
    double radius = 0;
    trig.XYToPolar(0, 2, angle, radius);
    EXPECT_EQ(angle, kPi / 2);
    EXPECT_EQ(radius, 2);
    trig.XYToPolar(-3, 0, angle, radius);
    EXPECT_EQ(angle, kPi);
    EXPECT_EQ(radius, 3);
    // There and back again.
    trig.XYToPolar(-1.5, -2.5, angle, radius);
    // Both coordinates are negative, so a sign lost on either way would show in the result.
    trig.PolarToXY(angle, radius, x, y);
    EXPECT_NEAR(x, -1.5, 1e-13);
    EXPECT_NEAR(y, -2.5, 1e-13);
}

}  // namespace
