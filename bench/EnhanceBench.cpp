// The Enhance tab during the exp pour at 720x1280 on the software renderer:
// a frame of the play screen with the tab open over it, a target in the
// slot and the pour running (its bar, level label and sparkles), median and
// 99th percentile of update plus drawing. Each pour lasts 2000 ms of frame
// time; a new enhance is set up, untimed, whenever one ends.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_particle/ZL_ObjectPooler.h"

namespace {

// The lowest grade of the game's table: the target and its materials.
ZL_XmlRecordPtr lowestGradeRecord() {
    for (const std::string& grade : ZL_Collectible::grades) {
        const auto it = ZL_Static::collectibleClass.find(grade);
        if (it != ZL_Static::collectibleClass.end() && !it->second.empty()) return it->second.front();
    }
    return nullptr;
}

// Target back at level 1 in the slot, five fresh materials in the strip,
// ENHANCE, and frames until the last card has landed and the pour runs.
bool startEnhance(qbench::BenchPlayScreen& play, ZL_EnchanceCollectibleMenuBar& tab,
                  const std::shared_ptr<ZL_Collectible>& target, const ZL_XmlRecordPtr& record) {
    for (int i = 0; i < 200 && ZL_Static::combiningCards; ++i) play.frame(16);
    target->changeLevel(1);
    ZL_InventoryCollectibleMenuBar& picker = *tab.inventoryMenuBar();
    // Emptied first: a tap on the filled slot would queue the target on the
    // artifact pop-up, which would then open over the screen.
    tab.onButtonXPressed();
    tab.onEquipSlotTouched();
    tab.onEquipTouched();
    tab.onButtonAddMaterial();
    picker.collectiblesForEnchanced.clear();
    for (int i = 0; i < 5; ++i) {
        auto m = std::make_shared<ZL_Collectible>(record);
        m->collectedExp = 4000;
        ZL_Status::collectibles.push_back(m);
        picker.collectiblesForEnchanced.push_back(m);
    }
    tab.onEquipTouched();
    tab.enchanceCollectible();
    for (int i = 0; i < 200 && !tab.pouring(); ++i) play.frame(16);
    return tab.pouring();
}

void BM_EnhancePourFrame(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    if (!play.ok()) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const ZL_XmlRecordPtr record = lowestGradeRecord();
    if (!record) {
        state.SkipWithError("no artifacts in the table");
        return;
    }
    ZL_Status::collectibles.clear();
    ZL_Status::equippedCollectibles.clear();
    auto target = std::make_shared<ZL_Collectible>(record);
    ZL_Status::collectibles.push_back(target);
    auto tab = ZL_MenuBar::create<ZL_EnchanceCollectibleMenuBar>(ZL_Static::layerMenuBar, ZL_InGameState::current());
    tab->refresh();
    tab->show();
    if (!startEnhance(play, *tab, target, record)) {
        state.SkipWithError("the enhance did not start");
        return;
    }
    const std::vector<double> frames = qbench::timedFrames(state, play, [&](int) {
        if (tab->pouring()) return true;
        state.PauseTiming();
        const bool started = startEnhance(play, *tab, target, record);
        state.ResumeTiming();
        if (!started) state.SkipWithError("the enhance did not start again");
        return started;
    });
    qbench::reportFrames(state, frames);
    tab->hide();
    ZL_ObjectPooler::reset();
}
BENCHMARK(BM_EnhancePourFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
