// Brenvex: the program's entry. A batch under /nogui runs here, in RunHeadlessBatch, with
// Qt's core library alone: no display, no window, no GUI library loaded. Every other run
// is the window program beside this one (WindowMain.cpp), which takes its place.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessBatch.h"
#include "MServices.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramSteps.h"
#include "ShellServices.h"

namespace app {

// This program has no windows: its shell takes the modules without them, and it has no
// message box to show nor beep to sound (under /nogui every message goes to standard error).
ShellServices DefaultShellServices() { return CoreShellServices(); }

MessageBoxPresenter DefaultMessageBoxPresenter() {
    return [](const MessageBoxRequest&) { return halvo::kAnswerNone; };
}

void SystemBeep() {}

}  // namespace app

namespace {

// The window program, started in this process with the same arguments; returns only when
// it could not be started.
int StartWindowProgram(char** argv) {
    const std::string self = halvo::platform::RunningProgramPath();
    const std::string program =
        (std::filesystem::path(self).parent_path() / "brenvex-window").string();
    if (!self.empty()) {
        (void)halvo::platform::ReplaceProcess(program, argv);
    }
    const std::string text = "The window program " + program + " could not be started.\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return app::kExitStartupError;
}

}  // namespace

int main(int argc, char** argv) {
    if (!app::CommandLineHasNoGui(std::vector<std::string>(argv + 1, argv + argc))) {
        return StartWindowProgram(argv);
    }
    app::RunHeadlessProcess(argc, argv);
}
