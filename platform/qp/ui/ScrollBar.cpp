#include "qp/ui/ScrollBar.h"

#include <algorithm>

#include "qp/ui/Theme.h"

namespace qp::ui {

ScrollBar::ScrollBar(Direction direction)
    : ScrollBar(direction, Theme::current().scrollBarSkin(), Theme::current().skinScale()) {}

ScrollBar::ScrollBar(Direction direction, const ScrollBarSkin& skin, double skinScale)
    : m_direction(direction), m_skin(skin), m_scale(skinScale > 0 ? skinScale : 1) {
    setTouchable(false);
    rebuild();
}

void ScrollBar::setSkin(const ScrollBarSkin& skin, double skinScale) {
    m_skin = skin;
    m_scale = skinScale > 0 ? skinScale : 1;
    rebuild();
}

void ScrollBar::setLength(double length) {
    m_length = std::max(0.0, length);
    placeParts();
}

void ScrollBar::setRange(double position, double maxPosition, double viewportSize) {
    m_position = position;
    m_max = std::max(0.0, maxPosition);
    m_viewport = std::max(0.0, viewportSize);
    placeParts();
}

Rect ScrollBar::alongAxis(double start, double size) const {
    if (m_direction == Direction::Vertical) return {0, start, thickness(), size};
    return {start, 0, size, thickness()};
}

Rect ScrollBar::thumbRect() const {
    const double content = m_viewport + m_max;
    if (m_length <= 0 || content <= 0) return alongAxis(0, m_length);
    const double minimum = std::min(m_length, m_skin.minimumThumbLength * m_scale);
    double size = m_length * m_viewport / content;
    // Pulled past an edge: the thumb gives up as much of its length as the
    // content has moved beyond its range, in the bar's proportion.
    double over = 0;
    if (m_position < 0) over = -m_position;
    else if (m_position > m_max) over = m_position - m_max;
    size = std::clamp(size - over * m_length / content, minimum, m_length);
    const double ratio = m_max > 0 ? std::clamp(m_position / m_max, 0.0, 1.0) : 0.0;
    return alongAxis((m_length - size) * ratio, size);
}

Rect ScrollBar::localBounds() const { return alongAxis(0, m_length); }

Rect ScrollBar::boundsIn(const Matrix& toTarget) const { return toTarget.transformRect(localBounds()); }

void ScrollBar::rebuild() {
    removeChildren();
    const Theme& theme = Theme::current();
    m_track = theme.makeImage(m_skin.track, 1, 1);
    m_thumb = theme.makeImage(m_skin.thumb, 1, 1);
    addChild(m_track);
    addChild(m_thumb);
    placeParts();
}

namespace {

void fit(DisplayObject& part, const Rect& r) {
    // Parts of zero size keep their last one, hidden, so that a stretched
    // image never gets a scale of 0 it cannot come back from.
    part.setVisible(!r.empty());
    if (r.empty()) return;
    part.setPosition(r.x, r.y);
    part.setWidth(r.width);
    part.setHeight(r.height);
}

}  // namespace

void ScrollBar::placeParts() {
    if (!m_track || !m_thumb) return;
    fit(*m_track, alongAxis(0, m_length));
    fit(*m_thumb, thumbRect());
}

}  // namespace qp::ui
