/*
 * Sends the cancel event through a whole container or to a lone object, and lets listeners match
 * it to their touch.
 */
#include "qp/ui/TouchCancel.h"

#include "qp/display/DisplayObjectContainer.h"

namespace qp::ui {

void cancelTouchesIn(DisplayObject& root, int touchId) {
    Event e(TOUCH_CANCELLED, false, touchId);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root)) {
        c->broadcastEvent(e);
    } else {
        root.dispatchEvent(e);
    }
}

bool cancelsTouch(const Event& e, int touchId) {
    // An event without an int id counts for every touch.
    const int* id = e.dataAs<int>();
    return !id || *id < 0 || *id == touchId;
}

}  // namespace qp::ui
