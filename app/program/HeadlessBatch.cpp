#include "HeadlessBatch.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "AppFolders.h"
#include "CMRUFileList.h"
#include "CommandLine.h"
#include "Error.h"
#include "FileCommands.h"
#include "MDisplay.h"
#include "MServices.h"
#include "Messages.h"
#include "ProgramSteps.h"
#include "RefreshRules.h"
#include "SGlobals.h"
#include "ShellServices.h"

namespace app {

using engine::Settings;
using engine::Setup;

FormPlacement HeadlessMainWindowPlacement() {
    const FormPlacement built{0.0f, 0.0f, PixelsToTwips(kMainWindowBuiltWidth),
                              PixelsToTwips(kMainWindowBuiltHeight)};
    return PixelRoundTrip(RestoredPlacement(
        kMainWindowSection, built, PixelsToTwips(kBatchScreenWidth),
        PixelsToTwips(kBatchScreenHeight), kMainWindowDefaultWidth, kMainWindowDefaultHeight));
}

void HeadlessView::Refresh(bool showStaticIndices) {
    try {
        engine::TViewState& view = Settings.ViewState;
        RefreshViewState(Setup, view, showStaticIndices, Services().Calculate,
                         [] { halvo::Beep(); });
        if (Setup.DataValid) {
            view.ViewSubType = views::DisplayViewSubType(view.ViewType, view.ViewSubType);
            ApplyStripSetup(view.ViewType, view.ViewSubType, view.ViewVariable, view.ViewWheelIdx,
                            view.ViewRackIdx, BuildStripLists(view.ViewType, Setup, engine::Susp),
                            strip_, view);
        }
        const PaneVisibility panes = PanesForView(view.ViewType);
        if (panes.grid || panes.picture || panes.chart) {
            // Nobody sees the view: it is built for its messages alone.
            (void)Services().BuildViewTable(view.ViewType, view.ViewSubType, view.ViewVariable,
                                            view.ViewWheelIdx, view.ViewRackIdx);
        }
    } catch (const std::exception& error) {
        ReportDisplayFailure(error);
    }
}

int RunHeadlessBatch(const std::vector<std::string>& arguments) {
    SetNoGui(true);
    try {
        BeginStartup();
        // What loading the main window reads, in its order.
        CMRUFileList recentFiles;
        recentFiles.Initialise(kRecentFileCount, "");

        if (!CommandLineRead(arguments, Settings.CommandLine)) {
            // Not reached: a command line with /nogui holds an item, so it is a batch or
            // refused; a run without windows never waits for a window that is not there.
            halvo::Raise(kErrCommandLine, {}, "No input filepath");
        }
        const FormPlacement placement = HeadlessMainWindowPlacement();
        AppPaths paths;
        ReadStartupData(ProgramFolder(), Settings.SettingsFolder, paths);
        HeadlessView view;
        view.Refresh(false);

        const int exitCode = BatchExportSteps([&](const std::string& path) {
            return OpenDataFileSteps(
                path, recentFiles,
                {CloseEditDialogs, [] {},
                 [&view](bool showStaticIndices) { view.Refresh(showStaticIndices); }});
        });
        const auto shutdown = [&paths, &placement] {
            ShutdownSteps(
                paths, [&placement] { SavePlacement(kMainWindowSection, placement, true, false); });
        };
        shutdown();
        UnloadSteps(shutdown, recentFiles);
        return exitCode;
    } catch (const std::exception& error) {
        ReportStartupError(error);
        return kExitStartupError;
    }
}

void RunHeadlessProcess(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    SetNoGui(true);
    InstallMessageFunction();
    const int exitCode = RunHeadlessBatch(arguments);
    // Every file of the batch is written, renamed into place and closed, and the
    // settings are flushed: nothing is left for the destructors but freeing memory.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

}  // namespace app
