#include "p_gameState/ZL_StartScreenState.h"

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Static.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"

void ZL_StartScreenState::initSprite() {
    m_background = std::make_shared<qp::Quad>(1, 1, BACKGROUND_COLOR);
    m_sprite->addChild(m_background);
    m_title = std::make_shared<qp::TextField>("QUARVEL", ZL_Static::bitmapFontTitleFormat);
    m_title->setName("title");
    m_sprite->addChild(m_title);
    m_version = std::make_shared<qp::TextField>(ZL_Static::version, ZL_Static::bitmapFontWhiteRightFormat);
    m_version->setName("version");
    m_sprite->addChild(m_version);
}

void ZL_StartScreenState::initMenuBars() {
    ZL_GameState::initMenuBars();
    // The shared message dialog; the play screen replaces it with its own.
    ZL_Static::warningTextMenuBar = ZL_MenuBar::create<ZL_WarningTextMenuBar>(ZL_Static::layerWarning, this);
}

void ZL_StartScreenState::resize() {
    ZL_GameState::resize();
    if (!m_background) return;
    const double s = ZL_World::SCALE_ROUNDED;
    m_background->setWidth(ZL_World::GAME_WIDTH);
    m_background->setHeight(ZL_World::GAME_HEIGHT);
    m_title->setScale(s);
    m_title->setWrapWidth(ZL_World::GAME_WIDTH / s);
    m_title->setPosition(0, ZL_World::OFFSETY() + 120 * s);
    m_version->setScale(s);
    m_version->setWrapWidth(100);
    m_version->setPosition(ZL_World::GAME_WIDTH - (100 + 5) * s, ZL_World::GAME_HEIGHT - 17 * s);
}
