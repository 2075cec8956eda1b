#pragma once
#include "qp/display/DisplayObject.h"

namespace qp {

// Whether the object is on a stage and it and every container above it are
// visible: what a control needs for the player to see it.
inline bool shownOnStage(const DisplayObject& object) {
    if (!object.stage()) return false;
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

}  // namespace qp
