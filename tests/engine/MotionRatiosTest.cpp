// Motion ratios on states whose three blocks are set by hand: the bar's lever angle and
// its plane, the quadrant fold, the ratios as wheel rise over actuator travel, and the
// zeros of layouts without the part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AngleFactors.h"
#include "EngineTestSupport.h"
#include "MotionRatios.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::SetPoint;
using engine_test::Xyz;

constexpr double kTight = 1e-9;

// state_ holds the points at t, and deltas_ the same points one step either side. The contact
// patch goes from -1 to 1, so the numerator of the ratios below is 2 mm, and each test only has to
// set the travel of its own part.
class MotionRatiosTest : public testing::Test {
protected:
    void SetUp() override {
        engine_test::ResetRecords();
        state_.ChannelValues.Clear();
        // The wheel rises 2 mm across the outer blocks.
        SetPoint(deltas_.PointsMinus, ptWTCP, {0, 700, -1});
        SetPoint(deltas_.PointsPlus, ptWTCP, {0, 700, 1});
    }

    // A point at the same place in all three blocks.
    void Fixed(EPoint point, Xyz at) {
        // Equal positions in the outer blocks mean zero travel, while the middle block still feeds
        // lengths and angles.
        SetPoint(state_.Points, point, at);
        SetPoint(deltas_.PointsPlus, point, at);
        SetPoint(deltas_.PointsMinus, point, at);
    }

    // A point at t, moved by the offset at t + delta and against it at t - delta.
    void Moving(EPoint point, Xyz at, Xyz offset) {
        // The travel between the outer blocks is twice the offset, so an offset of 0.5 gives 1 mm.
        SetPoint(state_.Points, point, at);
        SetPoint(deltas_.PointsPlus, point, {at.x + offset.x, at.y + offset.y, at.z + offset.z});
        SetPoint(deltas_.PointsMinus, point, {at.x - offset.x, at.y - offset.y, at.z - offset.z});
    }

    // The message is filled in even when the calculation succeeds, so callers must go by the
    // returned flag and not by whether there is text.
    void Bar() {
        std::string message;
        ASSERT_TRUE(CalculateMotionARB(state_, deltas_, state_.Points, message));
        EXPECT_EQ(message, "There was an error in CalculateMotionARB");
    }

    const ChannelValue& Ch(int channel) const { return state_.ChannelValues(channel); }

    TSuspState state_;
    DeltaBlocks deltas_;
};

TEST_F(MotionRatiosTest, NoBarOrAxleMotionGivesWholeZerosAndNoRatio) {
    for (std::int32_t motion : {cmSingleWheel, cmAxle}) {
        engine::Setup.ChassisMotion = motion;
        // The two passes reach the same result by different routes: a single wheel without a bar,
        // and a bar whose two ends move together in axle motion.
        engine::Setup.ARBMechanism = motion == cmAxle ? arbDropLinkToLowerWishbone : arbNone;
        // Results of the previous pass would otherwise stay in the channels and could satisfy the
        // checks below. It also makes the last check meaningful, because the ratio channel must
        // still be empty and not zero.
        state_.ChannelValues.Clear();
        Bar();
        EXPECT_TRUE(Ch(chARBRotation).IsWhole());
        EXPECT_TRUE(Ch(chARBVelocityRatio).IsWhole());
        EXPECT_EQ(Ch(chARBVelocityRatio).ToDouble(), 0.0);
        EXPECT_TRUE(Ch(chARBRatio).IsEmpty());
    }
}

// The bar axis runs from ptARP1 to ptARP2, and its Y extent picks the viewing plane. At 1.0 mm the
// lever is seen from the side, where 10 over 10 gives 45 - 90 = -45 degrees. At 0.999 mm the Y
// offset of 5 comes in, and 5 over 10 gives about 26.6 - 90 = -63.4.
TEST_F(MotionRatiosTest, BarAcrossTheCarIsMeasuredInSideViewFromOneMillimetre) {
    engine::Setup.ARBMechanism = arbDropLinkToLowerWishbone;
    Fixed(ptARP1, {0, 0, 0});
    Fixed(ptARI, {10, 5, 10});
    Fixed(ptARP2, {0, 1.0, 0});
    Bar();
    EXPECT_NEAR(Ch(chARBRotation).ToDouble(), std::atan(1.0) * halvo::kPropertyRadToDeg - 90.0,
                kTight);
    Fixed(ptARP2, {0, 0.999, 0});
    Bar();
    EXPECT_NEAR(Ch(chARBRotation).ToDouble(), std::atan(0.5) * halvo::kPropertyRadToDeg - 90.0,
                kTight);
}

// The lever points 1 mm down over 100 mm, an angle of -0.573 degrees. Taken as a positive turn it
// would be 359.427 and the result 269.427, so it has to be folded to give -90.573.
TEST_F(MotionRatiosTest, LeverJustBelowItsAxisFoldsBelowMinusNinety) {
    engine::Setup.ARBMechanism = arbDropLinkToLowerWishbone;
    Fixed(ptARP1, {0, 0, 0});
    Fixed(ptARP2, {0, 500, 0});
    Fixed(ptARI, {100, 0, -1});
    Bar();
    EXPECT_NEAR(Ch(chARBRotation).ToDouble(), -std::atan(0.01) * halvo::kPropertyRadToDeg - 90.0,
                kTight);
}

TEST_F(MotionRatiosTest, BarRatioScalesTheVelocityRatioByTheInputLever) {
    engine::Setup.ARBMechanism = arbDropLinkToUpright;
    // The lever length comes from here and not from the points, which lie 100 apart.
    Susp.Lengths.ARBInputLever = 250.0;
    Fixed(ptARP1, {0, 0, 0});
    Fixed(ptARP2, {0, 500, 0});
    // The lever end travels 1 mm while the wheel rises 2 mm, so the velocity ratio is 2.0.
    Moving(ptARI, {100, 0, 0}, {0, 0, 0.5});
    Bar();
    EXPECT_NEAR(Ch(chARBVelocityRatio).ToDouble(), 2.0, kTight);
    EXPECT_NEAR(Ch(chARBRatio).ToDouble(), 0.5, kTight);
}

TEST_F(MotionRatiosTest, PushrodRatioIsWheelRiseOverRockerTravel) {
    engine::Setup.SpringMechanism = smPushrodToUpright;
    std::string message;
    // Travel is measured in space: the offset (0, 0.3, 0.4) is 0.5 long, giving 1 mm in total and
    // a ratio of 2 / 1.
    Moving(ptPRI, {0, 300, 500}, {0, 0.3, 0.4});
    ASSERT_TRUE(CalculateMotionPRod(state_, deltas_, message));
    EXPECT_EQ(message, "There was an error in CalculateMotionPRod");
    EXPECT_NEAR(Ch(chPushrodVelocityRatio).ToDouble(), 2.0, kTight);

    // Without travel there is nothing to divide by, so the ratio becomes a whole zero and the call
    // still succeeds.
    Fixed(ptPRI, {0, 300, 500});
    ASSERT_TRUE(CalculateMotionPRod(state_, deltas_, message));
    EXPECT_TRUE(Ch(chPushrodVelocityRatio).IsWhole());
    EXPECT_EQ(Ch(chPushrodVelocityRatio).ToDouble(), 0.0);
}

TEST_F(MotionRatiosTest, SpringRatioIsWheelRiseOverCompression) {
    engine::Setup.SpringMechanism = smOutboardToUpright;
    Fixed(ptSAI, {0, 500, 600});
    // The lower end rises 1.6 mm towards the fixed end at 600, so the 300 mm spring shortens by
    // 1.6 and the ratio is 2 / 1.6 = 1.25.
    Moving(ptPRO, {0, 500, 300}, {0, 0, 0.8});
    std::string message;
    ASSERT_TRUE(CalculateMotionSpring(state_, deltas_, message));
    EXPECT_EQ(message, "There was an error in CalculateMotionSpring");
    EXPECT_NEAR(Ch(chSpringLength).ToDouble(), 300.0, kTight);
    EXPECT_NEAR(Ch(chSpringVelocityRatio).ToDouble(), 2.0 / 1.6, kTight);

    // A spring that lengthens as the wheel rises.
    Moving(ptPRO, {0, 500, 300}, {0, 0, -0.8});
    ASSERT_TRUE(CalculateMotionSpring(state_, deltas_, message));
    // The sign is kept, so a negative ratio tells a lengthening spring from a compressed one.
    EXPECT_LT(Ch(chSpringVelocityRatio).ToDouble(), 0.0);

    engine::Setup.SpringMechanism = smNone;
    ASSERT_TRUE(CalculateMotionSpring(state_, deltas_, message));
    EXPECT_TRUE(Ch(chSpringVelocityRatio).IsWhole());
    EXPECT_TRUE(Ch(chSpringLength).IsWhole());
    EXPECT_EQ(Ch(chSpringLength).ToDouble(), 0.0);
}

TEST_F(MotionRatiosTest, LateralCentreSpringSpansToTheCentreOrToTheMirroredReference) {
    engine::Setup.ThirdSpringMechanism = tsmCornerAndCentreSpring;
    engine::Setup.CentreSpringSystem = cssLateralViaRocker;
    Moving(ptLCSI, {20, 120, 400}, {0, -0.5, 0});
    // The reference supplies the other end of the spring for a single wheel, so it needs only the
    // one point.
    TSuspState reference;
    SetPoint(reference.Points, ptLCSI, {20, 120, 400});
    std::string message;

    // In axle motion the sides mirror each other. The length is twice the Y of 120, but the travel
    // is that of one half, 1 mm, which gives 2 / 1.
    engine::Setup.ChassisMotion = cmAxle;
    ASSERT_TRUE(CalculateMotionThirdSpring(state_, deltas_, reference, message));
    EXPECT_EQ(message, "There was an error in CalculateMotionThirdSpring");
    EXPECT_EQ(Ch(chCentreSpringLength).ToDouble(), 240.0);
    EXPECT_NEAR(Ch(chCentreSpringVelRatio).ToDouble(), 2.0, kTight);

    // The far end now stays at the mirrored reference, Y = -120. The length is again 240, and
    // since only one end moves the change is 1 mm and the ratio stays 2.
    engine::Setup.ChassisMotion = cmSingleWheel;
    ASSERT_TRUE(CalculateMotionThirdSpring(state_, deltas_, reference, message));
    EXPECT_NEAR(Ch(chCentreSpringLength).ToDouble(), 240.0, kTight);
    EXPECT_NEAR(Ch(chCentreSpringVelRatio).ToDouble(), 2.0, kTight);

    engine::Setup.ThirdSpringMechanism = tsmCornerSpring;
    ASSERT_TRUE(CalculateMotionThirdSpring(state_, deltas_, reference, message));
    EXPECT_TRUE(Ch(chCentreSpringLength).IsWhole());
    EXPECT_TRUE(Ch(chCentreSpringVelRatio).IsWhole());
}

// The first point is the centre and the second is turned about it: (4, 4) lies at (1, 0) from (3,
// 4), which turns to (0, 1) and lands on (3, 5). Z is left as the caller had it. Over 90 degrees
// the short factor adds an error of about 5e-8, which the tolerance of 1e-7 allows.
TEST(RotateVector2dTest, QuarterTurnTakesXIntoY) {
    TPoint out = engine_test::Point({0, 0, 7});
    RotateVector2d(90.0, engine_test::Point({3, 4, 0}), engine_test::Point({4, 4, 9}), out);
    // The degree factor 0.017453292 is short of pi / 180 by about 5e-10.
    EXPECT_NEAR(out.X, 3.0, 1e-7);
    EXPECT_NEAR(out.Y, 5.0, 1e-7);
    EXPECT_EQ(out.Z, 7.0);
}

}  // namespace
