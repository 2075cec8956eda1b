/*
 * Runs a game state from the moment its root container reaches the stage until destroy(). init()
 * hooks the stage event before adding the root, so the build chain starts inside addChild() when
 * the parent is already on stage. Passes over the bars recheck the list and hold the current bar,
 * because a bar may switch the state and so empty the list under the loop.
 */
#include "p_engine/p_gameState/ZL_GameState.h"

#include "p_engine/p_menuBar/ZL_MenuBar.h"

ZL_GameState::ZL_GameState(std::shared_ptr<qp::DisplayObjectContainer> parent) : m_parent(std::move(parent)) {}

ZL_GameState::~ZL_GameState() = default;

void ZL_GameState::initBeforeLoad() { init(); }

void ZL_GameState::init() {
    if (!m_sprite) m_sprite = std::make_shared<qp::Sprite>();
    m_sprite->setName(className());
    m_stageListener = m_sprite->addEventListener(qp::Event::ADDED_TO_STAGE, [this](qp::Event& e) {
        if (e.target() != m_sprite.get()) return;
        buildChain();
    });
    if (m_parent) m_parent->addChild(m_sprite);
}

void ZL_GameState::buildChain() {
    // Dropped first, so that putting the root on stage again does not build the state twice.
    m_sprite->removeEventListener(m_stageListener);
    m_stageListener = 0;
    initSprite();
    initMenuBars();
    initListeners();
    resize();
    initEverythingElse();
    ready = true;
}

void ZL_GameState::initMenuBars() { menuBars.emplace(); }

void ZL_GameState::update(int elapsedTime) {
    if (!menuBars) return;
    // Index loop: the list may grow while bars run (never shrinks before destroy).
    for (size_t i = 0; menuBars && i < menuBars->size(); ++i) {
        std::shared_ptr<ZL_MenuBar> bar = (*menuBars)[i];
        bar->update(elapsedTime);
    }
}

void ZL_GameState::resize() {
    if (!menuBars) return;
    for (size_t i = 0; menuBars && i < menuBars->size(); ++i) {
        std::shared_ptr<ZL_MenuBar> bar = (*menuBars)[i];
        bar->resize();
    }
}

void ZL_GameState::backButtonPressed() {
    if (!menuBars || menuBars->empty()) return;
    // A bar made during the pass (a hide that builds something) is not hidden by it.
    const size_t count = menuBars->size();
    for (size_t i = 0; menuBars && i < count && i < menuBars->size(); ++i) {
        std::shared_ptr<ZL_MenuBar> bar = (*menuBars)[i];
        bar->hide();
    }
}

void ZL_GameState::destroy() {
    destroyListeners();
    if (m_sprite) m_sprite->removeFromParent();
    destroyMenuBars();
}

void ZL_GameState::destroyMenuBars() {
    if (!menuBars) return;
    // The list is taken out and marked absent before the bars go: a pass still running stops at
    // its next check, and a bar made meanwhile does not register here.
    std::vector<std::shared_ptr<ZL_MenuBar>> bars = std::move(*menuBars);
    menuBars.reset();
    for (auto& bar : bars) bar->destroy();
}
