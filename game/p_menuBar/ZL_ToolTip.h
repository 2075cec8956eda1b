#pragma once
#include <memory>
#include <string>

#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class NineSliceImage;
class TextField;
}  // namespace qp

// The one shared tooltip box on the warning layer. It is made once per run
// (ZL_Static::initLabelSaving) and starts hidden; its two display forms come
// with the in-game bar.
class ZL_ToolTip {
public:
    ZL_ToolTip();
    ZL_ToolTip(const ZL_ToolTip&) = delete;
    ZL_ToolTip& operator=(const ZL_ToolTip&) = delete;

    void init();
    void show(const std::string& desc, double posX, double posY, int alignment = 0);
    void showInGameMenuTip(const std::string& desc, double posX, double posY, int alignment = 0);
    void hide();

    std::shared_ptr<qp::Sprite> sprite = std::make_shared<qp::Sprite>();
    std::shared_ptr<qp::NineSliceImage> image;
    std::shared_ptr<qp::TextField> labelDesc;
};
