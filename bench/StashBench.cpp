// The stash with 100 artifacts and all four chest stacks: its refresh()
// with the tile pool warm (the grid rebuilt from the tiles it released) and
// cold (every tile built anew), and frames at 720x1280 on the software
// renderer with it open, median and 99th percentile of update plus drawing.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_particle/ZL_ObjectPooler.h"

namespace {

// A full stash from the game's own table, every grade in turn, and one
// stored chest of each tier.
std::shared_ptr<ZL_InventoryCollectibleMenuBar> fullStash() {
    ZL_Status::collectibles.clear();
    std::vector<ZL_XmlRecordPtr> records;
    for (const std::string& grade : ZL_Collectible::grades) {
        const auto it = ZL_Static::collectibleClass.find(grade);
        if (it != ZL_Static::collectibleClass.end())
            records.insert(records.end(), it->second.begin(), it->second.end());
    }
    if (records.empty()) return nullptr;
    for (size_t i = 0; i < 100; ++i) {
        auto c = std::make_shared<ZL_Collectible>(records[i % records.size()]);
        c->changeLevel(static_cast<double>(i % 5 + 1));
        ZL_Status::collectibles.push_back(c);
    }
    ZL_Static::sortCollectibles();
    ZL_Status::chestPlatinumNum = ZL_Status::chestGoldNum = ZL_Status::chestSilverNum = ZL_Status::chestBronzeNum = 2;
    auto stash = ZL_MenuBar::create<ZL_InventoryCollectibleMenuBar>(ZL_Static::layerMenuBar, ZL_InGameState::current());
    stash->refresh();
    stash->show();
    return stash;
}

void BM_StashRefresh(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    if (!play.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar> stash = fullStash();
    if (!stash) {
        state.SkipWithError("no artifacts in the table");
        return;
    }
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            stash->hide();
            ZL_ObjectPooler::reset();
            state.ResumeTiming();
        }
        stash->refresh();
    }
    state.counters["children"] = static_cast<double>(stash->gridChildren().size());
    stash->hide();
    ZL_ObjectPooler::reset();
}
BENCHMARK(BM_StashRefresh)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StashOpen(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    if (!play.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar> stash = fullStash();
    if (!stash) {
        state.SkipWithError("no artifacts in the table");
        return;
    }
    play.frame(16);
    qbench::reportFrames(state, qbench::timedFrames(state, play));
    stash->hide();
    ZL_ObjectPooler::reset();
}
BENCHMARK(BM_StashOpen)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
