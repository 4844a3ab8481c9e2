// Messages in tests: every suite installs a handler that fails the running test on any
// message; a MessageCapture in scope records messages instead, so error tests can
// assert their exact text.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct CapturedMessage {
    std::string prompt;
    int style = 0;
    std::string title;
};

// Installs the failing message handler and a beep handler that fails likewise.
void InstallFailingHandlers();

class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const std::vector<CapturedMessage>& Messages() const { return messages_; }
    int Beeps() const { return beeps_; }
    // The answer every captured message returns (0 unless set).
    void SetAnswer(int answer) { answer_ = answer; }
    // Runs as each message is said, as a person would look around while it waits.
    void WhileEachIsSaid(std::function<void()> look) { look_ = std::move(look); }
    // Prompts joined in order, for a quick comparison.
    std::vector<std::string> Prompts() const;

private:
    std::vector<CapturedMessage> messages_;
    int beeps_ = 0;
    int answer_ = 0;
    std::function<void()> look_;
};

}  // namespace testing_support
