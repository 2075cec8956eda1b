#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class MovieClip;
class TextField;
class TouchEvent;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The strip at the top of the digging screen: four live value boxes (gold,
// diamonds, damage per second with the recent taps, damage per tap) and
// the row of icon buttons that lead to the other menus. It only displays:
// the play state takes each button through its getter and attaches its own
// touch handler, after the bar's tooltip handler, which therefore runs
// first on every touch event.
//
// Made once by the play state on ZL_Static::layerMenuBar, first among its
// panels, and shown for the whole life of the digging screen: show() and
// hide() are the base's and do nothing, so the back key leaves it alone.
//
// Every frame it refreshes the values and then decides whether the Boost
// and Portal buttons are offered; a button coming into view gets two runs
// of the sparkle and the cring sound, the Portal also the titled message
// "Hooray! Center of the Earth!". The Portal starts hidden and the Boost
// shown, so the first frame after a load hides the Boost silently when it
// is not earned and reveals a Portal that already is, message included.
//
// The value block is the menu frame's currency panel built on its own
// (ZL_MenuFrame::createGoldDiamond), with the bar's own damage per second.
// Layout in design units times ZL_World::SCALE_ROUNDED: the 2 x 2 value
// block centred 7 units below the top, the button row centred right under
// it, 6 places wide or 8 while the Boost or the Portal shows; Boost always
// takes place 7 and Portal place 8. Both follow every resize.
class ZL_InGameMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_InGameMenuBar"; }
    static constexpr double BUTTON_SIZE = 30, BUTTON_GAP = 2, TOP_MARGIN = 7;
    // The tap window: its length in ms when it starts over.
    static constexpr int32_t CLICK_WINDOW = 3000;
    // Where a button's tooltip goes, from the finger: its right edge this
    // far right, its top this far up.
    static constexpr double TIP_OFFSET_X = 50, TIP_OFFSET_Y = 100;
    inline static const std::string CENTRE_TITLE = "Hooray! Center of the Earth!";
    inline static const std::string CENTRE_TEXT =
        "You've reached the Center of the Earth!\nYou can go to a new world whenever you are ready, by clicking the "
        "portal button on the top right corner";

    ZL_InGameMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_InGameMenuBar() override;

    // The eight buttons, each 30 x 30 with its icon centred, named after
    // its getter.
    const std::shared_ptr<qp::ui::Button>& buttonUpgrade() const { return m_buttons[UPGRADE]; }
    const std::shared_ptr<qp::ui::Button>& buttonMenu() const { return m_buttons[MENU]; }
    const std::shared_ptr<qp::ui::Button>& buttonCard() const { return m_buttons[CARD]; }
    const std::shared_ptr<qp::ui::Button>& buttonZoom() const { return m_buttons[ZOOM]; }
    const std::shared_ptr<qp::ui::Button>& buttonShop() const { return m_buttons[SHOP]; }
    const std::shared_ptr<qp::ui::Button>& buttonPremium() const { return m_buttons[PREMIUM]; }
    const std::shared_ptr<qp::ui::Button>& buttonBoost() const { return m_buttons[BOOST]; }
    const std::shared_ptr<qp::ui::Button>& buttonPortal() const { return m_buttons[PORTAL]; }

    // Once per frame with the elapsed ms: the values, then the reveals.
    void update(int elapsedTime) override;
    // The whole layout, at the build and on every screen resize.
    void resize() override;
    // Also takes the running sparkles off the animation clock.
    void destroy() override;

    // The tooltip text of one of the bar's buttons (the Portal's with the
    // current ZL_Status::storedDerevevi + 1); "" for anything else.
    std::string toolTipText(const qp::DisplayObject* button) const;

    // Length in ms of the current tap window, 1 to CLICK_WINDOW - 1.
    int32_t secondCounter() const { return m_secondCounter; }
    // The button that got the latest sparkle; null before the first.
    const std::shared_ptr<qp::ui::Button>& lastButton() const { return m_lastButton; }
    // The value block (never touchable) and its four value texts.
    const std::shared_ptr<qp::Sprite>& valueBlock() const;
    const std::shared_ptr<qp::ui::Label>& goldLabel() const;
    const std::shared_ptr<qp::ui::Label>& diamondLabel() const;
    const std::shared_ptr<qp::ui::Label>& dpsLabel() const;
    const std::shared_ptr<qp::ui::Label>& dpcLabel() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    enum ButtonIndex { UPGRADE, MENU, CARD, ZOOM, SHOP, PREMIUM, BOOST, PORTAL, BUTTON_COUNT };

    // One run of the sparkle over a button; the first run starts the second.
    struct Sparkle {
        std::shared_ptr<qp::MovieClip> clip;
        std::shared_ptr<qp::ui::Button> button;
        bool secondRun;
    };

    void updateValues(int elapsedTime);
    void updateReveals();
    // Shows or hides a button; on a change the row is laid out again, and
    // a reveal sparkles and plays the cring sound.
    bool setOffered(ButtonIndex index, bool offered);
    void layoutRow();
    void startSparkle(const std::shared_ptr<qp::ui::Button>& button, bool secondRun);
    void onSparkleComplete(const qp::MovieClip* clip);
    void onButtonTouched(const qp::TouchEvent& event, const qp::ui::Button& button);
    static void setValue(qp::ui::Label& label, double value);

    std::array<std::shared_ptr<qp::ui::Button>, BUTTON_COUNT> m_buttons;
    // Holds the value block.
    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<Sparkle> m_sparkles;
    std::shared_ptr<qp::ui::Button> m_lastButton;
    int32_t m_secondCounter = 1;
};
