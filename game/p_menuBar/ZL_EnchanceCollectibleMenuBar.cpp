#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"

#include "p_engine/p_singleton/ZL_World.h"
#include "p_util/ZL_AnalyticManager.h"

ZL_EnchanceCollectibleMenuBar::ZL_EnchanceCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_EnchanceCollectibleMenuBar::~ZL_EnchanceCollectibleMenuBar() = default;

void ZL_EnchanceCollectibleMenuBar::initSprite() { m_sprite->setVisible(false); }

void ZL_EnchanceCollectibleMenuBar::refresh() {}

void ZL_EnchanceCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Artifact Enhance Screen");
}

void ZL_EnchanceCollectibleMenuBar::hide() { m_sprite->setVisible(false); }

void ZL_EnchanceCollectibleMenuBar::resize() { m_sprite->setPosition(0, TOP * ZL_World::SCALE_ROUNDED); }
