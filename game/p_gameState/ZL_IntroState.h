#pragma once
#include <cstdint>
#include <memory>

#include "p_engine/p_gameState/ZL_GameState.h"

// What the two intros share: once an intro has taken its clip away, the
// wait of 500 ms of frame time, counted from the update that ended the
// clip, and then the one switch to the next state, with the once-only flag
// set first.
class ZL_IntroState : public ZL_GameState {
public:
    const char* className() const override { return "ZL_IntroState"; }
    using ZL_GameState::ZL_GameState;
    static constexpr int32_t DELAY_MS = 500;

    bool ended = false;
    bool changedState = false;
    int32_t delay = 0;

protected:
    // Each update in which the clip has ended and the switch is still to
    // come, the ending update included. The switch destroys the intro: the
    // caller touches nothing of it afterwards.
    void waitThenSwitch(int elapsedTime);
    virtual void switchToNext() = 0;

    // Stops the clip, takes it off the overlay and lets it go (a clip type
    // complete where this is used).
    template <class Clip>
    static void dropClip(std::shared_ptr<Clip>& clip) {
        if (!clip) return;
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
};
