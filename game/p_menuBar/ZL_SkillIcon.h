#pragma once
#include <memory>

class ZL_CustomClip;
class ZL_Upgrade;
class ZL_UpgradeSkill;

// A worker's skill icon as the worker list and the slot panel show it: the
// skill's two pictures (0 can be bought, 1 bought) with "icon_skillLock"
// appended as 2 (the worker's level is too low), never played. Its property
// record holds "upgradeId" and "upgradeSkillIndex"; its name is
// "skillImage" followed by that index.
class ZL_SkillIcon {
public:
    static constexpr double SIZE = 24;
    // Bought: 1; else the lock while the worker's level is below the
    // requirement; else 0.
    static int frameFor(const ZL_Upgrade& upgrade, const ZL_UpgradeSkill& skill);
    static std::shared_ptr<ZL_CustomClip> make(const ZL_Upgrade& upgrade, int skillIndex);
    // The skill dialog opened on the skill an icon stands for: its picture,
    // the skill, the content for its worker, then shown. Nothing when the
    // dialog or the skill is missing.
    static void openDialog(const ZL_CustomClip& icon);
};
