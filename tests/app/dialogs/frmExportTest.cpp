// The Export Results dialog: it opens with the stored choices, stores them only through
// Export..., and its choices reach the written file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ExportChoices.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "WiredWindowFixture.h"
#include "frmExport.h"
#include "frmMain.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

using testing_support::PrintTo;

// ---------------------------------------------------------------------------------------
// The choices apart from the dialog

struct TypeCase {
    const char* name;
    std::int32_t storedType;
    // Index of the radio button in the dialog, counted from 0.
    int button;
    bool viewsEnabled;
    // What the button stores again. It differs from storedType where the dialog has no button for
    // the stored type.
    std::int32_t typeOfButton;
};

class ExportTypeButtonTest : public ::testing::TestWithParam<TypeCase> {};

// Checks the mapping in both directions. A type without a button falls back to button 0, and that
// button gives etAllChannels, so the way back does not restore such a type: stored type 0 selects
// button 0 and comes back as etAllChannels.
TEST_P(ExportTypeButtonTest, StoredTypeSelectsItsButtonAndTheButtonGivesItBack) {
    const TypeCase& c = GetParam();
    EXPECT_EQ(app::ExportTypeButton(c.storedType), c.button);
    EXPECT_EQ(app::ExportViewsEnabled(c.button), c.viewsEnabled);
    EXPECT_EQ(app::ExportTypeOfButton(c.button), c.typeOfButton);
}

const TypeCase kTypeCases[] = {
    {"AllChannels", etAllChannels, 0, false, etAllChannels},
    {"CurrentView", etCurrentView, 1, false, etCurrentView},
    {"SelectedViews", etSelectedViews, 2, true, etSelectedViews},
    {"SuspvarIsNotOfferedHere", etSUSPVAR2_2, 0, false, etAllChannels},
    {"NoType", 0, 0, false, etAllChannels},
};

INSTANTIATE_TEST_SUITE_P(Types, ExportTypeButtonTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The order is a rule of the dialog tests too: Tick takes the view type minus 1 as the row of the
// list, which holds only while the types run from 1 to 12 without a gap.
TEST(ExportChoicesTest, TheTwelveViewsInViewTypeOrder) {
    Lines names;
    std::vector<std::int32_t> tags;
    for (const app::ExportViewItem& item : app::ExportViewItems()) {
        names.push_back(item.name);
        tags.push_back(item.viewType);
    }
    EXPECT_EQ(names,
              (Lines{"Anti-Dive, -Squat & -Roll", "Lateral Geometry",
                     "Plan & Longitudinal Geometry", "Spring Details", "Anti-Roll Bar Details",
                     "Wishbone & Driveshaft Angles", "Custom Table", "Bump & Droop Coordinates",
                     "Link Loads", "Link Lengths", "Dynamics Report", "Quadratic Coefficients"}));
    EXPECT_EQ(tags, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// ---------------------------------------------------------------------------------------
// The dialog

class ExportDialogTest : public shell_testing::ShellFixture {
protected:
    // The stored choices are set before a test builds its dialog, because the dialog reads them
    // when it is constructed. View types 2 and 10 are ticked, which are the rows \"Lateral
    // Geometry\" and \"Link Lengths\".
    void SetUp() override {
        ShellFixture::SetUp();
        TExportOptions& options = Settings.ExportOptions;
        options.ExportType = etSelectedViews;
        options.ExportHeaderOn = true;
        options.ExportTables(2) = true;
        options.ExportTables(10) = true;
        options.ExportFilePath = folder_.Path() + "/";
    }

    // Reads the check marks whether or not the list is enabled, so it also serves the export types
    // that close the list.
    static Lines Ticked(const app::frmExport& dialog) {
        Lines ticked;
        for (int i = 0; i < dialog.tvwViews()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.tvwViews()->topLevelItem(i);
            if (item->checkState(0) == Qt::Checked) {
                ticked.push_back(item->text(0).toStdString());
            }
        }
        return ticked;
    }

    // view is the view type, counted from 1, while the rows of the list count from 0: view 10 is
    // row 9.
    static void Tick(app::frmExport& dialog, int view, bool ticked) {
        dialog.tvwViews()->topLevelItem(view - 1)->setCheckState(
            0, ticked ? Qt::Checked : Qt::Unchecked);
    }

    // click() acts as the user would and emits clicked(), which setChecked() does not, so handlers
    // tied to either signal run.
    static void ChooseType(app::frmExport& dialog, int button) {
        dialog.optExportType(button)->click();
    }
};

TEST_F(ExportDialogTest, OpensWithTheStoredChoices) {
    const app::frmExport dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Export Results");
    EXPECT_TRUE(dialog.optExportType(2)->isChecked());
    EXPECT_TRUE(dialog.tvwViews()->isEnabled());
    EXPECT_TRUE(dialog.chkExportHeader()->isChecked());
    EXPECT_EQ(dialog.tvwViews()->topLevelItemCount(), 12);
    EXPECT_EQ(Ticked(dialog), (Lines{"Lateral Geometry", "Link Lengths"}));
}

// The list is closed for types other than the selected views, but its ticks stay visible and
// opening it again needs no reload. Changing the button switches the list at once, before anything
// is stored.
TEST_F(ExportDialogTest, OtherTypesShowTheTicksInAClosedList) {
    Settings.ExportOptions.ExportType = etCurrentView;
    app::frmExport dialog;
    EXPECT_TRUE(dialog.optExportType(1)->isChecked());
    EXPECT_FALSE(dialog.tvwViews()->isEnabled());
    EXPECT_EQ(Ticked(dialog), (Lines{"Lateral Geometry", "Link Lengths"}));
    ChooseType(dialog, 2);
    EXPECT_TRUE(dialog.tvwViews()->isEnabled());
    ChooseType(dialog, 0);
    EXPECT_FALSE(dialog.tvwViews()->isEnabled());
}

TEST_F(ExportDialogTest, ExportStoresTheChoicesAndExportsToTheChosenFile) {
    app::frmExport dialog;
    ChooseType(dialog, 0);
    dialog.chkExportHeader()->setChecked(false);
    Tick(dialog, 10, false);
    Tick(dialog, 4, true);
    // The answer is queued before the click, because cmdOK_Click opens the file dialog and takes
    // the answer within the call.
    dialogAnswers_.push_back({folder_ / "out.txt", 1});
    dialog.cmdOK_Click();

    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Save As");
    // The folder is offered as stored, with its trailing slash, and no file name is proposed.
    EXPECT_EQ(dialogs_[0].initialFolder, folder_.Path() + "/");
    EXPECT_EQ(dialogs_[0].fileName, "");
    EXPECT_EQ(Calls({"RunExport"}), (Lines{"RunExport 1 " + (folder_ / "out.txt")}));
    const TExportOptions& options = Settings.ExportOptions;
    EXPECT_EQ(options.ExportType, etAllChannels);
    EXPECT_FALSE(options.ExportHeaderOn);
    // The ticks are stored whatever the type.
    for (int view = 1; view <= 12; ++view) {
        // The stored ticks were 2 and 10; the test took 10 away and added 4, which leaves 2 and 4.
        // All twelve are compared, so a stray tick shows as well.
        EXPECT_EQ(options.ExportTables(view), view == 2 || view == 4) << "view " << view;
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Cancelling the file dialog is not the same as cancelling the export dialog: the choices are
// already stored when the file dialog opens, and only the export is dropped.
TEST_F(ExportDialogTest, ACancelledFileDialogKeepsTheChoicesAndExportsNothing) {
    {
        app::frmExport dialog;
        ChooseType(dialog, 1);
        Tick(dialog, 2, false);
        dialog.cmdOK_Click();  // no scripted answer: the file dialog is cancelled
        EXPECT_EQ(dialogs_.size(), 1u);
        EXPECT_TRUE(Calls({"RunExport"}).empty());
    }
    // A second dialog reads the settings afresh, so it shows what the first one stored: button 1,
    // and of the ticks 2 and 10 only 10.
    const app::frmExport again;
    EXPECT_TRUE(again.optExportType(1)->isChecked());
    EXPECT_EQ(Ticked(again), (Lines{"Link Lengths"}));
}

// The type, the header and a tick are each changed first, so that a Cancel that stored any of them
// would be noticed. No file dialog may open either.
TEST_F(ExportDialogTest, CancelStoresNothing) {
    {
        app::frmExport dialog;
        ChooseType(dialog, 0);
        dialog.chkExportHeader()->setChecked(false);
        Tick(dialog, 2, false);
        dialog.cmdCancel_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(dialogs_.empty());
    const TExportOptions& options = Settings.ExportOptions;
    EXPECT_EQ(options.ExportType, etSelectedViews);
    EXPECT_TRUE(options.ExportHeaderOn);
    EXPECT_TRUE(options.ExportTables(2));
}

// The program's own export behind the dialog, on a solved example corner.
class WiredExportDialogTest : public shell_testing::WiredWindowTest {
protected:
    void SetUp() override {
        WiredWindowTest::SetUp();
        OpenExampleCopy("FrontDoubleWishbone.kgv");
        // Start-up read the options of a new user; the stored choices come after.
        Settings.ExportOptions.ExportType = etSelectedViews;
        Settings.ExportOptions.ExportHeaderOn = true;
        // All twelve flags are written, not just the two wanted, so that nothing read at start-up
        // stays ticked.
        for (int view = 1; view <= 12; ++view) {
            Settings.ExportOptions.ExportTables(view) = view == 2 || view == 10;
        }
    }

    // The lines of the file that begin with the word.
    static Lines LinesStarting(const std::string& text, const std::string& word) {
        // Splits the text at carriage return and line feed. A last line without an end mark runs
        // to the end of the text; start then lies past the end and the loop stops. Empty text
        // gives an empty list.
        Lines found;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string line = text.substr(start, end - start);
            // rfind with position 0 looks at the beginning of the line only, so the word further
            // along the line does not count.
            if (line.rfind(word, 0) == 0) {
                found.push_back(line);
            }
            start = end + 2;
        }
        return found;
    }
};

// The header appears once for the whole file, not once for each view, and the blocks follow the
// order of the view list.
TEST_F(WiredExportDialogTest, TwoTickedViewsGiveExactlyTheirTwoBlocks) {
    app::frmExport dialog;
    dialogAnswers_.push_back({folder_ / "views.txt", 1});
    dialog.cmdOK_Click();
    const std::string text = testing_support::FileBytes(folder_ / "views.txt");
    EXPECT_EQ(LinesStarting(text, "CREATED BY:").size(), 1u);
    EXPECT_EQ(LinesStarting(text, "TITLE:"),
              (Lines{"TITLE:\tLateral Geometry", "TITLE:\tLink Lengths"}));
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, folder_.Path() + "/");
}

TEST_F(WiredExportDialogTest, AllChannelsWithoutHeaderStartsWithItsTitle) {
    app::frmExport dialog;
    dialog.optExportType(0)->click();
    dialog.chkExportHeader()->setChecked(false);
    dialogAnswers_.push_back({folder_ / "all.txt", 1});
    dialog.cmdOK_Click();
    const std::string text = testing_support::FileBytes(folder_ / "all.txt");
    // The result 0 means that the file begins with this line, so no header stands before it. The
    // message on failure is cut to the first 80 characters.
    EXPECT_EQ(text.rfind("TITLE:\tAll channels\r\n", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(LinesStarting(text, "TITLE:").size(), 1u);
}

}  // namespace
