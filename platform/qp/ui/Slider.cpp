/*
 * Maps a value to a thumb position and a touch position back to a value, following one touch at a
 * time. A press starts a drag, and later moves of that touch go through valueAt to setValue, which
 * normalizes the number and sends CHANGE only if it differs from the stored one. No setter touches
 * the drawn parts; each render lays them out afresh from the current numbers. The skin scale is
 * read from the theme once, at construction.
 */
#include "qp/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "qp/input/TouchEvent.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TouchCancel.h"

namespace qp::ui {

Slider::Slider() : Slider(Theme::current().sliderSkin()) {}

Slider::Slider(SliderSkin skin) : m_skin(std::move(skin)) {
    const Theme& theme = Theme::current();
    m_scale = theme.skinScale();
    m_width = theme.sliderWidth() * m_scale;
    // The parts are drawn by the slider and are not its children, so the
    // tree holds only what its owner puts there.
    m_track = theme.makeImage(m_skin.track, m_width, m_skin.trackHeight * m_scale);
    m_fill = theme.makeImage(m_skin.fill, 0, m_skin.trackHeight * m_scale);
    m_thumb = theme.makeImage(m_skin.thumb, m_skin.thumbWidth * m_scale, m_skin.thumbHeight * m_scale);
    setTouchGroup(true);
    listen();
}

void Slider::listen() {
    addEventListener(Event::TOUCH, [this](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // While a drag is on, a second finger's press is ignored, because only the touch with the
        // stored id is looked up.
        if (m_dragId < 0) {
            const Touch* t = te.getTouch(this, TouchPhase::Began);
            if (!t) return;
            m_dragId = t->id;
            const double x = t->location(this).x;
            const Rect thumb = thumbBounds();
            if (x >= thumb.x && x < thumb.right()) {
                // Remembering where the thumb was gripped stops it jumping: a grip 4 right of the
                // centre is taken off each later x.
                m_grabOffset = x - (thumb.x + thumb.width / 2);
            } else {
                m_grabOffset = 0;
                setValue(valueAt(x));
            }
            return;
        }
        const Touch* t = te.getTouch(this, std::nullopt, m_dragId);
        if (!t || (t->phase != TouchPhase::Moved && t->phase != TouchPhase::Ended)) return;
        // The id is cleared before the last setValue, so CHANGE listeners see isDragging() as
        // false on release.
        if (t->phase == TouchPhase::Ended) m_dragId = -1;
        setValue(valueAt(t->location(this).x - m_grabOffset));
    });
    addEventListener(TOUCH_CANCELLED, [this](Event& e) {
        if (m_dragId >= 0 && cancelsTouch(e, m_dragId)) m_dragId = -1;
    });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { m_dragId = -1; });
}

double Slider::normalize(double v) const {
    if (std::isnan(v)) return m_value;
    v = std::clamp(v, m_min, m_max);
    // Steps count from the minimum and the maximum stays reachable: over 0 to 10 in steps of 4, 9
    // becomes 8, while 10 rounds up to 12 and is cut back to 10.
    if (m_step > 0) v = std::min(m_max, m_min + std::round((v - m_min) / m_step) * m_step);
    return v;
}

void Slider::setValue(double v) {
    v = normalize(v);
    if (v == m_value) return;
    m_value = v;
    dispatchEventWith(Event::CHANGE);
}

void Slider::setRange(double minimum, double maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    m_min = minimum;
    m_max = maximum;
    // Fits the old value to the new range, sending CHANGE only if that moves it.
    setValue(m_value);
}

void Slider::setStep(double step) {
    m_step = step > 0 ? step : 0;
    setValue(m_value);
}

double Slider::sliderHeight() const { return std::max(m_skin.trackHeight, m_skin.thumbHeight) * m_scale; }

void Slider::setWidth(double w) { m_width = std::max(0.0, w); }

double Slider::thumbTravel() const { return std::max(0.0, m_width - m_skin.thumbWidth * m_scale); }

Rect Slider::thumbBounds() const {
    const double range = m_max - m_min;
    const double share = range > 0 ? (m_value - m_min) / range : 0;
    const double w = m_skin.thumbWidth * m_scale, h = m_skin.thumbHeight * m_scale;
    return Rect{thumbTravel() * share, (sliderHeight() - h) / 2, w, h};
}

double Slider::valueAt(double thumbCentreX) const {
    const double travel = thumbTravel();
    if (travel <= 0) return m_min;
    // The inverse of thumbBounds, left unclamped because setValue clamps. With width 100, thumb 12
    // and scale 1 the travel is 88, so a centre at 50 gives a share of 0.5.
    const double share = (thumbCentreX - m_skin.thumbWidth * m_scale / 2) / travel;
    return m_min + share * (m_max - m_min);
}

void Slider::validate() {
    const double trackH = m_skin.trackHeight * m_scale;
    const double trackY = (sliderHeight() - trackH) / 2;
    const Rect thumb = thumbBounds();
    m_track->setPosition(0, trackY);
    m_track->setWidth(m_width);
    m_fill->setPosition(0, trackY);
    m_fill->setWidth(thumb.x + thumb.width / 2);
    m_thumb->setPosition(thumb.x, thumb.y);
}

Rect Slider::boundsIn(const Matrix& toTarget) const {
    Rect box = toTarget.transformRect(Rect{0, 0, m_width, sliderHeight()});
    if (numChildren() == 0) return box;
    return box.unite(DisplayObjectContainer::boundsIn(toTarget));
}

DisplayObject* Slider::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The slider's own box wins over its children, so a child can be hit only where it lies
    // outside that box.
    if (Rect{0, 0, m_width, sliderHeight()}.contains(local.x, local.y)) return this;
    return DisplayObjectContainer::hitTest(local);
}

void Slider::render(Painter& painter) {
    validate();
    for (DisplayObject* part : {m_track.get(), m_fill.get(), m_thumb.get()}) renderChild(painter, *part);
    DisplayObjectContainer::render(painter);
}

}  // namespace qp::ui
