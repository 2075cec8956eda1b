/*
 * Asks the function registered under a name for its current bounds and passes them on only if they
 * overlap the screen.
 */
#include "p_static/ZL_TutorialTargets.h"

#include "qp/core/Log.h"

std::optional<qp::Rect> ZL_TutorialTargets::find(const std::string& name, double width, double height) {
    std::optional<qp::Rect> bounds;
    const auto it = targets().find(name);
    if (it != targets().end() && it->second) bounds = it->second();
    // Merely touching an edge, as with x equal to width, counts as off screen.
    const bool onScreen = bounds && !bounds->empty() && bounds->right() > 0 && bounds->bottom() > 0 &&
                          bounds->x < width && bounds->y < height;
    if (onScreen) return bounds;
    if (logged().insert(name).second)
        qp::logInfo("tutorial: no target \"" + name + "\" on the screen; the hand stays hidden");
    return std::nullopt;
}
