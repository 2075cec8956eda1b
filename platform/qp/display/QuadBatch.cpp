#include "qp/display/QuadBatch.h"

#include "qp/render/Painter.h"

namespace qp {

void QuadBatch::addQuad(TexturePtr texture, const Rect& rect, uint32_t color, double alpha) {
    m_bounds = m_items.empty() ? rect : m_bounds.unite(rect);
    m_items.push_back(Item{std::move(texture), rect, color & 0xFFFFFF, alpha});
}

void QuadBatch::addImage(TexturePtr texture, double x, double y, double scale, uint32_t color, double alpha) {
    if (!texture) return;
    Rect r{x, y, texture->width() * scale, texture->height() * scale};
    addQuad(std::move(texture), r, color, alpha);
}

void QuadBatch::render(Painter& painter) {
    double base = painter.alpha();
    for (const Item& it : m_items) {
        if (it.alpha <= 0) continue;
        painter.pushState();
        painter.multiplyAlpha(it.alpha);
        if (it.texture) painter.drawTexture(*it.texture, it.rect, it.color, m_smoothing);
        else
            painter.fillRect(it.rect, it.color);
        painter.popState();
    }
    (void)base;
}

}  // namespace qp
