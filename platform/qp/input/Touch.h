#pragma once
#include <cstdint>
#include <memory>

#include "qp/core/Geom.h"

namespace qp {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

const char* touchPhaseName(TouchPhase p);

// One finger (or the mouse, id 0). A touch stays bound to the object it
// began on until it ends, wherever it moves.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    int64_t timestamp = 0;  // clock milliseconds
    int tapCount = 0;
    std::weak_ptr<DisplayObject> target;

    DisplayObject* targetPtr() const;
    // Position in the space of `space` (nullptr: global).
    Point location(const DisplayObject* space) const;
    Point previousLocation(const DisplayObject* space) const;
    Point movement(const DisplayObject* space) const;
    // True when the touch's target is obj or inside it.
    bool isTouching(const DisplayObject* obj) const;
};

}  // namespace qp
