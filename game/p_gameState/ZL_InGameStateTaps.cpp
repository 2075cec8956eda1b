// Taps on the ground, automatic taps, damage over time and slot taps.
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_particle/ZL_ParticleGenerator.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/TextField.h"
#include "qp/input/TouchEvent.h"

namespace {

// Used for finger taps and automatic taps alike, so both shake the screen for the same length of
// time.
constexpr int32_t TAP_SHAKE_TIME = 125;
constexpr uint32_t SLOT_TINT = 0xFFFF00, SLOT_WHITE = 0xFFFFFF;
// Held against timeInDiffExplosion() in onSlotTouched: with the layer's hp used up and that count
// above this value, slot touches are dropped.
constexpr int32_t SLOT_TAP_GATE = 3000;

// The shake takes its power in screen pixels, so the six units are multiplied by the world's scale
// first; a scale of 2 gives 12 pixels.
int32_t tapShakePower() { return qp::toInt32(6 * ZL_World::SCALE_ROUNDED); }

}  // namespace

// Finger taps, automatic taps and damage over time all end here. hp is not held at zero, so it may
// go negative, and the readers in this file test it with <= 0.
void ZL_InGameState::applyHit(double d) {
    // Damage from outside the rules (a damaged total) must not poison the layer.
    if (!std::isfinite(d) || d <= 0) return;
    // The hit is compared with the full hpMax, not with what is left. With hpMax 100 and hp 10, a
    // hit of 50 leaves hp at -40, while a hit of 150 goes whole to the break cycle and hp is not
    // reduced here.
    if (d > ZL_Status::hpMax) {
        m_breakCycle.destroyGroundsUntilDamage(d);
        return;
    }
    ZL_Status::hp -= d;
}

// Resolves one tap and shows its label, but takes nothing from hp: the caller has to pass the
// returned damage to applyHit.
double ZL_InGameState::tapHit(double x, double y) {
    const ZL_Status::TapOutcome tap = ZL_Status::resolveTap();
    std::string text = "-" + ZL_Static::convertNum(tap.damage) + " density";
    if (tap.gold > 0) text += "\n+" + ZL_Static::convertNum(tap.gold) + " Gold";
    // A critical hit's label is twice the size.
    m_risingLabels.addLabel(text, x, y, tap.critical ? 2 : 1);
    return tap.damage;
}

void ZL_InGameState::doClickDamage(qp::TouchEvent& e) {
    const auto* layer = dynamic_cast<const qp::DisplayObject*>(e.currentTarget());
    const std::vector<const qp::Touch*> touches = e.getTouches(layer);
    // Counts every touch on the layer whatever its phase, so a finger merely resting there also
    // lowers the particle count below.
    const size_t n = touches.size();
    bool first = true;
    int32_t particles = 1;
    // Stays set for the whole loop, since applyHit may start a break while the touch event is
    // still being handed out. The loop has no return, so the flag is cleared after it.
    m_breakCycle.setDispatchingTouch(true);
    for (const qp::Touch* touch : touches) {
        if (touch->phase != qp::TouchPhase::Began) continue;
        // The shake, the sound and the particle count are settled once per event, by the first
        // finger that went down; further fingers reuse the count.
        if (first) {
            first = false;
            m_screenShake.start(TAP_SHAKE_TIME, tapShakePower());
            if (m_delayClickSoundCounter >= m_delayClickSound) {
                m_delayClickSoundCounter = 0;
                ZL_Sound::playDigSfx();
            }
            // One touch gives 2 particles and two give 1 each; three give 0.67, which the lower
            // bound lifts to 1.
            particles = std::max<int32_t>(1, qp::toInt32(2.0 / static_cast<double>(n)));
        }
        const double x = touch->globalX, y = touch->globalY;
        ZL_ParticleGenerator::createCoinParticle(particles, x, y);
        const double d = tapHit(x, y);
        applyHit(d);
        ZL_Status::accumulatedClickDamage += d;
        ZL_Status::clickIncrease(1);
        hideBuildDesc();
        m_comboHighlight.hide();
    }
    m_breakCycle.setDispatchingTouch(false);
}

// An automatic tap at a random point of the play area. Unlike a finger tap it does nothing once hp
// is used up, plays its sound without the delay counter, and leaves the build description and the
// combo highlight alone.
void ZL_InGameState::doRandomClick() {
    if (ZL_Status::hp <= 0) return;
    const double x = ZL_World::OFFSETX_ROUNDED() + qp::Random::next() * ZL_World::NORMAL_WIDTH_ROUNDED;
    const double y = ZL_World::OFFSETY_ROUNDED() + qp::Random::next() * ZL_World::NORMAL_HEIGHT_ROUNDED;
    ZL_ParticleGenerator::createCoinParticle(qp::Random::next() < 0.5 ? 2 : 3, x, y);
    m_screenShake.start(TAP_SHAKE_TIME, tapShakePower());
    const double d = tapHit(x, y);
    ZL_Status::accumulatedClickDamage += d;
    applyHit(d);
    ZL_Status::clickIncrease(1);
    ZL_Sound::playDigSfx();
}

void ZL_InGameState::reduceHP(int elapsedTime) {
    if (ZL_Status::hp <= 0 || m_breakCycle.groundIsMoving()) return;
    // Scaled by the frame's milliseconds, so the loss does not depend on the frame rate: a dpm of
    // 0.5 over 16 ms takes 8.
    applyHit(ZL_Status::dpm * elapsedTime);
}

void ZL_InGameState::onSlotTouched(qp::TouchEvent& e) {
    if (ZL_Status::tutorialCounter == 0) return;
    if (ZL_Status::hp <= 0 && m_breakCycle.timeInDiffExplosion() > SLOT_TAP_GATE) return;
    auto* target = dynamic_cast<qp::Image*>(e.currentTarget());
    if (!target) return;
    // The shared pointer lets m_prevImageSlotHovered hold on to the tile after this event.
    std::shared_ptr<qp::Image> tile = std::dynamic_pointer_cast<qp::Image>(target->shared_from_this());
    if (!tile) return;
    // The tile's name is its slot number as text, and it has to stay so for the lookup under Ended
    // to find the right slot.
    const int32_t index = qp::toInt32(std::atof(tile->name().c_str()));
    auto whitenPrevious = [&] {
        if (m_prevImageSlotHovered && m_prevImageSlotHovered != tile) m_prevImageSlotHovered->setColor(SLOT_WHITE);
    };

    const qp::Touch* touch = e.getTouch(target);
    // No touch on the tile means the pointer has left it, so its tint is taken off.
    if (!touch) {
        whitenPrevious();
        tile->setColor(SLOT_WHITE);
        m_prevImageSlotHovered = tile;
        return;
    }
    switch (touch->phase) {
    case qp::TouchPhase::Hover:
        whitenPrevious();
        tile->setColor(SLOT_TINT);
        m_prevImageSlotHovered = tile;
        break;
    case qp::TouchPhase::Began:
        // Chosen on the press, before the index is checked against the slots; the check comes on
        // release.
        selectedSlotIndex = index;
        whitenPrevious();
        tile->setColor(SLOT_TINT);
        m_prevImageSlotHovered = tile;
        tile->setAlpha(0.8);
        break;
    case qp::TouchPhase::Ended: {
        whitenPrevious();
        tile->setColor(SLOT_WHITE);
        m_prevImageSlotHovered = tile;
        tile->setAlpha(1);
        auto& slots = ZL_InGameStateSlots::buildingSlots;
        // Covers a negative index, one past the end and a slot that is null, before the slot is
        // dereferenced.
        if (index < 0 || static_cast<size_t>(index) >= slots.size() || !slots[static_cast<size_t>(index)]) break;
        ZL_SlotVariable& slot = *slots[static_cast<size_t>(index)];
        // A slot with neither upgrade nor bag of coin opens the upgrade menu, one with an upgrade
        // opens the build bar, and one with only a bag goes straight to clicked(), which runs in
        // all three cases.
        if (!slot.upgrade && !slot.bagOfCoin()) doSomething("showUpgradeMenuWithBuild");
        if (slot.upgrade) showBuildMenuBar();
        slot.clicked();
        ZL_Sound::playClickSfx();
        fromWhereDoIGetBoost(index);
        break;
    }
    default:
        break;
    }
}
