// The batch without windows against the batch in the main window: the same calls in the
// same order, the same messages, the same view state and the same settings file, for
// each way a batch can end; the window position it stores, as the unshown window stores
// it; and the program itself, which needs no display and loads no platform plugin.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "ChildProcesses.h"
#include "FileCommands.h"
#include "FormPlacement.h"
#include "HeadlessBatch.h"
#include "MDisplay.h"
#include "MLibGUI.h"
#include "MSusp.h"
#include "NormalUser.h"
#include "NumberText.h"
#include "ProgramEnvironment.h"
#include "SettingsStore.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "frmMain.h"

namespace {

using shell_testing::ShellFixture;
using Lines = std::vector<std::string>;

struct StoredKey {
    const char* key;
    const char* value;
};

// A frmMain section as a settings file may hold it.
struct StoredPlace {
    const char* name;
    std::vector<StoredKey> keys;
};

std::vector<StoredPlace> StoredPlaces() {
    return {
        {"FirstRun", {}},
        {"Kept", {{"Left", "1200"}, {"Top", "2400"}, {"Width", "7995"}, {"Height", "6000"}}},
        {"Damaged", {{"Left", "abc"}, {"Top", "1e30"}, {"Width", "-5"}, {"Height", "0"}}},
        {"OffTheScreenCorner", {{"Left", "-500"}, {"Top", "-7"}, {"Width", "1"}, {"Height", "1"}}},
        {"HalfPixels", {{"Left", "7.5"}, {"Top", "22.5"}, {"Width", "37.5"}, {"Height", "52.5"}}},
        {"BelowAPixel", {{"Width", "7"}, {"Height", "8"}}},
        {"Farthest", {{"Left", "1e7"}, {"Top", "9999999"}, {"Width", "1e7"}, {"Height", "99999"}}},
        {"BeyondAnyScreen", {{"Left", "1.00000001e7"}, {"Width", "-1e8"}}},
    };
}

void Store(const StoredPlace& place) {
    app::DeleteSetting(app::kMainWindowSection);
    for (const StoredKey& key : place.keys) {
        app::SaveSetting(app::kMainWindowSection, key.key, key.value);
    }
}

std::string StoredSection() {
    std::string text;
    for (const char* key : {"Left", "Top", "Width", "Height"}) {
        text += std::string(key) + "=" + app::GetSetting(app::kMainWindowSection, key, "-") + " ";
    }
    return text;
}

class HeadlessPlacementTest : public ShellFixture {};

// The unshown main window restores its place on the offscreen screen, and its geometry
// is what it stores; the batch without a window works the same place out.
TEST_F(HeadlessPlacementTest, StoresWhatTheUnshownWindowStores) {
    for (const StoredPlace& place : StoredPlaces()) {
        SCOPED_TRACE(place.name);
        Store(place);
        {
            app::frmMain window;
            app::RestoreFormPosition(window, app::kMainWindowDefaultWidth,
                                     app::kMainWindowDefaultHeight);
            app::SaveFormPosition(window, true);
        }
        const std::string byWindow = StoredSection();
        Store(place);
        app::SavePlacement(app::kMainWindowSection, app::HeadlessMainWindowPlacement(), true,
                           false);
        EXPECT_EQ(StoredSection(), byWindow);
    }
}

// One way a batch can go, and what the corner's view variable is when it opens.
struct BatchCase {
    const char* name;
    bool failOpen = false;
    bool failCalculation = false;
    bool failExport = false;
    bool writeExport = true;
    bool withoutResults = false;
    std::int32_t viewVariable = engine::vvWheelTravel;
    // A static position that no entry of the strip's lists shows (0: the corner's own).
    std::int16_t staticIdx = 0;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

class HeadlessBatchTest : public ShellFixture, public ::testing::WithParamInterface<BatchCase> {
protected:
    struct Outcome {
        int exitCode = -1;
        Lines calls;
        Lines prompts;
        int beeps = 0;
        Lines viewState;
        std::string settings;
    };

    // One batch in a config folder of its own that holds a damaged window place.
    Outcome Run(bool headless, const std::string& configName) {
        const BatchCase& c = GetParam();
        failCalculation_ = c.failCalculation;
        failExport_ = c.failExport;
        writeExport_ = c.writeExport;
        exportWithoutResults_ = c.withoutResults;
        const std::string config = folder_ / configName;
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        app::SetSettingsFolder(config);
        Store(StoredPlaces()[4]);
        engine::Settings = engine::TAppSettings{};
        engine::Setup = engine::TSetup{};
        engine::Settings.ViewState.ViewVariable = c.viewVariable;
        views::ResetDisplayViewMemory();
        app::ShellServices& services = app::Services();
        const auto open = FakeServices().OpenDataFile;
        services.OpenDataFile = [open, c](const std::string& path, bool warn) {
            const bool opened = open(path, warn);
            if (c.staticIdx != 0) {
                engine::Setup.StaticWheelIdx = c.staticIdx;
                engine::Setup.StaticRackIdx = c.staticIdx;
            }
            return opened;
        };
        log_.clear();
        const std::size_t messagesBefore = messages_.Messages().size();
        const int beepsBefore = messages_.Beeps();

        const std::vector<std::string> arguments = {
            "/nogui", "/input=" + ExistingFile(c.failOpen ? "missing.kgv" : "front.kgv"),
            "/output=" + (folder_ / "out.svr"), "/type=6"};
        Outcome outcome;
        outcome.exitCode =
            headless ? app::RunHeadlessBatch(arguments) : app::AppStart(arguments).exitCode;
        app::AppEnd();

        for (std::string call : log_) {
            ReplaceAll(call, config, "CONFIG");
            outcome.calls.push_back(call);
        }
        const auto& messages = messages_.Messages();
        for (std::size_t i = messagesBefore; i < messages.size(); ++i) {
            outcome.prompts.push_back(messages[i].prompt);
        }
        outcome.beeps = messages_.Beeps() - beepsBefore;
        const engine::TViewState& view = engine::Settings.ViewState;
        outcome.viewState = {
            halvo::GeneralText(view.ViewType), halvo::GeneralText(view.ViewSubType),
            halvo::GeneralText(view.ViewVariable), halvo::GeneralText(view.ViewWheelIdx),
            halvo::GeneralText(view.ViewRackIdx)};
        app::SetSettingsFolder({});
        outcome.settings = testing_support::FileBytes(config + "/" + app::kSettingsOrganisation +
                                                      "/" + app::kSettingsApplication + ".ini");
        return outcome;
    }
};

TEST_P(HeadlessBatchTest, TakesTheWindowsStepsAndLeavesTheSameFiles) {
    const Outcome window = Run(false, "window");
    const Outcome headless = Run(true, "headless");
    EXPECT_EQ(headless.exitCode, window.exitCode);
    EXPECT_EQ(headless.calls, window.calls);
    EXPECT_EQ(headless.prompts, window.prompts);
    EXPECT_EQ(headless.beeps, window.beeps);
    EXPECT_EQ(headless.viewState, window.viewState);
    EXPECT_FALSE(window.settings.empty());
    EXPECT_EQ(headless.settings, window.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, HeadlessBatchTest,
    ::testing::Values(BatchCase{"Exported"},
                      BatchCase{"ExportedAgainstRackTravel", false, false, false, true, false,
                                engine::vvRackTravel},
                      BatchCase{"StaticPositionOutsideTheLists", false, false, false, true, false,
                                engine::vvWheelTravel, 9},
                      BatchCase{"StaticPositionOutsideTheListsAgainstRackTravel", false, false,
                                false, true, false, engine::vvRackTravel, 9},
                      BatchCase{"OpenFailed", true}, BatchCase{"CalculationFailed", false, true},
                      BatchCase{"ExportFailed", false, false, true},
                      BatchCase{"ExportNotWritten", false, false, false, false},
                      BatchCase{"ExportWithoutResults", false, false, false, true, true}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// The program on a machine without a display, told to use a platform that cannot start
// there: a batch needs no platform and no GUI library at all, and one that cannot run
// says why and ends.
class HeadlessProgramTest : public ::testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        std::string errors;
    };

    Result Run(const QStringList& arguments, const char* platform = "xcb",
               const std::string& workingFolder = {}) {
        QProcessEnvironment environment = app_testing::WithoutDisplay(folder_ / "config");
        environment.insert("QT_QPA_PLATFORM", platform);
        // Every plugin Qt looks for, and every library the loader loads, is named on
        // standard error.
        environment.insert("QT_DEBUG_PLUGINS", "1");
        environment.insert("LD_DEBUG", "files");
        QProcess program;
        program.setProcessEnvironment(environment);
        if (!workingFolder.empty()) {
            program.setWorkingDirectory(QString::fromStdString(workingFolder));
        }
        program.start(QString::fromStdString(program_), arguments);
        // A batch that waited for a window would never end.
        EXPECT_TRUE(program.waitForFinished(30000));
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        return {program.exitCode(), program.readAllStandardError().toStdString()};
    }

    testing_support::TempFolder folder_;
    // The program run: a copy elsewhere has a program folder of its own.
    std::string program_ = BRENVEX_PATH;
};

TEST_F(HeadlessProgramTest, ABatchRunsWithoutAnyPlatformPlugin) {
    const std::string corner = std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv";
    const std::string output = folder_ / "out.txt";
    const Result result = Run({"/nogui", QString::fromStdString("/input=" + corner),
                               QString::fromStdString("/output=" + output), "/type=1"});
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(output));
    EXPECT_EQ(result.errors.find("platforms"), std::string::npos) << result.errors;
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Charts"}) {
        EXPECT_EQ(result.errors.find(library), std::string::npos) << library;
    }
}

// Without /nogui the same command line is the window program's batch: it shows its
// window (here on the offscreen platform) and writes the export the batch writes.
TEST_F(HeadlessProgramTest, ABatchWithAWindowWritesTheSameExport) {
    const std::string corner = std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontPushrodRocker.kgv";
    QStringList arguments = {QString::fromStdString("/input=" + corner), "/type=5"};
    const Result window =
        Run(arguments + QStringList{QString::fromStdString("/output=" + (folder_ / "w.svr"))},
            "offscreen");
    ASSERT_EQ(window.exitCode, app::kExitOk) << window.errors;
    EXPECT_NE(window.errors.find("libQt6Widgets"), std::string::npos);
    const Result headless =
        Run(arguments +
            QStringList{"/nogui", QString::fromStdString("/output=" + (folder_ / "h.svr"))});
    ASSERT_EQ(headless.exitCode, app::kExitOk) << headless.errors;
    EXPECT_EQ(testing_support::FileBytes(folder_ / "w.svr"),
              testing_support::FileBytes(folder_ / "h.svr"));
}

// A data file whose numbers are text, or that is no text at all, is a failed open: the
// batch says why on standard error, writes nothing and ends with the open's code.
TEST_F(HeadlessProgramTest, ARefusedDataFileEndsTheBatchAsAFailedOpen) {
    const std::string example =
        testing_support::FileBytes(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontPushrodRocker.kgv");
    const auto replaced = [&example](const std::string& from, const std::string& to) {
        std::string text = example;
        ReplaceAll(text, from, to);
        return text;
    };
    std::string utf16 = "\xFF\xFE";
    for (const char c : example) {
        utf16 += std::string{c, '\0'};
    }
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } inputs[] = {
        {"LayoutWord", replaced("[SpringMechanism]\t6", "[SpringMechanism]\tabc"),
         "Type mismatch while reading SpringMechanism in "},
        {"MassBeyondTheRange", replaced("[Mass]\t680", "[Mass]\t1e309"),
         "Overflow while reading Mass in "},
        {"DriveShaftWord", replaced("[DriveShaftExists]\t0", "[DriveShaftExists]\tabc"),
         "Type mismatch while reading DriveShaftExists in "},
        {"Utf16Copy", utf16, "is not a suspension data file: it is not text."},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        const std::string corner = folder_ / (std::string(input.name) + ".kgv");
        testing_support::WriteBytes(corner, input.bytes);
        const std::string output = folder_ / "out.txt";
        const Result result = Run({"/nogui", QString::fromStdString("/input=" + corner),
                                   QString::fromStdString("/output=" + output), "/type=1"});
        EXPECT_EQ(result.exitCode, app::kExitOpenFailed);
        EXPECT_NE(result.errors.find(input.error), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("Version 3"), std::string::npos) << result.errors;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// Relative paths on the command line are kept by their absolute paths, so that a later
// run started in another folder still finds the file and the folders.
TEST_F(HeadlessProgramTest, RelativePathsAreKeptByTheirAbsolutePaths) {
    std::filesystem::create_directories(folder_ / "work/big");
    std::filesystem::copy_file(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv",
                               folder_ / "work/big/big.kgv");
    const Result result = Run({"/nogui", "/input=big/big.kgv", "/output=./out.txt", "/type=1"},
                              "xcb", folder_ / "work");
    ASSERT_EQ(result.exitCode, app::kExitOk) << result.errors;

    const std::string work = std::filesystem::canonical(folder_ / "work").string();
    app::SetSettingsFolder(folder_ / "config");
    EXPECT_EQ(app::GetSetting("MRU", "File1", ""), work + "/big/big.kgv");
    EXPECT_EQ(app::GetSetting("Options", "DataDir", ""), work + "/big/");
    EXPECT_EQ(app::GetSetting("Options", "ExportFilePath", ""), work + "/");
    app::SetSettingsFolder({});
}

// Batches at once that share one settings folder: each puts its input on top of the
// recent files as stored when it ends, so none is lost.
TEST_F(HeadlessProgramTest, BatchesAtOnceKeepEveryInputInTheRecentFiles) {
    constexpr int kBatches = app::kRecentFileCount;
    constexpr int kRounds = 3;
    std::vector<std::string> inputs;
    for (int k = 1; k <= kBatches; ++k) {
        const std::string corner = folder_ / ("corner" + halvo::GeneralText(k) + ".kgv");
        std::filesystem::copy_file(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv",
                                   corner);
        inputs.push_back(corner);
    }
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(folder_ / "config");
        std::vector<std::unique_ptr<QProcess>> batches;
        for (int k = 0; k < kBatches; ++k) {
            auto batch = std::make_unique<QProcess>();
            batch->setProcessEnvironment(app_testing::WithoutDisplay(folder_ / "config"));
            batch->start(BRENVEX_PATH,
                         {"/nogui", QString::fromStdString("/input=" + inputs[k]),
                          QString::fromStdString("/output=" + (folder_ / "out.txt")), "/type=1"});
            batches.push_back(std::move(batch));
        }
        for (const auto& batch : batches) {
            ASSERT_TRUE(batch->waitForFinished(30000));
            EXPECT_EQ(batch->exitCode(), app::kExitOk)
                << batch->readAllStandardError().toStdString();
        }
        app::SetSettingsFolder(folder_ / "config");
        std::vector<std::string> listed;
        for (int i = 1; i <= kBatches; ++i) {
            listed.push_back(app::GetSetting("MRU", "File" + halvo::GeneralText(i), ""));
        }
        EXPECT_EQ(app::GetSetting("MRU", "Count", ""), halvo::GeneralText(kBatches));
        app::SetSettingsFolder({});
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, inputs);
    }
}

TEST_F(HeadlessProgramTest, AnIncompleteBatchEndsWithItsMessageAndCode) {
    const std::string corner = std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv";
    const QString input = QString::fromStdString("/input=" + corner);
    const QString output = QString::fromStdString("/output=" + (folder_ / "out.txt"));
    for (const auto& [arguments, text] : std::vector<std::pair<QStringList, std::string>>{
             {{"/nogui", input}, "Error 10000 (No output filepath)"},
             {{"/nogui", QString::fromStdString("/input=" + (folder_ / "none.kgv")), output,
               "/type=1"},
              "Error 10000 (Invalid input filepath specified)"},
             {{"/nogui", input, "/output=out.txt", "/type=1"},
              "Error 10000 (Invalid output filepath)"},
             {{"/nogui", input, output}, "Error 10000 (No export type)"},
             {{"/nogui", input, output, "/type=9"}, "Error 10000 (Invalid export type)"},
             {{"/nogui", input, output, "/type=2"}, "Error 10000 (Invalid export table)"},
             {{"/nogui", "/nogui"}, "Error 457 (This key is already associated"}}) {
        SCOPED_TRACE(text);
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, app::kExitStartupError);
        EXPECT_NE(result.errors.find(text), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("platforms"), std::string::npos) << result.errors;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "config/Corvath Design/Kestrune.ini"));
}

// What a run killed while it wrote the settings leaves behind, and how the next batch
// finds its settings folder: nothing of it may stall or stop the batch.
class StartupFilesTest : public HeadlessProgramTest {
protected:
    std::string Organisation() const { return folder_ / "config/Corvath Design"; }
    std::string SettingsFile() const { return Organisation() + "/Kestrune.ini"; }
    std::string ListFolder() const { return Organisation() + "/Kestrune/Settings"; }

    Result RunBatch(const std::string& corner = Corner()) {
        return Run({"/nogui", QString::fromStdString("/input=" + corner),
                    QString::fromStdString("/output=" + Output()), "/type=1"});
    }
    static std::string Corner() {
        return std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv";
    }
    std::string Output() const { return folder_ / "out.txt"; }

    // A batch on another corner than the first, so that it has a recent file to write
    // into the settings, with how long it took.
    Result RunBatchOnAnotherCorner(std::chrono::steady_clock::duration& took) {
        std::filesystem::remove(Output());
        const std::string another = folder_ / "another.kgv";
        std::filesystem::copy_file(Corner(), another,
                                   std::filesystem::copy_options::overwrite_existing);
        const auto start = std::chrono::steady_clock::now();
        const Result result = RunBatch(another);
        took = std::chrono::steady_clock::now() - start;
        return result;
    }
};

// How a file beside the settings file was left.
enum class Left {
    Empty,                      // as made, nothing written into it
    NamingAnEndedOwner,         // naming a process that has ended as its owner
    ByAWriteKilledAtItsRename,  // the temporary file of a write of the file named
};

struct LeftFileCase {
    const char* name;
    std::string file;  // beside the settings file; "~" stands for an ended process's id
    Left how;
    bool removed;  // gone once the batch has written the settings
};

class LeftSettingsFileTest : public StartupFilesTest,
                             public ::testing::WithParamInterface<LeftFileCase> {};

// A kill between a lock file's making and its owner's writing leaves it empty; one later
// leaves it naming a process that has ended. A write killed at its rename leaves its
// temporary file. None of these may hold the next batch, and each is gone after it.
TEST_P(LeftSettingsFileTest, CostsTheNextBatchNothing) {
    const LeftFileCase& c = GetParam();
    ASSERT_EQ(RunBatch().exitCode, app::kExitOk);
    std::string name = c.file;
    if (const std::size_t at = name.find("~-"); at != std::string::npos) {
        name.insert(at + 1,
                    halvo::Hex(static_cast<std::uint64_t>(testing_support::EndedProcess())));
    }
    std::string left = Organisation() + "/" + name;
    if (c.how == Left::ByAWriteKilledAtItsRename) {
        left = testing_support::LeftByAWriteKilledAtItsRename(left);
    } else {
        testing_support::WriteBytes(
            left, c.how == Left::NamingAnEndedOwner
                      ? std::to_string(testing_support::EndedProcess()) + "\nbrenvex\n\n"
                      : std::string());
    }
    std::chrono::steady_clock::duration took{};
    const Result result = RunBatchOnAnotherCorner(took);
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(std::filesystem::exists(left), !c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, LeftSettingsFileTest,
    ::testing::Values(
        LeftFileCase{"EmptyStoreLock", "Kestrune.ini.lock", Left::Empty, true},
        LeftFileCase{"StoreLockOfAnEndedRun", "Kestrune.ini.lock", Left::NamingAnEndedOwner, true},
        // No lock the program takes: the user's, or no one's it can tell.
        LeftFileCase{"EmptyFileOfALockLikeName", "Kestrune.ini.update.lock", Left::Empty, false},
        LeftFileCase{"FileOfALockLikeNameWithAnEndedId", "Kestrune.ini.update.lock",
                     Left::NamingAnEndedOwner, false},
        LeftFileCase{"TemporaryOfAnEndedWrite", "Kestrune.ini", Left::ByAWriteKilledAtItsRename,
                     true},
        // Named as a user may name a copy: never the program's to remove.
        LeftFileCase{"UsersCopy", "Kestrune.ini.Ab3xYz", Left::Empty, false},
        LeftFileCase{"UsersCopyNamedLikeATemporaryFile", ".Kestrune.ini.~123-1", Left::Empty,
                     false},
        LeftFileCase{"UsersCopyNamedAfterAnEndedProcess", ".Kestrune.ini.~-1", Left::Empty, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Lock files a kill left go at the next start, also when that batch has nothing to write.
TEST_F(StartupFilesTest, LeftLockFilesGoWithABatchThatChangesNothing) {
    ASSERT_EQ(RunBatch().exitCode, app::kExitOk);
    const std::string before = testing_support::FileBytes(SettingsFile());
    testing_support::WriteBytes(SettingsFile() + ".lock", "");
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_EQ(testing_support::FileBytes(SettingsFile()), before);
    EXPECT_EQ(testing_support::FolderNames(Organisation()),
              (std::vector<std::string>{"Kestrune", "Kestrune.ini"}));
}

// A batch closes twice, by its own end and by the main window's unload, and tries each
// unsaved write again: a list and settings that cannot be written are each said once.
TEST_F(StartupFilesTest, AWriteThatFailsIsSaidOnce) {
    std::filesystem::create_directories(ListFolder() + "/exporttables.txt");
    std::filesystem::create_directories(SettingsFile());
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    for (const std::string& said : {"An error occurred while writing file: " + ListFolder() +
                                        "/exporttables.txt\nError was: Path/File access error\n",
                                    "The settings could not be saved to " + SettingsFile() +
                                        ".\nError was: Path/File access error\n"}) {
        const std::size_t at = result.errors.find(said);
        EXPECT_NE(at, std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find(said, at + 1), std::string::npos) << result.errors;
    }
}

// Files of the user's beside the export and beside the settings file, named as temporary
// files of any file were named, and as the export's and the settings file's would be
// without the writer's machine, stay through a batch that writes both.
TEST_F(StartupFilesTest, FilesOfTheUsersBesideTheExportAndTheSettingsStay) {
    ASSERT_EQ(RunBatch().exitCode, app::kExitOk);
    const std::string ended =
        halvo::Hex(static_cast<std::uint64_t>(testing_support::EndedProcess()));
    const std::vector<std::string> files = {
        folder_ / ".report.txt.~7B-2",
        folder_ / ".notes.md.~1F4-1",
        folder_ / (".report.txt.~" + ended + "-1"),
        folder_ / (".out.txt.~" + ended + "-1"),
        Organisation() + "/.Kestrune.ini.~123-1",
        Organisation() + "/.Kestrune.ini.~" + ended + "-2",
    };
    for (const std::string& file : files) {
        testing_support::WriteBytes(file, "the user's");
    }
    const std::string settingsBefore = testing_support::FileBytes(SettingsFile());

    std::chrono::steady_clock::duration took{};
    const Result result = RunBatchOnAnotherCorner(took);

    ASSERT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_NE(testing_support::FileBytes(SettingsFile()), settingsBefore);
    for (const std::string& file : files) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

// A run stopped (Ctrl+Z) while it holds the settings lock holds no batch beside it for
// longer than a bounded wait: the batch waits about 10 s, exports as usual, says its
// settings were not saved, and leaves the settings file as it was.
TEST_F(StartupFilesTest, ABatchBesideAStoppedRunWaitsABoundedTime) {
    ASSERT_EQ(RunBatch().exitCode, app::kExitOk);
    const std::string before = testing_support::FileBytes(SettingsFile());
    const testing_support::LockHolder holder(SettingsFile() + ".lock",
                                             testing_support::LockHolder::StopHere);
    holder.WaitStopped();
    std::chrono::steady_clock::duration took{};
    const Result result = RunBatchOnAnotherCorner(took);

    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_GE(took, std::chrono::seconds(9));
    EXPECT_LT(took, std::chrono::seconds(20));
    const std::string said = app::kSettingsInUseMessage;
    const std::size_t at = result.errors.find(said);
    EXPECT_NE(at, std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.find(said, at + 1), std::string::npos) << result.errors;
    EXPECT_EQ(testing_support::FileBytes(SettingsFile()), before);
}

// A pipe in the settings file's place would hold the batch until it was killed.
TEST_F(StartupFilesTest, ASettingsFileThatIsAPipeIsPassedOverAndLeftAlone) {
    std::filesystem::create_directories(Organisation());
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_NE(result.errors.find("The settings file " + SettingsFile() +
                                 " is not a regular file: the default settings are used, and "
                                 "the file is left as it is."),
              std::string::npos)
        << result.errors;
    EXPECT_TRUE(std::filesystem::is_fifo(SettingsFile()));
}

// A file where the settings folder must be stops the start, and the message says where.
TEST_F(StartupFilesTest, ASettingsFolderBlockedByAFileIsNamed) {
    std::filesystem::create_directories(Organisation());
    testing_support::WriteBytes(Organisation() + "/Kestrune", "not a folder");
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitStartupError);
    EXPECT_NE(result.errors.find("Error 76 (Path not found: " + ListFolder() +
                                 "/) in procedure AppStart of Module MSusp"),
              std::string::npos)
        << result.errors;
}

struct DamagedListCase {
    const char* name;
    const char* file;
    const char* text;
    const char* reason;
};

class DamagedListBatchTest : public StartupFilesTest,
                             public ::testing::WithParamInterface<DamagedListCase> {};

// A damaged list stops no batch: the batch runs on the default list, says which file is
// wrong and why, keeps the file under another name and saves a sound list at its end.
TEST_P(DamagedListBatchTest, RunsOnTheDefaultListAndKeepsTheFile) {
    const DamagedListCase& c = GetParam();
    const std::string list = ListFolder() + "/" + c.file;
    std::filesystem::create_directories(ListFolder());
    testing_support::WriteBytes(list, c.text);
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_NE(result.errors.find("The list file " + list + " is damaged (" + c.reason +
                                 "): the default list is used, and the file is kept as " + list +
                                 ".damaged."),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(testing_support::FileBytes(list + ".damaged"), c.text);
    ASSERT_TRUE(std::filesystem::exists(list));

    const Result next = RunBatch();
    EXPECT_EQ(next.exitCode, app::kExitOk);
    EXPECT_EQ(next.errors.find("is damaged"), std::string::npos) << next.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedListBatchTest,
    ::testing::Values(DamagedListCase{"CustomChannels", "customchannels.txt",
                                      "[COUNT]\t0\r\nx\t1\r\n",
                                      "the field COUNT holds more than one value"},
                      DamagedListCase{"ExportTables", "exporttables.txt",
                                      "[Link Loads]\tTrue\tabc\r\n",
                                      "the field Link Loads holds more than one value"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list that has not changed needs no write: read-only lists that hold what the batch
// would write cost it no message.
TEST_F(StartupFilesTest, ReadOnlyListsThatHoldTheListsAreLeftWithoutAMessage) {
    ASSERT_EQ(RunBatch().exitCode, app::kExitOk);
    for (const char* file : {"customchannels.txt", "exporttables.txt"}) {
        std::filesystem::permissions(ListFolder() + "/" + file, std::filesystem::perms::owner_read);
    }
    const Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk);
    EXPECT_EQ(result.errors.find("An error occurred"), std::string::npos) << result.errors;
}

struct LeftListCase {
    const char* name;
    const char* text;
    std::filesystem::perms fileMode;
    std::filesystem::perms folderMode;
    const char* before;  // what standard error holds before the list's path
    const char* after;   // and after it
};

void PrintTo(const LeftListCase& c, std::ostream* os) { *os << c.name; }

// An older channel list in the program folder is taken over only while the user has no
// list of channels: one that is no list at all is kept aside, a sound one is taken over and
// removed. One found later beside the user's own list of channels 5, 7 and 12 (put back,
// or brought by an install) is left as it is, and the user's list stays.
TEST_F(StartupFilesTest, AnOlderListIsTakenOverOnlyWhileTheUserHasNoList) {
    const std::string programFolder = folder_ / "program";
    std::filesystem::create_directories(programFolder);
    program_ = programFolder + "/brenvex";
    std::filesystem::copy_file(BRENVEX_PATH, program_);
    const std::string older = programFolder + "/customchannels.txt";
    const std::string list = ListFolder() + "/customchannels.txt";
    testing_support::WriteBytes(older, "garbage\n");
    Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_NE(result.errors.find("The older list file " + older +
                                 " is damaged (no field can be read from it): it is not taken "
                                 "over, and the file is kept as " +
                                 older + ".damaged."),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(testing_support::FileBytes(older + ".damaged"), "garbage\n");

    std::filesystem::remove(list);
    const std::string olderText = "[Camber Angle]\tTrue\r\n";
    testing_support::WriteBytes(older, olderText);
    result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_NE(result.errors.find("The older list file " + older + " is taken over into " + list +
                                 " and removed."),
              std::string::npos)
        << result.errors;
    EXPECT_FALSE(std::filesystem::exists(older));
    EXPECT_NE(testing_support::FileBytes(list).find("[COUNT]\t1\r\n[0]\t14\r\n"),
              std::string::npos);

    const std::string usersList =
        "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n[COUNT]\t3\r\n"
        "[0]\t5\r\n[1]\t7\r\n[2]\t12\r\n\r\n";
    testing_support::WriteBytes(list, usersList);
    testing_support::WriteBytes(older, olderText);
    result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_EQ(result.errors.find("older list file"), std::string::npos) << result.errors;
    EXPECT_EQ(testing_support::FileBytes(list), usersList);
    EXPECT_EQ(testing_support::FileBytes(older), olderText);
}

// In an installed program's folder, which the user may not write, an older channel list
// can be neither removed nor kept aside: it is taken over once, while the user has no list
// of that name, and the list written from it at once is the record. The user's list set
// after it stays, with the settings read-only and with the settings deleted.
TEST_F(StartupFilesTest, AnOlderListTheUserMayNotRemoveIsTakenOverOnceWhateverTheSettings) {
    const testing_support::AsNormalUser normalUser({folder_.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const std::string programFolder = folder_ / "program";
    std::filesystem::create_directories(programFolder);
    program_ = programFolder + "/brenvex";
    std::filesystem::copy_file(BRENVEX_PATH, program_);
    const std::string older = programFolder + "/customchannels.txt";
    const std::string olderText = "[Camber Angle]\tTrue\r\n[Caster Angle]\tTrue\r\n";
    testing_support::WriteBytes(older, olderText);
    std::filesystem::permissions(
        programFolder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::create_directories(Organisation());
    testing_support::WriteBytes(SettingsFile(), "[Options]\nDrawAxes=True\n");
    std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read);
    const std::string list = ListFolder() + "/customchannels.txt";

    Result result = RunBatch();
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_NE(result.errors.find("The older list file " + older + " is taken over into " + list +
                                 ". It could not be removed (Permission denied)"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(testing_support::FileBytes(list).find("[COUNT]\t2\r\n[0]\t14\r\n[1]\t15\r\n"),
              std::string::npos);

    const std::string usersList =
        "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM EXPORT LIST 2.0\r\n[COUNT]\t3\r\n"
        "[0]\t5\r\n[1]\t7\r\n[2]\t12\r\n\r\n";
    testing_support::WriteBytes(list, usersList);
    for (const char* settings : {"ReadOnly", "Deleted"}) {
        SCOPED_TRACE(settings);
        if (std::string(settings) == "Deleted") {
            std::filesystem::remove(SettingsFile());
        }
        result = RunBatch();
        EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
        EXPECT_EQ(result.errors.find("older list file"), std::string::npos) << result.errors;
        EXPECT_EQ(testing_support::FileBytes(list), usersList);
    }
    EXPECT_EQ(testing_support::FileBytes(older), olderText);
    std::filesystem::permissions(programFolder, std::filesystem::perms::owner_all);
}

class LeftListBatchTest : public StartupFilesTest,
                          public ::testing::WithParamInterface<LeftListCase> {};

// A list the batch can neither read, nor keep under another name when it is damaged, is
// named, and left byte for byte as it was; the batch runs on the default list and ends
// with the code of its export.
TEST_P(LeftListBatchTest, IsSaidAndLeftAsItWas) {
    const testing_support::AsNormalUser normalUser({folder_.Path()});
    if (normalUser.RestRunsInChild()) {
        return;
    }
    const LeftListCase& c = GetParam();
    const std::string list = ListFolder() + "/exporttables.txt";
    std::filesystem::create_directories(ListFolder());
    testing_support::WriteBytes(list, c.text);
    std::filesystem::permissions(list, c.fileMode);
    std::filesystem::permissions(ListFolder(), c.folderMode);
    const Result result = RunBatch();
    std::filesystem::permissions(ListFolder(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(
        list, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(result.exitCode, app::kExitOk) << result.errors;
    EXPECT_TRUE(std::filesystem::exists(Output()));
    EXPECT_NE(result.errors.find(c.before + list + c.after), std::string::npos) << result.errors;
    EXPECT_EQ(testing_support::FileBytes(list), c.text);
    EXPECT_FALSE(std::filesystem::exists(list + ".damaged"));
}

constexpr auto kReadWrite =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

INSTANTIATE_TEST_SUITE_P(
    Lists, LeftListBatchTest,
    ::testing::Values(
        LeftListCase{"Unreadable", "[Link Loads]\tTrue\r\n", std::filesystem::perms::owner_write,
                     std::filesystem::perms::owner_all, "An error occurred while reading file: ",
                     "\nError was: Permission denied\nThe default list is used, and this run does "
                     "not save the list."},
        LeftListCase{"DamagedInAReadOnlyFolder", "[Link Loads]\tyes\r\n", kReadWrite,
                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                     "The list file ",
                     " is damaged (the field FILEVERSION is missing): the default list is used. "
                     "It could not be kept under another name, so it is left as it is and this "
                     "run does not save the list."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
