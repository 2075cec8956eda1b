/*
 * Draws a texture as up to nine stretched pieces by cutting each axis into three spans on its own.
 * Render then pairs every column with every row.
 */
#include "qp/display/NineSliceImage.h"

#include <algorithm>

#include "qp/render/Painter.h"

namespace qp {

NineSliceImage::NineSliceImage(TexturePtr texture, const Rect& grid)
    : m_texture(std::move(texture)), m_grid(grid) {
    m_w = m_texture ? m_texture->width() : 0;
    m_h = m_texture ? m_texture->height() : 0;
}

namespace {
// Splits one axis into three spans (source and destination).
struct Axis {
    double src[4];
    double dst[4];
};

// With texture size 30, grid start 10, grid size 10, scale 2 and output 100, the source cuts are
// 0, 10, 20, 30 and the destination cuts 0, 20, 80, 100. With output 20, the two 20-wide ends are
// halved to 10 and the middle vanishes.
Axis split(double texSize, double gridStart, double gridSize, double outSize, double scale) {
    Axis a{};
    double lead = std::clamp(gridStart, 0.0, texSize);
    // Limiting the tail to what the lead leaves keeps the cuts in order even when the grid reaches
    // outside the texture.
    double tail = std::clamp(texSize - gridStart - gridSize, 0.0, texSize - lead);
    a.src[0] = 0;
    a.src[1] = lead;
    a.src[2] = texSize - tail;
    a.src[3] = texSize;
    double dl = lead * scale, dt = tail * scale;
    if (dl + dt > outSize) {
        double f = (dl + dt) > 0 ? outSize / (dl + dt) : 0;
        dl *= f;
        dt *= f;
    }
    a.dst[0] = 0;
    a.dst[1] = dl;
    a.dst[2] = outSize - dt;
    a.dst[3] = outSize;
    return a;
}
}  // namespace

void NineSliceImage::render(Painter& painter) {
    if (!m_texture || m_w <= 0 || m_h <= 0) return;
    const Rect& region = m_texture->region();
    Axis ax = split(region.width, m_grid.x, m_grid.width, m_w, m_textureScale);
    Axis ay = split(region.height, m_grid.y, m_grid.height, m_h, m_textureScale);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            double sw = ax.src[i + 1] - ax.src[i], sh = ay.src[j + 1] - ay.src[j];
            double dw = ax.dst[i + 1] - ax.dst[i], dh = ay.dst[j + 1] - ay.dst[j];
            // Spans are empty when the grid touches an edge or the ends use up the whole size.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // The cuts are relative to the texture's region, so its origin is added to reach the
            // native texture.
            Rect src{region.x + ax.src[i], region.y + ay.src[j], sw, sh};
            painter.drawTextureRegion(m_texture->native().get(), src, Rect{ax.dst[i], ay.dst[j], dw, dh}, m_color,
                                      m_smoothing);
        }
    }
}

}  // namespace qp
