// Damper-travel fits: exact recovery of a quadratic, the least-squares line, the markers
// of a fit with one wheel position, powers rounded once, and the scaling to display units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "MChannels.h"
#include "SDampFit.h"

namespace {

using namespace engine;

// Absolute tolerance for coefficients that come out of sums and a division. Zeros, markers and the
// rounding test use EXPECT_EQ instead.
constexpr double kFit = 1e-9;

// Source of the expected a = 2, b = 3 and c = 1. At x = 0 it is exactly 1, so the tests with one
// wheel position can demand c == 1.0 without a tolerance.
double Quadratic(double x) { return 2.0 * x * x + 3.0 * x + 1.0; }

class DampFitTest : public testing::Test {
protected:
    void SetUp() override { engine_test::ResetRecords({"mm", "N", "kg", "N/mm"}); }

    // Puts (x, Quadratic(x)) into the 1-based sample arrays, xs[0] landing in x_(1).
    // NumWheelPoints must follow the number of samples because the tests hand it to the fit as the
    // count.
    void Samples(const std::vector<double>& xs) {
        engine::Setup.NumWheelPoints = static_cast<std::int16_t>(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            x_(static_cast<int>(i) + 1) = xs[i];
            y_(static_cast<int>(i) + 1) = Quadratic(xs[i]);
        }
    }

    TFitSamples x_;
    TFitSamples y_;
};

TEST_F(DampFitTest, SamplesOnAQuadraticGiveItsCoefficients) {
    Samples({-2.0, -1.0, 0.0, 1.0, 2.0, 3.0});
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    LeastSquaresQuadraticFit(x_, y_, engine::Setup.NumWheelPoints, false, a, b, c);
    EXPECT_NEAR(a, 2.0, kFit);
    EXPECT_NEAR(b, 3.0, kFit);
    EXPECT_NEAR(c, 1.0, kFit);
}

TEST_F(DampFitTest, StraightLineIsTheLeastSquaresLine) {
    // These travels have a mean of 2.5 / 5 = 0.5, not 0, so the intercept depends on the slope and
    // a fit without the mean term would fail.
    const std::vector<double> xs = {-2.0, -1.0, 0.5, 1.0, 4.0};
    Samples(xs);
    // Starts at 1 so that the zero expected below proves the line fit writes a.
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    LeastSquaresQuadraticFit(x_, y_, engine::Setup.NumWheelPoints, true, a, b, c);

    double meanX = 0.0;
    double meanY = 0.0;
    for (double x : xs) {
        meanX += x / xs.size();
        meanY += Quadratic(x) / xs.size();
    }
    double sxy = 0.0;
    double sxx = 0.0;
    for (double x : xs) {
        sxy += (x - meanX) * (Quadratic(x) - meanY);
        sxx += (x - meanX) * (x - meanX);
    }
    EXPECT_EQ(a, 0.0);
    EXPECT_NEAR(b, sxy / sxx, kFit);
    EXPECT_NEAR(c, meanY - sxy / sxx * meanX, kFit);
}

TEST_F(DampFitTest, EqualTravelsGiveTheMarkers) {
    Samples({0.0});
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    // One sample has no spread in x, so no slope exists. The line fit still sets a to 0 and marks
    // b; the quadratic fit below marks both. In either case c is the sample's own y, 1.
    LeastSquaresQuadraticFit(x_, y_, engine::Setup.NumWheelPoints, true, a, b, c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, kFitUndefined);
    EXPECT_EQ(c, 1.0);
    LeastSquaresQuadraticFit(x_, y_, engine::Setup.NumWheelPoints, false, a, b, c);
    EXPECT_EQ(a, kFitUndefined);
    EXPECT_EQ(b, kFitUndefined);
    EXPECT_EQ(c, 1.0);
}

#if defined(__SIZEOF_FLOAT128__)
// x^n rounded once to a double, as the power operator gives it. Quadruple precision holds
// x^2 exactly and x^3, x^4 far below a double's last bit, so only the final rounding counts.
double RoundedPower(double x, int n) {
    __float128 power = 1;
    for (int i = 0; i < n; ++i) {
        power *= x;
    }
    return static_cast<double>(power);
}

// Cubes and fourth powers are powers, not products in an order of their own: at these
// travels (x x) x or (x x)(x x) misses the rounded power in the last bit, and all three
// coefficients move with it. Everything else follows the formula as written.
TEST_F(DampFitTest, CubesAndFourthPowersAreRoundedOnce) {
    const std::vector<double> xs = {-6.29, 1.06, -3.12, 2.49, 3.02};
    const std::vector<double> ys = {-2.71, -4.54, 24.31, 4.08, 3.2};
    engine::Setup.NumWheelPoints = static_cast<std::int16_t>(xs.size());
    // The results are compared exactly, so the order of operations from here on is part of the
    // expectation: regrouping a sum or product can change the last bit.
    double sx = 0.0;
    double sx2 = 0.0;
    double sx3 = 0.0;
    double sx4 = 0.0;
    double sy = 0.0;
    double sxy = 0.0;
    double sx2y = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        const double y = ys[i];
        x_(static_cast<int>(i) + 1) = x;
        y_(static_cast<int>(i) + 1) = y;
        sx += x;
        sx2 += x * x;
        sx3 += RoundedPower(x, 3);
        sx4 += RoundedPower(x, 4);
        sy += y;
        sxy += x * y;
        sx2y += x * x * y;
    }
    // Multiplying by the reciprocal is not the same as dividing by 5: 0.2 has no exact binary
    // form, so the two can differ in the last bit.
    const double inverse = 1.0 / static_cast<double>(xs.size());
    sx *= inverse;
    sx2 *= inverse;
    sx3 *= inverse;
    sx4 *= inverse;
    sy *= inverse;
    sxy *= inverse;
    sx2y *= inverse;
    const double det =
        sx * sx * sx4 + sx3 * sx3 + RoundedPower(sx2, 3) - sx2 * sx4 - 2.0 * sx * sx2 * sx3;
    const double num =
        (sx3 - sx2 * sx) * sxy + (sx * sx - sx2) * sx2y + (sx2 * sx2 - sx * sx3) * sy;
    const double expectedA = num / det;
    const double expectedB = ((sx3 - sx2 * sx) * expectedA + sx * sy - sxy) / (sx * sx - sx2);
    const double expectedC = sy - sx2 * expectedA - sx * expectedB;

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    LeastSquaresQuadraticFit(x_, y_, engine::Setup.NumWheelPoints, false, a, b, c);
    EXPECT_EQ(a, expectedA);
    EXPECT_EQ(b, expectedB);
    EXPECT_EQ(c, expectedC);
}
#endif

// A row whose spring shortens by x from the zero-travel state and whose wheel travel is
// the quadratic of x.
class RowFitTest : public DampFitTest {
protected:
    // Wheel positions are filled from Wheel(2) on, and staticIdx must name the one whose x is 0:
    // for {4, 2, 0, -2, -5} the zero is xs[2], which lands in wheel 4.
    void Fill(const std::vector<double>& xs, int staticIdx) {
        engine::Setup.NumWheelPoints = static_cast<std::int16_t>(xs.size());
        engine::Setup.StaticWheelIdx = static_cast<std::int16_t>(staticIdx);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            TChannelValues& ch = row_.Wheel(static_cast<int>(i) + 2).ChannelValues;
            ch.Clear();
            // Shortening is positive travel: x = 4 gives a length of 196, x = -5 gives 205.
            ch(chSpringLength) = 200.0 - xs[i];
            for (int channel = 1; channel <= kNumChannels; ++channel) {
                // The link load channel holds no single value and raises on a plain write, and the
                // spring length must survive as the x of the fits. The other channels share one
                // quadratic, so the expected coefficients do not depend on which channel a row
                // reads.
                if (channel != chLinkLoadCoefficient && channel != chSpringLength) {
                    ch(channel) = Quadratic(xs[i]);
                }
            }
        }
    }

    TRackRow row_;
};

TEST_F(RowFitTest, EveryRowFitsItsChannelAndTheDriveshaftRowIsZeroWithoutOne) {
    Fill({4.0, 2.0, 0.0, -2.0, -5.0}, 4);
    FitDamperTravelCoefficients(row_, Susp.Coeffs);
    for (int i = 1; i <= 10; ++i) {
        const TQuadraticCoeffs& q = Susp.Coeffs(i);
        if (i == 6) {
            EXPECT_EQ(q.a, 0.0);
            EXPECT_EQ(q.b, 0.0);
            EXPECT_EQ(q.c, 0.0);
        } else if (i == 2 || i == 3) {
            // Rows 2 and 3 are straight-line fits, so a is exactly 0. Their b and c depend on
            // where the samples lie and are not 3 and 1.
            EXPECT_EQ(q.a, 0.0) << i;
        } else {
            EXPECT_NEAR(q.a, 2.0, kFit) << i;
            EXPECT_NEAR(q.b, 3.0, kFit) << i;
            EXPECT_NEAR(q.c, 1.0, kFit) << i;
        }
    }
    engine::Setup.DriveShaftExists = true;
    FitDamperTravelCoefficients(row_, Susp.Coeffs);
    EXPECT_NEAR(Susp.Coeffs(6).a, 2.0, kFit);
}

TEST_F(RowFitTest, OneWheelPositionGivesTheMarkerRows) {
    Fill({0.0}, 2);
    engine::Setup.DriveShaftExists = true;
    FitDamperTravelCoefficients(row_, Susp.Coeffs);
    for (int i = 1; i <= 10; ++i) {
        const TQuadraticCoeffs& q = Susp.Coeffs(i);
        const bool line = i == 2 || i == 3;
        EXPECT_EQ(q.a, line ? 0.0 : kFitUndefined) << i;
        EXPECT_EQ(q.b, kFitUndefined) << i;
        EXPECT_EQ(q.c, 1.0) << i;
    }
}

TEST_F(RowFitTest, InchesScaleTheWheelTravelFit) {
    engine_test::BuildUnitTables({"in", "N", "kg", "N/mm"});
    Fill({4.0, 2.0, 0.0, -2.0, -5.0}, 4);
    FitDamperTravelCoefficients(row_, Susp.Coeffs);
    const double f = static_cast<double>(Channels(chWheelTravel).Factor);
    // With a factor of 1 the expectations below would hold without any scaling.
    ASSERT_NE(f, 1.0);
    // Travel and result are both scaled by f. Multiplying y = 2x² + 3x + 1 by f and writing X = f
    // x gives Y = (2 / f) X² + 3 X + f, so a is divided, b stays and c is multiplied.
    EXPECT_NEAR(Susp.Coeffs(1).a, 2.0 / f, 1e-7);
    EXPECT_NEAR(Susp.Coeffs(1).b, 3.0, 1e-9);
    EXPECT_NEAR(Susp.Coeffs(1).c, 1.0 * f, 1e-9);
}

}  // namespace
