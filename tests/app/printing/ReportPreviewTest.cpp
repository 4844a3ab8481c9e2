// Where the preview puts its window: the whole window, frame included, over the screen's
// available area, so that its title bar stays on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "PrintFixture.h"
#include "ReportPreview.h"
#include "frmPrint.h"

namespace {

class PreviewWindowTest : public print_testing::PrintFixture {};

TEST_F(PreviewWindowTest, ThePreviewPutsItsFrameOnTheAvailableArea) {
    app::frmPrint dialog(main_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect framed = dialog.frameGeometry();
    ASSERT_NE(framed, dialog.geometry()) << "the platform gives the window no frame";
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    dialog.cmdPreview_Click();
    ASSERT_TRUE(dialog.InPreview());
    QTest::qWait(50);
    EXPECT_EQ(dialog.frameGeometry(), available);
    EXPECT_TRUE(available.contains(dialog.geometry()));

    dialog.cmdCancel_Click();  // back to the choices, where the dialog stood before
    EXPECT_FALSE(dialog.InPreview());
    EXPECT_EQ(dialog.frameGeometry(), framed);
}

}  // namespace
