/*
 * Resizes the scene's root, feeds it frame time and makes it the fallback target for touches.
 */
#include "qp/display/Stage.h"

namespace qp {

void Stage::setStageSize(int w, int h) {
    m_stageWidth = w;
    m_stageHeight = h;
    ResizeEvent e(w, h);
    dispatchEvent(e);
}

void Stage::advanceFrame(int64_t elapsedMs) {
    EnterFrameEvent e(elapsedMs);
    broadcastEvent(e);
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The far edges are exclusive: at width 800, x = 799.5 hits and x = 800 misses.
    if (local.x < 0 || local.y < 0 || local.x >= m_stageWidth || local.y >= m_stageHeight) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    return this;
}

}  // namespace qp
