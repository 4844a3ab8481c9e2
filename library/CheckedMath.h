// Checked floating-point arithmetic: a division by zero, an overflow or an invalid
// operation raises the runtime error at once instead of leaving an inf or a NaN.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "Error.h"

namespace halvo {

// Raises 6 (overflow) for an infinite result and 5 (invalid call) for a NaN.
inline double Checked(double value, const char* source = "") {
    if (std::isnan(value)) {
        Raise(kErrInvalidCall, source);
    }
    if (std::isinf(value)) {
        Raise(kErrOverflow, source);
    }
    return value;
}

// a / b; 11 when b is 0, 6 for 0 / 0 and when the quotient overflows.
inline double Div(double a, double b, const char* source = "") {
    if (b == 0.0) {
        Raise(a == 0.0 || std::isnan(a) ? kErrOverflow : kErrDivisionByZero, source);
    }
    return Checked(a / b, source);
}

// Square root; 5 for a negative argument.
inline double Sqrt(double a, const char* source = "") {
    if (a < 0.0) {
        Raise(kErrInvalidCall, source);
    }
    return std::sqrt(a);
}

// a raised to the power b, checked: 5 for a negative base with a fractional exponent,
// 11 for 0 raised to a negative power, 6 on overflow.
inline double Pow(double a, double b, const char* source = "") {
    if (a == 0.0 && b < 0.0) {
        Raise(kErrDivisionByZero, source);
    }
    if (a < 0.0 && b != std::trunc(b)) {
        Raise(kErrInvalidCall, source);
    }
    return Checked(std::pow(a, b), source);
}

// Arcsine and arccosine; 5 outside -1..1.
inline double Asin(double a, const char* source = "") {
    if (!(a >= -1.0 && a <= 1.0)) {
        Raise(kErrInvalidCall, source);
    }
    return std::asin(a);
}

inline double Acos(double a, const char* source = "") {
    if (!(a >= -1.0 && a <= 1.0)) {
        Raise(kErrInvalidCall, source);
    }
    return std::acos(a);
}

// Natural logarithm; 5 for arguments not above 0.
inline double Log(double a, const char* source = "") {
    if (!(a > 0.0)) {
        Raise(kErrInvalidCall, source);
    }
    return std::log(a);
}

// Exact comparison of two doubles, where the algorithm means it.
inline bool ExactlyEqual(double a, double b) { return a == b; }

}  // namespace halvo
