// Linear interpolation in ordered tables of x and y, with clipping or extrapolation
// outside them, and least-squares polynomial fits in one and two variables with their
// evaluation. Tables keep their own index ranges; every access is bounds-checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CMathUtils.h"
#include "Value.h"

namespace halvo {

// Raised by interpolation between two points with the same x.
inline constexpr std::int32_t kErrInvalidPropertyValue = 380;

enum class EOutOfBoundsBehaviour : std::int32_t {
    eInterpClip = 0,         // the y value at the nearer end
    eInterpExtrapolate = 1,  // the end segment extended
};

class CInterpolate {
public:
    CInterpolate();

    // Table interpolation over the whole table; any behaviour other than clip or
    // extrapolate gives 0 outside it. A table of one point gives its y wherever
    // it is read, except 0 outside it for such another behaviour.
    double OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                 const ValueArray& arXVals, const ValueArray& arYVals,
                                 double arX) const;
    // The same over tables held in plain vectors, indexed from 0.
    double OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                 const std::vector<double>& arXVals,
                                 const std::vector<double>& arYVals, double arX) const;
    // Where a value lies in a table of two points or more held in a vector: the segment
    // ArrayLocate finds, or none when the value lies outside the table. Found once, it
    // serves every table of the same x values.
    struct Place {
        bool found = false;
        std::int32_t index = 0;
    };
    Place Locate(const std::vector<double>& arXVals, double arX) const;
    // OneDLinearInterpolate over vectors at the place of arX that Locate found in arXVals.
    // A table the place cannot serve (fewer than two points, fewer y than x values) is
    // read without it.
    double OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                 const std::vector<double>& arXVals,
                                 const std::vector<double>& arYVals, double arX,
                                 const Place& place) const;
    // The segment is searched in the whole table; anLowerBound and anUpperBound name
    // the end points used outside it.
    double OneDLinearInterpolateWithBounds(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                           const ValueArray& arXVals, const ValueArray& arYVals,
                                           double arX, std::int32_t anLowerBound,
                                           std::int32_t anUpperBound) const;
    // The line through (arX1, arY1) and (arX2, arY2) at arXVal; raises 380 "X values are
    // coincident" when the x values are equal, unless the points and arXVal coincide.
    double OneDLinearInterpolateFromPoints(double arX1, double arX2, double arY1, double arY2,
                                           double arXVal) const;

    // Least squares y = c1 + c2 x + ... over orthonormal polynomials of the points;
    // arCoeffs becomes indexed 1 to anFitOrder + 1, arStdDev the standard deviation of
    // the residuals (divisor N - 1).
    void OneDPolynomialFit(const ValueArray& arX, const ValueArray& arY, std::int32_t anFitOrder,
                           ValueArray& arCoeffs, double& arStdDev) const;
    void OneDPolynomialFit(const ValueArray& arX, const ValueArray& arY, std::int32_t anFitOrder,
                           ValueArray& arCoeffs) const;
    double OneDPolynomialInterpolate(double arX, const ValueArray& arCoeffs) const;

    // Least squares z = sum of c(p, q) x^q y^p for p + q up to the order, through the
    // normal equations; data indexed from 0; arCoeffs becomes (0 to n, 0 to n) and
    // arRMSDeviation the root-mean-square residual (divisor N).
    void TwoDPolynomialFit(const ValueArray& arXData, const ValueArray& arYData,
                           const ValueArray& arZData, std::int32_t anFitOrder, ValueArray& arCoeffs,
                           double& arRMSDeviation) const;
    void TwoDPolynomialFit(const ValueArray& arXData, const ValueArray& arYData,
                           const ValueArray& arZData, std::int32_t anFitOrder,
                           ValueArray& arCoeffs) const;
    double TwoDPolynomialInterpolate(double arX, double arY, const ValueArray& arCoeffs) const;

    // The utilities that locate table segments; without them every table interpolation
    // raises 91.
    const std::shared_ptr<CMathUtils>& moUtils() const { return moUtils_; }
    void SetMoUtils(std::shared_ptr<CMathUtils> utils) { moUtils_ = std::move(utils); }

    // Built-in self test: appends a fixed name for every failed test.
    void SelfTest(std::vector<std::string>& failedTests) const;

private:
    std::shared_ptr<CMathUtils> moUtils_;
};

}  // namespace halvo
