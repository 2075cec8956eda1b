#include "qp/services/StandInPanel.h"

#include <algorithm>
#include <cmath>

#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"

namespace qp::services {

namespace {
constexpr double DESIGN_WIDTH = 360;
constexpr uint32_t BOX_COLOUR = 0x2B2D42;
// The generated atlas draws bg06_Box with a 12-pixel frame.
constexpr double BOX_BORDER = 12;
}  // namespace

// The scale is the number of whole design widths that fit, at least 1: a stage 800 wide gives 2,
// one 300 wide gives 1.
StandInPanel::StandInPanel(double stageWidth, double stageHeight, double backdropAlpha)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight),
      m_scale(std::max(1.0, std::floor(stageWidth / DESIGN_WIDTH))) {
    auto backdrop = std::make_shared<Quad>(stageWidth, stageHeight, 0x000000);
    backdrop->setAlpha(backdropAlpha);
    backdrop->setName("backdrop");
    addChild(backdrop);
    addEventListener(Event::ENTER_FRAME, [this](Event& e) {
        if (DisplayObjectContainer* p = parent(); p && p->getChildIndex(this) != p->numChildren() - 1)
            p->setChildIndex(this, p->numChildren() - 1);
        double seconds = static_cast<EnterFrameEvent&>(e).passedTime();
        m_openSeconds += seconds;
        onFrame(seconds);
    });
}

std::shared_ptr<DisplayObject> StandInPanel::makeBox(const TexturePtr& picture, double width, double height,
                                                     double scale) {
    if (picture) {
        // Capping the border at a third of each side leaves the grid a middle: a 24 by 24 picture
        // gets a border of 8 and a middle of 8.
        double border = std::min({BOX_BORDER, picture->width() / 3, picture->height() / 3});
        Rect grid{border, border, picture->width() - 2 * border, picture->height() - 2 * border};
        auto box = std::make_shared<NineSliceImage>(picture, grid);
        box->setTextureScale(scale);
        box->setSize(width, height);
        return box;
    }
    return std::make_shared<Quad>(width, height, BOX_COLOUR);
}

}  // namespace qp::services
