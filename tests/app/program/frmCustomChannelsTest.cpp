// The Define Custom Table dialog on a solved example corner: what it shows, what OK and
// Cancel do to the Custom Table, and the list file written at shutdown.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "MSusp.h"
#include "TestFiles.h"
#include "WiredWindowFixture.h"
#include "frmCustomChannels.h"
#include "frmMain.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Starts with a solved corner on show and a Custom Table of one channel, Steer Angle, so a test
// can tell a changed set from an untouched one. Node, Tick and Listed work on the dialog, while
// Headings reads the main grid, which shows a new set after the next RefreshGUI.
class CustomChannelsDialogTest : public shell_testing::WiredWindowTest {
protected:
    void SetUp() override {
        WiredWindowTest::SetUp();
        OpenExampleCopy("FrontDoubleWishbone.kgv");
        Settings.CustomChannels.Add(chSteerAngle);
        Settings.ViewState.ViewType = vtCustomTable;
        main_->RefreshGUI(false);
    }

    // The node of the channel with that name.
    static QTreeWidgetItem* Node(const app::frmCustomChannels& dialog, const std::string& name) {
        // Without Qt::MatchRecursive, findItems looks at top-level items alone, so a channel
        // nested under another node would not be found here.
        const QList<QTreeWidgetItem*> found =
            dialog.tvwChannels()->findItems(QString::fromStdString(name), Qt::MatchExactly);
        // The null lets a test state that a channel is not offered. Tick and the check state tests
        // dereference the result, so they need a name that is in the tree.
        return found.isEmpty() ? nullptr : found.front();
    }

    static void Tick(app::frmCustomChannels& dialog, const std::string& name, bool ticked) {
        Node(dialog, name)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }

    static Lines Listed(const app::frmCustomChannels& dialog) {
        Lines names;
        for (int i = 0; i < dialog.lstSelected()->count(); ++i) {
            names.push_back(dialog.lstSelected()->item(i)->text().toStdString());
        }
        return names;
    }

    // The headings of the Custom Table in the main grid.
    Lines Headings() const {
        Lines names;
        // The headings are the cells of the model's row 0, not its header data.
        const QAbstractItemModel& grid = *main_->grdDisplay()->model();
        for (int c = 0; c < grid.columnCount(); ++c) {
            names.push_back(grid.index(0, c).data().toString().toStdString());
        }
        return names;
    }
};

TEST_F(CustomChannelsDialogTest, OpensWithTheSetTickedAndListed) {
    const app::frmCustomChannels dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Define Custom Table");
    EXPECT_EQ(dialog.tvwChannels()->topLevelItemCount(), 50);
    EXPECT_EQ(Node(dialog, "Link Load Coefficient"), nullptr);
    EXPECT_EQ(Node(dialog, "Steer Angle")->checkState(0), Qt::Checked);
    EXPECT_EQ(Node(dialog, "Camber Angle")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Listed(dialog), (Lines{"Steer Angle"}));
}

TEST_F(CustomChannelsDialogTest, OkMakesTheShownOrderTheTablesColumnsAndTheFilesFields) {
    {
        app::frmCustomChannels dialog;
        Tick(dialog, "Steer Angle", false);
        Tick(dialog, "Camber Angle", true);
        Tick(dialog, "Half Track", true);
        Tick(dialog, "Caster Angle", true);
        // The list keeps the order of ticking, not that of the channel numbers: the three are 14,
        // 23 and 15 in the file written below.
        EXPECT_EQ(Listed(dialog), (Lines{"Camber Angle", "Half Track", "Caster Angle"}));
        // Caster Angle goes from row 2 to row 1 and the selection goes with it, so a second Move
        // Up would move the same channel again.
        dialog.lstSelected()->setCurrentRow(2);
        dialog.cmdMoveUp_Click();
        EXPECT_EQ(Listed(dialog), (Lines{"Camber Angle", "Caster Angle", "Half Track"}));
        EXPECT_EQ(dialog.lstSelected()->currentRow(), 1);
        dialog.cmdOK_Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    main_->RefreshGUI(false);  // as the menu command does after the dialog
    EXPECT_EQ(Headings(), (Lines{"Wheel Travel", "Camber Angle", "Caster Angle", "Half Track"}));

    // AppClose writes the list file. Its entries count from 0 in the order shown, 14, 15, 23, and
    // Wheel Travel is not among them although it heads the table's first column.
    app::AppClose();
    const std::string file = testing_support::FileBytes(app::Paths().CustomChannelsPath);
    EXPECT_NE(file.find("[COUNT]\t3"), std::string::npos) << file;
    EXPECT_NE(file.find("[0]\t14"), std::string::npos) << file;
    EXPECT_NE(file.find("[1]\t15"), std::string::npos) << file;
    EXPECT_NE(file.find("[2]\t23"), std::string::npos) << file;
}

TEST_F(CustomChannelsDialogTest, CancelChangesNothingAndTheNextShowingShowsTheSetAgain) {
    {
        app::frmCustomChannels dialog;
        // Both ticks are the reverse of the set, so a change that slipped through Cancel would
        // show as an added or a missing channel.
        Tick(dialog, "Camber Angle", true);
        Tick(dialog, "Steer Angle", false);
        dialog.cmdCancel_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Settings.CustomChannels.Keys(), (std::vector<std::int32_t>{chSteerAngle}));
    main_->RefreshGUI(false);
    EXPECT_EQ(Headings(), (Lines{"Wheel Travel", "Steer Angle"}));
    // A second dialog has to take its ticks from the set in Settings, not from what the cancelled
    // one last showed.
    const app::frmCustomChannels again;
    EXPECT_EQ(Listed(again), (Lines{"Steer Angle"}));
    EXPECT_EQ(Node(again, "Camber Angle")->checkState(0), Qt::Unchecked);
}

}  // namespace
