// The Adjust Geometry window with the program's own modules: what it shows for an
// example corner, Apply through the engine and the editor, and a move that cannot be made.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <string>

#include "MChannels.h"
#include "WiredWindowFixture.h"
#include "frmAdjust.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace {

using Lines = std::vector<std::string>;

// Each test loads a corner through the main window, opens the Adjust window with its menu handler
// and reads the controls by their Qt object names, so renaming a control in the form fails here
// and not at compile time.
class AdjustWindowTest : public shell_testing::WiredWindowTest {
protected:
    // The ASSERT macros return only from this helper: after a failure here the calling test still
    // runs on.
    void Open(const std::string& example) {
        ASSERT_TRUE(main_->FileOpen(shell_testing::Example(example)));
        main_->mnuSAdjust_Click();
        ASSERT_NE(app::frmAdjust::Instance(), nullptr);
    }

    template <typename Widget>
    Widget* Control(const char* name) const {
        Widget* w = app::frmAdjust::Instance()->findChild<Widget*>(name);
        // ASSERT needs a function returning void, so a missing control is recorded with its name
        // and null is handed back.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::string Reference() const { return Control<QLabel>("labRefRH")->text().toStdString(); }
    std::string Difference() const {
        return Control<QLabel>("labDifference")->text().toStdString();
    }
    QLineEdit* Target() const { return Control<QLineEdit>("txtTargetRH"); }
};

TEST_F(AdjustWindowTest, OpensShowingTheRideHeightAsReferenceAndTarget) {
    Open("FrontPushrodRocker.kgv");
    EXPECT_EQ(app::frmAdjust::Instance()->windowTitle().toStdString(), "Adjust Geometry");
    EXPECT_FALSE(Reference().empty());
    EXPECT_EQ(Target()->text().toStdString(), Reference());
    EXPECT_EQ(Difference(), "0");
    auto* option = Control<QCheckBox>("chkAdjustRHByPushRodLength");
    EXPECT_EQ(option->text().toStdString(), "Adjust using Pushrod length");
    EXPECT_TRUE(option->isEnabled());
    // Compared with the engine's flag and not with a fixed value, so the test holds for either
    // setting of the example.
    EXPECT_EQ(option->isChecked(), engine::Setup.AdjustRHByPushRodLength);
}

TEST_F(AdjustWindowTest, WithoutSpringTheOptionIsOffWithItsDesignCaption) {
    Open("FrontDoubleWishbone.kgv");
    auto* option = Control<QCheckBox>("chkAdjustRHByPushRodLength");
    EXPECT_EQ(option->text().toStdString(), "Adjust using push rod length");
    EXPECT_FALSE(option->isEnabled());
}

TEST_F(AdjustWindowTest, ApplyMovesTheWheelAndRecalculatesThroughAHiddenEditor) {
    Open("FrontPushrodRocker.kgv");
    // Both heights are read before Apply, which overwrites the static points they come from.
    const double patchZ = engine::StaticPoints()(engine::ptWTCP).Z;
    const double height = engine::StaticPoints()(engine::ptRHM).Z;
    Target()->setText(QString::fromStdString(halvo::GeneralText(height + 10.0)));
    EXPECT_EQ(Difference(), "10");
    Control<QPushButton>("cmdApply")->click();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages_.Prompts().empty()) << messages_.Prompts().front();

    // The body rose by 10: the contact patch lies 10 lower in vehicle coordinates.
    constexpr double kSolverTolerance = 1e-6;
    EXPECT_NEAR(engine::StaticPoints()(engine::ptWTCP).Z, patchZ - 10.0, kSolverTolerance);
    // The ride height must match exactly, although it passed through the text box, while the
    // contact patch is solved for and gets a tolerance.
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, height + 10.0);
    EXPECT_TRUE(engine::Setup.Calculated);
    app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    // The hidden editor's grid must already hold the new Z in display units.
    EXPECT_EQ(editor->grdGrid()->item(2, 3)->text().toStdString(),
              engine::ValueToDisplay(engine::StaticPoints()(engine::ptWTCP).Z, engine::utLength));
    // Apply makes the new height the reference, so the same target now differs from it by 0.
    EXPECT_EQ(Target()->text().toStdString(), Reference());
    EXPECT_EQ(Difference(), "0");

    // Opening the editor now shows it without loading it again.
    main_->mnuSEditGeometry_Click();
    EXPECT_EQ(app::frmEditGeometry::Instance(), editor);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(AdjustWindowTest, MoveOfStaleResultsIsReportedAndUndoneAndOkStillCloses) {
    Open("FrontPushrodRocker.kgv");
    const engine::TPointArray before = engine::StaticPoints();
    // Clearing the flag makes the results stale, which is what gets the move refused; the target
    // of 1000 is never reached.
    engine::Setup.Calculated = false;
    Target()->setText("1000");
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages_.Prompts(),
              Lines{"Unable to complete calculations for adjusted geometry.\r"
                    "Reason: The suspension must be calculated before the ride height can be "
                    "adjusted."});
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, before(engine::ptRHM).Z);
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);  // the editor was not applied
    EXPECT_EQ(app::frmAdjust::Instance(), nullptr);
}

}  // namespace
