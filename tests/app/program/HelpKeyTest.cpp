// F1 as the window system delivers it, through the application and its shortcuts to the
// control with the focus: in each window that carries a help context id it opens that
// window's topic, owned by the window; in the main window it stays Help Topics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <string>

#include "CaseNames.h"
#include "MLibHelp.h"
#include "WiredWindowFixture.h"
#include "frmAdjust.h"
#include "frmCustomChannels.h"
#include "frmEditGeometry.h"
#include "frmExport.h"
#include "frmOptions.h"
#include "frmPrint.h"

namespace {

using testing_support::PrintTo;

struct HelpKeyCase {
    const char* name;
    const char* window;            // the object name of the window F1 is pressed in
    void (app::frmMain::*open)();  // the menu command that shows it; none for the main window
    const char* page;              // the page the help window then shows
    int contextId;                 // the window's own; 0 for none
};

class HelpKeyTest : public shell_testing::ExampleWindowTest,
                    public ::testing::WithParamInterface<HelpKeyCase> {
protected:
    void SetUp() override {
        ExampleWindowTest::SetUp();
        app::SetHelpFile(std::string(KESTRUNE_SOURCE_DIR) + "/help", true);
        main_->show();
    }

    void TearDown() override {
        delete app::HelpWindow();
        app::SetHelpFile({}, true);
        app::frmEditGeometry::UnloadEditor();
        app::frmAdjust::UnloadAdjust();
        ExampleWindowTest::TearDown();
    }

    // Opens the window through its command, makes it the active window and presses F1
    // there once it is up (inside its own event loop when it is modal); then closes it.
    void PressF1(const HelpKeyCase& c) {
        bool pressed = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->objectName() == c.window) {
                    window = w;
                }
            }
            if (pressed || window == nullptr) {
                return;
            }
            pressed = true;
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << c.window;
            EXPECT_EQ(app::HelpContextId(*window), c.contextId);
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F1);
            auto* help = qobject_cast<QTextBrowser*>(app::HelpWindow());
            if (help != nullptr) {
                EXPECT_TRUE(help->isVisible());
                EXPECT_EQ(help->parentWidget(), window);
                shown_ = QFileInfo(help->source().toLocalFile()).fileName().toStdString();
                delete help;
            }
            if (window != main_) {
                window->close();
            }
        });
        poll.start();
        if (c.open != nullptr) {
            (main_->*c.open)();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed; }, 5000)) << c.window << " never showed";
    }

    std::string shown_;
};

TEST_P(HelpKeyTest, F1OpensTheTopicOfTheWindowItIsPressedIn) {
    const HelpKeyCase& c = GetParam();
    PressF1(c);
    EXPECT_EQ(shown_, c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpKeyTest,
    ::testing::Values(HelpKeyCase{"Options", "frmOptions", &app::frmMain::mnuTOptions_Click,
                                  "253.html", app::frmOptions::kHelpContextId},
                      HelpKeyCase{"AdjustGeometry", "frmAdjust", &app::frmMain::mnuSAdjust_Click,
                                  "221.html", app::frmAdjust::kHelpContextId},
                      HelpKeyCase{"ExportResults", "frmExport",
                                  &app::frmMain::mnuFExportCustom_Click, "222.html",
                                  app::frmExport::kHelpContextId},
                      HelpKeyCase{"DefineCustomTable", "frmCustomChannels",
                                  &app::frmMain::mnuTDefineCustom_Click, "233.html",
                                  app::frmCustomChannels::kHelpContextId},
                      HelpKeyCase{"Print", "frmPrint", &app::frmMain::mnuFPrint_Click, "223.html",
                                  app::frmPrint::kHelpContextId},
                      HelpKeyCase{"SuspensionProperties", "frmEditGeometry",
                                  &app::frmMain::mnuSEditGeometry_Click, "224.html",
                                  app::frmEditGeometry::kHelpContextId},
                      HelpKeyCase{"MainWindowHelpTopics", "frmMain", nullptr, "index.html", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
