#pragma once
#include "p_engine/p_menuBar/ZL_MenuBar.h"

// The artifact screen's Enhance tab. Its display stands 80 units (times the
// screen scale) below the top, under the screen's header.
class ZL_EnchanceCollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_EnchanceCollectibleMenuBar"; }
    static constexpr double TOP = 80;

    ZL_EnchanceCollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_EnchanceCollectibleMenuBar() override;

    // Redraws the tab from the stash.
    void refresh();
    void show() override;
    void hide() override;
    void resize() override;

protected:
    void initSprite() override;
};
