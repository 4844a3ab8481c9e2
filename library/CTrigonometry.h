// Inverse trigonometric functions built on the arctangent, degree and radian
// conversions, and plane polar coordinates. Angles are in radians; pi is the 15-digit
// constant 3.14159265358979 throughout, so results carry its rounding.
#pragma once

#include <string>
#include <vector>

#include "Value.h"

namespace halvo {

class CTrigonometry {
public:
    // 0 to pi; a cosine beyond +-1 (as rounding can leave it) gives 0 or pi.
    double ArcCos(double arValue) const;
    // -pi/2 to pi/2; a sine beyond +-1 gives +-pi/2.
    double ArcSin(double arValue) const;
    // Angle of the point (x, y), -pi to pi; x comes first.
    double ArcTan2(double arX, double arY) const;
    double Degrees(double arRadians) const;
    // A value holding the constant.
    Value Pi() const;
    void PolarToXY(double arRadians, double arRradius, double& arX, double& arY) const;
    double Radians(double arDegrees) const;
    void XYToPolar(double arX, double arY, double& arRadians, double& arRadius) const;

    // Built-in self test: appends a fixed name for every failed test.
    void SelfTest(std::vector<std::string>& failedTests) const;
};

}  // namespace halvo
