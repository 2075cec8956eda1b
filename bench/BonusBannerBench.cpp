// The bonus banner's countdown step on the real play screen at 720x1280,
// during the equipment-inactive penalty with a worker on every slot: each
// frame holds every building still, counts down and writes the time and the
// caption. Median and 99th percentile of the banner's own update per frame.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_AnimateTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"

namespace {

using qbench::percentile;

void BM_BonusBannerStep(benchmark::State& state) {
    qbench::BenchPlayScreen screen(720, 1280);
    ZL_InGameState* play = ZL_InGameState::current();
    if (!screen.ok() || !play || !ZL_Static::animateTextMenuBar || ZL_Status::upgrades.empty()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    for (int i = 0; i < ZL_BuildingSlot::NUM_SLOTS; ++i) {
        ZL_InGameState::selectedSlotIndex = i;
        ZL_InGameState::selectedUpgrade = ZL_Status::upgrades[0];
        play->doSomething("destroyAndBuildBuilding");
    }
    ZL_AnimateTextMenuBar& banner = *ZL_Static::animateTextMenuBar;
    auto obj = std::make_shared<ZL_BonusRoll>();
    obj->type = "inactive";
    obj->time = 120000;
    obj->stringText = "Equipment Inactive";
    banner.obj = obj;
    ZL_Status::inactive = true;
    banner.show();
    banner.startCounter();

    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        // Outside the timing: a countdown that never runs out.
        if (banner.counter() < 1000) banner.startCounter();
        const auto start = std::chrono::steady_clock::now();
        banner.update(16);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        frameUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = percentile(frameUs, 0.5);
    state.counters["p99_us"] = percentile(frameUs, 0.99);
    ZL_Status::inactive = false;
}
BENCHMARK(BM_BonusBannerStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace
