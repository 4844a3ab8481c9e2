// The whole calculation of a corner at the default sweep (11 x 11 states) and at the
// largest the store holds (49 x 49), for a double wishbone without a spring and for a
// pushrod to a rocker; the largest also on one thread alone.
#include <benchmark/benchmark.h>

#include <string>

#include "Messages.h"
#include "RowWorkers.h"
#include "SizedSweep.h"

namespace {

using namespace engine;

void Calculate(benchmark::State& state, void (*loader)(), double step, int workers = 0) {
    std::string failure;
    halvo::InstallMessageHandler([&failure](const std::string& prompt, int, const std::string&) {
        failure = prompt;
        return halvo::kAnswerNone;
    });
    bench::LoadSized(loader, step);
    SetCalculationWorkers(workers);
    for (auto _ : state) {
        Setup.Calculated = false;
        CalculateSuspension();
        if (!Setup.Calculated) {
            state.SkipWithError(failure.empty() ? "geometry not valid" : failure.c_str());
            break;
        }
    }
    state.counters["states"] = static_cast<double>(Setup.NumWheelPoints) * Setup.NumRackPoints;
    SetCalculationWorkers(0);
    halvo::InstallMessageHandler(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(Calculate, DoubleWishbone11x11, engine_test::LoadDoubleWishbone, 5.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, DoubleWishbone49x49, engine_test::LoadDoubleWishbone, 1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, PushrodRocker11x11, engine_test::LoadPushrodRocker, 5.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, PushrodRocker49x49, engine_test::LoadPushrodRocker, 1.0)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Calculate, DoubleWishbone49x49OneThread, engine_test::LoadDoubleWishbone, 1.0, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculate, PushrodRocker49x49OneThread, engine_test::LoadPushrodRocker, 1.0, 1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
