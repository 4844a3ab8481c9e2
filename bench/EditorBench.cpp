// The Suspension Properties editor in the program: opening it on a corner that uses
// every point its layout can, and Apply on the pushrod rocker example swept 49 x 49,
// which recalculates and redraws the main window's view. Offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"
#include "ProgramBench.h"
#include "SGlobals.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace {

std::string gFailure;

void Fail(benchmark::State& state, const char* what) {
    state.SkipWithError(gFailure.empty() ? what : gFailure.c_str());
}

void OpenEditor(benchmark::State& state) {
    if (!app::MainWindow()->FileOpen(std::string(KESTRUNE_EXAMPLES_DIR) +
                                     "/FrontPushrodRocker.kgv")) {
        Fail(state, "example not opened");
        return;
    }
    // Every point of a rocker layout: corner and centre springs, a bar and a driveshaft.
    engine::Setup.ThirdSpringMechanism = engine::tsmCornerAndCentreSpring;
    engine::Setup.ARBMechanism = engine::arbDropLinkToRocker;
    engine::Setup.DriveShaftExists = true;
    for (auto _ : state) {
        app::frmEditGeometry& editor = app::frmEditGeometry::Load(app::MainWindow());
        benchmark::DoNotOptimize(&editor);
        state.PauseTiming();
        app::frmEditGeometry::UnloadEditor();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Apply49x49(benchmark::State& state) {
    if (!app::MainWindow()->FileOpen(std::string(KESTRUNE_EXAMPLES_DIR) +
                                     "/FrontPushrodRocker.kgv")) {
        Fail(state, "example not opened");
        return;
    }
    app::frmEditGeometry& editor = app::frmEditGeometry::Load(app::MainWindow());
    // 24 mm each way in steps of 1 gives 49 states of wheel and of rack travel.
    for (const char* name : {"txtBump", "txtDroop", "txtRackTravel"}) {
        editor.findChild<QLineEdit*>(name)->setText("24");
    }
    for (const char* name : {"txtWheelStep", "txtRackStep"}) {
        editor.findChild<QLineEdit*>(name)->setText("1");
    }
    for (auto _ : state) {
        if (editor.Apply() != app::ApplyOutcome::Applied || !engine::Setup.Calculated) {
            Fail(state, "not calculated");
            break;
        }
    }
    state.counters["states"] =
        static_cast<double>(engine::Setup.NumWheelPoints) * engine::Setup.NumRackPoints;
    app::frmEditGeometry::UnloadEditor();
}

BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(Apply49x49)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarksInProgram(argc, argv, gFailure);
}
