#pragma once
#include "qp/display/DisplayObject.h"
#include "qp/events/Event.h"
#include "qp/input/TouchEvent.h"

namespace qp::ui {

// Follows one finger's press on a control that acts when a touch that
// began on it ends on it (buttons, touchable labels). "On it" is judged by
// what the finger is over at the time: the topmost touchable object under
// it must be the control or inside it, so a dialog that opened over the
// control meanwhile, or a clip that hides it, keeps the press from acting.
// Other fingers are ignored until the followed one lifts.
class PressTracker {
public:
    enum class Change {
        None,
        Pressed,       // a touch began on the control
        MovedIn,       // the pressing finger came back over it
        MovedOut,      // ... or left it
        Triggered,     // the press ended over the control
        Released,      // the press ended elsewhere, or after it was cancelled
        Cancelled,     // TOUCH_CANCELLED took the press away
        Hover,         // the mouse rests on the control with no press
    };

    explicit PressTracker(DisplayObject& owner) : m_owner(owner) {}
    PressTracker(const PressTracker&) = delete;
    PressTracker& operator=(const PressTracker&) = delete;

    // Feed every touch event the owner hears and every TOUCH_CANCELLED.
    Change onTouch(const TouchEvent& e);
    Change onCancel(const Event& e);
    // Forgets the press without acting (disabled, taken off the stage).
    void reset();

    // A press is going on and was not cancelled.
    bool pressed() const { return m_id >= 0 && !m_cancelled; }

private:
    bool over(const Touch& t) const;

    DisplayObject& m_owner;
    int m_id = -1;
    bool m_cancelled = false;
    bool m_inside = false;
};

}  // namespace qp::ui
