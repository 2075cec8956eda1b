/*
 * Supplies the parts of a worker row and the arithmetic that places them and limits which rows are
 * drawn. addBackground comes first, as it stores the worker and makes the sprite the other add
 * methods use; layout may run only once the level label and stat grid exist. Positions are in
 * design units, and the row sprite's scale turns them into pixels.
 */
#include "p_menuBar/ZL_WorkerRow.h"

#include <cmath>
#include <vector>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_StatGrid.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"

ZL_WorkerRow::ZL_WorkerRow() = default;

ZL_WorkerRow::~ZL_WorkerRow() = default;

void ZL_WorkerRow::addBackground(int index, std::shared_ptr<ZL_Upgrade> worker, double height, uint32_t color,
                                 const qp::Rect& plateGrid) {
    upgrade = std::move(worker);
    sprite = std::make_shared<qp::Sprite>();
    sprite->setName(std::to_string(index));

    // One unit wide for now; layout() stretches it to the full row.
    band = std::make_shared<qp::Quad>(1, height, color);
    band->setName("bgQuad");
    sprite->addChild(band);
    titleStrip = std::make_shared<qp::Image>(ZL_World::textureIfPresent("bg_TitleBuild"));
    titleStrip->setName("titleBGImage");
    sprite->addChild(titleStrip);
    levelStrip = std::make_shared<qp::NineSliceImage>(ZL_World::textureIfPresent("bg_LevelBuild"), plateGrid);
    levelStrip->setName("levelBGImage");
    sprite->addChild(levelStrip);
    tile = std::make_shared<qp::Image>(ZL_World::textureIfPresent("bg_IconBuild"));
    tile->setName("buildingBGImage");
    tile->setPosition(MARGIN, TILE_TOP);
    sprite->addChild(tile);
}

void ZL_WorkerRow::addClip() {
    const ZL_Upgrade& w = *upgrade;
    // With no asset manager or no matching textures the clip is still made, only without a
    // texture, so callers may use clip without a null test.
    std::vector<qp::TexturePtr> frames =
        ZL_World::assetManager ? ZL_World::assetManager->getTextures(w.textureName) : std::vector<qp::TexturePtr>{};
    clip = std::make_shared<qp::Image>(frames.empty() ? nullptr : frames.front());
    clip->setName("clip");
    clip->setTouchable(false);
    // Centres the clip in the tile before applying the pivot: a clip 40 wide in a tile 60 wide
    // starts 10 in. Rounding keeps the position on whole units.
    if (clip->texture())
        clip->setPosition(std::round(MARGIN + (TILE_SIZE - clip->width()) / 2 + w.pivotX),
                          std::round(TILE_TOP + (TILE_SIZE - clip->height()) / 2 - w.pivotY / 2));
    sprite->addChild(clip);
}

void ZL_WorkerRow::addName() {
    labelName = std::make_shared<qp::ui::Label>(upgrade->name, ZL_Static::bitmapFontUpgradeNameFormat);
    labelName->setName("labelName");
    labelName->setPosition(MARGIN, 5);
    sprite->addChild(labelName);
}

void ZL_WorkerRow::addDesc(double wrapWidth) {
    labelDesc = std::make_shared<qp::ui::Label>(upgrade->desc, ZL_Static::bitmapFontWhiteDesc);
    labelDesc->setName("labelDesc");
    labelDesc->setWrapWidth(wrapWidth);
    labelDesc->setPosition(MARGIN + TILE_SIZE + MARGIN, TILE_TOP);
    sprite->addChild(labelDesc);
}

void ZL_WorkerRow::addLevel() {
    labelLevel = std::make_shared<qp::ui::Label>();
    labelLevel->setName("labelLevel");
    sprite->addChild(labelLevel);
}

void ZL_WorkerRow::addStats() {
    stats = std::make_unique<ZL_StatGrid>();
    sprite->addChild(stats->sprite());
}

double ZL_WorkerRow::layout() {
    const double s = ZL_World::screenScale();
    // The row is scaled by s, so its width is divided by s to span the game width exactly: 800
    // pixels at a scale of 2 are 400 units.
    const double width = ZL_World::GAME_WIDTH / s;
    sprite->setScale(s);
    band->setWidth(width);
    if (titleStrip->texture()) titleStrip->setWidth(width);
    // Depends on the label's present width, so layout() has to run again whenever the level text
    // changes.
    labelLevel->setPosition(std::round(width - MARGIN - labelLevel->width()), 5);
    stats->sprite()->setPosition(std::round((width - ZL_StatGrid::WIDTH) / 2), STATS_TOP);
    return width;
}

std::string ZL_WorkerRow::childText(const qp::Sprite* row, const std::string& childName) {
    // A null row, a missing child and a child that is not a text field all give an empty string.
    auto* field = row ? dynamic_cast<qp::TextField*>(row->getChildByName(childName)) : nullptr;
    return field ? field->text() : "";
}

ZL_WorkerRow::DrawnBand ZL_WorkerRow::drawnBand(qp::ui::ScrollContainer& list, double rowHeight) {
    // Validated first, so that the scroll position and viewport read below are current.
    list.validate();
    const double height = rowHeight * ZL_World::screenScale();
    // Extends the view by half a row at both ends. For rows 180 high at a scale of 2, a scroll
    // position of 1000 and a viewport of 800, the band runs from 820 to 1980.
    return {list.verticalScrollPosition() - height / 2,
            list.verticalScrollPosition() + list.viewport().height + height / 2, height};
}
