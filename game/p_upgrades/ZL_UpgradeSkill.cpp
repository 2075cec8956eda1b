/*
 * Holds a passive skill's record values and its purchase. Buying takes the price from the gold in
 * ZL_Status and clears the lock, and the worker's formulas, which skip locked skills, count the
 * bonuses from their next call.
 */
#include "p_upgrades/ZL_UpgradeSkill.h"

#include <cmath>

#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"

ZL_UpgradeSkill::ZL_UpgradeSkill(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) {
    const ZL_XmlRecord& r = *m_xml;
    id = r.text("id");
    name = r.text("name");
    desc = r.text("desc");
    textureName = r.text("textureName");
    price = r.number("price");
    dpsIncrease = r.number("dpsIncrease");
    dpsIncreaseMult = r.number("dpsIncreaseMult");
    dpsIncreaseMultAll = r.number("dpsIncreaseMultAll");
    dpcIncrease = r.number("dpcIncrease");
    dpcIncreaseMult = r.number("dpcIncreaseMult");
    dpcIncreaseMultByDps = r.number("dpcIncreaseMultByDps");
    critChanceClickIncrease = r.number("critChanceClickIncrease");
    treasureChance = r.number("treasureChance");
    gpsIncrease = r.number("gpsIncrease");
    gpsIncreaseMult = r.number("gpsIncreaseMult");
    gpsIncreaseMultAll = r.number("gpsIncreaseMultAll");
    gpcIncrease = r.number("gpcIncrease");
    gpcIncreaseMult = r.number("gpcIncreaseMult");
    critChanceIncrease = r.number("critChanceIncrease");
    critDamageIncrease = r.number("critDamageIncrease");
    critDamageClickIncrease = r.number("critDamageClickIncrease");
    goldGainedMult = r.number("goldGainedMult");
    activeSkillName = r.text("activeSkill");
}

bool ZL_UpgradeSkill::canUnlock(double gold) const {
    // Without an owning worker there is no level to compare, so an unattached skill cannot be
    // unlocked.
    return locked && upgrade && upgrade->level >= requirement && gold >= price;
}

void ZL_UpgradeSkill::unlock() {
    locked = false;
    // This object is also in the worker's activeSkills list, so the change is seen there.
    // ZL_Upgrade::reset locks the skill again.
    if (activeSkill) activeSkill->locked = false;
}

bool ZL_UpgradeSkill::buy() {
    // The lock test keeps a skill from being paid for twice.
    if (!locked || !(std::isfinite(price) && ZL_Status::gold() >= price)) return false;
    ZL_Status::goldDecrease(price);
    unlock();
    return true;
}
