/*
 * Shows queued artifacts one at a time on a single card. The frame update opens the head of the
 * queue whenever the root sprite is invisible, and both buttons end in close(), whose finished
 * tween hides the sprite and so lets the next artifact in. m_closing tells a shrinking card from
 * one that is up. The tweens scale m_cardGroup while the screen scale sits on m_card inside it, so
 * a layout during an animation does not disturb it.
 */
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"

namespace {

constexpr double RIM = 1;
using Bar = ZL_ShowCollectibleDescPopUpBar;
// CLOSE at the card's bottom right, EQUIP left of it.
constexpr double BUTTON_Y = Bar::CARD_HEIGHT - Bar::MARGIN - Bar::BUTTON_HEIGHT;
constexpr double CLOSE_X = Bar::CARD_WIDTH - Bar::MARGIN - Bar::BUTTON_WIDTH;
constexpr double EQUIP_X = CLOSE_X - Bar::BUTTON_GAP - Bar::BUTTON_WIDTH;

}  // namespace

ZL_ShowCollectibleDescPopUpBar::ZL_ShowCollectibleDescPopUpBar(Parent parent, ZL_GameState* gameState)
    : ZL_CollectibleDescBar(std::move(parent), gameState, METRICS) {}

void ZL_ShowCollectibleDescPopUpBar::initSprite() {
    // Takes every touch that misses the card, whatever its alpha.
    m_dimLayer = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_dimLayer->setName("dimLayer");
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_sprite->addChild(m_dimLayer);
    m_cardGroup = std::make_shared<qp::Sprite>();
    m_cardGroup->setName("cardGroup");
    m_sprite->addChild(m_cardGroup);
    m_card = std::make_shared<qp::Sprite>();
    m_cardGroup->addChild(m_card);

    auto frame = std::make_shared<qp::Sprite>();
    m_rim = std::make_shared<qp::Quad>(CARD_WIDTH, CARD_HEIGHT, RIM_COLOR);
    frame->addChild(m_rim);
    // The fill is 298 x 228 at (1, 1), so one unit of the rim quad beneath it shows on every side.
    m_background = std::make_shared<qp::Quad>(CARD_WIDTH - 2 * RIM, CARD_HEIGHT - 2 * RIM, BACKGROUND_COLOR);
    m_background->setName("background");
    m_background->setPosition(RIM, RIM);
    frame->addChild(m_background);
    buildDescription(m_card, frame);

    m_buttonClose = makeButton("buttonClose", "icon_btnCancel", "CLOSE");
    m_card->addChild(m_buttonClose);
    m_buttonEquip = makeButton("buttonEquip", "icon_btnEquip", "EQUIP");
    m_card->addChild(m_buttonEquip);
    // Invisible is the state in which update() may open a queued artifact.
    m_sprite->setVisible(false);

    // The tutorial hand points at EQUIP while the pop-up is up, and already
    // while an artifact waits for it: the lesson's step is placed when the
    // gift is queued, a frame before the pop-up opens.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    // The registered function can outlive the bar, so it locks the weak pointer before it touches
    // any member through this.
    ZL_TutorialTargets::put(ZL_TutorialTargets::ARTIFACT_POPUP_USE, [self, this]() -> std::optional<qp::Rect> {
        std::shared_ptr<ZL_MenuBar> alive = self.lock();
        if (!alive || !m_sprite->stage() || (!m_sprite->visible() && m_pendingCollectibles.empty()))
            return std::nullopt;
        return equipBoundsAtFullSize();
    });
}

// Repeats the roundings of resize() so that the result matches the settled card to the pixel. On
// an 800 x 600 screen at scale 1.5, left is 400 - 225 = 175 and top is 300 - 173 = 127. A change
// to the placement there has to be made here too.
std::optional<qp::Rect> ZL_ShowCollectibleDescPopUpBar::equipBoundsAtFullSize() const {
    // The card is laid out the same for every artifact; only the opening's
    // scale moves it, about the screen's centre.
    const double s = ZL_World::screenScale();
    const qp::Point origin = m_sprite->localToGlobal({0, 0});
    const double left = std::round(ZL_World::GAME_WIDTH / 2) - std::round(CARD_WIDTH * s / 2);
    const double top = std::round(ZL_World::GAME_HEIGHT / 2) - std::round(CARD_HEIGHT * s / 2);
    return qp::Rect{origin.x + left + EQUIP_X * s, origin.y + top + BUTTON_Y * s, BUTTON_WIDTH * s,
                    BUTTON_HEIGHT * s};
}

void ZL_ShowCollectibleDescPopUpBar::initListeners() {
    listen(*m_buttonEquip, qp::Event::TRIGGERED, [this] { gotoEquip(); });
    listen(*m_buttonClose, qp::Event::TRIGGERED, [this] { hideAnimate(); });
}

void ZL_ShowCollectibleDescPopUpBar::destroyListeners() {
    // The button exists only once initSprite() has run, so a bar that was never built does not
    // remove a target it did not register.
    if (m_buttonEquip) ZL_TutorialTargets::remove(ZL_TutorialTargets::ARTIFACT_POPUP_USE);
}

void ZL_ShowCollectibleDescPopUpBar::pendingCollectible(std::shared_ptr<ZL_Collectible> collectible) {
    if (collectible) m_pendingCollectibles.push_back(std::move(collectible));
}

void ZL_ShowCollectibleDescPopUpBar::update(int) {
    // The sprite stays visible while the card shrinks, so the next artifact waits for
    // hideComplete().
    if (m_sprite && !m_sprite->visible()) showPending();
}

void ZL_ShowCollectibleDescPopUpBar::showPending() {
    // Without a card the queue is left untouched and nothing queued is lost.
    if (m_pendingCollectibles.empty() || !m_card) return;
    std::shared_ptr<ZL_Collectible> next = std::move(m_pendingCollectibles.front());
    m_pendingCollectibles.pop_front();
    createClip(next);
    showAnimate();
    ZL_Sound::playCringSfx();
}

void ZL_ShowCollectibleDescPopUpBar::createClip(const std::shared_ptr<ZL_Collectible>& collectible) {
    if (!collectible || !m_card) return;
    fill(collectible);
    resize();
}

void ZL_ShowCollectibleDescPopUpBar::resize() {
    if (!m_card) return;
    m_dimLayer->setPosition(0, 0);
    m_dimLayer->setWidth(ZL_World::GAME_WIDTH);
    m_dimLayer->setHeight(ZL_World::GAME_HEIGHT);
    // Everything inside the card is placed in its own 300 x 230 units; the screen scale is applied
    // once, on m_card.
    layoutDescription(CARD_WIDTH);
    m_buttonClose->setPosition(CLOSE_X, BUTTON_Y);
    m_buttonEquip->setPosition(EQUIP_X, BUTTON_Y);

    // The card's pivot is its centre, at the screen's centre, so it grows
    // and shrinks about it.
    const double s = ZL_World::screenScale();
    m_card->setScale(s);
    m_card->setPosition(-std::round(CARD_WIDTH * s / 2), -std::round(CARD_HEIGHT * s / 2));
    m_cardGroup->setPosition(std::round(ZL_World::GAME_WIDTH / 2), std::round(ZL_World::GAME_HEIGHT / 2));
}

// Covers the two objects that are animated here. A tween on another object has to be added, or it
// would run on after show(), hide() or destroy().
void ZL_ShowCollectibleDescPopUpBar::stopTweens() {
    qp::defaultJuggler().removeTweens(m_cardGroup.get());
    qp::defaultJuggler().removeTweens(m_dimLayer.get());
}

void ZL_ShowCollectibleDescPopUpBar::showAnimate() {
    if (!m_card) return;
    resize();
    stopTweens();
    // Reopening during the shrink must clear this, or both buttons would ignore presses.
    m_closing = false;
    // The start values are set before the sprite becomes visible, so the card cannot appear at
    // full size first.
    m_dimLayer->setAlpha(0);
    m_cardGroup->setScale(OPEN_START_SCALE);
    m_sprite->setVisible(true);
    setTilePlaying(true);
    qp::defaultJuggler().tween(m_dimLayer, TWEEN_SECONDS, qp::Transition::EaseOut)->fadeTo(DIM_ALPHA);
    qp::defaultJuggler().tween(m_cardGroup, TWEEN_SECONDS, qp::Transition::BounceOut)->scaleTo(1);
}

void ZL_ShowCollectibleDescPopUpBar::hideAnimate() {
    // The step is tested here because close() itself does not look at it.
    if (isTutorialStep(ZL_Status::tutorialCounter)) return;
    close();
}

void ZL_ShowCollectibleDescPopUpBar::close() {
    // A second press while the card shrinks changes nothing.
    if (!m_card || !m_sprite->visible() || m_closing) return;
    m_closing = true;
    stopTweens();
    qp::defaultJuggler().tween(m_dimLayer, TWEEN_SECONDS, qp::Transition::EaseOut)->fadeTo(0);
    // The callback waits for the length of the tween, in which the bar may go away. A strong
    // pointer would keep it alive until then.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    qp::defaultJuggler()
        .tween(m_cardGroup, TWEEN_SECONDS, qp::Transition::CircOut)
        ->scaleTo(CLOSE_END_SCALE)
        .onComplete([self, this] {
            if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) hideComplete();
        });
}

void ZL_ShowCollectibleDescPopUpBar::gotoEquip() {
    // The same test as in close(), made first so that a second press neither advances the lesson
    // nor sends "openEquipment" again.
    if (!m_card || !m_sprite->visible() || m_closing) return;
    struct Lesson {
        int32_t step, next;
        const char* command;
    };
    static constexpr Lesson LESSONS[] = {{4, 6, "putTutorial6"}, {10, 12, "putTutorial12"}, {20, 22, "putTutorial22"}};
    for (const Lesson& l : LESSONS) {
        if (ZL_Status::tutorialCounter != l.step) continue;
        // The counter moves before the command goes out, so the play state already sees the new
        // step: at step 10 it reads 12 when "putTutorial12" arrives.
        ZL_Status::tutorialCounter = l.next;
        if (m_gameState) m_gameState->doSomething(l.command);
        break;
    }
    // Only starts the shrink; "openEquipment" follows at once, without waiting for the tween.
    close();
    if (m_gameState) m_gameState->doSomething("openEquipment");
}

void ZL_ShowCollectibleDescPopUpBar::show() {
    if (!m_card) return;
    stopTweens();
    m_closing = false;
    // A finished close leaves the alpha at 0 and the scale at 0.01, and a stopped tween leaves
    // them part way, so both are set again.
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_cardGroup->setScale(1);
    m_sprite->setVisible(true);
    setTilePlaying(true);
}

void ZL_ShowCollectibleDescPopUpBar::hide() {
    if (!m_card) return;
    // Only a pop-up that is up (opening or shown) gives its artifact back.
    if (m_sprite->visible() && !m_closing && collectible() && isTutorialStep(ZL_Status::tutorialCounter))
        m_pendingCollectibles.push_front(collectible());
    // Comes after the test above, which reads the visibility and m_closing that hideComplete()
    // resets.
    stopTweens();
    hideComplete();
}

void ZL_ShowCollectibleDescPopUpBar::hideComplete() {
    // Reached from both the finished tween and hide(), so closing() does not stay true for a
    // hidden pop-up.
    m_closing = false;
    ZL_CollectibleDescBar::hideComplete();
    setTilePlaying(false);
}

void ZL_ShowCollectibleDescPopUpBar::destroy() {
    // The tween targets exist only after initSprite(), hence the test.
    if (m_cardGroup) stopTweens();
    ZL_CollectibleDescBar::destroy();
}
