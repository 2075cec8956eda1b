#pragma once
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

namespace qp {
class Image;
class MovieClip;
class NineSliceImage;
class Tween;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp

// The new-item notice: a small box at the left edge of the digging screen
// that slides in while found chests or diamonds wait in
// ZL_Status::foundItems, with a "TAKE ALL" button. Made invisible by the
// play state (240 design units below the top) and never hidden at creation.
//
// Box "bg06_Box2" with the title "NEW ITEM!", the chest picture, the prompt
// "Tap\nHere!!" and a looping sparkle over the picture; all but the box and
// TAKE ALL let touches through to the box. The notice handles no touch
// itself: the play state listens to bg() and buttonTakeAll() and calls
// showFoundItem() and getAllFoundItems(), and runs checkAnyNewItem() once a
// frame.
class ZL_NewItemFoundBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_NewItemFoundBar"; }
    // Design units.
    static constexpr double BOX_WIDTH = 85, BOX_HEIGHT = 64;
    static constexpr double TAKE_ALL_WIDTH = 77, TAKE_ALL_HEIGHT = 20;
    static constexpr double TOP = 240;
    static constexpr double SLIDE_IN_SECONDS = 0.5, SLIDE_OUT_SECONDS = 1;
    static constexpr double SPARKLE_FPS = 12;

    ZL_NewItemFoundBar(Parent parent, ZL_GameState* gameState);
    ~ZL_NewItemFoundBar() override;

    // From any state: laid out, put at x = minus its width, a slide-out
    // still running stopped, slid in to x 0 in 0.5 s, visible, with the
    // pop-up sound.
    void show() override;
    // Nothing while invisible or already sliding out; otherwise a 1 s slide
    // out, after which it is invisible.
    void hide() override;
    void resize() override;
    void destroy() override;

    // The play state's per-frame check: shown while records wait and the
    // tutorial is past step 2, slid out once the queue is empty, TAKE ALL
    // only for more than one record past step 9, invisible at once at step
    // 2 or less.
    void checkAnyNewItem();
    // A touch ended on the box (not at tutorial steps 0 and 1): the head
    // record in the found-item dialog, unless that is open or nothing waits;
    // at step 3 or 9 a bronze chest asks for the chest tutorial. Click sound.
    void showFoundItem();
    // A touch ended on TAKE ALL (not at steps 0 and 1): every record at once,
    // newest first, chests stored and diamonds credited, then one message
    // with the totals. Click sound.
    void getAllFoundItems();

    bool hiding() const { return m_hiding; }
    const std::shared_ptr<qp::NineSliceImage>& bg() const { return m_bg; }
    const std::shared_ptr<qp::ui::Button>& buttonTakeAll() const { return m_buttonTakeAll; }
    const std::shared_ptr<qp::MovieClip>& sparkle() const { return m_sparkle; }

protected:
    void initSprite() override;

private:
    void stopSlide();
    double width() const;

    std::shared_ptr<qp::NineSliceImage> m_bg;
    std::shared_ptr<qp::ui::Label> m_title, m_prompt;
    std::shared_ptr<qp::Image> m_picture;
    std::shared_ptr<qp::MovieClip> m_sparkle;
    std::shared_ptr<qp::ui::Button> m_buttonTakeAll;
    std::shared_ptr<qp::Tween> m_slide;
    bool m_hiding = false;
};
