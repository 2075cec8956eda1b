// The help and credits screens at 720x1280 on the software renderer:
// frames with each screen open, median and 99th percentile of update plus
// drawing, presenting apart. The help pages are dragged and let go again
// and again, so most frames fall in a page snap.
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_menuBar/ZL_CreditMenuBar.h"
#include "p_menuBar/ZL_HelpMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "qp/ui/ScrollContainer.h"

namespace {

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
    int snapping = 0;
    const std::vector<double> frames = qbench::timedFrames(
        state, play,
        [&](int frameNo) {
            // Every 45 frames a slow 8-frame drag of 60% of a page, up and
            // down in turn, then the snap to the next page.
            const int phase = frameNo % 45;
            const bool up = (frameNo / 45) % 2 == 0;
            const double step = pages.viewport().height * 0.6 / 8;
            qbench::dragFrame(rt, phase, 8, 360, up ? 1100 - phase * step : 300 + phase * step);
        },
        [&](int frameNo) { snapping += frameNo % 45 > 8 && pages.isScrolling() ? 1 : 0; });
    qbench::reportFrames(state, frames);
    const size_t frameCount = frames.size();
    state.counters["snapping_share"] = frameCount ? double(snapping) / static_cast<double>(frameCount) : 0;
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
    qbench::reportFrames(state, qbench::timedFrames(state, play));
}
BENCHMARK(BM_CreditsOpen)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
