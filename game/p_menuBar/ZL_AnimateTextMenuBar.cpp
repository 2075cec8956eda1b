/*
 * Shows the banner of a timed bonus and ends the bonus when its time is up. setReady() shows two
 * lead-in texts one after the other, then startCounter() takes the time from `obj` and update()
 * counts it down in milliseconds. When it runs out, updateCounter() hides the banner, puts the
 * shared multipliers and flags of ZL_Status back and has the game state recalculate. setText()
 * keeps the text and its centring in step throughout.
 */
#include "p_menuBar/ZL_AnimateTextMenuBar.h"

#include <cstdio>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/MovieClip.h"
#include "qp/ui/Label.h"

void ZL_AnimateTextMenuBar::initSprite() {
    m_label = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldDoubleFormatCenter);
    m_label->setName("label");
    m_sprite->addChild(m_label);
    m_sprite->setTouchable(false);
    // The pulse waits, paused, for the first countdown; pausing keeps the
    // scale where it stopped, and the next countdown resumes from there.
    const double s = ZL_World::screenScale();
    m_sprite->setScale(s);
    m_pulse = qp::defaultJuggler().tween(m_sprite, PULSE_SECONDS, qp::Transition::Linear, this);
    m_pulse->scaleTo(PULSE_SCALE * s).repeatCount(0).reverse(true);
    m_pulse->pause();
    m_sprite->setVisible(false);
}

void ZL_AnimateTextMenuBar::show() { m_sprite->setVisible(true); }

void ZL_AnimateTextMenuBar::hide() { m_sprite->setVisible(false); }

void ZL_AnimateTextMenuBar::resize() {
    if (!m_label) return;
    m_label->setFormat(ZL_Static::bitmapFontGoldDoubleFormatCenter);
    // As wide as the screen, so that centred text is centred on the screen as well.
    m_label->setWrapWidth(ZL_World::GAME_WIDTH);
    m_label->setPosition(0, 0);
    // Centred on its own bounds, so the pulse grows it about its middle.
    const double s = ZL_World::screenScale();
    // A running pulse sets the scale itself, and writing it here would make the banner jump.
    if (!pulsePlaying()) m_sprite->setScale(s);
    m_sprite->setPivotX(ZL_World::GAME_WIDTH / 2);
    m_sprite->setPivotY(m_label->height() / 2);
    m_sprite->setPosition(ZL_World::GAME_WIDTH * 0.5, BANNER_Y * s);
}

void ZL_AnimateTextMenuBar::destroy() {
    // The pulse and both lead-in calls were started with `this` as owner, so this one call removes
    // them all.
    qp::defaultJuggler().removeByOwner(this);
    m_pulse.reset();
    ZL_MenuBar::destroy();
}

const std::string& ZL_AnimateTextMenuBar::text() const { return m_text; }

bool ZL_AnimateTextMenuBar::pulsePlaying() const { return m_pulse && !m_pulse->isPaused(); }

// Called on every frame of a countdown, though the text changes about once a second; the
// comparison skips the rest. The pivot follows the height, because going from "GO!" to the
// two-line countdown would otherwise shift the banner off its centre.
void ZL_AnimateTextMenuBar::setText(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_label) {
        m_label->setText(text);
        m_sprite->setPivotY(m_label->height() / 2);
    }
}

void ZL_AnimateTextMenuBar::setReady() {
    setText("READY!");
    ZL_Status::bonusActive = true;
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    qp::defaultJuggler().delayCall(
        [self, this] {
            // The banner may be gone by the time the call comes, so it is checked before `this` is
            // used.
            if (!self.lock()) return;
            setText("GO!");
            // Set again at each step, since an earlier countdown that ends during the lead-in
            // clears it.
            ZL_Status::bonusActive = true;
            qp::defaultJuggler().delayCall(
                [self, this] {
                    if (self.lock()) startCounter();
                },
                LEAD_IN_SECONDS, this);
        },
        LEAD_IN_SECONDS, this);
}

void ZL_AnimateTextMenuBar::startCounter() {
    if (m_gameState) m_gameState->doSomething("recalcUpgrades");
    ZL_Status::bonusActive = true;
    if (m_pulse) m_pulse->resume();
    // Milliseconds. Without an `obj` the counter starts at 0, and the next update() ends the
    // countdown.
    m_counter = obj ? obj->time : 0;
    m_counting = true;
}

// Ends nothing by itself: the next update() finds no time left and goes through the normal ending,
// so the clean-up stays in one place.
void ZL_AnimateTextMenuBar::forceStop() { m_counter = 0; }

void ZL_AnimateTextMenuBar::update(int elapsedTime) {
    if (m_counting) updateCounter(elapsedTime);
}

// Slots that are empty or have no clip are passed over.
void ZL_AnimateTextMenuBar::stopClips(bool stop) {
    for (ZL_SlotVariable* slot : ZL_InGameStateSlots::buildingSlots) {
        if (!slot || !slot->clip) continue;
        if (stop)
            slot->clip->stop();
        else
            slot->clip->play();
    }
}

void ZL_AnimateTextMenuBar::updateCounter(int elapsedTime) {
    // Repeated on every frame, so a clip that starts playing during the countdown is stopped too.
    if (ZL_Status::inactive) stopClips(true);
    m_counter -= elapsedTime;
    setText(timeText(m_counter) + "\n" + (obj ? obj->stringText : std::string()));
    if (m_counter > 0) return;

    m_counting = false;
    if (m_pulse) m_pulse->pause();
    hide();
    // Back to 1 before the recalculation below, so that it runs without the bonus.
    ZL_Status::dpsMultiplier = 1;
    ZL_Status::dpcMultiplier = 1;
    ZL_Status::inactive = false;
    ZL_Status::bonusActive = false;
    stopClips(false);
    if (m_gameState) m_gameState->doSomething("recalcUpgrades");
    // The time is used up: starting again with the same `obj` needs a new time in it first.
    if (obj) obj->time = 0;
}

// Minutes and seconds within the hour, both cut down: 125999 ms reads 02:05, and 3661000 ms reads
// 01:01.
std::string ZL_AnimateTextMenuBar::timeText(int32_t ms) {
    // A negative rest (the last frame overshooting) reads as 00:00.
    const int64_t rest = ms > 0 ? ms % 3600000 : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(rest / 60000),
                  static_cast<int>((rest % 60000) / 1000));
    return text;
}
