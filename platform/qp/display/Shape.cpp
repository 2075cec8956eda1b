/*
 * Forwards drawing and touch tests to the shape's Graphics, which holds the geometry.
 */
#include "qp/display/Shape.h"

namespace qp {

DisplayObject* Shape::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return m_graphics.hitTest(local) ? this : nullptr;
}

void Shape::render(Painter& painter) { m_graphics.render(painter); }

}  // namespace qp
