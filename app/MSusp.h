// Start-up, batch run and shutdown of the program: the fixed start-up order, the batch
// that opens one data file, calculates and exports, and the one shutdown that saves
// what the program keeps between runs.
#pragma once

#include <string>
#include <vector>

namespace halvo {
class CFile;
}

namespace app {

class frmMain;

// What the process returns. A batch reports each failure once (on standard error
// under /nogui) and ends with its code; an interactive run ends with 0.
enum ExitCode : int {
    kExitOk = 0,
    kExitStartupError = 1,  // a command-line or other start-up error: nothing saved
    kExitOpenFailed = 2,
    kExitCalculationFailed = 3,
    kExitExportFailed = 4,
    kExitNoResults = 5,  // the export was written as asked but holds no row of results
};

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

// Settings that could not be written are lost at the next start; the user hears of it
// once per failed write, and the exit code stays what the run earned.
void ReportUnsavedSettings();

// Opens, calculates, exports, shuts down and unloads the main window.
[[nodiscard]] int BatchRun();

// The per-user Settings folder under the XDG config folder, made with its parents.
void SetupAppFolders();

// The main window from start-up on; null before and after.
frmMain* MainWindow();

// Releases the main window and the file helper without any unload: after the event
// loop, after a batch, or after a start-up error.
void AppEnd();

// The folder of the running program (help pages, old list files). Tests set their own.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The program's own file helper, created first at start-up.
const halvo::CFile& FileUtil();

// The list-file paths that start-up sets.
struct AppPaths {
    std::string customChannelsOldPath;
    std::string customChannelsPath;
    std::string exportTablesOldPath;
    std::string exportTablesPath;
    std::string helpFolder;
};
const AppPaths& Paths();

// The start-up error message: "Error 10000 (No input filepath) in procedure AppStart
// of Module MSusp".
std::string StartupErrorText(int number, const std::string& description);

}  // namespace app
