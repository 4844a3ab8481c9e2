// The shell with the program's own modules in place of the fakes: the main window
// started interactively, the example corners at hand.
#pragma once

#include <QTableWidget>
#include <string>

#include "MSusp.h"
#include "ShellFixture.h"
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

    // A cell of the main window's result grid.
    std::string Cell(int row, int col) const {
        const QTableWidgetItem* item = main_->grdDisplay()->item(row, col);
        return item != nullptr ? item->text().toStdString() : std::string();
    }

    app::frmMain* main_ = nullptr;
};

}  // namespace shell_testing
