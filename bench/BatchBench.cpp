// The phases of a batch run in the program, offscreen: opening and calculating a corner,
// each export type, and the shutdown that saves the options, the list files and the
// window position. The corner is the front double wishbone example, or the pushrod
// rocker example swept 49 x 49 with a spring. Whole runs of the program are timed by
// scripts/bench.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"
#include "ProgramBench.h"
#include "SGlobals.h"
#include "ShellServices.h"
#include "frmMain.h"

namespace {

std::string gFailure;
QTemporaryDir* gOutput = nullptr;

void Fail(benchmark::State& state, const char* what) {
    state.SkipWithError(gFailure.empty() ? what : gFailure.c_str());
}

std::string Example(const char* name) { return std::string(KESTRUNE_EXAMPLES_DIR) + "/" + name; }

// 24 mm each way in steps of 1 gives 49 states of wheel and of rack travel.
bool Open(const std::string& corner, bool large) {
    if (!app::MainWindow()->FileOpen(corner)) {
        return false;
    }
    if (large) {
        engine::Setup.Bump = 24.0;
        engine::Setup.Droop = 24.0;
        engine::Setup.RackTravel = 24.0;
        engine::Setup.WheelTravelStepSize = 1.0;
        engine::Setup.RackTravelStepSize = 1.0;
        app::Services().Calculate();
    }
    return engine::Setup.Calculated;
}

void OpenAndCalculate(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    const std::string corner =
        Example(large ? "FrontPushrodRocker.kgv" : "FrontDoubleWishbone.kgv");
    for (auto _ : state) {
        if (!Open(corner, large)) {
            Fail(state, "not calculated");
            break;
        }
    }
}

// Export type, then whether the corner is swept 49 x 49.
void Export(benchmark::State& state) {
    const auto type = static_cast<std::int32_t>(state.range(0));
    const bool large = state.range(1) != 0;
    if (!Open(Example(large || type >= engine::etSUSPVAR1_1 ? "FrontPushrodRocker.kgv"
                                                            : "FrontDoubleWishbone.kgv"),
              large)) {
        Fail(state, "not calculated");
        return;
    }
    engine::TCommandLine& line = engine::Settings.CommandLine;
    line.Variable = engine::vvWheelTravel;
    line.Table = engine::vtAllChannels;
    const std::string output = gOutput->filePath("export.txt").toStdString();
    for (auto _ : state) {
        if (app::Services().RunExport(type, output, true) == app::ExportOutcome::Failed) {
            Fail(state, "export failed");
            break;
        }
    }
}

void Shutdown(benchmark::State& state) {
    for (auto _ : state) {
        app::AppClose();
    }
}

BENCHMARK(OpenAndCalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)
    ->Args({engine::etAllChannels, 0})
    ->Args({engine::etAllChannels, 1})
    ->Args({engine::etCurrentView, 1})
    ->Args({engine::etSUSPVAR1_1, 1})
    ->Args({engine::etSUSPVAR2_2, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Shutdown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir output;
    gOutput = &output;
    return bench_support::RunBenchmarksInProgram(argc, argv, gFailure);
}
