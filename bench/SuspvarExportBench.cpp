// The SUSPVAR 2.2 export of the pushrod corner solved at 49 x 49 states: the whole export
// with its file, its tables alone, their text alone, and the number text of table cells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CFileStream.h"
#include "MChannels.h"
#include "Messages.h"
#include "NumberText.h"
#include "SizedSweep.h"
#include "SuspvarExport.h"

namespace {

using namespace engine;

constexpr std::int32_t kPages = 12;

// Solves the largest sweep once for all benchmarks; false when it did not solve so.
bool Solved() {
    static const bool solved = [] {
        halvo::InstallMessageHandler(
            [](const std::string&, int, const std::string&) { return halvo::kAnswerNone; });
        return bench::SolveLargestSweep();
    }();
    return solved;
}

// The 12 data pages and the steering table of the export.
void FillTables(halvo::ValueArray& pages, halvo::ValueArray& steering) {
    const std::vector<double> lengths = views::SuspvarStrutLengths();
    static constexpr std::int32_t kChannels[kPages + 1] = {
        0,
        0,
        chSpringVelocityRatio,
        chCamberAngle,
        chAntiDiveAngle,
        chAntiSquatAngle,
        chAntiDiveAngle,
        chAntiSquatAngle,
        chAntiRollSwingAxleAngle,
        chCasterOffset,
        chKingpinOffset,
        chARBRatio,
        chARBRotation,
    };
    for (std::int32_t page = 1; page <= kPages; ++page) {
        views::SuspvarDataTable(kChannels[page], page, lengths, pages, page == 1);
    }
    views::SuspvarSteeringTable(lengths, steering);
}

halvo::ValueArray ZeroPages() {
    halvo::ValueArray pages =
        halvo::ValueArray::ThreeD(0, Setup.NumWheelPoints, 0, Setup.NumRackPoints, 1, kPages);
    for (auto& cell : pages.Elements()) {
        cell = 0.0;
    }
    return pages;
}

halvo::ValueArray ZeroSteering() {
    halvo::ValueArray steering =
        halvo::ValueArray::TwoD(0, Setup.NumWheelPoints, 0, Setup.NumRackPoints);
    for (auto& cell : steering.Elements()) {
        cell = 0.0;
    }
    return steering;
}

void WholeExport(benchmark::State& state) {
    if (!Solved()) {
        state.SkipWithError("the corner did not solve at 49 x 49");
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

void Tables(benchmark::State& state) {
    if (!Solved()) {
        state.SkipWithError("the corner did not solve at 49 x 49");
        return;
    }
    halvo::ValueArray pages = ZeroPages();
    halvo::ValueArray steering = ZeroSteering();
    for (auto _ : state) {
        FillTables(pages, steering);
        benchmark::DoNotOptimize(pages);
    }
}

void TablesText(benchmark::State& state) {
    if (!Solved()) {
        state.SkipWithError("the corner did not solve at 49 x 49");
        return;
    }
    halvo::ValueArray pages = ZeroPages();
    halvo::ValueArray steering = ZeroSteering();
    FillTables(pages, steering);
    const halvo::Value pagesValue(std::move(pages));
    const halvo::Value steeringValue(std::move(steering));
    for (auto _ : state) {
        halvo::CFileStream stream;
        stream.Initialise("SUSPVAR 2.2");
        stream.AddTable2d("STEERING DATA TABLE", steeringValue);
        stream.AddTable3d("SUSPENSION DATA TABLES", pagesValue);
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
BENCHMARK(Tables)->Unit(benchmark::kMillisecond);
BENCHMARK(TablesText)->Unit(benchmark::kMillisecond);
BENCHMARK(CellText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
