// The break of a layer: explosions, gold, descent and rise, the next layer,
// its rewards and the 20-layer advertisement; and the run over several
// layers that one very large hit makes.
#include <algorithm>
#include <cmath>

#include "p_effect/ZL_VisualEffect.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Transitions.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/TextField.h"

namespace {

constexpr int32_t BREAK_SHAKE_TIME = 1500;
constexpr double FIRST_LAYER_BONUS = 50;
constexpr double BAR_REFILL_SECONDS = 2;
constexpr int32_t AD_EVERY = 20;
constexpr double AD_DIAMONDS = 15;

// Layer numbers are whole; the counter is kept as a real by the rules.
bool positiveMultiple(double n, int32_t of) { return n > 0 && std::fmod(n, of) == 0; }

}  // namespace

// ---------------------------------------------------------------- the break

void ZL_InGameState::breakCheck() {
    if (!m_isExploding) {
        // A layer breaks only between cycles: never while the ground still
        // sinks or rises from the last one.
        if (ZL_Status::hp == 0 && !m_groundIsGoingDown && !m_groundIsGoingUp && !m_forcedBreakPending)
            breakLayer();
        else
            updateBar();
    } else if (m_explosions.empty()) {
        m_isExploding = false;
    }
}

void ZL_InGameState::breakLayer() {
    // 1.
    if (ZL_Status::tutorialCounter == 0) {
        makeTutorialVisible(false);
        ZL_Status::tutorialCounter = 1;
    }
    // 2.
    const int64_t now = qp::clock().millis();
    m_timeInDiffExplosion = qp::toInt32(static_cast<double>(now - m_timeOldDiffExplosion));
    m_timeOldDiffExplosion = now;
    // 3.
    m_isExploding = true;
    m_groundIsGoingDown = true;
    m_groundDistanceCounter = 0;
    // 4.
    putExplosions();
    shakeScreen(BREAK_SHAKE_TIME, qp::toInt32(15 * ZL_World::S()));
    // 5, 6.
    if (ZL_Status::hpCounter <= 0) ZL_Status::gpd += FIRST_LAYER_BONUS;
    ZL_Status::goldIncrease(ZL_Status::gpd);
    // 7.
    if (m_totalDamage > 0) {
        addGoldReceivedLabel("+" + ZL_Static::convertNum(m_totalReceivedGold) + " G");
        m_totalDamage = 0;
        m_totalReceivedGold = 0;
    } else {
        addGoldReceivedLabel("+" + ZL_Static::convertNum(ZL_Status::gpd) + " G");
    }
    // 8. The bar fills back up while the ground moves on.
    auto tween = qp::defaultJuggler().tween(m_barFill, BAR_REFILL_SECONDS, qp::DEFAULT_TRANSITION, this);
    tween->to("width", m_barFillWidth);
    m_barRefillTween = 1;
    tween->onComplete([this] { m_barRefillTween = 0; });
    m_densityValue->setText(ZL_Static::convertNum(ZL_Status::hp) + "/" + ZL_Static::convertNum(ZL_Status::hpMax));
}

void ZL_InGameState::putExplosions() {
    if (!m_groundSlot) return;
    const double gridWidth = m_groundSlot->width();
    const double gridHeight = m_groundSlot->height();
    double delay = 0;
    for (int i = 0; i < EXPLOSIONS_PER_BREAK; ++i) {
        auto clip = std::make_shared<qp::MovieClip>(ZL_World::textures("fxExplosion"), 20);
        clip->setLoop(false);
        clip->setScale(ZL_World::S());
        clip->setPivotX(clip->width() / 2 / ZL_World::S());
        clip->setPivotY(clip->height() / ZL_World::S());
        clip->setTouchable(false);
        clip->setPosition(qp::Random::next() * gridWidth, qp::Random::next() * gridHeight + 20 * ZL_World::S());
        if (i > 0) delay += qp::toInt32(qp::Random::next() * 100);
        auto effect = std::make_shared<ZL_VisualEffect>(clip, static_cast<int32_t>(delay));
        effect->setTouchable(false);
        m_layerBuilding->addChild(clip);
        m_explosions.push_back(effect);
        m_layerBuilding->sortChildren(
            [](const qp::DisplayObject& a, const qp::DisplayObject& b) { return a.y() < b.y(); });
    }
}

void ZL_InGameState::updateExplosions(int elapsedTime) {
    for (size_t i = m_explosions.size(); i-- > 0;) {
        const std::shared_ptr<ZL_VisualEffect> effect = m_explosions[i];
        effect->update(elapsedTime);
        if (effect->isDead()) {
            effect->destroy();
            m_explosions.erase(m_explosions.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---------------------------------------------------------------- descent and rise

double ZL_InGameState::groundStep(int32_t speed, int elapsedTime) {
    double step = speed * static_cast<double>(elapsedTime) / 1000;
    m_groundDistanceCounter += step;
    // The last step is cut so the move ends exactly on its distance.
    if (m_groundDistanceCounter > m_groundDistance) {
        step -= m_groundDistanceCounter - m_groundDistance;
        m_groundDistanceCounter = m_groundDistance;
    }
    return step;
}

void ZL_InGameState::moveGroundDown(int elapsedTime) {
    m_groundDistance = 64 * ZL_World::S() - ZL_Grounds::offsetY();
    m_slotGroup->setY(m_slotGroup->y() + groundStep(m_groundSpeedDown, elapsedTime));
    if (m_groundDistanceCounter < m_groundDistance) return;

    m_groundIsGoingDown = false;
    m_groundIsGoingUp = true;
    m_groundDistanceCounter = 0;
    m_grounds->addAnotherGround();
    m_grounds->destroyTopGround();
    detachSlotHandlers();
    m_grounds->createNewGroundSlot();
    m_groundSlot = m_grounds->groundSlot();
    m_prevImageSlotHovered.reset();
    attachSlotHandlers();
    m_grounds->changeGroundColor();
}

void ZL_InGameState::moveGroundUp(int elapsedTime) {
    m_groundDistance = 64 * ZL_World::S();
    const double step = groundStep(m_groundSpeedUp, elapsedTime);
    m_slotGroup->setY(m_slotGroup->y() - step);
    m_grounds->setY(m_grounds->y() - step);
    if (m_groundDistanceCounter < m_groundDistance) return;

    m_slotGroup->setY(0);
    m_groundIsGoingDown = false;
    m_groundIsGoingUp = false;
    m_grounds->putGroundsInInitialPos();
    m_groundDistanceCounter = 0;
    if (m_forcedBreakPending) {
        // A multi-layer run came while the ground was moving. It already
        // started the layers after the broken one and ran out in the layer it
        // left at 0: that layer breaks next, through the ordinary break, once
        // the ground is rebuilt at its counter. Starting a new layer here
        // would skip it.
        m_forcedBreakPending = false;
        m_groundRebuildPending = true;
        if (!m_dispatchingTouch) runDeferredGroundRebuild();
        return;
    }
    if (ZL_Status::clickTime <= 0) {
        ZL_Status::hpCounter = -1;
        ZL_Status::hp = ZL_Status::hpInitial;
        ZL_Status::gpd = ZL_Status::gpdInitial;
    } else {
        ZL_Status::calculateNewHp();
        checkCreateTreasure();
        checkPutSuccessAd();
    }
}

// ---------------------------------------------------------------- rewards

ZL_InGameState::TreasureCount ZL_InGameState::checkCreateTreasure() {
    TreasureCount found;
    const double n = ZL_Status::hpCounter;
    // 1. Help cards, each once per saved game.
    if (n == 8) ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_SKILL);
    if (n == 15) ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_ACTIVESKILL);
    // The bonus mole rat's card comes with the mole rat.

    // 2. Finds, the first rule that matches.
    if (n == 2) {
        ZL_Status::createGem(1);
        found.gem = 1;
    } else if (n == 3 || n == 4) {
        ZL_Status::createTreasureChest(ZL_Static::BRONZE);
        found.chest = 1;
    } else if (positiveMultiple(n, 15)) {
        if (qp::Random::next() <= 0.5) {
            const int32_t gems = qp::Random::next() < 0.5 ? 1 : 2;
            ZL_Status::createGem(gems);
            found.gem += gems;
        } else {
            ZL_Status::createTreasureChest();
            found.chest = 1;
        }
    }
    // 3.
    if (positiveMultiple(n, ZL_Status::increaseDereveviEvery)) ZL_Status::storedDerevevi += ZL_Status::increaseDereveviBy;
    return found;
}

void ZL_InGameState::checkPutSuccessAd() {
    if (positiveMultiple(ZL_Status::hpCounter, AD_EVERY)) ZL_RewardAds::getInstance().showRewardVideo();
}

void ZL_InGameState::rewardAdSuccess() {
    ZL_Status::diamondIncrease(AD_DIAMONDS);
    if (ZL_Static::bonusTextMenuBar)
        ZL_Static::bonusTextMenuBar->showWarning("15 Diamonds have been added", "", "", "NICE", "CANCEL", false);
}

// ---------------------------------------------------------------- multi-layer run

void ZL_InGameState::destroyGroundsUntilDamage(double dmg) {
    if (!std::isfinite(dmg) || dmg <= 0) return;
    double remaining = dmg;
    double gold = 0;
    for (int32_t pass = 0; pass < MAX_RUN_PASSES && remaining > 0; ++pass) {
        if (ZL_Status::hp > remaining) {
            ZL_Status::hp -= remaining;
            remaining = 0;
        } else {
            remaining -= std::max(0.0, ZL_Status::hp);
            ZL_Status::hp = 0;
            ZL_Status::calculateNewHp();
            ZL_Status::goldIncrease(ZL_Status::gpd);
            gold += ZL_Status::gpd;
            checkCreateTreasure();
        }
    }
    m_totalDamage = remaining;
    m_totalReceivedGold = gold;
    ZL_Status::hp = 0;
    // The ground cannot be rebuilt under a descent or rise in progress, and
    // the layer must not break before the rise has ended: both wait for it.
    // A rebuild asked for from a touch on the ground itself waits for the
    // next frame, so the bands are not torn down inside their own dispatch.
    if (m_groundIsGoingDown || m_groundIsGoingUp) {
        m_forcedBreakPending = true;
        return;
    }
    m_groundRebuildPending = true;
    if (!m_dispatchingTouch) runDeferredGroundRebuild();
}

void ZL_InGameState::runDeferredGroundRebuild() {
    if (!m_groundRebuildPending) return;
    m_groundRebuildPending = false;
    destroyGrounds();
    initGrounds();
    ZL_Status::hp = 0;
}
