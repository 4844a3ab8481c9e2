/*
 * Routes messages either to a replaceable presenter or, without windows, to standard error, after
 * giving the splash closer its turn. The flag, the closer and the presenter are state shared by
 * the whole process. Messages raised through the utility library arrive here once the handlers are
 * installed, so that installation has to come first.
 */
#include "MServices.h"

#include <cstdio>
#include <utility>

#include "Error.h"
#include "Messages.h"
#include "SGlobals.h"

namespace app {
namespace {

bool gNoGui = false;
std::function<void()> gSplashCloser;

// Built on first use, so even a first replacement gets the default back as the previous presenter.
MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter = DefaultMessageBoxPresenter();
    return presenter;
}

}  // namespace

void SetNoGui(bool noGui) { gNoGui = noGui; }
bool NoGui() { return gNoGui; }

void SetSplashCloser(std::function<void()> closer) { gSplashCloser = std::move(closer); }

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    MessageBoxPresenter previous = std::move(Presenter());
    // An empty function would throw when called, so passing one restores the default.
    Presenter() = presenter ? std::move(presenter) : DefaultMessageBoxPresenter();
    return previous;
}

std::string DisplayText(const std::string& prompt) {
    std::string text;
    text.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        // A CR takes a directly following LF with it: "a\r\n\rb" becomes "a\n\nb".
        if (prompt[i] == '\r') {
            text += '\n';
            if (i + 1 < prompt.size() && prompt[i + 1] == '\n') {
                ++i;
            }
        } else {
            text += prompt[i];
        }
    }
    return text;
}

std::string DisplayTitle(const std::string& title) {
    return title.empty() ? std::string(engine::kAppTitle) : title;
}

int ShowMessageBox(const std::string& prompt, int style, const std::string& title) {
    // The closer stays set and runs before each message, so it must bear repeated calls.
    if (gSplashCloser) {
        gSplashCloser();
    }
    if (gNoGui) {
        // A batch run shows nothing and waits for nobody: the text goes to standard error,
        // one line break for each of the prompt's.
        const std::string text = DisplayText(prompt);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        return halvo::kAnswerNone;
    }
    return Presenter()(MessageBoxRequest{DisplayText(prompt), style, DisplayTitle(title)});
}

std::string DescriptionOf(const std::exception& error) {
    // The pointer form of the cast yields null for other exception types instead of throwing.
    if (const auto* e = dynamic_cast<const halvo::Error*>(&error)) {
        return e->Description();
    }
    return error.what();
}

void ReportDisplayFailure(const std::exception& error) {
    halvo::ShowMessageBox(
        "There was an error while displaying results. Error was: " + DescriptionOf(error),
        halvo::kMsgExclamation, "");
}

void InstallMessageFunction() {
    halvo::InstallMessageHandler(ShowMessageBox);
    halvo::InstallBeepHandler([] {
        // The flag is read at each beep, so setting it after installation still takes effect.
        if (!gNoGui) {
            SystemBeep();
        }
    });
}

}  // namespace app
