#pragma once
#include <optional>
#include <unordered_set>
#include <vector>

#include "qp/display/DisplayObjectContainer.h"

namespace qp::ui {

enum class LayoutDirection { Vertical, Horizontal };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;

    static Padding all(double p) { return {p, p, p, p}; }
    bool operator==(const Padding&) const = default;
};

// Places its children in a column or a row, in child order, by their
// drawn boxes (pivots and trimmed frames are allowed for): gap between
// them, padding around them. Across the flow each child is aligned within
// the content box (a column's children left, centred or right); along the
// flow the whole run is aligned when the group is larger than the run.
//
// Its size is the explicit one where set, else measured from the children
// laid out (padding included). Excluded children (setIncludeInLayout) keep
// whatever position they are given and count for neither size nor flow;
// invisible children still take their place.
//
// The layout is redone before drawing and before measuring when it was
// invalidated (a setter here, invalidate()) or when the children changed:
// one added, removed, reordered or resized since the last layout. Call
// validate() to read the children's positions at once.
class LayoutGroup : public DisplayObjectContainer {
public:
    explicit LayoutGroup(LayoutDirection direction = LayoutDirection::Vertical);

    LayoutDirection direction() const { return m_direction; }
    void setDirection(LayoutDirection d);
    double gap() const { return m_gap; }
    void setGap(double g);
    const Padding& padding() const { return m_padding; }
    void setPadding(const Padding& p);
    void setPadding(double all) { setPadding(Padding::all(all)); }
    HorizontalAlign horizontalAlign() const { return m_hAlign; }
    void setHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return m_vAlign; }
    void setVerticalAlign(VerticalAlign a);

    // An explicit size on one or both axes; nullopt measures that axis.
    void setSize(std::optional<double> width, std::optional<double> height);
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The group's own size (explicit or measured), before its scale.
    double layoutWidth() const;
    double layoutHeight() const;

    void setIncludeInLayout(const DisplayObject* child, bool include);
    bool includeInLayout(const DisplayObject* child) const;

    void invalidate() { m_invalid = true; }
    // Lays the children out now if anything changed since the last time.
    void validate();

    // The group's box (explicit or measured size), not its children's
    // extent: children beyond an explicit size do not make it larger.
    Rect boundsIn(const Matrix& toTarget) const override;
    void render(Painter& painter) override;
    const char* kind() const override { return "layoutGroup"; }

private:
    struct Seen {
        const DisplayObject* child;
        double width, height;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> snapshot() const;
    void layout();

    LayoutDirection m_direction;
    double m_gap = 0;
    Padding m_padding;
    HorizontalAlign m_hAlign = HorizontalAlign::Left;
    VerticalAlign m_vAlign = VerticalAlign::Top;
    std::optional<double> m_width, m_height;
    double m_measuredWidth = 0, m_measuredHeight = 0;
    std::unordered_set<const DisplayObject*> m_excluded;
    bool m_invalid = true;
    std::vector<Seen> m_lastSeen;
};

}  // namespace qp::ui
