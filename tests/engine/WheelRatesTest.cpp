// Wheel rates, the total rate, the roll stiffness and their changes, on states whose
// ratio channels are set by hand, against hand-worked values.
#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "WheelRates.h"

namespace {

using namespace engine;

constexpr double kTight = 1e-9;

// Runs the rate routines on two hand-filled states: state_ is the one under test and static_ the
// zero-travel reference that rate changes are measured against. The stiffnesses live in the global
// Vehicle, so a test that needs others must set them before it calls Rates.
class WheelRatesTest : public testing::Test {
protected:
    // Clearing the channels makes them read as empty, which the tests for unwritten changes depend
    // on. The third spring and the bar start at 0, so only the main spring, links and tyre act
    // unless a test says otherwise.
    void SetUp() override {
        engine_test::ResetRecords();
        state_.ChannelValues.Clear();
        static_.ChannelValues.Clear();
        Vehicle.KSpring = 100.0;
        Vehicle.KThirdSpring = 0.0;
        Vehicle.KARB = 0.0;
        Vehicle.KLink = 10000.0;
        Vehicle.KTyre = 200.0;
    }

    // Both passes' routines for state_ (first pass) against static_ (second pass).
    void Rates() {
        std::string message;
        ASSERT_TRUE(CalculateWheelRates(state_, message));
        // The routine leaves its error text in message even when it succeeds, so only the return
        // value tells success from failure.
        EXPECT_EQ(message, "There was an error in CalculateWheelRates");
        ASSERT_TRUE(CalculateWheelRateTotal(state_, message));
        EXPECT_EQ(message, "There was an error in CalculateWheelRateTotal");
    }

    ChannelValue& Ch(int channel) { return state_.ChannelValues(channel); }

    TSuspState state_;
    TSuspState static_;
};

TEST_F(WheelRatesTest, SpringInSeriesWithLinksAndTyreGivesTheWorkedTotalAndRollStiffness) {
    Ch(chSpringVelocityRatio) = 1.0;
    Ch(chHalfTrack) = 700.0;
    Rates();
    EXPECT_EQ(Ch(chWRateSpring).ToDouble(), 100.0);
    // With a ratio of 1 the wheel rate equals KSpring, 100. The compliances 1/100, 1/10000 and
    // 1/200 add up to 0.0151, and its inverse is 66.225.
    EXPECT_NEAR(Ch(chWRateTotal).ToDouble(), 1.0 / (0.01 + 0.0001 + 0.005), kTight);
    EXPECT_NEAR(Ch(chWRateTotal).ToDouble(), 66.225, 0.0005);
    // The channel holds half the track, so 700 enters the formula as a full track of 1400,
    // squared.
    EXPECT_NEAR(Ch(chRollStiffness).ToDouble(), 0.5 * Ch(chWRateTotal).ToDouble() * 1400.0 * 1400.0,
                1e-6);
    // The rounded 66.225 may be off by 0.0005, so the tolerance is that error carried through the
    // same factor of 980000, about 490.
    EXPECT_NEAR(Ch(chRollStiffness).ToDouble(), 0.5 * 66.225 * 1400.0 * 1400.0,
                0.0005 * 0.5 * 1400.0 * 1400.0);
}

struct RateCase {
    const char* name;
    double springRatio;
    double centreRatio;
    double barRatio;
    std::int32_t chassisMotion;
    double springRate;
    double centreRate;
    double barRate;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class WheelRateCases : public WheelRatesTest, public testing::WithParamInterface<RateCase> {};

TEST_P(WheelRateCases, RateIsStiffnessOverRatioSquaredWithinItsBounds) {
    const RateCase& c = GetParam();
    // The bar and third spring need real stiffnesses here, so that an expected rate of 0 can come
    // only from the ratio.
    Vehicle.KThirdSpring = 80.0;
    Vehicle.KARB = 30.0;
    engine::Setup.ChassisMotion = c.chassisMotion;
    Ch(chSpringVelocityRatio) = c.springRatio;
    Ch(chCentreSpringVelRatio) = c.centreRatio;
    Ch(chARBVelocityRatio) = c.barRatio;
    Rates();
    EXPECT_NEAR(Ch(chWRateSpring).ToDouble(), c.springRate, kTight);
    EXPECT_NEAR(Ch(chWRateCentreSpring).ToDouble(), c.centreRate, kTight);
    EXPECT_NEAR(Ch(chWRateARB).ToDouble(), c.barRate, kTight);
}

// Worked values: 100 / 1.25² = 64, 80 / 2² = 20 and half of that for axle motion, 30 / 200² =
// 0.00075. A spring ratio of exactly 100 already gives 0, so that bound is exclusive, while the
// bar accepts 200. Zero and negative ratios give a rate of 0 rather than a division by zero or a
// positive rate from the square.
INSTANTIATE_TEST_SUITE_P(
    Ratios, WheelRateCases,
    testing::Values(RateCase{"SpringOneAndAQuarter", 1.25, 0.0, 0.0, cmSingleWheel, 64.0, 0.0, 0.0},
                    RateCase{"SpringAtTheBound", 100.0, 0.0, 0.0, cmSingleWheel, 0.0, 0.0, 0.0},
                    RateCase{"SpringZero", 0.0, 0.0, 0.0, cmSingleWheel, 0.0, 0.0, 0.0},
                    RateCase{"CentreSingleWheel", 0.0, 2.0, 0.0, cmSingleWheel, 0.0, 20.0, 0.0},
                    RateCase{"CentreAxleIsHalved", 0.0, 2.0, 0.0, cmAxle, 0.0, 10.0, 0.0},
                    RateCase{"BarHasNoUpperBound", 0.0, 0.0, 200.0, cmSingleWheel, 0.0, 0.0,
                             30.0 / 40000.0},
                    RateCase{"BarNegative", 0.0, 0.0, -2.0, cmSingleWheel, 0.0, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelRatesTest, NoTyreStiffnessGivesNoTotalAndLeavesRollStiffness) {
    Vehicle.KTyre = 0.0;
    Ch(chSpringVelocityRatio) = 1.0;
    Ch(chHalfTrack) = 700.0;
    // A marker value: it survives only if the routine leaves the channel alone when there is no
    // total.
    Ch(chRollStiffness) = 123.0;
    Rates();
    // The missing total is stored as a whole-number 0, not as a double, and the channel type is
    // part of what is checked.
    EXPECT_TRUE(Ch(chWRateTotal).IsWhole());
    EXPECT_EQ(Ch(chWRateTotal).ToDouble(), 0.0);
    EXPECT_EQ(Ch(chRollStiffness).ToDouble(), 123.0);
}

TEST_F(WheelRatesTest, ZeroTravelStateAgainstItselfChangesNothing) {
    Ch(chSpringVelocityRatio) = 1.2;
    Ch(chARBVelocityRatio) = 0.8;
    Ch(chHalfTrack) = 700.0;
    Ch(chSteerAngle) = 0.3;
    Vehicle.KARB = 30.0;
    Rates();
    std::string message;
    ASSERT_TRUE(CalculateSteerAngleBump(state_, state_, message));
    EXPECT_EQ(message, "There was an error in CalculateSteerAngleBump");
    // The same object is passed as state and reference, so each ratio cancels exactly and the
    // results can be compared with 0 without a tolerance.
    ASSERT_TRUE(CalculateWheelRateChanges(state_, state_, message));
    EXPECT_EQ(message, "There was an error in CalculateWheelRateChanges");
    for (int channel : {chSteerAngleBump, chWRateChangeTotal, chWRateChangeSpring, chWRateChangeARB,
                        chRollStiffnessChange}) {
        EXPECT_EQ(Ch(channel).ToDouble(), 0.0) << channel;
    }
    // No centre spring ratio was ever set, so its change stays empty instead of becoming 0.
    EXPECT_TRUE(Ch(chWRateChangeCentreSpring).IsEmpty());
}

TEST_F(WheelRatesTest, RisingSpringRatioLowersTheRate) {
    static_.ChannelValues(chSpringVelocityRatio) = 1.0;
    Ch(chSpringVelocityRatio) = 1.1;
    std::string message;
    // Rates is not called first: the change is worked out from the two ratios alone, as a fraction
    // of the reference rate. For 1.0 against 1.1 it is (1.0 / 1.1)² - 1, about -0.1736.
    ASSERT_TRUE(CalculateWheelRateChanges(state_, static_, message));
    EXPECT_NEAR(Ch(chWRateChangeSpring).ToDouble(), 1.0 / 1.21 - 1.0, kTight);
    EXPECT_NEAR(Ch(chWRateChangeSpring).ToDouble(), -0.1736, 0.00005);
}

// A state whose ratio has fallen to 0 while the zero-travel one is positive has no rate
// change; it must not end the calculation with a division by zero.
TEST_F(WheelRatesTest, ZeroRatioAgainstAPositiveReferenceLeavesTheChangeEmpty) {
    static_.ChannelValues(chSpringVelocityRatio) = 1.0;
    static_.ChannelValues(chCentreSpringVelRatio) = 1.0;
    static_.ChannelValues(chARBVelocityRatio) = 1.0;
    Ch(chSpringVelocityRatio) = std::int32_t{0};
    Ch(chCentreSpringVelRatio) = std::int32_t{0};
    Ch(chARBVelocityRatio) = std::int32_t{0};
    std::string message;
    ASSERT_TRUE(CalculateWheelRateChanges(state_, static_, message));
    EXPECT_TRUE(Ch(chWRateChangeSpring).IsEmpty());
    EXPECT_TRUE(Ch(chWRateChangeCentreSpring).IsEmpty());
    EXPECT_TRUE(Ch(chWRateChangeARB).IsEmpty());
}

TEST_F(WheelRatesTest, ReferenceThatNeverHadASpringRatioWritesNoChange) {
    Ch(chSpringVelocityRatio) = 1.0;
    std::string message;
    // Here static_ still has an empty spring ratio from SetUp, which must count as no reference
    // even though state_ has a usable ratio.
    ASSERT_TRUE(CalculateWheelRateChanges(state_, static_, message));
    EXPECT_TRUE(Ch(chWRateChangeSpring).IsEmpty());
}

}  // namespace
