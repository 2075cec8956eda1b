#pragma once
#include "qp/display/DisplayObjectContainer.h"

namespace qp {

// The root of the scene: its size is the drawable size in pixels. It
// broadcasts the frame event to every object that listens for it.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height) : m_stageWidth(width), m_stageHeight(height) {}

    int stageWidth() const { return m_stageWidth; }
    int stageHeight() const { return m_stageHeight; }
    // Changes the size and dispatches a resize event on the stage.
    void setStageSize(int w, int h);
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb) { m_color = rgb; }

    void advanceFrame(int64_t elapsedMs);
    // The stage takes every touch inside its size, even on empty space.
    DisplayObject* hitTest(Point local) override;
    const char* kind() const override { return "stage"; }
    Stage* asStage() override { return this; }

private:
    int m_stageWidth, m_stageHeight;
    uint32_t m_color = 0x000000;
};

}  // namespace qp
