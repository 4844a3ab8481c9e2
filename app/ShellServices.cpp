// The wiring of the shell to its modules. The windows that are not part of this program
// yet are stand-ins that do nothing, so their menu entries stay harmless.
#include "ShellServices.h"

#include <cstdint>
#include <utility>

#include "CustomChannelList.h"
#include "CustomViewList.h"
#include "DxfExportCommand.h"
#include "MChannels.h"
#include "MData.h"
#include "MOptions.h"
#include "SCalcs.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "frmAbout.h"
#include "frmAdjust.h"
#include "frmCustomChannels.h"
#include "frmEditGeometry.h"
#include "frmExport.h"
#include "frmOptions.h"
#include "frmPrint.h"

namespace app {
namespace {

// The splash shows at least this long, milliseconds.
constexpr int kSplashShowTime = 2000;

// Builds the table of services on the first call and hands out that same object ever after.
// Services and InstallShellServices both go through here, so a reference taken from Services stays
// valid after an install and then shows the newly installed functions.
ShellServices& Current() {
    static ShellServices services = DefaultShellServices();
    return services;
}

}  // namespace

ShellServices& Services() { return Current(); }

// Filling the table runs none of the services. The lambdas capture nothing, so the table can be
// copied or moved freely, and globals such as engine::Settings are looked up when a service is
// called, not when the table is built.
ShellServices DefaultShellServices() {
    ShellServices s;
    s.OpenDataFile = [](const std::string& path, bool showLegacyWarning) {
        return DataLoad(path, showLegacyWarning);
    };
    s.SaveDataFile = [](const std::string& path) { return DataWrite(path); };
    s.ReadOptions = [] { OptionsRead(); };
    s.WriteOptions = [] { OptionsWrite(); };
    s.InitialiseChannels = [] { engine::InitialiseChannels(); };
    s.InitialiseData = [] { engine::InitialiseData(); };
    s.Calculate = [] { engine::CalculateSuspension(); };
    s.BuildViewTable = [](int viewType, int viewSubType, int viewVariable, int wheelIdx,
                          int rackIdx) {
        // BuildView gets the translated subtype, not the one the caller passed in.
        const std::int32_t subType = views::DisplayViewSubType(viewType, viewSubType);
        // The indices are narrowed to 16 bits, so they must lie within -32768 to 32767; 40000
        // would arrive as -25536.
        return views::BuildView(viewType, subType, viewVariable,
                                static_cast<std::int16_t>(wheelIdx),
                                static_cast<std::int16_t>(rackIdx));
    };
    s.RunExport = [](int exportType, const std::string& path, bool batch) {
        return views::Export(exportType, path, batch);
    };
    s.ReadCustomChannelList = [](const std::string& oldPath, const std::string& path) {
        views::CustomChannelListRead(oldPath, path, engine::Settings.CustomChannels);
    };
    s.WriteCustomChannelList = [](const std::string& path) {
        views::CustomChannelListWrite(path, engine::Settings.CustomChannels);
    };
    s.ReadCustomViewList = [](const std::string& oldPath, const std::string& path) {
        views::CustomViewListRead(oldPath, path);
    };
    s.WriteCustomViewList = [](const std::string& path) { views::CustomViewListWrite(path); };
    // The windows: frmAbout.Load (2000 ms, not dismissable / 0, dismissable), the
    // editor, the ride-height dialog, options, print, export and custom-table dialogs, and
    // the DXF export command.
    s.ShowSplash = [](QWidget* owner) { frmAbout::Load(kSplashShowTime, owner, false); };
    // A show time of 0 starts no timer, so this window stays until it is dismissed. It is the same
    // window object as the splash, reloaded with other settings.
    s.ShowAbout = [](QWidget* owner) { frmAbout::Load(0, owner, true); };
    s.ShowEditor = [](QWidget* owner) { frmEditGeometry::ShowEditor(owner); };
    s.ShowAdjust = [](QWidget* owner) { frmAdjust::ShowAdjust(owner); };
    s.CloseEditor = [] { frmEditGeometry::UnloadEditor(); };
    s.CloseAdjust = [] { frmAdjust::UnloadAdjust(); };
    s.ShowOptions = [](QWidget* owner) { frmOptions::ShowModal(owner); };
    s.ShowPrint = [](QWidget* owner) { ShowPrintDialog(owner); };
    s.ShowExportDialog = [](QWidget* owner) { frmExport::Raise(owner); };
    s.ShowCustomChannels = [](QWidget* owner) { frmCustomChannels::Raise(owner); };
    s.ExportDxf = [](QWidget* owner) { ExportDxfCommand(owner); };
    return s;
}

// Swaps in a whole table and gives back the one that was in force, so a caller can restore it by
// installing the returned value.
ShellServices InstallShellServices(ShellServices services) {
    // On a first call this builds the default table, which is then what the caller gets back. The
    // moved-from table must not be used before the next line refills it.
    ShellServices previous = std::move(Current());
    Current() = std::move(services);
    return previous;
}

}  // namespace app
