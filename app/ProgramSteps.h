// The steps of a run that the main window and the batch without windows share, so that
// both take them in the same order with the same messages: the start-up's reading of
// options and list files, the road every open of a data file takes, the batch's open,
// calculation and export with its exit code, and the shutdown.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace app {

class CMRUFileList;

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

// The recent-files list the main window keeps: four entries under "MRU".
inline constexpr int kRecentFileCount = 4;

// The list files' paths and the help's, which start-up sets.
struct AppPaths {
    std::string CustomChannelsOldPath;
    std::string CustomChannelsPath;
    std::string ExportTablesOldPath;
    std::string ExportTablesPath;
    std::string HelpFilePath;  // the folder of the HTML help pages, one page a topic
};

// The start-up error message: "Error 10000 (No input filepath) in procedure AppStart
// of Module MSusp".
std::string StartupErrorText(int number, const std::string& description);

// Settings that could not be written are lost at the next start; the user hears of it
// once per failed write, and the exit code stays what the run earned.
void ReportUnsavedSettings();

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

// The editor and the ride-height dialog unloaded unapplied, as every open of a data
// file does first.
void CloseEditDialogs();

// What opening a data file asks of its window, if it has one.
struct OpenDataFileHooks {
    std::function<void()> closeDialogs;        // the editor and the ride-height dialog
    std::function<void()> recentFilesChanged;  // the File menu's list of recent files
    std::function<void(bool showStaticIndices)> refresh;
};

// Opens a data file on the road every open takes: the dialogs closed, the records reset
// and read; an opened file goes to the top of the recent files and its folder becomes the
// data folder, both by their absolute paths, and the first view is the Bump & Droop
// coordinates. False when it failed (reported, and the records hold reset data). The
// view is refreshed either way.
bool OpenDataFileSteps(const std::string& path, CMRUFileList& recentFiles,
                       const OpenDataFileHooks& hooks);

// The batch of the command line: opens its input with `fileOpen`, then exports when the
// corner calculated, and makes sure the export's file is there. Each failure is reported
// once; returns the exit code the run earned.
int BatchExportSteps(const std::function<bool(const std::string& path)>& fileOpen);

// Shutdown: options, both list files, the window's position, the editor closed, then any
// settings that could not be written reported.
void ShutdownSteps(const AppPaths& paths, const std::function<void()>& saveWindowPosition);

// The main window's unload: the shutdown, then the recent files, which are kept even
// when another part of the shutdown failed; that failure is raised again afterwards.
void UnloadSteps(const std::function<void()>& shutdown, const CMRUFileList& recentFiles);

}  // namespace app
