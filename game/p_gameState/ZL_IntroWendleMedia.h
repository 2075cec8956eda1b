#pragma once
#include "p_engine/p_gameState/ZL_GameState.h"

// The publisher intro: the first state after start-up. Until its logo clip
// exists it holds a dark screen briefly, then moves on to the studio intro.
class ZL_IntroWendleMedia : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    static constexpr int HOLD_MS = 500;
    void update(int elapsedTime) override;

private:
    int m_delay = 0;
    bool m_changedState = false;
};
