// The About window as splash and as About box: who may close it, and that the main
// window is always usable again afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "AboutTexts.h"
#include "MServices.h"
#include "ShellFixture.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace {

using app::frmAbout;

// How long a window may take to become active, milliseconds.
constexpr int kActivationWait = 1000;

// The nested event loop keeps timers and posted events running while the test waits. A plain sleep
// would block the thread, and a window's own timer could not fire.
void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// sendEvent hands the event straight to the widget and returns after its handlers have run, so a
// test can check the window on the next line. The pointer position is a fixed local point, mapped
// to the screen as well, because a mouse event carries both.
void Mouse(QWidget* target, QEvent::Type type) {
    const QPointF at(10.0, 10.0);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Click(QWidget* target) {
    Mouse(target, QEvent::MouseButtonPress);
    Mouse(target, QEvent::MouseButtonRelease);
}

// A key press without a release is enough here, so the About box has to react to the press.
void Key(QWidget* target) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The program's own windows, started interactively.
class AboutWindowTest : public shell_testing::ShellFixture {
protected:
    // Order matters. Release comes before AppStart, so that a window left by an earlier test is
    // gone and the splash found afterwards is the one that start-up showed. main_ can be fetched
    // only once AppStart has succeeded, hence the ASSERT.
    void SetUp() override {
        ShellFixture::SetUp();
        frmAbout::Release();
        app::InstallShellServices(app::DefaultShellServices());
        EXPECT_FALSE(frmAbout::IsShowing());
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
    }
    // The presenter is cleared because a test may have installed a lambda that refers to a local
    // variable of its body, which no longer exists at this point.
    void TearDown() override {
        app::SetMessageBoxPresenter(nullptr);
        app::SetSplashCloser(nullptr);
        ShellFixture::TearDown();
    }
    app::frmMain* main_ = nullptr;
};

TEST_F(AboutWindowTest, SplashIgnoresClicksAndKeysAndClosesOnItsTimer) {
    ASSERT_TRUE(frmAbout::IsShowing());  // start-up showed it
    frmAbout::Load(60, main_, false);
    frmAbout* splash = frmAbout::Current();
    EXPECT_FALSE(main_->isEnabled());
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->imgMain()->cursor().shape(), Qt::ArrowCursor);
    Click(splash->imgMain());
    Key(splash);
    EXPECT_TRUE(frmAbout::IsShowing());
    // 150 ms is well past the 60 ms given to Load, so the splash timer has fired by the time the
    // loop ends.
    Wait(150);
    EXPECT_FALSE(frmAbout::IsShowing());
    EXPECT_TRUE(main_->isEnabled());
}

// The 10000 ms given to Load keeps the timer out of play, so a closed window here is the work of
// the double click or of the message.
TEST_F(AboutWindowTest, SplashClosesOnADoubleClickOrAMessage) {
    frmAbout::Load(10000, main_, false);
    Mouse(frmAbout::Current()->imgMain(), QEvent::MouseButtonDblClick);
    EXPECT_FALSE(frmAbout::IsShowing());
    EXPECT_TRUE(main_->isEnabled());

    frmAbout::Load(10000, main_, false);
    // Starts as true so that the test also fails if the presenter is never called.
    bool showingWhenAsked = true;
    app::SetMessageBoxPresenter([&showingWhenAsked](const app::MessageBoxRequest&) {
        showingWhenAsked = frmAbout::IsShowing();
        return 1;
    });
    // The presenter runs inside this call. It sees the splash already gone, so the splash is
    // closed before the message is presented and cannot cover it.
    app::ShowMessageBox("Calculations could not be completed.", 48, "");
    EXPECT_FALSE(showingWhenAsked);
    EXPECT_TRUE(main_->isEnabled());
}

TEST_F(AboutWindowTest, AboutFromTheHelpMenuClosesOnAClickOrAKey) {
    // Start-up left the splash showing; it is unloaded first so that Current() below is the window
    // opened by the menu.
    frmAbout::Unload();
    main_->mnuHSub_Click();
    frmAbout* about = frmAbout::Current();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(main_->isEnabled());
    // The hand marks a picture that reacts to a click; the splash keeps the arrow.
    EXPECT_EQ(about->imgMain()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about->labProductName()->text().toStdString(), "Kestrune");
    EXPECT_EQ(about->lblVersion()->text().toStdString(), " 5.4");
    EXPECT_EQ(about->labBuild()->text().toStdString(), "Build 5");
    EXPECT_FALSE(about->labCopyright()->text().isEmpty());
    Click(about->imgMain());
    EXPECT_FALSE(frmAbout::IsShowing());
    EXPECT_TRUE(main_->isEnabled());

    main_->mnuHSub_Click();
    Key(frmAbout::Current());
    EXPECT_FALSE(frmAbout::IsShowing());
    EXPECT_TRUE(main_->isEnabled());
}

// A window manager need not activate a frameless tool window when it shows: the About box
// asks for the keyboard itself, so a key alone closes it and gives the keyboard back.
TEST_F(AboutWindowTest, AboutTakesTheKeyboardSoThatAKeyAloneClosesIt) {
    frmAbout::Unload();
    // The main window is made active first, so that the last check shows the keyboard coming back
    // to it.
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_, kActivationWait));
    main_->mnuHSub_Click();
    frmAbout* about = frmAbout::Current();
    ASSERT_NE(about, nullptr);
    // Activation is asynchronous. Without this wait focusWindow() below could still be the main
    // window, or null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(about, kActivationWait));
    EXPECT_TRUE(about->hasFocus());

    // Where the keyboard goes, as a key pressed on the keyboard would.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
    EXPECT_FALSE(frmAbout::IsShowing());
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main_, kActivationWait));
}

// With empty comments the separating blank stays, so \"\" with 5 and 4 gives \" 5.4\", while
// \"Beta\" with 12 and 0 gives \"Beta 12.0\".
TEST(AboutTexts, VersionLineIsTheCommentsABlankAndMajorDotMinor) {
    const app::AboutTexts texts = app::MakeAboutTexts("", 5, 4, 5, "(c) Corvath");
    EXPECT_EQ(texts.version, " 5.4");
    EXPECT_EQ(texts.build, "Build 5");
    EXPECT_EQ(app::MakeAboutTexts("Beta", 12, 0, 31, "").version, "Beta 12.0");
}

}  // namespace
