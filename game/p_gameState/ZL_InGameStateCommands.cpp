// The play screen's panels and its command vocabulary; the time-away
// credit, the restarts, the rate recalculation and the slot highlight.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_gameState/ZL_ActiveSkillRow.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_TimeAwayCredit.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_AchievementMenuBar.h"
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"
#include "p_menuBar/ZL_AnimateTextMenuBar.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_BoostMenuBar.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_menuBar/ZL_CollectibleMenuBar.h"
#include "p_menuBar/ZL_ComboListBar.h"
#include "p_menuBar/ZL_CreditMenuBar.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_HelpMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_OptionMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_menuBar/ZL_StatisticMenuBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_menuBar/ZL_ZoomOutBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/display/MovieClip.h"

namespace {

using Command = void (*)(ZL_InGameState&);

struct CommandRow {
    const char* command;
    Command run;
};

// The vocabulary; an unknown text is ignored.
// TODO(screens): each screen still to come adds the rows of its commands.
const CommandRow COMMANDS[] = {
    {"showUpgradeMenuWithBuild", [](ZL_InGameState& s) { s.showUpgradeMenuWithBuild(); }},
    {"destroyAndBuildBuilding",
     [](ZL_InGameState& s) {
         s.destroyBuildingIndex(ZL_InGameState::selectedSlotIndex);
         s.buildBuilding();
         s.recalcUpgrades();
     }},
    {"destroyBuilding",
     [](ZL_InGameState& s) {
         s.destroyBuildingIndex(ZL_InGameState::selectedSlotIndex);
         s.recalcUpgrades();
         s.hideBuildDesc();
     }},
    {"hideBuildDesc", [](ZL_InGameState& s) { s.hideBuildDesc(); }},
    {"showAchievement",
     [](ZL_InGameState& s) {
         if (s.panels().achievement) s.panels().achievement->show();
     }},
    {"showCombolist",
     [](ZL_InGameState&) {
         if (ZL_Static::combolistBar) ZL_Static::combolistBar->show();
     }},
    {"showStatistic",
     [](ZL_InGameState& s) {
         if (s.panels().statistic) s.panels().statistic->show();
     }},
    {"showOption",
     [](ZL_InGameState& s) {
         if (s.panels().option) s.panels().option->show();
     }},
    {"showCredit",
     [](ZL_InGameState& s) {
         if (s.panels().credit) s.panels().credit->show();
     }},
    {"showHelp",
     [](ZL_InGameState& s) {
         if (s.panels().help) s.panels().help->show();
     }},
    {"showShop",
     [](ZL_InGameState&) {
         if (ZL_Static::shopMenuBar) ZL_Static::shopMenuBar->show();
     }},
    {"showPremium",
     [](ZL_InGameState&) {
         if (ZL_Static::premiumMenuBar) ZL_Static::premiumMenuBar->show();
     }},
    {"showCollectible",
     [](ZL_InGameState& s) {
         if (s.panels().collectible) s.panels().collectible->show();
     }},
    {"openEquipment",
     [](ZL_InGameState& s) {
         if (s.panels().collectible) s.panels().collectible->showEquipment();
         // The artifact screen comes up over the store screens it was asked from.
         for (const std::shared_ptr<ZL_MenuBar>& bar :
              {std::static_pointer_cast<ZL_MenuBar>(ZL_Static::shopMenuBar),
               std::static_pointer_cast<ZL_MenuBar>(ZL_Static::premiumMenuBar)})
             if (bar && bar->sprite() && bar->sprite()->visible()) bar->hide();
     }},
    {"refreshCollectible",
     [](ZL_InGameState& s) {
         if (s.panels().collectible) s.panels().collectible->refresh();
     }},
    {"recalcUpgrades",
     [](ZL_InGameState& s) {
         s.recalcUpgrades();
         // A panel that is up follows the new figures; a parked one stays down.
         if (s.showBuildMenu() && !s.showBuildMenu()->hiding()) s.showBuildMenuBar();
     }},
    {"simulateAll", [](ZL_InGameState& s) { s.simulateAll(); }},
    {"forceStopBonus",
     [](ZL_InGameState&) {
         if (ZL_Static::animateTextMenuBar) ZL_Static::animateTextMenuBar->forceStop();
     }},
    {"newGamePre", [](ZL_InGameState& s) { s.newGamePre(); }},
    {"newGame", [](ZL_InGameState& s) { s.newGame(false); }},
    {"newGamePlus", [](ZL_InGameState& s) { s.newGame(true); }},
    {"makeTutorialVisible", [](ZL_InGameState& s) { s.makeTutorialVisible(true); }},
    {"makeTutorialInvisible", [](ZL_InGameState& s) { s.makeTutorialVisible(false); }},
    {"putTutorial0", [](ZL_InGameState& s) { s.putTutorial0(); }},
    {"putTutorial1", [](ZL_InGameState& s) { s.putTutorial1(); }},
    {"putTutorial1b", [](ZL_InGameState& s) { s.putTutorial1b(); }},
    {"putTutorial2", [](ZL_InGameState& s) { s.putTutorial2(); }},
    {"putTutorial3", [](ZL_InGameState& s) { s.putTutorial3(); }},
    {"putTutorial4", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial4"); }},
    {"putTutorial6", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial6"); }},
    {"putTutorial8", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial8"); }},
    {"putTutorial9", [](ZL_InGameState& s) { s.putTutorial9(); }},
    {"putTutorial10", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial10"); }},
    {"putTutorial12", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial12"); }},
    {"putTutorial13", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial13"); }},
    {"putTutorial15", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial15"); }},
    {"putTutorial16", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial16"); }},
    {"putTutorial18", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial18"); }},
    {"putTutorial19", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial19"); }},
    {"putTutorial20", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial20"); }},
    {"putTutorial22", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial22"); }},
    {"putTutorial24", [](ZL_InGameState& s) { s.tutorialOverlay().put("putTutorial24"); }},
};

}  // namespace

void ZL_InGameState::doSomething(const std::string& str) {
    for (const CommandRow& row : COMMANDS) {
        if (str == row.command) {
            row.run(*this);
            return;
        }
    }
}

// The panels in the order they are drawn, later ones above earlier ones.
// Their set-up hides run while the effects are still muted, before the
// tutorial overlay exists and with the slot panel already parked, so they
// change nothing.
void ZL_InGameState::initMenuBars() {
    ZL_GameState::initMenuBars();
    const double s = ZL_World::S();
    m_activeSkillLayer = std::make_shared<qp::Sprite>();
    m_activeSkillLayer->setName("activeSkillLayer");
    m_layerMenu->addChild(m_activeSkillLayer);
    m_activeSkillRow = std::make_unique<ZL_ActiveSkillRow>(
        m_activeSkillLayer, [this](const std::string& text) { m_risingLabels.addSkillActivatedLabel(text); });

    m_inGameMenuBar = ZL_MenuBar::create<ZL_InGameMenuBar>(ZL_Static::layerMenuBar, this);

    // Invisible until a find waits; it places itself 240 units down.
    m_newItemFoundBar = ZL_MenuBar::create<ZL_NewItemFoundBar>(ZL_Static::layerMenuBar, this);
    m_newItemFoundBar->sprite()->setVisible(false);

    // Parked below the screen; the active-skill row rides above its top.
    m_showBuildMenuBar = ZL_MenuBar::create<ZL_ShowBuildMenuBar>(ZL_Static::layerMenuBar, this);
    m_showBuildMenuBar->hide();
    m_showBuildMenuBar->layerOther->addChild(m_activeSkillLayer);
    m_activeSkillLayer->setScale(s);
    m_activeSkillLayer->setY(-20 * s);

    m_panels.zoomOut = ZL_MenuBar::create<ZL_ZoomOutBar>(ZL_Static::layerMenuBar, this);
    m_panels.zoomOut->hide();
    ZL_Static::animateTextMenuBar = ZL_MenuBar::create<ZL_AnimateTextMenuBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::animateTextMenuBar->hide();

    m_upgradesMenuBar = ZL_MenuBar::create<ZL_UpgradesMenuBar>(ZL_Static::layerMenuBar, this);
    m_upgradesMenuBar->hide();

    m_buyUpgradeSkillBar = ZL_MenuBar::create<ZL_BuyUpgradeSkillBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::buyUpgradeSkillBar = m_buyUpgradeSkillBar;
    m_buyUpgradeSkillBar->hide();

    // The journal lies under every screen its tiles open.
    m_panels.other = ZL_MenuBar::create<ZL_OtherMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.other->hide();
    m_panels.achievement = ZL_MenuBar::create<ZL_AchievementMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.achievement->hide();
    m_panels.other->addCoveringScreen(m_panels.achievement);
    m_panels.statistic = ZL_MenuBar::create<ZL_StatisticMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.statistic->hide();
    m_panels.other->addCoveringScreen(m_panels.statistic);
    m_panels.collectible = ZL_MenuBar::create<ZL_CollectibleMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.collectible->hide();
    m_panels.other->addCoveringScreen(m_panels.collectible);
    // The options screen's sliders read 0 until the load's refresh.
    m_panels.option = ZL_MenuBar::create<ZL_OptionMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.option->hide();
    m_panels.other->addCoveringScreen(m_panels.option);
    m_panels.credit = ZL_MenuBar::create<ZL_CreditMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.credit->hide();
    m_panels.other->addCoveringScreen(m_panels.credit);
    m_panels.boost = ZL_MenuBar::create<ZL_BoostMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.boost->hide();
    if (ZL_Static::combolistBar) ZL_Static::combolistBar->destroy();
    ZL_Static::combolistBar = ZL_MenuBar::create<ZL_ComboListBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::combolistBar->hide();
    m_panels.other->addCoveringScreen(ZL_Static::combolistBar);
    m_panels.help = ZL_MenuBar::create<ZL_HelpMenuBar>(ZL_Static::layerMenuBar, this);
    m_panels.help->hide();
    m_panels.other->addCoveringScreen(m_panels.help);
    // The rat on the foreground layer, its holes on the mole layer and its
    // bag on the menu layer, above the panels made so far.
    m_moleRat = std::make_unique<ZL_MoleRat>(m_layerForeground, m_layerMoleRat, [] {
        if (ZL_Static::bonusMenuBar) ZL_Static::bonusMenuBar->showAnimate();
    });
    ZL_Static::bonusMenuBar = ZL_MenuBar::create<ZL_BonusMenuBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::bonusMenuBar->hide();
    // The diamond shop, its own found-item dialog just above it.
    ZL_Static::shopMenuBar = ZL_MenuBar::create<ZL_ShopMenuBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::shopMenuBar->hide();
    // The found-item dialog the new-item notice fills; its OK is where the
    // tutorial's chest steps point.
    ZL_Static::foundItemMenuBar = ZL_MenuBar::create<ZL_FoundItemMenuBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::foundItemMenuBar->hide();
    ZL_Static::foundItemMenuBar->publishTutorialTarget();
    // The pop-up that shows each new artifact in turn.
    ZL_Static::showCollectiblePopUp = ZL_MenuBar::create<ZL_ShowCollectibleDescPopUpBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::showCollectiblePopUp->hide();

    // The shared dialogs: whatever an earlier state left in the slots goes first.
    if (ZL_Static::achievementPopUp) ZL_Static::achievementPopUp->destroy();
    ZL_Static::achievementPopUp = ZL_MenuBar::create<ZL_AchievementPopUpMenuBar>(ZL_Static::layerWarning, this);
    ZL_Static::achievementPopUp->sprite()->setVisible(false);
    ZL_Static::achievementPopUp->hide();
    if (ZL_Static::warningTextMenuBar) ZL_Static::warningTextMenuBar->destroy();
    ZL_Static::warningTextMenuBar = ZL_MenuBar::create<ZL_WarningTextMenuBar>(ZL_Static::layerWarning, this);
    ZL_Static::warningTextMenuBar->hide();
    if (ZL_Static::bonusTextMenuBar) ZL_Static::bonusTextMenuBar->destroy();
    ZL_Static::bonusTextMenuBar = ZL_MenuBar::create<ZL_BonusTextMenuBar>(ZL_Static::layerWarning, this);
    ZL_Static::bonusTextMenuBar->hide();
    // The Equip tab is the one the load's refresh reaches, so the loaded
    // equipped artifacts count before the screen is ever opened.
    m_panels.collectible->refreshEquipped();
    // Last on the menu-bar layer, over every other panel there.
    ZL_Static::premiumMenuBar = ZL_MenuBar::create<ZL_PremiumMenuBar>(ZL_Static::layerMenuBar, this);
    ZL_Static::premiumMenuBar->hide();
}

void ZL_InGameState::showUpgradeMenuWithBuild() {
    if (m_upgradesMenuBar) m_upgradesMenuBar->showUpgrade(true);
}

void ZL_InGameState::hideBuildDesc() {
    if (m_showBuildMenuBar) m_showBuildMenuBar->hide();
}

void ZL_InGameState::showBuildMenuBar() {
    if (!m_showBuildMenuBar) return;
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    const int32_t i = selectedSlotIndex;
    if (i < 0 || static_cast<size_t>(i) >= slots.size() || !slots[static_cast<size_t>(i)]) return;
    const std::shared_ptr<ZL_SlotVariable> slot = slots.shared(static_cast<size_t>(i));
    if (slot->upgrade) {
        m_showBuildMenuBar->createClip(slot->upgrade, slot);
        m_showBuildMenuBar->setMenu(false);
    } else {
        m_showBuildMenuBar->createClip(nullptr, nullptr);
        m_showBuildMenuBar->setMenu(true);
    }
    m_showBuildMenuBar->show();
}

// ---------------------------------------------------------------- time away and restarts

void ZL_InGameState::loadGame() {
    ZL_Status::loadGame();
    // The ground shown must be the loaded layer's, not the fresh game's.
    destroyGrounds();
    initGrounds();
    simulateAll();
}

void ZL_InGameState::simulateAll() {
    ZL_Status::loadTime();
    ZL_DeviceServices::getInstance().cancelAllNotification();
    loadBuildings();
    recalcUpgrades();
    // Each span is credited once: from the later of the saved date and the
    // time this run has already played or credited, so a save that failed
    // on the way out does not bring back time the run has had.
    const int64_t now = qp::clock().wallMillis();
    int64_t t = ZL_Status::loadElapsedTime;
    if (m_creditedUpTo > 0) t = std::min(t, now - m_creditedUpTo);
    m_creditedUpTo = std::max(m_creditedUpTo, now);
    ZL_Status::loadElapsedTime = 0;
    // The ground is never rebuilt under a break in progress: the credit
    // waits until the rise has ended.
    if (t > 0 && !groundAtRest()) m_heldCredit += t;
    else simulate(t);
    if (m_upgradesMenuBar) m_upgradesMenuBar->refreshContent();
    if (m_panels.collectible) m_panels.collectible->refresh();
}

bool ZL_InGameState::groundAtRest() const {
    // The explosions may outlast the rise; they stand on the building layer,
    // which a rebuild keeps.
    return !m_breakCycle.groundIsMoving() && ZL_Status::hp > 0;
}

void ZL_InGameState::runHeldCredit() {
    if (m_heldCredit <= 0 || !groundAtRest()) return;
    simulate(std::exchange(m_heldCredit, 0));
}

void ZL_InGameState::simulate(int64_t t) {
    if (!ZL_TimeAwayCredit::credits(t)) return;
    ZL_TimeAwayCredit::Screen screen;
    screen.recalc = [this] { recalcUpgrades(); };
    screen.endShift = [this](int32_t index) {
        const auto& slots = ZL_InGameStateSlots::buildingSlots;
        if (index >= 0 && static_cast<size_t>(index) < slots.size() && slots[static_cast<size_t>(index)])
            slots[static_cast<size_t>(index)]->createBagOfCoin();
        destroyBuildingIndex(index);
    };
    ZL_TimeAwayCredit::Totals totals = ZL_TimeAwayCredit::creditWorkers(t, screen);
    ZL_TimeAwayCredit::creditLayers(totals, m_breakCycle);
    // One rebuild at the layer reached; the slots' containers go back on top.
    destroyGrounds();
    initGrounds();
    updateBar();

    const std::string text = ZL_TimeAwayCredit::message(totals);
    const bool premiumShown = ZL_Static::premiumMenuBar && ZL_Static::premiumMenuBar->sprite() &&
                              ZL_Static::premiumMenuBar->sprite()->visible();
    if (t > ZL_TimeAwayCredit::MESSAGE_AFTER && !text.empty() && !premiumShown && ZL_Static::warningTextMenuBar)
        ZL_Static::warningTextMenuBar->showWarning(text, "", "", "NICE!", "CANCEL", false);
}

void ZL_InGameState::newGamePre() {
    ZL_Status::dpm = 0;
    m_tutorial1Shown = false;
    for (const auto& slot : ZL_InGameStateSlots::buildingSlots) {
        if (!slot) continue;
        slot->clicked();
        destroyBuildingIndex(slot->buildingIndex);
    }
    if (m_showBuildMenuBar) {
        m_showBuildMenuBar->createClip(nullptr, nullptr);
        m_showBuildMenuBar->setMenu(true);
    }
    ZL_Status::dpm = 0;
}

void ZL_InGameState::newGame(bool newGamePlus) {
    recalcUpgrades();
    ZL_Status::resetUpgrades(newGamePlus);
    ZL_ActiveSkillRow::resetActiveSkills();
    ZL_Status::saveGameAndBackup();
    ZL_DeviceServices::getInstance().cancelAllNotification();
    destroyGrounds();
    initGrounds();
    ZL_Status::loadElapsedTime = 0;
    if (m_upgradesMenuBar) m_upgradesMenuBar->refreshContent();
    if (m_panels.collectible) m_panels.collectible->refresh();
    if (ZL_Status::tutorialCounter == 0) putTutorial0();
    makeTutorialVisible(false);
}

// ---------------------------------------------------------------- rates and highlight

namespace {

constexpr double CLIP_FPS = 12;

ZL_SlotVariable* slotAt(int32_t i) {
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    if (i < 0 || static_cast<size_t>(i) >= slots.size()) return nullptr;
    return slots[static_cast<size_t>(i)];
}

}  // namespace

void ZL_InGameState::buildBuilding(bool resetTimeCounter) {
    ZL_SlotVariable* slot = slotAt(selectedSlotIndex);
    const std::shared_ptr<ZL_Upgrade> worker = selectedUpgrade;
    if (!slot || !worker) return;
    const int32_t i = selectedSlotIndex;
    const double s = ZL_World::S();
    // The old container leaves with whatever it holds, an uncollected sack
    // included.
    if (slot->sprite) slot->sprite->removeFromParent();
    if (slot->clip) {
        slot->clip->removeFromParent();
        qp::defaultJuggler().remove(slot->clip.get());
    }
    auto container = std::make_shared<qp::Sprite>();
    container->setScale(s);
    container->setTouchable(false);
    auto clip = std::make_shared<qp::MovieClip>(ZL_World::textures(worker->textureName), CLIP_FPS);
    clip->setName("upgradeClip");
    clip->setTouchable(false);
    clip->setLoop(true);
    // Centred in the 64-unit square, lifted by the worker's pivot.
    clip->setX(worker->pivotX + (ZL_SlotVariable::SLOT_SIZE - clip->width()) / 2);
    clip->setPivotY(worker->pivotY);
    container->addChild(clip);
    qp::defaultJuggler().add(clip, this);
    clip->play();
    // Two screen pixels down, not scaled.
    container->setPosition((i % 5) * 64 * s, (i / 5) * 64 * s + 2);

    slot->sprite = container;
    slot->clip = clip;
    slot->placeWorker(worker, resetTimeCounter);
    if (slot->layerTimer) container->addChild(slot->layerTimer);
    m_layerBuilding->addChild(container);
    m_layerBuilding->sortChildren([](const qp::DisplayObject& a, const qp::DisplayObject& b) { return a.y() < b.y(); });
    m_comboHighlight.checkCombinationEffect(*slot, true);
}

void ZL_InGameState::destroyBuildingIndex(int32_t index) {
    ZL_SlotVariable* slot = slotAt(index);
    if (!slot) return;
    if (slot->upgrade) {
        // The labels need the worker still standing there.
        m_comboHighlight.checkCombinationEffect(*slot, false);
        if (slot->clip) {
            slot->clip->removeFromParent();
            qp::defaultJuggler().remove(slot->clip.get());
        }
        slot->clip.reset();
        slot->removeWorker();
    }
    if (slot->layerTimer) slot->layerTimer->removeFromParent();
    fromWhereDoIGetBoost(index);
}

void ZL_InGameState::loadBuildings() {
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    for (size_t i = 0; i < slots.size(); ++i) {
        ZL_SlotVariable* slot = slots[i];
        if (!slot || !slot->upgrade) continue;
        selectedSlotIndex = static_cast<int32_t>(i);
        selectedUpgrade = slot->upgrade;
        buildBuilding(false);
    }
}

void ZL_InGameState::addNewComboToList(const ZL_Upgrade& booster, const ZL_Upgrade& boosted) {
    const ZL_ComboPair pair{booster.id, boosted.id};
    if (std::find(ZL_Status::comboFound.begin(), ZL_Status::comboFound.end(), pair) != ZL_Status::comboFound.end())
        return;
    ZL_Status::comboFound.push_back(pair);
    if (ZL_Static::combolistBar) ZL_Static::combolistBar->addCombo(pair.upgrade1ID, pair.upgrade2ID);
}

void ZL_InGameState::recalcUpgrades() {
    if (!ZL_InGameStateSlots::exist()) return;
    ZL_Status::recalcGlobalFractions();
    // The list's texts show the new fractions; a hidden list defers them.
    if (m_upgradesMenuBar) m_upgradesMenuBar->refreshScrollContainer();
    if (m_panels.boost) m_panels.boost->refreshScrollContainer();
    ZL_Status::recalcSlotTotals();
    // After the slot totals and before the finish: the row reloads its
    // skills' values, which the next recalculation's fractions then use.
    if (m_activeSkillRow) m_activeSkillRow->recalcActiveSkills();
    ZL_Status::finishRates();
    if (selectedSlotIndex >= 0) fromWhereDoIGetBoost(selectedSlotIndex);
    if (m_showBuildMenuBar && !m_showBuildMenuBar->hiding()) m_showBuildMenuBar->refreshDesc();
}

void ZL_InGameState::fromWhereDoIGetBoost(int32_t index) {
    const std::shared_ptr<qp::Sprite>& highlight = m_comboHighlight.sprite();
    if (!highlight) return;
    highlight->removeChildren();
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    if (index < 0 || static_cast<size_t>(index) >= slots.size() || !slots[static_cast<size_t>(index)]) return;
    const std::shared_ptr<ZL_Upgrade> worker = slots[static_cast<size_t>(index)]->upgrade;
    if (!worker) return;
    const int32_t row = index / 5, column = index % 5;
    auto boosts = [&](int32_t neighbour) {
        if (neighbour < 0 || static_cast<size_t>(neighbour) >= slots.size() || !slots[static_cast<size_t>(neighbour)])
            return false;
        const std::shared_ptr<ZL_Upgrade> other = slots[static_cast<size_t>(neighbour)]->upgrade;
        return other && std::find(other->buildingBoosterId.begin(), other->buildingBoosterId.end(), worker->id) !=
                                  other->buildingBoosterId.end();
    };
    const bool right = column < 4 && boosts(index + 1);
    const bool left = column > 0 && boosts(index - 1);
    const bool above = row > 0 && boosts(index - 5);
    const bool below = row < 1 && boosts(index + 5);
    m_comboHighlight.createShape(right, left, above, below, column * 64.0, row * 64.0);
}
