#pragma once
#include "qp/display/DisplayObject.h"

namespace qp {

// A solid rectangle of one colour, sized by itself (not by scale).
class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t rgb = 0xFFFFFF) : m_w(width), m_h(height), m_color(rgb) {}

    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb) { m_color = rgb & 0xFFFFFF; }

    Rect localBounds() const override { return {0, 0, m_w, m_h}; }
    void setWidth(double w) override { m_w = w < 0 ? 0 : w; }
    void setHeight(double h) override { m_h = h < 0 ? 0 : h; }
    double width() const override { return DisplayObject::width(); }
    double height() const override { return DisplayObject::height(); }
    void render(Painter& painter) override;
    const char* kind() const override { return "quad"; }

private:
    double m_w, m_h;
    uint32_t m_color;
};

}  // namespace qp
