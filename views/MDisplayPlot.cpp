#include "MDisplayPlot.h"

#include <algorithm>
#include <cmath>

#include "CheckedMath.h"
#include "MChannels.h"
#include "NumberText.h"
#include "SGlobals.h"

namespace views {

using namespace engine;

namespace {

constexpr const char* kSource = "MDisplayPlot.DisplayPlot";

// Room left between the data and the axis ends, as a share of the data's span.
constexpr double kMarginShare = 0.05;
// A flat line is shown over this share of its value, or over one unit round zero.
constexpr double kFlatShare = 0.05;
constexpr double kFlatZeroHalfSpan = 0.5;

// A span this small against the values themselves counts as a flat line.
bool IsFlat(double span, double magnitude) { return span <= magnitude * 1e-9; }

// The mask for tick texts on a step of mantissa 1, 2 or 5 times ten to the exponent.
std::string TickMask(int exponent) {
    if (exponent >= 0) {
        return "0";
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent), '0');
}

AxisScale ScaleOf(const std::vector<PlotPoint>& points, double PlotPoint::*member, int maxTicks) {
    if (points.empty()) {
        return NiceAxisScale(0.0, 1.0, maxTicks);
    }
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [member](const PlotPoint& a, const PlotPoint& b) { return a.*member < b.*member; });
    return NiceAxisScale((*low).*member, (*high).*member, maxTicks);
}

}  // namespace

std::string AxisTitle(std::int32_t channel) {
    const TChannel& row = Channels(channel);
    return row.Name + " [" + row.Units + "]";
}

PlotSeries DisplayPlot(std::int32_t channel, std::int32_t viewVariable, std::int16_t rackIdx,
                       std::int16_t wheelIdx) {
    PlotSeries plot;
    plot.yChannel = channel == 0 ? chAckermanPC : channel;

    // One line of the sweep: the rack index runs at a fixed wheel index, or the wheel
    // index at a fixed rack row. Index 1 is a row's reference state and is not plotted.
    std::vector<double> xValues;
    std::vector<double> yValues;
    const auto take = [&](const TSuspState& state) {
        xValues.push_back(state.ChannelValues(plot.xChannel).ToDouble());
        yValues.push_back(state.ChannelValues(plot.yChannel).ToDouble());
    };
    if (viewVariable == vvRackTravel) {
        plot.xChannel = chRackTravel;
        plot.count = Setup.NumRackPoints;
        for (int r = 2; r <= plot.count + 1; ++r) {
            take(Susp.Rack(r).Wheel(wheelIdx));
        }
    } else if (viewVariable == vvWheelTravel) {
        plot.xChannel = chWheelTravel;
        plot.count = Setup.NumWheelPoints;
        const TRackRow& row = Susp.Rack(rackIdx);
        for (int w = 2; w <= plot.count + 1; ++w) {
            take(row.Wheel(w));
        }
    } else {
        halvo::Raise(halvo::kErrInvalidCall, kSource);
    }

    plot.xTitle = AxisTitle(plot.xChannel);
    plot.yTitle = AxisTitle(plot.yChannel);
    plot.points = ScaledPoints(xValues, yValues, Channels(plot.xChannel).Factor,
                               Channels(plot.yChannel).Factor);
    return plot;
}

std::vector<PlotPoint> ScaledPoints(const std::vector<double>& xValues,
                                    const std::vector<double>& yValues, float xFactor,
                                    float yFactor) {
    std::vector<PlotPoint> points;
    const std::size_t count = std::min(xValues.size(), yValues.size());
    if (count < 2) {
        return points;
    }
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The travel is rounded to five decimals through its text before it is scaled,
        // so a point lies where its table row says; the plotted value is not rounded.
        const double x = halvo::CDbl(halvo::Format(xValues[i], "0.00000"));
        points.push_back({halvo::Checked(static_cast<double>(xFactor) * x, kSource),
                          halvo::Checked(static_cast<double>(yFactor) * yValues[i], kSource)});
    }
    return points;
}

PlotReadout ChartCursorReadout(const PlotSeries& plot, const std::optional<PlotPoint>& position) {
    PlotReadout readout;
    if (!position) {
        readout.xTitle = plot.xTitle;
        readout.yTitle = plot.yTitle;
        return readout;
    }
    readout.markersShown = true;
    readout.at = *position;
    readout.xTitle =
        plot.xTitle + " = " + halvo::Format(position->x, Channels(plot.xChannel).Format);
    readout.yTitle =
        plot.yTitle + " = " + halvo::Format(position->y, Channels(plot.yChannel).Format);
    return readout;
}

AxisScale NiceAxisScale(double low, double high, int maxTicks) {
    maxTicks = std::max(maxTicks, 2);
    if (high < low) {
        std::swap(low, high);
    }
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    const double span = halvo::Checked(high - low, "MDisplayPlot.NiceAxisScale");
    AxisScale scale;
    if (IsFlat(span, magnitude)) {
        const double half = magnitude > 0.0 ? magnitude * kFlatShare : kFlatZeroHalfSpan;
        scale.min = low - half;
        scale.max = high + half;
    } else {
        scale.min = low - span * kMarginShare;
        scale.max = high + span * kMarginShare;
    }
    const double shown = halvo::Checked(scale.max - scale.min, "MDisplayPlot.NiceAxisScale");

    // The ticks are the multiples of the smallest step of 1, 2 or 5 times a power of ten
    // that leaves no more of them inside the axis than there is room for.
    int exponent = static_cast<int>(std::floor(std::log10(shown / maxTicks)));
    static constexpr double kMantissas[] = {1.0, 2.0, 5.0};
    for (;; ++exponent) {
        for (const double mantissa : kMantissas) {
            const double step = mantissa * std::pow(10.0, exponent);
            const auto first = static_cast<std::int64_t>(std::ceil(scale.min / step));
            const auto last = static_cast<std::int64_t>(std::floor(scale.max / step));
            if (last - first + 1 > maxTicks) {
                continue;
            }
            const std::string mask = TickMask(exponent);
            for (std::int64_t k = first; k <= last; ++k) {
                // Tick 0 is written as 0, never as a negative zero.
                const double tick = k == 0 ? 0.0 : static_cast<double>(k) * step;
                scale.ticks.push_back(tick);
                scale.labels.push_back(halvo::Format(tick, mask));
            }
            return scale;
        }
    }
}

AxisScale XAxisScale(const PlotSeries& plot, int maxTicks) {
    return ScaleOf(plot.points, &PlotPoint::x, maxTicks);
}

AxisScale YAxisScale(const PlotSeries& plot, int maxTicks) {
    return ScaleOf(plot.points, &PlotPoint::y, maxTicks);
}

}  // namespace views
