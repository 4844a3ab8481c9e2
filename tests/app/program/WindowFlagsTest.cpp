// Each dialog's border as its window line has it: the kind of window, its owner, whether
// the user can resize it, and no minimise or maximise button on any of them.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "CaseNames.h"
#include "WiredWindowFixture.h"
#include "frmAbout.h"
#include "frmAdjust.h"
#include "frmCustomChannels.h"
#include "frmEditGeometry.h"
#include "frmExport.h"
#include "frmOptions.h"
#include "frmPrint.h"

namespace {

using testing_support::PrintTo;

enum class Border {
    Fixed,     // a dialog frame the user cannot resize
    Unstated,  // the window line says nothing of it
    None,      // no border and no title bar
};

enum class Owner { Main, None };

// Shows the window with the main window as the owner where it takes one; the window
// shown, and what closes it again.
struct Shown {
    QWidget* window = nullptr;
    std::function<void()> close;
};

struct WindowCase {
    const char* name;
    std::function<Shown(app::frmMain& main)> show;
    Border border;
    Owner owner;
};

template <typename Dialog>
Shown OwnDialog(app::frmMain& main) {
    auto dialog = std::make_shared<Dialog>(&main);
    dialog->show();
    return {dialog.get(), [dialog] { dialog->hide(); }};
}

class WindowFlagsTest : public shell_testing::ExampleWindowTest,
                        public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowFlagsTest, BorderAndOwnerAreThoseOfTheWindowLine) {
    const WindowCase& c = GetParam();
    const Shown shown = c.show(*main_);
    ASSERT_NE(shown.window, nullptr);
    const QWidget& window = *shown.window;
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    switch (c.border) {
        case Border::Fixed:
            EXPECT_EQ(window.windowType(), Qt::Dialog);
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
            EXPECT_EQ(window.minimumSize(), window.maximumSize());
            EXPECT_EQ(window.size(), window.minimumSize());
            break;
        case Border::Unstated:
            EXPECT_EQ(window.windowType(), Qt::Dialog);
            break;
        case Border::None:
            EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
            // A tool window is not shown in the task bar.
            EXPECT_EQ(window.windowType(), Qt::Tool);
            break;
    }
    EXPECT_EQ(window.parentWidget(), c.owner == Owner::Main ? main_ : nullptr);
    shown.close();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, WindowFlagsTest,
    ::testing::Values(
        WindowCase{"ExportResults",
                   [](app::frmMain&) {
                       auto dialog = std::make_shared<app::frmExport>();
                       dialog->show();
                       return Shown{dialog.get(), [dialog] { dialog->hide(); }};
                   },
                   Border::Fixed, Owner::None},
        WindowCase{
            "AdjustGeometry",
            [](app::frmMain& main) {
                app::frmAdjust::ShowAdjust(&main);
                return Shown{app::frmAdjust::Instance(), [] { app::frmAdjust::UnloadAdjust(); }};
            },
            Border::Fixed, Owner::Main},
        WindowCase{"SuspensionProperties",
                   [](app::frmMain& main) {
                       app::frmEditGeometry::ShowEditor(&main);
                       return Shown{app::frmEditGeometry::Instance(),
                                    [] { app::frmEditGeometry::UnloadEditor(); }};
                   },
                   Border::Fixed, Owner::Main},
        WindowCase{"Options", OwnDialog<app::frmOptions>, Border::Unstated, Owner::Main},
        WindowCase{"DefineCustomTable", OwnDialog<app::frmCustomChannels>, Border::Unstated,
                   Owner::Main},
        WindowCase{"Print", OwnDialog<app::frmPrint>, Border::Unstated, Owner::Main},
        WindowCase{"About",
                   [](app::frmMain& main) {
                       app::frmAbout::Load(0, &main, true);
                       return Shown{app::frmAbout::Current(), [] { app::frmAbout::Unload(); }};
                   },
                   Border::None, Owner::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
