#include "p_gameState/ZL_IntroWendleMedia.h"

#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_IntroZeloState.h"

void ZL_IntroWendleMedia::update(int elapsedTime) {
    if (m_changedState) return;
    m_delay += elapsedTime;
    if (m_delay >= HOLD_MS) {
        m_changedState = true;
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_IntroZeloState>(m_parent);
    }
}
