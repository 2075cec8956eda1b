#include "p_singleton/ZL_BuildingSlot.h"

void ZL_BuildingSlot::resetBooster() {
    boosterDPS = boosterDPC = boosterDPSMult = boosterDPCMult = 0;
    boosterCritClickChance = boosterTreasureChance = boosterGoldGainedMult = boosterBonusGoldAfterMult = 0;
}
