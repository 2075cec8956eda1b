#pragma once
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_singleton/ZL_ComboPair.h"

// The combo list, published as ZL_Static::combolistBar. For now a bare bar
// that remembers the pairs it is given, so the play state's discoveries
// already reach it through the slot.
// TODO(combo list): the screen itself, one row per pair.
class ZL_ComboListBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ComboListBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    // One row for the pair (booster, boosted); no duplicate test of its own.
    virtual void addCombo(const std::string& upgrade1ID, const std::string& upgrade2ID) {
        comboList.push_back({upgrade1ID, upgrade2ID});
    }

    std::vector<ZL_ComboPair> comboList;
};
