// The bonus mole rat's frame on the real play screen at 720x1280: the rat
// crossing with 40 live holes behind it (about twice what a crossing
// leaves), each frame ageing and fading every hole, moving the rat and now
// and then making a hole from the pool. Median and 99th percentile of the
// rat's own update per frame, and the heap allocations it made.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchPlayScreen.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"

namespace {

using qbench::percentile;

constexpr size_t HOLES = 40;

void BM_MoleRatFrame(benchmark::State& state) {
    qbench::BenchPlayScreen screen(720, 1280);
    ZL_InGameState* play = ZL_InGameState::current();
    if (!screen.ok() || !play || !play->moleRat()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    // A pop-up for the rat to open, so that it comes out.
    ZL_Static::bonusMenuBar = ZL_MenuBar::create<ZL_BonusMenuBar>(ZL_Static::layerMenuBar, play);
    ZL_MoleRat& rat = *play->moleRat();
    for (int i = 0; i < 100 && rat.moleHide(); ++i) screen.frame(500);
    if (rat.moleHide()) {
        state.SkipWithError("the mole rat did not come out");
        return;
    }

    // One whole life of the holes first, so the pool holds what a crossing
    // hands back: making a hole new when the pool is empty is the one frame
    // that allocates, and happens only while the pool first fills.
    auto step = [&rat] {
        if (rat.arrived()) rat.reset();
        while (rat.holes().size() < HOLES) rat.makeHole();
        rat.update(16);
    };
    for (int i = 0; i < 2 * ZL_MoleRat::HOLE_LIFE / 16; ++i) step();

    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0, maxAllocations = 0;
    for (auto _ : state) {
        // Outside the timing: a crossing under way with its 40 holes.
        if (rat.arrived()) rat.reset();
        while (rat.holes().size() < HOLES) rat.makeHole();
        const uint64_t before = qbench::allocations();
        const auto start = std::chrono::steady_clock::now();
        rat.update(16);
        const auto end = std::chrono::steady_clock::now();
        const uint64_t made = qbench::allocations() - before;
        allocations += made;
        maxAllocations = std::max(maxAllocations, made);
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        frameUs.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = percentile(frameUs, 0.5);
    state.counters["p99_us"] = percentile(frameUs, 0.99);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["max_allocations_per_frame"] = static_cast<double>(maxAllocations);
    ZL_Static::bonusMenuBar.reset();
}
BENCHMARK(BM_MoleRatFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
