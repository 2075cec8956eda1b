/*
 * Adds up frame time once the clip has ended and switches state a single time.
 */
#include "p_gameState/ZL_IntroState.h"

void ZL_IntroState::waitThenSwitch(int elapsedTime) {
    if (!ended || changedState) return;
    delay += elapsedTime;
    if (delay >= DELAY_MS) {
        changedState = true;
        switchToNext();
    }
}
