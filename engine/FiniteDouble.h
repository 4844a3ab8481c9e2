// A 64-bit float of the state store that only ever holds a finite value: writing an
// infinity raises 6 (overflow) and a NaN raises 5 at the moment of the write, so a
// fault surfaces where it arose instead of spreading through the sweep.
// Reads convert to double implicitly; take a copy where a double& is needed.
#pragma once

#include "CheckedMath.h"

namespace engine {

class FiniteDouble {
public:
    constexpr FiniteDouble() = default;
    // Implicit on purpose: points are written as p.X = value.
    FiniteDouble(double value) : value_(halvo::Checked(value)) {}

    FiniteDouble& operator=(double value) {
        value_ = halvo::Checked(value);
        return *this;
    }

    operator double() const { return value_; }

    FiniteDouble& operator+=(double value) { return *this = value_ + value; }
    FiniteDouble& operator-=(double value) { return *this = value_ - value; }
    FiniteDouble& operator*=(double value) { return *this = value_ * value; }
    FiniteDouble& operator/=(double value) { return *this = halvo::Div(value_, value); }

private:
    double value_ = 0.0;
};

}  // namespace engine
