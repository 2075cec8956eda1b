// The play screen's panels and its command vocabulary; the time-away
// credit, the restarts, the rate recalculation and the slot highlight.
#include <algorithm>
#include <array>
#include <cmath>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/display/Quad.h"

namespace {

using Command = void (*)(ZL_InGameState&);

struct CommandRow {
    const char* command;
    Command run;
};

// The vocabulary; an unknown text is ignored.
// TODO(screens): each screen still to come adds the rows of its commands.
const CommandRow COMMANDS[] = {
    {"recalcUpgrades", [](ZL_InGameState& s) { s.recalcUpgrades(); }},
    {"simulateAll", [](ZL_InGameState& s) { s.simulateAll(); }},
    {"newGamePre", [](ZL_InGameState& s) { s.newGamePre(); }},
    {"newGame", [](ZL_InGameState& s) { s.newGame(false); }},
    {"newGamePlus", [](ZL_InGameState& s) { s.newGame(true); }},
    {"makeTutorialVisible", [](ZL_InGameState& s) { s.makeTutorialVisible(true); }},
    {"makeTutorialInvisible", [](ZL_InGameState& s) { s.makeTutorialVisible(false); }},
    {"putTutorial0", [](ZL_InGameState& s) { s.putTutorial0(); }},
    {"putTutorial1", [](ZL_InGameState& s) { s.putTutorial1(); }},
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

void ZL_InGameState::initMenuBars() {
    ZL_GameState::initMenuBars();
    m_activeSkillLayer = std::make_shared<qp::Sprite>();
    m_activeSkillLayer->setName("activeSkillLayer");
    m_layerMenu->addChild(m_activeSkillLayer);

    m_inGameMenuBar = ZL_MenuBar::create<ZL_InGameMenuBar>(ZL_Static::layerMenuBar, this);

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
    // TODO(time away): credit the time away; for now it is measured and
    // dropped.
    ZL_Status::loadElapsedTime = 0;
}

void ZL_InGameState::newGamePre() {
    ZL_Status::dpm = 0;
    m_tutorial1Shown = false;
    for (const auto& slot : ZL_InGameStateSlots::buildingSlots) {
        if (!slot) continue;
        slot->clicked();
        destroyBuildingIndex(slot->buildingIndex);
    }
    ZL_Status::dpm = 0;
}

void ZL_InGameState::newGame(bool newGamePlus) {
    recalcUpgrades();
    ZL_Status::resetUpgrades(newGamePlus);
    for (const auto& skill : ZL_Status::activeSkills)
        if (skill) skill->reset();
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_DeviceServices::getInstance().cancelAllNotification();
    destroyGrounds();
    initGrounds();
    ZL_Status::loadElapsedTime = 0;
    if (ZL_Status::tutorialCounter == 0) putTutorial0();
    makeTutorialVisible(false);
}

// ---------------------------------------------------------------- rates and highlight

void ZL_InGameState::destroyBuildingIndex(int32_t index) {
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    if (index < 0 || static_cast<size_t>(index) >= slots.size() || !slots[static_cast<size_t>(index)]) return;
    ZL_SlotVariable& slot = *slots[static_cast<size_t>(index)];
    slot.upgrade.reset();
    if (slot.clip) slot.clip->removeFromParent();
    slot.clip.reset();
}

void ZL_InGameState::recalcUpgrades() {
    ZL_Status::recalcRates();
    if (selectedSlotIndex >= 0) fromWhereDoIGetBoost(selectedSlotIndex);
}

void ZL_InGameState::fromWhereDoIGetBoost(int32_t index) {
    if (!m_comboSprite) return;
    m_comboSprite->removeChildren();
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
    createShape(right, left, above, below, column * 64.0, row * 64.0);
}

void ZL_InGameState::createShape(bool right, bool left, bool above, bool below, double x, double y) {
    m_comboSprite->removeChildren();
    m_comboSprite->setVisible(true);
    if (!(right || left || above || below)) return;
    drawBox(x, y);
    if (right) drawBox(x + 64, y);
    if (left) drawBox(x - 64, y);
    if (above) drawBox(x, y - 64);
    if (below) drawBox(x, y + 64);
}

void ZL_InGameState::drawBox(double x, double y) {
    auto box = std::make_shared<qp::Quad>(64, 64, 0x00FF00);
    box->setAlpha(0.5);
    box->setPosition(x, y);
    box->setTouchable(false);
    m_comboSprite->addChild(box);
}
