#pragma once
#include <memory>
#include <string>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class NineSliceImage;
class TextField;
}  // namespace qp

// The one shared tooltip box on the warning layer, above every panel and
// dialog. It is made once per run (ZL_Static::initLabelSaving) and starts
// hidden; whoever shows it last decides its text and place, and it stays
// until hide().
//
// Two forms: show() for an active skill's description (a fixed 130 x 60
// box) and showInGameMenuTip() for the in-game bar's buttons (100 x 30,
// taller when the text needs it). Sizes are design units; the tooltip is
// drawn at ZL_World::SCALE_ROUNDED and placed in screen pixels:
// alignment 0 puts its top-left corner on the point, 1 its top-right
// corner, and it is then pushed inside the screen (left, top, right,
// bottom, in that order, so a tooltip wider than the screen ends flush
// with the right edge).
class ZL_ToolTip {
public:
    static constexpr double DESC_WIDTH = 130, DESC_HEIGHT = 60;
    // The description's label sits this far above the box's centre.
    static constexpr double DESC_RAISE = 10;
    static constexpr double MENU_WIDTH = 100, MENU_HEIGHT = 30;
    // Text wider than this wraps.
    static constexpr double LABEL_MAX_WIDTH = 120;
    static constexpr double BOX_ALPHA = 0.7;

    // Runs init, then hide.
    ZL_ToolTip();
    ZL_ToolTip(const ZL_ToolTip&) = delete;
    ZL_ToolTip& operator=(const ZL_ToolTip&) = delete;
    ~ZL_ToolTip();

    // Adds sprite to ZL_Static::layerWarning; the box and the label are
    // made once the sprite is on the stage (at once when the layer is).
    void init();
    void show(const std::string& desc, double posX, double posY, int alignment = 0);
    void showInGameMenuTip(const std::string& desc, double posX, double posY, int alignment = 0);
    // Harmless when hidden already.
    void hide();

    // Never takes touches.
    std::shared_ptr<qp::Sprite> sprite = std::make_shared<qp::Sprite>();
    // "bg05_Box2" at BOX_ALPHA, the first child of sprite.
    std::shared_ptr<qp::NineSliceImage> image;
    // bitmapFontWhiteCenterDesc, over the box.
    std::shared_ptr<qp::TextField> labelDesc;

private:
    void makeContent();
    void place(const std::string& desc, double posX, double posY, int alignment, bool descriptionForm);

    qp::ListenerId m_stageListener = 0;
};
