// A busy play screen at 720x1280 on the software renderer: ten taps a
// second with their labels and debris, breaks with their explosions, the
// clouds and the bar; again with the zoomed-out view open over it. Reports
// the median and 99th percentile of update plus drawing per frame,
// presenting apart, and the update alone; and the cost of a multi-layer
// run of 5000 passes with its finds and one ground rebuild.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_menuBar/ZL_ZoomOutBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Runtime.h"
#include "qp/storage/DataDir.h"

namespace {

using PlayScreen = qbench::BenchPlayScreen;
using qbench::percentile;

// With zoomOpen the zoomed-out view covers the ground and takes the taps
// that land on its planet; the dig goes on beneath it.
void busyPlayScreen(benchmark::State& state, bool zoomOpen) {
    PlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    if (zoomOpen) ZL_InGameState::current()->panels().zoomOut->show();
    qp::Runtime& rt = screen.runtime();
    std::vector<double> updateDraw, update, present;
    int frameNo = 0;
    // A layer breaks every few seconds: strong enough taps, some damage over time.
    ZL_Status::dpc = 1;
    for (auto _ : state) {
        // Ten taps a second at 60 frames a second: one every sixth frame,
        // moving over the ground.
        if (frameNo % 6 == 0) {
            const double x = 60 + (frameNo * 37) % 600, y = 700 + (frameNo * 53) % 500;
            rt.injectTouch(frameNo % 4 + 1, static_cast<int>(qp::TouchPhase::Began), x, y);
        } else if (frameNo % 6 == 1) {
            const double x = 60 + ((frameNo - 1) * 37) % 600, y = 700 + ((frameNo - 1) * 53) % 500;
            rt.injectTouch((frameNo - 1) % 4 + 1, static_cast<int>(qp::TouchPhase::Ended), x, y);
        }
        if (ZL_Status::hp > 0) ZL_Status::dpc = std::max(1.0, ZL_Status::hpMax / 25);
        screen.frame(16);
        const qp::Runtime::FrameTiming& t = rt.lastFrameTiming();
        updateDraw.push_back(t.updateMs + t.renderMs);
        update.push_back(t.updateMs);
        present.push_back(t.presentMs);
        ++frameNo;
    }
    state.counters["median_ms"] = percentile(updateDraw, 0.5);
    state.counters["p99_ms"] = percentile(updateDraw, 0.99);
    state.counters["update_median_ms"] = percentile(update, 0.5);
    state.counters["present_median_ms"] = percentile(present, 0.5);
    state.counters["layers"] = ZL_Status::hpCounter;
}

void BM_BusyPlayScreen(benchmark::State& state) { busyPlayScreen(state, false); }
BENCHMARK(BM_BusyPlayScreen)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_BusyPlayScreenZoomOpen(benchmark::State& state) { busyPlayScreen(state, true); }
BENCHMARK(BM_BusyPlayScreenZoomOpen)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_MultiLayerRun(benchmark::State& state) {
    PlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_InGameState* play = ZL_InGameState::current();
    for (auto _ : state) {
        state.PauseTiming();
        ZL_Status::clickTime = 1;
        ZL_Status::hpCounter = 0;
        ZL_Status::calculateNewHp();
        ZL_Status::foundItems.clear();
        state.ResumeTiming();
        play->destroyGroundsUntilDamage(1e300);
        benchmark::DoNotOptimize(ZL_Status::hpCounter);
    }
    state.counters["found_items"] = static_cast<double>(ZL_Status::foundItems.size());
}
BENCHMARK(BM_MultiLayerRun)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
