#pragma once
#include <memory>
#include <optional>
#include <string>

#include "p_util/ZL_CustomSprite.h"
#include "qp/core/Geom.h"

namespace qp::ui {
class Button;
}
class ZL_Collectible;

// A place on an artifact tab that holds one artifact: the Equip tab has four,
// the Enhance tab one and the Combine tab two. Children, back to front:
//   "buttonCard"  the touch target, a bare button the size of a card tile
//                 showing an empty card place; the owning tab acts on the end
//                 phase of its touches
//   "collectible" while filled: a card tile of its own (not a pooled stash
//                 tile), built at each put and ignoring touches
//   "xButton"     the delete button, "IconDel" centred in 32 x 32 units,
//                 flush with the top right corner of "buttonCard", always
//                 shown; the owning tab acts when it is triggered
// The owner draws the slot at SCALE times the screen scale; the delete
// button is scaled by 1 / SCALE so it keeps 32 units on screen.
//
// The slot only holds the tile: what a tab records of its slots (the equip
// list, the enhance target, the combine pair) is the tab's, written by its
// own slot operations around put() and clear().
class ZL_CardSlot : public ZL_CustomSprite {
public:
    inline static const std::string BUTTON_CARD = "buttonCard";
    inline static const std::string X_BUTTON = "xButton";
    inline static const std::string EMPTY_PICTURE = "bg_EmptyCardSlot";
    static constexpr double SCALE = 3;
    static constexpr double X_BUTTON_SIZE = 32;

    // An empty slot; `index` is its place in the owner's record.
    explicit ZL_CardSlot(int index);

    int index() const { return m_index; }
    // Filled exactly while a "collectible" tile is a child.
    bool filled() const { return m_tile != nullptr; }
    // The artifact of the tile's record; null while empty.
    std::shared_ptr<ZL_Collectible> collectible() const;
    const std::shared_ptr<ZL_CustomSprite>& tile() const { return m_tile; }

    // Discards any tile, then builds one for `collectible` above the card
    // button and below the delete button, ignoring touches.
    void put(const std::shared_ptr<ZL_Collectible>& collectible);
    // Discards the tile (animation stopped, off the clock); an empty slot
    // stays as it is.
    void clear();

    qp::ui::Button& buttonCard() const { return *m_buttonCard; }
    qp::ui::Button& xButton() const { return *m_xButton; }
    const std::shared_ptr<qp::ui::Button>& buttonCardPtr() const { return m_buttonCard; }
    const std::shared_ptr<qp::ui::Button>& xButtonPtr() const { return m_xButton; }

    // The card button's bounds in stage pixels, for the tutorial hand; empty
    // while the slot is off stage or hidden.
    std::optional<qp::Rect> stageBounds() const;

    // The card place's size in the slot's own units (a tile's).
    static double cardWidth();
    static double cardHeight();

private:
    int m_index;
    std::shared_ptr<qp::ui::Button> m_buttonCard;
    std::shared_ptr<qp::ui::Button> m_xButton;
    std::shared_ptr<ZL_CustomSprite> m_tile;
};
