// A batch under /nogui, run without any window, widget or other Qt GUI object: the
// steps of the batch as the program takes them, and what the main window would add that
// reaches a file or a message (its view state, its recent files, its stored position),
// done by the same widget-free rules the window uses.
#pragma once

#include <string>
#include <vector>

#include "FormPlacement.h"
#include "ViewStrip.h"

namespace app {

// The screen on which a batch places the main window it never shows: the one the
// offscreen platform reports, in pixels.
inline constexpr int kBatchScreenWidth = 800;
inline constexpr int kBatchScreenHeight = 800;

// The place a batch stores for the main window: the built window restored from the
// settings store onto the batch's screen, as whole pixels.
FormPlacement HeadlessMainWindowPlacement();

// The main window's redisplay without the window: the calculation when due, the view
// state brought in step with the results, the selector strip's selections, and the view
// built for the messages it gives.
class HeadlessView {
public:
    void Refresh(bool showStaticIndices);

private:
    StripMemory strip_;
};

// Runs the batch of the command line (program name excluded): start-up, open, calculate,
// export, and the shutdown twice over as the window's unload adds it. Every message goes
// to standard error; returns the exit code.
[[nodiscard]] int RunHeadlessBatch(const std::vector<std::string>& arguments);

// The whole process of such a batch, from main: Qt's core application, the C number
// locale, the message function, the batch, and the end of the process with its exit code.
[[noreturn]] void RunHeadlessProcess(int argc, char** argv);

}  // namespace app
