// One frame of the zoomed-out view's own work while it is open over a
// running play screen at 720x1280: the five values, the depth marks and the
// ten props, with the depth and the values changing every frame (the most
// it ever has to set).
#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_ZoomOutBar.h"
#include "qp/display/Shape.h"
#include "p_singleton/ZL_Status.h"

namespace {

void BM_ZoomViewUpdate(benchmark::State& state) {
    qbench::BenchPlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_ZoomOutBar& view = *ZL_InGameState::current()->panels().zoomOut;
    view.show();
    double layer = 0;
    for (auto _ : state) {
        ZL_Status::hpCounter = layer;
        ZL_Status::hp = 1e6 - layer;
        ZL_Status::dps = layer * 3;
        layer += 1;
        view.update(16);
        benchmark::DoNotOptimize(view.dot()->y());
    }
}
BENCHMARK(BM_ZoomViewUpdate)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
