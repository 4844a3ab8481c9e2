// The program's message function: every message of Brenvex, of its engine and of the
// utility library reaches the user through ShowMessageBox. Under /nogui nothing is
// shown: the text goes to standard error and the answer is 0.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace app {

// What a Qt message box needs: the prompt already turned into display text.
struct MessageBoxRequest {
    std::string text;   // line breaks as "\n"
    int style = 0;      // buttons style & 7, icon style & 0x70
    std::string title;  // never empty: an empty title becomes the application title
};

// Shows a modal box and returns the answer code (1 OK, 2 Cancel, 6 Yes, 7 No ...).
// Tests replace it so that no modal box ever runs.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Whether the program runs without windows; set as soon as /nogui is known.
void SetNoGui(bool noGui);
bool NoGui();

// Called before any message is shown: closes the splash window if it is open.
void SetSplashCloser(std::function<void()> closer);

// Installs the presenter (the default shows a QMessageBox) and returns the previous one.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The screen's own message box and beep (QtMessageBox.cpp). The program without windows
// links its own: nothing to show, nothing to sound.
MessageBoxPresenter DefaultMessageBoxPresenter();
void SystemBeep();

// Installs ShowMessageBox as the handler of every message and beep of the process.
void InstallMessageFunction();

// The one message function. Closes the splash, then under /nogui writes the prompt to
// standard error and returns 0; otherwise shows the box and returns the answer.
int ShowMessageBox(const std::string& prompt, int style, const std::string& title);

// The prompt as a Qt box shows it: CR LF, lone CR and lone LF each become one "\n".
std::string DisplayText(const std::string& prompt);

// The box's title: an empty title gives the application title.
std::string DisplayTitle(const std::string& title);

// The text of a failure for a message: the description of the program's own error, the
// what() of any other.
std::string DescriptionOf(const std::exception& error);

// A redisplay that failed: its message, after which the run goes on.
void ReportDisplayFailure(const std::exception& error);

}  // namespace app
