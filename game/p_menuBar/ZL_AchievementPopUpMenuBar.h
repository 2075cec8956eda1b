#pragma once
#include <memory>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class DelayedCall;
class Image;
class NineSliceImage;
class Sprite;
class Tween;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_Achievement;

// The achievement pop-up, published as ZL_Static::achievementPopUp by the
// play screen. The achievement checker hands it one completed achievement at
// a time, through the achievement hooks of ZL_Hooks, and only while the
// pop-up is invisible, so the pop-up's own timing spaces them out: it slides
// down from above the screen in 0.5 s, stays 4 s and slides back up in 1 s;
// its close button (or the back key) sends it up at once.
//
// Showing an achievement is the moment its reward is paid, in the same call,
// and the checker takes it off its queue in that call too: the next save
// holds it either queued and unpaid or paid and gone, never both.
//
// Laid out in design units, the root scaled by S as a whole and centred
// across the screen; parked just above the screen (y = minus its height)
// while hidden.
class ZL_AchievementPopUpMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_AchievementPopUpMenuBar"; }
    // Design units.
    static constexpr double WIDTH = 320, HEIGHT = 80;
    static constexpr double TITLE_TOP = 4, CONTENT_TOP = 26, NAME_GAP = 8, REWARD_RIGHT = 20, DESC_WIDTH = 160,
                            DESC_GAP = 4;
    static constexpr double CLOSE_SIZE = 32, CLOSE_INSET = 2;
    // Seconds.
    static constexpr double SLIDE_IN = 0.5, STAY = 4, SLIDE_OUT = 1;
    inline static const char* const TITLE = "ACHIEVEMENT COMPLETED";

    ZL_AchievementPopUpMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_AchievementPopUpMenuBar() override;

    void init() override;
    // Shows the achievement, then pays its gold and its diamonds, each when
    // above zero (both when a record carries both). Saves nothing: the next
    // save stores the payment.
    virtual void showPopUp(const std::shared_ptr<ZL_Achievement>& achievement);
    // The icon replaced and the texts filled from the achievement.
    void createClip(const ZL_Achievement& achievement);
    // Visible, the slide in from the parked place, the pop-up sound.
    void show() override;
    // The slide out from wherever the pop-up is; the stay still pending is
    // cancelled, so the next achievement stays its full time. While hidden
    // it is a silent slide of the invisible root.
    void hide() override;
    void resize() override;
    void destroy() override;

    // Points the achievement hooks of ZL_Hooks at whatever instance
    // ZL_Static::achievementPopUp holds when they are called; init() does it.
    static void installHooks();

    const std::shared_ptr<qp::ui::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& nameLabel() const { return m_name; }
    const std::shared_ptr<qp::ui::Label>& rewardLabel() const { return m_reward; }
    const std::shared_ptr<qp::ui::Label>& descLabel() const { return m_desc; }
    const std::shared_ptr<qp::Image>& icon() const { return m_icon; }
    const std::shared_ptr<qp::ui::Button>& closeButton() const { return m_closeButton; }
    const std::shared_ptr<qp::Sprite>& contentLayer() const { return m_content; }

protected:
    void initSprite() override;
    void initListeners() override;

private:
    // Stops the running slide (its end step does not run) and starts one
    // to y over `seconds`, then `atEnd`.
    void slide(double toY, double seconds, void (ZL_AchievementPopUpMenuBar::*atEnd)());
    void startStay();
    void cancelStay();
    double parkedY() const;

    std::shared_ptr<qp::NineSliceImage> m_background;
    std::shared_ptr<qp::ui::Label> m_title, m_name, m_reward, m_desc;
    std::shared_ptr<qp::Sprite> m_content;
    std::shared_ptr<qp::Image> m_icon;
    std::shared_ptr<qp::ui::Button> m_closeButton;
    std::shared_ptr<qp::Tween> m_slide;
    std::shared_ptr<qp::DelayedCall> m_stay;
};
