/*
 * Checks that raised errors carry their number, source and standard text, and that the checked
 * arithmetic raises such errors where plain floating point would give infinity or NaN. The first
 * part runs over a table of error numbers, and the second reduces each failing call to the number
 * it raised.
 */
#include <gtest/gtest.h>

#include "CheckedMath.h"
#include "Error.h"

namespace {

struct RaiseCase {
    const char* name;
    int number;
    const char* description;
};

class StandardErrors : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(StandardErrors, CarryNumberSourceAndStandardText) {
    const RaiseCase& c = GetParam();
    try {
        halvo::Raise(c.number, "Module.Procedure");
        // Reached if Raise returns normally; without it such a case would pass unnoticed.
        FAIL() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), "Module.Procedure");
        EXPECT_EQ(e.Description(), c.description);
    }
}

INSTANTIATE_TEST_SUITE_P(Runtime, StandardErrors,
                         ::testing::Values(RaiseCase{"InvalidCall", 5,
                                                     "Invalid procedure call or argument"},
                                           RaiseCase{"Overflow", 6, "Overflow"},
                                           RaiseCase{"Subscript", 9, "Subscript out of range"},
                                           RaiseCase{"DivisionByZero", 11, "Division by zero"},
                                           RaiseCase{"TypeMismatch", 13, "Type mismatch"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. 0 means that
// nothing was raised; exceptions of other types pass through.
int NumberOf(void (*f)()) {
    try {
        f();
    } catch (const halvo::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(CheckedMath, RaisesInsteadOfInfOrNaN) {
    EXPECT_EQ(NumberOf([] { (void)halvo::Div(1.0, 0.0); }), halvo::kErrDivisionByZero);
    // Zero divided by zero counts as overflow, unlike a nonzero number divided by zero.
    EXPECT_EQ(NumberOf([] { (void)halvo::Div(0.0, 0.0); }), halvo::kErrOverflow);
    EXPECT_EQ(NumberOf([] { (void)halvo::Div(1e308, 1e-308); }), halvo::kErrOverflow);
    EXPECT_EQ(NumberOf([] { (void)halvo::Sqrt(-1e-300); }), halvo::kErrInvalidCall);
    // A negative base with a fractional exponent has no real result in floating point, although -8
    // has a real cube root. The whole exponent 3 below is accepted.
    EXPECT_EQ(NumberOf([] { (void)halvo::Pow(-8.0, 1.0 / 3.0); }), halvo::kErrInvalidCall);
    EXPECT_EQ(NumberOf([] { (void)halvo::Asin(1.0000001); }), halvo::kErrInvalidCall);
    EXPECT_DOUBLE_EQ(halvo::Pow(-2.0, 3.0), -8.0);
    EXPECT_DOUBLE_EQ(halvo::Div(1.0, 4.0), 0.25);
}

}  // namespace
