/*
 * Reduces touch events to one press at a time, with m_id holding the followed finger or -1 for
 * none. A touch that begins on the owner sets it, moves report only a change in whether the finger
 * is over the owner, and the end clears it. A cancelled press keeps m_id but can no longer
 * trigger.
 */
#include "qp/ui/PressTracker.h"

#include "qp/display/Stage.h"
#include "qp/ui/TouchCancel.h"

namespace qp::ui {

PressTracker::Change PressTracker::onTouch(const TouchEvent& e) {
    if (m_id < 0) {
        if (const Touch* t = e.getTouch(&m_owner, TouchPhase::Began)) {
            m_id = t->id;
            m_cancelled = false;
            m_inside = true;
            return Change::Pressed;
        }
        return e.getTouch(&m_owner, TouchPhase::Hover) ? Change::Hover : Change::None;
    }
    const Touch* t = e.getTouch(&m_owner, std::nullopt, m_id);
    if (!t) return Change::None;
    switch (t->phase) {
        case TouchPhase::Moved: {
            if (m_cancelled) return Change::None;
            bool in = over(*t);
            if (in == m_inside) return Change::None;
            m_inside = in;
            return in ? Change::MovedIn : Change::MovedOut;
        }
        case TouchPhase::Ended: {
            // Worked out before reset() clears m_cancelled. over() is asked afresh because
            // m_inside changes only with moves, and something may have covered the control since.
            bool acts = !m_cancelled && over(*t);
            reset();
            return acts ? Change::Triggered : Change::Released;
        }
        default:
            return Change::None;
    }
}

PressTracker::Change PressTracker::onCancel(const Event& e) {
    if (m_id < 0 || m_cancelled || !cancelsTouch(e, m_id)) return Change::None;
    // The touch stays followed, so its end is recognised and swallowed.
    m_cancelled = true;
    m_inside = false;
    return Change::Cancelled;
}

void PressTracker::reset() {
    m_id = -1;
    m_cancelled = false;
    m_inside = false;
}

bool PressTracker::over(const Touch& t) const {
    Point global{t.globalX, t.globalY};
    Stage* stage = m_owner.stage();
    // Off the stage there is no topmost object to find, so only the owner's own hit test decides.
    if (!stage) return m_owner.hitTest(m_owner.globalToLocal(global)) != nullptr;
    // Walking up from the object hit makes a touch on a child of the owner count as one on the
    // owner.
    for (DisplayObject* o = stage->hitTest(stage->globalToLocal(global)); o; o = o->parent())
        if (o == &m_owner) return true;
    return false;
}

}  // namespace qp::ui
