// The game rules' per-frame costs on the shipped tables. Goals: one frame of
// achievement checking, with the whole achievements table open and a full
// stash of 100 artifacts, under 10 microseconds; the rate totals for ten
// placed workers under 20 microseconds; the active-skill tick with every
// skill registered, running and on the row under 2 microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/assets/AssetManager.h"
#include "qp/render/SdlRenderBackend.h"

namespace {

// The shipped tables through the start-up checks; false with a message when
// they do not load.
bool loadShippedTables() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string err;
    if (!qp::initVideoSubsystem(&err)) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", err.c_str());
        return false;
    }
    // Tables need no renderer; the asset manager wants one for atlases.
    static std::unique_ptr<qp::RenderBackend> backend = qp::createSoftwareSurfaceBackend(16, 16);
    qp::AssetManager assets(*backend);
    ZL_Static::clearTables();
    ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
    assets.loadAll();
    const std::string message = assets.errors().empty() ? ZL_Static::initTables(assets) : assets.errors().front();
    if (!message.empty()) std::fprintf(stderr, "tables: %s\n", message.c_str());
    return message.empty();
}

// A fresh game whose statistics meet no goal, so every achievement is tested
// in full each frame, with a stash of lowest-grade cards at level 1 (100 for
// the goal):
// the worker and stash scans run to their end for every goal they miss.
void BM_AchievementFrame(benchmark::State& state) {
    if (!loadShippedTables()) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    ZL_Status::newGame();
    ZL_AchievementHandler& handler = ZL_AchievementHandler::getInstance();
    handler.reset();
    const auto& lowest = ZL_Static::collectibleClass["F"];
    ZL_Status::collectibles.clear();
    for (int64_t i = 0; i < state.range(0); ++i) {
        const ZL_XmlRecordPtr& record =
            lowest.empty() ? ZL_Static::collectibles[0] : lowest[static_cast<size_t>(i) % lowest.size()];
        ZL_Status::collectibles.push_back(std::make_shared<ZL_Collectible>(record));
    }
    handler.update(16);  // what completes at once (a goal met by the stash) is done before timing

    for (auto _ : state) {
        handler.update(16);
        benchmark::ClobberMemory();
    }
    int open = 0;
    for (const auto& a : ZL_Status::achievements) open += a->achieved ? 0 : 1;
    state.counters["achievements"] = static_cast<double>(ZL_Status::achievements.size());
    state.counters["open"] = open;
    state.counters["stash"] = static_cast<double>(ZL_Status::collectibles.size());
    ZL_Status::collectibles.clear();
    handler.reset();
}
// The stash's share of the cost: empty, and full (the goal's case).
BENCHMARK(BM_AchievementFrame)->Arg(0)->Arg(ZL_Static::STASH_LIMIT)->Unit(benchmark::kMicrosecond);

// Ten workers of the shipped table on the ten slots, at level 50 with every
// skill bought and their active skills running: every sum and booster path
// of the recalculation does its work.
void BM_RateTotals(benchmark::State& state) {
    if (!loadShippedTables()) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    ZL_Status::newGame();
    ZL_InGameStateSlots::initSlotVariables();
    const size_t placed = std::min<size_t>(ZL_Status::upgrades.size(), ZL_InGameStateSlots::NUM_SLOTS);
    for (size_t i = 0; i < placed; ++i) {
        const auto& w = ZL_Status::upgrades[i];
        w->locked = false;
        w->level = 50;
        for (auto& skill : w->skills) skill->locked = false;
        for (auto& active : w->activeSkills) active->active = true;
        ZL_InGameStateSlots::buildingSlots[i]->upgrade = w;
    }
    for (auto _ : state) {
        ZL_Status::recalcRates();
        benchmark::DoNotOptimize(ZL_Status::dpc);
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = static_cast<double>(placed);
    state.counters["dps"] = ZL_Status::dps;
    ZL_InGameStateSlots::buildingSlots.clear();
    ZL_Status::newGame();
}
BENCHMARK(BM_RateTotals)->Unit(benchmark::kMicrosecond);

// Every registered active skill started, with its icon in the row; a skill
// whose running time ends is started again outside the timing, so every
// timed frame ticks running skills (automatic taps and dial included).
void BM_ActiveSkillTick(benchmark::State& state) {
    if (!loadShippedTables()) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    ZL_Status::newGame();
    ZL_Hooks::isIconInRow = [](const ZL_ActiveSkill&) { return true; };
    ZL_Hooks::setClickTheGround = [](bool) {};
    auto restart = [](ZL_ActiveSkill& skill) {
        skill.active = false;
        skill.coolingDown = false;
        skill.activate();
    };
    for (auto& skill : ZL_Status::activeSkills) {
        skill->locked = false;
        restart(*skill);
    }
    for (auto _ : state) {
        ZL_Status::update(16);
        bool allRunning = true;
        for (const auto& skill : ZL_Status::activeSkills) allRunning = allRunning && skill->active;
        if (!allRunning) {
            state.PauseTiming();
            for (auto& skill : ZL_Status::activeSkills)
                if (!skill->active) restart(*skill);
            state.ResumeTiming();
        }
    }
    state.counters["skills"] = static_cast<double>(ZL_Status::activeSkills.size());
    ZL_Hooks::clearPlayScreen();
    ZL_Status::newGame();
}
BENCHMARK(BM_ActiveSkillTick)->Unit(benchmark::kMicrosecond);

}  // namespace
