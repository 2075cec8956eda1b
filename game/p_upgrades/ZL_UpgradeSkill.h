#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "p_static/ZL_XmlRecord.h"

class ZL_Upgrade;
class ZL_ActiveSkill;

// A worker's passive skill, built by the worker's set-up from the
// `upgradeSkill` record its `skill` element names. Bought with gold once the
// worker reaches `requirement`; while unlocked it raises the worker's figures
// or grants its active skill.
class ZL_UpgradeSkill {
public:
    // Reads the record; locked, with no active skill linked yet.
    explicit ZL_UpgradeSkill(ZL_XmlRecordPtr xml);
    ZL_UpgradeSkill(const ZL_UpgradeSkill&) = delete;
    ZL_UpgradeSkill& operator=(const ZL_UpgradeSkill&) = delete;

    void setUpgrade(ZL_Upgrade* owner) { upgrade = owner; }

    // The skill dialog's rule for its UNLOCK button: still locked, the owning
    // worker at `requirement` or above, and `gold` covering `price`. Enough
    // gold never makes up for a missing level.
    bool canUnlock(double gold) const;
    // The bought skill: unlocked together with the active skill it grants.
    // Paying the price and sending "recalcUpgrades" stay with the caller.
    void unlock();
    // The skill dialog's OK, shared with anything that plays without it:
    // a locked skill whose price the gold covers (a price that is no number
    // never is) is paid and unlocked. The level is the dialog's test when
    // it fills (canUnlock), not this one's. False, with nothing changed,
    // otherwise; "recalcUpgrades" stays with the caller.
    bool buy();

    std::string id, name, desc, textureName;
    double price = 0;
    double dpsIncrease = 0, dpsIncreaseMult = 0, dpsIncreaseMultAll = 0;
    double dpcIncrease = 0, dpcIncreaseMult = 0, dpcIncreaseMultByDps = 0;
    double critChanceClickIncrease = 0;
    double treasureChance = 0;
    // Shown in the skill dialog's effect text; no effect on play.
    double gpsIncrease = 0, gpsIncreaseMult = 0, gpsIncreaseMultAll = 0, gpcIncrease = 0, gpcIncreaseMult = 0,
           critChanceIncrease = 0, critDamageIncrease = 0, critDamageClickIncrease = 0, goldGainedMult = 0;
    // Id of the active skill granted; "" for none.
    std::string activeSkillName;

    // Worker level needed to buy it (from the worker's record).
    int32_t requirement = 0;
    bool locked = true;
    std::shared_ptr<ZL_ActiveSkill> activeSkill;
    // The owning worker; it owns this skill and outlives it.
    ZL_Upgrade* upgrade = nullptr;

    const ZL_XmlRecord& xml() const { return *m_xml; }

private:
    ZL_XmlRecordPtr m_xml;
};
