/*
 * Pins how arrays with bounds of their own and values of changing kind behave: bounds, resizing,
 * copying, conversion, and the error raised by a use that is not allowed. Failing calls run
 * through one helper that turns a thrown halvo::Error into its number, so they are compared like
 * ordinary results.
 */
#include <gtest/gtest.h>

#include "Error.h"
#include "Value.h"

namespace {

// Returns 0 when f throws nothing, so a call that should have failed shows up as 0 against the
// expected number. An exception of another type passes through.
int ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const halvo::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(ValueArray, KeepsItsOwnBoundsPerDimension) {
    halvo::ValueArray a = halvo::ValueArray::TwoD(-2, 1, 5, 7);
    EXPECT_EQ(a.Dimensions(), 2);
    EXPECT_EQ(a.LBound(1), -2);
    EXPECT_EQ(a.UBound(1), 1);
    EXPECT_EQ(a.LBound(2), 5);
    EXPECT_EQ(a.UBound(2), 7);
    // -2 to 1 is four places and 5 to 7 is three, so 4 x 3 = 12.
    EXPECT_EQ(a.Count(), 12u);
    a(-2, 5) = 1.5;
    a(1, 7) = "last";
    EXPECT_EQ(a.Elements().front().ToDouble(), 1.5);
    EXPECT_EQ(a.Elements().back().Text(), "last");
}

TEST(ValueArray, EmptyArrayHasBoundsZeroAndMinusOne) {
    halvo::ValueArray a;
    EXPECT_EQ(a.LBound(), 0);
    EXPECT_EQ(a.UBound(), -1);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(ValueArray, OutOfRangeRaisesSubscriptError) {
    halvo::ValueArray a = halvo::ValueArray::OneD(1, 3);
    EXPECT_EQ(ErrorNumberOf([&] { (void)a(0); }), halvo::kErrSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { (void)a(4); }), halvo::kErrSubscript);
    // Two subscripts on an array of one dimension fail even though 1 is within its bounds.
    EXPECT_EQ(ErrorNumberOf([&] { (void)a(1, 1); }), halvo::kErrSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { (void)a.UBound(2); }), halvo::kErrSubscript);
}

TEST(ValueArray, RedimPreserveKeepsCommonElementsOfTheLastDimension) {
    halvo::ValueArray a = halvo::ValueArray::TwoD(0, 1, 1, 2);
    a(0, 1) = 1.0;
    a(0, 2) = 2.0;
    a(1, 1) = 3.0;
    a(1, 2) = 4.0;
    a.RedimPreserve({{0, 1}, {1, 3}});
    EXPECT_EQ(a(0, 2).ToDouble(), 2.0);
    EXPECT_EQ(a(1, 1).ToDouble(), 3.0);
    EXPECT_TRUE(a(1, 3).IsEmpty());
    // The first dimension would grow from 0..1 to 0..2; with preserve, that is refused.
    EXPECT_EQ(ErrorNumberOf([&] { a.RedimPreserve({{0, 2}, {1, 3}}); }), halvo::kErrSubscript);
}

TEST(Value, ArraysCopyDeeply) {
    halvo::Value v(halvo::ValueArray::OneD(1, 2));
    v.Array()(1) = 10.0;
    halvo::Value copy = v;
    copy.Array()(1) = 20.0;
    EXPECT_EQ(v.Array()(1).ToDouble(), 10.0);
    EXPECT_EQ(copy.Array()(1).ToDouble(), 20.0);
}

TEST(Value, ConvertsAsValueArithmetic) {
    EXPECT_EQ(halvo::Value().ToDouble(), 0.0);
    // True counts as -1, not 1.
    EXPECT_EQ(halvo::Value(true).ToDouble(), -1.0);
    EXPECT_EQ(halvo::Value().ToText(), "");
    EXPECT_EQ(ErrorNumberOf([] { (void)halvo::Value::Null().ToDouble(); }), halvo::kErrInvalidNull);
    // Even an array without elements is no number, unlike the empty value, which converts to 0.
    EXPECT_EQ(ErrorNumberOf([] { (void)halvo::Value(halvo::ValueArray()).ToDouble(); }),
              halvo::kErrTypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { (void)halvo::Value(1.0).Text(); }), halvo::kErrTypeMismatch);
}

}  // namespace
