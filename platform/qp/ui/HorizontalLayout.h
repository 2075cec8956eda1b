#pragma once
#include "qp/ui/Layout.h"

namespace qp::ui {

// Items side by side, in item order, `gap` apart, inside the padding. A
// negative gap makes neighbours overlap (cards in a strip); later items
// are drawn over earlier ones. Down, items align within the taller of the
// viewport (less the padding) and the tallest item.
class HorizontalLayout : public Layout {
public:
    double gap() const { return m_gap; }
    void setGap(double g) { m_gap = g; }
    const Padding& padding() const { return m_padding; }
    void setPadding(const Padding& p) { m_padding = p; }
    void setPadding(double all) { m_padding = Padding::all(all); }
    VerticalAlign verticalAlign() const { return m_align; }
    void setVerticalAlign(VerticalAlign a) { m_align = a; }

    Point layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth, double viewportHeight) override;

private:
    double m_gap = 0;
    Padding m_padding;
    VerticalAlign m_align = VerticalAlign::Top;
};

}  // namespace qp::ui
