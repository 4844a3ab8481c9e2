/*
 * Checks the path of a message from ShowMessageBox, Beep or HeldMessages to the installed handler,
 * or to standard error when there is none or it fails. The handler is shared by the whole program,
 * so the tests that install their own keep the previous one and put it back before they check
 * results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Error.h"
#include "MessageCapture.h"
#include "Messages.h"

namespace {

TEST(Messages, ReachTheInstalledHandlerUnchanged) {
    testing_support::MessageCapture capture;
    capture.SetAnswer(halvo::kAnswerYes);
    // Carriage returns, line feeds and tabs are mixed so that any tidying of line ends on the way
    // would show.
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
    // Installing a null handler brings back the default one, which writes the prompt and a line
    // feed to standard error.
    halvo::MessageHandler previous = halvo::InstallMessageHandler(nullptr);
    ::testing::internal::CaptureStderr();
    const int answer = halvo::ShowMessageBox("to standard error", 0, "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    halvo::InstallMessageHandler(previous);
    EXPECT_EQ(answer, halvo::kAnswerNone);
    EXPECT_EQ(err, "to standard error\n");
}

// Held messages are said as their holder ends, also while a failure unwinds the stack: a
// handler that fails there does not end the program, its message goes to standard error
// and the next one is still said.
TEST(Messages, HeldMessagesSurviveAHandlerThatFails) {
    std::vector<std::string> shown;
    const halvo::MessageHandler previous = halvo::InstallMessageHandler(
        [&shown](const std::string& prompt, int, const std::string&) -> int {
            if (prompt == "first") {
                throw halvo::Error(70, "Messages", "Permission denied");
            }
            shown.push_back(prompt);
            return halvo::kAnswerOk;
        });
    ::testing::internal::CaptureStderr();
    try {
        // The holder lives inside the try block, so its destructor speaks while the runtime_error
        // is unwinding. An exception leaving it there would end the program through
        // std::terminate.
        halvo::HeldMessages held;
        held.Add("first", halvo::kMsgExclamation);
        held.Add("second", halvo::kMsgExclamation);
        throw std::runtime_error("the run's own failure");
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "the run's own failure");
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    halvo::InstallMessageHandler(previous);
    EXPECT_EQ(shown, std::vector<std::string>{"second"});
    EXPECT_EQ(err, "first\n");
}

}  // namespace
