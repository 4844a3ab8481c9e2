/*
 * Works out angles from signs and a half-pi constant, and vector results handed back through
 * reference parameters. NormaliseAngle folds an angle by giving its sine and cosine to ArcTan2,
 * and UnitVector divides by what VectorLength returns. Nothing is kept between calls.
 */
#include "MLibMaths.h"

#include <cmath>

#include "AngleFactors.h"
#include "CheckedMath.h"

namespace engine {

namespace {

constexpr double kTiny = 1e-8;

double Sgn(double value) {
    if (value > 0.0) {
        return 1.0;
    }
    if (value < 0.0) {
        return -1.0;
    }
    return 0.0;
}

}  // namespace

double ArcTan2(double y, double x) {
    // With y near zero the sign of x alone decides: 0 for positive x, pi for negative x and
    // half-pi for x exactly 0, so (0, 0) gives half-pi.
    if (std::fabs(y) < kTiny) {
        return (1.0 - Sgn(x)) * halvo::kMathsHalfPi;
    }
    const double base = (2.0 - Sgn(y)) * halvo::kMathsHalfPi;
    if (std::fabs(x) < kTiny) {
        return base;
    }
    // For y = -1 and x = 1 the base is three half-pi, the bracket is pi/4 - pi/2 and the signs
    // multiply to -1, which gives 7 pi/4.
    return (std::fabs(std::atan(halvo::Div(y, x))) - halvo::kMathsHalfPi) * Sgn(y) * Sgn(x) + base;
}

double NormaliseAngle(double angle) {
    return ArcTan2(std::sin(halvo::Checked(angle)), std::cos(angle));
}

double ArcSin(double s) {
    if (std::fabs(s) >= 1.0) {
        return Sgn(s) * halvo::kMathsHalfPi;
    }
    return std::atan(halvo::Div(s, halvo::Sqrt(1.0 - s * s)));
}

void UnitVector(double x, double y, double z, double& ux, double& uy, double& uz) {
    const double length = VectorLength(x, y, z);
    if (halvo::ExactlyEqual(length, 0.0)) {
        ux = 0.0;
        uy = 0.0;
        uz = 0.0;
        return;
    }
    ux = halvo::Div(x, length);
    uy = halvo::Div(y, length);
    uz = halvo::Div(z, length);
}

void CrossProduct(double ax, double ay, double az, double bx, double by, double bz, double& cx,
                  double& cy, double& cz) {
    cx = halvo::Checked(ay * bz - az * by);
    cy = halvo::Checked(az * bx - ax * bz);
    cz = halvo::Checked(ax * by - ay * bx);
}

double VectorLength(double x, double y, double z) {
    const double sum = halvo::Checked(x * x + y * y + z * z);
    if (halvo::ExactlyEqual(sum, 0.0)) {
        return 0.0;
    }
    return halvo::Sqrt(sum);
}

void VectorSubtract(double ax, double ay, double az, double bx, double by, double bz, double& cx,
                    double& cy, double& cz) {
    cx = halvo::Checked(ax - bx);
    cy = halvo::Checked(ay - by);
    cz = halvo::Checked(az - bz);
}

}  // namespace engine
