#include "Messages.h"

#include <cstdio>
#include <utility>

namespace halvo {
namespace {

int DefaultMessage(const std::string& prompt, int /*style*/, const std::string& title) {
    // Standard error takes the text byte for byte; a batch run reads it from there.
    if (!title.empty()) {
        std::fwrite(title.data(), 1, title.size(), stderr);
        std::fputs(": ", stderr);
    }
    std::fwrite(prompt.data(), 1, prompt.size(), stderr);
    std::fputc('\n', stderr);
    return kAnswerNone;
}

MessageHandler& CurrentMessageHandler() {
    static MessageHandler handler = DefaultMessage;
    return handler;
}

BeepHandler& CurrentBeepHandler() {
    static BeepHandler handler = [] {};
    return handler;
}

}  // namespace

MessageHandler InstallMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(CurrentMessageHandler());
    CurrentMessageHandler() = handler ? std::move(handler) : MessageHandler(DefaultMessage);
    return previous;
}

BeepHandler InstallBeepHandler(BeepHandler handler) {
    BeepHandler previous = std::move(CurrentBeepHandler());
    CurrentBeepHandler() = handler ? std::move(handler) : BeepHandler([] {});
    return previous;
}

int ShowMessageBox(const std::string& prompt, int style, const std::string& title) {
    return CurrentMessageHandler()(prompt, style, title);
}

void Beep() { CurrentBeepHandler()(); }

HeldMessages::~HeldMessages() {
    for (const auto& [prompt, style] : messages_) {
        // Said while the stack may be unwinding, where a handler's failure would end the
        // program: the message then goes to standard error, and the next one is said.
        try {
            (void)ShowMessageBox(prompt, style, "");
        } catch (...) {
            (void)DefaultMessage(prompt, style, "");
        }
    }
}

void HeldMessages::Add(std::string prompt, int style) {
    messages_.emplace_back(std::move(prompt), style);
}

}  // namespace halvo
