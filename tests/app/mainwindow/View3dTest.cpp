// The 3-D view in the main window with the program's own modules: an example corner
// solved and drawn in the picture pane, redrawn once per step and once per resize burst,
// and sent to a DXF file from the File menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "DxfExport.h"
#include "MDisplay.h"
#include "PicturePane.h"
#include "TestFiles.h"
#include "ViewStripWidget.h"
#include "WiredWindowFixture.h"
#include "frmMain.h"

namespace {

using namespace engine;

// Axes 3, wishbones and trackrod 7, upright 3, wheel circle 36, radius line and stub axle.
constexpr std::size_t kLinesWithAxes = 3 + 7 + 3 + 36 + 2;
constexpr std::size_t kDividers = 2;

class View3dTest : public shell_testing::ExampleWindowTest {
protected:
    void SetUp() override {
        ExampleWindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The redraw after the resize.
        QApplication::processEvents();
        Settings.ViewState.DrawAxes = true;
        Settings.ViewState.ViewType = vt3dView;
        main_->RefreshGUI(false);
    }

    const app::PicturePane& Pane() const { return *main_->picResults(); }
};

TEST_F(View3dTest, DrawsTheCornerInFourViewsWithTheLegend) {
    const app::PicturePane& pane = Pane();
    EXPECT_TRUE(pane.isVisibleTo(main_));
    ASSERT_TRUE(pane.ShowsDrawing());
    EXPECT_EQ(pane.Picture().Lines().size(), 4 * kLinesWithAxes + kDividers);
    // Three axis labels in each view, then the legend of a corner without spring.
    ASSERT_EQ(pane.Picture().Texts().size(), 4u * 3u + 6u);
    EXPECT_EQ(pane.Picture().Texts()[12].text, "   Stub Axle & Wheel");
    EXPECT_EQ(pane.Picture().Texts().back().text, "   Spring");
    // The pane's own size in twips.
    EXPECT_EQ(pane.Picture().ScaleWidth(), pane.width() * 15.0);
    EXPECT_EQ(pane.Picture().ScaleHeight(), -pane.height() * 15.0);

    // The axes box takes them away at once.
    main_->chk3dDrawAxes()->setChecked(false);
    EXPECT_EQ(Pane().Picture().Lines().size(), 4 * (kLinesWithAxes - 3) + kDividers);
    EXPECT_TRUE(Pane().Picture().Texts().size() == 6u);

    // Another view leaves no wireframe behind.
    Settings.ViewState.ViewType = vtLinkLengths;
    main_->RefreshGUI(false);
    EXPECT_FALSE(Pane().ShowsDrawing());
}

TEST_F(View3dTest, ChoosingAnotherWheelPositionRedrawsOnceInTheSameFrame) {
    Settings.ViewState.ThreeDAutoScale = false;
    main_->RefreshGUI(false);
    const views::PictureLine axisBefore = Pane().Picture().Lines()[0];
    const views::PictureLine before = Pane().Picture().Lines()[kLinesWithAxes + 3];
    const int draws = Pane().DrawCount();
    QComboBox* wheel = main_->Strip()->cboWheel();
    ASSERT_GT(wheel->count(), 1);
    wheel->setCurrentIndex(0);
    EXPECT_EQ(Pane().DrawCount(), draws + 1);
    EXPECT_EQ(Settings.ViewState.ViewWheelIdx, 2);
    // The axes stay where they were in the oblique view; the side view's wishbone moved.
    EXPECT_EQ(Pane().Picture().Lines()[0].x2, axisBefore.x2);
    EXPECT_EQ(Pane().Picture().Lines()[0].y2, axisBefore.y2);
    const views::PictureLine after = Pane().Picture().Lines()[kLinesWithAxes + 3];
    EXPECT_NE(after.y2, before.y2);
}

TEST_F(View3dTest, ABurstOfResizeEventsRedrawsOnce) {
    const int draws = Pane().DrawCount();
    for (int width = 901; width <= 905; ++width) {
        main_->resize(width, 650);
        QResizeEvent event(QSize(width, 650), QSize(width - 1, 650));
        QApplication::sendEvent(main_, &event);
    }
    EXPECT_EQ(Pane().DrawCount(), draws);
    QApplication::processEvents();
    EXPECT_EQ(Pane().DrawCount(), draws + 1);
    EXPECT_EQ(Pane().Picture().ScaleWidth(), Pane().width() * 15.0);
}

// ---- Painting ----

// The colours of the wireframe (components, axes, dividers) and the black background.
const std::set<QRgb>& WireframeColours() {
    static const std::set<QRgb> colours{
        qRgb(0, 0, 0),     qRgb(255, 128, 0),   qRgb(0, 0, 255),     qRgb(0, 255, 0),
        qRgb(255, 0, 0),   qRgb(255, 255, 255), qRgb(255, 0, 255),   qRgb(255, 255, 0),
        qRgb(0, 255, 255), qRgb(175, 128, 255), qRgb(150, 150, 150), qRgb(192, 192, 192)};
    return colours;
}

// One-pixel lines land on whole pixels in exactly their colour: the dividers are one column
// and one row of (192, 192, 192), and no pixel of the drawing is a blend of two colours.
TEST_F(View3dTest, LinesAreOnePixelWideInExactlyTheirColours) {
    main_->chk3dDrawAxes()->setChecked(false);  // the axis labels are text
    app::PicturePane& pane = *main_->picResults();
    pane.resize(800, 600);  // even: half the width is a pixel edge, where smoothing smears
    pane.ShowView3d();
    const QImage image = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(800, 600));
    const QRgb divider = qRgb(192, 192, 192);

    int dividerColumn = 0;
    int dividerRow = 0;
    for (int y = 0; y < image.height(); ++y) {
        dividerColumn += image.pixel(400, y) == divider ? 1 : 0;
    }
    for (int x = 0; x < image.width(); ++x) {
        dividerRow += image.pixel(x, 300) == divider ? 1 : 0;
    }
    // Wireframe lines cross the dividers here and there.
    EXPECT_GT(dividerColumn, image.height() * 9 / 10);
    EXPECT_GT(dividerRow, image.width() * 9 / 10);

    // Below the legend's line of text.
    const int legendHeight = QFontMetrics(pane.font()).height() + 1;
    std::map<QRgb, int> strangers;
    for (int y = legendHeight; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (WireframeColours().count(image.pixel(x, y)) == 0) {
                ++strangers[image.pixel(x, y)];
            }
        }
    }
    EXPECT_TRUE(strangers.empty()) << strangers.size() << " colours not of the wireframe, first "
                                   << QColor(strangers.begin()->first).name().toStdString();
}

// ---- File > Export > DXF Geometry ----

TEST_F(View3dTest, ExportWritesTheShownPositionAndCancelWritesNothing) {
    const std::string path = folder_ / "corner.dxf";
    Settings.ExportOptions.ExportFilePath = folder_.Path();
    dialogAnswers_.push_back({path, 1});
    main_->mnuFExportDXF_Click();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].mode, app::fdmSaveAs);
    EXPECT_EQ(dialogs_[0].title, "Save As");
    EXPECT_EQ(dialogs_[0].initialFolder, folder_.Path());
    const std::string text = testing_support::FileBytes(path);
    const TViewState& view = Settings.ViewState;
    EXPECT_EQ(text, views::DxfDrawing(Susp.Rack(view.ViewRackIdx).Wheel(view.ViewWheelIdx),
                                      Susp.Rack(1).Wheel(1), engine::Setup));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, folder_.Path());

    // Cancelled: the file stays as it is and nothing is said.
    std::filesystem::remove(path);
    dialogAnswers_.push_back({"", 1});
    main_->mnuFExportDXF_Click();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(View3dTest, AFailedExportIsReported) {
    dialogAnswers_.push_back({folder_ / "missing/corner.dxf", 1});
    main_->mnuFExportDXF_Click();
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].prompt,
              "There was an error while exporting. \rError was: Path not found");
    EXPECT_EQ(messages_.Messages()[0].style, 48);
    EXPECT_EQ(messages_.Messages()[0].title, "");
}

}  // namespace
