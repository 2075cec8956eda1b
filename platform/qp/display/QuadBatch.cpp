/*
 * Collects quads with their own tint and alpha, grows the bounds as they arrive, and draws them in
 * the order added.
 */
#include "qp/display/QuadBatch.h"

#include <algorithm>
#include <cmath>

#include "qp/render/Painter.h"

namespace qp {

void QuadBatch::addQuad(TexturePtr texture, const Rect& rect, uint32_t color, double alpha) {
    // A negative width or height draws the quad mirrored; its bounds are the
    // same area either way.
    const Rect area{std::min(rect.x, rect.right()), std::min(rect.y, rect.bottom()), std::abs(rect.width),
                    std::abs(rect.height)};
    // The first quad replaces the old bounds instead of joining them. A quad at x 50 with width
    // -20 counts as 30 to 50.
    m_bounds = m_items.empty() ? area : m_bounds.unite(area);
    m_items.push_back(Item{std::move(texture), rect, color & 0xFFFFFF, alpha});
}

void QuadBatch::addImage(TexturePtr texture, double x, double y, double scale, uint32_t color, double alpha) {
    if (!texture) return;
    // Measured before the texture is moved into addQuad.
    Rect r{x, y, texture->width() * scale, texture->height() * scale};
    addQuad(std::move(texture), r, color, alpha);
}

void QuadBatch::render(Painter& painter) {
    double base = painter.alpha();
    for (const Item& it : m_items) {
        if (it.alpha <= 0) continue;
        // Saving the state per quad stops alphas from piling up: two quads of 0.5 each draw at
        // half the batch's alpha, not the second at a quarter.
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
