/*
 * Assembles card tiles from named children and a record in the tile's property bag, and moves them
 * between a parent, the pool per id and plain removal. build() and take() both end with refit()
 * and then place(), in that order, because place() measures the texts refit() has just set. The
 * later steps look children up by name and pass over those a tile lacks, so one path serves both
 * variants. Nothing is stored here: the shared state is the pool, the animation clock and the
 * equipped list in ZL_Status.
 */
#include "p_menuBar/ZL_CardTile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/ui/Label.h"

namespace {

std::shared_ptr<qp::ui::Label> makeLabel(const std::string& name, const qp::TextFormat& format) {
    auto label = std::make_shared<qp::ui::Label>("", format);
    label->setName(name);
    label->setTouchable(false);
    return label;
}

// The background counts only when it has a texture; without one the tile is taken as 32 units
// wide, so centring and label placing still have a size to work with. tileHeight() does the same
// with 40.
double tileWidth(const ZL_CustomSprite& tile) {
    const qp::MovieClip* bg = ZL_CardTile::background(tile);
    return bg && bg->texture() ? bg->width() : ZL_CardTile::WIDTH;
}

double tileHeight(const ZL_CustomSprite& tile) {
    const qp::MovieClip* bg = ZL_CardTile::background(tile);
    return bg && bg->texture() ? bg->height() : ZL_CardTile::HEIGHT;
}

// Measures the tile through its background, so build() calls this after adding that child. The
// selected mark goes in before the equipped one, which keeps the dark quad from covering the check
// picture.
void addMarks(ZL_CustomSprite& tile) {
    const double w = tileWidth(tile), h = tileHeight(tile);
    auto selected = std::make_shared<qp::Sprite>();
    selected->setName(ZL_CardTile::SPRITE_SELECTED);
    selected->setTouchable(false);
    auto quad = std::make_shared<qp::Quad>(w, h, 0x000000);
    quad->setName(ZL_CardTile::QUAD_SELECTED);
    quad->setAlpha(ZL_CardTile::MATERIAL_ALPHA);
    selected->addChild(quad);
    auto picture = std::make_shared<qp::Image>(ZL_World::texture("Bg_CardMaterialSelected"));
    if (picture->texture())
        picture->setPosition(std::round((w - picture->width()) / 2), std::round((h - picture->height()) / 2));
    selected->addChild(picture);
    selected->setVisible(false);
    tile.addChild(selected);

    auto equipped = std::make_shared<qp::Sprite>();
    equipped->setName(ZL_CardTile::SPRITE_EQUIPPED);
    equipped->setTouchable(false);
    equipped->addChild(std::make_shared<qp::Image>(ZL_World::texture("Icon_EquipCheck")));
    equipped->addChild(makeLabel(ZL_CardTile::LABEL_EQUIPPED, ZL_Static::bitmapFontWhiteDesc));
    tile.addChild(equipped);
}

}  // namespace

std::shared_ptr<ZL_CustomSprite> ZL_CardTile::build(const std::shared_ptr<ZL_Collectible>& collectible,
                                                    qp::DisplayObjectContainer* parent, Variant variant) {
    auto tile = std::make_shared<ZL_CustomSprite>();
    // With no parent the caller adds the tile itself, as ZL_CardSlot does to choose its depth
    // among the other children.
    if (parent) parent->addChild(tile);
    const std::string bgName = collectible ? collectible->bgTextureName : std::string();
    // A missing artifact, or a rate of zero or less, falls back to 12 frames a second.
    const double fps = collectible && collectible->fps > 0 ? collectible->fps : 12;
    // An empty prefix would name every picture of the atlas.
    auto bg = std::make_shared<qp::MovieClip>(
        bgName.empty() ? std::vector<qp::TexturePtr>{} : ZL_World::textures(bgName), fps);
    bg->setName(ZL_ObjectPooler::BG_IMAGE);
    bg->setLoop(true);
    tile->addChild(bg);
    // From here on the shared clock knows the clip, so dropping the tile pointer is not enough to
    // end it: the tile has to leave through discard() or release().
    qp::defaultJuggler().add(bg);
    bg->play();

    auto image = std::make_shared<qp::Image>(ZL_World::texture(collectible ? collectible->textureName : ""));
    image->setName(IMAGE);
    // Centring needs the background to be a child already. On a 32 x 40 tile a 20 x 23 picture
    // goes to (6, 9), from 6 and 8.5 rounded.
    if (image->texture())
        image->setPosition(std::round((tileWidth(*tile) - image->width()) / 2),
                           std::round((tileHeight(*tile) - image->height()) / 2));
    tile->addChild(image);
    tile->addChild(makeLabel(LABEL_LEVEL, ZL_Static::bitmapFontWhiteDesc));
    tile->addChild(makeLabel(LABEL_GRADE, ZL_Static::bitmapFontGoldFormat));
    if (variant == Variant::Stash) addMarks(*tile);

    refit(*tile, collectible);
    place(*tile);
    return tile;
}

std::shared_ptr<ZL_CustomSprite> ZL_CardTile::take(const std::shared_ptr<ZL_Collectible>& collectible,
                                                   qp::DisplayObjectContainer& parent) {
    // The pool is asked by id, so the tile it gives may last have shown another artifact with the
    // same id. Its pictures still fit; refit() replaces the record, the texts and the equipped
    // mark.
    std::shared_ptr<ZL_CustomSprite> tile = collectible ? ZL_ObjectPooler::getCollectible(collectible->id) : nullptr;
    if (!tile) return build(collectible, &parent, Variant::Stash);
    parent.addChild(tile);
    refit(*tile, collectible);
    place(*tile);
    return tile;
}

// New texts change the labels' widths, so place() has to follow whenever this is called on a
// visible tile. The material mark is not touched here; it changes through setMaterialMark().
void ZL_CardTile::refit(ZL_CustomSprite& tile, const std::shared_ptr<ZL_Collectible>& collectible) {
    tile.setName(NAME);
    tile.object.set(RECORD_KEY, collectible);
    if (qp::TextField* level = label(tile, LABEL_LEVEL))
        level->setText(collectible ? qp::numberToString(collectible->level) : "");
    if (qp::TextField* grade = label(tile, LABEL_GRADE)) grade->setText(collectible ? collectible->type : "");
    if (qp::DisplayObject* equipped = tile.getChildByName(SPRITE_EQUIPPED))
        equipped->setVisible(collectible && isEquipped(*collectible));
}

void ZL_CardTile::place(ZL_CustomSprite& tile) {
    const double w = tileWidth(tile), h = tileHeight(tile);
    qp::TextField* level = label(tile, LABEL_LEVEL);
    // Aligned by measured size: on a 32 x 40 tile a 10 x 8 text goes to (20, 30).
    if (level) level->setPosition(w - level->width() - LABEL_INSET, h - level->height() - LABEL_INSET);
    if (qp::TextField* grade = label(tile, LABEL_GRADE)) grade->setPosition(GRADE_X, GRADE_Y);
    // Read after the level label has moved, since the mark hangs from its y: 30 gives 26. Without
    // that label the tile's bottom edge is used, 40 - 4 = 36.
    if (qp::DisplayObject* equipped = tile.getChildByName(SPRITE_EQUIPPED))
        equipped->setPosition(EQUIPPED_X, (level ? level->y() : h) - EQUIPPED_ABOVE_LEVEL);
}

// The pool key is read from the tile's own record, so refit() must have stored the artifact
// before. With no artifact there is no key, and the tile is discarded instead.
void ZL_CardTile::release(const std::shared_ptr<ZL_CustomSprite>& tile) {
    if (!tile) return;
    const std::shared_ptr<ZL_Collectible> collectible = collectibleOf(*tile);
    if (!collectible) {
        discard(tile);
        return;
    }
    ZL_ObjectPooler::saveCollectible(tile, collectible->id);
}

void ZL_CardTile::releaseAll(qp::DisplayObjectContainer& grid) {
    // Releasing a tile takes it out of the grid and moves later children down one place; walking
    // backwards keeps the indices still to be visited valid.
    for (int i = grid.numChildren() - 1; i >= 0; --i) {
        auto* tile = dynamic_cast<ZL_CustomSprite*>(grid.childAt(i));
        // The name test leaves alone other custom sprites in the grid. sharedAs gives an owning
        // pointer, which keeps the tile alive while the grid lets go of it.
        if (tile && tile->name() == NAME) release(tile->sharedAs<ZL_CustomSprite>());
    }
}

void ZL_CardTile::discard(const std::shared_ptr<ZL_CustomSprite>& tile) {
    if (!tile) return;
    // The clip is taken off the clock by hand because leaving the parent does not do that: the
    // clock has its own entry for it.
    if (qp::MovieClip* bg = background(*tile)) {
        bg->stop();
        qp::defaultJuggler().remove(bg);
    }
    tile->removeFromParent();
}

std::shared_ptr<ZL_Collectible> ZL_CardTile::collectibleOf(const ZL_CustomSprite& tile) {
    return tile.object.value<std::shared_ptr<ZL_Collectible>>(RECORD_KEY);
}

bool ZL_CardTile::isEquipped(const ZL_Collectible& collectible) {
    const auto& slots = ZL_Status::equippedCollectibles;
    // Compares addresses, so of two artifacts with the same id and level only the one actually in
    // a slot matches. An empty slot's null pointer matches nothing.
    return std::any_of(slots.begin(), slots.end(), [&](const auto& c) { return c.get() == &collectible; });
}

// A Basic tile has no such mark, and the call then changes nothing.
void ZL_CardTile::setMaterialMark(ZL_CustomSprite& tile, bool shown) {
    if (qp::DisplayObject* mark = tile.getChildByName(SPRITE_SELECTED)) mark->setVisible(shown);
}

// Null both when no child has the name and when the child is of another type, so callers test the
// result once.
qp::MovieClip* ZL_CardTile::background(const ZL_CustomSprite& tile) {
    return dynamic_cast<qp::MovieClip*>(tile.getChildByName(ZL_ObjectPooler::BG_IMAGE));
}

qp::TextField* ZL_CardTile::label(const ZL_CustomSprite& tile, const std::string& name) {
    return dynamic_cast<qp::TextField*>(tile.getChildByName(name));
}
