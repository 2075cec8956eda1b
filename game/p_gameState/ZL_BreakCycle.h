#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ZL_InGameState;
class ZL_VisualEffect;

// The break cycle of the play screen. When the layer being dug reaches 0 it
// breaks: ten explosions go off over the grid, the layer's gold is paid and
// shown, the density bar refills, the slot grid sinks by one ground band,
// the ground moves on to the next band and grid, and everything rises back
// into place; then the next layer starts and its rewards are rolled. One hit
// above the full density runs through several layers at once instead.
//
// Owned by the play state, which calls it at its places in the frame and
// forwards the ground's touches through it; the cycle changes the screen
// only through the play state's public methods.
class ZL_BreakCycle {
public:
    // What the rewards of one new layer found.
    struct TreasureCount {
        int32_t gem = 0;
        int32_t chest = 0;
    };

    // What a run of `damage` through the layers did: the damage left after
    // its last pass (above 0 only when it stopped at the pass limit), the
    // layers' gold it paid and the finds their rewards rolled.
    struct LayerRun {
        double damageLeft = 0;
        double gold = 0;
        TreasureCount found;
    };

    // The passes of one multi-layer run.
    static constexpr int32_t MAX_RUN_PASSES = 5000;
    static constexpr int32_t EXPLOSIONS_PER_BREAK = 10;

    // The speeds are fixed here, at the scale the play state is made at.
    explicit ZL_BreakCycle(ZL_InGameState& play);
    ~ZL_BreakCycle();
    ZL_BreakCycle(const ZL_BreakCycle&) = delete;
    ZL_BreakCycle& operator=(const ZL_BreakCycle&) = delete;

    // --- The frame's steps.
    // A layer at 0 breaks, but only between cycles; otherwise the density bar
    // is refreshed. The explosion in progress ends on the first check that
    // finds all its explosions finished.
    void breakCheck();
    // Each advances its move by one frame; the rise begins on the frame the
    // descent ends, since the play state calls the rise after the descent.
    void moveGroundDown(int elapsedTime);
    void moveGroundUp(int elapsedTime);
    void updateExplosions(int elapsedTime);
    // A ground rebuild held back from a touch on the ground.
    void runDeferredGroundRebuild();

    // --- Hits and rewards.
    // The multi-layer run of one hit `dmg` above the full density.
    void destroyGroundsUntilDamage(double dmg);
    // The layers that `damage` breaks, at most MAX_RUN_PASSES of them: while
    // damage remains, a layer with more density loses it all; otherwise the
    // layer's density is taken off the damage, the next layer starts, its
    // gold is paid and its rewards are rolled. The layer the damage ran out
    // in keeps what it lost; nothing on the screen changes. A non-finite or
    // non-positive damage does nothing.
    LayerRun runThroughLayers(double damage);
    // Rolls the rewards of the layer just started.
    TreasureCount checkCreateTreasure();
    // Offers the rewarded ad on every 20th layer.
    void checkPutSuccessAd();

    // The play state says when the ground's touch handler runs: a rebuild
    // asked for inside it waits for the next frame, so the bands that took
    // the touch are not torn down inside their own dispatch.
    void setDispatchingTouch(bool dispatching) { m_dispatchingTouch = dispatching; }

    // Stops the explosions still running.
    void destroy();

    bool isExploding() const { return m_isExploding; }
    bool groundIsGoingDown() const { return m_groundIsGoingDown; }
    bool groundIsGoingUp() const { return m_groundIsGoingUp; }
    bool groundIsMoving() const { return m_groundIsGoingDown || m_groundIsGoingUp; }
    size_t explosionCount() const { return m_explosions.size(); }
    // Runtime-clock milliseconds between the last two breaks (5000 before the
    // first one); the slot taps read it.
    int32_t timeInDiffExplosion() const { return m_timeInDiffExplosion; }
    double totalDamage() const { return m_totalDamage; }
    double totalReceivedGold() const { return m_totalReceivedGold; }

private:
    void breakLayer();
    void endFirstTutorialStep();
    void timeTheBreak();
    void startDescent();
    void putExplosions();
    void payLayerGold();
    void showLayerGoldLabel();
    void startNextLayer();
    // One frame's move of the descent or rise at `speed` px/s, counted into
    // m_groundDistanceCounter and cut to what is left of m_groundDistance.
    double groundStep(int32_t speed, int elapsedTime);

    ZL_InGameState& m_play;

    bool m_isExploding = false;
    std::vector<std::shared_ptr<ZL_VisualEffect>> m_explosions;
    bool m_groundIsGoingDown = false;
    bool m_groundIsGoingUp = false;
    double m_groundDistance = 0;
    double m_groundDistanceCounter = 0;
    int32_t m_groundSpeedDown = 0;
    int32_t m_groundSpeedUp = 0;
    int32_t m_timeInDiffExplosion = 5000;
    int64_t m_timeOldDiffExplosion = 0;
    // Left over and paid by the last multi-layer run; the damage is above 0
    // only when the run stopped at its pass limit, and then the next break's
    // label shows the run's gold.
    double m_totalDamage = 0;
    double m_totalReceivedGold = 0;

    // A multi-layer run found while a touch handler of the ground was running
    // rebuilds the ground at the start of the next frame; a run held back by
    // a descent or rise waits for the rise to end.
    bool m_groundRebuildPending = false;
    bool m_forcedBreakPending = false;
    bool m_dispatchingTouch = false;
};
