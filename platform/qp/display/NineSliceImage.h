#pragma once
#include "qp/display/DisplayObject.h"
#include "qp/render/Texture.h"

namespace qp {

// A texture cut by a grid into nine parts: corners keep their size, edges
// stretch along one axis, the centre along both. Its size is its own
// (set with setWidth/setHeight), down to zero; when the size is smaller
// than the two corners together, the corners shrink in proportion.
class NineSliceImage : public DisplayObject {
public:
    // grid: the centre rectangle in the texture's pixel space.
    NineSliceImage(TexturePtr texture, const Rect& grid);

    const Rect& grid() const { return m_grid; }
    void setGrid(const Rect& g) { m_grid = g; }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb) { m_color = rgb & 0xFFFFFF; }
    const TexturePtr& texture() const { return m_texture; }
    void setTexture(TexturePtr t) { m_texture = std::move(t); }
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s) { m_smoothing = s; }
    // Corner and edge parts drawn at this multiple of their texture size
    // (pixel art boxes are scaled up by the screen scale).
    double textureScale() const { return m_textureScale; }
    void setTextureScale(double s) { m_textureScale = s > 0 ? s : 1; }

    void setSize(double w, double h) { m_w = w < 0 ? 0 : w; m_h = h < 0 ? 0 : h; }
    void setWidth(double w) override { m_w = w < 0 ? 0 : w; }
    void setHeight(double h) override { m_h = h < 0 ? 0 : h; }
    Rect localBounds() const override { return {0, 0, m_w, m_h}; }
    void render(Painter& painter) override;
    const char* kind() const override { return "nineSlice"; }

private:
    TexturePtr m_texture;
    Rect m_grid;
    double m_w, m_h;
    double m_textureScale = 1;
    uint32_t m_color = 0xFFFFFF;
    bool m_smoothing = false;
};

}  // namespace qp
