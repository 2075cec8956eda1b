/*
 * Runs the pop-up as a chain of timed steps on the default juggler. The hooks lead to showPopUp(),
 * which fills the content, lays it out, starts the slide in and pays the reward; the end of that
 * slide starts the stay, and the end of the stay calls hide(), which slides out and ends in
 * hideComplete. The sprite's visibility doubles as the busy flag that the hooks report. One slide
 * and one stay are held at a time, and starting either stops the one before it.
 */
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"

#include <cmath>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/DelayedCall.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// bg06_Box2: 24 x 24 with a 6-pixel rim, stretched between its rims.
const qp::Rect BACKGROUND_GRID{6, 6, 12, 12};

}  // namespace

ZL_AchievementPopUpMenuBar::ZL_AchievementPopUpMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_AchievementPopUpMenuBar::~ZL_AchievementPopUpMenuBar() {
    // The juggler may still be running these, so they are stopped along with the pop-up they
    // belong to.
    if (m_slide) m_slide->kill();
    if (m_stay) m_stay->cancel();
}

void ZL_AchievementPopUpMenuBar::init() {
    ZL_MenuBar::init();
    // Invisible means free: the checker waits for that.
    m_sprite->setVisible(false);
    installHooks();
}

void ZL_AchievementPopUpMenuBar::installHooks() {
    // The slot's instance at the moment of the call: a later state may have
    // replaced the one that installed the hooks.
    ZL_Hooks::isAchievementPopUpFree = [] {
        // Not free when there is no pop-up or it has no sprite, so an achievement is not handed
        // over where nothing could show it.
        const std::shared_ptr<ZL_AchievementPopUpMenuBar> popUp = ZL_Static::achievementPopUp;
        return popUp && popUp->sprite() && !popUp->sprite()->visible();
    };
    ZL_Hooks::showAchievementPopUp = [](const std::shared_ptr<ZL_Achievement>& achievement) {
        // Held locally: the pop-up may be replaced while it is shown.
        if (const std::shared_ptr<ZL_AchievementPopUpMenuBar> popUp = ZL_Static::achievementPopUp)
            popUp->showPopUp(achievement);
    };
}

// Added back to front, with the close button last and so on top. There is no icon yet:
// createClip() makes one for each achievement, and resize() counts its width as 0 until then.
void ZL_AchievementPopUpMenuBar::initSprite() {
    m_background = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg06_Box2"), BACKGROUND_GRID);
    m_background->setSize(WIDTH, HEIGHT);
    m_background->setTouchable(false);
    m_sprite->addChild(m_background);

    m_title = std::make_shared<qp::ui::Label>(TITLE, ZL_Static::bitmapFontGoldFormat);
    m_title->setName("labelTitle");
    m_sprite->addChild(m_title);

    m_content = std::make_shared<qp::Sprite>();
    m_content->setName("layerContent");
    m_content->setTouchable(false);
    m_sprite->addChild(m_content);
    m_name = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontPinkFormat);
    m_name->setName("labelName");
    m_content->addChild(m_name);
    m_reward = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    m_reward->setName("labelReward");
    m_content->addChild(m_reward);
    m_desc = std::make_shared<qp::ui::Label>("");
    m_desc->setName("labelDesc");
    m_desc->setWrapWidth(DESC_WIDTH);
    m_content->addChild(m_desc);

    m_closeButton = qp::ui::Button::bare();
    m_closeButton->setName("xButton");
    m_closeButton->setSize(CLOSE_SIZE, CLOSE_SIZE);
    m_closeButton->setIcon(std::make_shared<qp::Image>(ZL_World::texture("IconDel")));
    m_sprite->addChild(m_closeButton);
}

void ZL_AchievementPopUpMenuBar::initListeners() {
    if (!m_closeButton) return;
    listen(*m_closeButton, qp::Event::TRIGGERED, [this] { hide(); });
}

void ZL_AchievementPopUpMenuBar::destroy() {
    // The slide and the stay end before the base class takes the pop-up down, so neither acts on
    // it afterwards.
    if (m_slide) m_slide->kill();
    m_slide.reset();
    cancelStay();
    ZL_MenuBar::destroy();
}

// The height includes the root's scale, so resize() must have set that first: an 80-high pop-up at
// a scale of 2 parks at -160.
double ZL_AchievementPopUpMenuBar::parkedY() const { return m_sprite ? -m_sprite->height() : 0; }

// Leaves y alone, so a slide in progress carries on. The scale is set first because the centring
// at the end uses the scaled width.
void ZL_AchievementPopUpMenuBar::resize() {
    if (!m_sprite) return;
    const double s = ZL_World::screenScale();
    m_sprite->setScale(s);
    if (m_title) {
        m_title->setText(TITLE);
        m_title->setPosition(std::round((WIDTH - m_title->width()) / 2), TITLE_TOP);
    }
    if (m_content) {
        const double iconWidth = m_icon ? m_icon->width() : 0;
        // The text starts right of the icon: a 32-wide icon puts the name at 40, and the condition
        // takes the same x below it. A 60-wide reward goes to 320 - 60 - 20 = 240.
        m_name->setPosition(iconWidth + NAME_GAP, 0);
        m_reward->setPosition(WIDTH - m_reward->width() - REWARD_RIGHT, 0);
        m_desc->setPosition(m_name->x(), m_name->height() + DESC_GAP);
        // Centred by its own width, which the reward's place on the
        // right makes nearly the whole pop-up.
        m_content->setPosition(std::round((WIDTH - m_content->width()) / 2), CONTENT_TOP);
    }
    if (m_closeButton) m_closeButton->setPosition(WIDTH - CLOSE_SIZE - CLOSE_INSET, HEIGHT - CLOSE_SIZE - CLOSE_INSET);
    // In screen units, unlike the places above: with a GAME_WIDTH of 800 and a scale of 2, a
    // 640-wide pop-up goes to x = 80.
    m_sprite->setX(std::round((ZL_World::GAME_WIDTH - m_sprite->width()) / 2));
}

void ZL_AchievementPopUpMenuBar::createClip(const ZL_Achievement& achievement) {
    if (!m_content) return;
    // The last achievement's icon has to go first, or the icons would pile up in the content
    // layer.
    if (m_icon) m_icon->removeFromParent();
    // A texture the atlas lacks is logged once by the atlas and shows no icon.
    m_icon = std::make_shared<qp::Image>(ZL_World::texture(achievement.textureName));
    m_icon->setName("icon");
    m_icon->setTouchable(false);
    m_content->addChildAt(m_icon, 0);
    m_name->setText(achievement.name);
    m_desc->setText(achievement.desc());
    m_reward->setText(achievement.reward());
}

// The order matters: resize() measures the texts createClip() has just set, and show() parks the
// pop-up by the height resize() has just scaled. A null achievement shows nothing and pays
// nothing.
void ZL_AchievementPopUpMenuBar::showPopUp(const std::shared_ptr<ZL_Achievement>& achievement) {
    if (!achievement) return;
    m_sprite->setVisible(false);
    createClip(*achievement);
    resize();
    show();
    if (achievement->rewardGold > 0) ZL_Status::goldIncrease(achievement->rewardGold);
    if (achievement->rewardDiamond > 0) ZL_Status::diamondIncrease(achievement->rewardDiamond);
}

// A stay left from an earlier showing is cancelled, as it would send this one up too soon. The
// sprite is parked before the slide starts, since the slide runs from wherever the sprite is.
void ZL_AchievementPopUpMenuBar::show() {
    m_sprite->setVisible(true);
    cancelStay();
    m_sprite->setY(parkedY());
    slide(0, SLIDE_IN, &ZL_AchievementPopUpMenuBar::startStay);
    ZL_Sound::playPopupSfx();
}

void ZL_AchievementPopUpMenuBar::hide() {
    if (!m_sprite) return;
    cancelStay();
    // The sprite stays visible during the slide out, so the hooks report the pop-up as busy until
    // that has ended.
    slide(parkedY(), SLIDE_OUT, &ZL_AchievementPopUpMenuBar::hideComplete);
}

// Moves only y, which leaves x to resize(). The old slide is killed first, so that two never pull
// at the same sprite.
void ZL_AchievementPopUpMenuBar::slide(double toY, double seconds, void (ZL_AchievementPopUpMenuBar::*atEnd)()) {
    if (m_slide) m_slide->kill();
    m_slide = qp::defaultJuggler().tween(m_sprite, seconds, qp::DEFAULT_TRANSITION, this);
    m_slide->to("y", toY);
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_slide->onComplete([self, this, atEnd] {
        // The weak pointer tells whether the pop-up still exists before the raw `this` is used,
        // and `alive` keeps it until the end step has returned.
        if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) (this->*atEnd)();
    });
}

// Runs when the slide in has ended, so the four seconds count from the pop-up's arrival. Left
// alone, a showing takes 0.5 + 4 + 1 = 5.5 s.
void ZL_AchievementPopUpMenuBar::startStay() {
    cancelStay();
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_stay = qp::defaultJuggler().delayCall(
        [self] {
            if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) alive->hide();
        },
        STAY, this);
}

// May be called with no stay pending.
void ZL_AchievementPopUpMenuBar::cancelStay() {
    if (m_stay) m_stay->cancel();
    m_stay.reset();
}
