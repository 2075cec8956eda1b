// The rewards where a month's multi-layer run stops: every fifteenth layer
// up to the 5000-pass limit rolls a diamond or a chest find (of a kind drawn
// by depth) and banks Derevevi on every fortieth. Timed by hand around the
// stops alone, as the finds are cleared between iterations; `per_stop` is
// the time of one.
#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    int32_t found = 0;
    for (auto _ : state) {
        ZL_Status::foundItems.clear();
        const auto start = Clock::now();
        for (int32_t k = 1; k <= STOPS; ++k) {
            ZL_Status::hpCounter = 15.0 * k;
            const ZL_BreakCycle::TreasureCount t = cycle.checkCreateTreasure();
            found += t.gem + t.chest;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(found);
    state.counters["per_stop"] =
        benchmark::Counter(STOPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["found_items"] = static_cast<double>(ZL_Status::foundItems.size());
}
BENCHMARK(BM_LayerRunStops)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
