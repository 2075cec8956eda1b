// The artifact screen's Equip tab redrawn with four artifacts equipped, on
// the running play screen: every slot emptied and filled again, each change
// followed by the equipped totals and the play screen's rate rebuild.
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CollectibleMenuBar.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_EquipCollectibleMenuBar.h"

namespace {

void BM_EquipTabRefreshFourEquipped(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    ZL_InGameState* game = ZL_InGameState::current();
    if (!play.ok() || !game || !game->panels().collectible) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    ZL_Status::collectibles.clear();
    ZL_Status::equippedCollectibles.clear();
    for (const char* id : {"cf1", "cl1", "cf2", "cl2"}) {
        const ZL_XmlRecordPtr record = ZL_Static::collectibles.find(id);
        if (!record) {
            state.SkipWithError("an artifact is missing from the table");
            return;
        }
        auto c = std::make_shared<ZL_Collectible>(record);
        ZL_Status::collectibles.push_back(c);
        ZL_Status::setEquippedCollectible(static_cast<int32_t>(ZL_Status::collectibles.size() - 1), c);
    }
    ZL_Status::tutorialCounter = 100;
    const std::shared_ptr<ZL_CollectibleMenuBar> screen = game->panels().collectible;
    screen->show();
    ZL_EquipCollectibleMenuBar& equip = *screen->equipTab();
    for (auto _ : state) equip.refresh();
    state.counters["dpc"] = ZL_Status::dpc;
    ZL_Status::equippedCollectibles.clear();
    ZL_Status::collectibles.clear();
}
BENCHMARK(BM_EquipTabRefreshFourEquipped)->Unit(benchmark::kMicrosecond);

}  // namespace
