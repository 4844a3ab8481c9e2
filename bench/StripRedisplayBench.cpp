// The main window on a 49 x 49 sweep of a pushrod corner: one choice in the selector
// strip, one arrow key, one view chosen in the menu or one Ctrl+F5, with the redisplay it
// brings (strip rebuilt, table filled, window painted once), as a user steps through the
// sweep. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "MSusp.h"
#include "MenuStates.h"
#include "ProgramBench.h"
#include "SizedSweep.h"
#include "ViewStripWidget.h"
#include "frmAbout.h"
#include "frmMain.h"

namespace {

using namespace engine;

app::frmMain& Main() { return *app::MainWindow(); }

void ShowView(std::int32_t viewType, std::int32_t viewVariable) {
    Settings.ViewState.ViewType = viewType;
    Settings.ViewState.ViewVariable = viewVariable;
    Main().RefreshGUI(true);
}

// A result table against wheel travel (49 rows), the rack position chosen in the list.
void RackChoiceSpringTable(benchmark::State& state) {
    ShowView(vtSpringDetails, vvWheelTravel);
    QComboBox* list = Main().Strip()->cboRack();
    int turn = 0;
    for (auto _ : state) {
        list->setCurrentIndex(turn % list->count());
        const QPixmap painted = Main().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

// A table stepped by Down and Up on the wheel list: down to the last state, then up back
// to the first, and again.
void StepWheelListWithArrows(benchmark::State& state, std::int32_t viewType) {
    ShowView(viewType, vvWheelTravel);
    QComboBox* list = Main().Strip()->cboWheel();
    list->setFocus();
    int turn = 0;
    for (auto _ : state) {
        const int key = (turn / 48) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Main().focusWidget(), &press);
        const QPixmap painted = Main().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

// Bump & Droop Coordinates, stepped by the arrow keys.
void ArrowKeyBumpDroop(benchmark::State& state) {
    StepWheelListWithArrows(state, vtBumpDroopCoordinates);
}

// The table views chosen from the menu in turn, each one step from the one before.
void ViewSwitchTables(benchmark::State& state) {
    static const std::int32_t views[] = {
        vtAntiDiveSquatRoll,     vtLateralGeometry,    vtPlanLongitudinalGeometry,
        vtSpringDetails,         vtAntiRollBarDetails, vtWishboneDriveshaftAngles,
        vtBumpDroopCoordinates,  vtLinkLoads,          vtLinkLengths,
        vtQuadraticCoefficients,
    };
    ShowView(vtAntiDiveSquatRoll, vvWheelTravel);
    std::size_t turn = 1;
    for (auto _ : state) {
        Main().mnuVTable_Click(app::MenuIndexOfViewType(views[turn % std::size(views)]));
        const QPixmap painted = Main().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        ++turn;
    }
}

// One table view (the argument) chosen from the menu, coming from the Link Lengths table.
void ViewSwitchTo(benchmark::State& state) {
    const auto view = static_cast<std::int32_t>(state.range(0));
    ShowView(vtLinkLengths, vvWheelTravel);
    for (auto _ : state) {
        state.PauseTiming();
        Main().mnuVTable_Click(app::MenuIndexOfViewType(vtLinkLengths));
        state.ResumeTiming();
        Main().mnuVTable_Click(app::MenuIndexOfViewType(view));
        const QPixmap painted = Main().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}

// The Anti-Dive table, stepped by the arrow keys.
void ArrowKeyAntiDive(benchmark::State& state) {
    StepWheelListWithArrows(state, vtAntiDiveSquatRoll);
}

// Ctrl+F5 on the Anti-Dive table: the whole sweep solved again and the window redrawn.
void RecalculateAntiDive(benchmark::State& state) {
    ShowView(vtAntiDiveSquatRoll, vvWheelTravel);
    for (auto _ : state) {
        Main().FormKeyDown(Qt::Key_F5, Qt::ControlModifier);
        const QPixmap painted = Main().grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}

// The strip alone for the plot view: three lists of 50, 49 and 49 entries.
void StripSetupPlot(benchmark::State& state) {
    ShowView(vtPlot, vvWheelTravel);
    for (auto _ : state) {
        Main().Strip()->SetupViewControls(vtPlot, chCamberAngle, vvWheelTravel, 25, 25);
    }
}

}  // namespace

BENCHMARK(RackChoiceSpringTable)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrowKeyBumpDroop)->Unit(benchmark::kMillisecond);
BENCHMARK(StripSetupPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewSwitchTables)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ViewSwitchTo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ArgName("view")
    ->DenseRange(engine::vtAntiDiveSquatRoll, engine::vtQuadraticCoefficients);
BENCHMARK(ArrowKeyAntiDive)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RecalculateAntiDive)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    std::string failure;
    return bench_support::RunBenchmarksInProgram(argc, argv, failure, [] {
        app::frmAbout::Unload();
        Main().resize(1100, 760);
        if (!bench::SolveLargestSweep()) {
            std::fprintf(stderr, "bench_strip: the 49 x 49 sweep did not solve\n");
            return false;
        }
        return true;
    });
}
