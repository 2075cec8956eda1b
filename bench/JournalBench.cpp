// The journal and the achievements screen at 720x1280 on the software
// renderer: frames with each screen open (the achievements scrolled to the
// middle and flicked about there), median and 99th percentile of update
// plus drawing, presenting apart; and the achievements' refresh of every
// row.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_AchievementMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "qp/input/Touch.h"
#include "qp/ui/ScrollContainer.h"

namespace {

using qbench::percentile;

void report(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
}

void BM_JournalOpen(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().other) {
        state.SkipWithError("the journal did not start");
        return;
    }
    screen->panels().other->show();
    play.frame(16);
    std::vector<double> frames;
    for (auto _ : state) {
        play.frame(16);
        const qp::Runtime::FrameTiming& t = play.runtime().lastFrameTiming();
        frames.push_back(t.updateMs + t.renderMs);
    }
    report(state, frames);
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
    std::vector<double> frames;
    int frameNo = 0;
    for (auto _ : state) {
        // A short flick every 90 frames, up and down in turn, so the list
        // stays about the middle: 12 frames of drag, then momentum.
        const int phase = frameNo % 90;
        const bool up = (frameNo / 90) % 2 == 0;
        const double x = 360, y = up ? 1000 - phase * 30 : 400 + phase * 30;
        if (phase == 0) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
        else if (phase < 12) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y);
        else if (phase == 12) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y);
        play.frame(16);
        const qp::Runtime::FrameTiming& t = rt.lastFrameTiming();
        frames.push_back(t.updateMs + t.renderMs);
        ++frameNo;
    }
    report(state, frames);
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
