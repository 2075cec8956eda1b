#pragma once
#include <memory>

#include "p_menuBar/ZL_CollectibleDescBar.h"

namespace qp {
class Quad;
}

// The description panel docked at the bottom of a stash grid: a strip the
// screen's width and 200 units tall describing the artifact the player
// tapped, with USE or DISCARD (one place, under the start of the exp bar)
// and CANCEL to their right. Every stash makes its own inside its own
// container; the owner gives the buttons their actions, relabels USE
// ("labelName") and hides what it does not need. The panel attaches no
// action and plays no sound.
//
// Durations read in hours, minutes and seconds ("1 min 30 sec").
class ZL_ShowCollectibleDescMenuBar : public ZL_CollectibleDescBar {
public:
    const char* className() const override { return "ZL_ShowCollectibleDescMenuBar"; }
    static constexpr double PANEL_HEIGHT = 200;
    static constexpr Metrics METRICS{2, 200, 100, 160};
    inline static const std::string COMBINE_HINT = "ONLY SAME CARDS WITH MAXED LEVEL CAN BE COMBINED";

    ZL_ShowCollectibleDescMenuBar(Parent parent, ZL_GameState* gameState);

    // Shows the artifact and lays out; USE or DISCARD by buttonUseVisible.
    // With none the panel is blanked and the bar, USE and DISCARD hidden;
    // CANCEL stays as it is and no layout follows.
    void createClip(const std::shared_ptr<ZL_Collectible>& collectible);
    // The Combine picker with nothing to list: blank, and the hint in the
    // name's place.
    void createClipCombine(const std::shared_ptr<ZL_Collectible>& collectible = nullptr);

    void show() override;
    void hide() override;
    // Lays out across the screen and docks to the bottom of the owner's
    // container; CANCEL shown, but hidden at tutorial steps 14 to 18.
    void resize() override;
    void update(int elapsedTime) override {}

    const std::shared_ptr<qp::ui::Button>& buttonUse() const { return m_buttonUse; }
    const std::shared_ptr<qp::ui::Button>& buttonDiscard() const { return m_buttonDiscard; }
    const std::shared_ptr<qp::ui::Button>& buttonCancel() const { return m_buttonCancel; }
    const std::shared_ptr<qp::Quad>& background() const { return m_background; }

    // Set by a stash that picks for a tab: each artifact shown brings USE,
    // never DISCARD. Nothing sets it back.
    bool buttonUseVisible = false;

protected:
    void initSprite() override;
    bool clockDurations() const override { return true; }

private:
    void blank();

    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::ui::Button> m_buttonUse, m_buttonDiscard, m_buttonCancel;
};
