/*
 * Clears a slot's received boosters and parts it from its worker.
 */
#include "p_singleton/ZL_BuildingSlot.h"

#include "p_upgrades/ZL_Upgrade.h"

void ZL_BuildingSlot::resetBooster() {
    boosterDPS = boosterDPC = boosterDPSMult = boosterDPCMult = 0;
    boosterCritClickChance = boosterTreasureChance = boosterGoldGainedMult = boosterBonusGoldAfterMult = 0;
}

void ZL_BuildingSlot::removeWorker() {
    if (!upgrade) return;
    // Must come first, as the next line drops the pointer.
    upgrade->numOfBuilding = 0;
    upgrade.reset();
}
