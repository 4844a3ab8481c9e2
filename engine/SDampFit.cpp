/*
 * Fits channels of one solved rack row as polynomials in damper travel, by least squares. A fixed
 * table picks the channels and says which get a straight line instead of a quadratic. For each one
 * the spring lengths and channel values of the row's wheel states become x and y samples, and the
 * solver turns their means into a, b and c. The row's channel values must therefore be filled
 * before a fit is asked for.
 */
#include "SDampFit.h"

#include "CheckedMath.h"
#include "MChannels.h"

namespace engine {

namespace {

struct FitRow {
    EChannel channel;
    bool straightLine;
};

// The order is part of the result: entry i - 1 supplies coefficient set i, so entries cannot be
// moved or inserted alone.
constexpr FitRow kFitRows[] = {
    {chWheelTravel, false},
    {chCamberAngle, true},
    {chSteerAngleBump, true},
    {chPushrodVelocityRatio, false},
    {chRollCentreToOrigin, false},
    {chDriveshaftTotalAngle, false},
    {chAntiDiveAngle, false},
    {chAntiSquatAngle, false},
    {chAntiRollSwingAxleLength, false},
    {chAntiRollSwingAxleAngle, false},
};

// Counted from 1 like the coefficient sets, so 6 means kFitRows[5], the driveshaft angle; it must
// follow that entry if the table changes.
constexpr int kDriveshaftRow = 6;

// num / den, or the marker when den is exactly 0.
double OrMarker(double num, double den) {
    // Only an exact zero gives the marker; a tiny denominator is still divided by and can give
    // very large coefficients.
    if (halvo::ExactlyEqual(den, 0.0)) {
        return kFitUndefined;
    }
    return halvo::Div(num, den);
}

}  // namespace

void FitDamperTravelCoefficients(const TRackRow& row, TDamperCoeffs& coeffs) {
    for (int i = 1; i <= TDamperCoeffs::Size(); ++i) {
        const FitRow& fit = kFitRows[i - 1];
        TQuadraticCoeffs& q = coeffs(i);
        if (i == kDriveshaftRow && !Setup.DriveShaftExists) {
            // Resetting the set keeps coefficients of an earlier fit from staying behind when
            // there is no driveshaft.
            q = TQuadraticCoeffs{};
            continue;
        }
        FitChannelToDamperTravel(row, static_cast<std::int16_t>(fit.channel), fit.straightLine, q.a,
                                 q.b, q.c);
    }
}

void FitChannelToDamperTravel(const TRackRow& row, std::int16_t channel, bool straightLine,
                              double& a, double& b, double& c) {
    TFitSamples x;
    TFitSamples y;
    const double lengthFactor = static_cast<double>(Channels(chSpringLength).Factor);
    const double factor = static_cast<double>(Channels(channel).Factor);
    const double staticLength =
        row.Wheel(Setup.StaticWheelIdx).ChannelValues(chSpringLength).ToDouble();
    for (int i = 1; i <= Setup.NumWheelPoints; ++i) {
        const TChannelValues& ch = row.Wheel(i + 1).ChannelValues;
        // Travel is zero at the static state and positive as the spring shortens: static 200,
        // current 190 and factor 1 give 10. Wheel states start at index 2, hence i + 1.
        x(i) = halvo::Checked((staticLength - ch(chSpringLength).ToDouble()) * lengthFactor);
        y(i) = halvo::Checked(ch(channel).ToDouble() * factor);
    }
    LeastSquaresQuadraticFit(x, y, Setup.NumWheelPoints, straightLine, a, b, c);
}

void LeastSquaresQuadraticFit(const TFitSamples& x, const TFitSamples& y, int count,
                              bool straightLine, double& a, double& b, double& c) {
    const int n = count;
    double sumX = 0.0;
    double sumX2 = 0.0;
    double sumX3 = 0.0;
    double sumX4 = 0.0;
    double sumY = 0.0;
    double sumXY = 0.0;
    double sumX2Y = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double xi = x(i);
        const double yi = y(i);
        const double xi2 = xi * xi;
        sumX += xi;
        sumX2 += xi2;
        // Cubes and fourth powers through the power operator: a product in an order of
        // its own can miss the rounded power by a bit, and the coefficients with it.
        sumX3 += halvo::Pow(xi, 3.0);
        sumX4 += halvo::Pow(xi, 4.0);
        sumY += yi;
        sumXY += xi * yi;
        sumX2Y += xi2 * yi;
    }
    // Means, as sums times 1/N.
    const double inverseN = halvo::Div(1.0, static_cast<double>(n));
    const double sx = halvo::Checked(sumX * inverseN);
    const double sx2 = halvo::Checked(sumX2 * inverseN);
    const double sx3 = halvo::Checked(sumX3 * inverseN);
    const double sx4 = halvo::Checked(sumX4 * inverseN);
    const double sy = halvo::Checked(sumY * inverseN);
    const double sxy = halvo::Checked(sumXY * inverseN);
    const double sx2y = halvo::Checked(sumX2Y * inverseN);

    if (straightLine) {
        a = 0.0;
        // Covariance over variance of x: points (0, 1), (1, 3), (2, 5) give (13/3 - 3) / (5/3 - 1)
        // = 2, then c = 3 - 1 * 2 = 1.
        b = OrMarker(sxy - sx * sy, sx2 - sx * sx);
        c = halvo::Checked(sy - sx * b);
        return;
    }
    // The normal equations of y = a x^2 + b x + c.
    const double det = halvo::Checked(sx * sx * sx4 + sx3 * sx3 + halvo::Pow(sx2, 3.0) - sx2 * sx4 -
                                      2.0 * sx * sx2 * sx3);
    // Both num and det are negative for x = -1, 0, 1 and y = x^2: each is -4/27, so a = 1.
    // Changing the sign of one alone would flip a.
    const double num = halvo::Checked((sx3 - sx2 * sx) * sxy + (sx * sx - sx2) * sx2y +
                                      (sx2 * sx2 - sx * sx3) * sy);
    a = OrMarker(num, det);
    // Back-substitution: b needs the finished a, and c needs both.
    b = OrMarker(halvo::Checked((sx3 - sx2 * sx) * a + sx * sy - sxy), sx * sx - sx2);
    c = halvo::Checked(sy - sx2 * a - sx * b);
}

}  // namespace engine
