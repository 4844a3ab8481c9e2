// The shell with the program's own modules in place of the fakes: the main window
// started interactively, the example corners at hand.
#pragma once

#include <QTableWidget>
#include <filesystem>
#include <string>

#include "MDisplay.h"
#include "MSusp.h"
#include "ShellFixture.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace shell_testing {

inline std::string Example(const std::string& name) {
    return std::string(KESTRUNE_EXAMPLES_DIR) + "/" + name;
}

class WiredWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        app::InstallShellServices(app::DefaultShellServices());
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
    }

    // A copy of the example corner in the test's folder, opened as File > Open would.
    void OpenExampleCopy(const std::string& name) {
        const std::string copy = folder_ / name;
        std::filesystem::copy_file(Example(name), copy);
        ASSERT_TRUE(main_->FileOpen(copy));
    }

    // A cell of the main window's result grid.
    std::string Cell(int row, int col) const {
        return main_->grdDisplay()->model()->index(row, col).data().toString().toStdString();
    }

    app::frmMain* main_ = nullptr;
};

// The main window at a working size with an example corner open and solved, the splash
// gone (the mouse reaches the window) and the views' remembered choices fresh.
class ExampleWindowTest : public WiredWindowTest {
protected:
    void SetUp() override {
        views::ResetDisplayViewMemory();
        WiredWindowTest::SetUp();
        app::frmAbout::Unload();
        OpenExampleCopy("FrontDoubleWishbone.kgv");
        if (HasFatalFailure()) {
            return;
        }
        main_->resize(900, 650);
    }

    void TearDown() override {
        views::ResetDisplayViewMemory();
        WiredWindowTest::TearDown();
    }
};

}  // namespace shell_testing
