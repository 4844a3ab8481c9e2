#include "FuzzTarget.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "CustomChannelList.h"
#include "CustomChannelSet.h"
#include "CustomViewList.h"
#include "Error.h"
#include "FileBytes.h"
#include "MChannels.h"
#include "MData.h"
#include "MDataLegacy.h"
#include "MExport.h"
#include "MLibGUI.h"
#include "MOptions.h"
#include "Messages.h"
#include "SCalcs.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "SettingsStore.h"

namespace kestrune_fuzz {
namespace {

enum class Reader : std::uint8_t { DataFile, OlderDataFile, ListFiles, Settings, Count };

std::string gFolder;

std::string InFolder(const std::string& name) { return gFolder + "/" + name; }

void Fresh() {
    engine::Settings = engine::TAppSettings{};
    engine::Setup = engine::TSetup{};
    engine::Vehicle = engine::TVehicle{};
    engine::InitialiseData();
    engine::FundUnits = {};
    engine::Channels = {};
    engine::FundUnits(engine::utLength).Units = "mm";
    engine::FundUnits(engine::utForce).Units = "kg";
    engine::FundUnits(engine::utMass).Units = "kg";
    engine::FundUnits(engine::utRate).Units = "lb/in";
    engine::InitialiseChannels();
}

// Every export of a solved corner: all channels against both variables, each view, the
// selected views and both SUSPVAR layouts.
void ExportEverything() {
    engine::TCommandLine& line = engine::Settings.CommandLine;
    line.Header = true;
    for (std::int32_t variable : {engine::vvRackTravel, engine::vvWheelTravel}) {
        line.Variable = variable;
        (void)views::ExportGeneralText(engine::etAllChannels, true);
        for (std::int32_t view : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}) {
            line.Table = view;
            (void)views::ExportGeneralText(engine::etCurrentView, true);
        }
    }
    for (std::int32_t view = 1; view <= 12; ++view) {
        engine::Settings.ExportOptions.ExportTables(view) = true;
    }
    (void)views::ExportGeneralText(engine::etSelectedViews, true);
    (void)views::Export(engine::etSUSPVAR1_1, InFolder("out1.svr"), true);
    (void)views::Export(engine::etSUSPVAR2_2, InFolder("out2.svr"), true);
}

void ReadDataFile(const std::string& bytes, bool older) {
    const std::string path = InFolder("corner.kgv");
    if (!halvo::WriteAllBytes(path, bytes)) {
        std::abort();
    }
    const bool loaded = older ? app::DataReadOldFormat(path, true) : app::DataLoad(path, true);
    if (!loaded) {
        return;
    }
    engine::CalculateSuspension();
    if (engine::Setup.Calculated) {
        ExportEverything();
    }
}

void ReadListFiles(const std::string& bytes) {
    const std::string path = InFolder("list.txt");
    // Each reader finds the bytes: a list found damaged is moved aside by its reader, to a
    // kept name that is freed again so that copies do not pile up over the inputs.
    const auto write = [&path, &bytes] {
        std::error_code ignored;
        std::filesystem::remove(path + ".damaged", ignored);
        if (!halvo::WriteAllBytes(path, bytes)) {
            std::abort();
        }
    };
    write();
    engine::CustomChannelSet channels;
    (void)views::CustomChannelListRead(InFolder("no-older-list.txt"), path, channels);
    if (channels.Count() > engine::kNumChannels) {
        std::abort();
    }
    write();
    (void)views::CustomViewListRead(InFolder("no-older-list.txt"), path);
}

// The options reader asks the application for its folder. Made only for these inputs: it
// costs more than most whole runs of the other readers.
void NeedApplication() {
    static int argc = 1;
    static char name[] = "kestrune_fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit it would outlive the Qt state its destructor needs. The
    // application keeps itself reachable as the instance.
    if (QCoreApplication::instance() == nullptr) {
        new QCoreApplication(argc, argv);
    }
}

void ReadSettings(const std::string& bytes) {
    NeedApplication();
    // A folder of its own for each input: a damaged file is kept beside it, and the store
    // reads the file once, when it is first asked.
    std::filesystem::remove_all(InFolder("config"));
    const std::string folder = InFolder("config/" + std::string(app::kSettingsOrganisation));
    std::filesystem::create_directories(folder);
    if (!halvo::WriteAllBytes(folder + "/" + app::kSettingsApplication + ".ini", bytes)) {
        std::abort();
    }
    app::SetSettingsFolder(InFolder("config"));
    app::OptionsRead();
    (void)app::RestoredPlacement("frmMain", {0.0f, 0.0f, 3000.0f, 2000.0f}, 15000.0f, 12000.0f,
                                 8000, 6000);
}

}  // namespace

void PrepareOnce(const std::string& workFolder) {
    gFolder = workFolder;
    std::filesystem::create_directories(gFolder);
    app::SetSettingsFolder(InFolder("config"));
    halvo::InstallMessageHandler(
        [](const std::string&, int, const std::string&) { return halvo::kAnswerNone; });
}

void FuzzOneInput(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const auto reader = static_cast<Reader>(static_cast<std::uint8_t>(input.front()) %
                                            static_cast<std::uint8_t>(Reader::Count));
    const std::string bytes(input.substr(1));
    Fresh();
    try {
        switch (reader) {
            case Reader::DataFile:
                ReadDataFile(bytes, false);
                break;
            case Reader::OlderDataFile:
                ReadDataFile(bytes, true);
                break;
            case Reader::ListFiles:
                ReadListFiles(bytes);
                break;
            case Reader::Settings:
                ReadSettings(bytes);
                break;
            case Reader::Count:
                break;
        }
    } catch (const halvo::Error&) {
        // A refused file: the program reports it and goes on.
    } catch (...) {
        std::abort();
    }
}

}  // namespace kestrune_fuzz
