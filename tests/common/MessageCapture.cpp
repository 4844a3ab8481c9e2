/*
 * Points the message and beep handlers either at test failures or at a MessageCapture, whose end
 * puts the failing pair back, not the handlers it found.
 */
#include "MessageCapture.h"

#include <gtest/gtest.h>

#include "Messages.h"

namespace testing_support {

void InstallFailingHandlers() {
    halvo::InstallMessageHandler(
        [](const std::string& prompt, int style, const std::string& title) {
            ADD_FAILURE() << "unexpected message (style " << style << ", title \"" << title
                          << "\"): " << prompt;
            // ADD_FAILURE does not end the test, so the code that raised the message still needs
            // an answer.
            return halvo::kAnswerNone;
        });
    halvo::InstallBeepHandler([] { ADD_FAILURE() << "unexpected beep"; });
}

MessageCapture::MessageCapture() {
    halvo::InstallMessageHandler(
        [this](const std::string& prompt, int style, const std::string& title) {
            // Stored before look_ runs, so look_ finds this message in Messages(), and a SetAnswer
            // made there already counts for it.
            messages_.push_back({prompt, style, title});
            if (look_) {
                look_();
            }
            return answer_;
        });
    halvo::InstallBeepHandler([this] { ++beeps_; });
}

MessageCapture::~MessageCapture() { InstallFailingHandlers(); }

std::vector<std::string> MessageCapture::Prompts() const {
    std::vector<std::string> prompts;
    for (const CapturedMessage& m : messages_) {
        prompts.push_back(m.prompt);
    }
    return prompts;
}

}  // namespace testing_support
