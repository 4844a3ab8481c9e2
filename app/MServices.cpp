/*
 * Shows the program's messages and sounds its beeps, or, with no GUI, writes the messages to
 * standard error and keeps silent. InstallMessageFunction registers both with halvo, so messages
 * raised there arrive at ShowMessageBox. That runs the splash closer, then either writes the text
 * or hands a request to the current presenter, which is ShowQtBox unless SetMessageBoxPresenter
 * has put in another.
 */
#include "MServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <utility>

#include "Messages.h"
#include "SGlobals.h"

namespace app {
namespace {

bool gNoGui = false;
std::function<void()> gSplashCloser;

// The style packs buttons and icon into one number, so the mask takes out the button part; a value
// not listed gets a lone OK.
QMessageBox::StandardButtons ButtonsOf(int style) {
    switch (style & halvo::kMsgButtonsMask) {
        case halvo::kMsgOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case halvo::kMsgAbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case halvo::kMsgYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case halvo::kMsgYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case halvo::kMsgRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & halvo::kMsgIconMask) {
        case halvo::kMsgCritical:
            return QMessageBox::Critical;
        case halvo::kMsgQuestion:
            return QMessageBox::Question;
        case halvo::kMsgExclamation:
            return QMessageBox::Warning;
        case halvo::kMsgInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return halvo::kAnswerOk;
        case QMessageBox::Cancel:
            return halvo::kAnswerCancel;
        case QMessageBox::Abort:
            return halvo::kAnswerAbort;
        case QMessageBox::Retry:
            return halvo::kAnswerRetry;
        case QMessageBox::Ignore:
            return halvo::kAnswerIgnore;
        case QMessageBox::Yes:
            return halvo::kAnswerYes;
        case QMessageBox::No:
            return halvo::kAnswerNo;
        // A result outside the list counts as a cancel.
        default:
            return halvo::kAnswerCancel;
    }
}

// The box belongs to the active window, if there is one, and exec blocks until it is answered.
int ShowQtBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.style), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), ButtonsOf(request.style),
                    QApplication::activeWindow());
    return AnswerOf(box.exec());
}

// Returned by reference so that SetMessageBoxPresenter can replace the stored function in place.
MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter = ShowQtBox;
    return presenter;
}

}  // namespace

void SetNoGui(bool noGui) { gNoGui = noGui; }
bool NoGui() { return gNoGui; }

void SetSplashCloser(std::function<void()> closer) { gSplashCloser = std::move(closer); }

// Hands back the former presenter so the caller can restore it later; an empty one brings back
// ShowQtBox.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    MessageBoxPresenter previous = std::move(Presenter());
    Presenter() = presenter ? std::move(presenter) : MessageBoxPresenter(ShowQtBox);
    return previous;
}

// Turns CR and CR LF into LF, so "a", CR LF, "b", CR, "c" gives three lines; a lone LF passes
// unchanged.
std::string DisplayText(const std::string& prompt) {
    std::string text;
    text.reserve(prompt.size());
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] == '\r') {
            text += '\n';
            // Steps over the LF of a pair, which would otherwise add a second break.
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
    // Runs at every message, also without a GUI, so the closer must bear repeated calls.
    if (gSplashCloser) {
        gSplashCloser();
    }
    if (gNoGui) {
        // A batch run shows nothing and waits for nobody: the text goes to standard error,
        // one line break for each of the prompt's.
        const std::string text = DisplayText(prompt);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        // Callers must be ready for this answer, which stands for no button at all.
        return halvo::kAnswerNone;
    }
    return Presenter()(MessageBoxRequest{DisplayText(prompt), style, DisplayTitle(title)});
}

void InstallMessageFunction() {
    halvo::InstallMessageHandler(ShowMessageBox);
    halvo::InstallBeepHandler([] {
        // Tested at each beep, so SetNoGui also works after the handler is installed.
        if (!gNoGui) {
            QApplication::beep();
        }
    });
}

}  // namespace app
