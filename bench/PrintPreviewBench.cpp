// The preview of a full report of a 49 x 49 pushrod corner: the static coordinates, all
// twelve views one per page and the chassis details, written, laid out and painted into
// the preview, whose first page is then shown. Offscreen, so it runs without a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QPrinter>
#include <clocale>
#include <cstdio>
#include <string>

#include "Messages.h"
#include "PrintReport.h"
#include "ReportPreview.h"
#include "SGlobals.h"
#include "SizedSweep.h"

namespace {

using namespace engine;

void AskForTheFullReport() {
    TPrintOptions& options = Settings.PrintOptions;
    options.PrintCoordinates = true;
    options.PrintChassisDetails = true;
    options.PrintSelectedTables = true;
    options.PageThrow = true;
    for (int view = vtAntiDiveSquatRoll; view <= vtQuadraticCoefficients; ++view) {
        options.SelectedTables(view) = true;
    }
    Settings.ViewState.ViewType = vtLateralGeometry;
    Settings.ViewState.ViewVariable = vvWheelTravel;
    Settings.ViewState.ViewWheelIdx = Setup.StaticWheelIdx;
    Settings.ViewState.ViewRackIdx = Setup.StaticRackIdx;
}

// The report written into its document, without pages.
void WriteReport(benchmark::State& state) {
    for (auto _ : state) {
        views::ReportDocument document;
        views::PrintReport(document, views::ReportContext{});
        benchmark::DoNotOptimize(document.Blocks().size());
    }
}

// What the Preview button costs until the first page shows.
void PreviewFullReport(benchmark::State& state) {
    QPrinter printer(QPrinter::HighResolution);
    app::ReportPreview preview;
    preview.resize(1200, 850);
    views::ReportDocument document;
    for (auto _ : state) {
        views::PrintReport(document, views::ReportContext{});
        preview.ShowDocument(printer, document, views::PageSetup{});
        const QPixmap shown = preview.grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    state.counters["pages"] = preview.PageCount();
}

}  // namespace

BENCHMARK(WriteReport)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewFullReport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The report's messages (a layout without link loads, say) are counted, not shown.
    static int messages = 0;
    halvo::InstallMessageHandler([](const std::string&, int, const std::string&) {
        ++messages;
        return halvo::kAnswerNone;
    });
    if (!bench::SolveLargestSweep()) {
        std::fprintf(stderr, "bench_print: the 49 x 49 sweep did not solve\n");
        return 1;
    }
    Settings.Info.Version = "5.4.5";
    AskForTheFullReport();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(stderr, "bench_print: %d messages while printing\n", messages);
    return 0;
}
