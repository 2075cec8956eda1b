#pragma once
#include "qp/display/DisplayObjectContainer.h"
#include "qp/ui/Skins.h"

namespace qp::ui {

// Shows where a scroll container's viewport stands in its content: a track
// along the scrolled side and a thumb whose length is the visible share of
// the content. It only shows; it takes no touches (phones scroll by
// dragging the content). While the content is pulled past an edge the
// thumb shrinks by the distance pulled, pinned to that end.
class ScrollBar : public DisplayObjectContainer {
public:
    enum class Direction { Horizontal, Vertical };

    // The current theme's scroll-bar skin at its skin scale.
    explicit ScrollBar(Direction direction);
    ScrollBar(Direction direction, const ScrollBarSkin& skin, double skinScale);

    Direction direction() const { return m_direction; }
    const ScrollBarSkin& skin() const { return m_skin; }
    void setSkin(const ScrollBarSkin& skin, double skinScale);

    // Across the bar: the skin's thickness times its scale.
    double thickness() const { return m_skin.thickness * m_scale; }
    // Along the bar.
    double length() const { return m_length; }
    void setLength(double length);

    // The scroll position (outside 0..maxPosition while pulled past an
    // edge), the end of its range and the viewport's size on this axis.
    void setRange(double position, double maxPosition, double viewportSize);
    // The thumb's box in the bar's space.
    Rect thumbRect() const;

    Rect localBounds() const override;
    Rect boundsIn(const Matrix& toTarget) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    const char* kind() const override { return "scrollBar"; }

private:
    void rebuild();
    void placeParts();
    Rect alongAxis(double start, double size) const;

    Direction m_direction;
    ScrollBarSkin m_skin;
    double m_scale = 1;
    double m_length = 0;
    double m_position = 0, m_max = 0, m_viewport = 0;
    DisplayObjectPtr m_track, m_thumb;
};

}  // namespace qp::ui
