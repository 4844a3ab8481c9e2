// The whole calculation of a corner at the default sweep (11 x 11 states) and at the
// largest the store holds (49 x 49), for a double wishbone without a spring and for a
// pushrod to a rocker.
#include <benchmark/benchmark.h>

#include <string>

#include "MChannels.h"
#include "Messages.h"
#include "SCalcs.h"
#include "SInitGeo.h"
#include "SolverFixtures.h"

namespace {

using namespace engine;

void LoadSized(void (*loader)(), double step) {
    FundUnits(utLength).Units = "mm";
    FundUnits(utForce).Units = "N";
    FundUnits(utMass).Units = "kg";
    FundUnits(utRate).Units = "N/mm";
    InitialiseChannels();
    InitialiseData();
    const TVehicle defaults = Vehicle;
    loader();
    Vehicle = defaults;
    // 25 mm each way in steps of 5 gives 11 states; 24 in steps of 1 gives 49.
    const double range = step == 1.0 ? 24.0 : 25.0;
    Setup.Bump = range;
    Setup.Droop = range;
    Setup.WheelTravelStepSize = step;
    Setup.RackTravel = range;
    Setup.RackTravelStepSize = step;
    InitGeo();
    Setup.DataValid = true;
}

void Calculate(benchmark::State& state, void (*loader)(), double step) {
    std::string failure;
    halvo::InstallMessageHandler([&failure](const std::string& prompt, int, const std::string&) {
        failure = prompt;
        return halvo::kAnswerNone;
    });
    LoadSized(loader, step);
    for (auto _ : state) {
        Setup.Calculated = false;
        CalculateSuspension();
        if (!Setup.Calculated) {
            state.SkipWithError(failure.empty() ? "geometry not valid" : failure.c_str());
            break;
        }
    }
    state.counters["states"] = static_cast<double>(Setup.NumWheelPoints) * Setup.NumRackPoints;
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

BENCHMARK_MAIN();
