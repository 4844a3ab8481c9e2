// F1 as the window system delivers it, through the application and its shortcuts to the
// control with the focus: in each window that carries a help context id it opens that
// window's topic, owned by the window; in the main window it stays Help Topics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <functional>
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
    // there once it is up (inside its own event loop when it is modal); hands the help
    // window to check_ while the window is still open, then closes both. Without a check
    // the key goes where the window system sends it; with one, to the window's focus, as
    // a help window still being activated may draw the keyboard to itself.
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
            QWidget* target = nullptr;
            if (check_) {
                target = window->focusWidget() != nullptr ? window->focusWidget() : window;
            }
            QTest::keyClick(target, Qt::Key_F1);
            auto* help = qobject_cast<QTextBrowser*>(app::HelpWindow());
            if (help != nullptr) {
                EXPECT_TRUE(help->isVisible());
                EXPECT_EQ(help->parentWidget(), window);
                shown_ = PageOf(*help);
                if (check_) {
                    check_(*help);
                }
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

    static std::string PageOf(const QTextBrowser& help) {
        return QFileInfo(help.source().toLocalFile()).fileName().toStdString();
    }

    std::string shown_;
    std::function<void(QTextBrowser&)> check_;  // what a test asks of the help window shown
};

// A click on the page's link to the contents, as the window system delivers it: a window
// that a modal dialog blocks never sees it.
void ClickContentsLink(QTextBrowser& help) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextDocument* page = help.document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (fragment.charFormat().anchorHref() != "index.html") {
                continue;
            }
            QTextCursor cursor(page);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            help.setTextCursor(cursor);
            help.ensureCursorVisible();
            const QPoint link = help.viewport()->mapTo(&help, help.cursorRect(cursor).center());
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, Qt::NoModifier, link);
            return;
        }
    }
    ADD_FAILURE() << "no link to the contents";
}

TEST_P(HelpKeyTest, F1OpensTheTopicOfTheWindowItIsPressedIn) {
    const HelpKeyCase& c = GetParam();
    PressF1(c);
    EXPECT_EQ(shown_, c.page);
}

// The help window the main window opened, still open when a window asks for its topic,
// becomes that window's: usable from it, a modal dialog too.
class HelpAlreadyOpenTest : public HelpKeyTest {};

TEST_P(HelpAlreadyOpenTest, F1GivesTheHelpWindowToTheWindowThatAsks) {
    const HelpKeyCase& c = GetParam();
    main_->mnuHContents_Click();
    auto* help = qobject_cast<QTextBrowser*>(app::HelpWindow());
    ASSERT_NE(help, nullptr);
    // Shown, then activated by the window system: F1 must not reach it late.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    ASSERT_EQ(help->parentWidget(), main_);
    std::string afterClick;
    check_ = [&](QTextBrowser& shown) {
        EXPECT_EQ(&shown, help);  // the same window, not a second one
        ClickContentsLink(shown);
        afterClick = PageOf(shown);
    };
    PressF1(c);
    EXPECT_EQ(shown_, c.page);
    EXPECT_EQ(afterClick, "index.html");
}

const HelpKeyCase kModalCases[] = {
    {"Options", "frmOptions", &app::frmMain::mnuTOptions_Click, "253.html",
     app::frmOptions::kHelpContextId},
    {"ExportResults", "frmExport", &app::frmMain::mnuFExportCustom_Click, "222.html",
     app::frmExport::kHelpContextId},
    {"DefineCustomTable", "frmCustomChannels", &app::frmMain::mnuTDefineCustom_Click, "233.html",
     app::frmCustomChannels::kHelpContextId},
    {"Print", "frmPrint", &app::frmMain::mnuFPrint_Click, "223.html",
     app::frmPrint::kHelpContextId},
};

const HelpKeyCase kOtherCases[] = {
    {"AdjustGeometry", "frmAdjust", &app::frmMain::mnuSAdjust_Click, "221.html",
     app::frmAdjust::kHelpContextId},
    {"SuspensionProperties", "frmEditGeometry", &app::frmMain::mnuSEditGeometry_Click, "224.html",
     app::frmEditGeometry::kHelpContextId},
    {"MainWindowHelpTopics", "frmMain", nullptr, "index.html", 0},
};

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(ModalDialogs, HelpKeyTest, ::testing::ValuesIn(kModalCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(OtherWindows, HelpKeyTest, ::testing::ValuesIn(kOtherCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(ModalDialogs, HelpAlreadyOpenTest, ::testing::ValuesIn(kModalCases),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(OtherWindows, HelpAlreadyOpenTest,
                         ::testing::ValuesIn(kOtherCases, kOtherCases + 2), kCaseName);

}  // namespace
