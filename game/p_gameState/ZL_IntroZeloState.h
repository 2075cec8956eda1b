#pragma once
#include <memory>

#include "p_gameState/ZL_IntroState.h"

class ZeloIntroMC;

// The studio intro, after the publisher's. It plays the studio's logo clip
// on the runtime's overlay, scaled to the screen and centred on it, at
// whatever frame rate the runtime has; on the clip's next-to-last frame it
// takes the clip away, and 500 ms of frame time later (the ending frame's
// time included) it switches to the start screen. Taps and the back key do
// nothing; no command is acted on.
class ZL_IntroZeloState : public ZL_IntroState {
public:
    const char* className() const override { return "ZL_IntroZeloState"; }
    using ZL_IntroState::ZL_IntroState;

    // Replaces the base update: an intro has no menu bars.
    void update(int elapsedTime) override;
    void resize() override;
    // A clip still showing (the run ends during the intro) goes with the state.
    void destroy() override;

    // The clip while it is shown.
    std::shared_ptr<ZeloIntroMC> movieClip;

protected:
    void initSprite() override;
    void switchToNext() override;

private:
    void placeClip();
};
