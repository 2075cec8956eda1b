/*
 * Measures all items first to find the shared tile size, derives the column count from it, then
 * places each item by its index: the remainder gives the column, the quotient the row. The
 * returned size covers the padding, the full block of columns and any shift from alignment, even
 * if the last row is short.
 */
#include "qp/ui/TiledRowsLayout.h"

#include <algorithm>
#include <cmath>

namespace qp::ui {

namespace {

// Widths are sums of scaled design units; a row that fits exactly in
// decimal must not lose a column to rounding.
constexpr double kFitEpsilon = 1e-6;

}  // namespace

Point TiledRowsLayout::layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth, double) {
    m_columns = 0;
    if (items.empty()) return {m_padding.left + m_padding.right, m_padding.top + m_padding.bottom};

    double tileW = 0, tileH = 0;
    for (const auto& item : items) {
        const Rect b = itemBounds(*item);
        tileW = std::max(tileW, b.width);
        tileH = std::max(tileH, b.height);
    }
    const int n = static_cast<int>(items.size());
    const double room = viewportWidth - m_padding.left - m_padding.right;
    int cols = n;
    if (viewportWidth > 0) {
        const double step = tileW + m_hGap;
        // A row has one gap fewer than tiles, so one gap is added to the room: tiles of 30 with a
        // gap of 5 in a room of 100 give 105 / 35 = 3 columns.
        cols = step > 0 ? static_cast<int>(std::floor((room + m_hGap) / step + kFitEpsilon)) : n;
        // At least one column keeps the divisions by cols below valid when a tile is wider than
        // the room.
        cols = std::clamp(cols, 1, n);
    }
    m_columns = cols;

    const double blockW = cols * tileW + (cols - 1) * m_hGap;
    double left = m_padding.left;
    if (m_align == HorizontalAlign::Center) left += std::max(0.0, (room - blockW) / 2);
    else if (m_align == HorizontalAlign::Right) left += std::max(0.0, room - blockW);

    for (int i = 0; i < n; ++i) {
        DisplayObject& item = *items[static_cast<size_t>(i)];
        const Rect b = itemBounds(item);
        double x = left + (i % cols) * (tileW + m_hGap);
        double y = m_padding.top + (i / cols) * (tileH + m_vGap);
        if (m_tileH == HorizontalAlign::Center) x += (tileW - b.width) / 2;
        else if (m_tileH == HorizontalAlign::Right) x += tileW - b.width;
        if (m_tileV == VerticalAlign::Middle) y += (tileH - b.height) / 2;
        else if (m_tileV == VerticalAlign::Bottom) y += tileH - b.height;
        placeItem(item, x, y);
    }
    const int rows = (n + cols - 1) / cols;
    return {left + blockW + m_padding.right, m_padding.top + rows * tileH + (rows - 1) * m_vGap + m_padding.bottom};
}

}  // namespace qp::ui
