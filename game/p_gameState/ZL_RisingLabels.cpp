/*
 * Puts text fields on the play state's layers and lets the default juggler move them up and take
 * them off. A label comes from makeLabel or spareLabel, goes through riseLabel, and reaches
 * destroyLabel at once or by way of stayAWhile. Combination labels are kept in m_spareLabels when
 * they go and are shown again; the others are let go. The callbacks capture this object, so they
 * must not outlive it.
 */
#include "p_gameState/ZL_RisingLabels.h"

#include <algorithm>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/TextField.h"

// The label comes back without a position, because the centring callers need its scaled width
// first.
std::shared_ptr<qp::TextField> ZL_RisingLabels::makeLabel(const std::string& text, const qp::TextFormat& format,
                                                          double scale, qp::Sprite& layer) {
    auto label = std::make_shared<qp::TextField>(text, format);
    label->setTouchable(false);
    label->setScale(scale);
    layer.addChild(label);
    return label;
}

std::shared_ptr<qp::TextField> ZL_RisingLabels::spareLabel(const std::string& text, const qp::TextFormat& format,
                                                           double scale, qp::Sprite& layer) {
    if (m_spareLabels.empty()) return nullptr;
    // A label with the same text and format is preferred, as setting equal values spares a new
    // layout.
    auto same = std::find_if(m_spareLabels.begin(), m_spareLabels.end(), [&](const auto& l) {
        return l->text() == text && l->format() == format;
    });
    // Without a match the last one is taken, which erases without shifting the others.
    if (same == m_spareLabels.end()) same = m_spareLabels.end() - 1;
    // Moved out before the erase, so the label outlives its place in the list.
    std::shared_ptr<qp::TextField> label = std::move(*same);
    m_spareLabels.erase(same);
    // As makeLabel leaves a new one; its rise moved nothing but its height.
    label->setText(text);
    label->setFormat(format);
    label->setTouchable(false);
    label->setScale(scale);
    layer.addChild(label);
    return label;
}

void ZL_RisingLabels::riseLabel(const std::shared_ptr<qp::TextField>& label, double seconds, double toY,
                                bool stayAfter, bool spare) {
    auto tween = qp::defaultJuggler().tween(label, seconds, qp::DEFAULT_TRANSITION, &m_play);
    tween->to("y", toY);
    // Held weakly, so the tween's callback does not keep a label alive that has been let go
    // elsewhere.
    std::weak_ptr<qp::TextField> weak = label;
    tween->onComplete([this, weak, stayAfter, spare] {
        auto l = weak.lock();
        if (!l) return;
        if (stayAfter) stayAWhile(l, spare);
        else destroyLabel(l, spare);
    });
}

std::shared_ptr<qp::TextField> ZL_RisingLabels::addLabel(const std::string& text, double posX, double posY,
                                                         double scale) {
    auto label = makeLabel(text, ZL_Static::bitmapFontGoldFormat, ZL_World::S() * scale, *m_play.foregroundLayer());
    label->setPosition(posX, posY);
    // y grows downwards, so rising means a smaller y: at S() 2, a label put at 400 ends at 300. It
    // is not marked spare because the caller receives the pointer and may still hold it.
    riseLabel(label, 0.5, posY - 50 * ZL_World::S(), false);
    return label;
}

void ZL_RisingLabels::addGoldReceivedLabel(const std::string& text, double scale) {
    auto label = makeLabel(text, ZL_Static::bitmapFontGoldFormat, ZL_World::S() * scale, *m_play.foregroundLayer());
    // Uses the width after scaling: a label 200 wide on a screen of 640 starts at x 220.
    label->setPosition((ZL_World::GAME_WIDTH - label->width()) / 2, 230 * ZL_World::S());
    riseLabel(label, 1, label->y() - 50 * ZL_World::S(), true);
}

void ZL_RisingLabels::addSkillActivatedLabel(const std::string& text, double scale) {
    auto label =
        makeLabel(text, ZL_Static::bitmapFontBlueDoubleFormat, ZL_World::S() * scale, *m_play.foregroundLayer());
    label->setPosition((ZL_World::GAME_WIDTH - label->width()) / 2, 270 * ZL_World::S());
    // The goal is measured from the middle of the screen, not from the start. At S() 2, height 960
    // and a label 60 high, it goes from 540 to 450 - 100 = 350.
    riseLabel(label, 1, (ZL_World::GAME_HEIGHT - label->height()) / 2 - 50 * ZL_World::S(), true);
}

void ZL_RisingLabels::addCombinationVisual(ZL_SlotVariable& slotVar, const std::string& string, bool up) {
    if (!slotVar.sprite) return;
    const qp::TextFormat& format = up ? ZL_Static::bitmapFontPinkFormat : ZL_Static::bitmapFontRedFormat;
    std::shared_ptr<qp::TextField> label = spareLabel(string, format, ZL_World::S(), *m_play.buildingLayer());
    if (!label) label = makeLabel(string, format, ZL_World::S(), *m_play.buildingLayer());
    const double cell = 64 * ZL_World::S();
    // Its width and height, measured once.
    const qp::Rect box = label->bounds();
    // A label wider than the cell gets a negative offset and hangs over both sides equally.
    label->setPosition(slotVar.sprite->x() + (cell - box.width) / 2, slotVar.sprite->y() + (cell - box.height) / 2);
    riseLabel(label, 0.5, label->y() - 30 * ZL_World::S(), true, true);
}

void ZL_RisingLabels::stayAWhile(const std::shared_ptr<qp::TextField>& label, bool spare) {
    std::weak_ptr<qp::TextField> weak = label;
    // Registered under the play state, like the tween, so the two can be ended together.
    qp::defaultJuggler().delayCall(
        [this, weak, spare] {
            if (auto l = weak.lock()) destroyLabel(l, spare);
        },
        1, &m_play);
}

void ZL_RisingLabels::destroyLabel(const std::shared_ptr<qp::TextField>& label, bool spare) {
    label->removeFromParent();
    // Once the list is full, further labels are simply released.
    if (spare && m_spareLabels.size() < MAX_SPARE_LABELS) m_spareLabels.push_back(label);
}
