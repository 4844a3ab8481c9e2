/*
 * Moves the program's options between the settings store and the program-wide Setup, Settings and
 * unit table records. Reading goes through small typed helpers that fetch text by key, convert it
 * and fall back to a given default; writing turns each value back into text under the same key.
 * The two directions share no table of keys, so a key string must be spelled alike in both. No
 * values are held here between calls: the records are the only state, and reading overwrites them.
 */
#include "MOptions.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "Error.h"
#include "MChannels.h"
#include "NumberText.h"
#include "SGlobals.h"
#include "SettingsStore.h"

namespace app {
namespace {

using engine::Settings;
using engine::Setup;

// These section names and the key strings below are the stored format itself: renaming one makes
// values saved under the old name count as absent, so the defaults return.
constexpr const char* kOptions = "Options";
constexpr const char* kUnits = "Units";
constexpr const char* kOptionsVersion = "Options 1.0";
// Both the reading and the writing loop run over this range, ends included, so changing a bound
// changes the set of stored keys and the indexes used on the SelectedTables array.
constexpr int kFirstSelectedTable = 1;
constexpr int kLastSelectedTable = 12;

// A stored value that does not convert would otherwise stop every later start, so it
// counts as absent.
template <typename Convert, typename T>
T ReadOption(const char* key, T defaultValue, Convert convert) {
    // Absence is tested first, so the empty fallback passed to GetSetting below is never mistaken
    // for a stored value.
    if (!HasSetting(kOptions, key)) {
        return defaultValue;
    }
    // Only halvo::Error is turned into the default; any other exception leaves this function and
    // ends the read with the later options not yet set.
    try {
        return convert(GetSetting(kOptions, key, {}));
    } catch (const halvo::Error&) {
        return defaultValue;
    }
}

bool ReadBool(const char* key, bool defaultValue) {
    return ReadOption(key, defaultValue,
                      [](const std::string& text) { return halvo::CBool(text); });
}

// Converts through a floating-point number first and then to a whole one, as the number writer
// also stores whole options by way of a double.
std::int32_t ReadWhole(const char* key, std::int32_t defaultValue) {
    return ReadOption(key, defaultValue,
                      [](const std::string& text) { return halvo::CLng(halvo::CDbl(text)); });
}

double ReadDouble(const char* key, double defaultValue) {
    return ReadOption(key, defaultValue, [](const std::string& text) { return halvo::CDbl(text); });
}

std::string ReadText(const char* key, const std::string& defaultValue) {
    return GetSetting(kOptions, key, defaultValue);
}

// A label the unit table does not know would leave its row without a factor.
std::string ReadUnit(const char* key, const char* defaultLabel,
                     std::initializer_list<const char*> labels) {
    // The comparison is exact, letter case included: with the labels "mm" and "in", a stored "MM"
    // gives the default "mm". The default itself is not checked against the list, so it must be
    // one of the labels.
    const std::string stored = GetSetting(kUnits, key, defaultLabel);
    for (const char* label : labels) {
        if (stored == label) {
            return stored;
        }
    }
    return defaultLabel;
}

void WriteBool(const char* key, bool value) { SaveSetting(kOptions, key, halvo::CStr(value)); }

// Whole-number options arrive here too; a double holds every 32-bit integer exactly, so nothing is
// lost on the way.
void WriteNumber(const char* key, double value) { SaveSetting(kOptions, key, halvo::CStr(value)); }

// Table 1 gives "SelectedTables1" and table 12 "SelectedTables12", without padding.
std::string SelectedTablesKey(int table) {
    return "SelectedTables" + halvo::GeneralText(static_cast<double>(table));
}

}  // namespace

// Qt knows the program folder only once the application object exists, so that object must be
// created before this or OptionsRead is called.
std::string DefaultDataFolder() {
    return QCoreApplication::applicationDirPath().toStdString() + "/Data";
}

void OptionsRead() {
    const std::string dataFolder = DefaultDataFolder();

    Setup.AdjustRHByPushRodLength = ReadBool("AdjustRHByPushRodLength", true);
    Setup.SpringMechanism = ReadWhole("SpringMechanism", engine::smNone);
    Setup.Bump = ReadDouble("Bump", 25.0);
    Setup.Droop = ReadDouble("Droop", 25.0);
    Setup.WheelTravelStepSize = ReadDouble("WheelTravelStepSize", 5.0);
    Setup.RackTravel = ReadDouble("RackTravel", 25.0);
    Setup.RackTravelStepSize = ReadDouble("RackTravelStepSize", 5.0);
    Setup.ChassisMotion = ReadWhole("ChassisMotion", engine::cmSingleWheel);
    Setup.FileInfo.DataDir = ReadText("DataDir", dataFolder);
    Settings.ViewState.DrawAxes = ReadBool("DrawAxes", true);
    // Scaling always starts automatic, whatever the last run stored.
    Settings.ViewState.ThreeDAutoScale = true;
    Settings.ExportOptions.ExportFilePath = ReadText("ExportFilePath", dataFolder);
    Settings.ExportOptions.ExportHeaderOn = ReadBool("ExportHeaderOn", false);
    Settings.ExportOptions.ExportType = ReadWhole("ExportType", engine::etAllChannels);

    // A reference, so the assignments below land in Settings itself; a copy would lose them.
    engine::TPrintOptions& print = Settings.PrintOptions;
    print.PaperOrientation = ReadWhole("PaperOrientation", 0);
    print.PrintCoordinates = ReadBool("PrintCoordinates", false);
    print.PageThrow = ReadBool("PageThrow", false);
    print.PrintChassisDetails = ReadBool("PrintChassisDetails", true);
    print.PrintSelectedTables = ReadBool("PrintSelectedTables", false);
    for (int table = kFirstSelectedTable; table <= kLastSelectedTable; ++table) {
        // The key string is a temporary that lives until this statement ends, long enough for the
        // call; its pointer must not be kept.
        print.SelectedTables(table) = ReadBool(SelectedTablesKey(table).c_str(), false);
    }

    // Only the label is set here. Each list must hold every label the user can end up with in that
    // row, or a saved choice comes back as the default at the next read.
    engine::FundUnits(engine::utLength).Units = ReadUnit("Displacement", "mm", {"mm", "in"});
    engine::FundUnits(engine::utForce).Units = ReadUnit("Force", "kg", {"kg", "lbs", "N"});
    engine::FundUnits(engine::utMass).Units = ReadUnit("Mass", "kg", {"kg", "lbs"});
    engine::FundUnits(engine::utRate).Units = ReadUnit("Rate", "lb/in", {"lb/in", "kg/mm", "N/mm"});
}

void OptionsWrite() {
    // The scope object needs its name: it then lasts until the function returns and spans all the
    // saves below, while an unnamed one would be destroyed at once.
    const SettingsWriteScope scope;
    WriteBool("AdjustRHByPushRodLength", Setup.AdjustRHByPushRodLength);
    WriteBool("DriveShaftExists", Setup.DriveShaftExists);
    SaveSetting(kOptions, "Options Version", kOptionsVersion);
    WriteNumber("SpringMechanism", Setup.SpringMechanism);
    WriteNumber("Bump", Setup.Bump);
    WriteNumber("Droop", Setup.Droop);
    WriteNumber("WheelTravelStepSize", Setup.WheelTravelStepSize);
    WriteNumber("RackTravel", Setup.RackTravel);
    WriteNumber("RackTravelStepSize", Setup.RackTravelStepSize);
    WriteNumber("ChassisMotion", Setup.ChassisMotion);
    SaveSetting(kOptions, "DataDir", Setup.FileInfo.DataDir);
    SaveSetting(kOptions, "ExportFilePath", Settings.ExportOptions.ExportFilePath);
    WriteBool("ExportHeaderOn", Settings.ExportOptions.ExportHeaderOn);
    WriteNumber("ExportType", Settings.ExportOptions.ExportType);
    WriteBool("DrawAxes", Settings.ViewState.DrawAxes);
    WriteBool("ThreeDAutoScale", Settings.ViewState.ThreeDAutoScale);

    const engine::TPrintOptions& print = Settings.PrintOptions;
    WriteNumber("PaperOrientation", print.PaperOrientation);
    WriteBool("PrintCoordinates", print.PrintCoordinates);
    WriteBool("PageThrow", print.PageThrow);
    WriteBool("PrintChassisDetails", print.PrintChassisDetails);
    WriteBool("PrintSelectedTables", print.PrintSelectedTables);
    for (int table = kFirstSelectedTable; table <= kLastSelectedTable; ++table) {
        WriteBool(SelectedTablesKey(table).c_str(), print.SelectedTables(table));
    }

    SaveSetting(kUnits, "Displacement", engine::FundUnits(engine::utLength).Units);
    SaveSetting(kUnits, "Force", engine::FundUnits(engine::utForce).Units);
    SaveSetting(kUnits, "Mass", engine::FundUnits(engine::utMass).Units);
    SaveSetting(kUnits, "Rate", engine::FundUnits(engine::utRate).Units);
}

}  // namespace app
