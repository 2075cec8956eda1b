#include "p_menuBar/ZL_CombineCollectibleMenuBar.h"

#include "p_engine/p_singleton/ZL_World.h"
#include "p_util/ZL_AnalyticManager.h"

ZL_CombineCollectibleMenuBar::ZL_CombineCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_CombineCollectibleMenuBar::~ZL_CombineCollectibleMenuBar() = default;

void ZL_CombineCollectibleMenuBar::initSprite() { m_sprite->setVisible(false); }

void ZL_CombineCollectibleMenuBar::refresh() {}

void ZL_CombineCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Artifact Combine Screen");
}

void ZL_CombineCollectibleMenuBar::hide() { m_sprite->setVisible(false); }

void ZL_CombineCollectibleMenuBar::resize() { m_sprite->setPosition(0, TOP * ZL_World::SCALE_ROUNDED); }
