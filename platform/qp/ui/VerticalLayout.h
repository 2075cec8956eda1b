#pragma once
#include "qp/ui/Layout.h"

namespace qp::ui {

// Items one under the other, in item order, `gap` apart (a negative gap
// overlaps them), inside the padding. Across, items align within the wider
// of the viewport (less the padding) and the widest item.
class VerticalLayout : public Layout {
public:
    double gap() const { return m_gap; }
    void setGap(double g) { m_gap = g; }
    const Padding& padding() const { return m_padding; }
    void setPadding(const Padding& p) { m_padding = p; }
    void setPadding(double all) { m_padding = Padding::all(all); }
    HorizontalAlign horizontalAlign() const { return m_align; }
    void setHorizontalAlign(HorizontalAlign a) { m_align = a; }

    Point layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth, double viewportHeight) override;

private:
    double m_gap = 0;
    Padding m_padding;
    HorizontalAlign m_align = HorizontalAlign::Left;
};

}  // namespace qp::ui
