#include "p_gameState/ZL_BreakCycle.h"

#include <algorithm>
#include <cmath>

#include "p_effect/ZL_VisualEffect.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/MovieClip.h"

namespace {

constexpr int32_t BREAK_SHAKE_TIME = 1500;
constexpr double FIRST_LAYER_BONUS = 50;
constexpr int32_t AD_EVERY = 20;

// Layer numbers are whole; the counter is kept as a real by the rules. A
// whole one is tested in integers, which a multi-layer run does 10000 times:
// the cut and its way back stand for the truncation, and a divisor known
// here is a multiplication, not a division (unsigned, as the cut is
// positive: a signed 64-bit remainder by an even divisor is a division).
template <int32_t Of>
inline bool positiveMultiple(double n) {
    static_assert(Of > 0);
    if (n > 0 && n < 9007199254740992.0) {
        const auto whole = static_cast<int64_t>(n);
        if (static_cast<double>(whole) == n) return static_cast<uint64_t>(whole) % Of == 0;
    }
    return n > 0 && std::fmod(n, Of) == 0;
}

template <int32_t Of>
inline bool positiveMultiple(int32_t n) {
    static_assert(Of > 0);
    return n > 0 && static_cast<uint32_t>(n) % Of == 0;
}

// A layer number the rewards can test as an int: whole, 0 to below 10^9
// (every layer a game reaches). The rewards below take either the int or
// the counter itself, with the same rules.
bool smallWholeLayer(double n, int32_t& layer) {
    if (!(n >= 0 && n < 1e9)) return false;
    layer = static_cast<int32_t>(n);
    return static_cast<double>(layer) == n;
}

// Help cards, each once per saved game.
template <class Layer>
void requestHelpCards(Layer n, bool moleRatShowing) {
    if (n == 8) ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_SKILL);
    if (n == 15) ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_ACTIVESKILL);
    if (n > 4 && moleRatShowing) ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_BONUSMOLE);
}

// The first rule that matches gives the find.
template <class Layer>
ZL_BreakCycle::TreasureCount rollFinds(Layer n) {
    ZL_BreakCycle::TreasureCount found;
    if (n == 2) {
        ZL_Status::createGem(1);
        found.gem = 1;
    } else if (n == 3 || n == 4) {
        ZL_Status::queueTreasureChest(ZL_Static::BRONZE);
        found.chest = 1;
    } else if (positiveMultiple<15>(n)) {
        if (qp::Random::next() <= 0.5) {
            const int32_t gems = qp::Random::next() < 0.5 ? 1 : 2;
            ZL_Status::createGem(gems);
            found.gem += gems;
        } else {
            ZL_Status::queueTreasureChest();
            found.chest = 1;
        }
    }
    return found;
}

// Banked now, paid out at New Game+.
template <class Layer>
void bankDerevevi(Layer n) {
    if (positiveMultiple<ZL_Status::increaseDereveviEvery>(n)) ZL_Status::storedDerevevi += ZL_Status::increaseDereveviBy;
}

// The rewards of layer n, in their order: cards, finds, banked Derevevi.
template <class Layer>
ZL_BreakCycle::TreasureCount rollRewards(Layer n, bool moleRatShowing) {
    requestHelpCards(n, moleRatShowing);
    const ZL_BreakCycle::TreasureCount found = rollFinds(n);
    bankDerevevi(n);
    return found;
}

// Whether the rewards of layer n (the three steps above) can do anything:
// a help card, a find or banked Derevevi. All but a few layers in fifteen
// have none, and a multi-layer run passes them by. Keep it with the steps.
template <class Layer>
bool layerHasRewards(Layer n, bool moleRatShowing) {
    return n == 2 || n == 3 || n == 4 || n == 8 || n == 15 || (n > 4 && moleRatShowing) ||
           positiveMultiple<15>(n) || positiveMultiple<ZL_Status::increaseDereveviEvery>(n);
}

// Where a stretch of a multi-layer run ends: `layers` after layer n, at the
// next layer that layerHasRewards may reward (1 to 15, since every
// fifteenth layer may). Banked Derevevi alone does not end a stretch when
// `banksInside`: it draws nothing and nothing else reads it, so the run
// banks the multiples of increaseDereveviEvery a stretch passed once the
// stretch is over, as their own layers would have. A layer number that is
// not a small whole one is taken a layer at a time, every reward rolled.
struct Stretch {
    int32_t layers = 1;
    bool banksInside = false;
};

Stretch stretchFrom(double n, bool moleRatShowing) {
    int32_t layer = 0;
    if (!smallWholeLayer(n, layer) || layer < 4 || moleRatShowing) return {};
    int32_t next = (layer / 15 + 1) * 15;
    if (layer < 8) next = std::min(next, 8);
    return {next - layer, true};
}

// The multiples of increaseDereveviEvery among the layers a stretch started,
// after `first` up to `last`, less the last one when its own rewards are
// rolled (they bank it). Both are small whole layers, `first` 4 or more.
void bankPassedDerevevi(int32_t first, int32_t last, bool lastRolled) {
    static_assert(ZL_Status::increaseDereveviEvery > 15, "a stretch passes at most one");
    constexpr int32_t every = ZL_Status::increaseDereveviEvery;
    const int32_t end = last - (lastRolled ? 1 : 0);
    for (int32_t k = end / every - first / every; k > 0; --k)
        ZL_Status::storedDerevevi += ZL_Status::increaseDereveviBy;
}

// Where a stretch of a run that started at `first` stopped, at layer n: the
// Derevevi it passed banked, and the layer's rewards rolled when it has any.
template <class Layer>
void endStretch(Layer n, const Stretch& stretch, int32_t first, bool startedLayer, bool moleRatShowing,
                ZL_BreakCycle::TreasureCount& found) {
    const bool rewards = startedLayer && layerHasRewards(n, moleRatShowing);
    if (stretch.banksInside) bankPassedDerevevi(first, static_cast<int32_t>(n), rewards);
    if (!rewards) return;
    const ZL_BreakCycle::TreasureCount more = rollRewards(n, moleRatShowing);
    found.gem += more.gem;
    found.chest += more.chest;
}

}  // namespace

ZL_BreakCycle::ZL_BreakCycle(ZL_InGameState& play)
    : m_play(play),
      m_groundSpeedDown(qp::toInt32(250 * ZL_World::SCALE_ROUNDED)),
      m_groundSpeedUp(qp::toInt32(150 * ZL_World::SCALE_ROUNDED)) {}

ZL_BreakCycle::~ZL_BreakCycle() = default;

void ZL_BreakCycle::destroy() {
    for (auto& effect : m_explosions) effect->destroy();
    m_explosions.clear();
}

// ---------------------------------------------------------------- the break

void ZL_BreakCycle::breakCheck() {
    if (!m_isExploding) {
        // A layer breaks only between cycles: never while the ground still
        // sinks or rises from the last one.
        if (ZL_Status::hp == 0 && !groundIsMoving() && !m_forcedBreakPending)
            breakLayer();
        else
            m_play.densityBar().update();
    } else if (m_explosions.empty()) {
        m_isExploding = false;
    }
}

void ZL_BreakCycle::breakLayer() {
    endFirstTutorialStep();
    timeTheBreak();
    m_isExploding = true;
    startDescent();
    putExplosions();
    m_play.screenShake().start(BREAK_SHAKE_TIME, qp::toInt32(15 * ZL_World::S()));
    payLayerGold();
    showLayerGoldLabel();
    // The bar fills back up while the ground moves on.
    m_play.densityBar().refill();
}

void ZL_BreakCycle::endFirstTutorialStep() {
    if (ZL_Status::tutorialCounter != 0) return;
    m_play.makeTutorialVisible(false);
    ZL_Status::tutorialCounter = 1;
}

void ZL_BreakCycle::timeTheBreak() {
    const int64_t now = qp::clock().millis();
    m_timeInDiffExplosion = qp::toInt32(static_cast<double>(now - m_timeOldDiffExplosion));
    m_timeOldDiffExplosion = now;
}

void ZL_BreakCycle::startDescent() {
    m_groundIsGoingDown = true;
    m_groundDistanceCounter = 0;
}

void ZL_BreakCycle::payLayerGold() {
    if (ZL_Status::hpCounter <= 0) ZL_Status::gpd += FIRST_LAYER_BONUS;
    ZL_Status::goldIncrease(ZL_Status::gpd);
}

void ZL_BreakCycle::showLayerGoldLabel() {
    // Only a run stopped at its pass limit shows what the whole run paid.
    if (m_totalDamage > 0) {
        m_play.risingLabels().addGoldReceivedLabel("+" + ZL_Static::convertNum(m_totalReceivedGold) + " G");
        m_totalDamage = 0;
        m_totalReceivedGold = 0;
    } else {
        m_play.risingLabels().addGoldReceivedLabel("+" + ZL_Static::convertNum(ZL_Status::gpd) + " G");
    }
}

void ZL_BreakCycle::putExplosions() {
    const std::shared_ptr<ZL_GroundSlot>& grid = m_play.groundSlot();
    if (!grid) return;
    qp::Sprite& layer = *m_play.buildingLayer();
    const double gridWidth = grid->width();
    const double gridHeight = grid->height();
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
        layer.addChild(clip);
        m_explosions.push_back(effect);
        layer.sortChildren([](const qp::DisplayObject& a, const qp::DisplayObject& b) { return a.y() < b.y(); });
    }
}

void ZL_BreakCycle::updateExplosions(int elapsedTime) {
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

double ZL_BreakCycle::groundStep(int32_t speed, int elapsedTime) {
    double step = speed * static_cast<double>(elapsedTime) / 1000;
    m_groundDistanceCounter += step;
    // The last step is cut so the move ends exactly on its distance.
    if (m_groundDistanceCounter > m_groundDistance) {
        step -= m_groundDistanceCounter - m_groundDistance;
        m_groundDistanceCounter = m_groundDistance;
    }
    return step;
}

void ZL_BreakCycle::moveGroundDown(int elapsedTime) {
    if (!m_groundIsGoingDown) return;
    qp::Sprite& slotGroup = *m_play.slotGroup();
    // The spacing of the ground bands.
    m_groundDistance = 64 * ZL_World::S() - ZL_Grounds::offsetY();
    slotGroup.setY(slotGroup.y() + groundStep(m_groundSpeedDown, elapsedTime));
    if (m_groundDistanceCounter < m_groundDistance) return;

    m_groundIsGoingDown = false;
    m_groundIsGoingUp = true;
    m_groundDistanceCounter = 0;
    ZL_Grounds& grounds = *m_play.grounds();
    grounds.addAnotherGround();
    grounds.destroyTopGround();
    m_play.takeNextGroundSlot();
    grounds.changeGroundColor();
}

void ZL_BreakCycle::moveGroundUp(int elapsedTime) {
    if (!m_groundIsGoingUp) return;
    qp::Sprite& slotGroup = *m_play.slotGroup();
    ZL_Grounds& grounds = *m_play.grounds();
    m_groundDistance = 64 * ZL_World::S();
    const double step = groundStep(m_groundSpeedUp, elapsedTime);
    slotGroup.setY(slotGroup.y() - step);
    grounds.setY(grounds.y() - step);
    if (ZL_MoleRat* rat = m_play.moleRat()) rat->moveWithGround(-step);
    if (m_groundDistanceCounter < m_groundDistance) return;

    slotGroup.setY(0);
    m_groundIsGoingDown = false;
    m_groundIsGoingUp = false;
    grounds.putGroundsInInitialPos();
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
    startNextLayer();
}

void ZL_BreakCycle::startNextLayer() {
    if (!ZL_Status::startNextLayer()) return;
    checkCreateTreasure();
    checkPutSuccessAd();
}

// ---------------------------------------------------------------- rewards

ZL_BreakCycle::TreasureCount ZL_BreakCycle::checkCreateTreasure() {
    const double n = ZL_Status::hpCounter;
    const bool moleRatShowing = n > 4 && ZL_MoleRat::isShowing();
    int32_t layer = 0;
    if (smallWholeLayer(n, layer)) return rollRewards(layer, moleRatShowing);
    return rollRewards(n, moleRatShowing);
}

void ZL_BreakCycle::checkPutSuccessAd() {
    if (positiveMultiple<AD_EVERY>(ZL_Status::hpCounter)) ZL_RewardAds::getInstance().showRewardVideo();
}

// ---------------------------------------------------------------- multi-layer run

ZL_BreakCycle::LayerRun ZL_BreakCycle::runThroughLayers(double damage) {
    LayerRun run;
    if (!std::isfinite(damage) || damage <= 0) return run;
    // Nothing a run does shows or hides the mole rat.
    const bool moleRatShowing = ZL_MoleRat::isShowing();
    // The passes between two layers that may reward go in one stretch; the
    // rewards of each layer that may are rolled where the stretch ends.
    struct Stops {
        bool moleRatShowing;
        double before;
        Stretch stretch;
        TreasureCount found;
    } stops{moleRatShowing, ZL_Status::hpCounter, {}, {}};
    stops.stretch = stretchFrom(stops.before, moleRatShowing);
    ZL_Status::LayerPasses passes;
    passes.damage = damage;
    passes.passesLeft = MAX_RUN_PASSES;
    passes.layersUntilStop = stops.stretch.layers;
    const ZL_Status::StretchEnd atStop = [](void* context, const ZL_Status::LayerPasses& passes) {
        Stops& s = *static_cast<Stops*>(context);
        // A stretch that banks inside started at a small whole layer, so it
        // ends at one; the cut of `before` is then exact.
        const auto first = static_cast<int32_t>(s.stretch.banksInside ? s.before : 0);
        int32_t layer = 0;
        if (smallWholeLayer(ZL_Status::hpCounter, layer))
            endStretch(layer, s.stretch, first, passes.startedLayer, s.moleRatShowing, s.found);
        else
            endStretch(ZL_Status::hpCounter, s.stretch, first, passes.startedLayer, s.moleRatShowing, s.found);
        s.before = ZL_Status::hpCounter;
        s.stretch = stretchFrom(s.before, s.moleRatShowing);
        return s.stretch.layers;
    };
    ZL_Status::runLayerStretches(passes, atStop, &stops);
    run.found = stops.found;
    run.gold = passes.gold;
    run.damageLeft = passes.damage;
    return run;
}

void ZL_BreakCycle::destroyGroundsUntilDamage(double dmg) {
    if (!std::isfinite(dmg) || dmg <= 0) return;
    const LayerRun run = runThroughLayers(dmg);
    m_totalDamage = run.damageLeft;
    m_totalReceivedGold = run.gold;
    // The layer the hit ran out in breaks as well.
    ZL_Status::hp = 0;
    // The ground cannot be rebuilt under a descent or rise in progress, and
    // the layer must not break before the rise has ended: both wait for it.
    if (groundIsMoving()) {
        m_forcedBreakPending = true;
        return;
    }
    m_groundRebuildPending = true;
    if (!m_dispatchingTouch) runDeferredGroundRebuild();
}

void ZL_BreakCycle::runDeferredGroundRebuild() {
    if (!m_groundRebuildPending) return;
    m_groundRebuildPending = false;
    m_play.destroyGrounds();
    m_play.initGrounds();
    ZL_Status::hp = 0;
}
