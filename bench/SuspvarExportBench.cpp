// The SUSPVAR 2.2 export of the pushrod corner solved at 49 x 49 states: the whole export
// with its file, its tables alone, their text alone, and the number text of table cells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CFileStream.h"
#include "Messages.h"
#include "NumberText.h"
#include "SizedSweep.h"
#include "SuspvarExport.h"

namespace {

using namespace engine;

constexpr std::int32_t kPages = 12;

// Solves the largest sweep once for all benchmarks; false, with the benchmark skipped,
// when it did not solve so.
bool Solved(benchmark::State& state) {
    static const bool solved = [] {
        halvo::InstallMessageHandler(
            [](const std::string&, int, const std::string&) { return halvo::kAnswerNone; });
        return bench::SolveLargestSweep();
    }();
    if (!solved) {
        state.SkipWithError("the corner did not solve at 49 x 49");
    }
    return solved;
}

// The 12 data pages and the steering table of the export, zero before they are filled.
struct Tables {
    halvo::NumberTable pages{Setup.NumWheelPoints, Setup.NumRackPoints, kPages};
    halvo::NumberTable steering{Setup.NumWheelPoints, Setup.NumRackPoints};

    void Fill() {
        const views::SuspvarAxis axis = views::PlaceSuspvarAxis(views::SuspvarStrutLengths());
        views::SuspvarDataPages(axis, pages);
        views::SuspvarSteeringTable(axis, steering);
    }
};

void WholeExport(benchmark::State& state) {
    if (!Solved(state)) {
        return;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "kestrune-suspvar-bench.txt").string();
    for (auto _ : state) {
        if (!views::ExportSUSPVAR2_1(path)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    std::filesystem::remove(path);
}

void FillTables(benchmark::State& state) {
    if (!Solved(state)) {
        return;
    }
    Tables tables;
    for (auto _ : state) {
        tables.Fill();
        benchmark::DoNotOptimize(tables.pages);
    }
}

void TablesText(benchmark::State& state) {
    if (!Solved(state)) {
        return;
    }
    Tables tables;
    tables.Fill();
    for (auto _ : state) {
        halvo::CFileStream stream;
        stream.Initialise("SUSPVAR 2.2");
        stream.AddTable2d("STEERING DATA TABLE", tables.steering);
        stream.AddTable3d("SUSPENSION DATA TABLES", tables.pages);
        benchmark::DoNotOptimize(stream);
    }
}

// Numbers as the tables hold them: seven significant digits over several magnitudes.
void CellText(benchmark::State& state) {
    std::vector<double> values;
    for (int k = 0; k < 2500; ++k) {
        values.push_back(views::RoundSignificant((k - 1250) * 0.0123456789 + 0.5 / (k + 1), 7));
    }
    for (auto _ : state) {
        std::size_t length = 0;
        for (const double value : values) {
            length += halvo::CStr(value).size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

}  // namespace

BENCHMARK(WholeExport)->Unit(benchmark::kMillisecond);
BENCHMARK(FillTables)->Unit(benchmark::kMillisecond);
BENCHMARK(TablesText)->Unit(benchmark::kMillisecond);
BENCHMARK(CellText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
