#include "p_gameState/ZL_IntroZeloState.h"

#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_StartScreenState.h"

void ZL_IntroZeloState::update(int elapsedTime) {
    if (m_changedState) return;
    m_delay += elapsedTime;
    if (m_delay >= HOLD_MS) {
        m_changedState = true;
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(m_parent);
    }
}
