// The Adjust Geometry window with the program's own modules: what it shows for an
// example corner, Apply through the engine and the editor, and a move that cannot be made.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <cmath>
#include <string>

#include "CaseNames.h"
#include "MChannels.h"
#include "NumberText.h"
#include "RideHeightAdjustment.h"
#include "WiredWindowFixture.h"
#include "frmAdjust.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace {

using Lines = std::vector<std::string>;

class AdjustWindowTest : public shell_testing::WiredWindowTest {
protected:
    void Open(const std::string& example) {
        ASSERT_TRUE(main_->FileOpen(shell_testing::Example(example)));
        main_->mnuSAdjust_Click();
        ASSERT_NE(app::frmAdjust::Instance(), nullptr);
    }

    template <typename Widget>
    Widget* Control(const char* name) const {
        Widget* w = app::frmAdjust::Instance()->findChild<Widget*>(name);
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
    const double patchZ = engine::StaticPoints()(engine::ptWTCP).Z;
    const double height = engine::StaticPoints()(engine::ptRHM).Z;
    Target()->setText(QString::fromStdString(halvo::GeneralText(height + 10.0)));
    EXPECT_EQ(Difference(), "10");
    Control<QPushButton>("cmdApply")->click();
    EXPECT_TRUE(messages_.Prompts().empty()) << messages_.Prompts().front();

    // The body rose by 10: the contact patch lies 10 lower in vehicle coordinates.
    constexpr double kSolverTolerance = 1e-6;
    EXPECT_NEAR(engine::StaticPoints()(engine::ptWTCP).Z, patchZ - 10.0, kSolverTolerance);
    EXPECT_EQ(engine::StaticPoints()(engine::ptRHM).Z, height + 10.0);
    EXPECT_TRUE(engine::Setup.Calculated);
    app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->grdGrid()->item(2, 3)->text().toStdString(),
              engine::ValueToDisplay(engine::StaticPoints()(engine::ptWTCP).Z, engine::utLength));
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

// After a failed adjustment the main window shows what the records hold, so that the next
// F5 shows the same: never tables that a redisplay then drops.
enum class TypeEdit {
    None,
    AntiRollBarRemoved,  // committed; the records solve as they stand
    DriveshaftAdded,     // committed with no driveshaft points: the records do not solve
};

struct FailedAdjustCase {
    const char* name;
    const char* lengthUnit;
    double rise;  // target above the reference, display units
    TypeEdit typeEdit;
};

using testing_support::PrintTo;

class FailedAdjustTest : public AdjustWindowTest,
                         public ::testing::WithParamInterface<FailedAdjustCase> {
protected:
    // Everything the main window shows of the results.
    std::string Shown() const {
        std::string shown = main_->windowTitle().toStdString() + "\n";
        if (!main_->grdDisplay()->isVisibleTo(main_)) {
            return shown;
        }
        const QAbstractItemModel& grid = *main_->grdDisplay()->model();
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.columnCount(); ++c) {
                shown += grid.index(r, c).data().toString().toStdString() + "\t";
            }
            shown += "\n";
        }
        return shown;
    }

    // A Type page edit committed by leaving the page, as the user answers Yes.
    void CommitTypeEdit(TypeEdit edit) {
        main_->mnuSEditGeometry_Click();
        app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
        ASSERT_NE(editor, nullptr);
        if (edit == TypeEdit::AntiRollBarRemoved) {
            editor->findChild<QComboBox*>("cboARB")->setCurrentIndex(0);
        } else {
            editor->findChild<QCheckBox*>("chkDriveshaft")->setChecked(true);
        }
        messages_.SetAnswer(halvo::kAnswerYes);
        editor->tabTab()->setCurrentIndex(1);
        // The commit is recalculated at once: a type that does not solve says so then.
        const Lines said = messages_.Prompts();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), app::kTypeQuestion);
        EXPECT_EQ(said.size(), edit == TypeEdit::DriveshaftAdded ? 2u : 1u);
    }
};

TEST_P(FailedAdjustTest, LeavesTheWindowShowingWhatTheNextRefreshShows) {
    const FailedAdjustCase& c = GetParam();
    engine::FundUnits(engine::utLength).Units = c.lengthUnit;
    engine::InitialiseChannels();
    Open("FrontPushrodRocker.kgv");
    const std::string opened = Shown();
    if (c.typeEdit != TypeEdit::None) {
        CommitTypeEdit(c.typeEdit);
    }
    const std::size_t before = messages_.Prompts().size();

    // A ride height the linkage cannot follow the wheel to.
    Target()->setText(QString::fromStdString(halvo::GeneralText(halvo::Val(Reference()) + c.rise)));
    Control<QPushButton>("cmdApply")->click();
    const Lines all = messages_.Prompts();
    const Lines said(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind(app::kAdjustFailed, 0), 0u) << said.front();

    const std::string afterFailure = Shown();
    const std::int32_t viewAfterFailure = engine::Settings.ViewState.ViewType;
    (void)main_->FormKeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(engine::Settings.ViewState.ViewType, viewAfterFailure);
    EXPECT_EQ(Shown(), afterFailure);

    switch (c.typeEdit) {
        case TypeEdit::None:
            // The design geometry was put back: its results, solved again.
            EXPECT_EQ(afterFailure, opened);
            EXPECT_EQ(said.size(), 1u);
            break;
        case TypeEdit::AntiRollBarRemoved:
            // The records' new type, solved.
            EXPECT_EQ(viewAfterFailure, engine::vtBumpDroopCoordinates);
            EXPECT_TRUE(engine::Setup.Calculated && engine::Setup.GeometryValid);
            EXPECT_EQ(said.size(), 1u);
            break;
        case TypeEdit::DriveshaftAdded:
            // No view, and the reason the records do not solve.
            EXPECT_EQ(viewAfterFailure, engine::vtNone);
            EXPECT_EQ(afterFailure, "Kestrune 5.4.5 - FrontPushrodRocker - []\n");
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[1].rfind("Calculations could not be completed.", 0), 0u) << said[1];
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FailedAdjustTest,
    ::testing::Values(FailedAdjustCase{"LinkageCannotFollow", "mm", 150.0, TypeEdit::None},
                      FailedAdjustCase{"LinkageCannotFollowInInchesAfterATypeCommit", "in", 6.0,
                                       TypeEdit::AntiRollBarRemoved},
                      FailedAdjustCase{"LinkageCannotFollowAfterATypeCommitThatCannotSolve", "mm",
                                       150.0, TypeEdit::DriveshaftAdded},
                      FailedAdjustCase{"MoveRaises", "mm", 1000.0, TypeEdit::None},
                      FailedAdjustCase{"MoveRaisesAfterATypeCommit", "in", 40.0,
                                       TypeEdit::AntiRollBarRemoved}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
