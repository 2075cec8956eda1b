/*
 * Runs the shift of one building slot and pays out what it earns. Starting a shift takes its
 * length from the worker; frame updates then count towards that length, testing for gold drips on
 * the way, and set deactivate when they reach it, after which they do nothing until another shift
 * starts. Leaving the sack is a separate call that needs the container and the worker still in
 * place, while collecting it needs just the sack. Sparkles and floating labels run on the shared
 * juggler, so dropping a sack means leaving both the juggler and the container.
 */
#include "p_ground/ZL_SlotVariable.h"

#include <cmath>
#include <limits>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_TimeFormat.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/ui/Label.h"

namespace {

constexpr double LABEL_RISE = 25;
constexpr double LABEL_RISE_SECONDS = 0.5;
constexpr double LABEL_STAY_SECONDS = 1;
// Multiplies with SACK_SCALE: the picture ends up at 0.4 * 2 = 0.8 of its texture size, while the
// sparkle gets the full factor 2.
constexpr double SACK_PICTURE_SCALE = 0.4;
constexpr double SACK_SCALE = 2;
constexpr double SPARKLE_FPS = 12;

}  // namespace

ZL_SlotVariable::ZL_SlotVariable() {
    layerTimer = std::make_shared<qp::Sprite>();
    layerTimer->setTouchable(false);
    auto background = std::make_shared<qp::Quad>(BAR_WIDTH, BAR_HEIGHT, 0x202020);
    m_timerFill = std::make_shared<qp::Quad>(BAR_FILL_WIDTH, BAR_HEIGHT - 2, 0xFFFFFF);
    m_timerFill->setPosition(1, 1);
    layerTimer->addChild(background);
    layerTimer->addChild(m_timerFill);
    // On a 64-unit slot a 56 by 4 bar lands at x 4, y 60: centred, with its lower edge on the
    // slot's.
    layerTimer->setPosition((SLOT_SIZE - BAR_WIDTH) / 2, SLOT_SIZE - BAR_HEIGHT);
}

ZL_SlotVariable::~ZL_SlotVariable() {
    if (m_bagSparkle) qp::defaultJuggler().remove(m_bagSparkle.get());
}

void ZL_SlotVariable::initVariables(std::shared_ptr<ZL_Upgrade> worker, bool resetTimeCounter) {
    upgrade = std::move(worker);
    // Read through the member because worker has just been moved from. Without a worker the length
    // is 0, so the first update ends the shift.
    activeTime = upgrade ? upgrade->calculateActiveTime() : 0;
    if (resetTimeCounter) activeTimeCounter = 0;
    deactivate = false;
    m_goldDripCounter = 0;
}

void ZL_SlotVariable::placeWorker(std::shared_ptr<ZL_Upgrade> worker, bool resetTimeCounter) {
    if (!worker) return;
    // Must come before the next line, which moves the pointer away.
    worker->numOfBuilding = 1;
    initVariables(std::move(worker), resetTimeCounter);
}

void ZL_SlotVariable::update(int elapsedTime) {
    if (deactivate) return;
    activeTimeCounter += elapsedTime;
    // A shift of no length passes this test at once. The frame that ends a shift gives no drip,
    // since deactivate is already set when the drip block is reached.
    if (static_cast<double>(activeTimeCounter) >= activeTime) {
        activeTimeCounter = 0;
        deactivate = true;
    }
    // The penalty of idle equipment stops the drips, not the shift.
    if (!deactivate && upgrade && !ZL_Status::inactive) {
        m_goldDripCounter += elapsedTime;
        if (m_goldDripCounter >= GOLD_DRIP_INTERVAL) {
            // Starts from 0 instead of carrying the surplus: with 16 ms frames the test comes
            // after 63 frames (1008 ms) and the extra 8 ms are dropped. One long frame of 3000 ms
            // likewise gives a single test.
            m_goldDripCounter = 0;
            if (qp::Random::next() * 100 < GOLD_DRIP_CHANCE) {
                // Neither the slot's gold booster nor the global gold fraction
                // reaches a drip.
                const double g = std::floor(upgrade->calculateGPS(0));
                // A worker whose rate rounds down to 0, such as 0.8, gives neither gold nor a "+0"
                // label.
                if (g > 0) {
                    showFloatingLabel("+" + ZL_Static::convertNum(g));
                    ZL_Status::goldIncrease(g);
                }
            }
        }
    }
    refreshTime();
}

void ZL_SlotVariable::refreshTime() {
    double remaining = activeTime - static_cast<double>(activeTimeCounter);
    // The counter is back at 0 once the shift has ended, so without the deactivate test the text
    // would jump back to the whole shift length.
    if (remaining < 0 || deactivate || std::isnan(remaining)) remaining = 0;
    stringTime = ZL_TimeFormat::hoursMinutesSeconds(remaining);
    m_timerFill->setWidth(BAR_FILL_WIDTH * timerShare());
}

double ZL_SlotVariable::timerShare() const {
    // A shift of no length ends at its first frame, where the bar is full.
    if (!(activeTime > 0)) return 1;
    // The bar shrinks as the shift runs: 15000 of 60000 gives 0.75, which refreshTime turns into a
    // fill 40.5 units wide. The clamp covers a restored counter that lies beyond the shift length.
    const double share = 1 - static_cast<double>(activeTimeCounter) / activeTime;
    return share < 0 ? 0 : (share > 1 ? 1 : share);
}

void ZL_SlotVariable::createBagOfCoin() {
    if (!sprite || !upgrade) return;
    const double c = upgrade->calculateBonusAfter();
    // The booster is a fraction added on top: 200 gold with a booster of 0.5 leaves a sack of 300.
    buildBagOfCoin(c + c * boosterBonusGoldAfterMult);
    rollTreasure();
}

// Reads the worker without a null check, relying on createBagOfCoin having made it. The two
// chances add up as fractions, so 0.05 and 0.1 give 0.15.
void ZL_SlotVariable::rollTreasure() {
    // Queued at once: the find is the player's even if the sack never is.
    if (!(qp::Random::next() < upgrade->calculateTreasureChance() + boosterTreasureChance)) return;
    if (qp::Random::next() <= 0.5) {
        // Yields 1 or 2: a draw of 0.3456 becomes 345.6, leaves 1.6 after the division by 2, is
        // cut to 1 and gives 2.
        ZL_Status::createGem(qp::toInt32(std::fmod(qp::Random::next() * 1000, 2)) + 1);
    } else {
        ZL_Status::createTreasureChest();
    }
}

void ZL_SlotVariable::restoreBagOfCoin(double coin) {
    // A damaged amount puts back no sack, so it cannot reach the player's gold through a tap.
    if (!std::isfinite(coin)) return;
    if (!sprite) {
        sprite = std::make_shared<qp::Sprite>();
        sprite->setTouchable(false);
    }
    buildBagOfCoin(coin);
}

double ZL_SlotVariable::bagOfCoinGold() const { return m_bagOfCoin ? m_bagOfCoin->object.value<double>("coin") : 0; }

void ZL_SlotVariable::makeSackParts() {
    // Remembered so that buildBagOfCoin can tell when the textures have been replaced; the weak
    // pointer does not keep the old manager alive.
    m_sackAssets = ZL_World::assetManager;
    m_sackPicture = std::make_shared<qp::Image>(ZL_World::textureIfPresent("MoneySack"));
    m_sackPicture->setScale(SACK_PICTURE_SCALE);
    m_sackSparkle = std::make_shared<qp::MovieClip>(ZL_World::textures("SparklingEffect"), SPARKLE_FPS);
    // The smaller of the two centred on the larger.
    qp::Image& picture = *m_sackPicture;
    qp::MovieClip& sparkle = *m_sackSparkle;
    const bool pictureLarger = picture.width() * picture.height() >= sparkle.width() * sparkle.height();
    qp::DisplayObject& larger = pictureLarger ? static_cast<qp::DisplayObject&>(picture) : sparkle;
    qp::DisplayObject& smaller = pictureLarger ? static_cast<qp::DisplayObject&>(sparkle) : picture;
    // A 20 by 10 part on a 30 by 30 one goes to (5, 10).
    smaller.setPosition((larger.width() - smaller.width()) / 2, (larger.height() - smaller.height()) / 2);
    // The sack, at its scale, centred on the slot.
    qp::Sprite sack;
    sack.setScale(SACK_SCALE);
    sack.addChild(m_sackPicture);
    sack.addChild(m_sackSparkle);
    m_sackX = (SLOT_SIZE - sack.width()) / 2;
    m_sackY = (SLOT_SIZE - sack.height()) / 2;
    // This sack exists just for measuring. The parts have to leave it before it is destroyed, as
    // the real sack takes them next.
    sack.removeChildren();
}

void ZL_SlotVariable::buildBagOfCoin(double coin) {
    // An earlier sack sits in a container already taken off the grid; drop
    // it for good rather than leave its sparkle running.
    discardBagOfCoin();
    // An expired manager locks to null, which differs from the current one, so the parts are made
    // anew in that case too.
    if (!m_sackPicture || !m_sackSparkle || m_sackAssets.lock() != ZL_World::assetManager) makeSackParts();
    auto sack = std::make_shared<ZL_CustomSprite>();
    sack->setTouchable(false);
    // The parts of an earlier sack start again as new ones: the sparkle
    // from its first frame.
    m_sackSparkle->setCurrentFrame(0);
    m_sackSparkle->play();
    sack->addChild(m_sackPicture);
    sack->addChild(m_sackSparkle);
    // Has to follow the discard above: the sparkle is often the same object as the earlier sack's,
    // and a later discard would take it off the juggler again.
    qp::defaultJuggler().add(m_sackSparkle);
    sack->setScale(SACK_SCALE);
    sack->setPosition(m_sackX, m_sackY);
    sack->object.set("coin", coin);
    sprite->addChild(sack);
    m_bagOfCoin = sack;
    m_bagSparkle = m_sackSparkle;
}

// Does nothing without a sack. The parts stay in m_sackPicture and m_sackSparkle, ready for the
// next one.
void ZL_SlotVariable::discardBagOfCoin() {
    if (m_bagSparkle) qp::defaultJuggler().remove(m_bagSparkle.get());
    if (m_bagOfCoin) m_bagOfCoin->removeFromParent();
    m_bagSparkle.reset();
    m_bagOfCoin.reset();
}

void ZL_SlotVariable::clicked() {
    if (!m_bagOfCoin) return;
    // Read before the discard, because the amount lives on the sack itself. With 12.7 the label is
    // made from 12 while 12.7 is added.
    const double coin = bagOfCoinGold();
    showFloatingLabel("+" + ZL_Static::convertNum(std::floor(coin)));
    ZL_Status::goldIncrease(coin);
    discardBagOfCoin();
    ZL_Sound::playCoinSfx();
}

void ZL_SlotVariable::showFloatingLabel(const std::string& text) {
    if (!sprite) return;
    auto label = std::make_shared<qp::Sprite>();
    label->setTouchable(false);
    auto coin = std::make_shared<qp::Image>(ZL_World::textureIfPresent("objCoin"));
    auto amount = std::make_shared<qp::ui::Label>(text);
    label->addChild(coin);
    label->addChild(amount);
    amount->setPosition(coin->width() + 2 * ZL_World::SCALE, (coin->height() - amount->height()) / 2);
    const qp::Rect box = label->bounds(label.get());
    // Subtracting box.x and box.y cancels any offset of the content from the label's own origin: a
    // box 40 wide starting at -2 needs x = 12 + 2 = 14.
    label->setPosition((SLOT_SIZE - box.width) / 2 - box.x, (SLOT_SIZE - box.height) / 2 - box.y);
    sprite->addChild(label);
    qp::defaultJuggler()
        .tween(label, LABEL_RISE_SECONDS)
        ->animate("y", label->y() - LABEL_RISE)
        .onComplete([label] {
            qp::defaultJuggler().delayCall([label] { label->removeFromParent(); }, LABEL_STAY_SECONDS);
        });
}
