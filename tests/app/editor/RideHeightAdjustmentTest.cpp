// The ride-height adjustment without its window: the difference shown, the change in mm
// handed to the engine, and Apply with a move that succeeds, fails or raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "NumberText.h"
#include "RideHeightAdjustment.h"

namespace {

using Lines = std::vector<std::string>;

// One pair of texts as typed and the text expected back. The function takes and returns text, so
// an unusable difference can be shown as an empty string.
struct DifferenceCase {
    const char* name;
    const char* reference;
    const char* target;
    const char* shown;
};

class RideHeightDifference : public ::testing::TestWithParam<DifferenceCase> {};

// The sign here is target minus reference, so raising the car shows a positive number.
// RideHeightChange uses the opposite sign.
TEST_P(RideHeightDifference, IsTargetMinusReference) {
    EXPECT_EQ(app::RideHeightDifferenceText(GetParam().reference, GetParam().target),
              GetParam().shown);
}

// Text that is not a number, or no text, counts as 0 here: 0 - 100 gives "-100". Apply is stricter
// and refuses the same texts. 1e999 is too large for a double, and the result is then an empty
// text rather than an error.
INSTANTIATE_TEST_SUITE_P(Texts, RideHeightDifference,
                         ::testing::Values(DifferenceCase{"Same", "100.00", "100.00", "0"},
                                           DifferenceCase{"Above", "100.00", "110.00", "10"},
                                           DifferenceCase{"BelowWithDecimals", "100.00", "99.5",
                                                          "-0.5"},
                                           DifferenceCase{"NoNumber", "100.00", "abc", "-100"},
                                           DifferenceCase{"Empty", "100.00", "", "-100"},
                                           DifferenceCase{"BeyondRange", "100.00", "1e999", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The change is reference minus target, converted from the display unit to millimetres: (3.94 -
// 13.94) in is -10 in, times 25.4 gives -254 mm.
TEST(RideHeightChange, IsInMillimetresWhateverTheDisplayUnit) {
    engine_test::ResetRecords({"in", "kg", "kg", "lb/in"});
    // The unit factor is a single-precision number.
    constexpr double kSingleFactor = 1e-6;
    // The tolerance is relative: 254 * 1e-6 allows about 0.00025 mm for the rounding of the
    // factor.
    EXPECT_NEAR(app::RideHeightChange("3.94", "13.94"), -254.0, 254.0 * kSingleFactor);
    engine_test::ResetRecords();
    // With the default units no conversion error enters, so exact equality holds: 100 - 90 = 10.
    EXPECT_EQ(app::RideHeightChange("100.00", "90.00"), 10.0);
}

// Runs ApplyRideHeight on the global engine records with callbacks that log their calls. The
// records outlive a test, so SetUp has to put them back; log_ starts empty because each test gets
// its own fixture object.
class RideHeightApply : public ::testing::Test {
protected:
    // Sets the values that the failure tests expect to find again: 100 and 300 for the two heights
    // and true for both flags. Both flags start true so that clearing either one shows.
    void SetUp() override {
        engine_test::ResetRecords();
        engine::StaticPoints()(engine::ptRHM).Z = 100.0;
        engine::StaticPoints()(engine::ptWC).Z = 300.0;
        engine::Setup.AdjustRHByPushRodLength = true;
        engine::Setup.Calculated = true;
    }

    // Builds callbacks that capture this, so they must not be used after the fixture is gone. A
    // test can replace single callbacks and keep the logging of the others.
    app::RideHeightActions Actions(bool succeed) {
        app::RideHeightActions actions;
        actions.adjust = [this, succeed](double change, std::string& status) {
            log_.push_back("adjust " + halvo::GeneralText(change));
            // A change of -10 takes Z from 300 to 310. It happens before the success check so that
            // a failed move leaves something to undo.
            engine::StaticPoints()(engine::ptWC).Z -= change;  // a move made before failing
            if (!succeed) {
                status = "Wishbone cannot reach the upright";
            }
            return succeed;
        };
        actions.pushIntoEditor = [this] { log_.push_back("pushIntoEditor"); };
        actions.applyEditor = [this] {
            log_.push_back("applyEditor");
            return app::ApplyOutcome::Applied;
        };
        // Logs the Calculated flag as it stands at the moment of the call. "redisplay
        // recalculated" means the flag had already been cleared, which proves the order of the two
        // steps.
        actions.redisplay = [this] {
            log_.push_back(engine::Setup.Calculated ? "redisplay" : "redisplay recalculated");
        };
        return actions;
    }

    Lines log_;
    testing_support::MessageCapture messages_;
};

// On success the target is stored in ptRHM, the flag takes the false passed as third value, and
// redisplay is not called separately after applyEditor.
TEST_F(RideHeightApply, StoresTheTargetMovesAndAppliesTheEditor) {
    EXPECT_EQ(
        app::ApplyRideHeight({"100.00", "110.00", false}, app::ProgramRecords(), Actions(true)),
        app::AdjustOutcome::Adjusted);
    EXPECT_EQ(log_, (Lines{"adjust -10", "pushIntoEditor", "applyEditor"}));
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 110.0);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).Z, 310.0);
    EXPECT_FALSE(engine::Setup.AdjustRHByPushRodLength);
    EXPECT_TRUE(messages_.Prompts().empty());
}

// A move that returns false puts back both points and the flag, although the callback had already
// shifted ptWC to 310. The editor callbacks are skipped, and the status text becomes the reason in
// the message.
TEST_F(RideHeightApply, FailedMoveIsReportedAndUndone) {
    EXPECT_EQ(
        app::ApplyRideHeight({"100.00", "110.00", false}, app::ProgramRecords(), Actions(false)),
        app::AdjustOutcome::Failed);
    EXPECT_EQ(messages_.Prompts(), Lines{"Unable to complete calculations for adjusted geometry.\r"
                                         "Reason: Wishbone cannot reach the upright"});
    EXPECT_EQ(messages_.Messages()[0].style, halvo::kMsgExclamation);
    EXPECT_EQ(log_, (Lines{"adjust -10", "redisplay recalculated"}));
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 100.0);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).Z, 300.0);
    EXPECT_TRUE(engine::Setup.AdjustRHByPushRodLength);
}

TEST_F(RideHeightApply, RaisedMoveNamesTheErrorAndTheStatus) {
    app::RideHeightActions actions = Actions(true);
    // The return type must be written out: the body has no return statement, so it would otherwise
    // be deduced as void and not fit a callback that yields bool.
    actions.adjust = [](double, std::string& status) -> bool {
        // Spoils the stored height so that the later check for 100 proves a restore, not merely an
        // untouched value.
        engine::StaticPoints()(engine::ptRHM).Z = 5.0;
        status = "at step 3";
        halvo::Raise(halvo::kErrComponentBase + 100, "SCalcs", "Unable to iterate wheel position");
    };
    EXPECT_EQ(app::ApplyRideHeight({"100.00", "90.00", true}, app::ProgramRecords(), actions),
              app::AdjustOutcome::Failed);
    // When an error is raised, its description comes first and any status text already set follows
    // on a new line.
    EXPECT_EQ(messages_.Prompts(), Lines{"Unable to complete calculations for adjusted geometry.\r"
                                         "Reason: Unable to iterate wheel position\r\nat step 3"});
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 100.0);
    EXPECT_EQ(log_, Lines{"redisplay recalculated"});
}

// Undo covers the move alone. Once adjust has succeeded, a later error is reported but the points
// stay at 110 and 310, and redisplay brings the view in line with them.
TEST_F(RideHeightApply, EditorFailingAfterTheMoveLeavesItMovedAndRedisplays) {
    app::RideHeightActions actions = Actions(true);
    actions.pushIntoEditor = [] {
        halvo::Raise(halvo::kErrInvalidCall, "frmEditGeometry", "Invalid procedure call");
    };
    EXPECT_EQ(app::ApplyRideHeight({"100.00", "110.00", false}, app::ProgramRecords(), actions),
              app::AdjustOutcome::Failed);
    EXPECT_EQ(messages_.Prompts(), Lines{"Unable to complete calculations for adjusted geometry.\r"
                                         "Reason: Invalid procedure call"});
    EXPECT_EQ(log_, (Lines{"adjust -10", "redisplay recalculated"}));
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 110.0);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).Z, 310.0);
}

// A Stopped result counts as failure but adds no second message. Redisplay must still run here,
// because the points have moved and the editor did not get as far as showing them.
TEST_F(RideHeightApply, EditorApplyThatStopsBeforeItsRedisplayIsAFailure) {
    app::RideHeightActions actions = Actions(true);
    actions.applyEditor = [this] {
        log_.push_back("applyEditor");
        return app::ApplyOutcome::Stopped;  // it said why itself
    };
    EXPECT_EQ(app::ApplyRideHeight({"100.00", "110.00", false}, app::ProgramRecords(), actions),
              app::AdjustOutcome::Failed);
    EXPECT_TRUE(messages_.Prompts().empty());
    EXPECT_EQ(log_,
              (Lines{"adjust -10", "pushIntoEditor", "applyEditor", "redisplay recalculated"}));
}

// An overflowing number is Failed, not Refused: adjust is not reached, yet Calculated is cleared
// and redisplay runs. Text that is no number leaves both alone.
TEST_F(RideHeightApply, TargetBeyondRangeChangesNothing) {
    EXPECT_EQ(
        app::ApplyRideHeight({"100.00", "1e999", false}, app::ProgramRecords(), Actions(true)),
        app::AdjustOutcome::Failed);
    EXPECT_EQ(messages_.Prompts(),
              Lines{"Unable to complete calculations for adjusted geometry.\rReason: Overflow"});
    EXPECT_EQ(log_, Lines{"redisplay recalculated"});
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 100.0);
    EXPECT_TRUE(engine::Setup.AdjustRHByPushRodLength);
}

// The target box reads numbers as every box does: grouped thousands and the unit beside
// it are taken; a comma typed for a point, text, or nothing at all is refused by the box's
// name before anything changes, for read as 0 it would move the corner by its whole height.
TEST_F(RideHeightApply, TheTargetReadsAsEveryBoxReads) {
    // A null adjusted selects the refusal checks below; quoted is read only in that branch.
    const struct {
        const char* name;
        const char* target;
        const char* adjusted;  // the change handed to the engine; nullptr when refused
        const char* quoted;    // the text the refusal quotes
    } targets[] = {
        {"Plain", "110.00", "adjust -10", nullptr},
        {"GroupedThousands", "1,100.5", "adjust -1000.5", nullptr},
        {"WithTheUnit", "90 mm", "adjust 10", nullptr},
        {"CommaForAPoint", "0,8", nullptr, "0,8"},
        {"Word", "abc", nullptr, "abc"},
        {"NumberAndWord", "110x", nullptr, "110x"},
        {"Empty", "", nullptr, ""},
        {"Blanks", "   ", nullptr, ""},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        // An accepted case leaves the target in ptRHM and the flag false, so the records are set
        // again before each row.
        SetUp();
        log_.clear();
        // A capture per row keeps the prompts of earlier refusals out of the comparison.
        const testing_support::MessageCapture messages;
        const app::AdjustOutcome outcome =
            app::ApplyRideHeight({"100.00", t.target, false}, app::ProgramRecords(), Actions(true));
        if (t.adjusted != nullptr) {
            EXPECT_EQ(outcome, app::AdjustOutcome::Adjusted);
            // front() on an empty vector is undefined, so this check must stop the test, not just
            // record a failure.
            ASSERT_FALSE(log_.empty());
            EXPECT_EQ(log_.front(), t.adjusted);
            EXPECT_TRUE(messages.Prompts().empty());
            continue;
        }
        EXPECT_EQ(outcome, app::AdjustOutcome::Refused);
        // The quoted text has outer blanks removed: "   " is reported as "", like the empty box.
        EXPECT_EQ(messages.Prompts(),
                  Lines{"Type mismatch while reading Target ride height: the text \"" +
                        std::string(t.quoted) + "\" is not a number"});
        // A refusal calls no callback at all, not even redisplay.
        EXPECT_TRUE(log_.empty());
        EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, 100.0);
        EXPECT_TRUE(engine::Setup.AdjustRHByPushRodLength);
        EXPECT_TRUE(engine::Setup.Calculated);
    }
}

}  // namespace
