#pragma once
// The one reset of the game's singletons and hooks for tests. Game tests
// share one process, so whatever one test leaves in a singleton the next
// would find; every fixture starts (and ends) with this. A new singleton or
// hook slot of the game gets its reset here, and so reaches every fixture.
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_singleton/ZL_Updater.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_RewardAds.h"

namespace qtest {

// Back to what a new process finds: no game state, no world, nothing in the
// hook slots, no achievement waiting for the pop-up, no live particle nor
// pooled display object nor class-wide mole rat, and the analytics, store
// and advertisement clients not yet made, and no shop left published by an
// earlier play screen. The run's data (ZL_Status, the
// tables of ZL_Static) is the fixtures' own business: many load tables once
// for a whole suite.
inline void resetGameSingletons() {
    ZL_GameManager::reset();
    ZL_World::reset();
    ZL_Hooks::clear();
    ZL_TutorialTargets::clear();
    ZL_AchievementHandler::getInstance().reset();
    ZL_Updater::getInstance().particles.clear();
    ZL_ObjectPooler::reset();
    ZL_MoleRat::resetClassWide();
    ZL_AnalyticManager::reset();
    ZL_AndroidIAB::reset();
    ZL_RewardAds::reset();
    ZL_Static::shopMenuBar.reset();
    ZL_BonusMenuBar::bonusAwal = 0;
    ZL_BonusMenuBar::chosenProductIndex = -1;
    ZL_PremiumMenuBar::productLoaded = false;
    ZL_PurchaseLedger::getInstance().clear();
}

}  // namespace qtest
