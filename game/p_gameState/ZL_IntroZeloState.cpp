#include "p_gameState/ZL_IntroZeloState.h"

#include "p_asset/ZeloIntroMC.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_static/ZL_Static.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Runtime.h"

void ZL_IntroZeloState::initSprite() {
    qp::Runtime* runtime = qp::Runtime::current();
    if (!runtime) {
        // No runtime, no overlay to play on: nothing is shown, only the wait remains.
        ended = true;
        return;
    }
    movieClip = std::make_shared<ZeloIntroMC>();
    runtime->overlay().addChild(movieClip);
    placeClip();
}

void ZL_IntroZeloState::placeClip() {
    movieClip->setScale(ZL_World::SCALE);
    movieClip->setPosition(ZL_World::GAME_WIDTH / 2, ZL_World::GAME_HEIGHT / 2);
}

void ZL_IntroZeloState::update(int elapsedTime) {
    // The end is read from the frame number, not from the clip's animationDone.
    if (!ended && movieClip && movieClip->currentFrame() >= movieClip->totalFrames() - 1) {
        ended = true;
        dropClip(movieClip);
    }
    waitThenSwitch(elapsedTime);
}

void ZL_IntroZeloState::switchToNext() {
    ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
}

void ZL_IntroZeloState::resize() {
    ZL_GameState::resize();
    if (movieClip) placeClip();
}

void ZL_IntroZeloState::destroy() {
    dropClip(movieClip);
    ZL_GameState::destroy();
}
