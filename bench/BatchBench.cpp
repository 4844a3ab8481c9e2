// The phases of a batch under /nogui, on the program's own path without windows (no
// QApplication, no widget): start-up, opening and calculating a corner, each export
// type, writing its bytes alone and the shutdown, and the whole batch in one call. The
// corner is the front double wishbone example, or the pushrod rocker example swept 49 x 49
// with a spring: a copy of it whose Bump, Droop and RackTravel are 24 and whose step sizes
// are 1, as scripts/bench writes it. Whole runs of the program, loading included, are
// timed by scripts/bench.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CMRUFileList.h"
#include "FileBytes.h"
#include "FileCommands.h"
#include "FormPlacement.h"
#include "HeadlessBatch.h"
#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"
#include "ProgramSteps.h"
#include "SGlobals.h"
#include "ShellServices.h"

namespace {

std::string gFailure;
std::string gFolder;
std::string gFront;
std::string gLarge;

void Fail(benchmark::State& state, const char* what) {
    state.SkipWithError(gFailure.empty() ? what : gFailure.c_str());
}

std::string Example(const char* name) { return std::string(KESTRUNE_EXAMPLES_DIR) + "/" + name; }

// The data file with each named field's value replaced; the file's lines end in CR LF.
bool WriteWithFields(const std::string& from, const std::string& to,
                     const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string text;
    if (!halvo::ReadAllBytes(from, text)) {
        return false;
    }
    for (const auto& [name, value] : fields) {
        const std::string key = "\n[" + name + "]\t";
        const std::size_t at = text.find(key);
        if (at == std::string::npos) {
            return false;
        }
        const std::size_t start = at + key.size();
        text.replace(start, text.find('\r', start) - start, value);
    }
    return halvo::WriteAllBytes(to, text);
}

// The batch's start-up, as RunHeadlessBatch takes it, without the command line.
struct Started {
    app::CMRUFileList recentFiles;
    app::AppPaths paths;
    app::HeadlessView view;
};

void StartUp(Started& started) {
    app::SetupAppFolders();
    started.recentFiles.Initialise(4, "");
    app::ReadStartupData(app::ProgramFolder(), engine::Settings.SettingsFolder, started.paths);
    started.view.Refresh(false);
}

bool Open(Started& started, const std::string& corner) {
    const bool opened = app::OpenDataFileSteps(
        corner, started.recentFiles,
        {app::CloseEditDialogs, [] {},
         [&started](bool showStaticIndices) { started.view.Refresh(showStaticIndices); }});
    return opened && engine::Setup.Calculated;
}

// The large corner must really sweep 49 x 49, or its figures say nothing.
bool SweepsFully() {
    return engine::Setup.NumWheelPoints == 49 && engine::Setup.NumRackPoints == 49;
}

void StartUpPhase(benchmark::State& state) {
    for (auto _ : state) {
        Started started;
        StartUp(started);
    }
}

void OpenAndCalculate(benchmark::State& state) {
    const std::string& corner = state.range(0) != 0 ? gLarge : gFront;
    Started started;
    StartUp(started);
    for (auto _ : state) {
        if (!Open(started, corner) || (corner == gLarge && !SweepsFully())) {
            Fail(state, "not calculated over the whole sweep");
            break;
        }
    }
}

// Starts the batch and opens the corner of the case (export type, then whether the corner
// is swept 49 x 49) with the command line of an export; false, the benchmark failed, when
// it did not calculate over the whole sweep.
bool ReadyToExport(benchmark::State& state, Started& started) {
    const bool large = state.range(1) != 0;
    StartUp(started);
    if (!Open(started, large ? gLarge : gFront) || (large && !SweepsFully())) {
        Fail(state, "not calculated over the whole sweep");
        return false;
    }
    engine::TCommandLine& line = engine::Settings.CommandLine;
    line.Variable = engine::vvWheelTravel;
    line.Table = engine::vtAllChannels;
    return true;
}

void Export(benchmark::State& state) {
    const auto type = static_cast<std::int32_t>(state.range(0));
    Started started;
    if (!ReadyToExport(state, started)) {
        return;
    }
    const std::string output = gFolder + "/export.txt";
    for (auto _ : state) {
        if (app::Services().RunExport(type, output, true) == app::ExportOutcome::Failed) {
            Fail(state, "export failed");
            break;
        }
    }
}

// Only writing the bytes of the export, as the batch writes its file.
void WriteBytes(benchmark::State& state) {
    const auto type = static_cast<std::int32_t>(state.range(0));
    Started started;
    if (!ReadyToExport(state, started)) {
        return;
    }
    const std::string output = gFolder + "/export.txt";
    std::string bytes;
    if (app::Services().RunExport(type, output, true) == app::ExportOutcome::Failed ||
        !halvo::ReadAllBytes(output, bytes)) {
        Fail(state, "export failed");
        return;
    }
    for (auto _ : state) {
        halvo::WriteFileAtomically(output, bytes);
    }
}

// The shutdown as a batch takes it, once settings and lists are on disk as it leaves them.
void Shutdown(benchmark::State& state) {
    Started started;
    StartUp(started);
    const app::FormPlacement placement = app::HeadlessMainWindowPlacement();
    for (auto _ : state) {
        app::ShutdownSteps(started.paths, [&placement] {
            app::SavePlacement(app::kMainWindowSection, placement, true, false);
        });
    }
}

// The whole batch in the process: export type, then whether the corner is swept 49 x 49.
void WholeBatch(benchmark::State& state) {
    const auto type = static_cast<int>(state.range(0));
    std::vector<std::string> arguments = {
        "/nogui", "/input=" + (state.range(1) != 0 ? gLarge : gFront),
        "/output=" + gFolder + "/batch.txt",
        "/type=" + std::string(1, static_cast<char>('0' + type)), "/variable=2"};
    if (type == engine::etCurrentView) {
        arguments.push_back("/table=16");
    }
    for (auto _ : state) {
        if (app::RunHeadlessBatch(arguments) != app::kExitOk) {
            Fail(state, "batch failed");
            break;
        }
    }
}

// Export type, then whether the corner is swept 49 x 49: the front corner's text export
// and each type on the large corner.
void ExportCases(benchmark::internal::Benchmark* cases) {
    cases->Args({engine::etAllChannels, 0})
        ->Args({engine::etAllChannels, 1})
        ->Args({engine::etCurrentView, 1})
        ->Args({engine::etSUSPVAR1_1, 1})
        ->Args({engine::etSUSPVAR2_2, 1});
}

BENCHMARK(StartUpPhase)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndCalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Apply(ExportCases)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBytes)->Apply(ExportCases)->Unit(benchmark::kMillisecond);
BENCHMARK(Shutdown)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeBatch)->Apply(ExportCases)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    gFolder = folder.path().toStdString();
    qputenv("XDG_CONFIG_HOME", (gFolder + "/config").c_str());
    gFront = gFolder + "/front.kgv";
    gLarge = gFolder + "/large.kgv";
    if (!WriteWithFields(Example("FrontDoubleWishbone.kgv"), gFront, {}) ||
        !WriteWithFields(Example("FrontPushrodRocker.kgv"), gLarge,
                         {{"Bump", "24"},
                          {"Droop", "24"},
                          {"WheelTravelStepSize", "1"},
                          {"RackTravel", "24"},
                          {"RackTravelStepSize", "1"}})) {
        std::fprintf(stderr, "bench_batch: the corners could not be written\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::SetNoGui(true);
    halvo::InstallMessageHandler([](const std::string& prompt, int, const std::string&) {
        gFailure = prompt;
        return halvo::kAnswerNone;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
