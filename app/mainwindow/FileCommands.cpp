#include "FileCommands.h"

#include <exception>

#include "AppFolders.h"
#include "CFile.h"
#include "CMRUFileList.h"
#include "MServices.h"
#include "Messages.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "SettingsStore.h"
#include "ShellServices.h"

namespace app {

using engine::Settings;
using engine::Setup;

namespace {

void ReportOpenFailure(const std::string& description) {
    halvo::ShowMessageBox("There was an error while processing file\r\rError was: " + description,
                          halvo::kMsgExclamation, "");
}

// The records hold the defaults now, not the last file: naming that file any longer
// would let Save write the defaults over it without a question.
void ForgetCurrentFile() {
    engine::InitialiseDataAfterFailedOpen();
    Setup.FileInfo.FilePath.clear();
}

}  // namespace

void ReportUnsavedSettings(bool runEnds) {
    if (const std::string message = TakeUnsavedSettingsMessage(runEnds); !message.empty()) {
        halvo::ShowMessageBox(message, halvo::kMsgExclamation, "");
    }
}

void CloseEditDialogs() {
    Services().CloseEditor();
    Services().CloseAdjust();
}

bool OpenDataFileSteps(const std::string& path, CMRUFileList& recentFiles,
                       const OpenDataFileHooks& hooks) {
    try {
        hooks.closeDialogs();
        Services().InitialiseData();
        if (!Services().OpenDataFile(path, true)) {
            ForgetCurrentFile();
            ReportOpenFailure("");
            hooks.refresh(false);
            return false;
        }
        // Kept for later runs, which may start in another folder.
        const std::string absolutePath = halvo::AbsolutePath(path);
        recentFiles.AddFile(absolutePath);
        hooks.recentFilesChanged();
        Setup.FileInfo.DataDir = FileUtil().ParseFileDir(absolutePath);
        Setup.FileInfo.FilePath = path;
        if (Settings.ViewState.ViewType == engine::vtNone) {
            Settings.ViewState.ViewType = engine::vtBumpDroopCoordinates;
        }
        hooks.refresh(true);
        return true;
    } catch (const std::exception& error) {
        ForgetCurrentFile();
        ReportOpenFailure(DescriptionOf(error));
        // The records hold the reset data now: show that, not the last results.
        hooks.refresh(false);
        return false;
    }
}

void UnloadSteps(const std::function<void()>& shutdown, const CMRUFileList& recentFiles) {
    std::exception_ptr failure;
    try {
        shutdown();
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    recentFiles.SaveToRegistry();
    ReportUnsavedSettings(true);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace app
