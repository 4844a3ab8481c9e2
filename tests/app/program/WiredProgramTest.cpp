// The program with its real modules: example corners opened in the main window and
// exported by the batch, so the wiring between the shell and the data, calculation,
// view and export modules is exercised end to end.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ExampleCorners.h"
#include "GridClipboard.h"
#include "MExport.h"
#include "MSusp.h"
#include "MenuStates.h"
#include "NumberText.h"
#include "ProgramEnvironment.h"
#include "TestFiles.h"
#include "WiredWindowFixture.h"
#include "frmAbout.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace {

using shell_testing::Example;
using shell_testing::ExampleWindowTest;
using shell_testing::WiredWindowTest;

TEST_F(WiredWindowTest, OpenedExampleShowsItsPointsThenItsDynamicsReport) {
    const std::string copy = folder_ / "rocker.kgv";
    std::filesystem::copy_file(Example("FrontPushrodRocker.kgv"), copy);
    dialogAnswers_.push_back({copy, 1});
    main_->mnuFOpen_Click();
    EXPECT_TRUE(messages_.Prompts().empty());
    EXPECT_TRUE(engine::Setup.Calculated);
    EXPECT_EQ(main_->windowTitle().toStdString(),
              "Kestrune 5.4.5 - rocker - [Bump & Droop Coordinates]");
    EXPECT_EQ(Cell(0, 0), "Point");
    EXPECT_EQ(Cell(2, 0), "Centre of tyre contact patch");
    EXPECT_EQ(Cell(3, 3), "300.00");  // the wheel centre's Z at the static position

    engine::Settings.ViewState.ViewType = engine::vtDynamicsReport;
    main_->RefreshGUI(false);
    EXPECT_TRUE(main_->picResults()->isVisibleTo(main_));
    const std::string report = main_->picResultsText()->text().toStdString();
    EXPECT_EQ(report.rfind("Front suspension with outboard brakes\nFront Brake Bias = 62.0%\n", 0),
              0u)
        << report;
    EXPECT_NE(report.find("BRAKING AT 1.50 g"), std::string::npos);
}

// The rules keep the exports unavailable without results; an export reached all the same
// (a key, a stale button) says so before it asks for a file name, and writes nothing.
TEST_F(WiredWindowTest, AnExportReachedWithoutResultsSaysSoAndAsksForNoFile) {
    app::frmAbout::Unload();
    int exportDialogs = 0;
    app::Services().ShowExportDialog = [&exportDialogs](QWidget*) { ++exportDialogs; };
    const std::string path = folder_ / "out.svr";
    const std::vector<std::pair<const char*, std::function<void()>>> entries{
        {"To Sorvanta Component", [this] { main_->mnuFExportToSorvanta_Click(); }},
        {"toolbar export", [this] { main_->tlbToolbar_ButtonClick("export"); }},
        {"Results", [this] { main_->mnuFExportCustom_Click(); }},
        {"DXF Geometry", [this] { main_->mnuFExportDXF_Click(); }},
    };
    std::vector<std::string> said;
    for (const auto& [name, entry] : entries) {
        dialogAnswers_.assign(1, {path, 1});
        entry();
        said.push_back(views::kNoResultsToExportText);
        EXPECT_EQ(messages_.Prompts(), said) << name;
        EXPECT_TRUE(dialogs_.empty()) << name;
        EXPECT_EQ(exportDialogs, 0) << name;
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
}

// A file that fails to open half-way leaves none of its values: shutdown would store its
// travel, and every older-format file after it takes its travel from there.
TEST_F(WiredWindowTest, AFailedOpenPutsBackTheDefaultsSoTheNextOlderFileOpens) {
    const std::string broken = folder_ / "broken.kgv";
    testing_support::WriteBytes(broken,
                                "[FILEVERSION]\tData 4.1\r\n[SpringMechanism]\t0\r\n"
                                "[ChassisMotion]\t1\r\n[Bump]\t80\r\n"
                                "[WheelTravelStepSize]\t0\r\n[RackTravelStepSize]\t0\r\n\r\n");
    EXPECT_FALSE(main_->FileOpen(broken));
    ASSERT_EQ(messages_.Prompts(),
              std::vector<std::string>{
                  "There was an error while processing file\r\rError was: Division by zero "
                  "while reading the travel (Bump, Droop, WheelTravelStepSize, RackTravel, "
                  "RackTravelStepSize) in " +
                  broken});
    const engine::TSetup fresh;
    EXPECT_EQ(engine::Setup.Bump, fresh.Bump);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, fresh.WheelTravelStepSize);
    EXPECT_EQ(engine::Setup.RackTravelStepSize, fresh.RackTravelStepSize);
    EXPECT_EQ(engine::Setup.ChassisMotion, fresh.ChassisMotion);
    EXPECT_FALSE(engine::Setup.DataValid);

    EXPECT_TRUE(main_->FileOpen(std::string(KESTRUNE_TEST_DATA_DIR) + "/legacy-data40.kgv"));
    EXPECT_EQ(messages_.Prompts().size(), 1u) << messages_.Prompts().back();
    EXPECT_TRUE(engine::Setup.Calculated);
}

// The file open before a failed one keeps every byte: Save after the failure asks for a
// name instead of writing the reset corner over it.
TEST_F(WiredWindowTest, SaveAfterAFailedOpenAsksForANameAndLeavesTheLastFileWhole) {
    OpenExampleCopy("FrontDoubleWishbone.kgv");
    const std::string last = folder_ / "FrontDoubleWishbone.kgv";
    const std::string before = testing_support::FileBytes(last);
    const std::string broken = folder_ / "broken.kgv";
    testing_support::WriteBytes(broken, "[FILEVERSION]\tData 4.1\r\n[Bump]\tabc\r\n");
    EXPECT_FALSE(main_->FileOpen(broken));
    EXPECT_EQ(main_->windowTitle().toStdString(), "Kestrune 5.4.5");

    app::frmAbout::Unload();  // the splash gone, the keyboard reaches the window
    main_->show();
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    QTest::keyClick(main_, Qt::Key_S, Qt::ControlModifier);  // no name given: cancelled
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Save");
    EXPECT_EQ(testing_support::FileBytes(last), before);
}

// The Link Loads view stays chosen when a corner without spring is opened: it cannot be
// built for it, and the pushrod corner's loads must not stay under the new name.
TEST_F(WiredWindowTest, ViewThatCannotBeBuiltForTheNewCornerLeavesTheGridEmpty) {
    const std::string rocker = folder_ / "rocker.kgv";
    const std::string plain = folder_ / "plain.kgv";
    std::filesystem::copy_file(Example("FrontPushrodRocker.kgv"), rocker);
    std::filesystem::copy_file(Example("FrontDoubleWishbone.kgv"), plain);
    dialogAnswers_.push_back({rocker, 1});
    main_->mnuFOpen_Click();
    engine::Settings.ViewState.ViewType = engine::vtLinkLoads;
    main_->RefreshGUI(false);
    ASSERT_GT(main_->grdDisplay()->model()->rowCount(), 2);
    EXPECT_FALSE(Cell(2, 1).empty());

    dialogAnswers_.push_back({plain, 1});
    main_->mnuFOpen_Click();
    EXPECT_EQ(messages_.Prompts(),
              (std::vector<std::string>{
                  "This option is not available for the current suspension setup"}));
    EXPECT_EQ(main_->windowTitle().toStdString(), "Kestrune 5.4.5 - plain - [Link Loads]");
    EXPECT_EQ(main_->grdDisplay()->model()->rowCount(), 0);
}

// The recent-files list is saved last, after the shutdown steps have reported their own
// failures: a list that could not be written is reported too, on its own.
TEST_F(WiredWindowTest, RecentFilesThatCannotBeSavedAreReported) {
    OpenExampleCopy("FrontDoubleWishbone.kgv");
    app::AppClose();
    ASSERT_TRUE(messages_.Prompts().empty()) << messages_.Prompts().front();
    // From here on the settings file cannot be written; the shutdown steps have nothing
    // new to write, the recent-files list (never saved in this run) has.
    const std::filesystem::path file = std::filesystem::path(folder_ / "config") /
                                       app::kSettingsOrganisation /
                                       (std::string(app::kSettingsApplication) + ".ini");
    ASSERT_TRUE(std::filesystem::remove(file));
    std::filesystem::create_directories(file);
    main_->Unload();
    EXPECT_EQ(messages_.Prompts(),
              std::vector<std::string>{"The settings could not be saved to " + file.string() +
                                       ".\r\nError was: Path/File access error"});
}

// Every text the editor shows, by control name, the points grid cell by cell.
std::map<std::string, std::string> EditorTexts() {
    const app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
    std::map<std::string, std::string> texts;
    for (const QLineEdit* box : editor->findChildren<QLineEdit*>()) {
        if (!box->objectName().isEmpty()) {
            texts[box->objectName().toStdString()] = box->text().toStdString();
        }
    }
    for (const QComboBox* combo : editor->findChildren<QComboBox*>()) {
        texts[combo->objectName().toStdString()] = combo->currentText().toStdString();
    }
    for (const QAbstractButton* option : editor->findChildren<QAbstractButton*>()) {
        if (option->isCheckable()) {
            texts[option->objectName().toStdString()] = option->isChecked() ? "on" : "off";
        }
    }
    texts["txtDescription"] =
        editor->findChild<QPlainTextEdit*>("txtDescription")->toPlainText().toStdString();
    const app::ViewTable grid = app::TableOfGrid(*editor->grdGrid());
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        for (std::size_t c = 0; c < grid.cells[r].size(); ++c) {
            texts["grid " + halvo::GeneralText(static_cast<double>(r)) + "," +
                  halvo::GeneralText(static_cast<double>(c))] = grid.cells[r][c];
        }
    }
    return texts;
}

TEST_F(WiredWindowTest, NewCornerEditedAppliedSavedAndReopenedComesBackWhole) {
    // The points of an example corner, copied from its editor as a spreadsheet would hold them.
    ASSERT_TRUE(main_->FileOpen(Example("FrontDoubleWishbone.kgv")));
    main_->mnuSEditGeometry_Click();
    app::frmEditGeometry::Instance()->findChild<QPushButton*>("cmdCopy")->click();

    messages_.SetAnswer(halvo::kAnswerYes);  // discard the current data, paste over the grid
    main_->mnuFNew_Click();
    app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->grdGrid()->item(3, 3)->text().toStdString(), "0.00");
    editor->findChild<QPushButton*>("cmdPaste")->click();
    editor->grdGrid()->item(3, 3)->setText("301.25");  // the wheel centre's Z
    editor->findChild<QLineEdit*>("txtBump")->setText("30.00");
    editor->findChild<QLineEdit*>("txtRackTravel")->setText("10.00");
    editor->findChild<QRadioButton*>("optHeave")->setChecked(true);
    editor->findChild<QLineEdit*>("txtAccel")->setText("0.8");
    editor->findChild<QLineEdit*>("txtBrakeBalance")->setText("60.456");
    editor->findChild<QLineEdit*>("txtForceZ")->setText("-250.0");
    editor->findChild<QPlainTextEdit*>("txtDescription")->setPlainText("Test corner");
    editor->findChild<QPushButton*>("cmdApply")->click();
    EXPECT_EQ(messages_.Prompts().size(), 2u) << messages_.Prompts().back();
    EXPECT_TRUE(engine::Setup.Calculated);
    // The main window shows the new results.
    EXPECT_EQ(Cell(3, 0), "Centre of wheel");
    EXPECT_EQ(Cell(3, 3), "301.25");
    const auto applied = EditorTexts();
    EXPECT_EQ(applied.at("txtAccel"), "0.8");

    const std::string path = folder_ / "designed.kgv";
    dialogAnswers_.push_back({path, 1});
    main_->mnuFSaveAs_Click();
    ASSERT_TRUE(main_->FileOpen(path));
    EXPECT_EQ(app::frmEditGeometry::Instance(), nullptr);  // opening closed the editor

    main_->mnuSEditGeometry_Click();
    auto reopened = EditorTexts();
    // Texts typed in display form come back as typed; these two show the stored values.
    EXPECT_EQ(reopened.at("txtAccel"), " .800000011920929");
    EXPECT_EQ(reopened.at("txtBrakeBalance"), "60.46");
    reopened["txtAccel"] = applied.at("txtAccel");
    reopened["txtBrakeBalance"] = "60.456";
    ASSERT_EQ(reopened.size(), applied.size());
    for (const auto& [control, text] : applied) {
        EXPECT_EQ(reopened.at(control), text) << control;
    }
    EXPECT_EQ(messages_.Prompts().size(), 2u);
}

// The main window's grids as the user reaches them: a click on a value, then a key that
// takes the current cell to the far corner or back to the first value. The highlight goes
// along.
TEST_F(ExampleWindowTest, TheResultGridsHighlightFollowsCtrlEndAndCtrlHome) {
    for (const std::int32_t view : {engine::vtSpringDetails, engine::vtLinkLengths}) {
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
            SCOPED_TRACE(testing::Message() << "view " << view << ", Ctrl+key " << key);
            main_->mnuVTable_Click(app::MenuIndexOfViewType(view));
            QTableView& grid = *main_->grdDisplay();
            const QModelIndex clicked = grid.model()->index(3, 2);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid.visualRect(clicked).center());
            ASSERT_EQ(grid.currentIndex(), clicked);
            QTest::keyClick(&grid, key, Qt::ControlModifier);
            EXPECT_NE(grid.currentIndex(), clicked);
            EXPECT_EQ(grid.selectionModel()->selectedIndexes(),
                      QModelIndexList{grid.currentIndex()});
        }
    }
}

// The program itself on a machine without a display.
class BatchRun : public ::testing::Test {
protected:
    int Run(const QStringList& args, const QString& locale = {}) {
        QProcess program;
        QProcessEnvironment environment = app_testing::WithoutDisplay(folder_ / "config");
        if (!locale.isEmpty()) {
            for (const char* name : {"LANG", "LC_ALL", "LC_NUMERIC"}) {
                environment.insert(name, locale);
            }
        }
        program.setProcessEnvironment(environment);
        program.start(BRENVEX_PATH, args);
        EXPECT_TRUE(program.waitForFinished(60000));
        stderr_ = program.readAllStandardError().toStdString();
        return program.exitCode();
    }

    testing_support::TempFolder folder_;
    std::string stderr_;
};

class BatchExampleTest : public BatchRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(BatchExampleTest, ExportsEveryChannelWithItsHeader) {
    const std::string output = folder_ / "all.txt";
    ASSERT_EQ(Run({"/nogui", QString::fromStdString("/input=" + Example(GetParam())),
                   QString::fromStdString("/output=" + output), "/type=1", "/hdr=1"}),
              app::kExitOk)
        << stderr_;
    const std::string text = testing_support::FileBytes(output);
    EXPECT_EQ(text.rfind("CREATED BY:\tKestrune v5.4.5\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nTITLE:\tAll channels\r\n"), std::string::npos);
    for (const char* bad : {"nan", "inf", "NaN", "Inf"}) {
        EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, BatchExampleTest,
                         ::testing::ValuesIn(app_testing::kExampleCorners),
                         [](const auto& info) { return app_testing::ExampleCaseName(info.param); });

// Numbers are written with a point whatever the desktop's locale: a file exported on a
// comma desktop reads the same everywhere.
TEST_F(BatchRun, ACommaLocaleWritesTheSameNumbers) {
    const QString input = QString::fromStdString("/input=" + Example("FrontPushrodRocker.kgv"));
    const std::string plain = folder_ / "plain.txt";
    const std::string comma = folder_ / "comma.txt";
    ASSERT_EQ(Run({"/nogui", input, QString::fromStdString("/output=" + plain), "/type=1"}, "C"),
              app::kExitOk)
        << stderr_;
    ASSERT_EQ(Run({"/nogui", input, QString::fromStdString("/output=" + comma), "/type=1"},
                  "de_DE.UTF-8"),
              app::kExitOk)
        << stderr_;
    EXPECT_EQ(testing_support::FileBytes(comma), testing_support::FileBytes(plain));
}

// SUSPVAR 2.2 interpolates against the spring length, which a corner without a spring
// does not have: the export fails and says why.
TEST_F(BatchRun, SuspvarOfACornerWithoutSpringFailsWithItsReason) {
    EXPECT_EQ(Run({"/nogui", QString::fromStdString("/input=" + Example("FrontDoubleWishbone.kgv")),
                   QString::fromStdString("/output=" + (folder_ / "s.txt")), "/type=6"}),
              app::kExitExportFailed);
    EXPECT_NE(stderr_.find("There was an error while exporting. \nError was: The SUSPVAR "
                           "export needs a spring layout: the corner's spring length does not "
                           "change over the sweep"),
              std::string::npos)
        << stderr_;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "s.txt"));
}

}  // namespace
