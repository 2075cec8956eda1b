// The statistics and the options screens at 720x1280 on the software
// renderer: frames with each screen open over the journal, median and 99th
// percentile of update plus drawing, presenting apart; and the statistics'
// refresh of its seventeen rows, with the figures unchanged (range 0) or
// every figure changed since the last refresh (range 1).
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_menuBar/ZL_OptionMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_menuBar/ZL_StatisticMenuBar.h"
#include "p_singleton/ZL_Status.h"

namespace {

void BM_InfoScreenOpen(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().statistic || !screen->panels().option) {
        state.SkipWithError("the screens did not start");
        return;
    }
    screen->panels().other->show();
    if (state.range(0) == 0) screen->panels().statistic->show();
    else screen->panels().option->show();
    play.frame(16);
    qbench::reportFrames(state, qbench::timedFrames(state, play, [](int) { ZL_Status::clickTime += 1; }));
}
// 0: the statistics, 1: the options.
BENCHMARK(BM_InfoScreenOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_StatisticsRefresh(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().statistic) {
        state.SkipWithError("the statistics did not start");
        return;
    }
    ZL_StatisticMenuBar& bar = *screen->panels().statistic;
    bar.show();
    play.frame(16);
    const bool changing = state.range(0) != 0;
    double n = 1;
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            n = n > 1e6 ? 1 : n * 1.7;
            ZL_Status::dps = ZL_Status::dpc = ZL_Status::goldCollected = ZL_Status::diamondCollected = n;
            ZL_Status::dereveviCollected = ZL_Status::cardCollected = ZL_Status::enhanceTime = n;
            ZL_Status::combineTime = ZL_Status::arriveAt = ZL_Status::clickTime = n;
            ZL_Status::criticalClickTime = ZL_Status::criticalClickDamage = n;
            ZL_Status::allDPSMult = ZL_Status::allDPCMult = ZL_Status::allGoldGainedMult = n / 1e3;
            ZL_Status::clickTimeInOneSecondBest = static_cast<int32_t>(n);
            state.ResumeTiming();
        }
        bar.refresh();
    }
}
BENCHMARK(BM_StatisticsRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
