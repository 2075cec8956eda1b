/*
 * Runs the in-game bar: a panel of four currency and damage values above a row of eight buttons,
 * with tool tips on touch. Each update first refreshes the values, then checks whether the Portal
 * and Boost buttons are offered; a change lays out the row again, and a button that appears gets a
 * sparkle played twice. The numbers come from ZL_Status, where the bar itself resets the
 * accumulated click damage whenever its time window closes. Running sparkles are kept in a list so
 * that layout can move them and destroy can stop them.
 */
#include "p_menuBar/ZL_InGameMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// One button of the row. A row's position in the table is also its index in m_buttons, so the
// PORTAL and BOOST indices must keep matching their rows when the table changes.
struct ButtonRow {
    const char* name;  // the getter's name, also the button's display name
    const char* icon;
    const char* tip;   // the Portal's is built from the Derevevi it pays
};

// In their places in the row.
const ButtonRow BUTTON_TABLE[] = {
    {"buttonUpgrade", "icon_btnUpgrades", "Upgrades"},  {"buttonMenu", "icon_btnJournal", "Menus"},
    {"buttonCard", "icon_btnArtifacts", "Artifacts"},   {"buttonZoom", "icon_btnZoomOut", "Zoom Out"},
    {"buttonShop", "icon_btnShop", "Shop"},             {"buttonPremium", "icon_btnShopPremium", "Premium"},
    {"buttonBoost", "icon_btnBoost", "Boost"},          {"buttonPortal", "icon_btnPortal", ""},
};

// One skin for the whole row, the icons alone telling the buttons apart. A disabled button looks
// like one at rest.
qp::ui::ButtonSkin hudSkin() {
    qp::ui::ButtonSkin skin;
    skin.up.texture = "btn_HudUp";
    skin.hover.texture = "btn_HudHover";
    skin.down.texture = "btn_HudDown";
    skin.disabled.texture = "btn_HudUp";
    return skin;
}

}  // namespace

ZL_InGameMenuBar::ZL_InGameMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_InGameMenuBar::~ZL_InGameMenuBar() = default;

// This getter and the four below read through m_frame, so they may be called only after
// initSprite.
const std::shared_ptr<qp::Sprite>& ZL_InGameMenuBar::valueBlock() const { return m_frame->currencySprite(); }
const std::shared_ptr<qp::ui::Label>& ZL_InGameMenuBar::goldLabel() const { return m_frame->goldLabel(); }
const std::shared_ptr<qp::ui::Label>& ZL_InGameMenuBar::diamondLabel() const { return m_frame->diamondLabel(); }
const std::shared_ptr<qp::ui::Label>& ZL_InGameMenuBar::dpsLabel() const { return m_frame->dpsLabel(); }
const std::shared_ptr<qp::ui::Label>& ZL_InGameMenuBar::dpcLabel() const { return m_frame->dpcLabel(); }

void ZL_InGameMenuBar::initSprite() {
    // The currency panel alone: no background, title or back button. It
    // takes no touches, so a touch on the values reaches the ground.
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->createGoldDiamond(ZL_MenuFrame::FirstCell::Gold, false);
    m_frame->currencySprite()->setName("valueBlock");

    const qp::ui::ButtonSkin skin = hudSkin();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto button = std::make_shared<qp::ui::Button>(skin);
        button->setName(BUTTON_TABLE[i].name);
        button->setSize(BUTTON_SIZE, BUTTON_SIZE);
        button->setIcon(std::make_shared<qp::Image>(ZL_World::texture(BUTTON_TABLE[i].icon)));
        m_sprite->addChild(button);
        m_buttons[i] = button;
    }
    m_buttons[PORTAL]->setVisible(false);
}

void ZL_InGameMenuBar::initListeners() {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The raw pointer tells the shared handler which button was touched; m_buttons keeps that
        // button alive.
        qp::ui::Button* button = m_buttons[i].get();
        listen(*m_buttons[i], qp::Event::TOUCH,
               [this, button](qp::Event& e) { onButtonTouched(static_cast<const qp::TouchEvent&>(e), *button); });
    }
}

void ZL_InGameMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_InGameMenuBar::destroy() {
    // The default juggler is shared beyond this bar and would go on advancing the clips, so they
    // are taken off it before the list that finds them is cleared.
    for (const Sparkle& s : m_sparkles) {
        qp::defaultJuggler().remove(s.clip.get());
        s.clip->removeFromParent();
    }
    m_sparkles.clear();
    ZL_MenuBar::destroy();
}

void ZL_InGameMenuBar::resize() {
    if (!m_frame) return;
    layoutRow();
}

// Places the currency panel first, because the row hangs from its lower edge, then the buttons,
// then any running sparkles, which copy their button's new position.
void ZL_InGameMenuBar::layoutRow() {
    const double s = ZL_World::screenScale();
    const double width = ZL_World::GAME_WIDTH;
    // Unlike a menu's panel, the bar's follows the screen.
    const std::shared_ptr<qp::Sprite>& block = m_frame->currencySprite();
    block->setScale(s);
    block->setPosition(std::round((width - 2 * ZL_MenuFrame::CELL_WIDTH * s) / 2), std::round(TOP_MARGIN * s));

    // One of the two extra buttons is enough to centre the row for eight places; the other's place
    // then stays empty. With neither shown, six places are centred and the hidden two lie past the
    // right end.
    const bool wide = m_buttons[BOOST]->visible() || m_buttons[PORTAL]->visible();
    const int places = wide ? 8 : 6;
    // There is one gap fewer than there are places. For example, a button size of 40 and a gap of
    // 4 give 6 * 40 + 5 * 4 = 260 units, or 348 for eight places.
    const double rowWidth = (places * BUTTON_SIZE + (places - 1) * BUTTON_GAP) * s;
    const double left = (width - rowWidth) / 2;
    const double top = std::round(block->y() + 2 * ZL_MenuFrame::CELL_HEIGHT * s);
    // Whole pixels keep the pixel art's columns even.
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        m_buttons[i]->setScale(s);
        m_buttons[i]->setPosition(std::round(left + i * (BUTTON_SIZE + BUTTON_GAP) * s), top);
    }
    // A sparkle still running stays on its button through a new layout.
    for (const Sparkle& sparkle : m_sparkles) {
        sparkle.clip->setScale(s);
        sparkle.clip->setPosition(sparkle.button->x(), sparkle.button->y());
    }
}

void ZL_InGameMenuBar::update(int elapsedTime) {
    updateValues(elapsedTime);
    updateReveals();
}

void ZL_InGameMenuBar::updateValues(int elapsedTime) {
    // Wider than the counter, so a long frame cannot overflow it; the window
    // never drops below 1 ms, so the rate below never divides by zero.
    const int64_t window = std::max<int64_t>(1, int64_t(m_secondCounter) + elapsedTime);
    // Time and damage start afresh together: damage kept over a window of 1 ms would show as a
    // huge rate.
    if (window >= CLICK_WINDOW) {
        m_secondCounter = 1;
        ZL_Status::accumulatedClickDamage = 0;
    } else {
        m_secondCounter = static_cast<int32_t>(window);
    }
    // The counter is in milliseconds, so 50 click damage after 250 ms adds 50 / 0.25 = 200 per
    // second. Without further clicks the same 50 counts for only 100 at 500 ms, if the window is
    // still open.
    const double shownRate = ZL_Status::dps + ZL_Status::accumulatedClickDamage / (m_secondCounter / 1000.0);

    setValue(*m_frame->goldLabel(), ZL_Status::gold());
    setValue(*m_frame->diamondLabel(), ZL_Status::diamond());
    setValue(*m_frame->dpsLabel(), shownRate);
    setValue(*m_frame->dpcLabel(), ZL_Status::dpc);
}

// Rounds down before formatting. Most frames change nothing visible, so an equal text returns
// before the label is touched.
void ZL_InGameMenuBar::setValue(qp::ui::Label& label, double value) {
    std::string text = ZL_Static::convertNum(std::floor(value));
    if (label.text() == text) return;
    // Not wrapped, so a long value stays on one line; it keeps its right edge.
    const double right = label.x() + label.width();
    label.setText(std::move(text));
    label.setX(right - label.width());
}

void ZL_InGameMenuBar::updateReveals() {
    // The dig reached the Earth's centre, or every worker skill is unlocked.
    const bool portal = ZL_Status::hpCounter * ZL_Status::depthDistance >= ZL_Status::depthMax || ZL_Status::showPortal;
    // setOffered has to come first in the condition, since it must also run to hide the button. It
    // returns true only on a change, so the dialog opens once when the Portal appears and not on
    // every frame.
    if (setOffered(PORTAL, portal) && portal) {
        if (std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar)
            dialog->showWarningWithTitle(CENTRE_TITLE, CENTRE_TEXT, "", "", "OK", "CANCEL", false);
    }
    // A New Game+ was done, or Derevevi is or was owned.
    const bool boost = ZL_Status::finishedGame > 0 || ZL_Status::derevevi() > 0 || ZL_Status::dereveviCollected > 0;
    setOffered(BOOST, boost);
}

// Shows or hides a button and returns whether that changed anything. An unchanged state costs no
// layout, sparkle or sound, which lets update call this every frame.
bool ZL_InGameMenuBar::setOffered(ButtonIndex index, bool offered) {
    const std::shared_ptr<qp::ui::Button>& button = m_buttons[index];
    if (button->visible() == offered) return false;
    button->setVisible(offered);
    // Before the sparkle, which starts at the button's position and would otherwise use the old
    // one.
    layoutRow();
    if (offered) {
        startSparkle(button, false);
        ZL_Sound::playCringSfx();
    }
    return true;
}

// Plays the effect once over the button; secondRun marks the repeat, which onSparkleComplete
// starts. Without frames no clip is made, so there is no repeat either.
void ZL_InGameMenuBar::startSparkle(const std::shared_ptr<qp::ui::Button>& button, bool secondRun) {
    m_lastButton = button;
    std::vector<qp::TexturePtr> frames = ZL_World::textures("SparklingEffect");
    if (frames.empty()) return;
    auto clip = std::make_shared<qp::MovieClip>(std::move(frames));
    clip->setName("sparkle");
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setScale(ZL_World::screenScale());
    clip->setPosition(button->x(), button->y());
    // The listener holds the clip by raw pointer, as a shared one would make the clip own itself,
    // and the bar weakly, so a clip that finishes after the bar is gone does nothing.
    const qp::MovieClip* raw = clip.get();
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    clip->addEventListener(qp::Event::COMPLETE, [self, this, raw](qp::Event&) {
        if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) onSparkleComplete(raw);
    });
    // Added last, so above the buttons.
    m_sprite->addChild(clip);
    qp::defaultJuggler().add(clip);
    m_sparkles.push_back({clip, button, secondRun});
}

void ZL_InGameMenuBar::onSparkleComplete(const qp::MovieClip* clip) {
    auto it = std::find_if(m_sparkles.begin(), m_sparkles.end(), [clip](const Sparkle& s) { return s.clip.get() == clip; });
    // A clip that is no longer in the list, as after destroy, is ignored.
    if (it == m_sparkles.end()) return;
    // Copied before the erase, which ends the list's entry. The copy also keeps the clip alive
    // while it is taken off the juggler and the display.
    const Sparkle done = *it;
    m_sparkles.erase(it);
    qp::defaultJuggler().remove(clip);
    done.clip->removeFromParent();
    // The first run starts the second, and the second starts nothing, so the effect ends after
    // two.
    if (!done.secondRun) startSparkle(done.button, true);
}

// Shows the tip while a pointer hovers over or presses the button, and hides it otherwise. Without
// a tool tip object there is nothing to do.
void ZL_InGameMenuBar::onButtonTouched(const qp::TouchEvent& event, const qp::ui::Button& button) {
    std::shared_ptr<ZL_ToolTip> tip = ZL_Static::toolTip;
    if (!tip) return;
    const qp::Touch* touch = event.getTouch(&button, qp::TouchPhase::Hover);
    // Touch screens have no hover, so there the press itself brings up the tip.
    if (!touch) touch = event.getTouch(&button, qp::TouchPhase::Began);
    if (touch) {
        const double s = ZL_World::screenScale();
        // The touch is in screen coordinates, so the design-unit offsets are scaled before they
        // shift the tip right and up.
        tip->showInGameMenuTip(toolTipText(&button), touch->globalX + TIP_OFFSET_X * s,
                               touch->globalY - TIP_OFFSET_Y * s, 1);
        return;
    }
    // A press that moves stays bound to its button: the tip stays with it.
    if (event.getTouch(&button, qp::TouchPhase::Moved) || event.getTouch(&button, qp::TouchPhase::Stationary)) return;
    // What remains is a touch that ended, or an event with no touch on this button, as when the
    // pointer has left it.
    tip->hide();
}

// Finds the button by identity and takes its table row's tip; an object outside the row gives an
// empty text.
std::string ZL_InGameMenuBar::toolTipText(const qp::DisplayObject* button) const {
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (m_buttons[i].get() != button) continue;
        // Built on each call so that it follows the stored amount: with 4 stored it promises +5.
        if (i == PORTAL)
            return "Portal\nNew Game+\nand gain \n+" + qp::numberToString(ZL_Status::storedDerevevi + 1) + " Derevevi";
        return BUTTON_TABLE[i].tip;
    }
    return "";
}
