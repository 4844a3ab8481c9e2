// The program with its real modules: example corners opened in the main window and
// exported by the batch, so the wiring between the shell and the data, calculation,
// view and export modules is exercised end to end.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "MSusp.h"
#include "ShellFixture.h"
#include "TestFiles.h"
#include "frmMain.h"

namespace {

std::string Example(const std::string& name) {
    return std::string(KESTRUNE_EXAMPLES_DIR) + "/" + name;
}

// The shell with the program's own modules in place of the fakes.
class WiredWindowTest : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        app::InstallShellServices(app::DefaultShellServices());
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
    }

    std::string Cell(int row, int col) const {
        const QTableWidgetItem* item = main_->grdDisplay()->item(row, col);
        return item != nullptr ? item->text().toStdString() : std::string();
    }

    app::frmMain* main_ = nullptr;
};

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

// The program itself on a machine without a display.
class BatchRun : public ::testing::Test {
protected:
    int Run(const QStringList& args) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder_ / "config"));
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
                         ::testing::Values("FrontDoubleWishbone.kgv", "FrontPushrodRocker.kgv",
                                           "RearDoubleWishboneDriveshaft.kgv",
                                           "MacphersonStrut.kgv"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// SUSPVAR 2.2 interpolates against the spring length, which a corner without a spring
// does not have: the export fails and says why.
TEST_F(BatchRun, SuspvarOfACornerWithoutSpringFailsWithItsReason) {
    EXPECT_EQ(Run({"/nogui", QString::fromStdString("/input=" + Example("FrontDoubleWishbone.kgv")),
                   QString::fromStdString("/output=" + (folder_ / "s.txt")), "/type=6"}),
              app::kExitExportFailed);
    EXPECT_NE(stderr_.find("There was an error while exporting. \nError was: X values are "
                           "coincident"),
              std::string::npos)
        << stderr_;
}

}  // namespace
