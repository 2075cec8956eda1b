/*
 * Answers questions about touches: where one is in a given object's space, how far it moved, and
 * which object it concerns. Touches refer to their target weakly, so each query copes with a
 * target that has gone. The TouchEvent lookups filter by phase and id, then rely on isTouching.
 */
#include "qp/input/Touch.h"

#include "qp/display/DisplayObject.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/input/TouchEvent.h"

namespace qp {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Hover: return "hover";
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
    }
    return "?";
}

// The bare pointer doesn't keep the target alive, so it shouldn't be stored.
DisplayObject* Touch::targetPtr() const { return target.lock().get(); }

Point Touch::location(const DisplayObject* space) const {
    if (!space) return {globalX, globalY};
    return space->globalToLocal({globalX, globalY});
}

Point Touch::previousLocation(const DisplayObject* space) const {
    if (!space) return {previousGlobalX, previousGlobalY};
    return space->globalToLocal({previousGlobalX, previousGlobalY});
}

// Both points are converted before subtracting, so the result is in local units: 10 global units
// are 5 in a space scaled by 2.
Point Touch::movement(const DisplayObject* space) const {
    Point a = location(space), b = previousLocation(space);
    return {a.x - b.x, a.y - b.y};
}

bool Touch::isTouching(const DisplayObject* obj) const {
    auto t = target.lock();
    if (!t || !obj) return false;
    // Climbs from the target to the root, so an ancestor of the target matches as well.
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == obj) return true;
    return false;
}

// A negative id accepts any finger. The result points into the event's own list and is valid only
// as long as the event.
const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const Touch& t : m_touches) {
        if (phase && t.phase != *phase) continue;
        if (id >= 0 && t.id != id) continue;
        if (t.isTouching(target)) return &t;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : m_touches) {
        if (phase && t.phase != *phase) continue;
        if (t.isTouching(target)) out.push_back(&t);
    }
    return out;
}

}  // namespace qp
