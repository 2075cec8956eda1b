#pragma once
#include <memory>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

class ZL_Achievement;

// The achievement pop-up, published as ZL_Static::achievementPopUp by the
// play screen. The achievement checker hands it one completed achievement at
// a time, through the achievement hooks of ZL_Hooks, and only while the
// pop-up is invisible, so the pop-up's own timing spaces them out. For now it
// is a bare bar, created invisible, whose showPopUp pays the reward.
// TODO(information screens): the pop-up's slide-in, icon and texts.
class ZL_AchievementPopUpMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_AchievementPopUpMenuBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    void init() override;
    // Shows the achievement, then pays its gold and its diamonds, each when
    // above zero (both when a record carries both).
    virtual void showPopUp(const std::shared_ptr<ZL_Achievement>& achievement);
    // Points the achievement hooks of ZL_Hooks at whatever instance
    // ZL_Static::achievementPopUp holds when they are called; init() does it.
    static void installHooks();
};
