// The 3-D view on a 49 x 49 sweep of a pushrod corner: one step of the wheel position
// redrawn in the picture pane and painted once as the window would, and the drawing
// alone, without the pane. Offscreen, so it runs without a display.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <string>

#include "MDisplay3d.h"
#include "OffscreenSweepMain.h"
#include "PicturePane.h"

namespace {

using namespace engine;

void SetView(bool autoScale) {
    TViewState& view = Settings.ViewState;
    view.ViewType = vt3dView;
    view.DrawAxes = true;
    view.ThreeDAutoScale = autoScale;
    view.ViewRackIdx = Setup.StaticRackIdx;
}

// A step of the wheel list: the drawing at the next wheel position and its paint.
void View3dStep(benchmark::State& state) {
    static app::PicturePane pane;
    pane.resize(1085, 640);
    SetView(state.range(0) != 0);
    std::size_t turn = 0;
    for (auto _ : state) {
        Settings.ViewState.ViewWheelIdx = static_cast<std::int16_t>(2 + turn % 49);
        pane.ShowView3d();
        const QPixmap painted = pane.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

// The recorded drawing alone.
void View3dDrawingOnly(benchmark::State& state) {
    views::Picture picture;
    picture.SetScaleWidth(1085 * 15);
    picture.SetScaleHeight(-640 * 15);
    SetView(false);
    std::size_t turn = 0;
    for (auto _ : state) {
        Settings.ViewState.ViewWheelIdx = static_cast<std::int16_t>(2 + turn % 49);
        views::DrawView3d(picture);
        benchmark::DoNotOptimize(picture.Lines().data());
        ++turn;
    }
}

}  // namespace

BENCHMARK(View3dStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(View3dDrawingOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunOnLargestSweep(argc, argv, "bench_3d"); }
