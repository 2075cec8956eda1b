#pragma once
#include <deque>
#include <memory>
#include <optional>

#include "p_menuBar/ZL_CollectibleDescBar.h"
#include "qp/core/Geom.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Quad;
}

// The new-artifact pop-up, published as ZL_Static::showCollectiblePopUp: a
// 300 x 230 card in the middle of the screen over a black layer that dims
// everything below and takes every touch while the pop-up is up. Callers
// only queue artifacts (pendingCollectible); whenever the pop-up is hidden,
// its frame update takes the next one, at most one a frame, and opens with
// the cring sound. So every chest opened, every combine result and every
// tapped slot pops up in turn.
//
// EQUIP opens the artifact screen's Equip tab ("openEquipment") and, at the
// tutorial's steps 4, 10 and 20, moves the lesson on; CLOSE closes, except
// at those three steps, where EQUIP is the way on. Neither button makes a
// sound. Opening: the card grows from 0.1 of its size with a bounce and the
// layer dims to half over 0.5 s; closing: the card shrinks to 0.01 (circular
// ease-out) and the layer clears over 0.5 s, invisible at the end. The back
// key hides it at once; at steps 4, 10 and 20 the artifact shown goes back
// to the head of the queue, so it pops up again on the next frame and the
// lesson cannot stall without a control.
//
// Durations read in seconds ("90 second").
class ZL_ShowCollectibleDescPopUpBar : public ZL_CollectibleDescBar {
public:
    const char* className() const override { return "ZL_ShowCollectibleDescPopUpBar"; }
    static constexpr double CARD_WIDTH = 300, CARD_HEIGHT = 230;
    static constexpr Metrics METRICS{3, 150, 120, 150};
    static constexpr double DIM_ALPHA = 0.5;
    static constexpr double TWEEN_SECONDS = 0.5;
    static constexpr double OPEN_START_SCALE = 0.1, CLOSE_END_SCALE = 0.01;
    static constexpr uint32_t RIM_COLOR = 0x1E1420;

    ZL_ShowCollectibleDescPopUpBar(Parent parent, ZL_GameState* gameState);

    // Appends to the queue; nothing else happens at the call. No limit and
    // no test for duplicates: the same artifact queued twice pops up twice.
    // Virtual so that a test can watch what is queued.
    virtual void pendingCollectible(std::shared_ptr<ZL_Collectible> collectible);
    // Takes the head of the queue, if any, shows it, opens and plays the cring.
    void showPending();
    // Shows the artifact and lays the card out (null is ignored).
    void createClip(const std::shared_ptr<ZL_Collectible>& collectible);
    void showAnimate();
    // CLOSE: refused at tutorial steps 4, 10 and 20.
    void hideAnimate();
    // EQUIP: the tutorial's step, the close, then "openEquipment".
    void gotoEquip();

    // Visible at once, full size (no tween).
    void show() override;
    // Invisible at once; see the class comment for the tutorial's steps.
    void hide() override;
    void resize() override;
    // While invisible, the next queued artifact.
    void update(int elapsedTime) override;
    void destroy() override;

    const std::deque<std::shared_ptr<ZL_Collectible>>& pending() const { return m_pendingCollectibles; }
    bool closing() const { return m_closing; }

    const std::shared_ptr<qp::Quad>& dimLayer() const { return m_dimLayer; }
    const std::shared_ptr<qp::Sprite>& cardGroup() const { return m_cardGroup; }
    const std::shared_ptr<qp::ui::Button>& buttonEquip() const { return m_buttonEquip; }
    const std::shared_ptr<qp::ui::Button>& buttonClose() const { return m_buttonClose; }

    // The steps at which CLOSE is refused and EQUIP moves the lesson on.
    static bool isTutorialStep(int32_t step) { return step == 4 || step == 10 || step == 20; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;
    void hideComplete() override;
    bool clockDurations() const override { return false; }

private:
    void stopTweens();
    void close();
    // Where EQUIP stands on the screen once the card is full size.
    std::optional<qp::Rect> equipBoundsAtFullSize() const;

    std::deque<std::shared_ptr<ZL_Collectible>> m_pendingCollectibles;
    std::shared_ptr<qp::Quad> m_dimLayer;
    std::shared_ptr<qp::Sprite> m_cardGroup;
    std::shared_ptr<qp::Sprite> m_card;
    std::shared_ptr<qp::Quad> m_rim, m_background;
    std::shared_ptr<qp::ui::Button> m_buttonEquip, m_buttonClose;
    bool m_closing = false;
};
