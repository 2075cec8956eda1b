#pragma once
#include "qp/display/DisplayObject.h"
#include "qp/render/Texture.h"

namespace qp {

// A texture drawn at its own size (scale it to resize). The tint multiplies
// the texture's colours; 0xFFFFFF leaves them as they are.
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture) : m_texture(std::move(texture)) {}

    const TexturePtr& texture() const { return m_texture; }
    // Keeps the position; the size follows the new texture.
    void setTexture(TexturePtr t) { m_texture = std::move(t); }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb) { m_color = rgb & 0xFFFFFF; }
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool s) { m_smoothing = s; }

    Rect localBounds() const override;
    void render(Painter& painter) override;
    bool getTweenProperty(std::string_view name, double& out) const override;
    bool setTweenProperty(std::string_view name, double value) override;
    const char* kind() const override { return "image"; }

private:
    TexturePtr m_texture;
    uint32_t m_color = 0xFFFFFF;
    // Pixel art is drawn with nearest-neighbour sampling unless asked.
    bool m_smoothing = false;
};

}  // namespace qp
