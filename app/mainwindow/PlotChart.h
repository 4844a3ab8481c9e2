// The plot view's chart: one red line series on two value axes with grid lines, tick
// texts of our own number text, axis titles with units, and light grey cross-hair lines
// that follow the mouse with the values under it in the axis titles. What it shows is
// computed without it (views::PlotSeries, views::ChartCursorReadout).
#pragma once

#include <QChartView>
#include <memory>
#include <optional>

#include "MDisplayPlot.h"
#include "SGlobals.h"

class QChart;
class QGraphicsLineItem;
class QLineSeries;

namespace app {

// Builds the plot into the chart: the series, both axes scaled for a chart of the given
// size, no legend. A chart that holds a plot already is refilled, not rebuilt. Printing
// calls it for a chart of its own.
void SetUpChartAxes(QChart& chart, const views::PlotSeries& plot, const QSizeF& size);

// A chart of the plot that the view state asks for (sub type, view variable, rack and
// wheel index), at the given size; errors of the results record reach the caller.
std::unique_ptr<QChart> PlotChartForView(const engine::TViewState& view, const QSizeF& size);

class PlotChartView : public QChartView {
    Q_OBJECT

public:
    explicit PlotChartView(QWidget* parent = nullptr);

    // Rebuilds the chart for the plot; the read-out shows the plain titles.
    void ShowPlot(const views::PlotSeries& plot);
    // Empties the series; the read-out is cleared.
    void ClearPlot();

    // The read-out for a position in the view's pixels: inside the plot area the markers
    // and the values under it, anywhere else (or none) the plain titles.
    void ShowChartCursorValues(const std::optional<QPointF>& position);

    const views::PlotSeries& Plot() const { return plot_; }
    QLineSeries* Series() const { return series_; }
    QGraphicsLineItem* XMarker() const { return xMarker_; }
    QGraphicsLineItem* YMarker() const { return yMarker_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();
    void ApplyReadout(const views::PlotReadout& readout);

    views::PlotSeries plot_;
    bool hasPlot_ = false;
    QLineSeries* series_ = nullptr;
    QGraphicsLineItem* xMarker_ = nullptr;  // marks an x value: a vertical line
    QGraphicsLineItem* yMarker_ = nullptr;  // marks a y value: a horizontal line
};

}  // namespace app
