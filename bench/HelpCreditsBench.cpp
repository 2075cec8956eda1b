// The help and credits screens at 720x1280 on the software renderer:
// frames with each screen open, median and 99th percentile of update plus
// drawing, presenting apart. The help pages are dragged and let go again
// and again, so most frames fall in a page snap.
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_menuBar/ZL_CreditMenuBar.h"
#include "p_menuBar/ZL_HelpMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "qp/input/Touch.h"
#include "qp/ui/ScrollContainer.h"

namespace {

using qbench::percentile;

void report(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
}

void BM_HelpMidSnap(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().help) {
        state.SkipWithError("the help screen did not start");
        return;
    }
    screen->panels().other->show();
    screen->panels().help->show();
    play.frame(16);
    qp::ui::ScrollContainer& pages = *screen->panels().help->scroller();
    pages.scrollToPageIndex(0, pages.verticalPageCount() / 2);
    play.frame(16);
    qp::Runtime& rt = play.runtime();
    std::vector<double> frames;
    int frameNo = 0;
    int snapping = 0;
    for (auto _ : state) {
        // Every 45 frames a slow 8-frame drag of 60% of a page, up and down
        // in turn, then the snap to the next page.
        const int phase = frameNo % 45;
        const bool up = (frameNo / 45) % 2 == 0;
        const double step = pages.viewport().height * 0.6 / 8;
        const double x = 360, y = up ? 1100 - phase * step : 300 + phase * step;
        if (phase == 0) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
        else if (phase < 8) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y);
        else if (phase == 8) rt.injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y);
        play.frame(16);
        const qp::Runtime::FrameTiming& t = rt.lastFrameTiming();
        frames.push_back(t.updateMs + t.renderMs);
        snapping += phase > 8 && pages.isScrolling() ? 1 : 0;
        ++frameNo;
    }
    report(state, frames);
    state.counters["snapping_share"] = frameNo ? double(snapping) / frameNo : 0;
}
BENCHMARK(BM_HelpMidSnap)->Unit(benchmark::kMillisecond)->Iterations(720);

void BM_CreditsOpen(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* screen = ZL_InGameState::current();
    if (!play.ok() || !screen || !screen->panels().credit) {
        state.SkipWithError("the credits screen did not start");
        return;
    }
    screen->panels().other->show();
    screen->panels().credit->show();
    play.frame(16);
    std::vector<double> frames;
    for (auto _ : state) {
        play.frame(16);
        const qp::Runtime::FrameTiming& t = play.runtime().lastFrameTiming();
        frames.push_back(t.updateMs + t.renderMs);
    }
    report(state, frames);
}
BENCHMARK(BM_CreditsOpen)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
