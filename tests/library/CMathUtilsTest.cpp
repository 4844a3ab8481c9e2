/*
 * Checks the numeric helpers of CMathUtils: comparison within a tolerance, tests for monotonic
 * order, table lookup, array copying, packing of 16-bit words and limit checks with a status text.
 * The larger rule sets are tables of named cases, each run through one parameterised test. Bad
 * input shows up in two ways, and the tests keep them apart: some calls answer false, at times
 * with a message in an output argument, while others raise halvo::Error, which RaisesNumber
 * matches by number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "CMathUtils.h"
#include "Error.h"

namespace {

using halvo::CMathUtils;
using halvo::EBoundsChecks;
using halvo::EMonotonicScale;
using halvo::Value;
using halvo::ValueArray;

// Compares the number alone; the error's source and description are not looked at.
auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

// The lower bound is the index of the first element, so three values with lower 4 sit at 4, 5 and
// 6.
Value Doubles(const std::vector<double>& values, std::int32_t lower = 0) {
    return Value(ValueArray::FromDoubles(values, lower));
}

TEST(CMathUtils, SelfTestPasses) {
    std::vector<std::string> failed;
    CMathUtils().SelfTest(failed);
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

struct EqualCase {
    const char* name;
    Value a;
    Value b;
    std::int32_t places;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EqualCase. Failures then show the case name instead of raw bytes.
void PrintTo(const EqualCase& c, std::ostream* os) { *os << c.name; }

class NumbersAreEqual : public ::testing::TestWithParam<EqualCase> {};

TEST_P(NumbersAreEqual, ComparesWithinTheDecimalPlaces) {
    const EqualCase& c = GetParam();
    EXPECT_EQ(CMathUtils().NumbersAreEqual(c.a, c.b, c.places), c.expected);
}

// The tolerance is 10 to the power of minus places, limit included: 4 places allow 0.0001, 0
// places allow 1, so 3 and 4 are equal, and -1 allows 10, so 3 and 12.5 are equal at a distance of
// 9.5. A Null operand counts as equal to anything here, so callers must test for Null themselves
// if it matters.
INSTANTIATE_TEST_SUITE_P(
    Values, NumbersAreEqual,
    ::testing::Values(EqualCase{"WithinFourPlaces", 1.0, 1.00005, 4, true},
                      EqualCase{"BeyondFourPlaces", 1.0, 1.0002, 4, false},
                      EqualCase{"DifferenceEqualToToleranceIsEqual", 3, 4, 0, true},
                      EqualCase{"BeyondWholeTolerance", 3, 4.5, 0, false},
                      EqualCase{"NegativePlacesWidenTheTolerance", 3, 12.5, -1, true},
                      EqualCase{"NullHasNoAnswerSoCountsEqual", Value::Null(), 100.0, 4, true},
                      EqualCase{"EmptyCountsAsZero", Value(), 0.00001, 4, true},
                      EqualCase{"TextReadsAsItsNumber", Value("2.5"), 2.5, 8, true},
                      EqualCase{"TrueIsMinusOne", Value(true), -1.0, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CMathUtils, NumbersAreEqualRaisesForTextThatIsNoNumber) {
    EXPECT_THAT([] { (void)CMathUtils().NumbersAreEqual(Value("abc"), 1.0, 2); },
                RaisesNumber(halvo::kErrTypeMismatch));
}

// The difference would be 2e308, beyond the largest double of about 1.8e308. The call raises
// instead of carrying on with an infinity.
TEST(CMathUtils, NumbersAreEqualRaisesOverflowInsteadOfComparingInfinities) {
    EXPECT_THAT([] { (void)CMathUtils().NumbersAreEqual(1e308, -1e308, 2); },
                RaisesNumber(halvo::kErrOverflow));
}

TEST(CMathUtils, ArraysAreEqual) {
    const CMathUtils utils;
    const Value a = Doubles({1.0, 2.0, 3.0});
    // Without decimal places elements may differ by up to 1.
    EXPECT_TRUE(utils.ArraysAreEqual(a, Doubles({2.0, 1.0, 4.0}), 1));
    // The last pair differs by 0.01, far more than the 0.0001 that four places allow.
    EXPECT_FALSE(utils.ArraysAreEqual(a, Doubles({1.0, 2.0, 3.01}), 1, 4));
    // The second array may be longer; the lower bounds must agree.
    EXPECT_TRUE(utils.ArraysAreEqual(a, Doubles({1.0, 2.0, 3.0, 99.0}), 1, 8));
    EXPECT_FALSE(utils.ArraysAreEqual(a, Doubles({1.0, 2.0, 3.0}, 1), 1, 8));
    // Anything that cannot be compared counts as a difference.
    EXPECT_FALSE(utils.ArraysAreEqual(a, Value(1.0), 1));
    // The array has one dimension, so asking for two gives false even against itself. No error is
    // raised, unlike in NumbersAreEqual.
    EXPECT_FALSE(utils.ArraysAreEqual(a, a, 2));
    // Orders other than 1 to 3 look at nothing.
    EXPECT_TRUE(utils.ArraysAreEqual(Value(1.0), Value("x"), 0));
    EXPECT_TRUE(utils.ArraysAreEqual(Value(1.0), Value("x"), 4));
}

TEST(CMathUtils, ArraysAreEqualWalksEveryElementOfThreeDimensions) {
    // The arguments are lower and upper bounds in pairs, one pair for each dimension, which makes
    // 2 x 2 x 2 = 8 elements.
    ValueArray a = ValueArray::ThreeD(0, 1, 1, 2, 2, 3);
    for (Value& v : a.Elements()) {
        v = 0.5;
    }
    // An independent copy: the change to b below leaves a alone, or the two would still compare
    // equal.
    ValueArray b = a;
    const CMathUtils utils;
    EXPECT_TRUE(utils.ArraysAreEqual(Value(a), Value(b), 3, 6));
    // The corner with the highest index in each dimension, which a walk that ends early in one of
    // them would miss.
    b(1, 2, 3) = 0.6;
    EXPECT_FALSE(utils.ArraysAreEqual(Value(a), Value(b), 3, 6));
}

// Order is strict, so the repeated 2 fails in both directions. The message is written on failure
// and left alone on success.
TEST(CMathUtils, ArrayIsMonotonic1D) {
    const CMathUtils utils;
    std::string message = "untouched";
    EXPECT_FALSE(utils.ArrayIsMonotonic1D(Doubles({1, 2, 2, 3}), EMonotonicScale::emsPositive, "x",
                                          message));
    EXPECT_EQ(message, "x must be monotonic positive");
    message = "untouched";
    EXPECT_FALSE(utils.ArrayIsMonotonic1D(Doubles({1, 2, 2, 3}), EMonotonicScale::emsNegative, "x",
                                          message));
    EXPECT_EQ(message, "x must be monotonic negative");
    message = "untouched";
    EXPECT_TRUE(utils.ArrayIsMonotonic1D(Doubles({3, 2, 1}, 4), EMonotonicScale::emsNegative, "x",
                                         message));
    EXPECT_EQ(message, "untouched");
    EXPECT_TRUE(utils.ArrayIsMonotonic1D(Doubles({7}), EMonotonicScale::emsNegative, "x"));
    // A scale that is neither positive nor negative checks nothing, so even 3, 2, 5 passes.
    EXPECT_TRUE(utils.ArrayIsMonotonic1D(Doubles({3, 2, 5}), static_cast<EMonotonicScale>(2), "x"));
    EXPECT_THAT(
        [&] { (void)utils.ArrayIsMonotonic1D(Value(1.0), EMonotonicScale::emsPositive, "x"); },
        RaisesNumber(halvo::kErrTypeMismatch));
}

struct LocateCase {
    const char* name;
    std::vector<double> table;
    double x;
    bool found;
    // Index of the lower end of the segment that holds x; when x is outside the table it is just
    // the value the call leaves behind.
    std::int32_t index;
};

void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.name; }

class ArrayLocate : public ::testing::TestWithParam<LocateCase> {};

TEST_P(ArrayLocate, FindsTheSegment) {
    const LocateCase& c = GetParam();
    // A value no case expects, so the check below proves that index is written even when nothing
    // is found.
    std::int32_t index = -99;
    EXPECT_EQ(CMathUtils().ArrayLocate(ValueArray::FromDoubles(c.table), c.x, index), c.found);
    EXPECT_EQ(index, c.index);
    index = -99;
    // The overload for a plain vector must give the same answers as the one for ValueArray.
    EXPECT_EQ(CMathUtils().ArrayLocate(c.table, c.x, index), c.found) << "plain vector";
    EXPECT_EQ(index, c.index) << "plain vector";
}

// In a rising table an inner point belongs to the segment below it: 2 in {1, 2, 3} gives 0, not 1.
// The last point gives 1, so index + 1 is still an element. In the long falling table 6.5 lies
// between 7 at index 2 and 6 at index 3, which gives 2. Outside the table the index is no nearest
// end: below a rising table it is 1, above it 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, ArrayLocate,
    ::testing::Values(LocateCase{"RisingFirstPoint", {1, 2, 3}, 1, true, 0},
                      LocateCase{"RisingSecondPointStaysInFirstSegment", {1, 2, 3}, 2, true, 0},
                      LocateCase{"RisingInside", {1, 2, 3}, 2.5, true, 1},
                      LocateCase{"RisingLastPoint", {1, 2, 3}, 3, true, 1},
                      LocateCase{"RisingBelow", {1, 2, 3}, 0, false, 1},
                      LocateCase{"RisingAbove", {1, 2, 3}, 4, false, 0},
                      LocateCase{"FallingLastPoint", {3, 2, 1}, 1, true, 1},
                      LocateCase{"FallingFirstPoint", {3, 2, 1}, 3, true, 0},
                      LocateCase{"FallingInside", {3, 2, 1}, 2.5, true, 0},
                      LocateCase{"LongRisingTable", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 6.5, true, 6},
                      LocateCase{"LongFallingTable", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 6.5, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An array with no elements raises the same number as one with a negative lower bound.
TEST(CMathUtils, ArrayLocateRejectsBoundsBelowZero) {
    std::int32_t index = 0;
    try {
        (void)CMathUtils().ArrayLocate(ValueArray::FromDoubles({1, 2, 3}, -1), 2, index);
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), -2147220991);
        EXPECT_EQ(e.Source(), "HalvocoreMathUtils.ArrayLocate");
        EXPECT_EQ(e.Description(), "One or more array bounds are below 0");
    }
    EXPECT_THAT([&] { (void)CMathUtils().ArrayLocate(ValueArray(), 2, index); },
                RaisesNumber(-2147220991));
}

// A lone point equal to x would need a neighbour to form a segment, so the call raises a subscript
// error. Any other x is just not found, and index becomes the lower bound, 3 in the second check.
TEST(CMathUtils, ArrayLocateOnOnePointAtThatPointReachesBeyondIt) {
    std::int32_t index = 0;
    EXPECT_THAT([&] { (void)CMathUtils().ArrayLocate(ValueArray::FromDoubles({5}), 5, index); },
                RaisesNumber(halvo::kErrSubscript));
    EXPECT_FALSE(CMathUtils().ArrayLocate(ValueArray::FromDoubles({5}, 3), 6, index));
    EXPECT_EQ(index, 3);
    // A plain vector alike; an empty one has its last index below 0.
    EXPECT_THAT([&] { (void)CMathUtils().ArrayLocate(std::vector<double>{5}, 5, index); },
                RaisesNumber(halvo::kErrSubscript));
    EXPECT_FALSE(CMathUtils().ArrayLocate(std::vector<double>{5}, 6, index));
    EXPECT_EQ(index, 0);
    EXPECT_THAT([&] { (void)CMathUtils().ArrayLocate(std::vector<double>{}, 2, index); },
                RaisesNumber(-2147220991));
}

TEST(CMathUtils, CopyArrayOfEmptyGivesOneZero) {
    const CMathUtils utils;
    // Starts with the wrong number of dimensions and other bounds, to show that the copy reshapes
    // its target.
    ValueArray target = ValueArray::OneD(4, 9);
    utils.CopyArray2D(target, Value());
    ASSERT_EQ(target.Dimensions(), 2);
    EXPECT_EQ(target.UBound(1), 0);
    EXPECT_EQ(target.UBound(2), 0);
    // The single element has to be a real Double zero; an Empty value would also read as 0.
    EXPECT_EQ(target(0, 0).GetKind(), Value::Kind::Double);
    EXPECT_EQ(target(0, 0).ToDouble(), 0.0);
    utils.CopyArray3D(target, Value());
    EXPECT_EQ(target.Dimensions(), 3);
    EXPECT_EQ(target.Count(), 1u);
}

TEST(CMathUtils, CopyArrayKeepsBoundsAndConvertsTexts) {
    ValueArray source = ValueArray::TwoD(1, 2, 5, 7);
    const char* texts[] = {"1", "2", "3", "4", "5", "6"};
    // Elements runs with the last index fastest: the third text lands at (1, 7) and the fourth at
    // (2, 5).
    for (std::size_t k = 0; k < source.Count(); ++k) {
        source.Elements()[k] = texts[k];
    }
    ValueArray target;
    CMathUtils().CopyArray2D(target, Value(source));
    ASSERT_EQ(target.LBound(1), 1);
    ASSERT_EQ(target.UBound(1), 2);
    ASSERT_EQ(target.LBound(2), 5);
    ASSERT_EQ(target.UBound(2), 7);
    EXPECT_EQ(target(1, 5).ToDouble(), 1.0);
    EXPECT_EQ(target(1, 7).ToDouble(), 3.0);
    EXPECT_EQ(target(2, 5).ToDouble(), 4.0);
    EXPECT_EQ(target(2, 7).GetKind(), Value::Kind::Double);
    EXPECT_EQ(target(2, 7).ToDouble(), 6.0);
}

TEST(CMathUtils, CopyArrayFailureLeavesTheTargetAsItWas) {
    const CMathUtils utils;
    // Bounds and values that none of the sources below share, so a partial overwrite would be
    // noticed.
    ValueArray target = ValueArray::FromDoubles({8, 9}, 3);
    ValueArray source = ValueArray::OneD(0, 2);
    // This element converts without trouble before the next one fails. The target must still be
    // unchanged, so it may be replaced only once the whole source has been converted.
    source(0) = 1.0;
    source(1) = "abc";
    EXPECT_THAT([&] { utils.CopyArray1D(target, Value(source)); },
                RaisesNumber(halvo::kErrTypeMismatch));
    source(1) = Value::Null();
    EXPECT_THAT([&] { utils.CopyArray1D(target, Value(source)); },
                RaisesNumber(halvo::kErrInvalidNull));
    // Too many dimensions raise a subscript error, while a value that is no array at all raises a
    // type mismatch.
    EXPECT_THAT([&] { utils.CopyArray1D(target, Value(ValueArray::TwoD(0, 1, 0, 1))); },
                RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT([&] { utils.CopyArray1D(target, Value(2.0)); },
                RaisesNumber(halvo::kErrTypeMismatch));
    ASSERT_EQ(target.LBound(), 3);
    EXPECT_EQ(target(4).ToDouble(), 9.0);
}

// The high word comes first and both words are signed 16-bit: (1, 2) gives 1 * 65536 + 2 = 65538,
// and a low word of 65535 reads back as -1.
TEST(CMathUtils, WordPacking) {
    const CMathUtils utils;
    EXPECT_EQ(utils.DWordMake(-32768, 0), INT32_MIN);
    EXPECT_EQ(utils.DWordMake(-1, -1), -1);
    EXPECT_EQ(utils.DWordMake(1, 2), 65538);
    EXPECT_EQ(utils.DWordMake(32767, -1), INT32_MAX);
    EXPECT_EQ(utils.DWordGetLowWord(65535), -1);
    EXPECT_EQ(utils.DWordGetHighWord(65536), 1);
    EXPECT_EQ(utils.DWordGetHighWord(static_cast<std::int32_t>(0xFFFF0000u)), -1);
    // 40000 would fit in 16 bits without a sign, but the range ends at 32767, so it raises instead
    // of wrapping to a negative word.
    EXPECT_THAT([&] { (void)utils.DWordMake(0, 40000); }, RaisesNumber(halvo::kErrOverflow));
    EXPECT_THAT([&] { (void)utils.DWordMake(-32769, 0); }, RaisesNumber(halvo::kErrOverflow));
}

// A negative low word must not borrow from the high one: (1, -1) packs to 131071, hex 1FFFF, and
// has to come apart as 1 and -1 again.
TEST(CMathUtils, WordPackingRoundTripsEveryEdgeWord) {
    const CMathUtils utils;
    const std::int32_t words[] = {-32768, -32767, -256, -1, 0, 1, 255, 256, 32766, 32767};
    for (std::int32_t high : words) {
        for (std::int32_t low : words) {
            const std::int32_t dword = utils.DWordMake(high, low);
            EXPECT_EQ(utils.DWordGetHighWord(dword), high) << high << " " << low;
            EXPECT_EQ(utils.DWordGetLowWord(dword), low) << high << " " << low;
        }
    }
}

struct BoundsCase {
    const char* name;
    const char* valueName;
    Value value;
    EBoundsChecks mode;
    // The limit for the one-sided and not-equal modes, and the lower limit for the between mode,
    // which is the one that also needs the second.
    Value first;
    Value second;
    bool expected;
    const char* message;  // the status text after the call, which starts as "before"
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class IsInBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(IsInBounds, ChecksAndExplains) {
    const BoundsCase& c = GetParam();
    std::string message = "before";
    EXPECT_EQ(CMathUtils().IsInBounds(c.value, c.valueName, message, c.mode, c.first, c.second),
              c.expected);
    EXPECT_EQ(message, c.message);
}

// The modes are flags: evcInclusive is combined with one of the others by | and checks nothing
// alone.
constexpr EBoundsChecks kGreater = EBoundsChecks::evcGreaterThan;
constexpr EBoundsChecks kLess = EBoundsChecks::evcLessThan;
constexpr EBoundsChecks kBetween = EBoundsChecks::evcBetween;
constexpr EBoundsChecks kInclusive = EBoundsChecks::evcInclusive;
constexpr EBoundsChecks kNotEqual = EBoundsChecks::evcNotEqual;

// A positive limit is printed with a blank where a minus sign would stand, which explains "than
// 10" beside "than -2.5". The inclusive text adds no blank of its own after "and", hence "and 5"
// and "and-2.5". The text "12" is compared with 9 as a number; as texts, "12" would sort first. A
// check that passes leaves the status text alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, IsInBounds,
    ::testing::Values(
        BoundsCase{"BetweenInclusiveAtUpperLimit", "x", 5, kBetween | kInclusive, 1, 5, true,
                   "before"},
        BoundsCase{"BetweenInclusiveAbove", "x", 6, kBetween | kInclusive, 1, 5, false,
                   "x must be equal to or between  1 and 5"},
        BoundsCase{"BetweenInclusiveNegativeUpperLimit", "x", -9, kBetween | kInclusive, -8, -2.5,
                   false, "x must be equal to or between -8 and-2.5"},
        BoundsCase{"BetweenAtLimit", "x", 1, kBetween, 1, 5, false,
                   "x must be greater than  1 and less than  5"},
        BoundsCase{"GreaterAtLimit", "x", 10, kGreater, 10, Value(), false,
                   "x must be greater than  10"},
        BoundsCase{"GreaterInclusiveAtLimit", "x", 10, kGreater | kInclusive, 10, Value(), true,
                   "before"},
        BoundsCase{"LessAtLimit", "x", 2.5, kLess, 2.5, Value(), false, "x must be less than  2.5"},
        BoundsCase{"LessInclusiveAbove", "x", 1, kLess | kInclusive, -2.5, Value(), false,
                   "x must be less than -2.5"},
        BoundsCase{"NotEqualZero", "n", 0, kNotEqual, 0, Value(), false, "n must not equal 0"},
        BoundsCase{"NotEqualEmptyText", "n", "", kNotEqual, Value(), Value(), false,
                   "n must not be empty "},
        BoundsCase{"NotEqualTextsCaseSensitive", "x", "abc", kNotEqual, "ABC", Value(), true,
                   "before"},
        BoundsCase{"TextOfANumberComparesAsNumber", "x", "12", kGreater, 9, Value(), true,
                   "before"},
        BoundsCase{"NullLimitPasses", "x", 3, kGreater, Value::Null(), Value(), true, "before"},
        BoundsCase{"ModeThreeChecksNothing", "x", 3, static_cast<EBoundsChecks>(3), 10, 1, true,
                   "before"},
        BoundsCase{"InclusiveAloneChecksNothing", "x", 3, kInclusive, 10, 1, true, "before"}),
    [](const auto& info) { return std::string(info.param.name); });

// The absent second limit is not read as 0; the call raises.
TEST(CMathUtils, IsInBoundsBetweenWithoutSecondLimitIsATypeMismatch) {
    std::string message;
    EXPECT_THAT([&] { (void)CMathUtils().IsInBounds(3, "x", message, kBetween, 1); },
                RaisesNumber(halvo::kErrTypeMismatch));
}

}  // namespace
