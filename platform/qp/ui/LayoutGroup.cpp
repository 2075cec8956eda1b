/*
 * Lays children out lazily in a row or column: the setters store a value and mark the group
 * invalid, and the work waits until drawing, measuring or a direct call reaches validate(). That
 * takes a snapshot of the included children with their sizes and compares it with the last one,
 * which is how a resized or reordered child is noticed without telling the group. layout() then
 * works from the stored snapshot, first measuring the run, then moving each child.
 */
#include "qp/ui/LayoutGroup.h"

#include <algorithm>

namespace qp::ui {

namespace {

// The share of the spare room that goes before an aligned child or run.
double share(HorizontalAlign a) { return a == HorizontalAlign::Left ? 0 : a == HorizontalAlign::Center ? 0.5 : 1; }
double share(VerticalAlign a) { return a == VerticalAlign::Top ? 0 : a == VerticalAlign::Middle ? 0.5 : 1; }

}  // namespace

LayoutGroup::LayoutGroup(LayoutDirection direction) : m_direction(direction) {
    // The exclusion list names children by address: forget one as it
    // leaves, so a later object at the same address starts included.
    addEventListener(Event::REMOVED, [this](Event& e) {
        auto* child = dynamic_cast<DisplayObject*>(e.target());
        // Only direct children matter, and the test relies on REMOVED arriving while the child
        // still has its parent.
        if (child && child->parent() == this) m_excluded.erase(child);
    });
}

void LayoutGroup::setDirection(LayoutDirection d) {
    m_direction = d;
    invalidate();
}

void LayoutGroup::setGap(double g) {
    m_gap = g;
    invalidate();
}

void LayoutGroup::setPadding(const Padding& p) {
    m_padding = p;
    invalidate();
}

void LayoutGroup::setHorizontalAlign(HorizontalAlign a) {
    m_hAlign = a;
    invalidate();
}

void LayoutGroup::setVerticalAlign(VerticalAlign a) {
    m_vAlign = a;
    invalidate();
}

void LayoutGroup::setSize(std::optional<double> width, std::optional<double> height) {
    // Negative sizes become 0, which is still explicit; only nullopt goes back to measuring.
    m_width = width ? std::optional(std::max(0.0, *width)) : std::nullopt;
    m_height = height ? std::optional(std::max(0.0, *height)) : std::nullopt;
    invalidate();
}

void LayoutGroup::setWidth(double w) { setSize(w, m_height); }
void LayoutGroup::setHeight(double h) { setSize(m_width, h); }

double LayoutGroup::layoutWidth() const {
    // The measured size is a result of layout(), so it could be out of date without this. The
    // const_cast is needed because validating may move children.
    const_cast<LayoutGroup*>(this)->validate();
    return m_width.value_or(m_measuredWidth);
}

double LayoutGroup::layoutHeight() const {
    const_cast<LayoutGroup*>(this)->validate();
    return m_height.value_or(m_measuredHeight);
}

// The child is not looked up, so it can be excluded before it is added.
void LayoutGroup::setIncludeInLayout(const DisplayObject* child, bool include) {
    if (!child) return;
    if (include) m_excluded.erase(child);
    else
        m_excluded.insert(child);
    invalidate();
}

bool LayoutGroup::includeInLayout(const DisplayObject* child) const { return !m_excluded.count(child); }

std::vector<LayoutGroup::Seen> LayoutGroup::snapshot() const {
    std::vector<Seen> seen;
    seen.reserve(children().size());
    for (const DisplayObjectPtr& c : children()) {
        if (!includeInLayout(c.get())) continue;
        Rect b = c->bounds(this);
        // Positions are left out of the comparison, so a child moved by hand stays there until
        // something else causes a layout.
        seen.push_back({c.get(), b.width, b.height});
    }
    return seen;
}

void LayoutGroup::validate() {
    std::vector<Seen> now = snapshot();
    if (!m_invalid && now == m_lastSeen) return;
    m_invalid = false;
    // Stored before layout(), which reads its children and sizes from here.
    m_lastSeen = std::move(now);
    layout();
}

void LayoutGroup::layout() {
    const bool vertical = m_direction == LayoutDirection::Vertical;
    // "Along" is the flow's axis, "across" the other one.
    double run = 0, widest = 0;
    for (const Seen& s : m_lastSeen) {
        run += vertical ? s.height : s.width;
        widest = std::max(widest, vertical ? s.width : s.height);
    }
    // Three children have two gaps. The empty check also keeps the unsigned size() - 1 from
    // wrapping to a huge number.
    if (!m_lastSeen.empty()) run += m_gap * static_cast<double>(m_lastSeen.size() - 1);

    const Padding& p = m_padding;
    m_measuredWidth = p.left + p.right + (vertical ? widest : run);
    m_measuredHeight = p.top + p.bottom + (vertical ? run : widest);
    const double contentW = m_width.value_or(m_measuredWidth) - p.left - p.right;
    const double contentH = m_height.value_or(m_measuredHeight) - p.top - p.bottom;

    // A column 200 high with padding 10, children of 30 and 50 and a gap of 20 has a run of 100 in
    // a content height of 180; Middle starts it at 10 + 80 * 0.5 = 50, and the second child lands
    // at 100. When the run is longer than the box the spare room is negative, so Middle overflows
    // equally at both ends. A measured axis has nothing to spare.
    double along = vertical ? p.top + (contentH - run) * share(m_vAlign)
                            : p.left + (contentW - run) * share(m_hAlign);
    for (const Seen& s : m_lastSeen) {
        auto* child = const_cast<DisplayObject*>(s.child);
        Rect b = child->bounds(this);
        const double offX = b.x - child->x(), offY = b.y - child->y();
        double x, y;
        if (vertical) {
            x = p.left + (contentW - s.width) * share(m_hAlign);
            y = along;
            along += s.height + m_gap;
        } else {
            x = along;
            y = p.top + (contentH - s.height) * share(m_vAlign);
            along += s.width + m_gap;
        }
        child->setPosition(x - offX, y - offY);
    }
}

Rect LayoutGroup::boundsIn(const Matrix& toTarget) const {
    // Needs no validate() of its own, as both size getters call it.
    return toTarget.transformRect(Rect{0, 0, layoutWidth(), layoutHeight()});
}

void LayoutGroup::render(Painter& painter) {
    validate();
    DisplayObjectContainer::render(painter);
}

}  // namespace qp::ui
