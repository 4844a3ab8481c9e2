// The file commands that the main window and the batch without windows share, so that
// both take them in the same order with the same messages: the road every open of a data
// file takes, and the unload that keeps the recent files.
#pragma once

#include <functional>
#include <string>

namespace app {

class CMRUFileList;

// The recent-files list the main window keeps: four entries under "MRU".
inline constexpr int kRecentFileCount = 4;

// Settings that could not be written are lost at the next start; the user hears of it
// once per failed write, and the exit code stays what the run earned. That another run
// held them is said only as the run ends (runEnds), and only when nothing saved them since.
void ReportUnsavedSettings(bool runEnds);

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
// coordinates. False when it failed: reported, the records hold reset data and no file
// is current any more (the recent files and the data folder stay). The view is
// refreshed either way.
bool OpenDataFileSteps(const std::string& path, CMRUFileList& recentFiles,
                       const OpenDataFileHooks& hooks);

// The main window's unload: the shutdown, then the recent files, which are kept even
// when another part of the shutdown failed; that failure is raised again afterwards.
void UnloadSteps(const std::function<void()>& shutdown, const CMRUFileList& recentFiles);

}  // namespace app
