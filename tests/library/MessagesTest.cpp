#include <gtest/gtest.h>

#include "MessageCapture.h"
#include "Messages.h"

namespace {

TEST(Messages, ReachTheInstalledHandlerUnchanged) {
    testing_support::MessageCapture capture;
    capture.SetAnswer(halvo::kAnswerYes);
    const std::string prompt = "First line\rSecond\r\nThird\tcell";
    EXPECT_EQ(halvo::ShowMessageBox(prompt, halvo::kMsgExclamation, "Halvocore"),
              halvo::kAnswerYes);
    halvo::Beep();
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].prompt, prompt);
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_EQ(capture.Messages()[0].title, "Halvocore");
    EXPECT_EQ(capture.Beeps(), 1);
}

TEST(Messages, DefaultHandlerAnswersNothing) {
    halvo::MessageHandler previous = halvo::InstallMessageHandler(nullptr);
    ::testing::internal::CaptureStderr();
    const int answer = halvo::ShowMessageBox("to standard error", 0, "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    halvo::InstallMessageHandler(previous);
    EXPECT_EQ(answer, halvo::kAnswerNone);
    EXPECT_EQ(err, "to standard error\n");
}

}  // namespace
