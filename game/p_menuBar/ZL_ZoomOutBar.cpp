/*
 * Builds a full-screen view of a planet with a depth gauge on it and turns touches on the planet
 * into damage to the current layer. The marks and props are children of the planet layer, so
 * resize moves and scales them together with the planet, while the sky, the haze and the floating
 * labels sit on m_sprite. While the view is visible, update reads ZL_Status afresh and redraws the
 * marks only when a value has changed. A touch writes its damage and gold straight back to
 * ZL_Status. show hides the digging screen's display, and both hide and destroy bring it back.
 */
#include "p_menuBar/ZL_ZoomOutBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_particle/ZL_ParticleGenerator.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Shape.h"
#include "qp/display/TextField.h"
#include "qp/input/TouchEvent.h"

namespace {

constexpr uint32_t LINE_COLOR = 0xFFFFFF, DOT_COLOR = 0xF6C433, DOT_RIM = 0x1B1325;
// bg_DepthLabel is 8 x 8 with a 3-pixel rim; the texts stand this far inside it.
const qp::Rect PLATE_GRID{3, 3, 2, 2};
constexpr double PLATE_PAD_X = 4, PLATE_PAD_Y = 2;
// A placeholder height for the planet while its picture is missing.
constexpr double NO_PLANET_HEIGHT = 200;

// The order matters: makeAccessories picks an entry by index and treats index 2 and up as a cloud,
// which flies farther out and slower.
const char* const PROP_TEXTURES[] = {"bg_ufo", "bg_bird", "bg_SkyCloud01", "bg_SkyCloud02"};

std::shared_ptr<qp::TextField> markText(const std::string& text, const qp::TextFormat& format) {
    auto t = std::make_shared<qp::TextField>(text, format);
    t->setTouchable(false);
    return t;
}

std::shared_ptr<qp::NineSliceImage> plate() {
    auto p = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg_DepthLabel"), PLATE_GRID);
    p->setTouchable(false);
    return p;
}

// The plate under a text block from (x, top) to (x + w, top + h).
void fitPlate(qp::NineSliceImage& p, double x, double top, double w, double h) {
    p.setPosition(x - PLATE_PAD_X, top - PLATE_PAD_Y);
    p.setSize(w + 2 * PLATE_PAD_X, h + 2 * PLATE_PAD_Y);
}

}  // namespace

// NaN is unequal to every number, itself included, so the first updateMarks finds both values
// changed and lays out every mark.
ZL_ZoomOutBar::ZL_ZoomOutBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState),
      m_shownDepth(std::numeric_limits<double>::quiet_NaN()),
      m_shownDepthMax(std::numeric_limits<double>::quiet_NaN()) {}

// Defined here because the header only declares ZL_MenuFrame, and the unique_ptr needs the full
// type to delete it.
ZL_ZoomOutBar::~ZL_ZoomOutBar() = default;

// With a planet 200 high, top is -90 and reach 90: half of depthMax gives -45, the full depthMax
// gives 0 (the centre), and three times depthMax is held at 1.9 and gives 81, still inside the
// planet's lower edge at 100.
double ZL_ZoomOutBar::depthY(double depth, double depthMax, double planetHeight) {
    const double top = -planetHeight / 2 + SURFACE_INSET;
    const double reach = -top;
    double ratio = depth / depthMax;
    if (ratio > RATIO_CAP) ratio = RATIO_CAP;
    return top + reach * ratio;
}

double ZL_ZoomOutBar::planetHeight() const {
    return m_planet && m_planet->texture() ? m_planet->texture()->height() : NO_PLANET_HEIGHT;
}

// Children are added back to front. The planet layer gets its scale here but its position only in
// resize.
void ZL_ZoomOutBar::initSprite() {
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH, h = ZL_World::GAME_HEIGHT;

    // Takes every touch that misses the planet, so none reaches the ground.
    m_background = std::make_shared<qp::Image>(ZL_World::texture("bg_sky2"));
    m_background->setName("zoomSky");
    m_background->setWidth(w);
    m_background->setHeight(h);
    m_sprite->addChild(m_background);

    m_planetLayer = std::make_shared<qp::Sprite>();
    m_planetLayer->setName("zoomPlanetLayer");
    m_planetLayer->setScale(s);
    m_sprite->addChild(m_planetLayer);
    m_planet = std::make_shared<qp::Image>(ZL_World::texture("bg_planet"));
    m_planet->setName(PLANET_NAME);
    // Read only after m_planet is made, since planetHeight takes the height from its texture.
    const double ph = planetHeight();
    const double pw = m_planet->texture() ? m_planet->texture()->width() : ph;
    // Half the size up and to the left puts the planet's centre on the layer's origin, from which
    // every mark and prop is measured.
    m_planet->setPosition(-std::round(pw / 2), -std::round(ph / 2));
    m_planetLayer->addChild(m_planet);

    // The marks take no touches: a touch on them that misses the planet
    // lands on the sky.
    m_lineDown = std::make_shared<qp::Quad>(LINE_WIDTH, 0, LINE_COLOR);
    m_lineFoot = std::make_shared<qp::Quad>(MARK_STROKE, LINE_WIDTH, LINE_COLOR);
    m_dot = std::make_shared<qp::Shape>();
    m_dot->graphics().lineStyle(1, DOT_RIM);
    m_dot->graphics().beginFill(DOT_COLOR);
    m_dot->graphics().drawCircle(0, 0, DOT_RADIUS);
    m_dot->graphics().endFill();
    m_pointer = std::make_shared<qp::Image>(ZL_World::texture("DepthPointer"));
    m_pointer->setName("DepthPointer");
    m_herePlate = plate();
    m_hereText = markText(YOU_ARE_HERE, ZL_Static::bitmapFontDepthFormat);
    m_depthText = markText("0 m", ZL_Static::bitmapFontDepthFormat);
    m_centreTick = std::make_shared<qp::Quad>(MARK_STROKE, LINE_WIDTH, LINE_COLOR);
    m_centrePlate = plate();
    m_centreText = markText("Earth's Center\n0 m", ZL_Static::bitmapFontSkyRightFormat);
    // The order of this list is the drawing order: each plate stands before its texts so that it
    // lies under them, and the dot comes after the line it ends.
    for (const std::shared_ptr<qp::DisplayObject>& mark :
         std::initializer_list<std::shared_ptr<qp::DisplayObject>>{m_lineDown, m_lineFoot, m_dot, m_pointer,
                                                                   m_herePlate, m_hereText, m_depthText, m_centreTick,
                                                                   m_centrePlate, m_centreText}) {
        mark->setTouchable(false);
        m_planetLayer->addChild(mark);
    }
    // Covers x from -30 to 0 at the height of the centre. The centre is the layer's origin, so
    // this mark never has to move again.
    m_centreTick->setPosition(-MARK_STROKE, -LINE_WIDTH / 2);

    // Props hang outside the planet's edge but are still descendants of the planet layer, so a
    // touch on one would dig if they took touches.
    m_propLayer = std::make_shared<qp::Sprite>();
    m_propLayer->setTouchable(false);
    m_planetLayer->addChild(m_propLayer);

    // The haze over the lower half: its upper half is clear, so only the
    // lowest quarter of the screen is drawn (blending is what a frame of
    // the view spends most on).
    m_foreground = std::make_shared<qp::Image>(ZL_World::texture("bg_grad01"));
    m_foreground->setTouchable(false);
    m_foreground->setWidth(w);
    m_foreground->setHeight(h / 4);
    m_foreground->setPosition(0, h - h / 4);
    m_sprite->addChild(m_foreground);

    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->createBackButton();
    m_frame->createGoldDiamond(ZL_MenuFrame::FirstCell::Gold, false);
    m_frame->createDensityCell();
    m_frame->currencySprite()->setName("valueBlock");
}

// Each prop takes five draws from the shared random source in a fixed order: kind, extra distance,
// angle, speed and direction. Adding, dropping or reordering a draw changes every number the game
// draws afterwards.
void ZL_ZoomOutBar::makeAccessories() {
    const double h = planetHeight();
    for (int i = 0; i < PROP_COUNT; ++i) {
        // A whole number from 0 to 3: a draw of 0.5037 gives 503.7, whose remainder by 4 is 3.7,
        // so the kind is 3, a cloud.
        const int kind = qp::toInt32(std::fmod(qp::Random::next() * 1000, 4));
        const bool cloud = kind >= 2;
        const double r = std::fmod(qp::Random::next() * 10000, 20);
        const double angle = qp::toInt32(std::fmod(qp::Random::next() * 10000, 360));
        // Degrees per second, below 5 for a cloud and below 20 for the others. An exact 0 becomes
        // 5 so that no prop stands still.
        double speed = std::fmod(qp::Random::next() * 1000, cloud ? 5 : 20);
        if (speed == 0) speed = 5;
        if (qp::toInt32(std::fmod(qp::Random::next() * 1000, 2)) == 1) speed = -speed;

        auto prop = std::make_shared<ZL_CustomImage>(ZL_World::texture(PROP_TEXTURES[std::clamp(kind, 0, 3)]));
        prop->setTouchable(false);
        // Hung from the planet's centre by its own centre line, its outer
        // edge this far out; it turns about the centre.
        const double distance = h / 2 + 30 + (cloud ? 20 : 0) + r;
        prop->setPivotX(prop->texture() ? prop->texture()->width() / 2 : 0);
        // The position stays at the origin, so the pivot lies on the planet's centre and turning
        // alone carries the prop round. For a planet 200 high, a saucer's or bird's top edge is
        // 130 to 150 units out, a cloud's 150 to 170.
        prop->setPivotY(distance);
        prop->setRotation(angle);
        // Kept on the image itself; update reads it back under the same key.
        prop->object.set("speed", speed);
        m_propLayer->addChild(prop);
        m_accessories.push_back(std::move(prop));
    }
}

void ZL_ZoomOutBar::initListeners() {
    // The planet is the layer's only child that takes touches, so listening on the layer hears the
    // planet alone.
    listen(*m_planetLayer, qp::Event::TOUCH,
           [this](qp::Event& e) { onPlanetTouched(static_cast<qp::TouchEvent&>(e)); });
}

void ZL_ZoomOutBar::destroyListeners() {
    // The frame is null until initSprite has run.
    if (m_frame) m_frame->destroyListeners();
}

void ZL_ZoomOutBar::coverDiggingScreen(bool cover) {
    // The sky is opaque over the whole screen: the digging screen's display
    // beneath it goes on running but is not drawn, which halves the cost of
    // a frame on a software renderer. Only what this view hid is shown again.
    const std::shared_ptr<qp::Sprite>& screen = m_gameState ? m_gameState->sprite() : nullptr;
    if (!screen) return;
    // The flag makes a repeated call do nothing, so hide and destroy may both uncover the screen,
    // even when show never ran.
    if (cover && !m_coveringScreen && screen->visible()) {
        screen->setVisible(false);
        m_coveringScreen = true;
    } else if (!cover && m_coveringScreen) {
        screen->setVisible(true);
        m_coveringScreen = false;
    }
}

void ZL_ZoomOutBar::destroy() {
    coverDiggingScreen(false);
    // The label tweens call back with a raw pointer to this view, so they have to be gone before
    // it is.
    qp::defaultJuggler().removeByOwner(this);
    m_labels.clear();
    ZL_MenuBar::destroy();
}

void ZL_ZoomOutBar::resize() {
    if (!m_frame) return;
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH, h = ZL_World::GAME_HEIGHT;
    m_frame->resize();
    const std::shared_ptr<qp::Sprite>& block = m_frame->currencySprite();
    block->setScale(s);
    // Centres a block two scaled cells wide, on whole pixels.
    block->setPosition(std::round((w - 2 * ZL_MenuFrame::CELL_WIDTH * s) / 2),
                       std::round(ZL_MenuFrame::PANEL_TOP * s));
    m_planetLayer->setScale(s);
    m_planetLayer->setPosition(std::round(0.5 * w), std::round(0.6 * h));
}

void ZL_ZoomOutBar::show() {
    // The props draw their looks from the game's one random source when the
    // view first opens rather than at the set-up, so a run in which the view
    // never opens draws the same numbers as one without the view.
    if (m_accessories.empty()) makeAccessories();
    m_sprite->setVisible(true);
    coverDiggingScreen(true);
    if (ZL_Status::tutorialCounter == 0 || ZL_Status::tutorialCounter == 1)
        m_gameState->doSomething("makeTutorialInvisible");
    ZL_AnalyticManager::getInstance().trackScreen("Zoom Out Screen");
}

void ZL_ZoomOutBar::hide() {
    m_sprite->setVisible(false);
    coverDiggingScreen(false);
    ZL_Sound::playClickSfx();
    if (ZL_Status::tutorialCounter == 0) m_gameState->doSomething("putTutorial0");
    else if (ZL_Status::tutorialCounter == 1) m_gameState->doSomething("putTutorial1");
}

void ZL_ZoomOutBar::update(int elapsedTime) {
    // A hidden view stands still altogether: its props keep their angles and the sound counter
    // stops too.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    updateMarks();
    for (const std::shared_ptr<ZL_CustomImage>& prop : m_accessories) {
        const double speed = prop->object.value<double>("speed");
        // A speed of 12 over a step of 50 ms turns the prop by 0.6 degrees. The remainder keeps
        // the angle from growing without end; it keeps its sign, so props turning backwards hold
        // negative angles.
        prop->setRotation(std::fmod(prop->rotation() + speed * elapsedTime / 1000, 360));
    }
    // Stops growing once the delay is reached: with steps of 16 ms it rests at 112 after seven of
    // them. It starts at 0, so a touch in the first 100 ms of the first showing is silent.
    if (m_delayClickSoundCounter < m_delayClickSound) m_delayClickSoundCounter += elapsedTime;
}

// Works in two stages, each skipped while its value is unchanged: the centre's text follows
// depthMax, the line, dot, pointer and depth text follow the depth.
void ZL_ZoomOutBar::updateMarks() {
    const double depth = ZL_Status::hpCounter * ZL_Status::depthDistance;
    const double depthMax = ZL_Status::depthMax;
    if (depthMax != m_shownDepthMax) {
        m_shownDepthMax = depthMax;
        m_centreText->setText("Earth's Center\n" + ZL_Static::convertNum(depthMax) + " m");
        // Right edge CENTRE_TEXT_OFFSET left of the axis, centred on the centre.
        const double cw = m_centreText->width(), ch = m_centreText->height();
        // A text 60 wide and 21 high goes to x = -95, y = -11.
        m_centreText->setPosition(-CENTRE_TEXT_OFFSET - cw, -std::round(ch / 2));
        fitPlate(*m_centrePlate, m_centreText->x(), m_centreText->y(), cw, ch);
        // Where a depth is drawn depends on depthMax as well, so this forces the marks below to be
        // placed again even if the depth is the same.
        m_shownDepth = std::numeric_limits<double>::quiet_NaN();
    }
    const double h = planetHeight();
    m_startY = -h / 2 + SURFACE_INSET;
    m_differenceY = -m_startY;
    if (depth == m_shownDepth) return;
    m_shownDepth = depth;
    const double y = depthY(depth, depthMax, h);

    // Down the axis from the surface mark (none when the two meet), then a
    // stroke to the right.
    const double from = std::min(m_startY, y), to = std::max(m_startY, y);
    m_lineDown->setVisible(to > from);
    m_lineDown->setPosition(-LINE_WIDTH / 2, from);
    m_lineDown->setHeight(to - from);
    m_lineFoot->setPosition(0, y - LINE_WIDTH / 2);
    m_dot->setPosition(0, y);
    m_pointer->setPosition(POINTER_OFFSET - m_pointer->width() / 2, y - m_pointer->height() / 2);

    // Set before the plate is fitted, because the plate takes its width from the wider of the two
    // texts.
    m_depthText->setText(ZL_Static::convertNum(depth) + " m");
    // This text ends at y and the depth begins there, so the pair meets level with the pointer.
    m_hereText->setPosition(TEXT_OFFSET, y - m_hereText->height());
    m_depthText->setPosition(TEXT_OFFSET, y);
    fitPlate(*m_herePlate, TEXT_OFFSET, m_hereText->y(), std::max(m_hereText->width(), m_depthText->width()),
             m_hereText->height() + m_depthText->height());
}

void ZL_ZoomOutBar::onPlanetTouched(qp::TouchEvent& e) {
    // Holds the layer's touches in every phase, so a finger already resting on the planet counts
    // in n although it does not dig again.
    const std::vector<const qp::Touch*> touches = e.getTouches(m_planetLayer.get());
    const size_t n = touches.size();
    int32_t particles = 2;
    bool first = true;
    for (const qp::Touch* touch : touches) {
        if (touch->phase != qp::TouchPhase::Began) continue;
        // Done once per event: fingers landing together make one sound at most and share one
        // particle count.
        if (first) {
            first = false;
            if (m_delayClickSoundCounter >= m_delayClickSound) {
                m_delayClickSoundCounter = 0;
                ZL_Sound::playDigSfx();
            }
            // One touch gives 2 particles and two give 1 each; three would truncate to 0, so the
            // count is held at 1.
            particles = std::max<int32_t>(1, qp::toInt32(2.0 / static_cast<double>(n)));
        }
        digAt(touch->globalX, touch->globalY, particles);
    }
}

void ZL_ZoomOutBar::digAt(double x, double y, int32_t particles) {
    ZL_ParticleGenerator::createCoinParticle(particles, x, y, 1);
    double damage = std::floor(ZL_Status::dpc);
    // A damaged total must not poison the layer.
    if (!std::isfinite(damage) || damage < 0) damage = 0;
    ZL_Status::rollCritical(damage);
    std::string text = "-" + ZL_Static::convertNum(damage) + " density";
    // Drawn on every tap, whether or not gold can come, so the number of draws here does not
    // depend on the chance.
    const double chance = qp::Random::next();
    // The test above 0 is needed because a draw of exactly 0 would otherwise win at a chance of 0.
    if (ZL_Status::allGPCChance > 0 && chance <= ZL_Status::allGPCChance) {
        // A tenth of what is left of the layer before this tap, unrounded.
        const double gold = ZL_Status::hp * 0.1;
        if (std::isfinite(gold) && gold > 0) {
            // With 37 left of the layer, 3.7 is paid while the label shows 3.
            ZL_Status::goldIncrease(gold);
            text += "\n+" + ZL_Static::convertNum(std::floor(gold)) + " Gold";
        }
    }
    addLabel(text, x, y);
    // Tested again because the critical roll comes after the first check. It has to follow the
    // gold above, which is reckoned from hp before this tap. hp may fall below zero here; breaking
    // the layer is left to the play state.
    if (std::isfinite(damage)) ZL_Status::hp -= damage;
    ZL_Status::clickIncrease(1);
}

void ZL_ZoomOutBar::addLabel(const std::string& text, double x, double y) {
    const double s = ZL_World::screenScale();
    auto label = std::make_shared<qp::TextField>(text, ZL_Static::bitmapFontGoldFormat);
    label->setTouchable(false);
    label->setScale(s);
    // Touches come in screen coordinates, while the label is a child of m_sprite.
    const qp::Point p = m_sprite->globalToLocal({x, y});
    label->setPosition(p.x, p.y);
    m_sprite->addChild(label);
    m_labels.push_back(label);
    // Owned by this view, which is how destroy finds and removes it.
    auto tween = qp::defaultJuggler().tween(label, LABEL_SECONDS, qp::DEFAULT_TRANSITION, this);
    tween->to("y", p.y - LABEL_RISE * s);
    // Held weakly so that the callback does not keep the label alive; if it is already gone,
    // nothing is left to remove.
    std::weak_ptr<qp::TextField> weak = label;
    tween->onComplete([this, weak] {
        std::shared_ptr<qp::TextField> l = weak.lock();
        if (!l) return;
        l->removeFromParent();
        m_labels.erase(std::remove(m_labels.begin(), m_labels.end(), l), m_labels.end());
    });
}
