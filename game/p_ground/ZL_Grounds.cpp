#include "p_ground/ZL_Grounds.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_Ground.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/TextField.h"

namespace {

// Design units.
constexpr double BAND_HEIGHT = 64;
constexpr double GRID_ROWS = 2;
constexpr double BAND_OVERLAP = 5;
constexpr double LABEL_INSET = 8;
// The tint of the bottom band; the top band is white and the ones between
// step evenly from one to the other.
constexpr double TINT_START = 255;
constexpr double TINT_END[3] = {0x6B, 0x62, 0xC3};

}  // namespace

int32_t ZL_Grounds::offsetY() {
    // Before the first screen fit there is no scale to measure it by.
    if (!s_offsetYKnown && ZL_World::SCALE_ROUNDED > 0) {
        s_offsetY = qp::toInt32(BAND_OVERLAP * ZL_World::SCALE_ROUNDED);
        s_offsetYKnown = true;
    }
    return s_offsetY;
}

void ZL_Grounds::resetOffsetY() {
    s_offsetY = 0;
    s_offsetYKnown = false;
}

ZL_Grounds::ZL_Grounds() {
    const double S = ZL_World::SCALE_ROUNDED;
    startingY = qp::toInt32(yStart * S + GRID_ROWS * BAND_HEIGHT * S);

    m_layerGrounds = std::make_shared<qp::Sprite>();
    m_layerObjects = std::make_shared<qp::Sprite>();
    m_layerLabel = std::make_shared<qp::Sprite>();
    m_layerGrounds->setCacheAsBitmap(true);
    addChild(m_layerGrounds);
    addChild(m_layerObjects);
    addChild(m_layerLabel);

    // A layer broken before any tap leaves the counter at -1: the bands are
    // picked as for layer 0.
    ZL_Status::groundCounter = std::max(ZL_Status::groundCounter, 0);

    savedXML = pickLevel();
    levelChangingCounter = LEVEL_REPEAT;
    layBand(savedXML, startingY + offsetY());

    const auto& topTiles = m_grounds.front()->tiles();
    const double bandHeight = topTiles.empty() ? BAND_HEIGHT * S : topTiles.front()->height();
    const int32_t count = qp::toInt32(std::ceil((ZL_World::GAME_HEIGHT - startingY) / bandHeight)) + 1;
    for (int32_t i = 1; i < count; ++i) layBand(pickLevel(), m_grounds.back()->y() + bandStep());

    m_groundSlot = std::make_shared<ZL_GroundSlot>(ZL_Status::levels.front());
    m_groundSlot->setY(yStart * S + offsetY());

    changeGroundColor();
    m_layerObjects->setClipRect(
        qp::Rect{0, static_cast<double>(startingY), ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT});
}

double ZL_Grounds::bandStep() const { return BAND_HEIGHT * ZL_World::SCALE_ROUNDED - offsetY(); }

ZL_XmlRecordPtr ZL_Grounds::pickLevel() const {
    const auto& table = ZL_Static::groundLevels;
    if (table.empty()) return nullptr;
    const double count = static_cast<double>(table.size());
    int32_t p = std::max(ZL_Status::groundCounter, 0);
    if (p >= static_cast<int32_t>(table.size())) p = qp::toInt32(std::fmod(qp::Random::next() * 100000, count));
    return table[static_cast<size_t>(p)];
}

void ZL_Grounds::layBand(const ZL_XmlRecordPtr& level, double y) {
    ZL_Status::levels.push_back(level);
    auto band = std::make_shared<ZL_Ground>(level);
    ZL_Status::groundCounter += 1;
    band->setY(y);
    m_layerGrounds->addChildAt(band, 0);
    m_grounds.push_back(band);
    takeOverObjectsAndLabel(*band);
}

void ZL_Grounds::takeOverObjectsAndLabel(ZL_Ground& ground) {
    for (const auto& object : ground.getObjects()) {
        object->setPosition(object->x() + ground.x(), object->y() + ground.y());
        m_layerObjects->addChild(object);
        m_objects.push_back(object);
    }
    ground.getObjects().clear();

    const std::shared_ptr<qp::TextField>& label = ground.getLabel();
    if (!label) return;
    label->setPosition(ground.x(), ground.y());
    m_layerLabel->addChild(label);
    m_objects.push_back(label);
    if (m_layerLabel->stage()) {
        layOutLabel(*label);
        return;
    }
    // Off the display the label is laid out when it first reaches it.
    auto listener = std::make_shared<qp::ListenerId>(0);
    std::weak_ptr<qp::TextField> weak = label;
    *listener = label->addEventListener(qp::Event::ADDED_TO_STAGE, [weak, listener](qp::Event&) {
        if (auto l = weak.lock()) {
            l->removeEventListener(*listener);
            layOutLabel(*l);
        }
    });
}

void ZL_Grounds::layOutLabel(qp::TextField& label) {
    // Right edge 8 units inside the frame's right edge, bottom on the band's
    // lower edge.
    const double S = ZL_World::SCALE_ROUNDED;
    label.setFormat(ZL_Static::bitmapFontGoldFormat);
    label.setX(label.x() + ZL_World::NORMAL_WIDTH_ROUNDED - label.width() + ZL_World::OFFSETX_ROUNDED() -
               LABEL_INSET * S);
    label.setY(label.y() + BAND_HEIGHT * S - label.height());
}

void ZL_Grounds::update(int elapsedTime) {
    for (size_t i = m_objects.size(); i-- > 0;) {
        const qp::DisplayObject& object = *m_objects[i];
        if (object.y() + object.height() < startingY) {
            m_objects[i]->removeFromParent();
            m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    if (!m_prevGroundSlot) return;
    m_prevGroundSlot->setPosition(m_groundSlot->x(), m_groundSlot->y());
    const double alpha = 1 - static_cast<double>(m_alphaCounter) / m_alphaDelay;
    m_prevGroundSlot->setAlpha(alpha);
    if (alpha <= 0.5 && !m_prevGroundSlot->changedObjParent) {
        // Half way the old slot tiles come over on top of the new grid at full
        // opacity, while the old end tiles and decorations go on fading.
        for (int i = m_prevGroundSlot->numChildren(); i-- > 0;) {
            qp::DisplayObjectPtr child = m_prevGroundSlot->childPtrAt(i);
            if (child->name() == ZL_GroundSlot::REPLACE) continue;
            child->setAlpha(1);
            m_groundSlot->addChild(child);
        }
        m_prevGroundSlot->changedObjParent = true;
    }
    m_alphaCounter += elapsedTime;
    if (m_alphaCounter >= m_alphaDelay) {
        m_groundSlot->setAlpha(1);
        m_alphaCounter = 0;
        m_prevGroundSlot->destroy();
        m_prevGroundSlot.reset();
    }
}

void ZL_Grounds::addAnotherGround() {
    ZL_XmlRecordPtr level;
    if (levelChangingCounter <= 0 || !savedXML) {
        level = pickLevel();
        savedXML = level;
        levelChangingCounter = LEVEL_REPEAT;
    } else {
        level = savedXML;
        levelChangingCounter -= 1;
    }
    const double y = m_grounds.empty() ? startingY + offsetY() : m_grounds.back()->y() + bandStep();
    layBand(level, y);
}

void ZL_Grounds::destroyTopGround() {
    if (m_grounds.empty()) return;
    std::shared_ptr<ZL_Ground> top = m_grounds.front();
    m_grounds.erase(m_grounds.begin());
    // Its buried objects stay until they are culled; its label goes now.
    if (const auto& label = top->getLabel()) std::erase(m_objects, qp::DisplayObjectPtr(label));
    const double depth = top->depth;
    top->destroy();
    ZL_Status::setArriveAt(depth);
}

void ZL_Grounds::createNewGroundSlot() {
    if (!m_groundSlot) return;
    qp::DisplayObjectContainer* parent = m_groundSlot->parent();
    if (!parent) return;
    // A fade still running would otherwise leave its grid behind for good.
    if (m_prevGroundSlot) {
        m_prevGroundSlot->destroy();
        m_groundSlot->setAlpha(1);
        m_alphaCounter = 0;
    }
    m_prevGroundSlot = m_groundSlot;
    if (!ZL_Status::levels.empty()) ZL_Status::levels.erase(ZL_Status::levels.begin());
    m_groundSlot = std::make_shared<ZL_GroundSlot>(ZL_Status::levels.empty() ? nullptr : ZL_Status::levels.front());
    m_groundSlot->setPosition(m_prevGroundSlot->x(), m_prevGroundSlot->y());
    parent->addChild(m_groundSlot);
    // The old grid lies above the new one while it fades out.
    parent->swapChildren(m_prevGroundSlot.get(), m_groundSlot.get());
}

void ZL_Grounds::changeGroundColor() {
    const size_t n = m_grounds.size();
    for (size_t i = 0; i < n; ++i) {
        double channel[3];
        for (int c = 0; c < 3; ++c) {
            // Multiplied before it is divided, so the bottom band comes out
            // exactly at the end colour.
            channel[c] = n > 1 ? TINT_START - static_cast<double>(i) * std::abs(TINT_START - TINT_END[c]) /
                                                   static_cast<double>(n - 1)
                               : TINT_START;
        }
        m_grounds[i]->setRGB(channel[0] / 255, channel[1] / 255, channel[2] / 255);
    }
}

void ZL_Grounds::putGroundsInInitialPos() {
    const double S = ZL_World::SCALE_ROUNDED;
    if (m_groundSlot) m_groundSlot->setY(yStart * S + offsetY());
    double y = startingY + offsetY();
    for (const auto& band : m_grounds) {
        band->setY(y);
        y += bandStep();
    }
    // The rise lifted the whole stack; the objects and labels take that lift
    // into their own positions, less the band overlap, as the bands did.
    const double shift = this->y() + offsetY();
    for (const auto& object : m_objects) object->setY(object->y() + shift);
    setY(0);
}

void ZL_Grounds::destroy() {
    for (const auto& band : m_grounds) band->destroy();
    m_grounds.clear();
    for (const auto& object : m_objects) object->removeFromParent();
    m_objects.clear();
    if (m_groundSlot) m_groundSlot->destroy();
    if (m_prevGroundSlot) m_prevGroundSlot->destroy();
    m_groundSlot.reset();
    m_prevGroundSlot.reset();
    ZL_Status::levels.clear();
    removeFromParent();
}
