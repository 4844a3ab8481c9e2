/*
 * Checks CStatistics on small arrays whose mean, variances, deviations, root mean square and
 * extremes can be worked out by hand. One set of six readings, shared through a fixture, covers
 * the ordinary results, and separate tests cover ties, shifted bounds, a single value, huge values
 * and an array without elements. Failures are expected as halvo::Error exceptions and compared by
 * number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CStatistics.h"
#include "Error.h"

namespace {

using halvo::CStatistics;
using halvo::ValueArray;

// The matcher takes a callable, runs it and passes if it throws a halvo::Error with this number.
// Source and description are not compared.
auto RaisesNumber(int number) {
    return ::testing::Throws<halvo::Error>(::testing::Property(&halvo::Error::Number, number));
}

TEST(CStatistics, SelfTestPasses) {
    std::vector<std::string> failed;
    CStatistics().SelfTest(failed);
    EXPECT_THAT(failed, ::testing::IsEmpty());
}

class SixReadings : public ::testing::Test {
protected:
    // Deviations from the mean 1.1: -0.2, 0.2, 0.3, 0.1, -0.3, -0.1; squares sum to 0.28;
    // the squares of the readings sum to 7.54.
    const ValueArray readings = ValueArray::FromDoubles({0.9, 1.3, 1.4, 1.2, 0.8, 1.0});
    const CStatistics statistics{};
};

TEST_F(SixReadings, MeanVarianceDeviationAndRms) {
    EXPECT_NEAR(statistics.ArithmeticMean(readings), 1.1, 1e-15);
    // The sample variance divides by n - 1, so 0.28 / 5 = 0.056, while the population variance
    // below divides the same sum by 6.
    EXPECT_NEAR(statistics.Variance(readings), 0.056, 1e-15);
    EXPECT_NEAR(statistics.VariancePop(readings), 0.28 / 6, 1e-15);
    EXPECT_NEAR(statistics.StandardDeviation(readings), std::sqrt(0.056), 1e-15);
    EXPECT_NEAR(statistics.StandardDeviationPop(readings), std::sqrt(0.28 / 6), 1e-15);
    EXPECT_NEAR(statistics.RMS(readings), 1.12101, 0.000005);
    EXPECT_NEAR(statistics.RMS(readings), std::sqrt(7.54 / 6), 1e-15);
}

TEST_F(SixReadings, ExtremesAndTheirIndexes) {
    // -1 is not an index of this array, so the later checks prove that the call wrote its second
    // argument.
    std::int32_t index = -1;
    EXPECT_EQ(statistics.Maximum(readings, index), 1.4);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(statistics.Minimum(readings, index), 0.8);
    EXPECT_EQ(index, 4);
}

TEST(CStatistics, TiesGiveTheFirstExtreme) {
    const CStatistics statistics{};
    std::int32_t index = -1;
    EXPECT_EQ(statistics.Maximum(ValueArray::FromDoubles({2, 5, 5, 1}), index), 5);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(statistics.Minimum(ValueArray::FromDoubles({3, 1, 1}), index), 1);
    EXPECT_EQ(index, 1);
    // With a lower bound of 1 the values sit at 1, 2 and 3, so the first of the two ones is at 2.
    // Indexes are the array's own, not offsets from zero.
    EXPECT_EQ(statistics.Minimum(ValueArray::FromDoubles({3, 1, 1}, 1), index), 1);
    EXPECT_EQ(index, 2);
}

TEST(CStatistics, WorksOverTheArraysOwnBounds) {
    const CStatistics statistics{};
    const ValueArray values = ValueArray::FromDoubles({2, 4, 9}, 5);
    EXPECT_EQ(statistics.ArithmeticMean(values), 5);
    std::int32_t index = 0;
    EXPECT_EQ(statistics.Maximum(values, index), 9);
    EXPECT_EQ(index, 7);
}

TEST(CStatistics, SingleValue) {
    const CStatistics statistics{};
    const ValueArray one = ValueArray::FromDoubles({-4});
    EXPECT_EQ(statistics.ArithmeticMean(one), -4);
    // For one value n - 1 is 0, yet the expected result is 0 and not a division error.
    EXPECT_EQ(statistics.Variance(one), 0);
    EXPECT_EQ(statistics.VariancePop(one), 0);
    EXPECT_EQ(statistics.StandardDeviation(one), 0);
    EXPECT_EQ(statistics.RMS(one), 4);
}

TEST(CStatistics, Rms) {
    const CStatistics statistics{};
    EXPECT_EQ(statistics.RMS(ValueArray::FromDoubles({3, 4})), std::sqrt(12.5));
    EXPECT_EQ(statistics.RMS(ValueArray::FromDoubles({0, 0})), 0);
}

TEST(CStatistics, RunningMeanDoesNotOverflowWhereASumWould) {
    const CStatistics statistics{};
    const ValueArray huge = ValueArray::FromDoubles({1.5e308, 1.5e308, 1.5e308});
    // The plain sum would be 4.5e308, beyond the largest double of about 1.8e308, so the mean has
    // to be reached without forming it.
    EXPECT_NEAR(statistics.ArithmeticMean(huge), 1.5e308, 1e294);
    EXPECT_THAT([&] { (void)statistics.RMS(huge); }, RaisesNumber(halvo::kErrOverflow));
    // The mean is 0, but the square of a deviation of 1.5e308 cannot be held in a double, so an
    // error is expected instead of infinity.
    EXPECT_THAT(
        [&] {
            (void)statistics.Variance(ValueArray::FromDoubles({-1.5e308, 1.5e308}));
        },
        RaisesNumber(halvo::kErrOverflow));
}

TEST(CStatistics, AnArrayWithoutElementsRaises) {
    const CStatistics statistics{};
    const ValueArray none;
    EXPECT_THAT([&] { (void)statistics.ArithmeticMean(none); }, RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT([&] { (void)statistics.Maximum(none); }, RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT([&] { (void)statistics.Variance(none); }, RaisesNumber(halvo::kErrSubscript));
    EXPECT_THAT([&] { (void)statistics.RMS(none); }, RaisesNumber(halvo::kErrSubscript));
}

}  // namespace
