#include "qp/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "qp/anim/Finite.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/anim/TweenValue.h"
#include "qp/core/Clock.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/ScrollBar.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TouchCancel.h"

namespace qp::ui {

namespace {

// Movement before a press becomes a drag, in skin units.
constexpr double kDefaultDragDistance = 6;
// The finger's speed at release is measured over its moves in this span; a
// finger that rested longer than this before lifting throws nothing.
constexpr int64_t kVelocityWindowMs = 100;
// A throw slower than this (units per second) has come to rest.
constexpr double kRestVelocity = 20;
// Stiffness (1/s) of the critically damped spring that brings content
// pulled past an edge back to it: about half a second from 100 units out.
constexpr double kSpringOmega = 14;
// A spring this close to its edge, and slow, lands on it.
constexpr double kSpringRest = 0.5;
// Distance a page must lie beyond the position to count as the next one.
constexpr double kPageSlack = 0.5;
constexpr double kBarFadeSeconds = 0.2;
// Content this little larger than the viewport does not scroll.
constexpr double kRangeEpsilon = 1e-6;

double along(Point p, int axis) { return axis == 0 ? p.x : p.y; }

}  // namespace

// Advances the container's throws and springs on the juggler. The
// container detaches it when it is done or destroyed, and the juggler then
// lets it go, so the juggler never keeps a dead container's motion.
class ScrollContainer::Motion : public IAnimatable, public Finite {
public:
    explicit Motion(ScrollContainer* owner) : m_owner(owner) {}
    void advanceTime(double seconds) override {
        if (!m_owner) return;
        // A scroll handler may drop the last reference to the container.
        auto keep = m_owner->weak_from_this().lock();
        m_owner->stepMotion(seconds);
    }
    bool hasEnded() const override { return m_owner == nullptr; }
    void detach() { m_owner = nullptr; }

private:
    ScrollContainer* m_owner;
};

ScrollContainer::ScrollContainer()
    : m_viewportLayer(std::make_shared<Sprite>()),
      m_content(std::make_shared<Sprite>()),
      m_barLayer(std::make_shared<Sprite>()),
      m_tweenTarget(std::make_shared<TweenValue>()) {
    m_bars[0] = std::make_shared<ScrollBar>(ScrollBar::Direction::Horizontal);
    m_bars[1] = std::make_shared<ScrollBar>(ScrollBar::Direction::Vertical);
    m_viewportLayer->addChild(m_content);
    m_barLayer->setTouchable(false);
    m_barLayer->addChild(m_bars[0]);
    m_barLayer->addChild(m_bars[1]);
    addChild(m_viewportLayer);
    addChild(m_barLayer);

    // Added and removed events bubble, so this hears every change anywhere
    // below the content: an item coming or going, a row rebuilding itself.
    auto dirty = [this](Event&) { m_dirty = true; };
    m_contentListeners[0] = m_content->addEventListener(Event::ADDED, dirty);
    m_contentListeners[1] = m_content->addEventListener(Event::REMOVED, dirty);
    addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    // An outer scroll container took the finger over.
    addEventListener(TOUCH_CANCELLED, [this](Event& e) {
        if (e.target() == this && m_touchId && cancelsTouch(e, *m_touchId)) abandonTouch();
    });
}

ScrollContainer::~ScrollContainer() {
    if (m_motion) m_motion->detach();
    if (m_tween) m_tween->kill();
    if (m_barFade) m_barFade->kill();
    // Whoever else holds the content must not call back into this.
    for (ListenerId id : m_contentListeners) m_content->removeEventListener(id);
}

// --- content -------------------------------------------------------------------

void ScrollContainer::addItem(DisplayObjectPtr item) { m_content->addChild(std::move(item)); }
void ScrollContainer::addItemAt(DisplayObjectPtr item, int index) { m_content->addChildAt(std::move(item), index); }
DisplayObjectPtr ScrollContainer::removeItem(DisplayObject* item) { return m_content->removeChild(item); }
DisplayObjectPtr ScrollContainer::removeItemAt(int index) { return m_content->removeChildAt(index); }
void ScrollContainer::removeItems() { m_content->removeChildren(); }
int ScrollContainer::numItems() const { return m_content->numChildren(); }
DisplayObject* ScrollContainer::itemAt(int index) const { return m_content->childAt(index); }
const std::vector<DisplayObjectPtr>& ScrollContainer::items() const { return m_content->children(); }

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
    m_layout = std::move(layout);
    m_dirty = true;
}

// --- size ----------------------------------------------------------------------

void ScrollContainer::setSize(double width, double height) {
    m_width = std::max(0.0, width);
    m_height = std::max(0.0, height);
    m_dirty = true;
}

void ScrollContainer::setWidth(double w) { setSize(w, m_height); }
void ScrollContainer::setHeight(double h) { setSize(m_width, h); }

Rect ScrollContainer::localBounds() const {
    return {0, 0, m_width > 0 ? m_width : m_contentW, m_height > 0 ? m_height : m_contentH};
}

Rect ScrollContainer::boundsIn(const Matrix& toTarget) const { return toTarget.transformRect(localBounds()); }

Point ScrollContainer::layoutContent(double viewW, double viewH) {
    if (m_layout) return m_layout->layout(m_content->children(), viewW, viewH);
    const Rect b = m_content->bounds(m_content.get());
    return {std::max(0.0, b.right()), std::max(0.0, b.bottom())};
}

bool ScrollContainer::needsFixedBar(int axis, double content, double view) const {
    if (m_barMode != ScrollBarDisplayMode::Fixed || view <= 0) return false;
    if (m_policy[axis] == ScrollPolicy::Off) return false;
    return m_policy[axis] == ScrollPolicy::On || content > view + kRangeEpsilon;
}

void ScrollContainer::validate() {
    if (!m_dirty || m_validating) return;
    m_validating = true;
    m_dirty = false;

    double view[2] = {m_width, m_height};
    Point c = layoutContent(view[0], view[1]);
    // A fixed bar takes its room from the viewport. The narrower viewport
    // may rewrap the content and so call for the other bar too; a bar once
    // in stays in, so this settles within two more passes.
    bool bar[2] = {false, false};
    for (int pass = 0; pass < 2; ++pass) {
        const bool need[2] = {bar[0] || needsFixedBar(0, c.x, view[0]), bar[1] || needsFixedBar(1, c.y, view[1])};
        if (need[0] == bar[0] && need[1] == bar[1]) break;
        bar[0] = need[0];
        bar[1] = need[1];
        view[0] = bar[1] ? std::max(0.0, m_width - m_bars[1]->thickness()) : m_width;
        view[1] = bar[0] ? std::max(0.0, m_height - m_bars[0]->thickness()) : m_height;
        c = layoutContent(view[0], view[1]);
    }

    m_contentW = c.x;
    m_contentH = c.y;
    m_viewportRect = Rect{0, 0, view[0] > 0 ? view[0] : c.x, view[1] > 0 ? view[1] : c.y};
    m_max[0] = std::max(0.0, c.x - m_viewportRect.width);
    m_max[1] = std::max(0.0, c.y - m_viewportRect.height);
    if (m_max[0] <= kRangeEpsilon) m_max[0] = 0;
    if (m_max[1] <= kRangeEpsilon) m_max[1] = 0;
    m_viewportLayer->setClipRect(m_viewportRect);

    const Rect box = localBounds();
    const bool fixed = m_barMode == ScrollBarDisplayMode::Fixed;
    ScrollBar& hBar = *m_bars[0];
    ScrollBar& vBar = *m_bars[1];
    vBar.setPosition(fixed ? m_viewportRect.width : box.width - vBar.thickness(), 0);
    vBar.setLength(m_viewportRect.height);
    hBar.setPosition(0, fixed ? m_viewportRect.height : box.height - hBar.thickness());
    hBar.setLength(m_viewportRect.width);

    // A range that shrank takes the position with it, unless a finger or a
    // motion holds it: those bring it back by themselves.
    if (!isDragging() && !m_tween && !m_motion) applyPosition(constrain(0, m_pos[0]), constrain(1, m_pos[1]));
    placeContent();
    updateBars();
    m_validating = false;
}

// --- scroll position --------------------------------------------------------------

double ScrollContainer::constrain(int axis, double p) const { return std::clamp(p, 0.0, m_max[axis]); }

bool ScrollContainer::outOfRange(int axis) const { return m_pos[axis] < 0 || m_pos[axis] > m_max[axis]; }

bool ScrollContainer::canScroll(int axis) const {
    switch (m_policy[axis]) {
        case ScrollPolicy::On: return true;
        case ScrollPolicy::Off: return false;
        case ScrollPolicy::Auto: break;
    }
    return m_max[axis] > 0;
}

void ScrollContainer::setHorizontalScrollPolicy(ScrollPolicy p) {
    m_policy[0] = p;
    m_dirty = true;
}

void ScrollContainer::setVerticalScrollPolicy(ScrollPolicy p) {
    m_policy[1] = p;
    m_dirty = true;
}

void ScrollContainer::setHorizontalScrollPosition(double p) {
    validate();
    stopScrolling();
    applyPosition(constrain(0, p), m_pos[1]);
}

void ScrollContainer::setVerticalScrollPosition(double p) {
    validate();
    stopScrolling();
    applyPosition(m_pos[0], constrain(1, p));
}

void ScrollContainer::scrollToPosition(double horizontal, double vertical, double seconds) {
    validate();
    // The program's wish wins over a finger still on the content.
    m_touchId.reset();
    m_dragging[0] = m_dragging[1] = false;
    const double h = std::isnan(horizontal) ? m_pos[0] : constrain(0, horizontal);
    const double v = std::isnan(vertical) ? m_pos[1] : constrain(1, vertical);
    if (seconds > 0) {
        animateTo(h, v, seconds, m_transition);
    } else {
        stopScrolling();
        applyPosition(h, v);
    }
}

void ScrollContainer::scrollToPageIndex(int horizontalPage, int verticalPage, double seconds) {
    validate();
    scrollToPosition(pagePosition(0, horizontalPage), pagePosition(1, verticalPage), seconds);
}

void ScrollContainer::stopScrolling() {
    killTween();
    stopThrows();
    if (isDragging()) return;
    applyPosition(constrain(0, m_pos[0]), constrain(1, m_pos[1]));
    endScroll();
}

void ScrollContainer::applyPosition(double h, double v) {
    if (h == m_pos[0] && v == m_pos[1]) return;
    m_pos[0] = h;
    m_pos[1] = v;
    placeContent();
    updateBars();
    dispatchEventWith(SCROLL);
    dispatchEventWith(Event::CHANGE);
}

void ScrollContainer::placeContent() {
    // Whole units keep pixel art crisp while it moves.
    m_content->setPosition(-std::round(m_pos[0]), -std::round(m_pos[1]));
}

bool ScrollContainer::getTweenProperty(std::string_view name, double& out) const {
    if (name == "horizontalScrollPosition") out = m_pos[0];
    else if (name == "verticalScrollPosition") out = m_pos[1];
    else return DisplayObjectContainer::getTweenProperty(name, out);
    return true;
}

bool ScrollContainer::setTweenProperty(std::string_view name, double value) {
    if (name == "horizontalScrollPosition") applyPosition(constrain(0, value), m_pos[1]);
    else if (name == "verticalScrollPosition") applyPosition(m_pos[0], constrain(1, value));
    else return DisplayObjectContainer::setTweenProperty(name, value);
    return true;
}

// --- pages ---------------------------------------------------------------------------

double ScrollContainer::pageSize(int axis) const {
    if (m_pageSize[axis] > 0) return m_pageSize[axis];
    return axis == 0 ? m_viewportRect.width : m_viewportRect.height;
}

int ScrollContainer::pageCount(int axis) const {
    const double size = pageSize(axis);
    if (m_max[axis] <= 0 || size <= 0) return 1;
    return static_cast<int>(std::ceil(m_max[axis] / size - 1e-9)) + 1;
}

double ScrollContainer::pagePosition(int axis, int page) const {
    page = std::clamp(page, 0, pageCount(axis) - 1);
    return std::min(page * pageSize(axis), m_max[axis]);
}

int ScrollContainer::pageIndex(int axis) const {
    const int n = pageCount(axis);
    int best = 0;
    for (int k = 1; k < n; ++k)
        if (std::abs(pagePosition(axis, k) - m_pos[axis]) < std::abs(pagePosition(axis, best) - m_pos[axis]))
            best = k;
    return best;
}

int ScrollContainer::snapPage(int axis, double velocity) const {
    const int n = pageCount(axis);
    const double p = m_pos[axis];
    if (velocity >= m_minPageVelocity) {
        for (int k = 0; k < n; ++k)
            if (pagePosition(axis, k) > p + kPageSlack) return k;
        return n - 1;
    }
    if (velocity <= -m_minPageVelocity) {
        for (int k = n - 1; k >= 0; --k)
            if (pagePosition(axis, k) < p - kPageSlack) return k;
        return 0;
    }
    return pageIndex(axis);
}

// --- the finger ------------------------------------------------------------------------

double ScrollContainer::minimumDragDistance() const {
    return m_dragDistance >= 0 ? m_dragDistance : kDefaultDragDistance * Theme::current().skinScale();
}

void ScrollContainer::onTouch(TouchEvent& e) {
    if (m_touchId) {
        const Touch* t = e.getTouch(this, std::nullopt, *m_touchId);
        // A new press of the same finger: an inner scroll container kept
        // the end of the last one to itself.
        if (t && t->phase == TouchPhase::Began) abandonTouch();
    }
    if (m_touchId) {
        const Touch* t = e.getTouch(this, std::nullopt, *m_touchId);
        if (!t) return;
        const bool wasDragging = isDragging();
        if (t->phase == TouchPhase::Moved) {
            if (!m_dragging[0] || !m_dragging[1]) checkThreshold(*t);
            if (isDragging()) dragTo(*t);
        } else if (t->phase == TouchPhase::Ended) {
            release(*t);
        }
        // Once the content follows the finger, the touch is this
        // container's: an outer scroll container must not move as well.
        if (wasDragging || isDragging()) e.stopPropagation();
        return;
    }

    const Touch* t = e.getTouch(this, TouchPhase::Began);
    if (!t) return;
    validate();
    if (!canScroll(0) && !canScroll(1)) return;
    m_touchId = t->id;
    m_press = t->location(this);
    m_samples.clear();
    recordSample();
    // A press on moving content stops it and holds it at once; the press
    // is a drag from the start, so it does not reach the item under it.
    if (m_tween || m_motion) {
        killTween();
        stopThrows();
        for (int a = 0; a < 2; ++a)
            if (canScroll(a)) startAxisDrag(a, m_press);
        cancelTouchesIn(*m_content, t->id);
        e.stopPropagation();
    }
}

void ScrollContainer::checkThreshold(const Touch& t) {
    const Point p = t.location(this);
    const bool wasDragging = isDragging();
    for (int a = 0; a < 2; ++a)
        if (canScroll(a) && !m_dragging[a] && std::abs(along(p, a) - along(m_press, a)) >= minimumDragDistance())
            startAxisDrag(a, p);
    if (!wasDragging && isDragging()) cancelTouchesIn(*m_content, t.id);
}

void ScrollContainer::startAxisDrag(int axis, Point at) {
    // The content follows from where the finger is now, so it does not
    // jump by the threshold when the drag begins.
    m_dragging[axis] = true;
    m_dragOrigin[axis] = along(at, axis);
    m_dragStartPos[axis] = m_pos[axis];
    beginScroll();
}

double ScrollContainer::pulled(int axis, double p) const {
    if (p < 0) return m_elastic ? p * m_elasticity : 0;
    if (p > m_max[axis]) return m_elastic ? m_max[axis] + (p - m_max[axis]) * m_elasticity : m_max[axis];
    return p;
}

void ScrollContainer::dragTo(const Touch& t) {
    const Point p = t.location(this);
    double next[2] = {m_pos[0], m_pos[1]};
    for (int a = 0; a < 2; ++a)
        if (m_dragging[a]) next[a] = pulled(a, m_dragStartPos[a] + m_dragOrigin[a] - along(p, a));
    applyPosition(next[0], next[1]);
    recordSample();
}

void ScrollContainer::recordSample() {
    const int64_t now = clock().millis();
    m_samples.push_back(Sample{now, {m_pos[0], m_pos[1]}});
    while (m_samples.size() > 2 && m_samples.front().millis < now - kVelocityWindowMs)
        m_samples.erase(m_samples.begin());
}

double ScrollContainer::velocityOf(int axis) const {
    if (m_samples.empty()) return 0;
    const Sample& last = m_samples.back();
    const Sample* first = &last;
    for (const Sample& s : m_samples)
        if (s.millis >= last.millis - kVelocityWindowMs) {
            first = &s;
            break;
        }
    const int64_t dt = last.millis - first->millis;
    if (dt <= 0) return 0;
    return (last.pos[axis] - first->pos[axis]) * 1000.0 / static_cast<double>(dt);
}

void ScrollContainer::release(const Touch& t) {
    const bool dragged[2] = {m_dragging[0], m_dragging[1]};
    if (isDragging()) dragTo(t);
    const double velocity[2] = {dragged[0] ? velocityOf(0) : 0, dragged[1] ? velocityOf(1) : 0};
    m_touchId.reset();
    m_dragging[0] = m_dragging[1] = false;
    m_samples.clear();
    if (dragged[0] || dragged[1]) settle(dragged, velocity);
}

void ScrollContainer::abandonTouch() {
    const bool dragged[2] = {m_dragging[0], m_dragging[1]};
    m_touchId.reset();
    m_dragging[0] = m_dragging[1] = false;
    m_samples.clear();
    const double still[2] = {0, 0};
    if (dragged[0] || dragged[1]) settle(dragged, still);
}

// --- motion after the finger ---------------------------------------------------------------

void ScrollContainer::settle(const bool dragged[2], const double velocity[2]) {
    if (m_snapToPages) {
        double target[2] = {m_pos[0], m_pos[1]};
        for (int a = 0; a < 2; ++a)
            if (dragged[a] || outOfRange(a)) target[a] = pagePosition(a, snapPage(a, velocity[a]));
        if (target[0] != m_pos[0] || target[1] != m_pos[1]) {
            animateTo(target[0], target[1], m_pageThrowSeconds, m_transition);
            return;
        }
    } else {
        bool moving = false;
        for (int a = 0; a < 2; ++a) {
            if (outOfRange(a)) {
                m_throw[a] = Throw{true, true, 0, m_pos[a] < 0 ? 0 : m_max[a]};
                moving = true;
            } else if (dragged[a] && std::abs(velocity[a]) >= kRestVelocity) {
                m_throw[a] = Throw{true, false, velocity[a], 0};
                moving = true;
            }
        }
        if (moving) {
            if (!m_motion) {
                m_motion = std::make_shared<Motion>(this);
                defaultJuggler().add(m_motion);
            }
            return;
        }
    }
    endScroll();
}

void ScrollContainer::stopThrows() {
    m_throw[0] = m_throw[1] = Throw{};
    if (m_motion) {
        m_motion->detach();
        m_motion.reset();
    }
}

void ScrollContainer::stepMotion(double seconds) {
    // Keeps the motion alive through this step even if a handler of the
    // scroll event stops it.
    std::shared_ptr<Motion> self = m_motion;
    double next[2] = {m_pos[0], m_pos[1]};
    for (int a = 0; a < 2; ++a)
        if (m_throw[a].active) next[a] = stepThrow(a, seconds);
    const bool done = !m_throw[0].active && !m_throw[1].active;
    applyPosition(next[0], next[1]);
    if (done && m_motion == self && self) {
        stopThrows();
        endScroll();
    }
}

double ScrollContainer::stepThrow(int axis, double seconds) {
    // Both phases use the exact solution of their motion over the step, so
    // the path does not depend on how time is cut into frames.
    Throw& th = m_throw[axis];
    double p = m_pos[axis];
    double dt = seconds;
    const double max = m_max[axis];
    if (!th.spring) {
        if (p < 0 || p > max) {
            // The range shrank under the throw.
            th.spring = true;
            th.edge = p < 0 ? 0 : max;
        } else {
            // Speed falls by the same share every second.
            const double k = -std::log(std::clamp(m_decelPerSecond, 1e-6, 0.999999));
            const double decay = std::exp(-k * dt);
            const double np = p + th.velocity * (1 - decay) / k;
            if (np >= 0 && np <= max) {
                th.velocity *= decay;
                if (std::abs(th.velocity) < kRestVelocity) th.active = false;
                return np;
            }
            const double edge = np < 0 ? 0 : max;
            if (!m_elastic) {
                th.active = false;
                return edge;
            }
            // Reaches the edge within this step: from there a spring takes
            // the remaining speed and brings it back.
            const double r = 1 - (edge - p) * k / th.velocity;
            const double reach = r > 0 ? -std::log(r) / k : dt;
            th.velocity *= std::exp(-k * reach);
            th.spring = true;
            th.edge = edge;
            p = edge;
            dt = std::max(0.0, dt - reach);
        }
    }
    const double x = p - th.edge;
    const double b = th.velocity + kSpringOmega * x;
    const double e = std::exp(-kSpringOmega * dt);
    const double nx = (x + b * dt) * e;
    th.velocity = (th.velocity - kSpringOmega * b * dt) * e;
    if (std::abs(nx) < kSpringRest && std::abs(th.velocity) < kRestVelocity) {
        th.active = false;
        return th.edge;
    }
    return th.edge + nx;
}

void ScrollContainer::animateTo(double h, double v, double seconds, Transition transition) {
    killTween();
    stopThrows();
    if (h == m_pos[0] && v == m_pos[1]) {
        if (!isDragging()) endScroll();
        return;
    }
    beginScroll();
    m_tweenTarget->set("h", m_pos[0]);
    m_tweenTarget->set("v", m_pos[1]);
    // The callbacks may use `this`: the tween calls nothing once its target
    // is gone, and the target lives and dies with this container.
    m_tween = defaultJuggler().tween(m_tweenTarget, seconds, transition);
    m_tween->to("h", h)
        .to("v", v)
        .onUpdate([this] { applyPosition(m_tweenTarget->get("h"), m_tweenTarget->get("v")); })
        .onComplete([this] {
            auto keep = weak_from_this().lock();  // through the handlers of the events below
            m_tween.reset();
            // The range may have shrunk while it ran.
            applyPosition(constrain(0, m_pos[0]), constrain(1, m_pos[1]));
            endScroll();
        });
}

void ScrollContainer::killTween() {
    if (!m_tween) return;
    m_tween->kill();
    m_tween.reset();
}

void ScrollContainer::beginScroll() {
    if (m_scrolling) return;
    m_scrolling = true;
    showBars();
    dispatchEventWith(SCROLL_START);
}

void ScrollContainer::endScroll() {
    if (!m_scrolling) return;
    m_scrolling = false;
    fadeBars();
    dispatchEventWith(SCROLL_COMPLETE);
}

// --- scroll bars -------------------------------------------------------------------------------

void ScrollContainer::setScrollBarDisplayMode(ScrollBarDisplayMode m) {
    m_barMode = m;
    if (m_barFade) {
        m_barFade->kill();
        m_barFade.reset();
    }
    m_barLayer->setAlpha(m == ScrollBarDisplayMode::Float && !m_scrolling ? 0 : 1);
    m_dirty = true;
}

void ScrollContainer::setScrollBarSkin(const ScrollBarSkin& skin, double skinScale) {
    for (auto& bar : m_bars) bar->setSkin(skin, skinScale);
    m_dirty = true;
}

bool ScrollContainer::barShown(int axis) const {
    return m_barMode != ScrollBarDisplayMode::None && canScroll(axis) && m_viewportRect.width > 0 &&
           m_viewportRect.height > 0;
}

void ScrollContainer::updateBars() {
    const double view[2] = {m_viewportRect.width, m_viewportRect.height};
    for (int a = 0; a < 2; ++a) {
        m_bars[a]->setVisible(barShown(a));
        m_bars[a]->setRange(m_pos[a], m_max[a], view[a]);
    }
}

void ScrollContainer::showBars() {
    if (m_barMode != ScrollBarDisplayMode::Float) return;
    if (m_barFade) {
        m_barFade->kill();
        m_barFade.reset();
    }
    m_barLayer->setAlpha(1);
}

void ScrollContainer::fadeBars() {
    if (m_barMode != ScrollBarDisplayMode::Float) return;
    if (m_barFade) m_barFade->kill();
    m_barFade = defaultJuggler().tween(m_barLayer, kBarFadeSeconds, Transition::Linear);
    m_barFade->fadeTo(0);
}

// --- display ----------------------------------------------------------------------------------------

DisplayObject* ScrollContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!localBounds().contains(local.x, local.y)) return nullptr;
    // Gaps between items still belong to the container, so a drag may
    // start anywhere on it.
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return this;
}

void ScrollContainer::render(Painter& painter) {
    validate();
    DisplayObjectContainer::render(painter);
}

}  // namespace qp::ui
