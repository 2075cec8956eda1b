/*
 * Sends a rat across the play field now and then, trailing fading holes, and opens a bonus when
 * the player holds a finger on it long enough. update() ages the holes and the open bag first,
 * then hides the rat where the tutorial or the bonus state rules it out, counts the wait to the
 * next crossing, or advances the hold and the walk. The picture is one static clip shared by
 * successive instances, while the touch listener, tweens and holes belong to the instance, whose
 * destructor takes them away again.
 */
#include "p_entity/ZL_MoleRat.h"

#include <cmath>
#include <numbers>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_Arc.h"
#include "p_util/ZL_CustomClip.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Shape.h"
#include "qp/display/TextField.h"
#include "qp/input/TouchEvent.h"

namespace {

constexpr double FADE_SECONDS = 2;
constexpr double BAG_SLIDE_SECONDS = 0.5;
constexpr double BAG_SCALE = 2;
constexpr double BAG_REST_Y = 100;
constexpr double BAG_ABOVE_TOUCH = 130;
constexpr double HOLE_SPACING = 12;
constexpr double LEAVE_MARGIN = 10;
constexpr double BAND_TOP = 300, BAND_BOTTOM_MARGIN = 80;
constexpr int32_t LATER_WAIT_MIN = 20000, LATER_WAIT_SPREAD = 30000;

// The plate under "HOLD" (its nine-slice border) and the label's margin on it.
constexpr double TAG_BORDER = 3;
constexpr double TAG_PAD_X = 3, TAG_PAD_Y = 1;

// The property record of a hole.
const std::string LIFE_TIME = "lifeTime", LIFE_TIME_COUNTER = "lifeTimeCounter";

}  // namespace

ZL_MoleRat::ZL_MoleRat(const std::shared_ptr<qp::DisplayObjectContainer>& ratLayer,
                       const std::shared_ptr<qp::DisplayObjectContainer>& holeLayer, std::function<void()> openBonus)
    : m_openBonus(std::move(openBonus)) {
    const double s = ZL_World::S();
    m_minY = BAND_TOP * s;
    m_maxY = ZL_World::GAME_HEIGHT - BAND_BOTTOM_MARGIN * s;

    // Made once and kept for the next instance; resetClassWide() lets it go.
    if (!s_clip) {
        s_clip = std::make_shared<ZL_CustomClip>(ZL_World::textures("GiftRat"), 12);
        s_clip->setName(className());
    }
    // The pivot sits at the picture's middle, so mirroring and turning keep the rat where it is;
    // without a picture it is 0.
    s_clip->setPivotX(s_clip->texture() ? s_clip->texture()->width() / 2 : 0);
    s_clip->setPivotY(s_clip->texture() ? s_clip->texture()->height() / 2 : 0);
    s_clip->setTouchable(true);
    s_clip->play();
    qp::defaultJuggler().add(s_clip);
    // Away until its first wait is over.
    s_clip->setVisible(false);
    s_clip->setAlpha(1);
    ratLayer->addChild(s_clip);
    m_touchListener = s_clip->addEventListener(
        qp::Event::TOUCH, [this](qp::Event& e) { onMoleTouched(static_cast<qp::TouchEvent&>(e)); });

    m_holeSprite = std::make_shared<qp::Sprite>();
    m_holeSprite->setName("moleHoles");
    m_holeSprite->setTouchable(false);
    holeLayer->addChild(m_holeSprite);

    m_bagSprite = std::make_shared<qp::Sprite>();
    m_bagSprite->setName("moleBag");
    m_bagSprite->setTouchable(false);
    m_bagSprite->setScale(BAG_SCALE * s);
    m_shape = std::make_shared<qp::Shape>();
    m_shape->setName("molePie");
    m_bagOpen = std::make_shared<qp::Image>(ZL_World::texture("icon_MoleBagOpen"));
    m_bagOpen->setName("moleBagOpen");
    m_bagClosed = std::make_shared<qp::Image>(ZL_World::texture("icon_MoleBagClosed"));
    m_bagClosed->setName("moleBagClosed");
    m_holdLabel = std::make_shared<qp::TextField>("HOLD", ZL_Static::bitmapFontRedFormat);
    m_holdLabel->setName("moleHold");
    // A light tag under the red word, so it reads on any soil.
    const double b = TAG_BORDER;
    m_holdTag = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg_MoleHoldTag"), qp::Rect{b, b, b, b});
    m_holdTag->setName("moleHoldTag");
    m_shape->setPosition(m_bagClosed->width() / 2, m_bagClosed->height() / 2);
    // The open bag is centred on the closed one with both bottoms on one line, so the swap does
    // not make it jump: 40 by 50 closed and 44 by 60 open put it at -2, -10.
    m_bagOpen->setPosition((m_bagClosed->width() - m_bagOpen->width()) / 2,
                           m_bagClosed->height() - m_bagOpen->height());
    // Later parts lie over earlier ones: the pie behind the bags, the tag behind its word.
    for (const std::shared_ptr<qp::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<qp::DisplayObject>>{m_shape, m_bagOpen, m_bagClosed, m_holdTag,
                                                                   m_holdLabel})
        m_bagSprite->addChild(part);
    ZL_Static::layerMenuBar->addChild(m_bagSprite);
    m_bagOpen->setVisible(false);
    m_bagClosed->setVisible(false);
    showHold(false);
    m_bagSprite->setPosition((ZL_World::GAME_WIDTH - m_bagSprite->width()) / 2, BAG_REST_Y * s);

    // Set to 0 so that the first reset turns it to 1: the first crossing the
    // player sees goes from left to right.
    m_direction = 0;
    reset();
}

ZL_MoleRat::~ZL_MoleRat() {
    // The fade and the bag's slide call back into this object when they finish, so they must not
    // outlive it.
    qp::defaultJuggler().removeByOwner(this);
    if (s_clip) {
        s_clip->removeEventListener(m_touchListener);
        qp::defaultJuggler().removeTweens(s_clip.get());
        qp::defaultJuggler().remove(s_clip.get());
        s_clip->removeFromParent();
    }
    for (auto& hole : m_holes) ZL_ObjectPooler::saveBlackHole(std::move(hole));
    m_holes.clear();
    // The pooled holes still in the layer, hidden, leave it with the live ones.
    m_holeSprite->removeChildren();
    m_holeSprite->removeFromParent();
    m_bagSprite->removeFromParent();
}

// A faded-out rat keeps its visible flag, so the alpha is checked as well.
bool ZL_MoleRat::isShowing() { return s_clip && s_clip->visible() && s_clip->alpha() > 0; }

void ZL_MoleRat::resetClassWide() {
    if (s_clip) {
        qp::defaultJuggler().remove(s_clip.get());
        s_clip->removeFromParent();
    }
    s_clip.reset();
}

double ZL_MoleRat::ratWidth() const { return s_clip->width(); }

// From 200 to 399 ms: a draw of 0.8125 gives 8125, which is 125 over a multiple of 200, so 325.
int32_t ZL_MoleRat::drawActionDelay() { return qp::toInt32(200 + std::fmod(qp::Random::next() * 10000, 200)); }

// The size stays below the range and a second draw picks the side, negative when even. With a
// range of 5, a draw of 0.28125 gives 2812.5 and so 2.5; a second draw of 0.5 gives 50, so the
// result is -2.5 degrees.
double ZL_MoleRat::drawTurn(double range) {
    double a = std::fmod(qp::Random::next() * 10000, range);
    if (qp::toInt32(qp::Random::next() * 100) % 2 == 0) a = -a;
    return a;
}

// Picture and heading turn together, otherwise the rat would walk at an angle to the way it faces.
void ZL_MoleRat::turn(double degrees) {
    s_clip->setRotation(s_clip->rotation() + degrees);
    m_dirVector.rotate(degrees);
}

// ---------------------------------------------------------------- a crossing

void ZL_MoleRat::reset() {
    m_direction = m_direction == 0 ? 1 : 0;
    const double s = ZL_World::S();
    // The picture faces left; going right it is mirrored.
    s_clip->setRotation(0);
    s_clip->setScaleX(m_direction == 0 ? -s : s);
    s_clip->setScaleY(s);
    s_clip->setX(m_direction == 0 ? -ratWidth() : ZL_World::GAME_WIDTH + ratWidth());
    // With a band from 300 to 720, a draw of 0.75 gives 750, which wraps to 330 within the 420
    // between the edges, so the rat starts at 630.
    s_clip->setY(m_minY + std::fmod(qp::Random::next() * 1000, m_maxY - m_minY));
    m_actionDelay = drawActionDelay();
    m_dirVector.Set(m_direction == 0 ? 1 : -1, 0);
    m_arrived = false;
    turn(drawTurn(EDGE_TURN));
}

void ZL_MoleRat::update(int elapsedTime) {
    if (!s_clip) return;
    updateHoles(elapsedTime);
    updateBagVisible(elapsedTime);

    // The early return also holds the wait: the timer stands still until the rat may come again.
    // m_moleHide makes the hiding start once, not on each frame.
    if (ZL_Status::tutorialCounter <= 3 || ZL_Status::bonusActive || !ZL_Static::bonusMenuBar) {
        if (!m_moleHide) hideClip();
        m_moleHide = true;
        return;
    }

    if (m_moleHide) {
        m_moleTimerCounter += elapsedTime;
        if (m_moleTimerCounter >= m_moleTimer) {
            m_moleTimerCounter = 0;
            // Drawn now for the hiding after this crossing: a draw of 0.5 gives 5000000, which is
            // 20000 over a multiple of 30000, so the wait is 40000 ms.
            m_moleTimer =
                qp::toInt32(std::fmod(qp::Random::next() * 10000000, LATER_WAIT_SPREAD)) + LATER_WAIT_MIN;
            // A fade still running from the last hiding must not take the
            // new crossing away.
            qp::defaultJuggler().removeTweens(s_clip.get());
            m_fading = false;
            reset();
            s_clip->setVisible(true);
            s_clip->setAlpha(1);
            m_moleHide = false;
        }
    }

    if (!m_moleHide) {
        updateMoleTouched(elapsedTime);
        // A touched rat stands still, which lets the player keep the finger on it.
        if (s_clip->stage() && !m_arrived && !m_moleTouched) move(elapsedTime);
    }
}

void ZL_MoleRat::hideClip() {
    if (m_fading) return;
    m_fading = true;
    auto tween = qp::defaultJuggler().tween(s_clip, FADE_SECONDS, qp::Transition::Linear, this);
    tween->fadeTo(0);
    tween->onComplete([this] {
        m_fading = false;
        // The clip is still flagged visible at alpha 0, so it is parked beyond the left edge until
        // reset() places it.
        s_clip->setX(-ratWidth());
    });
}

void ZL_MoleRat::move(int elapsedTime) {
    const double s = ZL_World::S();
    const double v = std::trunc(SPEED * s);
    m_actionDelay -= elapsedTime;
    s_clip->setX(s_clip->x() + v * m_dirVector.x * elapsedTime / 1000);
    s_clip->setY(s_clip->y() + v * m_dirVector.y * elapsedTime / 1000);
    // Counts the way walked, whatever the heading. At v = 50 a frame of 20 ms adds 1, so at scale
    // 1 a hole comes after 12 such frames. A long frame still makes one hole, as the surplus is
    // dropped.
    m_holeDistance += v * elapsedTime / 1000;
    if (m_holeDistance >= HOLE_SPACING * s) {
        m_holeDistance = 0;
        makeHole();
    }
    // The edge check comes before the wandering: it draws a fresh delay of at least 200 ms, so the
    // heading it sets is not bent in the same frame.
    keepInBand();
    wander();
    checkLeft();
}

void ZL_MoleRat::makeHole() {
    const double s = ZL_World::S();
    std::shared_ptr<ZL_CustomImage> hole = ZL_ObjectPooler::getBlackHole();
    if (!hole) hole = std::make_shared<ZL_CustomImage>(ZL_World::texture("BlackHole"));
    // A hole from the pool still carries its last use, so scale, age, alpha and visibility are all
    // set again.
    hole->setScale(s);
    hole->setPivotX(hole->texture() ? hole->texture()->width() / 2 : 0);
    hole->setPivotY(hole->texture() ? hole->texture()->height() / 2 : 0);
    hole->setTouchable(false);
    hole->setPosition(s_clip->x() + HOLE_SPACING * s * m_dirVector.x, s_clip->y() + HOLE_SPACING * s * m_dirVector.y);
    // Written as int32_t because updateHoles() asks for that type; a hole lacking either entry
    // would neither fade nor go away.
    hole->object.set(LIFE_TIME_COUNTER, int32_t{0});
    hole->object.set(LIFE_TIME, int32_t{HOLE_LIFE});
    hole->setAlpha(1);
    hole->setVisible(true);
    // On top of the holes before it; one that was already in this layer only
    // moves there.
    m_holeSprite->addChild(hole);
    m_holes.push_back(std::move(hole));
}

void ZL_MoleRat::keepInBand() {
    // At an edge the heading is set, not turned: whatever small turns came
    // before, the rat leaves the edge at exactly 30 degrees into the band.
    double angle = 0;
    if (s_clip->y() < m_minY) {
        s_clip->setY(m_minY);
        // The sign flips with the direction, because a turn that tips a right-going heading
        // downwards tips a left-going one upwards.
        angle = m_direction == 1 ? -EDGE_TURN : EDGE_TURN;
    } else if (s_clip->y() > m_maxY) {
        s_clip->setY(m_maxY);
        angle = m_direction == 1 ? EDGE_TURN : -EDGE_TURN;
    } else {
        return;
    }
    s_clip->setRotation(angle);
    m_dirVector.Set(m_direction == 1 ? -1 : 1, 0);
    m_dirVector.rotate(angle);
    m_actionDelay = drawActionDelay();
}

void ZL_MoleRat::wander() {
    if (m_actionDelay > 0) return;
    turn(drawTurn(5));
    m_actionDelay = drawActionDelay();
}

void ZL_MoleRat::checkLeft() {
    // reset() starts the rat one width outside the screen, so the limit lies a little further out,
    // or a new crossing could end at once. With a screen of 480, a rat of 60 and scale 1, it
    // starts at 540 and has left past 550.
    const double margin = ratWidth() + LEAVE_MARGIN * ZL_World::S();
    if (s_clip->x() > ZL_World::GAME_WIDTH + margin || s_clip->x() < -margin) destroy();
}

void ZL_MoleRat::moveWithGround(double distance) {
    // The band does not move with the ground: a rat pushed past an edge is put back on it by the
    // next move().
    if (s_clip && s_clip->stage()) s_clip->setY(s_clip->y() + distance);
    moveHoles(distance);
}

void ZL_MoleRat::moveHoles(double distance) {
    for (const auto& hole : m_holes) hole->setY(hole->y() + distance);
}

void ZL_MoleRat::updateHoles(int elapsedTime) {
    // Backwards, since erasing a hole shifts those behind it, which have been dealt with already.
    for (size_t i = m_holes.size(); i-- > 0;) {
        ZL_CustomImage& hole = *m_holes[i];
        int32_t* age = hole.object.get<int32_t>(LIFE_TIME_COUNTER);
        const int32_t* life = hole.object.get<int32_t>(LIFE_TIME);
        if (!age || !life) continue;
        *age += elapsedTime;
        // A quarter of its life gone leaves an alpha of 0.75.
        hole.setAlpha(1 - static_cast<double>(*age) / *life);
        if (*age >= *life) {
            std::shared_ptr<ZL_CustomImage> done = std::move(m_holes[i]);
            m_holes.erase(m_holes.begin() + static_cast<std::ptrdiff_t>(i));
            // Off the display but kept in the layer, hidden: taking it back
            // from the pool then costs no display events (and no allocation).
            // A hole another layer takes from the pool moves there.
            done->setVisible(false);
            ZL_ObjectPooler::saveBlackHole(std::move(done));
        }
    }
}

// ---------------------------------------------------------------- the hold and the bag

void ZL_MoleRat::onMoleTouched(qp::TouchEvent& e) {
    if (const qp::Touch* began = e.getTouch(s_clip.get(), qp::TouchPhase::Began)) {
        m_holdLabel->setFormat(ZL_Static::bitmapFontRedFormat);
        // The tag takes its place and size from the label, so the label is laid out first: a word
        // 40 by 10 gets a tag of 46 by 12.
        m_holdLabel->setPosition((m_bagClosed->width() - m_holdLabel->textWidth()) / 2, m_bagClosed->height());
        m_holdTag->setPosition(m_holdLabel->x() - TAG_PAD_X, m_holdLabel->y() - TAG_PAD_Y);
        m_holdTag->setSize(m_holdLabel->textWidth() + 2 * TAG_PAD_X, m_holdLabel->textHeight() + 2 * TAG_PAD_Y);
        m_bagSprite->setPosition(began->globalX - m_bagSprite->width() / 2,
                                 began->globalY - BAG_ABOVE_TOUCH * ZL_World::S());
        m_moleTouched = true;
        m_moleTouchedCounter = 0;
        ZL_Sound::playClickSfx();
        showHold(true);
        m_bagClosed->setVisible(true);
        m_shape->setVisible(true);
    } else if (e.getTouch(s_clip.get(), qp::TouchPhase::Ended)) {
        m_moleTouched = false;
        m_bagClosed->setVisible(false);
        m_shape->setVisible(false);
        showHold(false);
    }
}

void ZL_MoleRat::showHold(bool shown) {
    m_holdLabel->setVisible(shown);
    m_holdTag->setVisible(shown);
}

void ZL_MoleRat::updateMoleTouched(int elapsedTime) {
    // While the open bag is still showing, a hold does not count and falls through to the reset
    // below.
    if (m_moleTouched && !m_bagOpen->visible()) {
        m_moleTouchedCounter += elapsedTime;
        const double progress = m_moleTouchedCounter * 100.0 / HOLD_TIME;
        drawCircle(qp::toInt32(progress));
        if (progress < 100) return;
        m_moleTouchedCounter = 0;
        m_bagClosed->setVisible(false);
        m_shape->setVisible(false);
        showHold(false);
        m_bagOpen->setVisible(true);
        m_bagVisibleCounter = 0;
        m_moleTouched = false;
        // The callback comes last, when the hold is over and the bag's time has started, so it
        // finds both settled.
        if (m_openBonus) m_openBonus();
        return;
    }
    // Letting go before the bag opens loses the progress.
    showHold(false);
    m_bagClosed->setVisible(false);
    m_shape->setVisible(false);
    m_moleTouchedCounter = 0;
}

void ZL_MoleRat::updateBagVisible(int elapsedTime) {
    if (!m_bagOpen->visible()) return;
    m_bagVisibleCounter += elapsedTime;
    if (m_bagVisibleCounter < OPEN_BAG_TIME) return;
    // The open bag stays visible while it slides up, so the count starts afresh here; resetBag()
    // hides it when the tween is done.
    m_bagVisibleCounter = 0;
    auto tween = qp::defaultJuggler().tween(m_bagSprite, BAG_SLIDE_SECONDS, qp::Transition::CircIn, this);
    tween->to("y", -m_bagSprite->height());
    tween->onComplete([this] { resetBag(); });
}

void ZL_MoleRat::resetBag() {
    // Back to the resting height, now hidden. The x stays where the last touch put it, as the next
    // touch sets both.
    m_bagSprite->setY(BAG_REST_Y * ZL_World::S());
    m_bagOpen->setVisible(false);
    m_bagClosed->setVisible(false);
    m_shape->setVisible(false);
    showHold(false);
}

void ZL_MoleRat::drawCircle(int32_t percentage) {
    // Redrawn when the whole percentage changes, not on each frame: 25 gives a sweep of a quarter
    // turn, and 0 leaves the shape empty.
    if (percentage == m_lastProgress) return;
    m_lastProgress = percentage;
    qp::Graphics& g = m_shape->graphics();
    g.clear();
    if (percentage <= 0) return;
    g.lineStyle(1, PIE_COLOR, 1);
    g.beginFill(PIE_COLOR, 1);
    ZL_Arc::drawArc(g, 0, 0, 0, 2 * std::numbers::pi * percentage / 100, PIE_RADIUS, 1);
    g.endFill();
}
