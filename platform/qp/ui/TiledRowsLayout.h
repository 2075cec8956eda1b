#pragma once
#include "qp/ui/Layout.h"

namespace qp::ui {

// Items in rows of equal tiles, left to right, wrapping to a new row when
// the next tile would pass the viewport's width less the padding. A tile
// is as wide as the widest item and as high as the highest; each item sits
// in its tile by the tile alignment. As many columns fit as
// n·tileWidth + (n − 1)·horizontalGap allows, at least one; with no
// viewport width all items share one row. The block of columns aligns
// within the row by horizontalAlign, and a short last row starts at the
// block's left edge.
class TiledRowsLayout : public Layout {
public:
    double horizontalGap() const { return m_hGap; }
    double verticalGap() const { return m_vGap; }
    void setHorizontalGap(double g) { m_hGap = g; }
    void setVerticalGap(double g) { m_vGap = g; }
    void setGap(double g) { m_hGap = m_vGap = g; }
    const Padding& padding() const { return m_padding; }
    void setPadding(const Padding& p) { m_padding = p; }
    void setPadding(double all) { m_padding = Padding::all(all); }
    HorizontalAlign horizontalAlign() const { return m_align; }
    void setHorizontalAlign(HorizontalAlign a) { m_align = a; }
    HorizontalAlign tileHorizontalAlign() const { return m_tileH; }
    VerticalAlign tileVerticalAlign() const { return m_tileV; }
    void setTileHorizontalAlign(HorizontalAlign a) { m_tileH = a; }
    void setTileVerticalAlign(VerticalAlign a) { m_tileV = a; }

    // Columns of the last layout() (0 before it, or with no items).
    int columns() const { return m_columns; }

    Point layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth, double viewportHeight) override;

private:
    double m_hGap = 0, m_vGap = 0;
    Padding m_padding;
    HorizontalAlign m_align = HorizontalAlign::Left;
    HorizontalAlign m_tileH = HorizontalAlign::Center;
    VerticalAlign m_tileV = VerticalAlign::Middle;
    int m_columns = 0;
};

}  // namespace qp::ui
