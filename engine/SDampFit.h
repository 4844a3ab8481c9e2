// Fits of ten channels of one rack row against damper travel (the shortening of the
// spring from zero wheel travel), y = a x^2 + b x + c, in the display units chosen when
// the calculation ran. A coefficient whose denominator is exactly 0 holds -99.9.
#pragma once

#include <cstdint>

#include "IndexedArray.h"
#include "SGlobals.h"

namespace engine {

inline constexpr double kFitUndefined = -99.9;

// Samples 1 to NumWheelPoints are used.
using TFitSamples = IndexedArray<double, 1, kStoreSize>;

// The ten rows of coeffs from the wheel states of row; the driveshaft row is 0, 0, 0
// without a driveshaft.
void FitDamperTravelCoefficients(const TRackRow& row, TDamperCoeffs& coeffs);

// The fit of one channel of the row's wheel states; a = 0 for a straight line.
void FitChannelToDamperTravel(const TRackRow& row, std::int16_t channel, bool straightLine,
                              double& a, double& b, double& c);

// Least squares over the samples 1 to count, solved by Cramer's rule.
void LeastSquaresQuadraticFit(const TFitSamples& x, const TFitSamples& y, int count,
                              bool straightLine, double& a, double& b, double& c);

}  // namespace engine
