#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"

void ZL_AchievementPopUpMenuBar::init() {
    ZL_MenuBar::init();
    // Invisible means free: the checker waits for that.
    m_sprite->setVisible(false);
    installHooks();
}

void ZL_AchievementPopUpMenuBar::installHooks() {
    // The slot's instance at the moment of the call: a later state may have
    // replaced the one that installed the hooks.
    ZL_Hooks::isAchievementPopUpFree = [] {
        const std::shared_ptr<ZL_AchievementPopUpMenuBar> popUp = ZL_Static::achievementPopUp;
        return popUp && popUp->sprite() && !popUp->sprite()->visible();
    };
    ZL_Hooks::showAchievementPopUp = [](const std::shared_ptr<ZL_Achievement>& achievement) {
        // Held locally: the pop-up may be replaced while it is shown.
        if (const std::shared_ptr<ZL_AchievementPopUpMenuBar> popUp = ZL_Static::achievementPopUp)
            popUp->showPopUp(achievement);
    };
}

void ZL_AchievementPopUpMenuBar::showPopUp(const std::shared_ptr<ZL_Achievement>& achievement) {
    if (!achievement) return;
    if (achievement->rewardGold > 0) ZL_Status::goldIncrease(achievement->rewardGold);
    if (achievement->rewardDiamond > 0) ZL_Status::diamondIncrease(achievement->rewardDiamond);
}
