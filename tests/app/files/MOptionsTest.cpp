/*
 * Checks how the options and display units travel between the engine's global records and the
 * settings store. Each test fills the records or the store, calls OptionsWrite or OptionsRead, and
 * compares the side that should have changed. The records are shared by the whole process, so
 * SetUp resets them and gives the store a temporary folder before a test touches either. The tests
 * cover an empty store, a full round trip, accepted spellings of stored text, and damaged values.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "EngineTestSupport.h"
#include "MChannels.h"
#include "MOptions.h"
#include "SettingsStore.h"

namespace {

using engine::Settings;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetSettingsFolder(dir_.path().toStdString());
        // Length, force, mass and rate start in units that differ from the defaults (mm, kg, kg,
        // lb/in), so a read that left the units alone would fail the first test.
        engine_test::ResetRecords({"in", "N", "lbs", "N/mm"});
    }
    // Runs before dir_ is destroyed, so the store no longer points at the folder when it is
    // deleted.
    void TearDown() override { app::SetSettingsFolder({}); }

    // Reads the store itself, not the records. The fallback text tells a key that was never
    // written from one stored with some value.
    static std::string Stored(const char* section, const char* key) {
        return app::GetSetting(section, key, "<absent>");
    }

    // Googletest builds a new fixture for each test, so each starts with an empty folder, which is
    // deleted with this member.
    QTemporaryDir dir_;
};

TEST_F(OptionsTest, EmptyStoreGivesTheDefaults) {
    // The fields set here hold something other than their expected default, so the checks below
    // pass only if OptionsRead assigns them even when no key is stored.
    engine::Setup.AdjustRHByPushRodLength = false;
    engine::Setup.SpringMechanism = engine::smMacphersonStrut;
    engine::Setup.Bump = 90.0;
    engine::Setup.ChassisMotion = engine::cmAxle;
    Settings.ViewState.DrawAxes = false;
    Settings.ViewState.ThreeDAutoScale = false;
    Settings.ExportOptions.ExportHeaderOn = true;
    Settings.ExportOptions.ExportType = engine::etSUSPVAR2_2;
    Settings.PrintOptions.PrintChassisDetails = false;
    Settings.PrintOptions.SelectedTables(4) = true;
    app::OptionsRead();

    EXPECT_TRUE(engine::Setup.AdjustRHByPushRodLength);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smNone);
    EXPECT_EQ(engine::Setup.Bump, 25.0);
    EXPECT_EQ(engine::Setup.Droop, 25.0);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.RackTravel, 25.0);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.ChassisMotion, engine::cmSingleWheel);
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, app::DefaultDataFolder());
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, app::DefaultDataFolder());
    // Only the last five characters are compared, the length of "/Data".
    EXPECT_EQ(app::DefaultDataFolder().substr(app::DefaultDataFolder().size() - 5), "/Data");
    EXPECT_TRUE(Settings.ViewState.DrawAxes);
    EXPECT_TRUE(Settings.ViewState.ThreeDAutoScale);
    EXPECT_FALSE(Settings.ExportOptions.ExportHeaderOn);
    EXPECT_EQ(Settings.ExportOptions.ExportType, engine::etAllChannels);
    EXPECT_EQ(Settings.PrintOptions.PaperOrientation, 0);
    EXPECT_TRUE(Settings.PrintOptions.PrintChassisDetails);
    EXPECT_FALSE(Settings.PrintOptions.PrintCoordinates);
    EXPECT_FALSE(Settings.PrintOptions.PageThrow);
    EXPECT_FALSE(Settings.PrintOptions.PrintSelectedTables);
    EXPECT_FALSE(Settings.PrintOptions.SelectedTables(4));
    EXPECT_EQ(engine::FundUnits(engine::utLength).Units, "mm");
    EXPECT_EQ(engine::FundUnits(engine::utForce).Units, "kg");
    EXPECT_EQ(engine::FundUnits(engine::utMass).Units, "kg");
    EXPECT_EQ(engine::FundUnits(engine::utRate).Units, "lb/in");
}

TEST_F(OptionsTest, OptionsAndUnitsSurviveARunAsText) {
    engine::Setup.AdjustRHByPushRodLength = false;
    engine::Setup.DriveShaftExists = true;
    engine::Setup.SpringMechanism = engine::smPushrodToLowerWishbone;
    // Fourteen significant digits: text cut to six would read back as 47.1235 and fail the exact
    // comparison.
    engine::Setup.Bump = 47.123456789012;
    engine::Setup.Droop = 38.5;
    engine::Setup.WheelTravelStepSize = 2.5;
    // Zero is a real value here and must not be taken as unset, which would bring back the default
    // of 25.
    engine::Setup.RackTravel = 0.0;
    engine::Setup.RackTravelStepSize = 1.25;
    engine::Setup.ChassisMotion = engine::cmAxle;
    // The comma, the space and the closing slash must all come back unchanged.
    engine::Setup.FileInfo.DataDir = "/home/eng/corners, 2027/";
    Settings.ViewState.DrawAxes = false;
    Settings.ExportOptions.ExportFilePath = "/home/eng/exports";
    Settings.ExportOptions.ExportHeaderOn = true;
    Settings.ExportOptions.ExportType = engine::etSUSPVAR1_1;
    Settings.PrintOptions.PaperOrientation = 2;
    Settings.PrintOptions.PrintCoordinates = true;
    Settings.PrintOptions.PageThrow = true;
    Settings.PrintOptions.PrintChassisDetails = false;
    Settings.PrintOptions.PrintSelectedTables = true;
    // Sets one entry beyond each end of the stored range 1 to 12. Tables 1, 4, 7, 10 and 13 become
    // false, the others true.
    for (int table = 0; table <= 13; ++table) {
        Settings.PrintOptions.SelectedTables(table) = table % 3 != 1;
    }
    app::OptionsWrite();

    EXPECT_EQ(Stored("Options", "Options Version"), "Options 1.0");
    EXPECT_EQ(Stored("Options", "DriveShaftExists"), "True");
    EXPECT_EQ(Stored("Options", "AdjustRHByPushRodLength"), "False");
    EXPECT_EQ(Stored("Options", "ThreeDAutoScale"), "True");
    // Enumerations are stored by number, so renumbering the enumerators would change the meaning
    // of settings already saved.
    EXPECT_EQ(Stored("Options", "SpringMechanism"), "8");
    EXPECT_EQ(Stored("Options", "Bump"), "47.123456789012");
    EXPECT_EQ(Stored("Options", "SelectedTables1"), "False");
    // Entry 0 was set to true above, yet neither it nor entry 13 gets a key.
    EXPECT_EQ(Stored("Options", "SelectedTables0"), "<absent>");
    EXPECT_EQ(Stored("Options", "SelectedTables13"), "<absent>");
    EXPECT_EQ(Stored("Units", "Displacement"), "in");
    EXPECT_EQ(Stored("Units", "Rate"), "N/mm");

    // Clears the values from memory while the store keeps its text. Without this the checks below
    // could pass on what the test itself had assigned.
    engine_test::ResetRecords();
    Settings.PrintOptions.SelectedTables(13) = false;
    app::OptionsRead();
    EXPECT_FALSE(engine::Setup.AdjustRHByPushRodLength);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smPushrodToLowerWishbone);
    EXPECT_EQ(engine::Setup.Bump, 47.123456789012);
    EXPECT_EQ(engine::Setup.Droop, 38.5);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, 2.5);
    EXPECT_EQ(engine::Setup.RackTravel, 0.0);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 1.25);
    EXPECT_EQ(engine::Setup.ChassisMotion, engine::cmAxle);
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, "/home/eng/corners, 2027/");
    EXPECT_FALSE(Settings.ViewState.DrawAxes);
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, "/home/eng/exports");
    EXPECT_TRUE(Settings.ExportOptions.ExportHeaderOn);
    EXPECT_EQ(Settings.ExportOptions.ExportType, engine::etSUSPVAR1_1);
    EXPECT_EQ(Settings.PrintOptions.PaperOrientation, 2);
    EXPECT_TRUE(Settings.PrintOptions.PrintCoordinates);
    EXPECT_TRUE(Settings.PrintOptions.PageThrow);
    EXPECT_FALSE(Settings.PrintOptions.PrintChassisDetails);
    EXPECT_TRUE(Settings.PrintOptions.PrintSelectedTables);
    for (int table = 1; table <= 12; ++table) {
        EXPECT_EQ(Settings.PrintOptions.SelectedTables(table), table % 3 != 1) << table;
    }
    EXPECT_FALSE(Settings.PrintOptions.SelectedTables(13));
    EXPECT_EQ(engine::FundUnits(engine::utLength).Units, "in");
    EXPECT_EQ(engine::FundUnits(engine::utForce).Units, "N");
    EXPECT_EQ(engine::FundUnits(engine::utMass).Units, "lbs");
    EXPECT_EQ(engine::FundUnits(engine::utRate).Units, "N/mm");
}

TEST_F(OptionsTest, StoredTextsConvertAsTheyAlwaysHave) {
    app::SaveSetting("Options", "DrawAxes", "0");
    app::SaveSetting("Options", "PageThrow", "-1");
    app::SaveSetting("Options", "PrintCoordinates", "true");
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncating would give 3 for
    // the second, rounding up would give 3 for the first.
    app::SaveSetting("Options", "ExportType", "2.5");
    app::SaveSetting("Options", "SpringMechanism", "3.5");
    app::SaveSetting("Options", "Droop", "1E2");
    app::OptionsRead();
    EXPECT_FALSE(Settings.ViewState.DrawAxes);
    EXPECT_TRUE(Settings.PrintOptions.PageThrow);
    EXPECT_TRUE(Settings.PrintOptions.PrintCoordinates);
    EXPECT_EQ(Settings.ExportOptions.ExportType, 2);
    EXPECT_EQ(engine::Setup.SpringMechanism, 4);
    EXPECT_EQ(engine::Setup.Droop, 100.0);
}

// One damaged value must not stop every later start.
TEST_F(OptionsTest, ABadStoredValueFallsBackToItsDefault) {
    app::SaveSetting("Options", "Bump", "abc");
    app::SaveSetting("Options", "Droop", "");
    // A readable number, but far beyond the range of even a 64-bit integer, so the conversion
    // fails rather than the parsing.
    app::SaveSetting("Options", "SpringMechanism", "1e20");
    app::SaveSetting("Options", "DrawAxes", "maybe");
    app::SaveSetting("Options", "PrintChassisDetails", "");
    // A good value among the bad ones: the fallback works key by key, so this one must be kept.
    // Mass does the same for the units.
    app::SaveSetting("Options", "RackTravel", "12");
    app::SaveSetting("Units", "Displacement", "furlong");
    app::SaveSetting("Units", "Rate", "");
    app::SaveSetting("Units", "Mass", "lbs");
    app::OptionsRead();
    EXPECT_EQ(engine::Setup.Bump, 25.0);
    EXPECT_EQ(engine::Setup.Droop, 25.0);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smNone);
    EXPECT_TRUE(Settings.ViewState.DrawAxes);
    EXPECT_TRUE(Settings.PrintOptions.PrintChassisDetails);
    EXPECT_EQ(engine::Setup.RackTravel, 12.0);
    EXPECT_EQ(engine::FundUnits(engine::utLength).Units, "mm");
    EXPECT_EQ(engine::FundUnits(engine::utRate).Units, "lb/in");
    EXPECT_EQ(engine::FundUnits(engine::utMass).Units, "lbs");
    engine::InitialiseChannels();
    // 25.4 comes out unscaled, so the fallback restored the millimetre's factor as well as its
    // name; in inches it would show as 1.
    EXPECT_EQ(engine::ValueToDisplay(25.4, engine::utLength), "25.40");
}

}  // namespace
