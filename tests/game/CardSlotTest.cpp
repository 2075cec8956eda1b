// The card slot of the artifact tabs: an empty card place with its delete
// button, holding at most one tile of its own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CardTile.h"
#include "qp/anim/Juggler.h"
#include "qp/display/MovieClip.h"
#include "qp/ui/Button.h"

namespace {

// Builds a card from text fields, as a table row would give them. Each call makes a new object, so
// two cards with one id can still be told apart by pointer.
std::shared_ptr<ZL_Collectible> artifact(const std::string& id) {
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"id", id}, {"type", "C"}, {"textureName", "cardPickaxe01"}, {"bgTextureName", "bgCardC"}})
        record->addChild(ZL_XmlRecord(k, v));
    return std::make_shared<ZL_Collectible>(record);
}

using CardSlots = workerscreens::Fixture;

// Follows the slot's child list through empty, filled, replaced and cleared. The tile goes in at
// index 1, so the delete button stays the last child and on top.
TEST_F(CardSlots, HoldsOneTileBetweenTheCardButtonAndTheDeleteButton) {
    auto slot = std::make_shared<ZL_CardSlot>(2);
    ZL_Static::layerMenuBar->addChild(slot);
    EXPECT_EQ(slot->index(), 2);
    EXPECT_FALSE(slot->filled());
    EXPECT_EQ(slot->collectible(), nullptr);
    ASSERT_EQ(slot->numChildren(), 2);
    EXPECT_EQ(slot->childAt(0)->name(), ZL_CardSlot::BUTTON_CARD);
    EXPECT_EQ(slot->childAt(1)->name(), ZL_CardSlot::X_BUTTON);

    // Both cards have the same id on purpose: the check after the second put then passes only if
    // the object itself was exchanged.
    auto first = artifact("cf1"), second = artifact("cf1");
    slot->put(first);
    ASSERT_TRUE(slot->filled());
    EXPECT_EQ(slot->collectible(), first);
    ASSERT_EQ(slot->numChildren(), 3);
    EXPECT_EQ(slot->childAt(1)->name(), ZL_CardTile::NAME);
    EXPECT_EQ(slot->childAt(2)->name(), ZL_CardSlot::X_BUTTON);
    EXPECT_FALSE(slot->tile()->touchable()) << "a touch on a filled slot reaches the card button";

    // A second put replaces the tile: never two in one slot, and the old
    // tile's animation leaves the clock.
    std::shared_ptr<ZL_CustomSprite> oldTile = slot->tile();
    // oldTile shares ownership of the replaced tile, so this raw pointer to its clip stays valid
    // until the juggler is asked about it.
    qp::MovieClip* oldClip = ZL_CardTile::background(*oldTile);
    slot->put(second);
    EXPECT_EQ(oldTile->parent(), nullptr);
    EXPECT_EQ(slot->collectible(), second);
    EXPECT_EQ(slot->numChildren(), 3);
    EXPECT_FALSE(qp::defaultJuggler().contains(oldClip));

    slot->clear();
    EXPECT_FALSE(slot->filled());
    EXPECT_EQ(slot->numChildren(), 2);
    slot->clear();  // an empty slot stays as it is
    EXPECT_EQ(slot->numChildren(), 2);
}

// The slot is scaled but the delete button must not be, so the button has to undo its parent's
// scale. That arithmetic can round, hence the small tolerance.
TEST_F(CardSlots, DeleteButtonKeepsItsScreenSizeAtTheTopRightCorner) {
    auto slot = std::make_shared<ZL_CardSlot>(0);
    slot->setScale(ZL_CardSlot::SCALE);
    ZL_Static::layerMenuBar->addChild(slot);
    const qp::Rect card = slot->buttonCard().bounds(nullptr);
    const qp::Rect x = slot->xButton().bounds(nullptr);
    EXPECT_NEAR(x.width, ZL_CardSlot::X_BUTTON_SIZE, 1e-9);
    EXPECT_NEAR(x.x + x.width, card.x + card.width, 1e-9);
    EXPECT_NEAR(x.y, card.y, 1e-9);
    // A visible slot on the stage gives bounds; hiding it must make the result empty.
    ASSERT_TRUE(slot->stageBounds());
    slot->setVisible(false);
    EXPECT_FALSE(slot->stageBounds()) << "no hand over a hidden slot";
}

}  // namespace
