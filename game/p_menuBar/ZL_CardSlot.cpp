/*
 * Builds the slot's two fixed children once, the card button and the delete button, and later
 * swaps a card tile in and out between them. m_tile alone says whether the slot is filled, so
 * put() and clear() change it together with the child list. The tile comes from and goes back
 * through ZL_CardTile, which also handles its animation.
 */
#include "p_menuBar/ZL_CardSlot.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "qp/display/Image.h"
#include "qp/display/ShownOnStage.h"
#include "qp/ui/Button.h"

namespace {

}  // namespace

ZL_CardSlot::ZL_CardSlot(int index) : m_index(index) {
    m_buttonCard = qp::ui::Button::bare();
    m_buttonCard->setName(BUTTON_CARD);
    m_buttonCard->setSize(cardWidth(), cardHeight());
    // The empty card place; a tile put into the slot covers it.
    if (auto empty = ZL_World::textureIfPresent(EMPTY_PICTURE)) {
        auto picture = std::make_shared<qp::Image>(empty);
        picture->setTouchable(false);
        // Rounded so the picture sits on whole units: one 27 units wide in a width of 32 goes to
        // round(2.5) = 3.
        picture->setPosition(std::round((cardWidth() - picture->width()) / 2),
                             std::round((cardHeight() - picture->height()) / 2));
        m_buttonCard->addChildAt(picture, 0);
    }
    addChild(m_buttonCard);

    m_xButton = qp::ui::Button::bare();
    m_xButton->setName(X_BUTTON);
    m_xButton->setSize(X_BUTTON_SIZE, X_BUTTON_SIZE);
    m_xButton->setIcon(std::make_shared<qp::Image>(ZL_World::textureIfPresent("IconDel")));
    m_xButton->setScale(1 / SCALE);
    // Scaled by 1 / 3, the 32-unit button covers 10.67 slot units, so its left edge goes to 32 -
    // 10.67 = 21.33.
    m_xButton->setPosition(cardWidth() - X_BUTTON_SIZE / SCALE, 0);
    addChild(m_xButton);
}

double ZL_CardSlot::cardWidth() { return ZL_CardTile::WIDTH; }
double ZL_CardSlot::cardHeight() { return ZL_CardTile::HEIGHT; }

std::shared_ptr<ZL_Collectible> ZL_CardSlot::collectible() const {
    return m_tile ? ZL_CardTile::collectibleOf(*m_tile) : nullptr;
}

void ZL_CardSlot::put(const std::shared_ptr<ZL_Collectible>& collectible) {
    // Must come before m_tile is overwritten, or the old tile would stay a child, its animation
    // still on the clock, with no pointer left to remove it by.
    clear();
    m_tile = ZL_CardTile::build(collectible, nullptr, ZL_CardTile::Variant::Basic);
    m_tile->setName(ZL_CardTile::NAME);
    m_tile->setTouchable(false);
    // Above the card button, below the delete button.
    addChildAt(m_tile, getChildIndex(m_xButton.get()));
}

void ZL_CardSlot::clear() {
    if (!m_tile) return;
    ZL_CardTile::discard(m_tile);
    m_tile.reset();
}

std::optional<qp::Rect> ZL_CardSlot::stageBounds() const {
    if (!qp::shownOnStage(*m_buttonCard)) return std::nullopt;
    return m_buttonCard->bounds(nullptr);
}
