#pragma once
#include "qp/display/DisplayObject.h"
#include "qp/display/Graphics.h"

namespace qp {

// A display object that shows vector drawing made through its graphics().
// Touches hit the filled areas and the outlines themselves, not the empty
// parts of the bounding box (a ring's middle, a wedge's missing slice).
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rect localBounds() const override { return m_graphics.bounds(); }
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    const char* kind() const override { return "shape"; }

private:
    Graphics m_graphics;
};

}  // namespace qp
