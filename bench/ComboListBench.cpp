// The combo list at 720x1280 on the software renderer, holding every combo
// the game's data can make, scrolled to the middle and flicked about there:
// median and 99th percentile of update plus drawing, presenting apart.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_menuBar/ZL_ComboListBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/input/Touch.h"
#include "qp/ui/ScrollContainer.h"

namespace {

using qbench::percentile;

void BM_ComboListEveryComboMidScroll(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    const std::shared_ptr<ZL_ComboListBar> list = ZL_Static::combolistBar;
    if (!play.ok() || !list) {
        state.SkipWithError("the combo list did not start");
        return;
    }
    for (const auto& w : ZL_Status::upgrades)
        for (const std::string& id : w->buildingBoosterId) list->addCombo(w->id, id);
    list->show();
    play.frame(16);
    qp::ui::ScrollContainer& scroll = *list->contentList();
    scroll.setVerticalScrollPosition(scroll.maxVerticalScrollPosition() / 2);
    play.frame(16);
    qp::Runtime& rt = play.runtime();
    std::vector<double> frames;
    int frameNo = 0;
    for (auto _ : state) {
        // A short flick every 90 frames, up and down in turn.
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
    state.counters["rows"] = list->numRows();
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
}
BENCHMARK(BM_ComboListEveryComboMidScroll)->Unit(benchmark::kMillisecond)->Iterations(720);

}  // namespace
