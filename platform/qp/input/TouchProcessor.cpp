/*
 * Turns queued pointer steps into TouchEvents for objects on the stage. Each step updates the
 * record kept for its pointer id, then is dispatched to the touch's target together with the other
 * fingers that are down. The target is found by hit test on hover and on press; later moves and
 * the release reuse the stored one. Records are updated before handlers run, so a handler sees the
 * new state.
 */
#include "qp/input/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "qp/core/Clock.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchEvent.h"

namespace qp {

namespace {
// Limits for counting a press as a repeat of the last one: at most this many milliseconds later,
// and nearer than the distance below.
constexpr int64_t MULTI_TAP_TIME_MS = 300;
constexpr double MULTI_TAP_DISTANCE = 25;
}  // namespace

void TouchProcessor::enqueue(int id, TouchPhase phase, double x, double y) { m_queue.push_back({id, phase, x, y}); }

void TouchProcessor::advance() {
    std::vector<Pending> queue;
    // Handlers may enqueue more input while steps are processed. The swap sends it to a fresh
    // queue for the next advance() and keeps this loop's list unchanged.
    queue.swap(m_queue);
    for (const Pending& p : queue) process(p);
}

void TouchProcessor::cancelAll() {
    m_queue.clear();
    std::vector<Touch> ended;
    for (auto& [id, t] : m_touches) {
        if (t.phase == TouchPhase::Hover) continue;
        t.phase = TouchPhase::Ended;
        ended.push_back(t);
    }
    // Cleared before dispatching, so the ended touches aren't listed again as held and handlers
    // find no active touch. Hover records go without an event.
    m_touches.clear();
    if (!ended.empty()) dispatch(std::move(ended));
}

void TouchProcessor::process(const Pending& p) {
    const int64_t now = clock().millis();
    auto found = m_touches.find(p.id);
    Touch t;
    // Starting from the stored record carries over the target and tap count, which is what binds a
    // move or release to the object pressed.
    if (found != m_touches.end()) t = found->second;
    t.id = p.id;
    // A pointer seen for the first time has no earlier position; using the current one makes its
    // first movement zero.
    t.previousGlobalX = found != m_touches.end() ? t.globalX : p.x;
    t.previousGlobalY = found != m_touches.end() ? t.globalY : p.y;
    t.globalX = p.x;
    t.globalY = p.y;
    t.timestamp = now;

    // Held as a shared pointer so the object left behind survives until its events below are sent.
    std::shared_ptr<DisplayObject> hoverOut;
    switch (p.phase) {
        case TouchPhase::Hover: {
            // A hover while a press is in progress is a move of that press.
            if (found != m_touches.end() && found->second.phase != TouchPhase::Hover &&
                found->second.phase != TouchPhase::Ended) {
                t.phase = TouchPhase::Moved;
                break;
            }
            t.phase = TouchPhase::Hover;
            DisplayObject* hit = m_stage.hitTest({p.x, p.y});
            auto newTarget = hit ? hit->sharedFromThis() : nullptr;
            auto old = m_hoverTarget.lock();
            // Going from object A to B, or to empty space, notifies A; staying on A doesn't.
            if (old && old != newTarget) hoverOut = old;
            t.target = newTarget;
            m_hoverTarget = newTarget;
            break;
        }
        case TouchPhase::Began: {
            t.phase = TouchPhase::Began;
            DisplayObject* hit = m_stage.hitTest({p.x, p.y});
            t.target = hit ? hit->sharedFromThis() : nullptr;
            // The hover of the mouse stops concerning what it was over.
            if (auto old = m_hoverTarget.lock(); old && old != t.target.lock()) hoverOut = old;
            m_hoverTarget.reset();
            bool near = std::hypot(p.x - m_lastTapX, p.y - m_lastTapY) < MULTI_TAP_DISTANCE;
            // Each press is measured from the one before: presses on one spot at 1000, 1250 and
            // 1500 ms count 1, 2 and 3, and another at 1801 ms starts again at 1.
            t.tapCount = (now - m_lastTapTime <= MULTI_TAP_TIME_MS && near) ? m_lastTapCount + 1 : 1;
            m_lastTapTime = now;
            m_lastTapX = p.x;
            m_lastTapY = p.y;
            m_lastTapCount = t.tapCount;
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (found == m_touches.end() || found->second.phase == TouchPhase::Hover) return;  // no press to move
            t.phase = p.phase;
            break;
        case TouchPhase::Ended:
            // A release without a press is dropped with no event, and a hover record stays as it
            // was.
            if (found == m_touches.end() || found->second.phase == TouchPhase::Hover) return;
            t.phase = TouchPhase::Ended;
            break;
    }

    if (t.phase == TouchPhase::Ended) m_touches.erase(p.id);
    else
        m_touches[p.id] = t;

    std::vector<Touch> changed{t};
    if (hoverOut) {
        // The old hover target hears an event in which no touch concerns it,
        // plus an explicit hover-out notice.
        TouchEvent e(withFingersDown(changed));
        hoverOut->dispatchEvent(e);
        hoverOut->dispatchEventWith(Event::HOVER_OUT, true);
    }
    dispatch(std::move(changed));
}

std::vector<Touch> TouchProcessor::withFingersDown(const std::vector<Touch>& changed) const {
    // Every other finger that is down rides along as stationary, so a
    // handler sees all of them at once (pinching, a second finger on a
    // button); ordered by id.
    std::vector<Touch> all = changed;
    for (const auto& [id, t] : m_touches) {
        if (t.phase == TouchPhase::Hover) continue;
        bool isChanged = false;
        // A changed touch is already in the list with its real phase; adding it again as
        // stationary would make it appear twice.
        for (const Touch& c : changed) isChanged = isChanged || c.id == id;
        if (isChanged) continue;
        Touch still = t;
        still.phase = TouchPhase::Stationary;
        // With the previous position set to the current one, a resting finger reports no movement.
        still.previousGlobalX = still.globalX;
        still.previousGlobalY = still.globalY;
        all.push_back(still);
    }
    std::stable_sort(all.begin(), all.end(), [](const Touch& x, const Touch& y) { return x.id < y.id; });
    return all;
}

// Two fingers ended together on one button give that button a single event holding both.
void TouchProcessor::dispatch(std::vector<Touch> changed) {
    // One event per distinct target, holding all the touches of the pass.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (const Touch& t : changed) {
        auto target = t.target.lock();
        if (!target) continue;
        bool seen = false;
        for (auto& x : targets) seen = seen || x == target;
        if (!seen) targets.push_back(target);
    }
    // Collected once before any handler runs, so each target gets the same set of touches.
    const std::vector<Touch> all = withFingersDown(changed);
    for (auto& target : targets) {
        TouchEvent e(all);
        target->dispatchEvent(e);
    }
}

}  // namespace qp
