// Start-up, batch run and shutdown of the program: the fixed start-up order, the batch
// that opens one data file, calculates and exports, and the one shutdown that saves
// what the program keeps between runs.
#pragma once

#include <string>
#include <vector>

#include "AppFolders.h"
#include "ProgramSteps.h"

namespace app {

struct StartResult {
    bool interactive = false;  // the window waits for events
    int exitCode = kExitOk;
};

// The program's entry: runs start-up in its fixed order on the arguments (program name
// excluded) and, when they ask for it, the batch; a data file given as the only
// argument is opened once the window shows. A start-up error shows its message (none
// under /nogui) and ends the run without saving anything.
StartResult AppStart(const std::vector<std::string>& arguments);

// Shutdown: options, both list files, the window position, the editor closed.
void AppClose();

// Opens, calculates, exports, shuts down and unloads the main window.
[[nodiscard]] int BatchRun();

// Releases the main window and the file helper without any unload: after the event
// loop, after a batch, or after a start-up error.
void AppEnd();

// The list files' paths as start-up set them.
const AppPaths& Paths();

}  // namespace app
