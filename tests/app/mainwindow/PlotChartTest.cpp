// The plot view in the main window with the program's own modules: an example corner
// solved, plotted, and read under the mouse.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <string>

#include "MChannels.h"
#include "PlotChart.h"
#include "WiredWindowFixture.h"
#include "frmMain.h"

namespace {

using namespace engine;

std::string AxisTitle(const QChart& chart, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    return axes.isEmpty() ? std::string() : axes.front()->titleText().toStdString();
}

class PlotViewTest : public shell_testing::ExampleWindowTest {
protected:
    // The plot of a channel, chosen as the strip chooses it: view first, then channel.
    void ShowPlot(std::int32_t channel, std::int32_t variable) {
        Settings.ViewState.ViewType = vtPlot;
        main_->RefreshGUI(false);
        Settings.ViewState.ViewSubType = channel;
        Settings.ViewState.ViewVariable = variable;
        main_->RefreshGUI(false);
    }

    // Moves the mouse to the pixel nearest a point of the chart (chart coordinates), as
    // the window sends it; gives the chart point of that pixel.
    QPointF MoveMouseTo(const QPointF& inChart) {
        app::PlotChartView& view = *main_->chtChart();
        const QPoint at = view.mapFromScene(view.chart()->mapToScene(inChart));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        return view.chart()->mapFromScene(view.mapToScene(at));
    }
};

TEST_F(PlotViewTest, ARedisplayFillsOneSeriesWithAPointPerState) {
    ShowPlot(chCamberAngle, vvWheelTravel);
    const app::PlotChartView& view = *main_->chtChart();
    EXPECT_TRUE(view.isVisibleTo(main_));
    ASSERT_EQ(view.chart()->series().size(), 1);
    const auto* series = qobject_cast<const QLineSeries*>(view.chart()->series().front());
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->count(), engine::Setup.NumWheelPoints);
    EXPECT_EQ(series->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Horizontal), "Wheel Travel [mm]");
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Vertical), "Camber Angle [deg]");
    EXPECT_FALSE(view.chart()->legend()->isVisible());

    // Against rack travel, the same channel runs over the rack rows.
    ShowPlot(chSteerAngle, vvRackTravel);
    ASSERT_EQ(view.chart()->series().size(), 1);
    EXPECT_EQ(qobject_cast<const QLineSeries*>(view.chart()->series().front())->count(),
              engine::Setup.NumRackPoints);
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Horizontal), "Rack Travel [mm]");
}

TEST_F(PlotViewTest, TheMouseOverThePlotAreaReadsValuesAndLeavingRestoresTheTitles) {
    ShowPlot(chCamberAngle, vvWheelTravel);
    app::PlotChartView& view = *main_->chtChart();
    const QRectF area = view.chart()->plotArea();
    ASSERT_GT(area.width(), 100.0);

    const QPointF centre = MoveMouseTo(area.center());
    const QPointF value = view.chart()->mapToValue(centre, view.Series());
    EXPECT_TRUE(view.XMarker()->isVisible());
    EXPECT_TRUE(view.YMarker()->isVisible());
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Horizontal),
              "Wheel Travel [mm] = " + halvo::Format(value.x(), Channels(chWheelTravel).Format));
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Vertical),
              "Camber Angle [deg] = " + halvo::Format(value.y(), Channels(chCamberAngle).Format));
    // The cross-hair crosses where the pointer is.
    EXPECT_NEAR(view.XMarker()->line().x1(), centre.x(), 1.0);
    EXPECT_NEAR(view.YMarker()->line().y1(), centre.y(), 1.0);

    // Below the plot area, over the axis numbers: no data there.
    MoveMouseTo(QPointF(centre.x(), area.bottom() + 10.0));
    EXPECT_FALSE(view.XMarker()->isVisible());
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Horizontal), "Wheel Travel [mm]");

    MoveMouseTo(centre);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.XMarker()->isVisible());
    EXPECT_FALSE(view.YMarker()->isVisible());
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Horizontal), "Wheel Travel [mm]");
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Vertical), "Camber Angle [deg]");
}

TEST_F(PlotViewTest, ARebuildClearsTheReadOutAndAnotherViewEmptiesTheChart) {
    ShowPlot(chCamberAngle, vvWheelTravel);
    app::PlotChartView& view = *main_->chtChart();
    MoveMouseTo(view.chart()->plotArea().center());
    ASSERT_TRUE(view.XMarker()->isVisible());

    Settings.ViewState.ViewSubType = chHalfTrack;
    main_->RefreshGUI(false);
    EXPECT_FALSE(view.XMarker()->isVisible());
    EXPECT_EQ(AxisTitle(*view.chart(), Qt::Vertical), "Half Track [mm]");

    Settings.ViewState.ViewType = vtLateralGeometry;
    main_->RefreshGUI(false);
    EXPECT_FALSE(view.isVisibleTo(main_));
    EXPECT_EQ(view.Series()->count(), 0);
}

// Printing builds the chart of a view state on a chart of its own.
TEST_F(PlotViewTest, AChartForAViewStateHoldsThatPlot) {
    TViewState state = Settings.ViewState;
    state.ViewSubType = chSteerAngle;
    state.ViewVariable = vvRackTravel;
    state.ViewWheelIdx = engine::Setup.StaticWheelIdx;
    const std::unique_ptr<QChart> chart = app::PlotChartForView(state, QSizeF(600.0, 400.0));
    ASSERT_EQ(chart->series().size(), 1);
    EXPECT_EQ(qobject_cast<const QLineSeries*>(chart->series().front())->count(),
              engine::Setup.NumRackPoints);
    EXPECT_EQ(AxisTitle(*chart, Qt::Horizontal), "Rack Travel [mm]");
    EXPECT_EQ(AxisTitle(*chart, Qt::Vertical), "Steer Angle [deg]");
}

}  // namespace
