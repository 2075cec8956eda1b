// The card tile: its parts, the stash's pool per artifact id and the marks
// refitted at each listing.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

// Builds a card of the given grade and brings it to the level. changeLevel stops at the grade's
// maximum, so a level above it would be cut: F ends at 5, C at 20.
std::shared_ptr<ZL_Collectible> artifact(const std::string& id, const std::string& grade, double level) {
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"id", id}, {"type", grade}, {"textureName", "cardPickaxe01"}, {"nextExp", "50"}})
        record->addChild(ZL_XmlRecord(k, v));
    auto c = std::make_shared<ZL_Collectible>(record);
    c->changeLevel(level);
    return c;
}

// Gives each test an empty grid on the menu layer, and a list method that fills it the way a stash
// refresh does.
class CardTiles : public workerscreens::Fixture {
protected:
    void SetUp() override {
        workerscreens::Fixture::SetUp();
        grid = std::make_shared<qp::Sprite>();
        ZL_Static::layerMenuBar->addChild(grid);
    }
    void TearDown() override {
        // The equip slots are static, so a card left in one would still be equipped in the next
        // test.
        ZL_Status::equippedCollectibles.clear();
        workerscreens::Fixture::TearDown();
    }

    // The grid's refresh: release from the last child, take in list order.
    std::vector<ZL_CustomSprite*> list(const std::vector<std::shared_ptr<ZL_Collectible>>& artifacts) {
        // The old tiles must be back in the pool before any are taken. Otherwise take would find
        // none there and could not hand the same tiles out again.
        ZL_CardTile::releaseAll(*grid);
        std::vector<ZL_CustomSprite*> tiles;
        // Raw pointers are enough here, because the grid holds the tiles as its children.
        for (const auto& a : artifacts) tiles.push_back(ZL_CardTile::take(a, *grid).get());
        return tiles;
    }
    // A missing label gives a text of its own, so it cannot be mistaken for an empty one.
    static std::string text(const ZL_CustomSprite& tile, const std::string& name) {
        const qp::TextField* label = ZL_CardTile::label(tile, name);
        return label ? label->text() : "<none>";
    }
    static bool equippedMark(const ZL_CustomSprite& tile) {
        return tile.getChildByName(ZL_CardTile::SPRITE_EQUIPPED)->visible();
    }

    std::shared_ptr<qp::Sprite> grid;
};

// Builds one card in both variants. The basic tile has the first four parts of the stash tile and
// lacks the two marks.
TEST_F(CardTiles, ChildrenInOrderWithTheirNamesAndTheLabelsAtTheirCorners) {
    const auto c12 = artifact("cc1", "C", 12);
    const std::shared_ptr<ZL_CustomSprite> stashTile = ZL_CardTile::take(c12, *grid);
    const std::shared_ptr<ZL_CustomSprite> basic = ZL_CardTile::build(c12, grid.get(), ZL_CardTile::Variant::Basic);
    const std::vector<std::string> stashChildren = {"bgImage",    "image",          "labelLevel",
                                                    "labelGrade", "spriteSelected", "spriteEquipped"};
    // The count cuts the shared name list to the variant's length, so one loop checks both tiles.
    for (const auto& [tile, count] : {std::pair{stashTile.get(), 6}, std::pair{basic.get(), 4}}) {
        ASSERT_EQ(tile->numChildren(), count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(tile->childAt(i)->name(), stashChildren[static_cast<size_t>(i)]);
        EXPECT_EQ(tile->name(), "collectible");
        EXPECT_EQ(ZL_CardTile::collectibleOf(*tile), c12);

        const auto* bg = ZL_CardTile::background(*tile);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->numFrames(), static_cast<int>(ZL_World::textures("bg_CardC").size()));
        EXPECT_EQ(bg->frames().front(), ZL_World::texture("bg_CardC0001"));
        EXPECT_TRUE(bg->isPlaying());
        EXPECT_EQ(bg->width(), 32);
        EXPECT_EQ(bg->height(), 40);

        const qp::TextField* level = ZL_CardTile::label(*tile, "labelLevel");
        const qp::TextField* grade = ZL_CardTile::label(*tile, "labelGrade");
        EXPECT_EQ(level->text(), "12");
        EXPECT_EQ(grade->text(), "C");
        // The card is 32 by 40. The level text sits 2 units from the right and bottom edges, so
        // its position depends on its own width and height.
        EXPECT_EQ(level->x(), 32 - level->width() - 2);
        EXPECT_EQ(level->y(), 40 - level->height() - 2);
        EXPECT_EQ(grade->x(), 4);
        EXPECT_EQ(grade->y(), 2);
        const qp::DisplayObject* image = tile->getChildByName("image");
        // The picture is centred on the card's width: 32 / 2 = 16.
        EXPECT_EQ(image->x() + image->width() / 2, 16);
    }
    const qp::DisplayObject* material = stashTile->getChildByName("spriteSelected");
    EXPECT_FALSE(material->visible());
    const qp::DisplayObject* equipped = stashTile->getChildByName("spriteEquipped");
    EXPECT_EQ(equipped->x(), 2);
    EXPECT_EQ(equipped->y(), ZL_CardTile::label(*stashTile, "labelLevel")->y() - 4);
}

// The pool is kept by id, so both cards draw from the same one. Releasing from the last child and
// taking in list order must still give each card its former tile, and a tile with the wrong level
// must be corrected.
TEST_F(CardTiles, TwoOfOneIdKeepTheirOwnTilesAcrossARebuild) {
    const auto low = artifact("cf1", "F", 1), high = artifact("cf1", "F", 5);
    const std::vector<ZL_CustomSprite*> first = list({high, low});
    EXPECT_NE(first[0], first[1]);
    const std::vector<ZL_CustomSprite*> again = list({high, low});
    EXPECT_EQ(again, first);
    EXPECT_EQ(text(*again[0], "labelLevel"), "5");
    EXPECT_EQ(text(*again[1], "labelLevel"), "1");
    EXPECT_EQ(ZL_CardTile::collectibleOf(*again[0]), high);
    EXPECT_EQ(grid->numChildren(), 2);
    // Both tiles are in use, so nothing is left in the pool and no third tile was made and put
    // aside.
    EXPECT_EQ(ZL_ObjectPooler::numCollectibles("cf1"), 0u);

    // Released, a tile keeps its parts but its animation rests off the clock;
    // taken again it plays.
    ZL_CardTile::releaseAll(*grid);
    EXPECT_EQ(grid->numChildren(), 0);
    EXPECT_EQ(ZL_ObjectPooler::numCollectibles("cf1"), 2u);
    EXPECT_FALSE(ZL_CardTile::background(*first[0])->isPlaying());
    EXPECT_EQ(first[0]->numChildren(), 6);
    // A tile of another level is refitted when taken.
    low->changeLevel(3);
    // The pooled tile still carries level 1 when it is taken. Taking it must write the 3 and start
    // the animation again.
    const std::vector<ZL_CustomSprite*> refitted = list({high, low});
    EXPECT_EQ(text(*refitted[1], "labelLevel"), "3");
    EXPECT_TRUE(ZL_CardTile::background(*refitted[1])->isPlaying());
}

TEST_F(CardTiles, TheEquippedMarkFollowsTheEquipSlotsByIdentity) {
    // The two cards agree in id, grade and level, so only a comparison of the objects can tell
    // them apart.
    const auto worn = artifact("cf1", "F", 5), twin = artifact("cf1", "F", 5);
    ZL_Status::setEquippedCollectible(2, worn);
    std::vector<ZL_CustomSprite*> tiles = list({worn, twin});
    EXPECT_TRUE(equippedMark(*tiles[0]));
    EXPECT_FALSE(equippedMark(*tiles[1])) << "an equal copy is not the equipped one";
    ZL_Status::setEquippedCollectible(2, nullptr);
    // The mark is set when a tile is taken, so emptying the slot shows only after another listing.
    tiles = list({worn, twin});
    EXPECT_FALSE(equippedMark(*tiles[0]));
}

TEST_F(CardTiles, ATileUsedUpIsRemovedWithoutPooling) {
    const auto material = artifact("cf1", "F", 1);
    // The shared pointer keeps the tile alive after it has left the grid, so its parent and
    // animation can still be checked.
    const std::shared_ptr<ZL_CustomSprite> tile = ZL_CardTile::take(material, *grid);
    ZL_CardTile::discard(tile);
    EXPECT_EQ(tile->parent(), nullptr);
    EXPECT_EQ(ZL_ObjectPooler::numCollectibles("cf1"), 0u);
    EXPECT_FALSE(ZL_CardTile::background(*tile)->isPlaying());
}

TEST_F(CardTiles, FiveTilesFitAStashRowAtTwiceTheScaleOnA360WideWindow) {
    const std::shared_ptr<ZL_CustomSprite> tile = ZL_CardTile::take(artifact("cs1", "S", 35), *grid);
    // Scaling the tile makes its width the one on the screen, so five widths can be compared with
    // the window directly. Level 35 is the S grade's maximum.
    tile->setScale(2 * workerscreens::S);
    EXPECT_LE(5 * tile->width(), workerscreens::SCREEN_W);
    // The level text of the highest grade stays inside the card, right of the grade letter.
    const qp::TextField* level = ZL_CardTile::label(*tile, "labelLevel");
    const qp::TextField* grade = ZL_CardTile::label(*tile, "labelGrade");
    EXPECT_GE(level->x(), 0);
    // The check is vertical: the level text starts below the bottom of the grade letter, so the
    // two cannot overlap however wide the number is.
    EXPECT_GT(level->y(), grade->y() + grade->height());
}

// A stash row as the grid draws it at twice the screen scale: five grades,
// the second equipped, the fourth chosen as material.
TEST_F(CardTiles, Pictures) {
    // The backdrop goes in at index 0, behind the grid that SetUp has already added.
    ZL_Static::layerMenuBar->addChildAt(std::make_shared<qp::Quad>(workerscreens::SCREEN_W, 100, 0x3B2A20), 0);
    const char* grades[] = {"F", "D", "C", "A", "S"};
    const double scale = 2 * workerscreens::S;
    std::vector<std::shared_ptr<ZL_Collectible>> row;
    // The levels are 3, 8, 13, 18 and 23, each below its grade's maximum, so none is cut.
    for (int i = 0; i < 5; ++i) row.push_back(artifact(std::string("c") + grades[i] + "1", grades[i], 5 * i + 3));
    // The card must be equipped before the listing, since that is when the mark is fitted.
    ZL_Status::setEquippedCollectible(0, row[1]);
    const std::vector<ZL_CustomSprite*> tiles = list(row);
    for (int i = 0; i < 5; ++i) {
        tiles[static_cast<size_t>(i)]->setScale(scale);
        // One card's width of 32 times the scale is the step, so the tiles stand side by side
        // without a gap.
        tiles[static_cast<size_t>(i)]->setPosition(i * 32 * scale, 5);
    }
    // The material mark belongs to the player's choice, not to the card, so it is set on the tile
    // after the listing.
    ZL_CardTile::setMaterialMark(*tiles[3], true);
    qp::Bitmap shot;
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(shot.cropped(0, 0, workerscreens::SCREEN_W, 100), "card_tiles_row_360");
}

}  // namespace
