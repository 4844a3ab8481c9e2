// The x-y plot of one result channel along one line of the solved sweep, apart from any
// chart: the points in display units, the axis titles, the axis scales with their tick
// texts, and the cross-hair read-out for a position under the mouse pointer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace views {

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
};

// What the chart shows: one series against wheel or rack travel.
struct PlotSeries {
    std::int32_t xChannel = 0;
    std::int32_t yChannel = 0;
    std::string xTitle;
    std::string yTitle;
    std::int32_t count = 0;         // states along the line (N)
    std::vector<PlotPoint> points;  // display units; none when N is below 2
};

// The channel's name with its unit label: "Camber Angle [deg]".
std::string AxisTitle(std::int32_t channel);

// The plot of a channel (0 plots chAckermanPC) against rack travel (view variable 1: the
// rack rows 2 to N + 1 at the wheel index) or wheel travel (2: the wheel states 2 to
// N + 1 of the rack row). An index outside the solved store raises 9;
// chLinkLoadCoefficient raises 13.
PlotSeries DisplayPlot(std::int32_t channel, std::int32_t viewVariable, std::int16_t rackIdx,
                       std::int16_t wheelIdx);

// The plotted points of internal values: x first rounded to five decimals, then each
// value times its channel's factor. Fewer than 2 values give no points.
std::vector<PlotPoint> ScaledPoints(const std::vector<double>& xValues,
                                    const std::vector<double>& yValues, float xFactor,
                                    float yFactor);

// The axis titles and cross-hair for a position: a data position (display units) shows
// the markers there and "title = value" in each channel's format; no position (outside
// the plot area) hides them and gives the plain titles back.
struct PlotReadout {
    bool markersShown = false;
    PlotPoint at;
    std::string xTitle;
    std::string yTitle;
};
PlotReadout ChartCursorReadout(const PlotSeries& plot, const std::optional<PlotPoint>& position);

// A value axis that reads like an engineer's plot: limits a little outside the data, at
// most maxTicks ticks inside them on the multiples of a step of 1, 2 or 5 times a power
// of ten, and tick texts with just the decimals the step needs. A flat line (also zero)
// still gets a span.
struct AxisScale {
    double min = 0.0;
    double max = 1.0;
    std::vector<double> ticks;
    std::vector<std::string> labels;
};
AxisScale NiceAxisScale(double low, double high, int maxTicks);

// The scales of both axes for the series' points; an empty series gets 0 to 1.
AxisScale XAxisScale(const PlotSeries& plot, int maxTicks);
AxisScale YAxisScale(const PlotSeries& plot, int maxTicks);

}  // namespace views
