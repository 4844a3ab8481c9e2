// The message function shared by library, engine and program. The library and the
// engine never show anything themselves: every message goes to the handler that the
// program installs (a Qt box, or standard error in a batch run without windows).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvo {

// Message-box styles: buttons in style & kMsgButtonsMask, icon in style & kMsgIconMask.
inline constexpr int kMsgButtonsMask = 7;
inline constexpr int kMsgIconMask = 0x70;
inline constexpr int kMsgOkOnly = 0;
inline constexpr int kMsgOkCancel = 1;
inline constexpr int kMsgAbortRetryIgnore = 2;
inline constexpr int kMsgYesNoCancel = 3;
inline constexpr int kMsgYesNo = 4;
inline constexpr int kMsgRetryCancel = 5;
inline constexpr int kMsgCritical = 16;
inline constexpr int kMsgQuestion = 32;
inline constexpr int kMsgExclamation = 48;
inline constexpr int kMsgInformation = 64;

// Message-box answers.
inline constexpr int kAnswerNone = 0;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Shows the prompt with the style's buttons and icon under the title and returns the
// answer, or kAnswerNone when nothing was shown.
using MessageHandler =
    std::function<int(const std::string& prompt, int style, const std::string& title)>;
using BeepHandler = std::function<void()>;

// Installs the handlers; an empty function restores the default (standard error,
// answer kAnswerNone; the default beep does nothing). Returns the previous handler.
MessageHandler InstallMessageHandler(MessageHandler handler);
BeepHandler InstallBeepHandler(BeepHandler handler);

// The one message function: the prompt, the style and the title go to the installed
// handler as they stand (lone CRs and all).
int ShowMessageBox(const std::string& prompt, int style, const std::string& title);

// The system beep, through the installed beep handler.
void Beep();

// Messages found while a file is locked, said only once the lock is let go, so that no
// lock waits on a person reading a message. Made before the lock, so that it ends after
// it: as it ends it says each, in order, with the title empty. A handler that fails there
// does not end the program: that message goes to standard error instead.
class HeldMessages {
public:
    HeldMessages() = default;
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    void Add(std::string prompt, int style);

private:
    std::vector<std::pair<std::string, int>> messages_;
};

}  // namespace halvo
