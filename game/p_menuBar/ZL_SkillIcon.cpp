/*
 * Builds the icons of a worker's skills and opens the purchase dialog for one of them. make()
 * stores the worker's id and the skill's index on the clip, and openDialog() looks both up again,
 * so an icon holds no pointer to either. The frame is chosen once, when the icon is made.
 */
#include "p_menuBar/ZL_SkillIcon.h"

#include <string>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "p_util/ZL_CustomClip.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"

namespace {

std::vector<qp::TexturePtr> textures(const std::string& prefix) {
    const auto& assets = ZL_World::assetManager;
    return assets && !prefix.empty() ? assets->getTextures(prefix) : std::vector<qp::TexturePtr>{};
}

}  // namespace

// With a requirement of 10, a locked skill gives frame 2 at level 9 and frame 0 at level 10.
int ZL_SkillIcon::frameFor(const ZL_Upgrade& upgrade, const ZL_UpgradeSkill& skill) {
    if (!skill.locked) return 1;
    return upgrade.level < skill.requirement ? 2 : 0;
}

std::shared_ptr<ZL_CustomClip> ZL_SkillIcon::make(const ZL_Upgrade& upgrade, int skillIndex) {
    // The index must be valid: at() throws on one out of range.
    const ZL_UpgradeSkill& skill = *upgrade.skills.at(skillIndex);
    std::vector<qp::TexturePtr> frames = textures(skill.textureName);
    // Always three frames, so frame 2 is the lock whatever the atlas holds.
    frames.resize(2);
    const auto& assets = ZL_World::assetManager;
    frames.push_back(assets && assets->hasTexture("icon_skillLock") ? assets->getTexture("icon_skillLock") : nullptr);
    auto icon = std::make_shared<ZL_CustomClip>(std::move(frames));
    icon->setName("skillImage" + std::to_string(skillIndex));
    icon->object.set("upgradeId", upgrade.id);
    icon->object.set("upgradeSkillIndex", skillIndex);
    // The frames are states, not an animation, so the clip must not run through them.
    icon->pause();
    icon->setCurrentFrame(frameFor(upgrade, skill));
    return icon;
}

void ZL_SkillIcon::openDialog(const ZL_CustomClip& icon) {
    std::shared_ptr<ZL_BuyUpgradeSkillBar> dialog = ZL_Static::buyUpgradeSkillBar;
    if (!dialog) return;
    const std::string id = icon.object.value<std::string>("upgradeId");
    // A clip without an index reads as -1 and is turned away below.
    const int index = icon.object.value<int>("upgradeSkillIndex", -1);
    std::shared_ptr<ZL_Upgrade> upgrade = ZL_Static::upgrades.find(id);
    if (!upgrade || index < 0 || index >= static_cast<int>(upgrade->skills.size())) return;
    const std::shared_ptr<ZL_UpgradeSkill>& skill = upgrade->skills[index];
    std::vector<qp::TexturePtr> frames = textures(skill->textureName);
    // Frame 1 is the unlocked picture, used even when the icon shows the lock.
    dialog->setImage(std::make_shared<qp::Image>(frames.size() > 1 ? frames[1] : nullptr));
    dialog->upgradeSkill = skill;
    dialog->setContent(upgrade);
    dialog->show();
}
