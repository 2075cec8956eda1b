#include "p_singleton/ZL_Status.h"

#include <algorithm>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"

void ZL_Status::saveActiveSkill(const std::shared_ptr<ZL_ActiveSkill>& skill) {
    if (!skill) return;
    bool known = std::any_of(activeSkills.begin(), activeSkills.end(),
                             [&skill](const auto& s) { return s->id == skill->id; });
    if (!known) activeSkills.push_back(skill);
}

void ZL_Status::newGame() { reset(); }

void ZL_Status::newGamePlus() {
    finishedGame += 1;
    tutorialCounter = 100;
}

void ZL_Status::reset() {
    // Every help picture may show again in the new run.
    ZL_Static::helpTutorialArray.clear();
    tutorialCounter = 0;
    finishedGame = 0;
    collectibles.clear();
    equippedCollectibles.clear();
    if (ZL_GameState* state = ZL_GameManager::getInstance().currentGameState()) {
        state->doSomething("recalcUpgrades");
        // Ends a running bonus banner.
        state->doSomething("forceStopBonus");
    }
}
