#include "p_engine/p_singleton/ZL_GameManager.h"

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_static/ZL_Sound.h"

namespace {
ZL_GameManager*& slot() {
    static ZL_GameManager* m = nullptr;
    return m;
}
}  // namespace

ZL_GameManager& ZL_GameManager::getInstance() {
    if (!slot()) slot() = new ZL_GameManager();
    return *slot();
}

void ZL_GameManager::reset() {
    if (ZL_GameManager* m = slot()) {
        if (m->m_current) m->m_current->destroy();
        delete m;
        slot() = nullptr;
    }
}

void ZL_GameManager::changeGameStateInstant(const Factory& nextGameState, const Parent& parent) {
    // The caller may be the old state's own update: the local reference keeps
    // it alive until this returns, and the frame's update holds its own.
    std::shared_ptr<ZL_GameState> old = m_current;
    if (old) old->destroy();
    m_parent = parent;
    m_current = nextGameState(parent);
    // Current before it is built: commands sent during the build reach it.
    std::shared_ptr<ZL_GameState> next = m_current;
    if (next) next->initBeforeLoad();
}

void ZL_GameManager::update(int elapsedTime) {
    if (std::shared_ptr<ZL_GameState> state = m_current) state->update(elapsedTime);
    ZL_Sound::update(elapsedTime);
}

void ZL_GameManager::sendCommand(const std::string& command) {
    if (std::shared_ptr<ZL_GameState> state = m_current) state->doSomething(command);
}
