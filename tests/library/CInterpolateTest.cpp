/*
 * Checks halvo::CInterpolate against values worked by hand: linear lookup in x/y tables, then
 * polynomial fits in one and two variables and their evaluation. Tables go in as ValueArray
 * objects, whose lower index can vary, or as plain vectors, and the two routes are held to
 * identical results and errors. Named case structs drive the parameterised suites, while single
 * TESTs cover index bounds, degenerate data and faults. Faults are matched by halvo::Error number
 * through RaisesNumber, or captured whole in an Outcome where two calls must agree. Tests share
 * only constants and read-only tables, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CInterpolate.h"
#include "Error.h"

namespace {

using halvo::CInterpolate;
using halvo::EOutOfBoundsBehaviour;
using halvo::ValueArray;

// Builds a matcher for a callable, not for a value: EXPECT_THAT runs the lambda and passes only if
// it throws halvo::Error with this Number. That is why the faulty calls are wrapped in lambdas;
// called directly, they would throw before the matcher saw them.
auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

constexpr EOutOfBoundsBehaviour kClip = EOutOfBoundsBehaviour::eInterpClip;
constexpr EOutOfBoundsBehaviour kExtrapolate = EOutOfBoundsBehaviour::eInterpExtrapolate;
// A value apart from the two named behaviours. With it the tests expect normal interpolation
// inside the table and 0 outside, even for a one-point table.
constexpr auto kNoBehaviour = static_cast<EOutOfBoundsBehaviour>(2);

// Fits reproduce hand-worked values to about 14 digits; 12 leaves room for rounding.
constexpr double kFitRelative = 1e-12;

// The tolerance scales with the expected value, so -50 allows an error of 5e-11. An expected value
// of 0 would leave no tolerance at all, so results that should vanish are checked with EXPECT_NEAR
// and an absolute 1e-12 instead.
void ExpectRelativelyNear(double actual, double expected) {
    EXPECT_NEAR(actual, expected, kFitRelative * std::fabs(expected));
}

// SelfTest reports by filling the vector, so matching it against IsEmpty prints the entries
// themselves when something fails.
TEST(CInterpolate, SelfTestPasses) {
    std::vector<std::string> failed;
    CInterpolate().SelfTest(failed);
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

struct LinearCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    EOutOfBoundsBehaviour behaviour;
    double at;
    double expected;
    double tolerance;  // 0 for an exact result
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.name; }

class LinearInterpolation : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearInterpolation, GivesTheWorkedValue) {
    const LinearCase& c = GetParam();
    const double got = CInterpolate().OneDLinearInterpolate(
        c.behaviour, ValueArray::FromDoubles(c.x), ValueArray::FromDoubles(c.y), c.at);
    // Exact cases compare with EXPECT_EQ, so even a last-digit change in the arithmetic shows up.
    // Give a case a tolerance only where the worked value cannot be reached without rounding.
    if (c.tolerance == 0.0) {
        EXPECT_EQ(got, c.expected);
    } else {
        EXPECT_NEAR(got, c.expected, c.tolerance);
    }
}

const std::vector<double> kRisingX{1, 2, 3};
// Paired with the same kY, this reverses the slope: x = 3 belongs to 2.2 and x = 1 to 30.5.
// "Below" the falling table therefore means past its last point, not before its first.
const std::vector<double> kFallingX{3, 2, 1};
const std::vector<double> kY{2.2, 10.5, 30.5};

// Outside the table the nearest end segment is extended. Rising at 4: 30.5 + 1 * 20 = 50.5, and at
// 0: 2.2 - 8.3 = -6.1. Falling at -1 lies two units past the last point, giving 30.5 + 2 * 20 =
// 70.5, and at 4 it gives 2.2 - 8.3 = -6.1. Clipping returns the y of the nearer end instead. The
// names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, LinearInterpolation,
    ::testing::Values(
        LinearCase{"RisingInside", kRisingX, kY, kExtrapolate, 2.5, 20.5, 0},
        LinearCase{"RisingAtFirstPoint", kRisingX, kY, kExtrapolate, 1, 2.2, 0},
        LinearCase{"RisingAtLastPoint", kRisingX, kY, kExtrapolate, 3, 30.5, 0},
        LinearCase{"RisingExtrapolatedBelow", kRisingX, kY, kExtrapolate, 0, -6.1, 1e-12},
        LinearCase{"RisingExtrapolatedAbove", kRisingX, kY, kExtrapolate, 4, 50.5, 1e-12},
        LinearCase{"RisingClippedBelow", kRisingX, kY, kClip, -1, 2.2, 0},
        LinearCase{"RisingClippedAbove", kRisingX, kY, kClip, 4, 30.5, 0},
        LinearCase{"RisingNoBehaviourOutside", kRisingX, kY, kNoBehaviour, 4, 0, 0},
        LinearCase{"RisingNoBehaviourInside", kRisingX, kY, kNoBehaviour, 2.5, 20.5, 0},
        LinearCase{"FallingInside", kFallingX, kY, kExtrapolate, 2.5, 6.35, 1e-12},
        LinearCase{"FallingAtLastPoint", kFallingX, kY, kExtrapolate, 1, 30.5, 0},
        LinearCase{"FallingExtrapolatedAboveFirst", kFallingX, kY, kExtrapolate, 4, -6.1, 1e-12},
        LinearCase{"FallingExtrapolatedBelowLast", kFallingX, kY, kExtrapolate, -1, 70.5, 1e-12},
        LinearCase{"FallingClippedBelowLast", kFallingX, kY, kClip, -1, 30.5, 0},
        LinearCase{"FallingClippedAboveFirst", kFallingX, kY, kClip, 4, 2.2, 0},
        LinearCase{"TwoPointsInside", {0, 10}, {0, 100}, kExtrapolate, 5, 50, 0},
        LinearCase{"TwoPointsExtrapolatedAbove", {0, 10}, {0, 100}, kExtrapolate, 20, 200, 0},
        LinearCase{"TwoPointsClippedAbove", {0, 10}, {0, 100}, kClip, 20, 100, 0},
        LinearCase{"TwoPointsExtrapolatedBelow", {0, 10}, {0, 100}, kExtrapolate, -5, -50, 0},
        LinearCase{"TwoPointsClippedBelow", {0, 10}, {0, 100}, kClip, -5, 0, 0},
        LinearCase{"OnePointExtrapolatedIsFlat", {4}, {7.5}, kExtrapolate, 9, 7.5, 0},
        LinearCase{"OnePointAtItsX", {4}, {7.5}, kExtrapolate, 4, 7.5, 0},
        LinearCase{"OnePointClippedAtItsX", {4}, {7.5}, kClip, 4, 7.5, 0},
        LinearCase{"OnePointClipped", {4}, {7.5}, kClip, -3, 7.5, 0},
        LinearCase{"OnePointNoBehaviourOutside", {4}, {7.5}, kNoBehaviour, -3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both tables start at index 7, and the result must match the zero-based one: 10.5 + 0.5 * 20 =
// 20.5. Code that assumed a first index of 0 would read the wrong elements here.
TEST(CInterpolate, TablesKeepTheirOwnIndexRange) {
    const CInterpolate interpolate;
    const double got = interpolate.OneDLinearInterpolate(
        kExtrapolate, ValueArray::FromDoubles(kRisingX, 7), ValueArray::FromDoubles(kY, 7), 2.5);
    EXPECT_EQ(got, 20.5);
}

TEST(CInterpolate, PlainVectorsReadLikeTheirArrays) {
    const CInterpolate interpolate;
    // The falling table spans 1 to 3, so this list takes in both outsides (-3 and 8), all three
    // table points and one place within each segment.
    for (double at : {-3.0, 1.0, 1.7, 2.0, 2.9, 3.0, 8.0}) {
        EXPECT_EQ(
            interpolate.OneDLinearInterpolate(kExtrapolate, kFallingX, kY, at),
            interpolate.OneDLinearInterpolate(kExtrapolate, ValueArray::FromDoubles(kFallingX),
                                              ValueArray::FromDoubles(kY), at))
            << at;
    }
    // A single point has no slope to extend, so extrapolation stays flat at its y.
    EXPECT_EQ(interpolate.OneDLinearInterpolate(kExtrapolate, std::vector<double>{0.0},
                                                std::vector<double>{3.25}, 12.0),
              3.25);
}

// What an interpolation gives: its value, or the error it raises.
struct Outcome {
    // A number of 0 stands for "no error". The defaulted comparison is exact on the double as well
    // as on the error texts, so two routes agree only if they give the same value or raise the
    // same error in every field.
    double value = 0.0;
    std::int32_t number = 0;
    std::string source;
    std::string description;
    bool operator==(const Outcome&) const = default;
};

// Lets GoogleTest print both sides of a failed comparison readably.
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << o.value << " / error " << o.number << " " << o.source << " " << o.description;
}

template <typename Call>
Outcome OutcomeOf(Call call) {
    try {
        return {call(), 0, {}, {}};
    } catch (const halvo::Error& e) {
        return {0.0, e.Number(), e.Source(), e.Description()};
    }
}

TEST(CInterpolate, PlainVectorsGiveTheResultsAndErrorsOfTheirArrays) {
    // The tables include awkward shapes. EqualEnds starts and ends at x = 1, so its ends do not
    // tell whether it rises or falls; CoincidentX has a segment of zero width; FewerYThanX runs
    // out of y values. No expected values are listed, because this test only demands that the
    // routes agree.
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
    } tables[] = {
        {"Rising", {-10, -4, 0.5, 2, 30}, {3, -1, 8, 8, -20}},
        {"Falling", {9, 7, 4, 1.5, 0}, {1, 2, 3, 4, 5}},
        {"EqualEnds", {1, 3, 1}, {1, 2, 3}},
        {"TwoPoints", {0, 10}, {0, 100}},
        {"MoreYThanX", {1, 2, 3}, {2.2, 10.5, 30.5, 99}},
        {"CoincidentX", {1, 2, 2}, {1, 2, 3}},
        {"SlopeBeyondRange", {0, 1e-300}, {0, 1e300}},
        {"FewerYThanX", {1, 2, 3}, {1, 2}},
        {"OnePoint", {4}, {7.5}},
        {"Empty", {}, {}},
    };
    // These points hit many table points exactly, fall between others and pass beyond both ends of
    // the widest table (-10 to 30). With 10 tables and 3 behaviours they make 480 combinations,
    // which is why each failure message names its own.
    const double points[] = {-20, -10, -4, -1, 0, 0.25, 1, 1.5, 2, 2.5, 3, 5, 9, 10, 30, 40};
    const CInterpolate interpolate;
    for (const auto& table : tables) {
        for (const EOutOfBoundsBehaviour behaviour : {kClip, kExtrapolate, kNoBehaviour}) {
            for (const double at : points) {
                const Outcome fromVectors = OutcomeOf([&] {
                    return interpolate.OneDLinearInterpolate(behaviour, table.x, table.y, at);
                });
                const Outcome fromArrays = OutcomeOf([&] {
                    return interpolate.OneDLinearInterpolate(behaviour,
                                                             ValueArray::FromDoubles(table.x),
                                                             ValueArray::FromDoubles(table.y), at);
                });
                EXPECT_EQ(fromVectors, fromArrays)
                    << table.name << " behaviour " << static_cast<int>(behaviour) << " at " << at;
                // The same at a place found beforehand, which a table of fewer than two
                // points has none of.
                const Outcome atPlace = OutcomeOf([&] {
                    // Locate is called inside the lambda so that an error it raised would be
                    // captured in the Outcome too, rather than ending the whole test.
                    const CInterpolate::Place place = table.x.size() >= 2
                                                          ? interpolate.Locate(table.x, at)
                                                          : CInterpolate::Place{};
                    return interpolate.OneDLinearInterpolate(behaviour, table.x, table.y, at,
                                                             place);
                });
                EXPECT_EQ(atPlace, fromVectors)
                    << table.name << " behaviour " << static_cast<int>(behaviour) << " at " << at;
            }
        }
    }
    // The faults are among them.
    EXPECT_THAT(
        [&] {
            (void)interpolate.OneDLinearInterpolate(kExtrapolate, {1, 2, 2}, {1, 2, 3}, 5);
        },
        RaisesNumber(380));
    // The slope would be 1e300 / 1e-300 = 1e600, beyond the largest double of about 1.8e308.
    // Without these two direct checks the comparisons above would still pass if neither route ever
    // raised anything.
    EXPECT_THAT(
        [&] {
            (void)interpolate.OneDLinearInterpolate(kExtrapolate, {0, 1e-300}, {0, 1e300}, 1);
        },
        RaisesNumber(halvo::kErrOverflow));
}

TEST(CInterpolate, InterpolationStaysOnTheSegmentLine) {
    // Every interpolated point lies on the line through its segment's ends.
    const std::vector<double> x{-10, -4, 0.5, 2, 30};
    const std::vector<double> y{3, -1, 8, 8, -20};
    const CInterpolate interpolate;
    // Written as k + 1 < size because segment k needs the point after it. For k = 1 and t = 0.5
    // the segment from (-4, -1) to (0.5, 8) gives at = -1.75 and expected = 3.5. Since t stays
    // strictly between 0 and 1, clipping never comes into play.
    for (std::size_t k = 0; k + 1 < x.size(); ++k) {
        for (double t : {0.1, 0.25, 0.5, 0.9}) {
            const double at = x[k] + t * (x[k + 1] - x[k]);
            const double expected = y[k] + t * (y[k + 1] - y[k]);
            EXPECT_NEAR(interpolate.OneDLinearInterpolate(kClip, x, y, at), expected, 1e-12)
                << "segment " << k << " at " << at;
        }
    }
}

TEST(CInterpolate, WithBoundsSearchesTheWholeTableAndExtendsFromTheNamedEnds) {
    const ValueArray x = ValueArray::FromDoubles({0, 1, 2, 3, 4});
    const ValueArray y = ValueArray::FromDoubles({0, 10, 40, 90, 160});
    // The last two arguments are indexes, not x values. Inside, 3.5 uses the segment from 3 to 4:
    // 90 + 0.5 * 70 = 125. Outside, the segment from (1, 10) to (2, 40) with slope 30 takes over:
    // at 5 it gives 10 + 4 * 30 = 130, at -1 it gives 10 - 2 * 30 = -50, and clipping at 5 gives
    // y(2) = 40. The table's own last segment would have given 230 at 5.
    const CInterpolate interpolate;
    // Inside the whole table the bounds play no part.
    EXPECT_EQ(interpolate.OneDLinearInterpolateWithBounds(kExtrapolate, x, y, 3.5, 1, 2), 125);
    // Outside it, the segments at the named ends are extended.
    EXPECT_EQ(interpolate.OneDLinearInterpolateWithBounds(kExtrapolate, x, y, 5, 1, 2), 130);
    EXPECT_EQ(interpolate.OneDLinearInterpolateWithBounds(kExtrapolate, x, y, -1, 1, 2), -50);
    EXPECT_EQ(interpolate.OneDLinearInterpolateWithBounds(kClip, x, y, 5, 1, 2), 40);
}

// The arguments run x1, x2, y1, y2, then the place: (0, 4, 1, 3, 2) gives 1 + 2 * 2 / 4 = 2. Equal
// x values are accepted only when the y values agree too and the place is that very x, as in the
// first call.
TEST(CInterpolate, FromPoints) {
    const CInterpolate interpolate;
    EXPECT_EQ(interpolate.OneDLinearInterpolateFromPoints(1, 1, 5, 5, 1), 5);
    EXPECT_EQ(interpolate.OneDLinearInterpolateFromPoints(0, 4, 1, 3, 2), 2);
    // Each entry breaks one of the two conditions: the first has differing y values, the second
    // asks for x = 2 away from the shared x = 1.
    for (const auto& points :
         {std::vector<double>{1, 1, 5, 6, 1}, std::vector<double>{1, 1, 5, 5, 2}}) {
        // Caught by hand because the description and source are checked as well as the number. The
        // source names CMathUtils although the call goes through CInterpolate.
        try {
            (void)interpolate.OneDLinearInterpolateFromPoints(points[0], points[1], points[2],
                                                              points[3], points[4]);
            // Without this line a call that returned normally would let the test pass unnoticed.
            ADD_FAILURE() << "nothing raised";
        } catch (const halvo::Error& e) {
            EXPECT_EQ(e.Number(), 380);
            EXPECT_EQ(e.Description(), "X values are coincident");
            EXPECT_EQ(e.Source(), "Halvocore.CMathUtils.OneDLinearInterpolateFromPoints");
        }
    }
}

// The place 5 lies beyond the table, so the last segment is extended, and its two ends share x =
// 2.
TEST(CInterpolate, CoincidentPointsInATableRaise380) {
    EXPECT_THAT(
        [] {
            (void)CInterpolate().OneDLinearInterpolate(kExtrapolate,
                                                       ValueArray::FromDoubles({1, 2, 2}),
                                                       ValueArray::FromDoubles({1, 2, 3}), 5);
        },
        RaisesNumber(380));
}

// In the short-y case, 2.5 falls between x(1) = 2 and x(2) = 3, so y(2) is needed while y stops at
// index 1. A negative lower bound and an empty table are expected to raise the same number.
TEST(CInterpolate, LinearFaultsRaise) {
    const CInterpolate interpolate;
    // A slope beyond the range of doubles.
    EXPECT_THAT([&] { (void)interpolate.OneDLinearInterpolateFromPoints(0, 1e-300, 0, 1e300, 1); },
                RaisesNumber(halvo::kErrOverflow));
    // y shorter than x at the segment used.
    EXPECT_THAT(
        [&] {
            (void)interpolate.OneDLinearInterpolate(kExtrapolate,
                                                    ValueArray::FromDoubles({1, 2, 3}),
                                                    ValueArray::FromDoubles({1, 2}), 2.5);
        },
        RaisesNumber(halvo::kErrSubscript));
    // x with a bound below 0.
    EXPECT_THAT(
        [&] {
            (void)interpolate.OneDLinearInterpolate(kExtrapolate,
                                                    ValueArray::FromDoubles({1, 2, 3}, -1),
                                                    ValueArray::FromDoubles({1, 2, 3}, -1), 2.5);
        },
        RaisesNumber(-2147220991));
    // An empty table.
    EXPECT_THAT(
        [&] { (void)interpolate.OneDLinearInterpolate(kClip, ValueArray(), ValueArray(), 1); },
        RaisesNumber(-2147220991));
}

TEST(CInterpolate, WithoutUtilitiesEveryTableInterpolationRaises91) {
    CInterpolate interpolate;
    // A default-constructed object already works without this setter; passing null removes the
    // helper that table lookup depends on.
    interpolate.SetMoUtils(nullptr);
    EXPECT_THAT(
        [&] {
            (void)interpolate.OneDLinearInterpolate(kClip, ValueArray::FromDoubles(kRisingX),
                                                    ValueArray::FromDoubles(kY), 2);
        },
        RaisesNumber(halvo::kErrObjectNotSet));
    // The same object must recover once it has a helper again, so the earlier error may leave no
    // lasting state behind.
    interpolate.SetMoUtils(std::make_shared<halvo::CMathUtils>());
    EXPECT_EQ(interpolate.OneDLinearInterpolate(kClip, kRisingX, kY, 2.5), 20.5);
}

struct OneDFitCase {
    const char* name;
    std::int32_t lower;
};

void PrintTo(const OneDFitCase& c, std::ostream* os) { *os << c.name; }

class OneDFit : public ::testing::TestWithParam<OneDFitCase> {};

// The input index base varies, yet the coefficients must come back indexed from 1, constant term
// first. At x = 2.5 the parabola gives 37.5 - 125 + 93.75 = 6.25.
TEST_P(OneDFit, FitsTheParabolaWhateverTheIndexBase) {
    // Least squares through (1,0) (2,5) (3,15) (4,80) by hand: 37.5 - 50 x + 15 x^2.
    const std::int32_t lower = GetParam().lower;
    ValueArray coeffs;
    // No deviation can be negative, so an output left unwritten cannot pass for a result.
    double stdDev = -1;
    CInterpolate().OneDPolynomialFit(ValueArray::FromDoubles({1, 2, 3, 4}, lower),
                                     ValueArray::FromDoubles({0, 5, 15, 80}, lower), 2, coeffs,
                                     stdDev);
    // ASSERT stops the test here, since reading coefficients under wrong bounds would only add
    // misleading failures.
    ASSERT_EQ(coeffs.LBound(), 1);
    ASSERT_EQ(coeffs.UBound(), 3);
    ExpectRelativelyNear(coeffs(1).ToDouble(), 37.5);
    ExpectRelativelyNear(coeffs(2).ToDouble(), -50);
    ExpectRelativelyNear(coeffs(3).ToDouble(), 15);
    ExpectRelativelyNear(CInterpolate().OneDPolynomialInterpolate(2.5, coeffs), 6.25);
    // Residuals -2.5, 7.5, -7.5, 2.5 over N - 1 = 3 degrees of freedom.
    ExpectRelativelyNear(stdDev, std::sqrt(125.0 / 3.0));
}

INSTANTIATE_TEST_SUITE_P(IndexBases, OneDFit,
                         ::testing::Values(OneDFitCase{"FromZero", 0}, OneDFitCase{"FromOne", 1},
                                           OneDFitCase{"FromFive", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// With order 0 the x values have no influence. The mean of 2, 4, 4, 6 is 4, and the squared
// deviations 4 + 0 + 0 + 4 are divided by N - 1 = 3.
TEST(CInterpolate, OneDFitOfOrderZeroIsTheMeanAndSampleDeviation) {
    ValueArray coeffs;
    double stdDev = 0;
    CInterpolate().OneDPolynomialFit(ValueArray::FromDoubles({5, 6, 7, 8}),
                                     ValueArray::FromDoubles({2, 4, 4, 6}), 0, coeffs, stdDev);
    ASSERT_EQ(coeffs.LBound(), 1);
    ASSERT_EQ(coeffs.UBound(), 1);
    ExpectRelativelyNear(coeffs(1).ToDouble(), 4);
    ExpectRelativelyNear(stdDev, std::sqrt(8.0 / 3.0));
}

TEST(CInterpolate, OneDFitOfALineIsExact) {
    ValueArray coeffs;
    double stdDev = -1;
    CInterpolate().OneDPolynomialFit(ValueArray::FromDoubles({0, 1, 2}),
                                     ValueArray::FromDoubles({1, 3, 5}), 1, coeffs, stdDev);
    EXPECT_NEAR(coeffs(1).ToDouble(), 1, 1e-12);
    EXPECT_NEAR(coeffs(2).ToDouble(), 2, 1e-12);
    EXPECT_NEAR(stdDev, 0, 1e-12);
}

// The output array arrives with five elements from index 0 and must leave with bounds 1 to 2, so
// old size and contents do not matter. This call also uses the form without a deviation argument.
TEST(CInterpolate, OneDFitReplacesTheCoefficients) {
    ValueArray coeffs = ValueArray::FromDoubles({9, 9, 9, 9, 9}, 0);
    CInterpolate().OneDPolynomialFit(ValueArray::FromDoubles({0, 1, 2}),
                                     ValueArray::FromDoubles({1, 3, 5}), 1, coeffs);
    EXPECT_EQ(coeffs.LBound(), 1);
    EXPECT_EQ(coeffs.UBound(), 2);
}

TEST(CInterpolate, OneDFitFaultsRaise) {
    const CInterpolate interpolate;
    ValueArray coeffs;
    // One point: no degree of freedom left for the deviation (0 / 0).
    EXPECT_THAT(
        [&] {
            interpolate.OneDPolynomialFit(ValueArray::FromDoubles({2}),
                                          ValueArray::FromDoubles({3}), 0, coeffs);
        },
        RaisesNumber(halvo::kErrOverflow));
    // More coefficients than distinct x values.
    EXPECT_THAT(
        [&] {
            // All four x values are 1, so a constant and a slope cannot be told apart, however
            // many points there are.
            interpolate.OneDPolynomialFit(ValueArray::FromDoubles({1, 1, 1, 1}),
                                          ValueArray::FromDoubles({1, 2, 3, 4}), 1, coeffs);
        },
        RaisesNumber(halvo::kErrOverflow));
    EXPECT_THAT(
        [&] {
            interpolate.OneDPolynomialFit(ValueArray::FromDoubles({1, 2, 3}),
                                          ValueArray::FromDoubles({1, 2}), 1, coeffs);
        },
        RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT(
        [&] {
            // Order -1 would mean zero coefficients, and it is expected to raise the subscript
            // error.
            interpolate.OneDPolynomialFit(ValueArray::FromDoubles({1, 2, 3}),
                                          ValueArray::FromDoubles({1, 2, 3}), -1, coeffs);
        },
        RaisesNumber(halvo::kErrSubscript));
    // No points at all is a different fault from a single point: division by zero here, overflow
    // for the 0 / 0 above.
    EXPECT_THAT([&] { interpolate.OneDPolynomialFit(ValueArray(), ValueArray(), 0, coeffs); },
                RaisesNumber(halvo::kErrDivisionByZero));
}

TEST(CInterpolate, OneDPolynomialInterpolate) {
    const CInterpolate interpolate;
    // Index 1 holds the constant, so this is 1 + 2x + 3x^2: at 2 it gives 1 + 4 + 12 = 17, at -1
    // it gives 1 - 2 + 3 = 2. At 1e200 the square alone would be 1e400, hence the overflow below.
    const ValueArray coeffs = ValueArray::FromDoubles({1, 2, 3}, 1);
    EXPECT_EQ(interpolate.OneDPolynomialInterpolate(2, coeffs), 17);
    EXPECT_EQ(interpolate.OneDPolynomialInterpolate(0, coeffs), 1);
    EXPECT_EQ(interpolate.OneDPolynomialInterpolate(-1, coeffs), 2);
    // Index 0 is no coefficient.
    EXPECT_EQ(interpolate.OneDPolynomialInterpolate(2, ValueArray::FromDoubles({5})), 0);
    EXPECT_THAT([&] { (void)interpolate.OneDPolynomialInterpolate(1e200, coeffs); },
                RaisesNumber(halvo::kErrOverflow));
}

TEST(CInterpolate, TwoDFitOfTheCosineSurface) {
    // z = -cos(0.3 pi x) cos(0.1 pi y) on the whole-number grid of -5..5 by -5..5.
    ValueArray x = ValueArray::OneD(0, 120);
    ValueArray y = ValueArray::OneD(0, 120);
    ValueArray z = ValueArray::OneD(0, 120);
    for (std::int32_t i = 0; i <= 120; ++i) {
        // Integer division is intended: i / 11 counts the columns of the grid and i % 11 the place
        // within one. For example, i = 13 gives x = 1 - 5 = -4 and y = 2 - 5 = -3.
        const double gridX = i / 11 - 5;
        const double gridY = i % 11 - 5;
        x(i) = gridX;
        y(i) = gridY;
        z(i) = -std::cos(0.3 * std::numbers::pi * gridX) * std::cos(0.1 * std::numbers::pi * gridY);
    }
    ValueArray coeffs;
    double rms = -1;
    const CInterpolate interpolate;
    interpolate.TwoDPolynomialFit(x, y, z, 3, coeffs, rms);
    ASSERT_EQ(coeffs.UBound(1), 3);
    ASSERT_EQ(coeffs.UBound(2), 3);
    // This is the value of the cubic fit, not of the surface, which is about -0.39 at this point.
    // A polynomial of order 3 follows the cosines only roughly, which is also why rms must be
    // above 0.
    ExpectRelativelyNear(interpolate.TwoDPolynomialInterpolate(1.1, 2.2, coeffs),
                         -0.00590613907411203);
    // The surface is even in x and in y, so no odd power survives, and no term beyond the
    // order is set.
    EXPECT_NEAR(coeffs(0, 1).ToDouble(), 0, 1e-12);
    EXPECT_NEAR(coeffs(1, 0).ToDouble(), 0, 1e-12);
    EXPECT_NEAR(coeffs(1, 1).ToDouble(), 0, 1e-12);
    // Compared exactly, unlike the odd terms: those are computed and may carry rounding, while
    // these have a total power of 4 and 6, above the order of 3, and must be plain zeros.
    EXPECT_EQ(coeffs(2, 2).ToDouble(), 0);
    EXPECT_EQ(coeffs(3, 3).ToDouble(), 0);
    EXPECT_GT(rms, 0);
}

TEST(CInterpolate, TwoDFitOfAPlaneIsExact) {
    // z = 1 + 2x + 3y at four points, not on one line.
    const ValueArray x = ValueArray::FromDoubles({0, 1, 0, 2});
    const ValueArray y = ValueArray::FromDoubles({0, 0, 1, 3});
    const ValueArray z = ValueArray::FromDoubles({1, 3, 4, 14});
    ValueArray coeffs;
    double rms = -1;
    CInterpolate().TwoDPolynomialFit(x, y, z, 1, coeffs, rms);
    // The first index is the power of y and the second the power of x, so the 2 of 2x sits at (0,
    // 1) and the 3 of 3y at (1, 0). Swapping them would still fit the cosine test's zero checks
    // but fail here.
    EXPECT_NEAR(coeffs(0, 0).ToDouble(), 1, 1e-12);
    EXPECT_NEAR(coeffs(0, 1).ToDouble(), 2, 1e-12);
    EXPECT_NEAR(coeffs(1, 0).ToDouble(), 3, 1e-12);
    EXPECT_EQ(coeffs(1, 1).ToDouble(), 0);
    EXPECT_NEAR(rms, 0, 1e-12);
}

// The mean of 1, 3, 5, 7 is 4 and the squares sum to 20. The divisor is N = 4, whereas the
// deviation of the one-variable fit divides by N - 1.
TEST(CInterpolate, TwoDFitOfOrderZeroIsTheMeanAndItsRms) {
    ValueArray coeffs;
    double rms = -1;
    CInterpolate().TwoDPolynomialFit(ValueArray::FromDoubles({0, 1, 2, 3}),
                                     ValueArray::FromDoubles({5, 1, 0, 2}),
                                     ValueArray::FromDoubles({1, 3, 5, 7}), 0, coeffs, rms);
    ASSERT_EQ(coeffs.UBound(1), 0);
    EXPECT_EQ(coeffs(0, 0).ToDouble(), 4);
    // Deviations -3, -1, 1, 3 over all four points.
    EXPECT_NEAR(rms, std::sqrt(5.0), 1e-12);
}

// In the first case x equals y at every point, so their coefficients cannot be separated, although
// four points are enough in number for the three coefficients of order 1.
TEST(CInterpolate, TwoDFitFaultsRaise) {
    const CInterpolate interpolate;
    ValueArray coeffs;
    // Points on one line do not span x and y apart.
    EXPECT_THAT(
        [&] {
            interpolate.TwoDPolynomialFit(ValueArray::FromDoubles({0, 1, 2, 3}),
                                          ValueArray::FromDoubles({0, 1, 2, 3}),
                                          ValueArray::FromDoubles({1, 2, 3, 4}), 1, coeffs);
        },
        RaisesNumber(halvo::kErrOverflow));
    // Data must start at index 0.
    EXPECT_THAT(
        [&] {
            interpolate.TwoDPolynomialFit(ValueArray::FromDoubles({0, 1, 0}, 1),
                                          ValueArray::FromDoubles({0, 0, 1}, 1),
                                          ValueArray::FromDoubles({1, 2, 3}, 1), 1, coeffs);
        },
        RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT(
        [&] {
            interpolate.TwoDPolynomialFit(ValueArray::FromDoubles({0, 1, 0}),
                                          ValueArray::FromDoubles({0, 0, 1}),
                                          ValueArray::FromDoubles({1, 2}), 1, coeffs);
        },
        RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT(
        [&] {
            interpolate.TwoDPolynomialFit(ValueArray::FromDoubles({0}),
                                          ValueArray::FromDoubles({0}),
                                          ValueArray::FromDoubles({1}), -1, coeffs);
        },
        RaisesNumber(halvo::kErrSubscript));
}

TEST(CInterpolate, TwoDPolynomialInterpolateUsesOnlyTermsUpToTheOrder) {
    ValueArray coeffs = ValueArray::TwoD(0, 1, 0, 1);
    // The upper bound of 1 sets the order, so the result is 1 + 2 * 10 + 3 * 100 = 321. The entry
    // at (1, 1) has total power 2 and is skipped; counting it would add 4 * 10 * 100 and give
    // 4321.
    coeffs(0, 0) = 1.0;
    coeffs(0, 1) = 2.0;
    coeffs(1, 0) = 3.0;
    coeffs(1, 1) = 4.0;
    EXPECT_EQ(CInterpolate().TwoDPolynomialInterpolate(10, 100, coeffs), 321);
    // Coefficients indexed from 1 have no element (0, 0) for the constant term, so the lookup
    // raises the subscript error.
    EXPECT_THAT(
        [&] {
            (void)CInterpolate().TwoDPolynomialInterpolate(10, 100, ValueArray::TwoD(1, 2, 1, 2));
        },
        RaisesNumber(halvo::kErrSubscript));
}

}  // namespace
