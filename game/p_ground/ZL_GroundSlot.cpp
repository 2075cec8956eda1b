#include "p_ground/ZL_GroundSlot.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_Ground.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"

namespace {

constexpr int TILES_PER_ROW = ZL_GroundSlot::COLUMNS + 2;
// Screen pixels, not scaled: where the first decoration stands, how far
// down the decorations' registration points lie and the widest random gap.
constexpr double FIRST_DECORATION_X = 5;
constexpr double DECORATION_Y = 1;
constexpr double DECORATION_GAP = 30;

}  // namespace

ZL_GroundSlot::ZL_GroundSlot(const ZL_XmlRecordPtr& level) {
    const double S = ZL_World::SCALE_ROUNDED;
    if (level) xml = ZL_Static::groundType.find(level->text("groundId"));
    if (xml) {
        textureName = xml->text("slotTexture");
        m_objectsName = ZL_Ground::splitNames(xml->text("onGroundObjects"));
    }
    const qp::TexturePtr tileTexture = ZL_World::textureIfPresent(textureName);
    const double tileW = ZL_Ground::tileWidth(tileTexture) * S, tileH = ZL_Ground::tileHeight(tileTexture) * S;

    auto makeTile = [&](const std::string& name) {
        auto tile = std::make_shared<qp::Image>(tileTexture);
        tile->setName(name);
        tile->setScale(S);
        return tile;
    };
    for (int i = 0; i < NUM_SLOTS; ++i) {
        auto tile = makeTile(std::to_string(i));
        tile->setY(i < COLUMNS ? 0 : tileH);
        addChild(tile);
        slots.push_back(std::move(tile));
    }
    for (int row = 0; row < 2; ++row) {
        for (int end = 0; end < 2; ++end) {
            auto tile = makeTile(REPLACE);
            tile->setY(row * tileH);
            addChild(tile);
            m_endTiles.push_back(std::move(tile));
        }
    }

    // Each row: end tile, five slot tiles, end tile, centred on the frame;
    // the lower row takes the upper row's x positions.
    const double left = (ZL_World::NORMAL_WIDTH_ROUNDED - TILES_PER_ROW * tileW) / 2;
    for (int row = 0; row < 2; ++row) {
        m_endTiles[static_cast<size_t>(row * 2)]->setX(left);
        for (int column = 0; column < COLUMNS; ++column)
            slots[static_cast<size_t>(row * COLUMNS + column)]->setX(left + (column + 1) * tileW);
        m_endTiles[static_cast<size_t>(row * 2 + 1)]->setX(left + (TILES_PER_ROW - 1) * tileW);
    }
    posX = slots[0]->x();
    setX(ZL_World::OFFSETX_ROUNDED());

    addDecorations();
}

void ZL_GroundSlot::addDecorations() {
    if (m_objectsName.empty()) return;
    const double S = ZL_World::SCALE_ROUNDED;
    const double end = DECORATION_RUN * S;
    double x = FIRST_DECORATION_X;
    // The run ends with the first decoration that starts at or past the end.
    for (;;) {
        const auto pick = qp::toInt32(std::fmod(qp::Random::next() * 1000, static_cast<double>(m_objectsName.size())));
        auto decoration =
            std::make_shared<qp::Image>(ZL_World::textureIfPresent(m_objectsName[static_cast<size_t>(pick)]));
        decoration->setName(REPLACE);
        decoration->setTouchable(false);
        decoration->setPivotY(decoration->texture() ? decoration->texture()->height() - DECORATION_FOOT : 0);
        decoration->setScale(S);
        decoration->setPosition(x, DECORATION_Y);
        addChild(decoration);
        m_decorations.push_back(decoration);
        if (x >= end) break;
        const double step = decoration->width() + qp::toInt32(std::fmod(qp::Random::next() * 1000, DECORATION_GAP));
        // A missing picture has no width; the run must still come to its end.
        x += step > 0 ? step : 1;
    }
}

void ZL_GroundSlot::destroy() {
    for (const auto& tile : slots) tile->removeFromParent();
    removeChildren();
    removeFromParent();
}
