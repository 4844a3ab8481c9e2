/*
 * Checks how a message reaches the user, with a scripted presenter in place of a real box. The
 * presenter records each request in shown_ and returns answer_, so a test sets answer_ before the
 * call and reads shown_ after it. Messages are sent both through the program's function and
 * through the library's, and the conversion of line breaks is also tested alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MServices.h"
#include "MessageCapture.h"
#include "Messages.h"

namespace {

// Installs the program's message function with a scripted presenter, and puts the
// failing test handlers back afterwards.
class ShowMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = app::SetMessageBoxPresenter([this](const app::MessageBoxRequest& r) {
            shown_.push_back(r);
            return answer_;
        });
        app::SetSplashCloser([this] { ++splashCloses_; });
        app::InstallMessageFunction();
    }
    // The presenter and the splash closer capture this, so both must be replaced before the
    // fixture is destroyed. Resetting NoGui here also covers a test that fails halfway.
    void TearDown() override {
        app::SetNoGui(false);
        app::SetSplashCloser(nullptr);
        app::SetMessageBoxPresenter(previous_);
        testing_support::InstallFailingHandlers();
    }

    app::MessageBoxPresenter previous_;
    std::vector<app::MessageBoxRequest> shown_;
    int answer_ = halvo::kAnswerOk;
    int splashCloses_ = 0;
};

TEST_F(ShowMessageBoxTest, ShowsTheBoxWithDisplayLineBreaksAndTitle) {
    answer_ = halvo::kAnswerNo;
    EXPECT_EQ(app::ShowMessageBox("Calculations could not be completed.\r\rreason", 48, ""),
              halvo::kAnswerNo);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Calculations could not be completed.\n\nreason");
    EXPECT_EQ(shown_[0].title, "Kestrune");
    EXPECT_EQ(shown_[0].style, 48);
    EXPECT_EQ(splashCloses_, 1);
}

// The text goes to stderr instead, and the splash is closed even though no box follows.
TEST_F(ShowMessageBoxTest, UnderNoGuiShowsNothingAndAnswersZero) {
    app::SetNoGui(true);
    ::testing::internal::CaptureStderr();
    const int answer = app::ShowMessageBox("Proceed?", halvo::kMsgYesNo, "Paste");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(err, "Proceed?\n");
    EXPECT_EQ(splashCloses_, 1);
}

TEST_F(ShowMessageBoxTest, LibraryMessagesTakeTheSameRoad) {
    EXPECT_EQ(halvo::ShowMessageBox("An error occurred while reading file: x", 48, "Halvocore"),
              halvo::kAnswerOk);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title, "Halvocore");
}

// "\r\n" counts as one break but "\r\r" as two, so blank lines survive.
TEST(DisplayText, TurnsEveryLineBreakFormIntoOne) {
    EXPECT_EQ(app::DisplayText("a\rb\r\nc\nd\r\re"), "a\nb\nc\nd\n\ne");
    EXPECT_EQ(app::DisplayText("tab\tstays"), "tab\tstays");
}

}  // namespace
