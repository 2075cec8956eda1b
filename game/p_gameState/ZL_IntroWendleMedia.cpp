/*
 * Plays one clip on the runtime's overlay at a frame rate of its own, then hands over to the next
 * state. initSprite notes the old rate before changing it, update watches the frame number, and
 * endClip removes the clip and restores the rate, whether the clip has run out or destroy comes
 * first. A null movieClip means there is nothing to undo.
 */
#include "p_gameState/ZL_IntroWendleMedia.h"

#include "p_asset/WendleIntroMC.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_IntroZeloState.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Runtime.h"
#include "qp/sound/SoundSystem.h"

void ZL_IntroWendleMedia::initSprite() {
    qp::Runtime* runtime = qp::Runtime::current();
    if (!runtime) {
        // No runtime, no overlay to play on: nothing is shown, only the wait remains.
        ended = true;
        // Leaves before the rate is saved; as movieClip stays null, endClip will not write the
        // unset rate back.
        return;
    }
    originalFrameRate = qp::toInt32(runtime->frameRate());
    runtime->setFrameRate(FRAME_RATE);
    movieClip = std::make_shared<WendleIntroMC>();
    runtime->overlay().addChild(movieClip);
    placeClip();
}

void ZL_IntroWendleMedia::placeClip() {
    const double s = ZL_World::SCALE * 0.5;
    movieClip->setScale(s);
    movieClip->setPosition((ZL_World::GAME_WIDTH - WendleIntroMC::CANVAS_WIDTH * s) / 2,
                           (ZL_World::GAME_HEIGHT - WendleIntroMC::CANVAS_HEIGHT * s) / 2);
}

void ZL_IntroWendleMedia::update(int elapsedTime) {
    if (!ended && movieClip) {
        // Both tests compare with "at least", so a frame number passed over
        // still plays the sound and still ends the clip.
        const int frame = movieClip->currentFrame();
        if (frame >= SOUND_FRAME && !playSound) {
            playSound = true;
            // The flag is already set, so without a sound system the sound is skipped, not tried
            // again on later frames.
            if (qp::SoundSystem* sound = qp::SoundSystem::current()) sound->play(SOUND_NAME, 1, 1);
        }
        // A clip of 100 frames ends when frame 99 is reached.
        if (frame >= movieClip->totalFrames() - 1) {
            ended = true;
            endClip();
        }
    }
    waitThenSwitch(elapsedTime);
}

void ZL_IntroWendleMedia::switchToNext() {
    ZL_GameManager::getInstance().changeGameStateInstant<ZL_IntroZeloState>(ZL_Static::layerInGame);
}

void ZL_IntroWendleMedia::endClip() {
    // Makes a second call harmless: destroy after a normal end must not set the frame rate again.
    if (!movieClip) return;
    dropClip(movieClip);
    if (qp::Runtime* runtime = qp::Runtime::current()) runtime->setFrameRate(originalFrameRate);
}

void ZL_IntroWendleMedia::resize() {
    ZL_GameState::resize();
    if (movieClip) placeClip();
}

void ZL_IntroWendleMedia::destroy() {
    endClip();
    ZL_GameState::destroy();
}
