/*
 * Carries out the stages of a run that need no window of their own, working on the shared Settings
 * and Setup records and reaching the readers, writers and exporter through Services(). What
 * differs between callers comes in as a callback: how a file is opened and how the window's
 * position is saved. ReadStartupData leaves paths and write permissions in an AppPaths that
 * ShutdownSteps later obeys, so both must get the same one. BatchExportSteps takes its paths from
 * Settings.CommandLine, which must be filled by then.
 */
#include "ProgramSteps.h"

#include "AppFolders.h"
#include "CFile.h"
#include "Error.h"
#include "FileCommands.h"
#include "FormCaption.h"
#include "MExport.h"
#include "Messages.h"
#include "NumberText.h"
#include "SGlobals.h"
#include "ShellServices.h"

namespace app {

using engine::Settings;
using engine::Setup;

std::string StartupErrorText(int number, const std::string& description) {
    return "Error " + halvo::GeneralText(number) + " (" + description +
           ") in procedure AppStart of Module MSusp";
}

void ReportStartupError(const std::exception& error) {
    // Only a halvo::Error carries a number; any other exception is reported under kErrInvalidCall
    // with its what() text.
    const auto* e = dynamic_cast<const halvo::Error*>(&error);
    halvo::ShowMessageBox(StartupErrorText(e != nullptr ? e->Number() : halvo::kErrInvalidCall,
                                           e != nullptr ? e->Description() : error.what()),
                          halvo::kMsgOkOnly, "");
}

void BeginStartup() {
    ReleaseFileUtil();
    (void)FileUtil();
    Settings.Info.Version =
        VersionText(KESTRUNE_VERSION_MAJOR, KESTRUNE_VERSION_MINOR, KESTRUNE_VERSION_REVISION);
    SetupAppFolders();
}

void ReadStartupData(const std::string& programFolder, const std::string& settingsFolder,
                     AppPaths& paths) {
    Services().InitialiseData();
    Services().ReadOptions();
    Services().InitialiseChannels();
    Settings.CustomChannels.RemoveAll();

    // The settings folder must end in a separator, the program folder must not: "/opt/p" gives
    // "/opt/p/customchannels.txt", but "/home/u/s" would give "/home/u/scustomchannels.txt".
    paths.CustomChannelsOldPath = programFolder + "/customchannels.txt";
    paths.CustomChannelsPath = settingsFolder + "customchannels.txt";
    paths.customChannelsWrite =
        Services().ReadCustomChannelList(paths.CustomChannelsOldPath, paths.CustomChannelsPath);
    paths.ExportTablesOldPath = programFolder + "/exporttables.txt";
    paths.ExportTablesPath = settingsFolder + "exporttables.txt";
    paths.exportTablesWrite =
        Services().ReadCustomViewList(paths.ExportTablesOldPath, paths.ExportTablesPath);
}

int BatchExportSteps(const std::function<bool(const std::string& path)>& fileOpen) {
    const engine::TCommandLine& commandLine = Settings.CommandLine;
    if (!fileOpen(commandLine.InputPath)) {
        return kExitOpenFailed;
    }
    // Nothing here starts a calculation: fileOpen must have left its result in Setup.
    if (!Setup.Calculated) {
        return kExitCalculationFailed;
    }
    const ExportOutcome outcome =
        Services().RunExport(commandLine.ExportType, commandLine.OutputPath, true);
    if (outcome == ExportOutcome::Failed) {
        return kExitExportFailed;
    }
    // Tested before the outcome without results, so a missing file ends with 4, not 5.
    if (!FileUtil().FileExists(commandLine.OutputPath)) {
        // A writer that could not create its file may say nothing; a batch must not end
        // as if it had.
        halvo::ShowMessageBox(
            views::ExportFailedText("The file " + commandLine.OutputPath + " was not written."),
            halvo::kMsgExclamation, "");
        return kExitExportFailed;
    }
    if (outcome == ExportOutcome::WrittenWithoutResults) {
        halvo::ShowMessageBox(
            "The export " + commandLine.OutputPath + " was written but holds no results.",
            halvo::kMsgExclamation, "");
        return kExitNoResults;
    }
    return kExitOk;
}

void ShutdownSteps(const AppPaths& paths, const std::function<void()>& saveWindowPosition) {
    Services().WriteOptions();
    // Each list has its own permission, so one withheld list does not keep the other from being
    // written.
    if (paths.customChannelsWrite == views::ListWrite::Allowed) {
        Services().WriteCustomChannelList(paths.CustomChannelsPath);
    }
    if (paths.exportTablesWrite == views::ListWrite::Allowed) {
        Services().WriteCustomViewList(paths.ExportTablesPath);
    }
    saveWindowPosition();
    Services().CloseEditor();
    // Comes last so that a failed write in the steps above can still be reported.
    ReportUnsavedSettings(false);
}

}  // namespace app
