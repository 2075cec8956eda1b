#pragma once
#include "p_engine/p_gameState/ZL_GameState.h"

// The studio intro: until its logo clip exists it holds briefly, then moves
// on to the start screen.
class ZL_IntroZeloState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    static constexpr int HOLD_MS = 500;
    void update(int elapsedTime) override;

private:
    int m_delay = 0;
    bool m_changedState = false;
};
