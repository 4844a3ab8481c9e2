// The steps of a run that the window program and the batch without windows share, so
// that both take them in the same order with the same messages: the start-up's reading
// of options and list files, the batch's open, calculation and export with its exit
// code, and the shutdown.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "ListFile.h"

namespace app {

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

// The list files' paths and the help's, which start-up sets, and whether the shutdown
// may write each list: not over a file that start-up could neither read nor keep.
struct AppPaths {
    std::string CustomChannelsOldPath;
    std::string CustomChannelsPath;
    std::string ExportTablesOldPath;
    std::string ExportTablesPath;
    std::string HelpFilePath;  // the folder of the HTML help pages, one page a topic
    views::ListWrite customChannelsWrite = views::ListWrite::Allowed;
    views::ListWrite exportTablesWrite = views::ListWrite::Allowed;
};

// The start-up error message: "Error 10000 (No input filepath) in procedure AppStart
// of Module MSusp".
std::string StartupErrorText(int number, const std::string& description);

// A start-up that failed: its message as StartupErrorText words it (shown, or on
// standard error under /nogui). The run ends with kExitStartupError, saving nothing.
void ReportStartupError(const std::exception& error);

// The start-up's first steps, before the command line is read: a new file helper, the
// program's version, and the per-user Settings folder.
void BeginStartup();

// Start-up once the settings folder is known: the records to their defaults, the
// options, the channel tables for their units, and both list files, read from the
// settings folder (or, the first time, taken over from the program folder). `paths`
// gets the list files' paths, each before it is read.
void ReadStartupData(const std::string& programFolder, const std::string& settingsFolder,
                     AppPaths& paths);

// The batch of the command line: opens its input with `fileOpen`, then exports when the
// corner calculated, and makes sure the export's file is there. Each failure is reported
// once; returns the exit code the run earned.
int BatchExportSteps(const std::function<bool(const std::string& path)>& fileOpen);

// Shutdown: options, both list files (each unless start-up withheld it), the window's
// position, the editor closed, then any settings that could not be written reported.
void ShutdownSteps(const AppPaths& paths, const std::function<void()>& saveWindowPosition);

}  // namespace app
