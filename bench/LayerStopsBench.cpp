// The rewards where a month's multi-layer run stops: every fifteenth layer
// up to the 5000-pass limit rolls a diamond or a chest find (of a kind drawn
// by depth) and banks Derevevi on every fortieth. Time per stop is the
// iteration's time over the stops counter.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_BreakCycle.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_singleton/ZL_Status.h"

namespace {

constexpr int32_t STOPS = 333;

void BM_LayerRunStops(benchmark::State& state) {
    qbench::BenchPlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_BreakCycle& cycle = ZL_InGameState::current()->breakCycle();
    int32_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZL_Status::foundItems.clear();
        state.ResumeTiming();
        for (int32_t k = 1; k <= STOPS; ++k) {
            ZL_Status::hpCounter = 15.0 * k;
            const ZL_BreakCycle::TreasureCount t = cycle.checkCreateTreasure();
            found += t.gem + t.chest;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["stops"] = STOPS;
    state.counters["found_items"] = static_cast<double>(ZL_Status::foundItems.size());
}
BENCHMARK(BM_LayerRunStops)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
