// The plot view on a 49 x 49 sweep of a pushrod corner: the rebuild of the chart for a
// new channel or a new fixed travel, painted once as the window would, and one step of
// the cursor read-out with its repaint. Offscreen, so it runs without a display.
#include <benchmark/benchmark.h>

#include <QChart>
#include <QPixmap>
#include <string>

#include "MDisplayPlot.h"
#include "OffscreenSweepMain.h"
#include "PlotChart.h"

namespace {

using namespace engine;

app::PlotChartView& View() {
    static app::PlotChartView view;
    view.resize(1000, 650);
    return view;
}

// Switching the channel (camber, half track, steer in turn) and stepping the fixed rack
// position, each redisplay painted once.
void PlotRebuild(benchmark::State& state) {
    static constexpr std::int32_t kChannels[] = {chCamberAngle, chHalfTrack, chSteerAngle};
    app::PlotChartView& view = View();
    std::size_t turn = 0;
    for (auto _ : state) {
        const auto rack = static_cast<std::int16_t>(2 + turn % 49);
        view.ShowPlot(views::DisplayPlot(kChannels[turn % 3], vvWheelTravel, rack, 0));
        const QPixmap painted = view.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

// The series alone, without the chart.
void PlotSeriesOnly(benchmark::State& state) {
    std::size_t turn = 0;
    for (auto _ : state) {
        const auto rack = static_cast<std::int16_t>(2 + turn % 49);
        benchmark::DoNotOptimize(views::DisplayPlot(chCamberAngle, vvWheelTravel, rack, 0));
        ++turn;
    }
}

// One mouse step over the plot area: markers, titles, and the repaint.
void ReadOut(benchmark::State& state) {
    app::PlotChartView& view = View();
    view.ShowPlot(views::DisplayPlot(chCamberAngle, vvWheelTravel, 25, 0));
    const QRectF area = view.chart()->plotArea();
    std::size_t turn = 0;
    for (auto _ : state) {
        const double share = 0.1 + 0.8 * static_cast<double>(turn % 50) / 50.0;
        const QPointF inChart(area.left() + area.width() * share, area.center().y());
        view.ShowChartCursorValues(QPointF(view.mapFromScene(view.chart()->mapToScene(inChart))));
        const QPixmap painted = view.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

}  // namespace

BENCHMARK(PlotRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(PlotSeriesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadOut)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunOnLargestSweep(argc, argv, "bench_plot"); }
