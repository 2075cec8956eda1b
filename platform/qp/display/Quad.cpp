#include "qp/display/Quad.h"

#include "qp/render/Painter.h"

namespace qp {

void Quad::render(Painter& painter) { painter.fillRect({0, 0, m_w, m_h}, m_color); }

}  // namespace qp
