/*
 * Computes mean, extremes, variance, standard deviation and root mean square over a ValueArray.
 * The calculations read their input through Elements, which copies it into a zero-based vector and
 * raises on an array without elements. The two deviations build on the two variances, which share
 * VarianceOf, and that in turn takes its mean from ArithmeticMean. The arithmetic is passed
 * through Checked and Div with the name of the calculation as source. The class holds no state, so
 * calls can come in any order.
 */
#include "CStatistics.h"

#include <functional>

#include "CMathUtils.h"
#include "CheckedMath.h"
#include "Error.h"

namespace halvo {
namespace {

// The elements in index order; an array that holds none cannot be measured.
std::vector<double> Elements(const ValueArray& values, const char* source) {
    if (values.IsEmpty()) {
        Raise(kErrSubscript, source);
    }
    std::vector<double> out;
    out.reserve(values.Count());
    // The counter is 64 bits wide so that it can step past an upper bound equal to the largest
    // 32-bit integer; a 32-bit counter would overflow there.
    for (std::int64_t i = values.LBound(); i <= values.UBound(); ++i) {
        out.push_back(values(static_cast<std::int32_t>(i)).ToDouble());
    }
    return out;
}

// Index and value of the first element that no later one beats.
double Extreme(const ValueArray& values, std::int32_t& index, const char* source,
               const std::function<bool(double, double)>& beats) {
    const std::vector<double> x = Elements(values, source);
    std::size_t best = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // The comparison passed in must be strict, or a later equal element would take over the
        // index. For 3, 7, 7 with lower bound 1, best stays at 1 and the reported index is 2.
        if (beats(x[i], x[best])) {
            best = i;
        }
    }
    // The vector position is shifted back to the caller's own index range. An empty array raises
    // before this point and leaves index untouched.
    index = values.LBound() + static_cast<std::int32_t>(best);
    return x[best];
}

}  // namespace

double CStatistics::ArithmeticMean(const ValueArray& arVals) const {
    constexpr const char* kSource = "CStatistics.ArithmeticMean";
    const std::vector<double> x = Elements(arVals, kSource);
    double mean = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto k = static_cast<double>(i + 1);
        const double previous = Div(mean, k, kSource);
        // The old mean is scaled by (k - 1) / k and the new element by 1 / k, so large elements
        // need not be added up to a total that could overflow. For 1, 2, 6 the mean goes 1, then 1
        // + 0.5 = 1.5, then 2 + 2 * 0.5 = 3.
        mean = Checked(Div(x[i], k, kSource) + Checked((k - 1) * previous, kSource), kSource);
    }
    return mean;
}

double CStatistics::Maximum(const ValueArray& arValues, std::int32_t& anMaxIndex) const {
    return Extreme(arValues, anMaxIndex, "CStatistics.Maximum",
                   [](double a, double b) { return a > b; });
}

double CStatistics::Maximum(const ValueArray& arValues) const {
    std::int32_t ignored = 0;
    return Maximum(arValues, ignored);
}

double CStatistics::Minimum(const ValueArray& arValues, std::int32_t& anMinIndex) const {
    return Extreme(arValues, anMinIndex, "CStatistics.Minimum",
                   [](double a, double b) { return a < b; });
}

double CStatistics::Minimum(const ValueArray& arValues) const {
    std::int32_t ignored = 0;
    return Minimum(arValues, ignored);
}

double CStatistics::VarianceOf(const ValueArray& values, bool sample) const {
    constexpr const char* kSource = "CStatistics.Variance";
    // The mean is taken first, so an empty array is raised under the source name of ArithmeticMean
    // and not under the one used here.
    const double mean = ArithmeticMean(values);
    const std::vector<double> x = Elements(values, kSource);
    double squares = 0.0;
    for (double v : x) {
        const double d = Checked(mean - v, kSource);
        squares = Checked(squares + Checked(d * d, kSource), kSource);
    }
    const auto n = static_cast<double>(x.size());
    const double divisor = sample ? n - 1 : n;
    // One element with the sample divisor gives n - 1 = 0, and the test returns 0 instead of
    // dividing. For the six values of the self test the squares add up to 0.28, giving 0.28 / 5 =
    // 0.056 as sample and 0.28 / 6, about 0.047, as population variance.
    return divisor > 0.0 ? Div(squares, divisor, kSource) : 0.0;
}

double CStatistics::Variance(const ValueArray& arValues) const {
    return VarianceOf(arValues, true);
}

double CStatistics::VariancePop(const ValueArray& arValues) const {
    return VarianceOf(arValues, false);
}

double CStatistics::StandardDeviation(const ValueArray& arValues) const {
    const double variance = Variance(arValues);
    return ExactlyEqual(variance, 0.0) ? 0.0 : Sqrt(variance);
}

double CStatistics::StandardDeviationPop(const ValueArray& arValues) const {
    const double variance = VariancePop(arValues);
    return ExactlyEqual(variance, 0.0) ? 0.0 : Sqrt(variance);
}

double CStatistics::RMS(const ValueArray& arValues) const {
    constexpr const char* kSource = "CStatistics.RMS";
    const std::vector<double> x = Elements(arValues, kSource);
    double squares = 0.0;
    for (double v : x) {
        squares = Checked(squares + Checked(v * v, kSource), kSource);
    }
    const double meanSquare = Div(squares, static_cast<double>(x.size()), kSource);
    // A mean square of zero returns directly, without calling Sqrt.
    return meanSquare <= 0.0 ? 0.0 : Sqrt(meanSquare);
}

void CStatistics::SelfTest(std::vector<std::string>& failedTests) const {
    const ValueArray a = ValueArray::FromDoubles({0});
    const ValueArray b = ValueArray::FromDoubles({0.9, 1.3, 1.4, 1.2, 0.8, 1.0});
    const ValueArray c = ValueArray::FromDoubles({1.0});
    const CStatistics statistics;
    const CMathUtils utils;
    struct Check {
        double actual;
        double expected;
        const char* name;
    };
    // All results are computed while this table is built, before the first comparison; an error
    // raised by one of them would leave failedTests unchanged.
    const Check checks[] = {
        {statistics.ArithmeticMean(a), 0, "Mean"},
        {statistics.ArithmeticMean(b), 1.1, "Mean"},
        {statistics.ArithmeticMean(c), 1, "Mean"},
        {statistics.Variance(b), 0.056, "Variance"},
        {statistics.Variance(c), 0, "Variance"},
        {statistics.StandardDeviation(b), 0.237, "StdDev"},
        {statistics.StandardDeviation(c), 0, "StdDev"},
        {statistics.VariancePop(b), 0.047, "Variance"},
        {statistics.StandardDeviationPop(b), 0.216, "StdDev"},
        {statistics.StandardDeviationPop(c), 0, "StdDev"},
        {statistics.RMS(b), 1.121, "RMS"},
        {statistics.Minimum(b), 0.8, "Min"},
        {statistics.Minimum(c), 1, "Min"},
        {statistics.Maximum(b), 1.4, "Max"},
        {statistics.Maximum(c), 1, "Max"},
    };
    // Expected figures are rounded to three decimals, hence the 3. Several checks share a name, so
    // the same name can be appended more than once.
    for (const Check& check : checks) {
        if (!utils.NumbersAreEqual(check.actual, check.expected, 3)) {
            failedTests.push_back(check.name);
        }
    }
}

}  // namespace halvo
