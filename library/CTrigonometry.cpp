/*
 * Derives arcsine and arccosine from the arctangent, finds the angle of a point and converts
 * between degrees and radians and between polar and plane coordinates. ArcSin and ArcCos share
 * ArcSinInside for arguments strictly inside -1 to 1 and handle the rest by sign alone. XYToPolar
 * takes its angle from ArcTan2. No state is kept between calls.
 */
#include "CTrigonometry.h"

#include <cmath>

#include "AngleFactors.h"
#include "CMathUtils.h"
#include "CheckedMath.h"

namespace halvo {
namespace {

constexpr double kPi = kTrigonometryPi;

// Sign as -1, 0 or 1.
double Sgn(double value) { return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0); }

// atan(x / sqrt(1 - x^2)) for |x| < 1.
double ArcSinInside(double value) { return std::atan(Div(value, Sqrt(1.0 - value * value))); }

}  // namespace

double CTrigonometry::ArcCos(double arValue) const {
    Checked(arValue, "CTrigonometry.ArcCos");
    if (std::fabs(arValue) < 1.0) {
        return kPi / 2 - ArcSinInside(arValue);
    }
    // The sign picks the end of the range: 1 gives pi/2 - pi/2 = 0, and -1 gives pi/2 + pi/2 = pi.
    return kPi / 2 - (kPi / 2) * Sgn(arValue);
}

double CTrigonometry::ArcSin(double arValue) const {
    Checked(arValue, "CTrigonometry.ArcSin");
    if (std::fabs(arValue) < 1.0) {
        return ArcSinInside(arValue);
    }
    return (kPi / 2) * Sgn(arValue);
}

double CTrigonometry::ArcTan2(double arX, double arY) const {
    Checked(arX, "CTrigonometry.ArcTan2");
    Checked(arY, "CTrigonometry.ArcTan2");
    // On the vertical axis there is no quotient to form; the sign of y gives +-pi/2, and 0 for the
    // origin.
    if (ExactlyEqual(arX, 0.0)) {
        return (kPi / 2) * Sgn(arY);
    }
    const double angle = std::atan(Div(arY, arX, "CTrigonometry.ArcTan2"));
    if (arX > 0.0) {
        return angle;
    }
    // The quotient cannot tell opposite points apart, so left of the axis half a turn is added or
    // taken off. The point (-1, 1) gives -pi/4 + pi = 3pi/4, and (-1, 0) gives pi.
    return arY < 0.0 ? angle - kPi : angle + kPi;
}

double CTrigonometry::Degrees(double arRadians) const {
    return Checked(arRadians * (180 / kPi), "CTrigonometry.Degrees");
}

Value CTrigonometry::Pi() const { return Value(kPi); }

void CTrigonometry::PolarToXY(double arRadians, double arRradius, double& arX, double& arY) const {
    // Both products are finished before either output is written, so an error raised here leaves
    // arX and arY as they were.
    const double x = Checked(std::cos(arRadians) * arRradius, "CTrigonometry.PolarToXY");
    const double y = Checked(std::sin(arRadians) * arRradius, "CTrigonometry.PolarToXY");
    arX = x;
    arY = y;
}

double CTrigonometry::Radians(double arDegrees) const {
    return Checked(arDegrees * (kPi / 180), "CTrigonometry.Radians");
}

void CTrigonometry::XYToPolar(double arX, double arY, double& arRadians, double& arRadius) const {
    const double angle = ArcTan2(arX, arY);
    const double squares =
        Checked(Checked(arX * arX) + Checked(arY * arY), "CTrigonometry.XYToPolar");
    arRadians = angle;
    arRadius = Sqrt(squares);
}

void CTrigonometry::SelfTest(std::vector<std::string>& failedTests) const {
    struct Case {
        double argument;
        double expected;
    };
    // The argument 1 exercises the branch by sign, the others the arctangent; each mismatch adds
    // the same name again.
    const Case cases[] = {
        {-0.5, -0.523598775598299},
        {0, 0},
        {0.5, 0.523598775598299},
        {1, 1.5707963267949},
    };
    const CTrigonometry trigonometry;
    const CMathUtils utils;
    for (const Case& c : cases) {
        if (!utils.NumbersAreEqual(trigonometry.ArcSin(c.argument), c.expected, 13)) {
            failedTests.push_back("ArcSin");
        }
    }
}

}  // namespace halvo
