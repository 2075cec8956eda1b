/*
 * Finds the widest item in a first pass and stacks the items in a second. The returned width is
 * that of the content, which may be less than the viewport's.
 */
#include "qp/ui/VerticalLayout.h"

#include <algorithm>

namespace qp::ui {

Point VerticalLayout::layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth, double) {
    double widest = 0;
    for (const auto& item : items) widest = std::max(widest, itemBounds(*item).width);
    const double inner = std::max(widest, viewportWidth - m_padding.left - m_padding.right);

    double y = m_padding.top, bottom = m_padding.top;
    for (size_t i = 0; i < items.size(); ++i) {
        DisplayObject& item = *items[i];
        const Rect b = itemBounds(item);
        double x = m_padding.left;
        if (m_align == HorizontalAlign::Center) x += (inner - b.width) / 2;
        else if (m_align == HorizontalAlign::Right) x += inner - b.width;
        placeItem(item, x, y);
        // With a negative gap a later item can end higher up: without padding, heights 50 and 10
        // at gap -30 end at 50 and 30, so 50 is kept.
        bottom = std::max(bottom, y + b.height);
        y += b.height + m_gap;
    }
    return {m_padding.left + widest + m_padding.right, bottom + m_padding.bottom};
}

}  // namespace qp::ui
