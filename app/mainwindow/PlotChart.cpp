#include "PlotChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <algorithm>
#include <exception>

namespace app {

namespace {

const QColor kSeriesColour(255, 0, 0);
const QColor kMarkerColour(0xC0, 0xC0, 0xC0);
const QColor kGridColour(0xD8, 0xD8, 0xD8);

// Room a tick text needs along each axis, in pixels, so that the texts never overlap.
constexpr double kXTickSpacing = 60.0;
constexpr double kYTickSpacing = 30.0;

// Letters are never joined into ligatures: a printed plot's texts read back as written.
QFont NumberFont() {
    QFont font("Courier New");
    font.setPointSize(8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont TitleFont() {
    QFont font("Arial");
    font.setPointSize(8);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

int TicksFor(double pixels, double spacing) {
    return std::max(2, static_cast<int>(pixels / spacing));
}

// A value axis styled for the plot: numbers in Courier New 8, the title in Arial 8 bold,
// dotted grid lines.
QCategoryAxis* NewAxis() {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(NumberFont());
    axis->setTitleFont(TitleFont());
    axis->setGridLineVisible(true);
    axis->setGridLinePen(QPen(kGridColour, 1.0, Qt::DotLine));
    axis->setLinePen(QPen(Qt::black, 1.0));
    return axis;
}

// The axis's ticks and texts become the scale's: each tick ends one category, whose text
// is drawn on the value.
void ApplyScale(QCategoryAxis& axis, const views::AxisScale& scale, const std::string& title) {
    for (const QString& label : axis.categoriesLabels()) {
        axis.remove(label);
    }
    axis.setStartValue(scale.min);
    for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
        axis.append(QString::fromStdString(scale.labels[i]), scale.ticks[i]);
    }
    axis.setRange(scale.min, scale.max);
    axis.setTitleText(QString::fromStdString(title));
}

// The chart's one series and two axes, made on first use and kept from then on: a chart
// that swaps its axes leaves the old ones drawn.
struct ChartParts {
    QLineSeries* series = nullptr;
    QCategoryAxis* xAxis = nullptr;
    QCategoryAxis* yAxis = nullptr;
};

ChartParts PartsOf(QChart& chart) {
    ChartParts parts;
    if (!chart.series().isEmpty()) {
        parts.series = qobject_cast<QLineSeries*>(chart.series().front());
        parts.xAxis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
        parts.yAxis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
        if (parts.series != nullptr && parts.xAxis != nullptr && parts.yAxis != nullptr) {
            return parts;
        }
    }
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    chart.legend()->hide();
    chart.setBackgroundBrush(Qt::white);
    chart.setPlotAreaBackgroundVisible(false);
    chart.setMargins(QMargins(6, 6, 12, 6));
    parts.series = new QLineSeries;
    parts.series->setPen(QPen(kSeriesColour, 2.0));
    parts.series->setPointsVisible(true);
    parts.series->setMarkerSize(5.0);
    chart.addSeries(parts.series);
    parts.xAxis = NewAxis();
    parts.yAxis = NewAxis();
    chart.addAxis(parts.xAxis, Qt::AlignBottom);
    chart.addAxis(parts.yAxis, Qt::AlignLeft);
    parts.series->attachAxis(parts.xAxis);
    parts.series->attachAxis(parts.yAxis);
    return parts;
}

}  // namespace

void SetUpChartAxes(QChart& chart, const views::PlotSeries& plot, const QSizeF& size) {
    const ChartParts parts = PartsOf(chart);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(plot.points.size()));
    for (const views::PlotPoint& point : plot.points) {
        points.append(QPointF(point.x, point.y));
    }
    parts.series->replace(points);

    // The plot area is most of the chart; the axes take the rest.
    const double areaWidth = size.width() - 120.0;
    const double areaHeight = size.height() - 80.0;
    ApplyScale(*parts.xAxis, views::XAxisScale(plot, TicksFor(areaWidth, kXTickSpacing)),
               plot.xTitle);
    ApplyScale(*parts.yAxis, views::YAxisScale(plot, TicksFor(areaHeight, kYTickSpacing)),
               plot.yTitle);
    // Laid out now, so that the plot area (the read-out's frame) is that of this plot.
    if (QGraphicsLayout* layout = chart.layout()) {
        layout->activate();
    }
}

std::unique_ptr<QChart> PlotChartForView(const engine::TViewState& view, const QSizeF& size) {
    const views::PlotSeries plot = views::DisplayPlot(view.ViewSubType, view.ViewVariable,
                                                      view.ViewRackIdx, view.ViewWheelIdx);
    auto chart = std::make_unique<QChart>();
    chart->resize(size);
    SetUpChartAxes(*chart, plot, size);
    return chart;
}

PlotChartView::PlotChartView(QWidget* parent) : QChartView(new QChart(), parent) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    chart()->legend()->hide();
    const auto marker = [this] {
        auto* line = new QGraphicsLineItem(chart());
        line->setPen(QPen(kMarkerColour, 1.0, Qt::DashLine));
        line->setZValue(10.0);
        line->hide();
        return line;
    };
    xMarker_ = marker();
    yMarker_ = marker();
}

void PlotChartView::ShowPlot(const views::PlotSeries& plot) {
    plot_ = plot;
    hasPlot_ = true;
    Rebuild();
}

void PlotChartView::Rebuild() {
    // One repaint for the whole rebuild, not one per change; painting resumes also when
    // the rebuild fails.
    struct UpdatesResumed {
        QWidget& widget;
        ~UpdatesResumed() { widget.setUpdatesEnabled(true); }
    };
    {
        setUpdatesEnabled(false);
        const UpdatesResumed resume{*this};
        SetUpChartAxes(*chart(), plot_, size());
        series_ = PartsOf(*chart()).series;
    }
    ShowChartCursorValues(std::nullopt);
}

void PlotChartView::ClearPlot() {
    plot_ = views::PlotSeries{};
    hasPlot_ = false;
    if (series_ != nullptr) {
        series_->clear();
    }
    xMarker_->hide();
    yMarker_->hide();
}

void PlotChartView::ShowChartCursorValues(const std::optional<QPointF>& position) {
    // The read-out follows the pointer; a value it cannot show leaves it as it was
    // rather than interrupting the mouse.
    try {
        std::optional<views::PlotPoint> value;
        if (hasPlot_ && position) {
            const QPointF inChart = chart()->mapFromScene(mapToScene(position->toPoint()));
            // Only the plot area has data coordinates.
            if (chart()->plotArea().contains(inChart)) {
                const QPointF data = chart()->mapToValue(inChart, series_);
                value = views::PlotPoint{data.x(), data.y()};
            }
        }
        ApplyReadout(views::ChartCursorReadout(plot_, value));
    } catch (const std::exception&) {
        return;
    }
}

void PlotChartView::ApplyReadout(const views::PlotReadout& readout) {
    if (!hasPlot_) {
        return;
    }
    const QList<QAbstractAxis*> xAxes = chart()->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> yAxes = chart()->axes(Qt::Vertical);
    if (!xAxes.isEmpty()) {
        xAxes.front()->setTitleText(QString::fromStdString(readout.xTitle));
    }
    if (!yAxes.isEmpty()) {
        yAxes.front()->setTitleText(QString::fromStdString(readout.yTitle));
    }
    if (!readout.markersShown) {
        xMarker_->hide();
        yMarker_->hide();
        return;
    }
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapToPosition(QPointF(readout.at.x, readout.at.y), series_);
    xMarker_->setLine(at.x(), area.top(), at.x(), area.bottom());
    yMarker_->setLine(area.left(), at.y(), area.right(), at.y());
    xMarker_->show();
    yMarker_->show();
}

void PlotChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    ShowChartCursorValues(event->position());
}

void PlotChartView::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    ShowChartCursorValues(std::nullopt);
}

void PlotChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The number of ticks that fit follows the size. A plot whose axes cannot be scaled
    // was refused by the redisplay already; a resize only empties it.
    if (hasPlot_) {
        try {
            Rebuild();
        } catch (const std::exception&) {
            ClearPlot();
        }
    }
}

}  // namespace app
