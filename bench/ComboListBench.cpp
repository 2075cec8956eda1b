// The combo list at 720x1280 on the software renderer, holding every combo
// the game's data can make, scrolled to the middle and flicked about there:
// median and 99th percentile of update plus drawing, presenting apart.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_menuBar/ZL_ComboListBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/ui/ScrollContainer.h"

namespace {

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
    const std::vector<double> frames =
        qbench::timedFrames(state, play, [&](int frameNo) { qbench::flickAboutTheMiddle(rt, frameNo); });
    state.counters["rows"] = list->numRows();
    qbench::reportFrames(state, frames);
}
BENCHMARK(BM_ComboListEveryComboMidScroll)->Unit(benchmark::kMillisecond)->Iterations(720);

}  // namespace
