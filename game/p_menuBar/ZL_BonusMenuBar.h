#pragma once
#include "p_engine/p_menuBar/ZL_MenuBar.h"

// The bonus mole rat's pop-up, published as ZL_Static::bonusMenuBar. For now
// it is a bare bar: the mole rat opens it through the slot, and stays away
// while the slot is empty, since nothing could open.
// TODO(store): the pop-up itself, its roll, its answers and its banner.
class ZL_BonusMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_BonusMenuBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    // Rolls an outcome, marks a bonus as active, saves and shows the pop-up.
    virtual void showAnimate() {}
};
