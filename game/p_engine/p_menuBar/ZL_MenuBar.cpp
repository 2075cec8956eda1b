#include "p_engine/p_menuBar/ZL_MenuBar.h"

#include "p_engine/p_gameState/ZL_GameState.h"

ZL_MenuBar::ZL_MenuBar(Parent parent, ZL_GameState* gameState) : m_parent(std::move(parent)), m_gameState(gameState) {}

ZL_MenuBar::~ZL_MenuBar() = default;

void ZL_MenuBar::registerWithState() {
    if (m_gameState && m_gameState->menuBars) m_gameState->menuBars->push_back(shared_from_this());
}

void ZL_MenuBar::initBeforeLoad() { init(); }

void ZL_MenuBar::init() {
    if (!m_sprite) m_sprite = std::make_shared<qp::Sprite>();
    m_sprite->setName(className());
    m_stageListener = m_sprite->addEventListener(qp::Event::ADDED_TO_STAGE, [this](qp::Event& e) {
        if (e.target() != m_sprite.get()) return;
        buildChain();
    });
    if (m_parent) m_parent->addChild(m_sprite);
}

void ZL_MenuBar::buildChain() {
    m_sprite->removeEventListener(m_stageListener);
    m_stageListener = 0;
    initSprite();
    initListeners();
    resize();
}

void ZL_MenuBar::hideComplete() {
    if (m_sprite) m_sprite->setVisible(false);
}

void ZL_MenuBar::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    destroyListeners();
    if (m_sprite) m_sprite->removeFromParent();
}
