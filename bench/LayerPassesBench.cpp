// The passes of a multi-layer run on their own, from layer 0 to the
// 5000-pass limit: in stretches of 15 layers (the run's stops between layers
// that may reward, as a month away meets them) and in one stretch, with no
// gold fraction and with one. Reported per pass, so the loop's cost and the
// cost of each call into it show apart.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "p_singleton/ZL_Status.h"
#include "qp/core/Random.h"

namespace {

constexpr int32_t PASSES = 5000;

void BM_LayerPasses(benchmark::State& state) {
    const auto layers = static_cast<int32_t>(state.range(0));
    const double goldMult = static_cast<double>(state.range(1)) / 100;
    qp::Random::seed(7);
    for (auto _ : state) {
        state.PauseTiming();
        ZL_Status::clickTime = 1;
        ZL_Status::hpCounter = 0;
        ZL_Status::allGoldGainedMult = goldMult;
        ZL_Status::calculateNewHp();
        ZL_Status::LayerPasses run;
        run.damage = 1e300;
        run.passesLeft = PASSES;
        run.layersUntilStop = layers;
        state.ResumeTiming();
        while (run.passesLeft > 0 && run.damage > 0) ZL_Status::runLayerPasses(run);
        benchmark::DoNotOptimize(run);
    }
    state.SetItemsProcessed(state.iterations() * PASSES);
    ZL_Status::allGoldGainedMult = 0;
}
BENCHMARK(BM_LayerPasses)
    ->Args({15, 0})
    ->Args({PASSES, 0})
    ->Args({15, 25})
    ->Args({PASSES, 25})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
