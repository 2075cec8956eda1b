// The time-away credit on a 720x1280 play screen with ten placed workers:
// shifts that end after 30 s, 20 min, 2 h, 10 h, 2 days or 10 days away and
// four that outlast a month, boosts between neighbours, every active skill
// cooling. One minute, one hour, one day and thirty days away (the month
// reaches the 5000-pass limit of the layer run), the ground rebuild and the
// message included; and the same credit timed in its three parts.
#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_TimeAwayCredit.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/anim/Juggler.h"

namespace {

using PlayScreen = qbench::BenchPlayScreen;

constexpr int64_t MINUTE = 60000, HOUR = 60 * MINUTE, DAY = 24 * HOUR;

// The ten workers placed afresh, at level 1, each with its boost and the
// time left of its shift. The six on the top row and slot 5 dig little and
// end after 30 s, 20 min, 2 h, 10 h, 2 days and 10 days; the four on the
// bottom row's right boost one another and dig for 39 to 69 days, enough for
// a month to reach the pass limit (and a minute to break some 450 layers).
struct Placed {
    const char* id;
    int32_t slot;
    double statsMultiplier;
    int64_t left;
};
constexpr Placed WORKERS[] = {
    {"u8", 0, 0, 30000},        {"u5", 1, 0, 20 * MINUTE},       {"u9", 2, 3, 2 * HOUR},
    {"u11", 3, 10, 10 * HOUR},  {"u14", 4, 40, 2 * DAY},         {"u18", 5, 160, 10 * DAY},
    {"u12", 6, 1500, 68 * DAY}, {"u10", 7, 1800, 69 * DAY},      {"u7", 8, 2500, 69 * DAY},
    {"u13", 9, 800, 39 * DAY},
};

void placeWorkers(ZL_InGameState& play) {
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    for (const Placed& p : WORKERS) {
        const std::shared_ptr<ZL_Upgrade> worker = ZL_Status::findUpgradeByID(p.id);
        if (!worker) continue;
        worker->locked = false;
        worker->shown = true;
        worker->level = 1;
        worker->statsMultiplier = p.statsMultiplier;
        ZL_InGameState::selectedSlotIndex = p.slot;
        ZL_InGameState::selectedUpgrade = worker;
        play.doSomething("destroyAndBuildBuilding");
    }
    // The shifts' counters once every worker stands, so the boosts are in.
    for (const Placed& p : WORKERS) {
        ZL_SlotVariable& slot = *slots[static_cast<size_t>(p.slot)];
        if (!slot.upgrade) continue;
        slot.activeTimeCounter = std::max<int64_t>(0, static_cast<int64_t>(slot.activeTime) - p.left);
        for (const auto& skill : slot.upgrade->activeSkills) {
            skill->coolingDown = true;
            skill->coolDownCounter = 0;
        }
    }
}

// What the last credit left moving on the screen (the combo labels rising
// and staying, the gold label) has ended, as it has long before the player
// next comes back; otherwise each iteration would start with more of them
// on the layers and the animator than the one before.
void settle() {
    qp::defaultJuggler().advanceTime(1.0);
    qp::defaultJuggler().advanceTime(1.1);
}

void startRun() {
    ZL_Status::clickTime = 1;
    ZL_Status::hpCounter = 0;
    ZL_Status::calculateNewHp();
    ZL_Status::foundItems.clear();
    if (ZL_Static::warningTextMenuBar) ZL_Static::warningTextMenuBar->hide();
}

void BM_TimeAwayCredit(benchmark::State& state) {
    PlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_InGameState* play = ZL_InGameState::current();
    const int64_t away = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        placeWorkers(*play);
        startRun();
        state.ResumeTiming();
        play->simulate(away);
        benchmark::DoNotOptimize(ZL_Status::hpCounter);
    }
    state.counters["layers"] = ZL_Status::hpCounter;
    state.counters["found_items"] = static_cast<double>(ZL_Status::foundItems.size());
}
BENCHMARK(BM_TimeAwayCredit)
    ->Arg(MINUTE)
    ->Arg(HOUR)
    ->Arg(DAY)
    ->Arg(30 * DAY)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The same credit in the play screen's steps, each timed: the workers'
// turns (with the recalculations between them), the layer run, the rebuild.
void BM_TimeAwayCreditSplit(benchmark::State& state) {
    PlayScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_InGameState* play = ZL_InGameState::current();
    const int64_t away = state.range(0);
    ZL_TimeAwayCredit::Screen hooks;
    hooks.recalc = [play] { play->recalcUpgrades(); };
    hooks.endShift = [play](int32_t i) {
        ZL_InGameStateSlots::buildingSlots[static_cast<size_t>(i)]->createBagOfCoin();
        play->destroyBuildingIndex(i);
    };
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double slots = 0, layers = 0, rebuild = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        placeWorkers(*play);
        startRun();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        ZL_TimeAwayCredit::Totals totals = ZL_TimeAwayCredit::creditWorkers(away, hooks);
        const auto t1 = Clock::now();
        ZL_TimeAwayCredit::creditLayers(totals, play->breakCycle());
        const auto t2 = Clock::now();
        play->destroyGrounds();
        play->initGrounds();
        const auto t3 = Clock::now();
        slots += ms(t1 - t0);
        layers += ms(t2 - t1);
        rebuild += ms(t3 - t2);
        benchmark::DoNotOptimize(totals);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["slots_ms"] = slots / n;
    state.counters["layers_ms"] = layers / n;
    state.counters["rebuild_ms"] = rebuild / n;
    state.counters["layers"] = ZL_Status::hpCounter;
}
BENCHMARK(BM_TimeAwayCreditSplit)
    ->Arg(MINUTE)
    ->Arg(HOUR)
    ->Arg(DAY)
    ->Arg(30 * DAY)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace
