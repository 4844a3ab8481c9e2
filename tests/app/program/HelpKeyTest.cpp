// F1 as the window system delivers it, through the application and its shortcuts to the
// control with the focus: in each window that carries a help context id it opens that
// window's topic, owned by the window; in the main window it stays Help Topics. Beside
// it, the help window under every modal window the program opens: still in the user's
// hands, while the main window waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "CaseNames.h"
#include "FileDialog.h"
#include "MLibHelp.h"
#include "MServices.h"
#include "Messages.h"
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

// The program's pages and its main window on the screen.
class HelpFixture : public shell_testing::ExampleWindowTest {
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

    static std::string PageOf(const QTextBrowser& help) {
        return QFileInfo(help.source().toLocalFile()).fileName().toStdString();
    }

    // Help Topics opened from the main window, once the window system has activated it.
    QPointer<QTextBrowser> OpenHelpTopics() {
        main_->mnuHContents_Click();
        QPointer<QTextBrowser> help = qobject_cast<QTextBrowser*>(app::HelpWindow());
        EXPECT_FALSE(help.isNull());
        EXPECT_TRUE(!help.isNull() && QTest::qWaitForWindowActive(help));
        return help;
    }
};

class HelpKeyTest : public HelpFixture, public ::testing::WithParamInterface<HelpKeyCase> {
protected:
    // Opens the window through its command, makes it the active window and presses F1
    // there once it is up (inside its own event loop when it is modal); hands the help
    // window to check_ while the window is still open, then closes the window unless it
    // is the main window; the help window stays. Without a check the key goes where the
    // window system sends it; with one, to the window's focus, as a help window still
    // being activated may draw the keyboard to itself.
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
                EXPECT_EQ(app::HelpOwner(), window);
                shown_ = PageOf(*help);
                if (check_) {
                    check_(*help);
                }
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
    std::function<void(QTextBrowser&)> check_;  // what a test asks of the help window shown
};

// A click on the page's link to `href`, as the window system delivers it: a window that a
// modal dialog blocks never sees it.
void ClickLink(QTextBrowser& help, const QString& href) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextDocument* page = help.document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (fragment.charFormat().anchorHref() != href) {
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
    ADD_FAILURE() << "no link to " << href.toStdString();
}

TEST_P(HelpKeyTest, F1OpensTheTopicOfTheWindowItIsPressedIn) {
    const HelpKeyCase& c = GetParam();
    PressF1(c);
    EXPECT_EQ(shown_, c.page);
}

// The help window the main window opened, still open when a window asks for its topic,
// becomes that window's: usable from it, a modal dialog too. When that window closes, the
// help window stays open and is the main window's again.
class HelpAlreadyOpenTest : public HelpKeyTest {};

TEST_P(HelpAlreadyOpenTest, F1GivesTheHelpWindowToTheWindowThatAsksUntilItCloses) {
    const HelpKeyCase& c = GetParam();
    // Shown, then activated by the window system: F1 must not reach it late.
    const QPointer<QTextBrowser> help = OpenHelpTopics();
    ASSERT_FALSE(help.isNull());
    ASSERT_EQ(app::HelpOwner(), main_);
    std::string afterClick;
    check_ = [&](QTextBrowser& shown) {
        EXPECT_EQ(&shown, help);  // the same window, not a second one
        ClickLink(shown, "index.html");
        afterClick = PageOf(shown);
    };
    PressF1(c);
    EXPECT_EQ(shown_, c.page);
    EXPECT_EQ(afterClick, "index.html");
    ASSERT_FALSE(help.isNull()) << "closed with " << c.window;
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(app::HelpOwner(), main_);
}

// A modal window the program opens while the help window is open, and how it is opened.
struct ModalCase {
    const char* name;
    std::function<void(app::frmMain& main)> open;  // returns when the window has closed
    bool helpActive;  // the help window, not the main window, is the active one before
};

// Counts the mouse presses that reach a window.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWindow& window) { window.installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return false;
    }
};

void ShowQtMessageBox(app::frmMain&) {
    (void)app::DefaultMessageBoxPresenter()({"Proceed?", halvo::kMsgYesNo, "Kestrune"});
}

// Help Topics opened from the main window and left open, then a modal window: the help
// window takes a click on a link, the main window takes none.
class HelpBesideModalTest : public HelpFixture, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(HelpBesideModalTest, TheHelpWindowTakesClicksAndTheMainWindowWaits) {
    const ModalCase& c = GetParam();
    const QPointer<QTextBrowser> help = OpenHelpTopics();
    ASSERT_FALSE(help.isNull());
    if (!c.helpActive) {
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    }
    PressCounter onMain(*main_->windowHandle());
    bool checked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (checked || modal == nullptr || !QTest::qWaitForWindowExposed(modal)) {
            return;
        }
        checked = true;
        ClickLink(*help, "253.html");
        EXPECT_EQ(PageOf(*help), "253.html");
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          main_->rect().center());
        EXPECT_EQ(onMain.presses, 0);
        // The keyboard goes to the help window when it is activated, and never stays with
        // the waiting main window.
        help->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        main_->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == modal; }));
        modal->reject();
    });
    poll.start();
    c.open(*main_);
    EXPECT_TRUE(checked) << c.name << " never showed";
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(app::HelpOwner(), main_);
}

const ModalCase kModalWindows[] = {
    {"Options", [](app::frmMain& main) { main.mnuTOptions_Click(); }, false},
    {"ExportResults", [](app::frmMain& main) { main.mnuFExportCustom_Click(); }, false},
    {"DefineCustomTable", [](app::frmMain& main) { main.mnuTDefineCustom_Click(); }, false},
    {"Print", [](app::frmMain& main) { main.mnuFPrint_Click(); }, false},
    {"MessageBox", ShowQtMessageBox, false},
    // A message raised while the user reads the help belongs to the window that owns it.
    {"MessageBoxOverActiveHelp", ShowQtMessageBox, true},
    {"FileDialog",
     [](app::frmMain& main) {
         const app::FileDialogPresenter previous = app::SetFileDialogPresenter(nullptr);
         std::string path;
         std::string title;
         std::string extension;
         std::int32_t filterIndex = 1;
         (void)app::GetFileName(&main, app::fdmOpen, "Text files|*.txt", KESTRUNE_SOURCE_DIR, path,
                                title, extension, true, filterIndex);
         app::SetFileDialogPresenter(previous);
     },
     false},
};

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
INSTANTIATE_TEST_SUITE_P(ModalWindows, HelpBesideModalTest, ::testing::ValuesIn(kModalWindows),
                         kCaseName);

}  // namespace
