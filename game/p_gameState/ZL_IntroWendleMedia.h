#pragma once
#include <cstdint>
#include <memory>

#include "p_gameState/ZL_IntroState.h"

class WendleIntroMC;

// The publisher intro, the first state after start-up. It plays the
// publisher's logo clip on the runtime's overlay, above the scene, with the
// runtime at 24 frames per second; from the clip's 15th frame it plays the
// publisher's jingle once, at the sound's own volume. On the clip's
// next-to-last frame it takes the clip away and puts the frame rate back,
// and 500 ms of frame time later (the ending frame's time included) it
// switches to the studio intro. Taps and the back key do nothing; no
// command is acted on.
class ZL_IntroWendleMedia : public ZL_IntroState {
public:
    const char* className() const override { return "ZL_IntroWendleMedia"; }
    using ZL_IntroState::ZL_IntroState;
    static constexpr int32_t FRAME_RATE = 24;
    static constexpr int32_t SOUND_FRAME = 15;
    static constexpr const char* SOUND_NAME = "WendleSound";

    // Replaces the base update: an intro has no menu bars.
    void update(int elapsedTime) override;
    void resize() override;
    // A clip still showing (the run ends during the intro) goes with the
    // state, and the frame rate is put back.
    void destroy() override;

    // The clip while it is shown.
    std::shared_ptr<WendleIntroMC> movieClip;
    // The runtime's rate before this intro.
    int32_t originalFrameRate = 0;
    bool playSound = false;

protected:
    void initSprite() override;
    void switchToNext() override;

private:
    void placeClip();
    void endClip();
};
