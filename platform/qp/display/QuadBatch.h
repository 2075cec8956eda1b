#pragma once
#include <vector>

#include "qp/display/DisplayObject.h"
#include "qp/render/Texture.h"

namespace qp {

// Many textured (or solid) quads drawn as one object: tiled ground bands,
// particle sheets. Each quad has its own rectangle, tint and alpha.
class QuadBatch : public DisplayObject {
public:
    struct Item {
        TexturePtr texture;  // null: solid colour
        Rect rect;           // in the batch's space
        uint32_t color = 0xFFFFFF;
        double alpha = 1;
    };

    void addQuad(TexturePtr texture, const Rect& rect, uint32_t color = 0xFFFFFF, double alpha = 1);
    // An image-like entry at (x, y) with the texture's own size times scale.
    void addImage(TexturePtr texture, double x, double y, double scale = 1, uint32_t color = 0xFFFFFF,
                  double alpha = 1);
    void reset() { m_items.clear(); m_bounds = {}; }
    int numQuads() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& items() const { return m_items; }
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s) { m_smoothing = s; }

    Rect localBounds() const override { return m_bounds; }
    void render(Painter& painter) override;
    const char* kind() const override { return "batch"; }

private:
    std::vector<Item> m_items;
    Rect m_bounds;
    bool m_smoothing = false;
};

}  // namespace qp
