#include "qp/ui/HorizontalLayout.h"

#include <algorithm>

namespace qp::ui {

Point HorizontalLayout::layout(const std::vector<DisplayObjectPtr>& items, double, double viewportHeight) {
    double tallest = 0;
    for (const auto& item : items) tallest = std::max(tallest, itemBounds(*item).height);
    const double inner = std::max(tallest, viewportHeight - m_padding.top - m_padding.bottom);

    // With overlap the strip's far end is the furthest right edge, which
    // need not be the last item's when items differ in width.
    double x = m_padding.left, right = m_padding.left;
    for (size_t i = 0; i < items.size(); ++i) {
        DisplayObject& item = *items[i];
        const Rect b = itemBounds(item);
        double y = m_padding.top;
        if (m_align == VerticalAlign::Middle) y += (inner - b.height) / 2;
        else if (m_align == VerticalAlign::Bottom) y += inner - b.height;
        placeItem(item, x, y);
        right = std::max(right, x + b.width);
        x += b.width + m_gap;
    }
    return {right + m_padding.right, m_padding.top + tallest + m_padding.bottom};
}

}  // namespace qp::ui
