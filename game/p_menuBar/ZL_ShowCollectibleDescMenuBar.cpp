#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

ZL_ShowCollectibleDescMenuBar::ZL_ShowCollectibleDescMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_CollectibleDescBar(std::move(parent), gameState, METRICS) {}

void ZL_ShowCollectibleDescMenuBar::initSprite() {
    // The strip takes the touches that land on it, so none reaches the grid.
    m_background = std::make_shared<qp::Quad>(1, PANEL_HEIGHT, BACKGROUND_COLOR);
    m_background->setName("background");
    auto content = std::make_shared<qp::Sprite>();
    m_sprite->addChild(content);
    buildDescription(content, m_background);
    m_buttonUse = makeButton("buttonUse", "icon_btnEquip", "EQUIP");
    content->addChild(m_buttonUse);
    m_buttonDiscard = makeButton("buttonDiscard", "icon_btnDestroy", "DISCARD");
    content->addChild(m_buttonDiscard);
    m_buttonCancel = makeButton("buttonCancel", "icon_btnCancel", "CANCEL");
    content->addChild(m_buttonCancel);
}

void ZL_ShowCollectibleDescMenuBar::blank() {
    clear();
    m_buttonUse->setVisible(false);
    m_buttonDiscard->setVisible(false);
}

void ZL_ShowCollectibleDescMenuBar::createClip(const std::shared_ptr<ZL_Collectible>& collectible) {
    if (!content()) return;
    if (!collectible) {
        blank();
        return;
    }
    fill(collectible);
    m_buttonUse->setVisible(buttonUseVisible);
    m_buttonDiscard->setVisible(!buttonUseVisible);
    resize();
}

void ZL_ShowCollectibleDescMenuBar::createClipCombine(const std::shared_ptr<ZL_Collectible>&) {
    if (!content()) return;
    blank();
    labelName()->setText(COMBINE_HINT);
}

void ZL_ShowCollectibleDescMenuBar::show() {
    if (!m_sprite) return;
    m_sprite->setVisible(true);
    setTilePlaying(true);
}

void ZL_ShowCollectibleDescMenuBar::hide() {
    if (!m_sprite) return;
    m_sprite->setVisible(false);
    setTilePlaying(false);
}

void ZL_ShowCollectibleDescMenuBar::resize() {
    if (!content()) return;
    const double s = ZL_World::screenScale();
    const double width = ZL_World::GAME_WIDTH / s;
    content()->setScale(s);
    m_background->setWidth(width);
    m_background->setHeight(PANEL_HEIGHT);
    layoutDescription(width);

    const double column = textColumn();
    const double buttonY = PANEL_HEIGHT - MARGIN - BUTTON_HEIGHT;
    m_buttonUse->setPosition(column, buttonY);
    m_buttonDiscard->setPosition(column, buttonY);
    m_buttonCancel->setPosition(column + BUTTON_WIDTH + BUTTON_GAP, buttonY);
    // The combine lesson keeps the player in the picker until both cards are in.
    const int32_t step = ZL_Status::tutorialCounter;
    m_buttonCancel->setVisible(step < 14 || step > 18);

    // Docked to the bottom of the owner's container, which spans the screen
    // from its top (the panel's own extent would feed back into a measured
    // height). Up from the bottom edge on a whole pixel, so the texts stay
    // sharp and the strip covers the last row.
    m_sprite->setY(std::ceil(ZL_World::GAME_HEIGHT - PANEL_HEIGHT * s));
}
