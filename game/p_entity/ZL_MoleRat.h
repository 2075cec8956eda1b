#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "p_util/ZL_Vec2.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class DisplayObjectContainer;
class Image;
class NineSliceImage;
class Shape;
class Sprite;
class TextField;
class TouchEvent;
}  // namespace qp

class ZL_CustomClip;
class ZL_CustomImage;

// The bonus mole rat: now and then it crosses the lower part of the play
// screen, leaving holes that fade behind it. Held for 1500 ms, it opens its
// gift sack and the bonus pop-up rolls a bonus or a penalty.
//
// It is away (waiting, off the screen) while the tutorial is at step 3 or
// below, while a bonus is open or running, and while there is no pop-up to
// open; otherwise it comes out after its wait and keeps crossing back and
// forth, each crossing from the other side, until it is caught or sent away.
// The first wait is 15000 ms, each later one 20000 to below 50000 ms, drawn
// each time it comes out. Nothing of it is saved.
//
// Made by the play screen, which steps it every frame (reset() first when it
// has left the screen) and moves it and its holes with the ground's rise.
// Every random draw goes through qp::Random, so a seeded run repeats.
//
// Three display pieces on three layers: the rat, class-wide and reused by
// every later mole rat, on the play screen's foreground layer, where it takes
// its own touches; the holes on the play screen's untouchable mole layer; the
// bag shown while it is held and opened on the shared menu layer, above the
// play screen. The rat's picture is named "ZL_MoleRat".
class ZL_MoleRat {
public:
    static constexpr const char* className() { return "ZL_MoleRat"; }

    static constexpr int32_t FIRST_WAIT = 15000;
    static constexpr int32_t HOLD_TIME = 1500;
    static constexpr int32_t OPEN_BAG_TIME = 1000;
    static constexpr int32_t HOLE_LIFE = 5000;
    static constexpr double SPEED = 50;
    static constexpr double EDGE_TURN = 30;
    static constexpr double PIE_RADIUS = 25;
    static constexpr uint32_t PIE_COLOR = 0xFFFF00;

    // `ratLayer` takes the rat, `holeLayer` its holes; `openBonus` opens the
    // bonus pop-up when the bag opens (the play screen passes the pop-up's
    // showAnimate). Runs reset() once, so the first crossing goes left to
    // right.
    ZL_MoleRat(const std::shared_ptr<qp::DisplayObjectContainer>& ratLayer,
               const std::shared_ptr<qp::DisplayObjectContainer>& holeLayer, std::function<void()> openBonus);
    // Takes the rat off its layer and the animation clock, the bag off the
    // menu layer and the holes back to the pool; the rat itself is kept for
    // the next mole rat.
    ~ZL_MoleRat();
    ZL_MoleRat(const ZL_MoleRat&) = delete;
    ZL_MoleRat& operator=(const ZL_MoleRat&) = delete;

    // One frame.
    void update(int elapsedTime);
    // Starts a crossing from the other side.
    void reset();
    // Marks the rat as having left the screen.
    void destroy() { m_arrived = true; }
    // Adds `distance` to every hole's y.
    void moveHoles(double distance);
    // The ground rising by `distance` (negative: up) takes the rat on the
    // display and its holes with it; the band stays where it is.
    void moveWithGround(double distance);
    // A new hole 12 px (at scale) ahead of the rat, from the pool when it
    // has one. The crossing makes one every 12 px; benchmarks add more.
    void makeHole();

    bool arrived() const { return m_arrived; }
    bool moleHide() const { return m_moleHide; }
    bool moleTouched() const { return m_moleTouched; }
    int32_t moleTouchedCounter() const { return m_moleTouchedCounter; }
    int32_t moleTimer() const { return m_moleTimer; }
    int32_t moleTimerCounter() const { return m_moleTimerCounter; }
    int32_t actionDelay() const { return m_actionDelay; }
    int direction() const { return m_direction; }
    const ZL_Vec2& dirVector() const { return m_dirVector; }
    double minY() const { return m_minY; }
    double maxY() const { return m_maxY; }
    int32_t lastProgress() const { return m_lastProgress; }
    const std::vector<std::shared_ptr<ZL_CustomImage>>& holes() const { return m_holes; }
    const std::shared_ptr<qp::Sprite>& holeSprite() const { return m_holeSprite; }
    const std::shared_ptr<qp::Sprite>& bagSprite() const { return m_bagSprite; }
    const std::shared_ptr<qp::Image>& bagOpen() const { return m_bagOpen; }
    const std::shared_ptr<qp::Image>& bagClosed() const { return m_bagClosed; }
    const std::shared_ptr<qp::TextField>& holdLabel() const { return m_holdLabel; }
    const std::shared_ptr<qp::Shape>& pie() const { return m_shape; }

    // The class-wide rat, null before the first mole rat is made.
    static const std::shared_ptr<ZL_CustomClip>& clip() { return s_clip; }
    // The rat exists, is visible and not faded out: what the help card
    // about it waits for.
    static bool isShowing();
    // Drops the class-wide rat (tests; a fresh start-up).
    static void resetClassWide();

private:
    void onMoleTouched(qp::TouchEvent& e);
    void updateMoleTouched(int elapsedTime);
    void updateBagVisible(int elapsedTime);
    void resetBag();
    void updateHoles(int elapsedTime);
    void hideClip();
    void move(int elapsedTime);
    void keepInBand();
    void wander();
    void checkLeft();
    void drawCircle(int32_t percentage);
    void showHold(bool shown);
    double ratWidth() const;
    // The start of every crossing's wander: 200 up to 400 ms.
    static int32_t drawActionDelay();
    // A turn of 0 up to `range` degrees, negated on even odds.
    static double drawTurn(double range);
    void turn(double degrees);

    inline static std::shared_ptr<ZL_CustomClip> s_clip;

    std::function<void()> m_openBonus;
    std::shared_ptr<qp::Sprite> m_holeSprite;
    std::shared_ptr<qp::Sprite> m_bagSprite;
    std::shared_ptr<qp::Shape> m_shape;
    std::shared_ptr<qp::Image> m_bagOpen, m_bagClosed;
    std::shared_ptr<qp::NineSliceImage> m_holdTag;
    std::shared_ptr<qp::TextField> m_holdLabel;
    qp::ListenerId m_touchListener = 0;

    int m_direction = 0;
    ZL_Vec2 m_dirVector;
    double m_minY = 0, m_maxY = 0;
    int32_t m_actionDelay = 0;
    bool m_arrived = false;
    bool m_moleHide = true;
    int32_t m_moleTimer = FIRST_WAIT;
    int32_t m_moleTimerCounter = 0;
    std::vector<std::shared_ptr<ZL_CustomImage>> m_holes;
    double m_holeDistance = 0;
    bool m_moleTouched = false;
    int32_t m_moleTouchedCounter = 0;
    int32_t m_bagVisibleCounter = 0;
    int32_t m_lastProgress = 0;
    bool m_fading = false;
};
