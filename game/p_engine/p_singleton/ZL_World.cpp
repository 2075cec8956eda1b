/*
 * Drives the game from the stage's frame event: measures the milliseconds since the frame before
 * and hands them on. getInstance() subscribes on the way, so the world must be reached after
 * sceneStage is set, or no frame arrives. The pause flag stops the particle updater and the
 * collision detector; the achievement checker and the state machine go on.
 */
#include "p_engine/p_singleton/ZL_World.h"

#include "p_engine/p_interface/ZL_UpdaterInterface.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/display/Stage.h"

namespace {
ZL_World*& slot() {
    static ZL_World* world = nullptr;
    return world;
}

int32_t clockNow() { return qp::toInt32(static_cast<double>(qp::clock().millis())); }
}  // namespace

qp::TexturePtr ZL_World::texture(const std::string& name) {
    return assetManager ? assetManager->getTexture(name) : nullptr;
}

qp::TexturePtr ZL_World::textureIfPresent(const std::string& name) {
    return assetManager && assetManager->hasTexture(name) ? assetManager->getTexture(name) : nullptr;
}

std::vector<qp::TexturePtr> ZL_World::textures(const std::string& prefix) {
    return assetManager ? assetManager->getTextures(prefix) : std::vector<qp::TexturePtr>{};
}

ZL_World& ZL_World::getInstance() {
    if (!slot()) slot() = new ZL_World();
    ZL_World* w = slot();
    if (sceneStage && w->m_listenedStage.lock() != sceneStage) w->listenToSceneStage();
    return *w;
}

void ZL_World::listenToSceneStage() {
    // The old stage is let go first, otherwise frames of both stages would step the game.
    if (std::shared_ptr<qp::Stage> old = m_listenedStage.lock(); old && m_frameListener)
        old->removeEventListener(m_frameListener);
    m_frameListener = sceneStage->addEventListener(qp::Event::ENTER_FRAME, [this](qp::Event&) { frameStep(); });
    m_listenedStage = sceneStage;
}

void ZL_World::reset() {
    if (ZL_World* w = slot()) {
        // The frame listener holds a bare pointer to the world, so it must be off the stage before
        // the delete.
        if (std::shared_ptr<qp::Stage> stage = w->m_listenedStage.lock(); stage && w->m_frameListener)
            stage->removeEventListener(w->m_frameListener);
        delete w;
        slot() = nullptr;
    }
}

void ZL_World::resumeGame() {
    m_running = true;
    // Time that passed without frames is dropped: last frame at 5000, resume at 65000, next frame
    // at 65016 gives 16 ms, not 60016.
    m_previousClock = clockNow();
}

void ZL_World::frameStep() {
    // No clamping, no smoothing: the game's timers add up exactly this.
    int32_t now = clockNow();
    int32_t elapsed = now - m_previousClock;
    m_previousClock = now;
    if (m_running) {
        if (m_updater) m_updater->update(elapsed);
        if (m_collisionDetector) m_collisionDetector->update(elapsed);
    }
    ZL_AchievementHandler::getInstance().update(elapsed);
    ZL_GameManager::getInstance().update(elapsed);
}
