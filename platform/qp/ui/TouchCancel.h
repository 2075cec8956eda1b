#pragma once
#include "qp/display/DisplayObject.h"
#include "qp/events/Event.h"

namespace qp::ui {

// Sent (not bubbling) to every object inside a container that takes a touch
// over from the controls under it: a scroll container, once a finger has
// dragged past its threshold, calls cancelTouchesIn on its content. A
// button the drag began on then returns to its up look and does not
// trigger when the finger lifts, and a slider stops following the finger.
// The event's data is the touch id (int), or -1 for every touch.
inline constexpr const char* TOUCH_CANCELLED = "touchCancelled";

// Dispatches TOUCH_CANCELLED to root and every object inside it.
void cancelTouchesIn(DisplayObject& root, int touchId = -1);

// True when a TOUCH_CANCELLED event concerns the touch with this id.
bool cancelsTouch(const Event& e, int touchId);

}  // namespace qp::ui
