#pragma once
#include <memory>
#include <string>

namespace qp {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace qp
class ZL_Collectible;
class ZL_CustomSprite;

// The card tile: the display of one artifact wherever artifacts are listed
// or placed. A property-bag container whose record holds "collectible", the
// artifact (the stash's own shared entry, never a copy), with its children
// bottom to top:
//   "bgImage"     the grade's looping background animation, 12 frames a
//                 second on the shared animation clock; it gives the tile
//                 its size (32 x 40 units)
//   "image"       the artifact's picture, centred on the background
//   "labelLevel"  the level, 2 units in from the bottom-right corner
//   "labelGrade"  the grade letter, at (4, 2)
// A stash tile adds the material mark "spriteSelected" (hidden when built:
// a black "quadSelected" of the tile's size at alpha 0.2 under
// "Bg_CardMaterialSelected") and the equipped mark "spriteEquipped" (the
// picture "Icon_EquipCheck" and an empty "labelEquipped"), 2 units in from
// the left, 4 units above the level label.
//
// Units are the tile's own; the owner scales the whole tile. Picture and
// background depend on the artifact's id alone, so stash tiles go to a pool
// per id (ZL_ObjectPooler) and only their texts and marks are refitted when
// they are taken again. A grid releases its tiles from the last child to
// the first and takes them in list order, so an unchanged list gets each
// artifact's own tile back.
class ZL_CardTile {
public:
    enum class Variant { Basic, Stash };

    inline static const std::string NAME = "collectible";
    inline static const std::string RECORD_KEY = "collectible";
    inline static const std::string IMAGE = "image", LABEL_LEVEL = "labelLevel", LABEL_GRADE = "labelGrade";
    inline static const std::string SPRITE_SELECTED = "spriteSelected", QUAD_SELECTED = "quadSelected";
    inline static const std::string SPRITE_EQUIPPED = "spriteEquipped", LABEL_EQUIPPED = "labelEquipped";
    static constexpr double LABEL_INSET = 2;
    static constexpr double GRADE_X = 4, GRADE_Y = 2;
    static constexpr double EQUIPPED_X = 2, EQUIPPED_ABOVE_LEVEL = 4;
    static constexpr double MATERIAL_ALPHA = 0.2;
    // The size when the atlas has no background for the grade.
    static constexpr double WIDTH = 32, HEIGHT = 40;

    // Builds a tile for the artifact, adds it to `parent` (when given), its
    // background animation on the clock and playing, its labels placed.
    static std::shared_ptr<ZL_CustomSprite> build(const std::shared_ptr<ZL_Collectible>& collectible,
                                                  qp::DisplayObjectContainer* parent, Variant variant);
    // The stash's road to a tile: the pool's tile of that id, refitted and
    // added to `parent`, or a new stash tile when the pool has none. Placed
    // either way.
    static std::shared_ptr<ZL_CustomSprite> take(const std::shared_ptr<ZL_Collectible>& collectible,
                                                 qp::DisplayObjectContainer& parent);
    // Level and grade texts, the equipped mark (shown exactly while the
    // artifact sits in an equip slot, by identity), the name and the record.
    static void refit(ZL_CustomSprite& tile, const std::shared_ptr<ZL_Collectible>& collectible);
    // Measures the labels and puts them, and the equipped mark, in place.
    static void place(ZL_CustomSprite& tile);
    // Into the pool of its artifact's id, animation stopped and off the
    // clock, out of its parent. A tile without an artifact is only removed.
    static void release(const std::shared_ptr<ZL_CustomSprite>& tile);
    // Releases every tile child of `grid`, the last child first; other
    // children stay.
    static void releaseAll(qp::DisplayObjectContainer& grid);
    // Stops the background animation, takes it off the clock and removes the
    // tile from its parent without pooling it (an artifact used up as
    // material, a slot emptied, a description shown anew).
    static void discard(const std::shared_ptr<ZL_CustomSprite>& tile);

    // The artifact in the tile's record; null for none.
    static std::shared_ptr<ZL_Collectible> collectibleOf(const ZL_CustomSprite& tile);
    // Whether the artifact sits in one of the equip slots (by identity).
    static bool isEquipped(const ZL_Collectible& collectible);
    static void setMaterialMark(ZL_CustomSprite& tile, bool shown);

    static qp::MovieClip* background(const ZL_CustomSprite& tile);
    static qp::TextField* label(const ZL_CustomSprite& tile, const std::string& name);
};
