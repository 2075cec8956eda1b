#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"

#include "p_initclass/ZL_Achievement.h"
#include "p_singleton/ZL_Status.h"

void ZL_AchievementPopUpMenuBar::init() {
    ZL_MenuBar::init();
    // Invisible means free: the checker waits for that.
    m_sprite->setVisible(false);
}

void ZL_AchievementPopUpMenuBar::showPopUp(const std::shared_ptr<ZL_Achievement>& achievement) {
    if (!achievement) return;
    if (achievement->rewardGold > 0) ZL_Status::goldIncrease(achievement->rewardGold);
    if (achievement->rewardDiamond > 0) ZL_Status::diamondIncrease(achievement->rewardDiamond);
}
