// The boost list of the real play screen at 720x1280 with all 21 workers,
// a few of them levelled and boosted: the per-frame pass while it is shown
// (the four values and every button's enabled flag), and the rewrite of
// every row that each recalculation of the totals asks for, with nothing
// changed since the last one (0) and with every price changed (1, the buy
// multiple stepped).
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_BoostMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_Upgrade.h"

namespace {

class BoostScreen {
public:
    BoostScreen() : m_play(720, 1280) {
        ZL_InGameState* play = ZL_InGameState::current();
        if (!m_play.ok() || !play || !play->panels().boost) return;
        for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i) {
            ZL_Upgrade& w = *ZL_Status::upgrades[i];
            if (i < 8) {
                w.locked = false;
                w.level = 25 - static_cast<double>(i);
            }
            w.boostLevel = static_cast<double>(i % 5);
            w.statsMultiplier = 0.1 * w.boostLevel;
        }
        ZL_Status::dereveviIncrease(40);
        list = play->panels().boost;
        list->refreshScrollContainer();
        list->show();
        m_play.frame(16);
        m_ok = list->numRows() == static_cast<int>(ZL_Status::upgrades.size());
    }
    ~BoostScreen() { ZL_Status::dereveviDecrease(ZL_Status::derevevi()); }
    bool ok() const { return m_ok; }
    std::shared_ptr<ZL_BoostMenuBar> list;

private:
    qbench::BenchPlayScreen m_play;
    bool m_ok = false;
};

void BM_BoostListFrame(benchmark::State& state) {
    BoostScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the boost list did not start");
        return;
    }
    for (auto _ : state) screen.list->update(16);
}
BENCHMARK(BM_BoostListFrame)->Unit(benchmark::kMicrosecond);

void BM_BoostListRefresh(benchmark::State& state) {
    BoostScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the boost list did not start");
        return;
    }
    const bool changed = state.range(0) != 0;
    for (auto _ : state) {
        if (changed) screen.list->changeLabelAndRecalculate();
        else screen.list->refreshScrollContainer();
    }
}
BENCHMARK(BM_BoostListRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
