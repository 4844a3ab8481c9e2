// The wiring of the shell to its modules. Each entry below is a stand-in that keeps the
// program usable and harmless until the module exists; the integrator replaces the body
// of each with the call named in ShellServices.h.
#include "ShellServices.h"

#include <utility>

#include "Error.h"
#include "MChannels.h"
#include "Messages.h"
#include "SGlobals.h"
#include "SInitGeo.h"

namespace app {
namespace {

const char* const kNotAvailable = "This part of the program is not available in this build.";

ShellServices& Current() {
    static ShellServices services = DefaultShellServices();
    return services;
}

}  // namespace

ShellServices& Services() { return Current(); }

ShellServices DefaultShellServices() {
    ShellServices s;
    // DataLoad(path, showLegacyWarning) of the data-file module.
    s.OpenDataFile = [](const std::string&, bool) -> bool {
        halvo::Raise(halvo::kErrInvalidCall, "MData.DataRead", kNotAvailable);
    };
    // DataWrite(path).
    s.SaveDataFile = [](const std::string&) -> bool {
        halvo::Raise(halvo::kErrInvalidCall, "MData.DataWrite", kNotAvailable);
    };
    // OptionsRead() and OptionsWrite() of the options store.
    s.ReadOptions = [] {};
    s.WriteOptions = [] {};
    s.InitialiseChannels = [] { engine::InitialiseChannels(); };
    s.InitialiseData = [] { engine::InitialiseData(); };
    // CalculateSuspension().
    s.Calculate = [] {
        halvo::ShowMessageBox(
            std::string("Calculations could not be completed.\r\r") + kNotAvailable,
            halvo::kMsgExclamation, "");
    };
    // The view dispatcher's text table of a grid view.
    s.BuildViewTable = [](int, int, int, int, int) { return ViewTable{}; };
    // Export(type, path, batch), Written when the file was written.
    s.RunExport = [](int, const std::string&, bool) {
        halvo::ShowMessageBox(
            std::string("There was an error while exporting. \rError was: ") + kNotAvailable,
            halvo::kMsgExclamation, "");
        return ExportOutcome::Failed;
    };
    // CustomChannelListRead/Write and CustomViewListRead/Write of the list files.
    s.ReadCustomChannelList = [](const std::string&, const std::string&) {};
    s.WriteCustomChannelList = [](const std::string&) {};
    s.ReadCustomViewList = [](const std::string&, const std::string&) {};
    s.WriteCustomViewList = [](const std::string&) {};
    // The windows: frmAbout.Load (2000 ms, not dismissable / 0, dismissable), the
    // editor, the ride-height dialog, options, print, export and custom-table dialogs, and
    // the DXF export command.
    s.ShowSplash = [](QWidget*) {};
    s.ShowAbout = [](QWidget*) {};
    s.ShowEditor = [](QWidget*) {};
    s.ShowAdjust = [](QWidget*) {};
    s.CloseEditor = [] {};
    s.CloseAdjust = [] {};
    s.ShowOptions = [](QWidget*) {};
    s.ShowPrint = [](QWidget*) {};
    s.ShowExportDialog = [](QWidget*) {};
    s.ShowCustomChannels = [](QWidget*) {};
    s.ExportDxf = [](QWidget*) {};
    return s;
}

ShellServices InstallShellServices(ShellServices services) {
    ShellServices previous = std::move(Current());
    Current() = std::move(services);
    return previous;
}

}  // namespace app
