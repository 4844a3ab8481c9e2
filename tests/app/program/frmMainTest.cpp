/*
 * Drives the main window through its menu handlers, toolbar keys and key presses, and checks its
 * caption, panes, menus, recent files and the calls it makes to the other modules. The fixture
 * records those calls in log_, saved_, messages_ and dialogs_, and the file dialogs take their
 * answers from dialogAnswers_. An answer must therefore be queued before the command that asks,
 * and a dialog with none queued counts as cancelled. Tests that need another module to fail, count
 * or call back replace its entry in app::Services(). The last group closes About or the splash and
 * compares the window with the computed menu and toolbar rules.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QtTest/QTest>
#include <utility>

#include "CaseNames.h"
#include "MenuStates.h"
#include "SettingsStore.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace {

using shell_testing::ShellFixture;
using Lines = std::vector<std::string>;

// The program started interactively, with no data yet.
class MainWindowTest : public ShellFixture {
protected:
    // The log is cleared last, so that a test sees the calls of its own commands and not those of
    // the start. A failed ASSERT here keeps the test body from running with main_ still null.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
        log_.clear();
    }

    // File > Open of a corner through the scripted dialog.
    void OpenCorner(const std::string& name) {
        // The second value is the number of the filter chosen in the dialog, which matters to the
        // Sorvanta export alone in these tests.
        dialogAnswers_.push_back({folder_ / name, 1});
        main_->mnuFOpen_Click();
    }

    std::string Caption() const { return main_->windowTitle().toStdString(); }
    std::string Cell(int row, int col) const {
        return main_->grdDisplay()->model()->index(row, col).data().toString().toStdString();
    }

    // Belongs to the run begun in SetUp. After AppEnd and a new AppStart the window has to be
    // fetched again with MainWindow().
    app::frmMain* main_ = nullptr;
};

TEST_F(MainWindowTest, OpenShowsBumpAndDroopCoordinatesAtTheStaticPosition) {
    OpenCorner("corner.kgv");
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Open");
    EXPECT_EQ(dialogs_[0].filters, (Lines{"KGV files (*.kgv *.KGV)", "All files (*)"}));
    // Calls picks the named entries out of the log, in the order they happened and with their
    // arguments. The editors close before the data under them is reset, and the reset comes before
    // the file is read.
    EXPECT_EQ(Calls({"CloseEditor", "CloseAdjust", "InitialiseData", "OpenDataFile", "Calculate",
                     "BuildViewTable"}),
              (Lines{"CloseEditor", "CloseAdjust", "InitialiseData",
                     "OpenDataFile " + (folder_ / "corner.kgv"), "Calculate", "BuildViewTable 8"}));
    EXPECT_EQ(Caption(), "Kestrune 5.4.5 - corner - [Bump & Droop Coordinates]");
    EXPECT_TRUE(main_->grdDisplay()->isVisible());
    EXPECT_TRUE(main_->picComboContainer()->isVisible());
    // The fixture's table repeats the arguments it was built with: the view number, then the wheel
    // and rack index. This shows which position the window asked for.
    EXPECT_EQ(Cell(1, 0), "view 8");
    EXPECT_EQ(Cell(1, 1), "4");  // static wheel index
    EXPECT_EQ(Cell(1, 2), "3");  // static rack index
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, folder_.Path() + "/");
    // File items count from 1, since action 0 is the separator above them.
    EXPECT_EQ(main_->RecentFileAction(1)->text().toStdString(),
              app::RecentFileCaption(1, folder_ / "corner.kgv"));
    EXPECT_TRUE(main_->RecentFileAction(1)->isVisible());
    EXPECT_TRUE(main_->ToolbarAction("deflectedgeo")->isChecked());
}

TEST_F(MainWindowTest, OpenKeepsAChosenViewAndCancelDoesNothing) {
    OpenCorner("corner.kgv");
    main_->tlbToolbar_ButtonClick("3d");
    EXPECT_TRUE(main_->ViewMenuAction(10)->isChecked());
    EXPECT_TRUE(main_->ToolbarAction("3d")->isChecked());
    EXPECT_TRUE(main_->picResults()->isVisible());
    log_.clear();
    // An empty log means the cancel came before the editors were closed or the data reset, so the
    // open corner is untouched.
    main_->mnuFOpen_Click();  // no scripted answer: cancelled
    EXPECT_TRUE(log_.empty());
    // The first open of a run has no view chosen and falls to Bump & Droop Coordinates. This one
    // finds the 3d view chosen and must leave it.
    OpenCorner("other.kgv");
    EXPECT_EQ(engine::Settings.ViewState.ViewType, engine::vt3dView);
    EXPECT_EQ(Caption(), "Kestrune 5.4.5 - other - [3d View]");
}

// The reset data must not be saved under the last file's name: the window names no file
// after a failed open, and Save asks for one.
TEST_F(MainWindowTest, FailedOpenReportsShowsTheResetDataAndNamesNoFile) {
    // A good file goes first, so there is a name, a view and a recent file that the failed open
    // could wrongly keep or change.
    OpenCorner("corner.kgv");
    OpenCorner("missing.kgv");
    EXPECT_EQ(messages_.Prompts(),
              (Lines{"There was an error while processing file\r\rError was: File not found"}));
    EXPECT_EQ(messages_.Messages()[0].style, 48);
    EXPECT_EQ(messages_.Beeps(), 1);  // the view chosen has no valid results now
    EXPECT_EQ(engine::Settings.ViewState.ViewType, engine::vtNone);
    EXPECT_FALSE(main_->grdDisplay()->isVisible());
    EXPECT_FALSE(main_->ViewMenuAction(12)->isEnabled());
    EXPECT_FALSE(main_->MenuAction("mnuSCopy")->isEnabled());
    EXPECT_EQ(engine::Setup.FileInfo.FilePath, "");
    EXPECT_EQ(Caption(), "Kestrune 5.4.5");
    // The count stays 1 because missing.kgv was not added: a file enters the list after it has
    // opened, not when it is chosen.
    EXPECT_EQ(main_->RecentFiles().FileCount(), 1);
    // The folder outlives the reset of the data, unlike the path, so it still points to where the
    // user was working.
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, folder_.Path() + "/");
    const std::size_t dialogsBefore = dialogs_.size();
    main_->mnuFSave_Click();  // cancelled in the dialog
    ASSERT_EQ(dialogs_.size(), dialogsBefore + 1);
    EXPECT_EQ(dialogs_.back().title, "Save");
    EXPECT_TRUE(saved_.empty());
}

TEST_F(MainWindowTest, SaveAsReplacesTheExtensionAndSaveReusesThePath) {
    OpenCorner("corner.kgv");
    // The ending .txt gives way to .KGV, whereas kept.kgv below already has a data file's ending
    // and keeps its small letters.
    dialogAnswers_.push_back({folder_ / "renamed.txt", 1});
    main_->mnuFSaveAs_Click();
    EXPECT_EQ(dialogs_.back().title, "Save");
    EXPECT_EQ(dialogs_.back().initialFolder, folder_.Path() + "/");
    dialogAnswers_.push_back({folder_ / "kept.kgv", 1});
    main_->mnuFSaveAs_Click();
    // With a path known, Save must not ask. The number of dialogs is compared because dialogs_
    // still holds those of the two Save As commands.
    const std::size_t dialogsBefore = dialogs_.size();
    main_->tlbToolbar_ButtonClick("save");
    EXPECT_EQ(dialogs_.size(), dialogsBefore);
    // The third entry is the toolbar's Save, written to the path the last Save As left behind.
    EXPECT_EQ(saved_, (Lines{folder_ / "renamed.KGV", folder_ / "kept.kgv", folder_ / "kept.kgv"}));
    EXPECT_EQ(engine::Setup.FileInfo.FilePath, folder_ / "kept.kgv");
    // The newest file comes first, and kept.kgv stands once in the list although it was written
    // twice.
    EXPECT_EQ(main_->RecentFiles().File(1), folder_ / "kept.kgv");
    EXPECT_EQ(main_->RecentFiles().File(2), folder_ / "renamed.KGV");
    EXPECT_EQ(main_->RecentFiles().File(3), folder_ / "corner.kgv");
    EXPECT_EQ(Caption(), "Kestrune 5.4.5 - kept - [Bump & Droop Coordinates]");
}

// A data file whose ending differs only in letter case from the one a name gives is the
// file Save As writes, and becomes the current and the first recent file; the dialog's
// question before replacing a file is about that file.
TEST_F(MainWindowTest, SaveAsWritesTheDataFileBesideItOfTheSameNameInOtherLetters) {
    testing_support::WriteBytes(folder_ / "lower.kgv", "x");
    // Both "lower" and "lower.txt" lead to lower.KGV by the rule for endings, but lower.kgv lies
    // in the folder and is taken instead. Nothing like "keep" exists there, so it gets the plain
    // keep.KGV.
    const std::pair<const char*, const char*> cases[] = {
        {"lower", "lower.kgv"}, {"lower.txt", "lower.kgv"}, {"keep", "keep.KGV"}};
    for (const auto& [chosen, written] : cases) {
        SCOPED_TRACE(chosen);
        dialogAnswers_.push_back({folder_ / chosen, 1});
        main_->mnuFSaveAs_Click();
        // writtenPath is the function the dialog is given to learn which file a typed name will
        // really write. It is checked first because calling an empty function would throw.
        ASSERT_TRUE(dialogs_.back().writtenPath);
        EXPECT_EQ(dialogs_.back().writtenPath(folder_ / chosen), folder_ / written);
        ASSERT_FALSE(saved_.empty());
        EXPECT_EQ(saved_.back(), folder_ / written);
        EXPECT_EQ(engine::Setup.FileInfo.FilePath, folder_ / written);
        EXPECT_EQ(main_->RecentFiles().File(1), folder_ / written);
    }
}

TEST_F(MainWindowTest, NewAnsweredNoChangesNothing) {
    OpenCorner("corner.kgv");
    log_.clear();
    const std::string caption = Caption();
    messages_.SetAnswer(halvo::kAnswerNo);
    main_->tlbToolbar_ButtonClick("new");
    EXPECT_EQ(messages_.Prompts(), (Lines{"Discard any current data?"}));
    EXPECT_EQ(messages_.Messages()[0].style, 52);
    // No call at all was logged, so the question is put before the editor is closed or the data
    // reset.
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(engine::Setup.Calculated);
    EXPECT_TRUE(main_->grdDisplay()->isVisible());
}

TEST_F(MainWindowTest, NewAnsweredYesStartsAFreshCornerThatSaveAsksANameFor) {
    OpenCorner("corner.kgv");
    log_.clear();
    messages_.SetAnswer(halvo::kAnswerYes);
    main_->mnuFNew_Click();
    // Calculate is asked for and missing from the expected lines on purpose: a fresh corner goes
    // to the editor without being solved. The editor is closed before it is shown, so it opens on
    // the new data.
    EXPECT_EQ(Calls({"InitialiseData", "Calculate", "CloseEditor", "ShowEditor"}),
              (Lines{"InitialiseData", "CloseEditor", "ShowEditor"}));
    EXPECT_FALSE(engine::Setup.DataValid);
    EXPECT_EQ(engine::Settings.ViewState.ViewType, engine::vtNone);
    EXPECT_FALSE(main_->grdDisplay()->isVisible());
    EXPECT_EQ(Caption(), "Kestrune 5.4.5");
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, folder_.Path() + "/");
    main_->mnuFSave_Click();  // cancelled in the dialog: nothing written over corner.kgv
    EXPECT_EQ(dialogs_.back().title, "Save");
    EXPECT_TRUE(saved_.empty());
}

TEST_F(MainWindowTest, F5RedisplaysAndCtrlF5RecalculatesAtTheStaticPosition) {
    OpenCorner("corner.kgv");
    // Moves the view off the static position, wheel 4 and rack 3, to wheel 2 and rack 4. F5 has to
    // keep this place, while Ctrl+F5 has to return to 4 and 3.
    engine::Settings.ViewState.ViewWheelIdx = 2;
    engine::Settings.ViewState.ViewRackIdx = 4;
    log_.clear();
    main_->FormKeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(Calls({"Calculate", "BuildViewTable"}), (Lines{"BuildViewTable 8"}));
    EXPECT_EQ(Cell(1, 1), "2");
    EXPECT_EQ(Cell(1, 2), "4");
    log_.clear();
    // The modifiers must match exactly. Shift or Alt turns the key into no command, and Shift
    // added to Ctrl cancels the recalculation too.
    main_->FormKeyDown(Qt::Key_F5, Qt::ShiftModifier);
    main_->FormKeyDown(Qt::Key_F5, Qt::AltModifier);
    main_->FormKeyDown(Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(log_.empty());
    main_->FormKeyDown(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Calls({"Calculate", "BuildViewTable"}), (Lines{"Calculate", "BuildViewTable 8"}));
    EXPECT_EQ(Cell(1, 1), "4");
    EXPECT_EQ(Cell(1, 2), "3");
}

TEST_F(MainWindowTest, CopyPutsTheWholeGridOnTheClipboardOnlyInTableViews) {
    OpenCorner("corner.kgv");
    // A known text makes a copy that should not happen visible.
    QApplication::clipboard()->setText("before");
    main_->tlbToolbar_ButtonClick("plot");
    EXPECT_FALSE(main_->MenuAction("mnuSCopy")->isEnabled());
    // Called directly, past the disabled menu entry, so the handler itself has to refuse when the
    // view is not a table.
    main_->mnuSCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
    main_->tlbToolbar_ButtonClick("lengths");
    EXPECT_FALSE(main_->picComboContainer()->isVisible());
    main_->mnuSCopy_Click();
    // Tabs part the cells and a single carriage return parts the rows, with none after the last.
    // The heading row is copied as well, without a selection in the grid.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Point\tX\tY\rview 10\t4\t3");
}

TEST_F(MainWindowTest, ToolbarFollowsTheMenu) {
    // Before any data: only the file buttons and the dialogs are available.
    for (const char* key :
         {"print", "export", "customtable", "plot", "3d", "deflectedgeo", "lengths", "quad"}) {
        EXPECT_FALSE(main_->ToolbarAction(key)->isEnabled()) << key;
    }
    for (const char* key : {"new", "open", "save", "properties", "adjust", "options"}) {
        EXPECT_TRUE(main_->ToolbarAction(key)->isEnabled()) << key;
    }
    OpenCorner("corner.kgv");
    main_->tlbToolbar_ButtonClick("3d");
    // The 3d view can be printed but not exported, so having results is not enough to enable the
    // export: the view counts too.
    EXPECT_FALSE(main_->MenuAction("mnuFExport")->isEnabled());
    EXPECT_FALSE(main_->ToolbarAction("export")->isEnabled());
    EXPECT_TRUE(main_->ToolbarAction("print")->isEnabled());
    EXPECT_TRUE(main_->MenuAction("mnuSAdjust")->isEnabled());
    // The six view buttons act as a group, though each is its own action. The sum catches an old
    // button left pressed as well as a new one not pressed.
    int pressed = 0;
    for (const char* key : {"customtable", "plot", "3d", "deflectedgeo", "lengths", "quad"}) {
        pressed += main_->ToolbarAction(key)->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(main_->ToolbarAction("adjust")->toolTip().toStdString(), "Adjust Geometry");
}

TEST_F(MainWindowTest, RecentFileItemOpensItsFileAndTheListOutlivesTheRun) {
    OpenCorner("a.kgv");
    OpenCorner("b.kgv");
    // Item 2 is a.kgv, since b.kgv was opened after it and stands first. Opening it swaps the two,
    // which is the order the settings must hold after the exit.
    main_->mnuFMRU_Click(2);
    EXPECT_EQ(engine::Setup.FileInfo.FilePath, folder_ / "a.kgv");
    EXPECT_EQ(main_->RecentFiles().File(1), folder_ / "a.kgv");
    main_->mnuFExit_Click();
    EXPECT_EQ(app::GetSetting("MRU", "Count", ""), "2");
    EXPECT_EQ(app::GetSetting("MRU", "File1", ""), folder_ / "a.kgv");
    EXPECT_EQ(app::GetSetting("MRU", "File2", ""), folder_ / "b.kgv");
}

TEST_F(MainWindowTest, BothRecentFileSeparatorsShowWhileTheListIsEmpty) {
    QAction* above = main_->RecentFileAction(0);
    QAction* below = main_->RecentFileAction(5);
    // The menu is reached through the separator itself: associatedObjects lists what the action
    // was added to. The test stops if that is not a menu.
    const QList<QObject*> owners = above->associatedObjects();
    QMenu* file = owners.isEmpty() ? nullptr : qobject_cast<QMenu*>(owners.front());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(main_->RecentFiles().FileCount(), 0);
    // The menu draws a separator only where it has room for it.
    EXPECT_GT(file->actionGeometry(above).height(), 0);
    EXPECT_GT(file->actionGeometry(below).height(), 0);
}

TEST_F(MainWindowTest, WindowKeepsItsPlaceAndSizeFromRunToRun) {
    // The rectangle is copied before the window closes, since main_ must not be used once AppEnd
    // has ended its run. The new window can then know these numbers only from what was stored.
    main_->setGeometry(120, 90, 700, 500);
    const QRect before = main_->geometry();
    main_->close();
    app::AppEnd();
    ASSERT_TRUE(app::AppStart({}).interactive);
    EXPECT_EQ(app::MainWindow()->geometry(), before);
}

TEST_F(MainWindowTest, SorvantaExportVersionFollowsTheChosenFilter) {
    OpenCorner("corner.kgv");
    // The export dialog starts in this folder and not in the data folder. The third dialog still
    // does, after two exports to another place.
    engine::Settings.ExportOptions.ExportFilePath = "/exports/";
    dialogAnswers_.push_back({folder_ / "front.svr", 2});
    main_->tlbToolbar_ButtonClick("export");
    dialogAnswers_.push_back({folder_ / "front.txt", 1});
    main_->mnuFExportToSorvanta_Click();
    main_->mnuFExportToSorvanta_Click();  // cancelled
    EXPECT_EQ(dialogs_.back().title, "Save As");
    EXPECT_EQ(dialogs_.back().initialFolder, "/exports/");
    // Filter 2 runs export type 5 and filter 1 runs type 6. The cancelled third command adds no
    // line.
    EXPECT_EQ(Calls({"RunExport"}), (Lines{"RunExport 5 " + (folder_ / "front.svr"),
                                           "RunExport 6 " + (folder_ / "front.txt")}));
}

// Groups the tests that replace BuildViewTable to see how RefreshGUI behaves when building a view
// fails or calls back into it.
class RefreshGuardTest : public MainWindowTest {};

TEST_F(RefreshGuardTest, AFailingViewIsReportedAndTheNextRefreshRunsAgain) {
    OpenCorner("corner.kgv");
    // The return type has to be written out: the body has no return statement, so the lambda would
    // otherwise return void and not fit the service.
    app::Services().BuildViewTable = [](int, int, int, int, int) -> views::ViewContent {
        halvo::Raise(1000, "MChannels", "There was a problem converting units.");
    };
    main_->RefreshGUI(false);
    EXPECT_EQ(messages_.Prompts(), (Lines{"There was an error while displaying results. Error "
                                          "was: There was a problem converting units."}));
    EXPECT_EQ(messages_.Messages()[0].style, 48);
    int tables = 0;
    // A count of 1 shows that the failed refresh ended properly. Had it left itself marked as
    // running, the next RefreshGUI would return at once and the count would stay 0.
    app::Services().BuildViewTable = [&tables](int, int, int, int, int) {
        ++tables;
        return views::ViewContent{};
    };
    main_->RefreshGUI(false);
    EXPECT_EQ(tables, 1);
}

TEST_F(RefreshGuardTest, ARefreshCalledWhileOneRunsDoesNothing) {
    OpenCorner("corner.kgv");
    int tables = 0;
    app::Services().BuildViewTable = [this, &tables](int, int, int, int, int) {
        ++tables;
        // The view changes before the nested call, so that a nested refresh, if it ran, would have
        // another pane to show. The table count alone might not reveal it, as a plot is not a
        // table view.
        engine::Settings.ViewState.ViewType = engine::vtPlot;  // as a selector's click would
        main_->RefreshGUI(true);
        return views::ViewContent{};
    };
    main_->RefreshGUI(false);
    EXPECT_EQ(tables, 1);
    EXPECT_TRUE(main_->grdDisplay()->isVisible());  // the nested call changed no pane
}

// ---- Menu and toolbar states after About and the splash ----

// About and the splash disable the main window while they show; enabling it again must
// not make available what the rules keep disabled (a sub-menu is a widget of the window).
enum class Closed { About, Splash };

// One run of MenusAfterAboutTest: what is on show and which window has just closed over it.
struct ClosedCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores as GoogleTest asks.
    std::string name;
    std::int32_t view;  // the view shown; 0: no data open
    Closed closed;
};

using testing_support::PrintTo;

// Pairs both ways of closing with no data and with each view number from vtAntiDiveSquatRoll to
// vtAllChannels. A view numbered 8 gives View8AfterAbout and View8AfterSplash. The loop runs over
// plain numbers, so it also takes in views that have no menu entry.
std::vector<ClosedCase> ClosedCases() {
    std::vector<ClosedCase> cases;
    for (Closed closed : {Closed::About, Closed::Splash}) {
        const std::string by = closed == Closed::About ? "AfterAbout" : "AfterSplash";
        cases.push_back({"NoData" + by, engine::vtNone, closed});
        for (std::int32_t view = engine::vtAntiDiveSquatRoll; view <= engine::vtAllChannels;
             ++view) {
            cases.push_back({"View" + std::to_string(view) + by, view, closed});
        }
    }
    return cases;
}

class MenusAfterAboutTest : public MainWindowTest,
                            public ::testing::WithParamInterface<ClosedCase> {
protected:
    bool Enabled(const char* name) const { return main_->MenuAction(name)->isEnabled(); }
};

// The expected states come from ComputeMenuStates and ComputeToolbarStates, so this checks that
// the window obeys the rules, not that the rules are right. Brings up the view, lets About or the
// splash close, then compares menus, toolbar and the export key.
TEST_P(MenusAfterAboutTest, EveryEntryAndButtonFollowsTheRules) {
    const ClosedCase& c = GetParam();
    int exportDialogs = 0;
    // Counts the export dialogs instead of showing one. The Ctrl+E at the end of the test relies
    // on it.
    app::Services().ShowExportDialog = [&exportDialogs](QWidget*) { ++exportDialogs; };
    if (c.view != engine::vtNone) {
        OpenCorner("corner.kgv");
        if (const int index = app::MenuIndexOfViewType(c.view); index >= 0) {
            main_->mnuVTable_Click(index);
        } else {
            engine::Settings.ViewState.ViewType = c.view;  // views no menu entry offers
            main_->RefreshGUI(false);
        }
    }
    if (c.closed == Closed::About) {
        // The menu command opens About and a click on its picture closes it, as a user would do.
        // The ASSERT between them guards the pointer the click goes through.
        main_->mnuHSub_Click();
        ASSERT_NE(app::frmAbout::Current(), nullptr);
        QTest::mouseClick(app::frmAbout::Current()->imgMain(), Qt::LeftButton);
    } else {
        app::frmAbout::Load(2000, main_, false);
        app::frmAbout::Unload();  // as its timer does
    }
    ASSERT_FALSE(app::frmAbout::IsShowing());
    // A window still disabled would take no key, and the Ctrl+E check below would then pass for
    // the wrong reason wherever no export is expected.
    ASSERT_TRUE(main_->isEnabled());

    // Read back from the settings and not taken from the case, so the rules are worked out for the
    // view the window has really ended with.
    const std::int32_t view = engine::Settings.ViewState.ViewType;
    const app::MenuStates rules = app::ComputeMenuStates(
        engine::Setup.DataValid, engine::Setup.Calculated, engine::Setup.SpringMechanism, view);
    for (int i = 0; i < app::kViewMenuCount; ++i) {
        EXPECT_EQ(main_->ViewMenuAction(i)->isEnabled(),
                  rules.viewEntries[static_cast<std::size_t>(i)])
            << "View menu entry " << i;
    }
    // The sub-menu and its three entries share one rule. The entries are checked one by one
    // because enabling the window again could reach them separately.
    for (const char* entry :
         {"mnuFExport", "mnuFExportToSorvanta", "mnuFExportCustom", "mnuFExportDXF"}) {
        EXPECT_EQ(Enabled(entry), rules.exportMenu) << entry;
    }
    EXPECT_EQ(Enabled("mnuFPrint"), rules.print);
    EXPECT_EQ(Enabled("mnuSAdjust"), rules.adjust);
    EXPECT_EQ(Enabled("mnuSCopy"), rules.copy);
    // These need neither data nor results, so they are expected to be enabled in the NoData cases
    // too.
    for (const char* entry : {"mnuFNew", "mnuFOpen", "mnuFSave", "mnuFSaveAs", "mnuSEditGeometry",
                              "mnuTOptions", "mnuTDefineCustom", "mnuHContents", "mnuHSub"}) {
        EXPECT_TRUE(Enabled(entry)) << entry;
    }
    for (const app::ToolbarButtonState& button : app::ComputeToolbarStates(rules, view)) {
        EXPECT_EQ(main_->ToolbarAction(button.key)->isEnabled(), button.enabled) << button.key;
        // A button that cannot be checked has no pressed state to compare.
        if (main_->ToolbarAction(button.key)->isCheckable()) {
            EXPECT_EQ(main_->ToolbarAction(button.key)->isChecked(), button.pressed) << button.key;
        }
    }
    // These buttons open dialogs and stay enabled with or without data, whatever view is shown.
    for (const char* key : {"properties", "adjust", "options"}) {
        EXPECT_TRUE(main_->ToolbarAction(key)->isEnabled()) << key;
    }

    // Nor does the keyboard reach a disabled export.
    main_->activateWindow();
    // Qt passes a shortcut to the active window, so without this wait the key could be lost and
    // the count below would be 0 even where export is allowed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    QTest::keyClick(main_, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(exportDialogs, rules.exportMenu ? 1 : 0);
}

TEST_F(MainWindowTest, ACornerOpenedWhileTheSplashShowsCanBeExportedOnceItCloses) {
    // The order matters: the splash disables the window first and the corner is opened under it.
    // The export states are thus set while the window is disabled and must hold once it is enabled
    // again.
    app::frmAbout::Load(2000, main_, false);
    OpenCorner("corner.kgv");  // a data file named on the command line
    EXPECT_FALSE(main_->isEnabled());
    app::frmAbout::Unload();
    for (const char* entry :
         {"mnuFExport", "mnuFExportToSorvanta", "mnuFExportCustom", "mnuFExportDXF"}) {
        EXPECT_TRUE(main_->MenuAction(entry)->isEnabled()) << entry;
    }
    EXPECT_TRUE(main_->ToolbarAction("export")->isEnabled());
}

// Takes the test names from the cases, so a failure reads as NoDataAfterSplash and not as a bare
// index.
INSTANTIATE_TEST_SUITE_P(Views, MenusAfterAboutTest, ::testing::ValuesIn(ClosedCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
