#pragma once
#include <memory>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/render/Texture.h"

namespace qp::services {

// What the stand-ins' panels share: a dimmed backdrop over the whole stage
// that takes every touch, so the game under a panel hears nothing while it
// is up, as under a real store or advertisement; staying above whatever the
// game adds to the stage after it; and the frame time, for countdowns and
// panels that answer by themselves.
class StandInPanel : public Sprite {
public:
    StandInPanel(double stageWidth, double stageHeight, double backdropAlpha);

    // The integer scale of the panel's pixel-art parts: 1 on the 360-wide
    // design screen, 2 from 720 pixels on.
    double scale() const { return m_scale; }
    double stageWidth() const { return m_stageWidth; }
    double stageHeight() const { return m_stageHeight; }
    // Frame time since the panel opened.
    double openSeconds() const { return m_openSeconds; }

    // The panel's box: the nine-slice picture when there is one, else a quad.
    static std::shared_ptr<DisplayObject> makeBox(const TexturePtr& picture, double width, double height,
                                                  double scale);

protected:
    // Called on each frame the panel is on a stage, after openSeconds() moved on.
    virtual void onFrame(double seconds) {}

private:
    double m_stageWidth, m_stageHeight;
    double m_scale;
    double m_openSeconds = 0;
};

}  // namespace qp::services
