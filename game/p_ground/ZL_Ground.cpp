#include "p_ground/ZL_Ground.h"

#include <cctype>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/TextField.h"

namespace {

constexpr double MISSING_TILE_SIZE = 64;
constexpr int MAX_OBJECTS = 5;
// Further tries at a free place before an object keeps an overlapping one.
constexpr int PLACE_RETRIES = 100;

// trunc(random x scale mod n), the table pick of the ground view; a modulus
// of 0 (or none left) gives 0.
int32_t randomMod(double scale, double n) { return qp::toInt32(std::fmod(qp::Random::next() * scale, n)); }

bool overlap(const qp::DisplayObject& a, const qp::DisplayObject& b) {
    const qp::Rect ra{a.x(), a.y(), a.width(), a.height()};
    const qp::Rect rb{b.x(), b.y(), b.width(), b.height()};
    return !ra.intersection(rb).empty();
}

}  // namespace

std::vector<std::string> ZL_Ground::splitNames(const std::string& list) {
    std::vector<std::string> names(1);
    for (char ch : list) {
        if (ch == ',') names.emplace_back();
        else if (!std::isspace(static_cast<unsigned char>(ch)))
            names.back() += ch;
    }
    return names;
}

double ZL_Ground::tileWidth(const qp::TexturePtr& t) {
    return t && t->width() > 0 ? t->width() : MISSING_TILE_SIZE;
}

double ZL_Ground::tileHeight(const qp::TexturePtr& t) {
    return t && t->height() > 0 ? t->height() : MISSING_TILE_SIZE;
}

ZL_Ground::ZL_Ground(const ZL_XmlRecordPtr& level) {
    const double S = ZL_World::SCALE_ROUNDED;
    if (level) xml = ZL_Static::groundType.find(level->text("groundId"));
    if (xml) {
        textureName = xml->text("dirtTexture");
        m_objectsName = splitNames(xml->text("inGroundObjects"));
    }

    const qp::TexturePtr dirt = ZL_World::textureIfPresent(textureName);
    const double tileW = tileWidth(dirt) * S, tileH = tileHeight(dirt) * S;
    const int32_t n = qp::toInt32(std::ceil(ZL_World::GAME_WIDTH / tileW));
    double x = 0;
    for (int32_t i = 0; i < n; ++i) {
        auto tile = std::make_shared<qp::Image>(dirt);
        tile->setScale(S);
        // Band tiles are opaque and nothing is meant to show through the
        // stack: drawn as plain copies they cost a software renderer half as
        // much as blended ones, and the bands cover most of the screen.
        tile->setBlendMode(qp::BlendMode::None);
        tile->setX(x);
        x += tileW;
        addChild(tile);
        m_images.push_back(std::move(tile));
    }

    if (!m_objectsName.empty()) {
        const int32_t count = randomMod(1000, MAX_OBJECTS);
        for (int32_t i = 0; i < count; ++i) {
            const auto pick = randomMod(1000, static_cast<double>(m_objectsName.size()));
            const std::string& name = m_objectsName[static_cast<size_t>(pick)];
            auto object = std::make_shared<qp::Image>(ZL_World::textureIfPresent(name));
            object->setTouchable(false);
            object->setScale(S);
            m_objImages.push_back(std::move(object));
        }
        placeObjects(tileW, tileH);
    }

    depth = ZL_Status::calculateNextDepth();
    m_labelDepth = std::make_shared<qp::TextField>(ZL_Static::convertNum(depth) + " m");
    m_labelDepth->setScale(S);
    m_labelDepth->setTouchable(false);
}

void ZL_Ground::placeObjects(double tileW, double tileH) {
    // Objects keep off the strips that lie outside the design frame; the
    // ones not yet placed still stand at the origin and count as taken.
    const double OX = ZL_World::OFFSETX_ROUNDED();
    const double across = static_cast<double>(m_images.size()) * tileW - 2 * OX;
    for (size_t i = 0; i < m_objImages.size(); ++i) {
        qp::Image& object = *m_objImages[i];
        const double w = object.width(), h = object.height();
        auto place = [&] {
            object.setX(randomMod(10000, across - w) + OX);
            object.setY(randomMod(10000, tileH - h));
        };
        auto overlapsAnother = [&] {
            for (size_t j = 0; j < m_objImages.size(); ++j)
                if (j != i && overlap(object, *m_objImages[j])) return true;
            return false;
        };
        place();
        for (int tries = 0; tries < PLACE_RETRIES && overlapsAnother(); ++tries) place();
    }
}

void ZL_Ground::setRGB(double red, double green, double blue) {
    m_color.red = red;
    m_color.green = green;
    m_color.blue = blue;
    const uint32_t tint = m_color.rgba() & 0xFFFFFF;
    for (const auto& tile : m_images) tile->setColor(tint);
}

void ZL_Ground::destroy() {
    removeChildren();
    m_images.clear();
    for (const auto& object : m_objImages) object->removeFromParent();
    m_objImages.clear();
    if (m_labelDepth) {
        m_labelDepth->removeFromParent();
        m_labelDepth.reset();
    }
    removeFromParent();
}
