// The journal and the achievements screen at 720x1280 on the software
// renderer: frames with each screen open (the achievements scrolled to the
// middle and flicked about there), median and 99th percentile of update
// plus drawing, presenting apart; and the achievements' refresh of every
// row.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_AchievementMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "qp/ui/ScrollContainer.h"

namespace {

void BM_JournalOpen(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().other) {
        state.SkipWithError("the journal did not start");
        return;
    }
    screen->panels().other->show();
    play.frame(16);
    qbench::reportFrames(state, qbench::timedFrames(state, play));
}
BENCHMARK(BM_JournalOpen)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_AchievementsMidScroll(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().achievement ||
        screen->panels().achievement->numRows() != static_cast<int>(ZL_Status::achievements.size())) {
        state.SkipWithError("the achievements did not start");
        return;
    }
    screen->panels().other->show();
    screen->panels().achievement->show();
    play.frame(16);
    qp::ui::ScrollContainer& list = *screen->panels().achievement->contentList();
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition() / 2);
    play.frame(16);
    qp::Runtime& rt = play.runtime();
    qbench::reportFrames(state,
                         qbench::timedFrames(state, play, [&](int frameNo) { qbench::flickAboutTheMiddle(rt, frameNo); }));
    state.counters["position_share"] = list.verticalScrollPosition() / list.maxVerticalScrollPosition();
}
BENCHMARK(BM_AchievementsMidScroll)->Unit(benchmark::kMillisecond)->Iterations(720);

// Every row brought up to date: nothing changed since the last refresh
// (range 0), or every row's progress and achieved mark changed (range 1).
void BM_AchievementsRefresh(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().achievement) {
        state.SkipWithError("the achievements did not start");
        return;
    }
    ZL_AchievementMenuBar& bar = *screen->panels().achievement;
    bar.show();
    play.frame(16);
    const bool changing = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            for (const auto& a : ZL_Status::achievements) {
                a->setPercentage(round % 2 ? 0.29 : 0.57);
                a->achieved = round % 2 != 0;
            }
            ++round;
            state.ResumeTiming();
        }
        bar.refresh();
    }
    state.counters["rows"] = bar.numRows();
}
BENCHMARK(BM_AchievementsRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
