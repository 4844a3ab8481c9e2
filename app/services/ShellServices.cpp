// The wiring of the shell to its modules that need no window: data files, options,
// calculation, views, export and the list files. The windows are wired in
// WindowServices.cpp.
#include "ShellServices.h"

#include <cstdint>
#include <utility>

#include "CustomChannelList.h"
#include "CustomViewList.h"
#include "MChannels.h"
#include "MData.h"
#include "MOptions.h"
#include "SCalcs.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "SettingsStore.h"

namespace app {
namespace {

// Holds the one set of callables through which the shell reaches its modules, and builds the set
// that works without windows. The set is created from DefaultShellServices on first use, so that
// function must not call Services() while building it. Services() hands out a reference to this
// shared object, and InstallShellServices changes its contents, so a reference kept earlier sees
// the new set.
ShellServices& Current() {
    static ShellServices services = DefaultShellServices();
    return services;
}

}  // namespace

ShellServices& Services() { return Current(); }

ShellServices CoreShellServices() {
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
        // The subtype is resolved for this view type first, and BuildView gets the resolved value.
        // The indices are narrowed to 16 bits, so they must lie within -32768 to 32767.
        const std::int32_t subType = views::DisplayViewSubType(viewType, viewSubType);
        return views::BuildView(viewType, subType, viewVariable,
                                static_cast<std::int16_t>(wheelIdx),
                                static_cast<std::int16_t>(rackIdx));
    };
    s.RunExport = [](int exportType, const std::string& path, bool batch) {
        return views::Export(exportType, path, batch);
    };
    s.ReadCustomChannelList = [](const std::string& oldPath, const std::string& path) {
        // Settings is looked up at each call, so reading and writing work on the same current
        // channel list.
        return views::CustomChannelListRead(oldPath, path, engine::Settings.CustomChannels);
    };
    s.WriteCustomChannelList = [](const std::string& path) {
        views::CustomChannelListWrite(path, engine::Settings.CustomChannels);
    };
    s.ReadCustomViewList = [](const std::string& oldPath, const std::string& path) {
        return views::CustomViewListRead(oldPath, path);
    };
    s.WriteCustomViewList = [](const std::string& path) { views::CustomViewListWrite(path); };
    // A program without windows has none to show, close or export from, nor a main window
    // whose unload would shut it down.
    const auto none = [](QWidget*) {};
    // Each window slot gets a callable that does nothing, because calling an empty std::function
    // throws std::bad_function_call.
    s.ShowSplash = none;
    s.ShowAbout = none;
    s.ShowEditor = none;
    s.ShowAdjust = none;
    // The close slots take no owner, so `none` does not fit their signature.
    s.CloseEditor = [] {};
    s.CloseAdjust = [] {};
    s.ShowOptions = none;
    s.ShowPrint = none;
    s.ShowExportDialog = none;
    s.ShowCustomChannels = none;
    s.ExportDxf = none;
    s.Shutdown = [] {};
    return s;
}

ShellServices InstallShellServices(ShellServices services) {
    // The old set is moved out before the new one overwrites it. Between these two lines the
    // shared callables are in an unspecified state, so no service may be called there. Passing the
    // returned set back to this function restores it.
    ShellServices previous = std::move(Current());
    Current() = std::move(services);
    return previous;
}

}  // namespace app
