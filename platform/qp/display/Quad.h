#pragma once
#include "qp/display/DisplayObject.h"

namespace qp {

// A solid rectangle of one colour, sized by itself (not by scale).
class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t rgb = 0xFFFFFF) : m_w(width), m_h(height), m_color(rgb) {}
    ~Quad() override;

    // A backdrop hides what is drawn before it. While it fills the whole
    // stage, fully opaque (visible, alpha 1 and normal blending all the way
    // up, no clip and no flattened container above it, not turned), nothing
    // drawn before it could show: the runtime does not draw that at all.
    void setBackdrop(bool on);
    bool backdrop() const { return m_backdrop; }
    // The backdrop of `stage` that is drawn last and hides everything
    // before it, or none.
    static const Quad* coveringBackdrop(const DisplayObjectContainer& stage, double stageWidth, double stageHeight);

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
    bool m_backdrop = false;
};

}  // namespace qp
