// The Suspension Properties window on the offscreen platform: what it shows when it
// opens, the commit when the user leaves the type page, the grid's keys, copy and paste,
// Apply, OK and Cancel with good and bad input, F1 and a failed load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "EditedRecords.h"
#include "EngineTestSupport.h"
#include "MData.h"
#include "MLibHelp.h"
#include "PointsPage.h"
#include "ShellFixture.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace {

using Lines = std::vector<std::string>;

// Each test drives the one editor window that Instance() returns, so Open() has to come before the
// helpers that reach its controls. Records are normally set before Open(), because loading copies
// them into the controls; afterwards the tests compare the global records with what was typed. An
// answer to a question must be given with SetAnswer before the step that asks it, messages_ holds
// the texts shown, and Calls picks named entries out of the log.
class EditorWindowTest : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A failed ASSERT here keeps the test body from running. The records are reset after the
        // start so that each test begins from the same ones, and the log is cleared last so that
        // later checks count just what the test itself caused.
        ASSERT_TRUE(app::AppStart({}).interactive);
        engine_test::ResetRecords();
        log_.clear();
    }

    void TearDown() override {
        // The editor goes before the base fixture is torn down. A window left behind would be
        // shown again by the next Open() without loading that test's records.
        app::frmEditGeometry::UnloadEditor();
        ShellFixture::TearDown();
    }

    // A second call while the editor exists shows the same window and keeps what was typed. The
    // reference must not be used once OK or Cancel has closed the window, since Instance() is null
    // from then on.
    app::frmEditGeometry& Open() {
        app::frmEditGeometry::ShowEditor(app::MainWindow());
        return *app::frmEditGeometry::Instance();
    }

    template <typename Widget>
    Widget* Control(const char* name) const {
        // The lookup needs both the object name and the widget type to match; either one wrong
        // gives null. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value, so the name is reported before the null reaches the caller.
        Widget* w = app::frmEditGeometry::Instance()->findChild<Widget*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QLineEdit* Box(const char* name) const { return Control<QLineEdit>(name); }
    std::string Text(const char* name) const { return Box(name)->text().toStdString(); }
    std::string ComboText(const char* name) const {
        return Control<QComboBox>(name)->currentText().toStdString();
    }
    // Rows 0 and 1 hold the headings and the units, and points start at row 2 with X, Y and Z in
    // columns 1 to 3. In the layout after a reset, row 2 is ptWTCP, row 3 is ptWC and row 4 is
    // ptUWO. A cell without an item reads as empty text, the same as a blank one.
    std::string Cell(int row, int col) const {
        const QTableWidgetItem* item = app::frmEditGeometry::Instance()->grdGrid()->item(row, col);
        return item != nullptr ? item->text().toStdString() : std::string();
    }
    // The cell must already have an item, unlike in Cell(), which accepts one without.
    void SetCell(int row, int col, const std::string& text) {
        app::frmEditGeometry::Instance()->grdGrid()->item(row, col)->setText(
            QString::fromStdString(text));
    }
    // The user picks a layout in the first list.
    void ChooseLayout(int spring) {
        // The engine's layout constant serves directly as the list index, so the order of the list
        // entries and the constants must stay in step. Choosing changes the controls; the record
        // follows on leaving the page or on Apply.
        Control<QComboBox>("cboSpringMechanism")->setCurrentIndex(spring);
    }
    // Leaving page 0 with a changed type asks the type question during this call, so both the
    // answer and the commit are settled by the time it returns.
    void ChoosePage(int page) { app::frmEditGeometry::Instance()->tabTab()->setCurrentIndex(page); }
};

TEST_F(EditorWindowTest, OpensOnTheTypePageShowingTheRecords) {
    engine::Setup.SpringMechanism = engine::smPushrodToLowerWishbone;
    engine::Setup.ThirdSpringMechanism = engine::tsmCornerAndCentreSpring;
    engine::Setup.CentreSpringSystem = engine::cssLateralViaRocker;
    engine::Setup.ARBMechanism = engine::arbTBarToRocker;
    engine::Setup.DriveShaftExists = true;
    engine::Setup.Droop = 40.0;
    // The names differ here: cmAxle is the motion for which the button optHeave is expected to be
    // checked.
    engine::Setup.ChassisMotion = engine::cmAxle;
    engine::Vehicle.GAccel = 0.5;
    engine::Vehicle.Description = "Line one\nLine two";
    app::frmEditGeometry& editor = Open();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle().toStdString(), "Suspension Properties");
    EXPECT_EQ(editor.tabTab()->currentIndex(), 0);
    EXPECT_EQ(ComboText("cboSpringMechanism"),
              "Inboard spring via rocker and pushrod to lower wishbone");
    EXPECT_EQ(ComboText("cboSpringSystem"), "Corner and centre springs");
    EXPECT_EQ(ComboText("cboCentreSpringSystem"), "Lateral via rocker");
    EXPECT_EQ(ComboText("cboARB"), "T-bar via drop link to rocker");
    EXPECT_TRUE(Control<QCheckBox>("chkDriveshaft")->isChecked());
    EXPECT_EQ(Text("txtDroop"), "40.00");
    // This box uses the general number format, with a leading space in the sign's place and no
    // zero before the point, so 0.5 reads " .5". Lengths such as the droop have two decimals
    // instead.
    EXPECT_EQ(Text("txtAccel"), " .5");
    EXPECT_TRUE(Control<QAbstractButton>("optHeave")->isChecked());
    EXPECT_EQ(Control<QPlainTextEdit>("txtDescription")->toPlainText().toStdString(),
              "Line one\nLine two");
    int used = 0;
    // The point table counts from 1, and which points are used depends on the layout. The grid has
    // one row for each used point below its two heading rows.
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        used += engine::PointNames()(i).Used ? 1 : 0;
    }
    EXPECT_EQ(editor.grdGrid()->rowCount(), 2 + used);
    EXPECT_EQ(Cell(0, 1), "X");
    EXPECT_TRUE(messages_.Prompts().empty());
    // Showing it again does not load it again.
    Control<QLineEdit>("txtDroop")->setText("41");
    // The same address shows that no second window was made, and "41" shows that the boxes were
    // not filled again: a reload would have put back "40.00" from the record.
    EXPECT_EQ(&Open(), &editor);
    EXPECT_EQ(Text("txtDroop"), "41");
}

TEST_F(EditorWindowTest, MacphersonHidesTheSpringRows) {
    Open();
    ChooseLayout(engine::smMacphersonStrut);
    // isVisibleTo asks whether the control would show inside the editor, so the result does not
    // depend on the editor itself being on screen.
    EXPECT_FALSE(
        Control<QComboBox>("cboSpringSystem")->isVisibleTo(app::frmEditGeometry::Instance()));
    EXPECT_FALSE(
        Control<QWidget>("labCentreSpringSystem")->isVisibleTo(app::frmEditGeometry::Instance()));
    EXPECT_EQ(ComboText("cboSpringSystem"), "Corner springs");
    // The anti-roll bar list is filled to suit the chosen layout, so an index means different
    // things under different layouts. Here index 2 is the strut entry, the last of three.
    EXPECT_EQ(Control<QComboBox>("cboARB")->count(), 3);
    EXPECT_EQ(Control<QComboBox>("cboARB")->itemText(2).toStdString(),
              "Lateral bar via drop link to Macpherson strut");
}

TEST_F(EditorWindowTest, LeavingTheTypePageAnsweredNoKeepsTheRecordsType) {
    Open();
    ChooseLayout(engine::smPushrodToUpright);
    // No refuses the new type but not the page change: the list goes back to the record's smNone
    // and page 2 still opens.
    messages_.SetAnswer(halvo::kAnswerNo);
    ChoosePage(2);
    EXPECT_EQ(messages_.Prompts(), Lines{app::kTypeQuestion});
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smNone);
    EXPECT_EQ(ComboText("cboSpringMechanism"), "None (for link behaviour only)");
    EXPECT_EQ(app::frmEditGeometry::Instance()->tabTab()->currentIndex(), 2);
}

TEST_F(EditorWindowTest, TypeCommittedOnLeavingThePageSurvivesCancel) {
    Open();
    ChooseLayout(engine::smOutboardToUpright);
    Control<QCheckBox>("chkDriveshaft")->setChecked(true);
    // Counted before the commit, because the new layout and the driveshaft bring in more points
    // and the grid is rebuilt with their rows as soon as the type is accepted.
    const int rowsBefore = app::frmEditGeometry::Instance()->grdGrid()->rowCount();
    messages_.SetAnswer(halvo::kAnswerYes);
    ChoosePage(1);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    EXPECT_TRUE(engine::Setup.DriveShaftExists);
    EXPECT_GT(app::frmEditGeometry::Instance()->grdGrid()->rowCount(), rowsBefore);
    // Cancel drops what is still waiting in the controls. The type was written when the page was
    // left, so it is no longer among them.
    Control<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
}

TEST_F(EditorWindowTest, LeavingTheTypePageWithoutANewTypeWritesNothing) {
    const double x = engine::StaticPoints()(engine::ptWTCP).X;
    Open();
    // Row 2, column 1 is the X of ptWTCP, the coordinate saved above. Leaving the Type page
    // commits a changed type and nothing else, so this text must stay in the grid without reaching
    // the record.
    SetCell(2, 1, "123.45");
    ChoosePage(3);
    EXPECT_TRUE(messages_.Prompts().empty());
    EXPECT_EQ(engine::StaticPoints()(engine::ptWTCP).X, x);
    EXPECT_EQ(Cell(2, 1), "123.45");  // the edit waits for Apply
    // Corner springs only: the third-spring box is off on the Vehicle page.
    EXPECT_FALSE(Box("txtKThirdSpring")->isEnabled());
}

// A type committed on leaving its page is recalculated and shown at once, so the main
// window never shows results of other data; what is typed after it waits for Apply, and
// Cancel drops it.
TEST_F(EditorWindowTest, CancelAfterATypeCommitWritesNothingTypedSince) {
    engine::Setup.DataValid = true;
    engine::Setup.Calculated = true;  // results of the corner as it was
    const double x = engine::StaticPoints()(engine::ptWTCP).X;
    Open();
    ChooseLayout(engine::smOutboardToUpright);
    messages_.SetAnswer(halvo::kAnswerYes);
    ChoosePage(1);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    // One entry means the commit recalculated once. The same check after Cancel shows that nothing
    // since then started another calculation.
    EXPECT_EQ(Calls({"Calculate"}), Lines{"Calculate"});
    EXPECT_TRUE(engine::Setup.Calculated);

    SetCell(2, 1, "123.45");
    // This goes back to the Type page and leaves it again with the type unchanged. The list now
    // agrees with the record, so no second question may appear and the typed coordinate must not
    // be written along the way.
    ChoosePage(0);
    ChoosePage(2);
    Box("txtBump")->setText("77");
    Control<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWTCP).X, x);
    EXPECT_NE(engine::Setup.Bump, 77.0);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    EXPECT_EQ(Calls({"Calculate"}), Lines{"Calculate"});
    EXPECT_EQ(messages_.Prompts(), Lines{app::kTypeQuestion});
}

TEST_F(EditorWindowTest, CopyThenPasteRoundTripsTheGrid) {
    Open();
    QTableWidget* grid = app::frmEditGeometry::Instance()->grdGrid();
    const app::ViewTable before = app::TableOfGrid(*grid);
    Control<QPushButton>("cmdCopy")->click();
    const std::string copied = QApplication::clipboard()->text().toStdString();
    // Copied cells are parted by tabs and rows by a lone carriage return, with both heading rows
    // included. Searching backwards from position 0 can match just at the start, which makes this
    // a prefix test.
    EXPECT_EQ(copied.rfind("Point\tX\tY\tZ\r\tmm\tmm\tmm\r", 0), 0u) << copied;
    // Without this change the grid would equal the saved table even if the paste did nothing.
    SetCell(2, 1, "999");
    messages_.SetAnswer(halvo::kAnswerYes);
    Control<QPushButton>("cmdPaste")->click();
    EXPECT_EQ(app::TableOfGrid(*grid).cells, before.cells);
}

TEST_F(EditorWindowTest, SpreadsheetTextLandsInTheCoordinateCells) {
    Open();
    // Text without headings, with the CR LF row ends a spreadsheet gives. Its first value belongs
    // in row 2, column 1, below the headings, so "4" on the second line becomes the X of ptWC.
    // Rows past the end of the text are emptied, and Apply stores an empty coordinate as 0.
    QApplication::clipboard()->setText("1.5\t2.5\t3.5\r\n4\t5\t6\r\n");
    messages_.SetAnswer(halvo::kAnswerYes);
    Control<QPushButton>("cmdPaste")->click();
    EXPECT_EQ((Lines{Cell(2, 1), Cell(2, 2), Cell(2, 3), Cell(3, 1), Cell(3, 3), Cell(4, 1)}),
              (Lines{"1.5", "2.5", "3.5", "4", "6", ""}));
    EXPECT_EQ(Cell(0, 0), "Point");
    EXPECT_EQ(Cell(1, 1), "mm");
    Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(engine::StaticPoints()(engine::ptWTCP).Z, 3.5);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, 4.0);
    EXPECT_EQ(engine::StaticPoints()(engine::ptUWO).Z, 0.0);  // a row the paste left empty
}

TEST_F(EditorWindowTest, ApplyCorrectsTheTravelAndRecalculates) {
    Open();
    // Travels and steps are corrected differently. A negative travel loses its sign, so -10
    // becomes 10, while a step of zero or less is replaced by 5, so -1 becomes 5 and not 1.
    Box("txtBump")->setText("-10");
    Box("txtDroop")->setText("-30");
    Box("txtWheelStep")->setText("0");
    Box("txtRackStep")->setText("-1");
    Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(engine::Setup.Bump, 10.0);
    EXPECT_EQ(engine::Setup.Droop, 30.0);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 5.0);
    // The four corrections come in one message, joined by carriage returns, and do not stop the
    // Apply: the calculation still runs once.
    EXPECT_EQ(
        messages_.Prompts(),
        Lines{"Wheel bump travel must be positive. It has been changed to a positive value.\r"
              "Wheel droop travel must be positive. It has been changed to a positive value.\r"
              "Wheel step size must be greater than 0. It has been reset to 5.00mm\r"
              "Rack step size must be greater than 0. It has been reset to 5.00mm"});
    EXPECT_EQ(Calls({"Calculate"}), Lines{"Calculate"});
    EXPECT_TRUE(engine::Setup.DataValid);
    EXPECT_NE(app::frmEditGeometry::Instance(), nullptr);
    // The boxes show what the set-up now holds.
    EXPECT_EQ((Lines{Text("txtBump"), Text("txtDroop"), Text("txtWheelStep"), Text("txtRackStep")}),
              (Lines{"10.00", "30.00", "5.00", "5.00"}));
}

TEST_F(EditorWindowTest, BadBrakingLeavesTheWindowOpenAndTheRecordsAsTheyWere) {
    const engine::TVehicle before = engine::Vehicle;
    app::frmEditGeometry& editor = Open();
    // A good value beside the bad one. It must not reach the record either, because nothing is
    // stored until every box has been read.
    Box("txtCoGX")->setText("1800");
    Box("txtBraking")->setText("abc");
    // The window is put on another page so that OK has to bring page 4 forward itself before it
    // selects the bad text.
    ChoosePage(2);
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages_.Prompts(),
              Lines{"Type mismatch while reading Braking: the text \"abc\" is not a number"});
    ASSERT_NE(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(editor.tabTab()->currentIndex(), 4);
    EXPECT_EQ(Box("txtBraking")->selectedText().toStdString(), "abc");
    EXPECT_EQ(engine::Vehicle.CGX, before.CGX);
    EXPECT_EQ(engine::Vehicle.GBrake, before.GBrake);
    EXPECT_TRUE(Calls({"Calculate"}).empty());

    // Mended, OK stores it and closes.
    Box("txtBraking")->setText("1.25");
    // The 1800 typed before the error is stored now, which shows that the failed attempt left the
    // other boxes as the user had them.
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(engine::Vehicle.CGX, 1800.0);
    EXPECT_EQ(engine::Vehicle.GBrake, 1.25);
}

TEST_F(EditorWindowTest, ACellThatIsNoNumberIsSelectedOnItsPage) {
    const double x = engine::StaticPoints()(engine::ptWC).X;
    app::frmEditGeometry& editor = Open();
    ChoosePage(1);
    // The middle character is the letter O, so the text looks like 300 but is no number. The
    // message names the cell by its column and its point, X of Centre of wheel.
    SetCell(3, 1, "3O0");
    // A valid edit on a different page, to show that a bad grid cell also holds back the set-up
    // values.
    Box("txtDroop")->setText("44");
    ChoosePage(2);
    Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(messages_.Prompts(), Lines{"Type mismatch while reading X of Centre of wheel: the "
                                         "text \"3O0\" is not a number"});
    EXPECT_EQ(editor.tabTab()->currentIndex(), 1);
    EXPECT_EQ(editor.grdGrid()->currentRow(), 3);
    EXPECT_EQ(editor.grdGrid()->currentColumn(), 1);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, x);
    EXPECT_NE(engine::Setup.Droop, 44.0);
    EXPECT_EQ(Cell(3, 1), "3O0");
    // Leaving the points page for another makes no commit.
    ChoosePage(3);
    EXPECT_EQ(messages_.Prompts().size(), 1u);
}

// Typed after Ctrl+End, a value goes into the far corner cell, which is the one
// highlighted; the cell clicked before keeps its value and loses the highlight.
TEST_F(EditorWindowTest, TypingAfterCtrlEndEditsTheHighlightedCell) {
    app::frmEditGeometry& editor = Open();
    ChoosePage(1);
    QTableWidget& grid = *editor.grdGrid();
    const QModelIndex clicked = grid.model()->index(3, 1);
    const std::string before = Cell(3, 1);
    // The click goes to the viewport, since that is the widget in a table view that receives mouse
    // events and the one visualRect is measured in.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.visualRect(clicked).center());
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    const QModelIndex corner = grid.model()->index(grid.rowCount() - 1, 3);
    // The whole selection is compared, so a highlight left on the clicked cell fails here as
    // surely as a missing one on the corner.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{corner});

    // Typing on the grid opens a line edit inside the viewport over the current cell. If the
    // current cell and the highlighted one had parted, the 7 would land in the cell clicked first.
    QTest::keyClicks(&grid, "7");
    auto* typing = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(typing, nullptr);
    QTest::keyClick(typing, Qt::Key_Return);
    QApplication::processEvents();  // the grid takes the typed text once the key is done
    EXPECT_EQ(Cell(corner.row(), corner.column()), "7");
    EXPECT_EQ(Cell(3, 1), before);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{corner});
}

TEST_F(EditorWindowTest, OkWithoutAnEditKeepsEveryRecordInInches) {
    // The units are set before the load and before the window opens. The boxes then show converted
    // and rounded text, and reading that back could shift a record, so a field nobody edited must
    // leave its record exactly as it was.
    engine_test::BuildUnitTables(editor_testing::kInches);
    ASSERT_TRUE(
        app::DataLoad(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv", false));
    const editor_testing::EditedRecords before = editor_testing::Edited();
    Open();
    // This walk leaves the Type page twice with the type untouched, which must neither ask nor
    // write.
    ChoosePage(1);
    ChoosePage(0);
    ChoosePage(4);
    // Apply comes first so that OK then works on boxes that have already been through one Apply;
    // small losses would add up over the two.
    Control<QPushButton>("cmdApply")->click();
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(editor_testing::Edited(), before);
    EXPECT_TRUE(messages_.Prompts().empty());
}

// The box breaks lines with a line feed; a description it only shows keeps its own breaks.
TEST_F(EditorWindowTest, DescriptionKeepsItsLineBreaksUntilEdited) {
    // The three lines use two kinds of break, and the text box gives back neither of them: it
    // returns line feeds. Storing its text without an edit would therefore change the record.
    engine::Vehicle.Description = "Line one\r\nLine two\rLine three";
    Open();
    Control<QPushButton>("cmdApply")->click();
    EXPECT_EQ(engine::Vehicle.Description, "Line one\r\nLine two\rLine three");
    // Once edited, the box's text replaces the whole description, so the breaks between the
    // untouched lines become line feeds too.
    Control<QPlainTextEdit>("txtDescription")->appendPlainText("Line four");
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(engine::Vehicle.Description, "Line one\nLine two\nLine three\nLine four");
}

TEST_F(EditorWindowTest, OkOnAnApplyThatStopsShowsTheErrorAndStaysOpen) {
    Open();
    Box("txtCoGX")->setText("1800");
    // Set after Open() so that the load succeeds and the conversion fails when OK reads the boxes.
    // The valid 1800 must then stay out of the record.
    engine::FundUnits(engine::utMass).Factor = 0.0f;  // no mass can be read any more
    Control<QPushButton>("cmdOK")->click();
    EXPECT_EQ(messages_.Prompts(), Lines{"There was an error while applying data.\rError was: "
                                         "There was a problem converting units."});
    EXPECT_NE(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_NE(engine::Vehicle.CGX, 1800.0);
    EXPECT_TRUE(Calls({"Calculate"}).empty());
}

TEST_F(EditorWindowTest, PageChangeThatCannotShowTheRecordsTypeSaysSo) {
    Open();
    ChooseLayout(engine::smPushrodToUpright);
    // Records the Type page has no entry for, as nothing but a fault could leave them.
    engine::Setup.ThirdSpringMechanism = engine::tsmCentreSpring;
    // No makes the editor put the record's type back into the lists, and that is the step that
    // fails here. The question therefore comes first, the error second, and the page change still
    // goes through.
    messages_.SetAnswer(halvo::kAnswerNo);
    ChoosePage(2);
    EXPECT_EQ(messages_.Prompts(),
              (Lines{app::kTypeQuestion,
                     "There was an error while changing tabs\rError was: Invalid property value"}));
    EXPECT_EQ(app::frmEditGeometry::Instance()->tabTab()->currentIndex(), 2);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smNone);
}

TEST_F(EditorWindowTest, CancelAfterEditsLeavesTheRecords) {
    const double cgz = engine::Vehicle.CGZ;
    Open();
    Box("txtCoGZ")->setText("1");
    Control<QPlainTextEdit>("txtDescription")->setPlainText("changed");
    // The key is sent to the window itself, not to a button, and must have the same effect as
    // Cancel.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(app::frmEditGeometry::Instance(), &escape);
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);
    EXPECT_EQ(engine::Vehicle.CGZ, cgz);
    EXPECT_EQ(engine::Vehicle.Description, "");
}

TEST_F(EditorWindowTest, F1InATextBoxOpensHelpTopic224) {
    // The help file has to be set before the key is sent, because F1 looks up its topic there.
    app::SetHelpFile(std::string(KESTRUNE_SOURCE_DIR) + "/help", true);
    Open();
    QLineEdit* box = Box("txtBump");
    const QString before = box->text();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to the text box and not to the window, so the test also covers the box handing F1 on
    // without taking it as input.
    QApplication::sendEvent(box, &f1);
    auto* help = qobject_cast<QTextBrowser*>(app::HelpWindow());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->source().toString().endsWith("/224.html"))
        << help->source().toString().toStdString();
    EXPECT_EQ(box->text(), before);
    // The help setting and the help window do not belong to the editor, so unloading it would not
    // clear them; they are put back here for the tests that follow.
    app::SetHelpFile({}, true);
    help->close();
}

TEST_F(EditorWindowTest, AfterAFailedLoadOnlyCancelIsOffered) {
    engine::Setup.SpringMechanism = engine::smOutboardToUpright;
    engine::Setup.CentreSpringSystem = engine::cssLateralViaRocker;  // no entry for it
    engine::Vehicle.CGX = 1750.0;
    app::frmEditGeometry& editor = Open();
    EXPECT_EQ(messages_.Prompts(),
              Lines{"There was an error while loading the Edit Geometry form.\r"
                    "Error was: Invalid property value"});
    EXPECT_TRUE(editor.LoadFailed());
    EXPECT_FALSE(Control<QPushButton>("cmdOK")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdApply")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("cmdCancel")->isEnabled());
    // Called directly because the button is disabled. Apply itself has to refuse after a failed
    // load, or half-filled controls could be written over good records.
    EXPECT_EQ(editor.Apply(), app::ApplyOutcome::Stopped);
    // Leaving the Type page would normally compare and commit the type. After a failed load it
    // must do neither, and the empty log below confirms that no calculation was started.
    ChoosePage(1);
    EXPECT_EQ(engine::Vehicle.CGX, 1750.0);
    EXPECT_EQ(engine::Setup.CentreSpringSystem, engine::cssLateralViaRocker);
    EXPECT_TRUE(log_.empty());
}

TEST_F(EditorWindowTest, DynamicsThatCannotBeShownSayItselfAndOnlyCancelIsOffered) {
    // Set before Open(), so the load itself meets the failed conversion. The dynamics part reports
    // it in its own words, and the general load message must not follow as a second prompt.
    engine::FundUnits(engine::utMass).Factor = 0.0f;  // the mass box cannot be converted
    engine::Vehicle.CGX = 1750.0;
    app::frmEditGeometry& editor = Open();
    EXPECT_EQ(messages_.Prompts(), Lines{"There was an error while getting the dynamics data.\r"
                                         "Error was: There was a problem converting units."});
    EXPECT_TRUE(editor.LoadFailed());
    EXPECT_FALSE(Control<QPushButton>("cmdApply")->isEnabled());
    // The centre of gravity needs no mass unit and could have been shown, yet its box stays empty:
    // the dynamics boxes are filled together or not at all. The travel boxes and the grid do not
    // depend on them and are filled as usual.
    EXPECT_EQ(Text("txtCoGX"), "") << "no box is half filled";
    EXPECT_EQ(Text("txtBump"), engine::ValueToDisplay(engine::Setup.Bump, engine::utLength));
    EXPECT_FALSE(Cell(2, 1).empty()) << "the points grid is still filled";
    EXPECT_EQ(editor.Apply(), app::ApplyOutcome::Stopped);
    EXPECT_EQ(engine::Vehicle.CGX, 1750.0);
}

}  // namespace
