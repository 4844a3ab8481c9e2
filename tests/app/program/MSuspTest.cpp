/*
 * Drives the program's start-up and shutdown and compares what they leave behind with what is
 * expected. A test sets its inputs and the fixture's switches first, then calls AppStart, then
 * reads the recorded calls in log_, the recorded messages in messages_, the settings store and the
 * main window. A batch start has opened, calculated, exported and shut down by the time AppStart
 * returns, while an interactive start returns with the window up and leaves the closing to the
 * test. The last test runs the built program as a child process instead and judges it by its exit
 * code and standard error.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "AppFolders.h"
#include "CFile.h"
#include "FileDialog.h"
#include "MSusp.h"
#include "PlotChart.h"
#include "ProgramEnvironment.h"
#include "SettingsStore.h"
#include "ShellFixture.h"
#include "frmMain.h"

namespace {

using shell_testing::ShellFixture;
using Lines = std::vector<std::string>;

// Adds to the shell fixture a way to answer a folder picker, which blocks its caller until it is
// closed.
class StartupTest : public ShellFixture {
protected:
    // Asks the program's file helper for a folder; `answer` acts on each modal window that
    // opens meanwhile and must close it.
    std::string BrowseForFolder(std::int32_t owner, const std::string& folder,
                                const std::function<void(QWidget& dialog)>& answer) {
        // The picker runs its own event loop inside the call below, so the answer has to come from
        // a timer that loop serves. The timer must be running before the call. It ticks every 20
        // ms for as long as the call lasts, so a window that is left open is handed to the answer
        // again.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                answer(*dialog);
            }
        });
        poll.start();
        // The same string carries the start folder in and the choice out; a cancelled picker, or
        // one that never opens, leaves it as it was.
        std::string chosen = folder;
        app::FileUtil().BrowseForFolder(owner, "Choose the folder of the runs", chosen);
        return chosen;
    }
};

TEST_F(StartupTest, InteractiveStartRunsItsStepsInOrderAndShowsNoView) {
    const app::StartResult start = app::AppStart({});
    ASSERT_TRUE(start.interactive);
    EXPECT_EQ(start.exitCode, app::kExitOk);
    const std::string settings = folder_.Path() + "/config/Corvath Design/Kestrune/Settings/";
    EXPECT_EQ(engine::Settings.SettingsFolder, settings);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(settings)).isDir());
    EXPECT_EQ(engine::Settings.Info.Version, "5.4.5");
    // The whole log is compared, so an extra, missing or reordered call fails. Both custom lists
    // are read with two paths, one in the program folder and one in the settings folder.
    EXPECT_EQ(log_, (Lines{"ShowSplash", "InitialiseData", "ReadOptions", "InitialiseChannels",
                           "ReadCustomChannelList " + folder_.Path() + "/customchannels.txt " +
                               settings + "customchannels.txt",
                           "ReadCustomViewList " + folder_.Path() + "/exporttables.txt " +
                               settings + "exporttables.txt"}));
    app::frmMain& main = *app::MainWindow();
    // Checked before the views below, because a child of a hidden window also counts as not
    // visible and those checks would then pass without meaning anything.
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle().toStdString(), "Kestrune 5.4.5");
    EXPECT_FALSE(main.grdDisplay()->isVisible());
    EXPECT_FALSE(main.chtChart()->isVisible());
    EXPECT_FALSE(main.picResults()->isVisible());
    EXPECT_FALSE(main.picComboContainer()->isVisible());
    EXPECT_FALSE(main.chk3dDrawAxes()->isChecked());
    EXPECT_TRUE(main.chk3dAutoScale()->isChecked());
    EXPECT_FALSE(app::HasSetting("Options", "Anything"));
    // Starting alone stores no window position; the closing test further down finds this same key
    // once the window has closed.
    EXPECT_FALSE(app::HasSetting("frmMain", "Left"));
}

TEST_F(StartupTest, TheFolderPickerIsQtsFolderDialogOwnedByTheWindowItIsAskedFrom) {
    ASSERT_TRUE(app::AppStart({}).interactive);
    app::frmMain& main = *app::MainWindow();
    const std::string start = folder_.Path();
    const std::string runs = folder_ / "runs";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(runs)));
    // Runs inside the picker's event loop while BrowseForFolder is still waiting, so the dialog
    // can be inspected live and then accepted with another folder than the one it started in.
    const auto chooseRuns = [&](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Choose the folder of the runs");
        EXPECT_EQ(dialog->parentWidget(), &main);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), start);
        dialog->setDirectory(QString::fromStdString(runs));
        // QFileDialog declares accept protected while QDialog has it public; the call is virtual,
        // so through the base type the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // as its Choose button does
    };
    EXPECT_EQ(BrowseForFolder(app::WindowHandle(main), start, chooseRuns), runs);
    // Closing a dialog rejects it, so the folder passed in must come back unchanged.
    const auto cancel = [](QWidget& dialog) { dialog.close(); };
    EXPECT_EQ(BrowseForFolder(app::WindowHandle(main), start, cancel), start);
}

TEST_F(StartupTest, UnderNoguiNoFolderPickerOpensAndTheFolderStays) {
    // A complete batch command line: with /nogui alone the start would end in an error instead of
    // the exit code asserted below.
    const app::StartResult start = app::AppStart({"/nogui", "/input=" + ExistingFile("front.kgv"),
                                                  "/output=" + (folder_ / "all.txt"), "/type=1"});
    ASSERT_FALSE(start.interactive);
    ASSERT_EQ(start.exitCode, app::kExitOk);
    bool opened = false;
    // Should a picker open after all, this closes it, so the test fails on the flag rather than
    // hanging in the dialog's event loop.
    const auto refuse = [&opened](QWidget& dialog) {
        opened = true;
        dialog.close();
    };
    EXPECT_EQ(BrowseForFolder(app::WindowHandle(*app::MainWindow()), "/home/eng", refuse),
              "/home/eng");
    EXPECT_FALSE(opened);
}

TEST_F(StartupTest, ADataFileGivenAloneIsOpenedInTheWindow) {
    const std::string corner = ExistingFile("corner.kgv");
    const QString previous = QDir::currentPath();
    // The bare name is to be resolved against the current folder, which is process-wide. It is put
    // back before the first assertion, so a failed start cannot leave later tests in the temporary
    // folder.
    QDir::setCurrent(QString::fromStdString(folder_.Path()));
    const bool interactive = app::AppStart({"corner.kgv"}).interactive;
    QDir::setCurrent(previous);
    ASSERT_TRUE(interactive);
    // The relative name has become the full path by the time the file is opened.
    EXPECT_EQ(Calls({"OpenDataFile"}), (Lines{"OpenDataFile " + corner}));
    EXPECT_EQ(app::MainWindow()->windowTitle().toStdString(),
              "Kestrune 5.4.5 - corner - [Bump & Droop Coordinates]");
}

// What a file manager's "Open with" passes: the file's absolute path, alone.
TEST_F(StartupTest, ADataFileGivenByItsAbsolutePathIsOpenedInTheWindow) {
    const std::string corner = ExistingFile("corner.kgv");
    ASSERT_TRUE(app::AppStart({corner}).interactive);
    EXPECT_EQ(Calls({"OpenDataFile"}), (Lines{"OpenDataFile " + corner}));
    EXPECT_TRUE(messages_.Prompts().empty());
    EXPECT_EQ(app::MainWindow()->windowTitle().toStdString(),
              "Kestrune 5.4.5 - corner - [Bump & Droop Coordinates]");
}

TEST_F(StartupTest, AMisspeltDataFileSaysWhyNothingOpened) {
    // Messages pile up over both rounds, so the expected count is 1 after the relative name and 2
    // after the absolute one: one new message for each start.
    std::size_t shown = 0;
    for (const std::string& name : {std::string("missing.kgv"), folder_ / "missing.kgv"}) {
        ASSERT_TRUE(app::AppStart({name}).interactive) << name;
        ASSERT_EQ(messages_.Prompts().size(), ++shown) << name;
        EXPECT_EQ(messages_.Prompts().back(),
                  "There was an error while processing file\r\rError was: File not found")
            << name;
        EXPECT_EQ(app::MainWindow()->windowTitle().toStdString(), "Kestrune 5.4.5") << name;
        // Ends this run before the next round calls AppStart again.
        app::AppEnd();
    }
}

TEST_F(StartupTest, SettingsFolderFallsBackToTheProgramFolder) {
    // A config folder that cannot be made: its parent is a file.
    const std::string blocker = ExistingFile("blocker");
    ::setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
    ASSERT_TRUE(app::AppStart({}).interactive);
    // The fallback sits directly under the program folder, without the organisation and
    // application levels of the usual settings path.
    EXPECT_EQ(engine::Settings.SettingsFolder, folder_.Path() + "/Settings/");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder_.Path() + "/Settings")).isDir());
}

TEST_F(StartupTest, ClosingTheWindowSavesOptionsListsPositionThenRecentFiles) {
    ASSERT_TRUE(app::AppStart({}).interactive);
    // Drops the start-up calls, so the comparison below covers closing alone.
    log_.clear();
    app::MainWindow()->close();
    const std::string settings = engine::Settings.SettingsFolder;
    EXPECT_EQ(log_,
              (Lines{"WriteOptions", "WriteCustomChannelList " + settings + "customchannels.txt",
                     "WriteCustomViewList " + settings + "exporttables.txt", "CloseEditor"}));
    EXPECT_TRUE(app::HasSetting("frmMain", "Left"));
    // The default passed is "0", so a width that was never stored fails here just as a stored zero
    // does.
    EXPECT_NE(app::GetSetting("frmMain", "Width", "0"), "0");
    // No file was opened, yet the recent file list is still stored, with a count of 0.
    EXPECT_EQ(app::GetSetting("MRU", "Count", ""), "0");
    EXPECT_EQ(app::GetSetting("MRU", "MaxCount", ""), "4");
}

TEST_F(StartupTest, CommandLineErrorEndsTheRunSilentlyWithoutSavingAnything) {
    const app::StartResult start = app::AppStart({"/nogui"});
    EXPECT_FALSE(start.interactive);
    EXPECT_EQ(start.exitCode, app::kExitStartupError);
    EXPECT_EQ(messages_.Prompts(),
              (Lines{"Error 10000 (No input filepath) in procedure AppStart of Module MSusp"}));
    EXPECT_EQ(messages_.Messages()[0].style, 0);
    EXPECT_TRUE(app::NoGui());
    // Shut down explicitly before looking at the log and the store, so the checks below cover the
    // shutdown after a failed start as well as the start itself.
    app::AppEnd();
    EXPECT_TRUE(Calls({"Write", "ShowSplash"}).empty());
    EXPECT_FALSE(app::HasSetting("frmMain", "Left"));
    EXPECT_FALSE(app::HasSetting("MRU", "Count"));
}

TEST_F(StartupTest, NoguiBatchOpensCalculatesExportsAndShutsDownTwice) {
    const std::string input = ExistingFile("front.kgv");
    const std::string output = folder_ / "all.txt";
    const app::StartResult start =
        app::AppStart({"/nogui", "/input=" + input, "/output=" + output, "/type=1"});
    EXPECT_FALSE(start.interactive);
    EXPECT_EQ(start.exitCode, app::kExitOk);
    // Both shutdowns happen within AppStart: the three writes appear twice, which with the open,
    // the calculation and the export makes nine entries. ShowSplash is among the names asked for
    // so that a splash screen in batch mode would show up as an extra entry.
    EXPECT_EQ(
        Calls({"OpenDataFile", "Calculate", "RunExport", "Write", "ShowSplash"}),
        (Lines{"OpenDataFile " + input, "Calculate", "RunExport 1 " + output + " batch",
               "WriteOptions",
               "WriteCustomChannelList " + engine::Settings.SettingsFolder + "customchannels.txt",
               "WriteCustomViewList " + engine::Settings.SettingsFolder + "exporttables.txt",
               "WriteOptions",
               "WriteCustomChannelList " + engine::Settings.SettingsFolder + "customchannels.txt",
               "WriteCustomViewList " + engine::Settings.SettingsFolder + "exporttables.txt"}));
    EXPECT_FALSE(app::MainWindow()->isVisible());
    EXPECT_EQ(app::GetSetting("MRU", "File1", ""), input);
    // The data folder is the input path without its file name, with the closing slash kept.
    EXPECT_EQ(engine::Setup.FileInfo.DataDir, folder_.Path() + "/");
    EXPECT_TRUE(messages_.Messages().empty());
}

// A list that start-up could neither read nor keep is not written at either shutdown of
// the batch; the other list is.
TEST_F(StartupTest, AListWithheldAtStartUpIsNotWrittenAtShutdown) {
    const std::string input = ExistingFile("front.kgv");
    const std::string output = folder_ / "all.txt";
    // Must be set before AppStart, which reads the lists and does both shutdowns in the one call.
    channelListWrite_ = views::ListWrite::Withheld;
    const app::StartResult start =
        app::AppStart({"/nogui", "/input=" + input, "/output=" + output, "/type=1"});
    EXPECT_EQ(start.exitCode, app::kExitOk);
    // Built after the start, since the settings folder in the path is set during it.
    const std::string views =
        "WriteCustomViewList " + engine::Settings.SettingsFolder + "exporttables.txt";
    // Two shutdowns with two writes each give four entries; the channel list would have made it
    // six.
    EXPECT_EQ(Calls({"Write"}), (Lines{"WriteOptions", views, "WriteOptions", views}));
}

// Settings that cannot be written (here the settings file is a folder) are reported; the
// batch still ends with the code its export earned.
TEST_F(StartupTest, SettingsThatCannotBeSavedAreReportedAndTheExitCodeStays) {
    const std::string settingsFile =
        folder_ / ("config/" + std::string(app::kSettingsOrganisation) + "/" +
                   app::kSettingsApplication + ".ini");
    // Creates the last part of the path, the .ini name itself, as a folder, so the store cannot
    // open it as a file. This has to be in place before the program starts.
    std::filesystem::create_directories(settingsFile);
    const app::StartResult start = app::AppStart({"/nogui", "/input=" + ExistingFile("front.kgv"),
                                                  "/output=" + (folder_ / "all.txt"), "/type=1"});
    EXPECT_EQ(start.exitCode, app::kExitOk);
    // The loop below would pass on an empty list, so at least one report is required first. How
    // many there are is left open, but they must all carry this text.
    ASSERT_FALSE(messages_.Prompts().empty());
    for (const std::string& prompt : messages_.Prompts()) {
        EXPECT_EQ(prompt, "The settings could not be saved to " + settingsFile +
                              ".\r\nError was: Path/File access error");
    }
}

// One way for a batch to go wrong, with the exit code and the message it must end in. The flags up
// to writeExport are given in each row; withoutResults comes last with a default, so a row may
// omit it.
struct BatchFailure {
    const char* name;
    bool failOpen;
    bool failCalculation;
    bool failExport;
    bool writeExport;
    int exitCode;
    // The letters OUT stand for the output path, which lies in a temporary folder and is not known
    // when the table is built.
    const char* message;
    bool withoutResults = false;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const BatchFailure& c, std::ostream* os) { *os << c.name; }

class BatchFailureTest : public ShellFixture, public ::testing::WithParamInterface<BatchFailure> {};

TEST_P(BatchFailureTest, ReportsOnceExitsWithItsCodeAndStillShutsDown) {
    const BatchFailure& c = GetParam();
    failCalculation_ = c.failCalculation;
    failExport_ = c.failExport;
    writeExport_ = c.writeExport;
    exportWithoutResults_ = c.withoutResults;
    // Just the name tells the failing open from a working one. Both paths come from ExistingFile,
    // because an input path that does not exist is refused earlier, as a start-up error, which the
    // last test shows.
    const std::string input = ExistingFile(c.failOpen ? "missing.kgv" : "front.kgv");
    const app::StartResult start =
        app::AppStart({"/nogui", "/input=" + input, "/output=" + (folder_ / "out.svr"), "/type=6"});
    EXPECT_EQ(start.exitCode, c.exitCode);
    // Exactly one message, and asserted, so that reading element 0 below is valid.
    ASSERT_EQ(messages_.Prompts().size(), 1u);
    std::string message = c.message;
    // Rows without the marker keep their text unchanged.
    if (const auto at = message.find("OUT"); at != std::string::npos) {
        message.replace(at, 3, folder_ / "out.svr");
    }
    EXPECT_EQ(messages_.Prompts()[0], message);
    // A failed open or calculation stops the batch before the export; in the other rows the export
    // runs once, even when it is the step that fails.
    EXPECT_EQ(Calls({"RunExport"}).size(), c.failOpen || c.failCalculation ? 0u : 1u);
    // A failing batch shuts down twice, just as a successful one does.
    EXPECT_EQ(Calls({"WriteOptions"}).size(), 2u);
    // The file joins the recent files once it has opened, so a later failure in calculation or
    // export still leaves it there.
    EXPECT_EQ(app::HasSetting("MRU", "File1"), !c.failOpen);
}

// The rows follow the order of the batch steps. The last two do not make the export itself fail:
// in one it leaves no file, which counts as a failed export, and in the other the file is there
// but holds no results, which has an exit code of its own.
INSTANTIATE_TEST_SUITE_P(
    Failures, BatchFailureTest,
    ::testing::Values(
        BatchFailure{"Open", true, false, false, true, app::kExitOpenFailed,
                     "There was an error while processing file\r\rError was: File not found"},
        BatchFailure{"Calculation", false, true, false, true, app::kExitCalculationFailed,
                     "Calculations could not be completed."},
        BatchFailure{"Export", false, false, true, true, app::kExitExportFailed,
                     "There was an error while exporting. \rError was: disk"},
        BatchFailure{"ExportWithoutFile", false, false, false, false, app::kExitExportFailed,
                     "There was an error while exporting. \rError was: The file OUT was not "
                     "written."},
        BatchFailure{"ExportWithoutResults", false, false, false, true, app::kExitNoResults,
                     "The export OUT was written but holds no results.", true}),
    [](const ::testing::TestParamInfo<BatchFailure>& info) { return info.param.name; });

// The program itself, on a machine without a display: the message on standard error,
// a non-zero exit code, and nothing written to the settings store.
TEST(BrenvexProgram, BadCommandLineExitsNonZeroWithTheMessageOnStandardError) {
    testing_support::TempFolder folder;
    QProcess program;
    QProcessEnvironment environment = app_testing::WithoutDisplay(folder.Path());
    // A Qt platform set for the test run must not reach the child, which has to cope without a
    // display by itself.
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    // Three bad command lines: no input path, a lone slash as an argument, and an input path that
    // does not exist. All must end in the same exit code, so the text is what tells them apart.
    for (const auto& [args, text] : std::vector<std::pair<QStringList, std::string>>{
             {{"/nogui"},
              "Error 10000 (No input filepath) in procedure AppStart of Module MSusp\n"},
             {{"/", "/nogui"},
              "Error 9 (Subscript out of range) in procedure AppStart of Module MSusp\n"},
             {{"/nogui", "/input=/no/such.kgv"},
              "Error 10000 (Invalid input filepath specified) in procedure AppStart of Module "
              "MSusp\n"}}) {
        // One QProcess serves all three runs; it can be started again because the wait below has
        // seen the previous run finish.
        program.start(BRENVEX_PATH, args);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), app::kExitStartupError);
        const std::string err = program.readAllStandardError().toStdString();
        // Searched for rather than compared whole, so other output on standard error does not
        // matter; the newline in the text still pins the end of the message.
        EXPECT_NE(err.find(text), std::string::npos) << err;
    }
    // Checked once after the three runs, so a settings file left by any of them fails the test.
    EXPECT_FALSE(
        QFileInfo::exists(QString::fromStdString(folder.Path() + "/Corvath Design/Kestrune.ini")));
}

}  // namespace
