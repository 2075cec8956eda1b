// The play screen's "recalcUpgrades" at 720x1280: ten placed workers with
// every skill bought, the active-skill row full, the worker list built and
// hidden (range 0) or shown (range 1), the slot panel up on a placed worker.
// Goal: under 20 microseconds with the list hidden. Nothing changed since the
// last recalculation, as in most of them (a shift end, a skill starting or
// ending elsewhere).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_ActiveSkillRow.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"

namespace {

void BM_RecalcUpgrades(benchmark::State& state) {
    qbench::BenchPlayScreen screen(720, 1280);
    ZL_InGameState* play = ZL_InGameState::current();
    if (!screen.ok() || !play || !play->upgradesMenuBar() || !play->showBuildMenu() || !play->activeSkillRow()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const size_t placed = std::min<size_t>(ZL_Status::upgrades.size(), ZL_InGameStateSlots::NUM_SLOTS);
    for (const auto& w : ZL_Status::upgrades) w->shown = true;
    for (size_t i = 0; i < placed; ++i) {
        const auto& w = ZL_Status::upgrades[i];
        w->locked = false;
        w->level = 50;
        for (auto& skill : w->skills) {
            skill->locked = false;
            if (skill->activeSkill) skill->activeSkill->locked = false;
        }
        for (auto& active : w->activeSkills) {
            active->locked = false;
            if (std::shared_ptr<ZL_ActiveSkill> ticked = ZL_Status::findActiveSkill(active->id)) ticked->locked = false;
        }
        ZL_InGameState::selectedSlotIndex = static_cast<int32_t>(i);
        ZL_InGameState::selectedUpgrade = w;
        play->doSomething("destroyAndBuildBuilding");
    }
    play->upgradesMenuBar()->refreshContent();
    if (state.range(0)) play->upgradesMenuBar()->showUpgrade(false);
    ZL_InGameState::selectedSlotIndex = 0;
    play->showBuildMenuBar();
    // The panel's slide up ends; the figures settle.
    for (int i = 0; i < 60; ++i) screen.frame(16);
    play->doSomething("recalcUpgrades");
    const bool full = play->activeSkillRow()->shown().size() >= 2 && !play->showBuildMenu()->hiding() &&
                      play->upgradesMenuBar()->numRows() == static_cast<int>(ZL_Status::upgrades.size());
    if (!full) {
        state.SkipWithError("the row, the panel or the list is not as the benchmark needs");
        return;
    }
    for (auto _ : state) {
        play->doSomething("recalcUpgrades");
        benchmark::DoNotOptimize(ZL_Status::dps);
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = static_cast<double>(placed);
    state.counters["row_icons"] = static_cast<double>(play->activeSkillRow()->shown().size());
    state.counters["list_rows"] = play->upgradesMenuBar()->numRows();
}
BENCHMARK(BM_RecalcUpgrades)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
