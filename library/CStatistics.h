// Descriptive statistics of a one-dimensional array of doubles over all its elements,
// whatever its lower bound. An array without elements raises 9.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

namespace halvo {

class CStatistics {
public:
    // Running mean, without forming the sum.
    double ArithmeticMean(const ValueArray& arVals) const;
    // The largest (smallest) element; the first of equal ones gives the index.
    double Maximum(const ValueArray& arValues, std::int32_t& anMaxIndex) const;
    double Maximum(const ValueArray& arValues) const;
    double Minimum(const ValueArray& arValues, std::int32_t& anMinIndex) const;
    double Minimum(const ValueArray& arValues) const;
    // Sample (divisor n - 1, 0 for one element) and population (divisor n) figures.
    double StandardDeviation(const ValueArray& arValues) const;
    double StandardDeviationPop(const ValueArray& arValues) const;
    double Variance(const ValueArray& arValues) const;
    double VariancePop(const ValueArray& arValues) const;
    double RMS(const ValueArray& arValues) const;

    // Built-in self test: appends a fixed name for every failed test.
    void SelfTest(std::vector<std::string>& failedTests) const;

private:
    double VarianceOf(const ValueArray& values, bool sample) const;
};

}  // namespace halvo
