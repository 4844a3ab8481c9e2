// The Options dialog: which buttons the unit labels select, the labels a choice writes,
// and what OK and Cancel do to the program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>

#include "MChannels.h"
#include "MSusp.h"
#include "SettingsStore.h"
#include "ShellFixture.h"
#include "UnitChoices.h"
#include "ViewStripWidget.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmOptions.h"

namespace {

using app::LengthChoice;
using app::MassChoice;
using app::RateChoice;
using app::UnitLabels;
using Lines = std::vector<std::string>;

// A UnitLabels initialiser runs length, force, mass, rate, so a row can give force and mass
// different labels. A None in shown means that no button of that group is selected.
struct ChoiceCase {
    const char* name;
    UnitLabels before;
    app::UnitChoices shown;
    UnitLabels afterOk;  // OK without touching a button
};

class UnitChoicesTest : public ::testing::TestWithParam<ChoiceCase> {};

// The labels go to choices and back, with c.before passed again as the second argument: a group
// without a choice takes its label from there. So "yd" gives LengthChoice::None and comes back as
// "yd", while "mm" comes back through its button. Each field is compared by itself, so a failure
// names the one that differs.
TEST_P(UnitChoicesTest, LabelsSelectTheirButtonsAndOkWritesThemBack) {
    const ChoiceCase& c = GetParam();
    const app::UnitChoices shown = app::ChoicesFromLabels(c.before);
    EXPECT_EQ(shown.length, c.shown.length);
    EXPECT_EQ(shown.mass, c.shown.mass);
    EXPECT_EQ(shown.rate, c.shown.rate);
    const UnitLabels after = app::LabelsFromChoices(shown, c.before);
    EXPECT_EQ(after.length, c.afterOk.length);
    EXPECT_EQ(after.force, c.afterOk.force);
    EXPECT_EQ(after.mass, c.afterOk.mass);
    EXPECT_EQ(after.rate, c.afterOk.rate);
}

// The name of a row becomes part of the test's name through the function at the end, so it must be
// unique and made of letters, digits or underscores. In the last row the force is a known "kg" but
// the mass is "st", and no mass button is selected: the choice is read from the mass label, not
// from the force.
INSTANTIATE_TEST_SUITE_P(
    Labels, UnitChoicesTest,
    ::testing::Values(
        ChoiceCase{"NewUser",
                   {"mm", "kg", "kg", "lb/in"},
                   {LengthChoice::Millimetre, MassChoice::Kilogram, RateChoice::PoundPerInch},
                   {"mm", "kg", "kg", "lb/in"}},
        ChoiceCase{"Imperial",
                   {"in", "lbs", "lbs", "N/mm"},
                   {LengthChoice::Inch, MassChoice::Pound, RateChoice::NewtonPerMillimetre},
                   {"in", "lbs", "lbs", "N/mm"}},
        // A newton force can only come from the store; the dialog shows the mass and OK
        // makes the force follow it.
        ChoiceCase{
            "NewtonForceFollowsTheMass",
            {"mm", "N", "kg", "kg/mm"},
            {LengthChoice::Millimetre, MassChoice::Kilogram, RateChoice::KilogramPerMillimetre},
            {"mm", "kg", "kg", "kg/mm"}},
        ChoiceCase{"UnknownLabelsSelectNothingAndStay",
                   {"yd", "kg", "st", "x"},
                   {LengthChoice::None, MassChoice::None, RateChoice::None},
                   {"yd", "kg", "st", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pound replaces both "N" and "kg" with "lbs", although the two labels differed before. The rate
// has no choice and keeps the "lb/in" handed in.
TEST(UnitChoices, MassChoiceSetsForceAndMassTogether) {
    app::UnitChoices choices{LengthChoice::Inch, MassChoice::Pound, RateChoice::None};
    const UnitLabels after = app::LabelsFromChoices(choices, {"mm", "N", "kg", "lb/in"});
    EXPECT_EQ(after.length, "in");
    EXPECT_EQ(after.force, "lbs");
    EXPECT_EQ(after.mass, "lbs");
    EXPECT_EQ(after.rate, "lb/in");
}

// The dialog on the shell's fakes: a corner opened and shown.
class OptionsDialogTest : public shell_testing::ShellFixture {
protected:
    // The answer for the file dialog is queued before the click that needs it. The log is cleared
    // last, so a test sees just the calls made after the corner was opened. If the start fails,
    // the assertion ends SetUp and GoogleTest skips the test body.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
        dialogAnswers_.push_back({folder_ / "corner.kgv", 1});
        main_->mnuFOpen_Click();
        log_.clear();
    }
    app::frmMain* main_ = nullptr;
};

// The three buttons checked first are the ones selected on opening, so each of the three set
// afterwards is a real change. The call list is compared whole and in order: a second Calculate,
// or an editor closed before the recalculation, would fail it.
TEST_F(OptionsDialogTest, OkWritesTheChosenLabelsRecalculatesOnceAndClosesTheEditors) {
    app::frmOptions dialog(main_);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Options");
    EXPECT_TRUE(dialog.optmm()->isChecked());
    EXPECT_TRUE(dialog.optMassKg()->isChecked());
    EXPECT_TRUE(dialog.optLbsin()->isChecked());
    dialog.optin()->setChecked(true);
    dialog.optMasslbs()->setChecked(true);
    dialog.optNmm()->setChecked(true);
    dialog.cmdOK_Click();
    const UnitLabels labels = app::CurrentUnitLabels();
    EXPECT_EQ(labels.length, "in");
    EXPECT_EQ(labels.force, "lbs");
    EXPECT_EQ(labels.mass, "lbs");
    EXPECT_EQ(labels.rate, "N/mm");
    // The format is not one of the four labels, so this shows that OK did more than replace label
    // texts.
    EXPECT_EQ(engine::FundUnits(engine::utLength).Format, "0.000");  // the tables rebuilt
    EXPECT_EQ(Calls({"InitialiseChannels", "Calculate", "BuildViewTable", "Close"}),
              (Lines{"InitialiseChannels", "Calculate", "BuildViewTable 8", "CloseEditor",
                     "CloseAdjust"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OptionsDialogTest, OkWithoutAChangeStillRecalculatesAndCancelChangesNothing) {
    {
        app::frmOptions dialog(main_);
        dialog.cmdOK_Click();
    }
    EXPECT_EQ(Calls({"Calculate", "Close"}), (Lines{"Calculate", "CloseEditor", "CloseAdjust"}));
    // Cleared before the second dialog exists, so the empty log below covers opening it and
    // changing its buttons as well as Cancel.
    log_.clear();
    app::frmOptions dialog(main_);
    dialog.optin()->setChecked(true);
    dialog.optKgmm()->setChecked(true);
    dialog.cmdCancel_Click();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(app::CurrentUnitLabels().length, "mm");
    EXPECT_EQ(app::CurrentUnitLabels().rate, "lb/in");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The label is changed before the dialog is constructed, because the buttons are checked straight
// after construction. "kN/m" matches none of the three rates, and the length group still selects
// its own button.
TEST_F(OptionsDialogTest, AnUnofferedLabelLeavesItsGroupEmpty) {
    engine::FundUnits(engine::utRate).Units = "kN/m";
    app::frmOptions dialog(main_);
    EXPECT_FALSE(dialog.optKgmm()->isChecked());
    EXPECT_FALSE(dialog.optNmm()->isChecked());
    EXPECT_FALSE(dialog.optLbsin()->isChecked());
    EXPECT_TRUE(dialog.optmm()->isChecked());
}

// The program's own modules: every table follows the new units at once, and the labels
// reach the settings store when the program closes.
class WiredOptionsTest : public shell_testing::ShellFixture {
protected:
    // The program's services go in after the base SetUp and before AppStart, so that the start
    // already runs on them. The test opens a copy in its own folder, which keeps the example file
    // out of reach of anything it writes.
    void SetUp() override {
        ShellFixture::SetUp();
        app::InstallShellServices(app::DefaultShellServices());
        ASSERT_TRUE(app::AppStart({}).interactive);
        app::frmAbout::Unload();
        main_ = app::MainWindow();
        const std::string copy = folder_ / "corner.kgv";
        std::filesystem::copy_file(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv",
                                   copy);
        ASSERT_TRUE(main_->FileOpen(copy));
    }
    // Reads the text as the grid displays it, so the number of decimals counts in a comparison.
    // Row and column start at 0.
    std::string Cell(int row, int col) const {
        return main_->grdDisplay()->model()->index(row, col).data().toString().toStdString();
    }
    app::frmMain* main_ = nullptr;
};

// The wheel centre stays where it is and only its display changes: 300 mm / 25.4 = 11.811 in, with
// three decimals where millimetres show two.
TEST_F(WiredOptionsTest, InchesRelabelTheShownTableAndReachTheStoreAtShutdown) {
    EXPECT_EQ(Cell(1, 1), "mm");
    EXPECT_EQ(Cell(3, 3), "300.00");  // the wheel centre's Z
    app::frmOptions dialog(main_);
    dialog.optin()->setChecked(true);
    dialog.optMasslbs()->setChecked(true);
    dialog.optNmm()->setChecked(true);
    dialog.cmdOK_Click();
    EXPECT_EQ(Cell(1, 1), "in");
    EXPECT_EQ(Cell(3, 3), "11.811");
    EXPECT_EQ(main_->Strip()->cboWheel()->itemText(0).toStdString().find('.'),
              main_->Strip()->cboWheel()->itemText(0).size() - 4);  // three decimals
    // OK changes the units in memory only. The key is still absent here and is present after
    // AppClose, so the order of these checks matters.
    EXPECT_FALSE(app::HasSetting("Units", "Displacement"));
    app::AppClose();
    EXPECT_EQ(app::GetSetting("Units", "Displacement", ""), "in");
    EXPECT_EQ(app::GetSetting("Units", "Force", ""), "lbs");
    EXPECT_EQ(app::GetSetting("Units", "Mass", ""), "lbs");
    EXPECT_EQ(app::GetSetting("Units", "Rate", ""), "N/mm");
}

}  // namespace
