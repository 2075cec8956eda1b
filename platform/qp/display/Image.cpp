/*
 * Draws one tinted texture at its own size from the local origin, and lets tweens drive the tint
 * one 8-bit channel at a time.
 */
#include "qp/display/Image.h"

#include "qp/render/Painter.h"

namespace qp {

Rect Image::localBounds() const {
    if (!m_texture) return {};
    return {0, 0, m_texture->width(), m_texture->height()};
}

void Image::render(Painter& painter) {
    if (!m_texture) return;
    painter.drawTexture(*m_texture, localBounds(), m_color, m_smoothing);
}

// "color" tweens as a number would blend channels wrongly; expose the
// channels separately for colour fades.
bool Image::getTweenProperty(std::string_view n, double& out) const {
    if (n == "red") out = (m_color >> 16) & 0xFF;
    else if (n == "green") out = (m_color >> 8) & 0xFF;
    else if (n == "blue") out = m_color & 0xFF;
    else return DisplayObject::getTweenProperty(n, out);
    return true;
}

bool Image::setTweenProperty(std::string_view n, double v) {
    // Clamps to 0..255 and drops the fraction, so an overshooting tween can't spill into a
    // neighbouring channel: green at 300 turns 0x336699 into 0x33FF99, and 127.9 is stored as 127.
    auto byte = [](double x) { return static_cast<uint32_t>(x < 0 ? 0 : (x > 255 ? 255 : x)); };
    if (n == "red") m_color = (m_color & 0x00FFFF) | (byte(v) << 16);
    else if (n == "green") m_color = (m_color & 0xFF00FF) | (byte(v) << 8);
    else if (n == "blue") m_color = (m_color & 0xFFFF00) | byte(v);
    else return DisplayObject::setTweenProperty(n, v);
    return true;
}

}  // namespace qp
