#include "MSusp.h"

#include <QFileInfo>
#include <exception>
#include <memory>

#include "CFile.h"
#include "CMousePointer.h"
#include "CommandLine.h"
#include "Error.h"
#include "FileDialog.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "MServices.h"
#include "Messages.h"
#include "NumberText.h"
#include "ProgramSteps.h"
#include "SGlobals.h"
#include "SettingsStore.h"
#include "ShellServices.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace app {

using engine::Settings;
using engine::Setup;

namespace {

std::unique_ptr<frmMain> gMainWindow;
AppPaths gPaths;

}  // namespace

const AppPaths& Paths() { return gPaths; }

StartResult AppStart(const std::vector<std::string>& arguments) {
    // Known before anything can fail, so that a run without windows shows nothing.
    if (CommandLineHasNoGui(arguments)) {
        SetNoGui(true);
    }
    try {
        BeginStartup();
        gMainWindow = std::make_unique<frmMain>();
        frmMain& main = *gMainWindow;

        const bool batch = CommandLineRead(arguments, Settings.CommandLine);
        const bool noGui = Settings.CommandLine.NoGUI;
        SetNoGui(noGui);
        if (!noGui) {
            Services().ShowSplash(&main);
        }
        CMousePointer pointer;
        pointer.SetPointer(kPointerHourglass);

        // A batch shows no window: its toolbar would never be seen.
        if (!noGui) {
            main.BuildToolbar();
        }
        main.setWindowTitle(engine::kAppTitle);
        main.HidePanes();
        RestoreFormPosition(main, kMainWindowDefaultWidth, kMainWindowDefaultHeight);
        const std::string programFolder = ProgramFolder();
        ReadStartupData(programFolder, Settings.SettingsFolder, gPaths);

        main.Set3dCheckBoxes(Settings.ViewState.DrawAxes, Settings.ViewState.ThreeDAutoScale);
        main.RefreshGUI(false);
        if (!noGui) {
            main.show();
            // A run without windows has no picker: the library's call then changes nothing.
            halvo::InstallFolderPicker(QtFolderPicker());
        }
        gPaths.HelpFilePath = programFolder + "/help";
        InstallHelpKey();
        SetHelpFile(gPaths.HelpFilePath, true);

        if (batch) {
            return {false, BatchRun()};
        }
        // A data file named alone is opened as File > Open would, and a name that
        // opens nothing says so as File > Open does.
        if (const std::string dataFile = DataFileArgument(arguments); !dataFile.empty()) {
            (void)main.FileOpen(
                QFileInfo(QString::fromStdString(dataFile)).absoluteFilePath().toStdString());
        }
        return {true, kExitOk};
    } catch (const std::exception& error) {
        ReportStartupError(error);
        return {false, kExitStartupError};
    }
}

int BatchRun() {
    frmMain& main = *gMainWindow;
    const int exitCode =
        BatchExportSteps([&main](const std::string& path) { return main.FileOpen(path); });
    AppClose();
    main.Unload();
    main.hide();
    return exitCode;
}

void AppClose() {
    ShutdownSteps(gPaths, [] {
        if (gMainWindow) {
            SaveFormPosition(*gMainWindow, true);
        }
    });
}

void AppEnd() {
    halvo::InstallFolderPicker(nullptr);
    frmAbout::Release();
    gMainWindow.reset();
    ReleaseFileUtil();
}

}  // namespace app
