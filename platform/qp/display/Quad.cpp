#include "qp/display/Quad.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/render/Painter.h"

namespace qp {

namespace {

// Every quad marked as a backdrop; a handful at most.
std::vector<const Quad*>& backdrops() {
    // Never destroyed: quads held by statics leave it as the process exits.
    static std::vector<const Quad*>& list = *new std::vector<const Quad*>;
    return list;
}

// The path from the root down to `o`, root first.
std::vector<const DisplayObject*> pathFromRoot(const DisplayObject* o) {
    std::vector<const DisplayObject*> path;
    for (; o; o = o->parent()) path.push_back(o);
    std::reverse(path.begin(), path.end());
    return path;
}

// True when `a` is drawn after `b` (both on the same root, neither holding
// the other).
bool drawnAfter(const DisplayObject* a, const DisplayObject* b) {
    const std::vector<const DisplayObject*> pa = pathFromRoot(a), pb = pathFromRoot(b);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == 0 || i >= pa.size() || i >= pb.size()) return false;
    const auto* parent = static_cast<const DisplayObjectContainer*>(pa[i - 1]);
    return parent->getChildIndex(pa[i]) > parent->getChildIndex(pb[i]);
}

bool covers(const Quad& q, const DisplayObjectContainer& stage, double width, double height) {
    for (const DisplayObject* o = &q; o; o = o->parent()) {
        if (!o->visible() || o->alpha() < 1 || o->blendMode() != BlendMode::Normal) return false;
        if (o != &q) {
            // Plain containers only, which draw every child in order: the
            // backdrop is surely reached.
            const auto* c = static_cast<const DisplayObjectContainer*>(o);
            const std::string_view kind = c->kind();
            if ((kind != "sprite" && kind != "stage") || c->clipRect() || c->cacheAsBitmap()) return false;
        }
        if (!o->parent() && o != &stage) return false;
    }
    const Matrix m = q.transformationMatrixTo(nullptr);
    if (m.b != 0 || m.c != 0) return false;
    const Rect r = m.transformRect(q.localBounds());
    return r.x <= 0 && r.y <= 0 && r.right() >= width && r.bottom() >= height;
}

}  // namespace

Quad::~Quad() { setBackdrop(false); }

void Quad::setBackdrop(bool on) {
    if (on == m_backdrop) return;
    m_backdrop = on;
    auto& list = backdrops();
    if (on) list.push_back(this);
    else
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const Quad* Quad::coveringBackdrop(const DisplayObjectContainer& stage, double stageWidth, double stageHeight) {
    const Quad* best = nullptr;
    for (const Quad* q : backdrops()) {
        if (!covers(*q, stage, stageWidth, stageHeight)) continue;
        if (!best || drawnAfter(q, best)) best = q;
    }
    return best;
}

void Quad::render(Painter& painter) {
    if (painter.hiddenUntil() == this) painter.setHiddenUntil(nullptr);
    painter.fillRect({0, 0, m_w, m_h}, m_color);
}

}  // namespace qp
