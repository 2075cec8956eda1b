#include "qp/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/QuadBatch.h"
#include "qp/display/Stage.h"
#include "qp/render/Painter.h"

namespace qp {

struct DisplayObjectContainer::Cache {
    std::shared_ptr<NativeTexture> target;
    bool valid = false;
    uint64_t fingerprint = 0, generation = 0;
    // The transform the picture was drawn with: its linear part, and the
    // fraction of a pixel its translation had.
    double a = 1, b = 0, c = 0, d = 1, fx = 0, fy = 0;
    int ox = 0, oy = 0, w = 0, h = 0;  // the picture's box relative to the whole-pixel origin
    int redraws = 0;
};

namespace {

class Fingerprint {
public:
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) m_h = (m_h ^ ((v >> (i * 8)) & 0xFF)) * 1099511628211ull;
    }
    void add(double v) {
        uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        add(u);
    }
    void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void add(const Rect& r) {
        add(r.x), add(r.y), add(r.width), add(r.height);
    }
    uint64_t value() const { return m_h; }

private:
    uint64_t m_h = 1469598103934665603ull;
};

void addPlacement(const DisplayObject& o, Fingerprint& f) {
    f.add(&o);
    f.add(o.x()), f.add(o.y()), f.add(o.scaleX()), f.add(o.scaleY()), f.add(o.rotation());
    f.add(o.pivotX()), f.add(o.pivotY()), f.add(o.alpha());
    f.add(static_cast<uint64_t>(o.visible()) | static_cast<uint64_t>(o.blendMode()) << 1);
}

// False when the subtree holds something whose drawing it cannot read.
bool addContent(const DisplayObject& o, Fingerprint& f) {
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        f.add(static_cast<uint64_t>(c->numChildren()));
        if (c->clipRect()) f.add(*c->clipRect());
        for (const DisplayObjectPtr& child : c->children()) {
            // Blended into a transparent picture and then the picture onto
            // the screen, a faded or added child would come out darker. A
            // plain copy (opaque tiles) lands in the picture as it would on
            // the screen.
            if (child->visible() && (child->alpha() < 1 || child->blendMode() == BlendMode::Add)) return false;
            addPlacement(*child, f);
            if (!addContent(*child, f)) return false;
        }
        return true;
    }
    if (auto* img = dynamic_cast<const Image*>(&o)) {
        f.add(img->texture().get());
        f.add(static_cast<uint64_t>(img->color()) | static_cast<uint64_t>(img->smoothing()) << 24);
        return true;
    }
    if (auto* q = dynamic_cast<const Quad*>(&o)) {
        f.add(static_cast<uint64_t>(q->color()));
        f.add(q->width()), f.add(q->height());
        return true;
    }
    if (auto* batch = dynamic_cast<const QuadBatch*>(&o)) {
        f.add(static_cast<uint64_t>(batch->smoothing()));
        for (const QuadBatch::Item& it : batch->items()) {
            f.add(it.texture.get());
            f.add(it.rect);
            f.add(static_cast<uint64_t>(it.color));
            f.add(it.alpha);
        }
        return true;
    }
    return false;
}

// Bigger pictures cost more memory than drawing directly saves.
constexpr int MAX_CACHE_SIDE = 4096;

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

void DisplayObjectContainer::addChild(DisplayObjectPtr child) { addChildAt(std::move(child), numChildren()); }

DisplayObjectContainer::PathUp DisplayObjectContainer::walkUp(DisplayObject* from, const DisplayObject* sought) {
    PathUp up;
    for (DisplayObject* o = from; o; o = o->m_parent) {
        up.holds = up.holds || o == sought;
        up.listened |= o->treeEventListeners();
        up.root = o;
    }
    return up;
}

bool DisplayObjectContainer::subtreeListensTo(uint8_t bit) const {
    if (treeEventListeners() & bit) return true;
    for (const DisplayObjectPtr& c : m_children) {
        if (c->treeEventListeners() & bit) return true;
        if (const DisplayObjectContainer* cc = c->asContainer(); cc && cc->subtreeListensTo(bit)) return true;
    }
    return false;
}

// The added and removed events go out only where someone listens to them:
// the walk up tells whether anyone on the bubbling path does, and whether the
// tree stands on the stage, as long as no handler has run to change it.

void DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    // An object cannot hold itself or one of its ancestors: that would make
    // a cycle that every walk up or down the tree would loop in.
    if (!child) return;
    PathUp up = walkUp(this, child.get());
    if (up.holds) return;
    if (child->m_parent == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    if (child->m_parent) {
        child->removeFromParent();
        // Its handlers may have moved this container.
        up = walkUp(this, nullptr);
    }
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    bool onStage = false;
    if ((up.listened | child->treeEventListeners()) & ADDED_BIT) {
        child->dispatchEventWith(Event::ADDED, true);
        onStage = stage() != nullptr;
    } else {
        onStage = up.root->asStage() != nullptr;
    }
    if (!onStage) return;
    if (auto* c = child->asContainer()) {
        if (c->subtreeListensTo(ADDED_TO_STAGE_BIT)) {
            Event e(Event::ADDED_TO_STAGE);
            c->broadcastEvent(e);
        }
    } else if (child->treeEventListeners() & ADDED_TO_STAGE_BIT) {
        child->dispatchEventWith(Event::ADDED_TO_STAGE);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = m_children[static_cast<size_t>(index)];
    const PathUp up = walkUp(this, nullptr);
    bool handled = false, onStage = false;
    if ((up.listened | child->treeEventListeners()) & REMOVED_BIT) {
        child->dispatchEventWith(Event::REMOVED, true);
        handled = true;
        onStage = stage() != nullptr;
    } else {
        onStage = up.root->asStage() != nullptr;
    }
    if (onStage) {
        if (auto* c = child->asContainer()) {
            if (c->subtreeListensTo(REMOVED_FROM_STAGE_BIT)) {
                Event e(Event::REMOVED_FROM_STAGE);
                c->broadcastEvent(e);
                handled = true;
            }
        } else if (child->treeEventListeners() & REMOVED_FROM_STAGE_BIT) {
            child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
            handled = true;
        }
    }
    if (!handled) {
        m_children.erase(m_children.begin() + index);
        child->m_parent = nullptr;
        return child;
    }
    // A handler may have moved the child meanwhile: remove it where it is now.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!m_children.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : m_children)
        if (c->name() == name) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    DisplayObjectPtr keep = m_children[static_cast<size_t>(old)];
    m_children.erase(m_children.begin() + old);
    m_children.insert(m_children.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(m_children[static_cast<size_t>(ia)], m_children[static_cast<size_t>(ib)]);
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    std::stable_sort(m_children.begin(), m_children.end(),
                     [&](const DisplayObjectPtr& x, const DisplayObjectPtr& y) { return less(*x, *y); });
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect DisplayObjectContainer::boundsIn(const Matrix& toTarget) const {
    if (m_children.empty()) {
        Point p = toTarget.apply(0, 0);
        return Rect{p.x, p.y, 0, 0};
    }
    bool first = true;
    Rect r;
    for (auto& c : m_children) {
        Rect b = c->boundsIn(toTarget * c->transformationMatrix());
        if (first) {
            r = b;
            first = false;
        } else {
            double l = std::min(r.x, b.x), t = std::min(r.y, b.y);
            double rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
            r = Rect{l, t, rr - l, bb - t};
        }
    }
    if (m_clipRect) r = r.intersection(toTarget.transformRect(*m_clipRect));
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (m_clipRect && !m_clipRect->contains(local.x, local.y)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = m_children[static_cast<size_t>(i)].get();
        Matrix m = c->transformationMatrix();
        // A child squashed to nothing covers no point; inverting its matrix
        // would map every point onto its origin and let it take them all.
        if (m.a * m.d - m.b * m.c == 0) continue;
        Point p = m.inverted().apply(local);
        if (DisplayObject* hit = c->hitTest(p)) return m_touchGroup ? this : hit;
    }
    return nullptr;
}

void renderChild(Painter& painter, DisplayObject& child) {
    if (!child.visible() || child.alpha() <= 0 || child.scaleX() == 0 || child.scaleY() == 0) return;
    if (const void* cover = painter.hiddenUntil()) {
        // Under an opaque cover still to come: only its ancestors are walked.
        if (cover == &child) {
            painter.setHiddenUntil(nullptr);
        } else {
            bool leadsToCover = false;
            for (const DisplayObject* o = static_cast<const DisplayObject*>(cover); o && !leadsToCover; o = o->parent())
                leadsToCover = o == &child;
            if (!leadsToCover) return;
        }
    }
    painter.pushState();
    painter.concat(child.transformationMatrix());
    painter.multiplyAlpha(child.alpha());
    if (child.blendMode() != BlendMode::Normal) painter.setBlendMode(child.blendMode());
    child.render(painter);
    painter.popState();
}

void DisplayObjectContainer::setCacheAsBitmap(bool on) {
    if (on && !m_cache) m_cache = std::make_shared<Cache>();
    if (!on) m_cache.reset();
}

void DisplayObjectContainer::invalidateCache() {
    if (m_cache) m_cache->valid = false;
}

int DisplayObjectContainer::cacheRedraws() const { return m_cache ? m_cache->redraws : 0; }

void DisplayObjectContainer::render(Painter& painter) {
    if (m_cache && renderCached(painter)) return;
    renderChildren(painter);
}

bool DisplayObjectContainer::renderCached(Painter& painter) {
    Cache& cache = *m_cache;
    Fingerprint f;
    if (!addContent(*this, f)) {
        cache.valid = false;
        cache.target.reset();
        return false;
    }
    const Matrix m = painter.matrix();
    const double ix = std::floor(m.tx), iy = std::floor(m.ty);
    // A move by whole pixels shows the same picture elsewhere; a move by a
    // fraction of one keeps it too, which shifts edges that do not fall on
    // whole pixels by at most one (a shake, a rise).
    const bool same = cache.valid && cache.fingerprint == f.value() &&
                      cache.generation == painter.backend().targetGeneration() && cache.a == m.a &&
                      cache.b == m.b && cache.c == m.c && cache.d == m.d;
    if (!same) {
        const double fx = m.tx - ix, fy = m.ty - iy;
        // The children's box, not cut to the container's own clip: a child
        // reaching past the picture's edge would be scaled by SDL with
        // another phase than the same child cut by the clip on screen.
        const Matrix place{m.a, m.b, m.c, m.d, fx, fy};
        Rect r{fx, fy, 0, 0};
        for (size_t i = 0; i < m_children.size(); ++i) {
            const DisplayObject& child = *m_children[i];
            const Rect b = child.boundsIn(place * child.transformationMatrix());
            r = i == 0 ? b : r.unite(b);
        }
        const int ox = static_cast<int>(std::floor(r.x)), oy = static_cast<int>(std::floor(r.y));
        const int w = static_cast<int>(std::ceil(r.right())) - ox, h = static_cast<int>(std::ceil(r.bottom())) - oy;
        if (w <= 0 || h <= 0) {
            // Nothing inside draws anything.
            cache.valid = false;
            return true;
        }
        if (w > MAX_CACHE_SIDE || h > MAX_CACHE_SIDE) return false;
        if (!cache.target || cache.w != w || cache.h != h) {
            cache.target = painter.backend().createRenderTarget(w, h, "flattened " + name());
            if (!cache.target) return false;
        }
        if (!painter.beginTarget(cache.target.get(), Matrix{m.a, m.b, m.c, m.d, fx - ox, fy - oy})) return false;
        renderChildren(painter);
        painter.endTarget();
        cache.valid = true;
        cache.fingerprint = f.value();
        cache.generation = painter.backend().targetGeneration();
        cache.a = m.a, cache.b = m.b, cache.c = m.c, cache.d = m.d, cache.fx = fx, cache.fy = fy;
        cache.ox = ox, cache.oy = oy, cache.w = w, cache.h = h;
        ++cache.redraws;
    }
    painter.pushState();
    painter.setMatrix(Matrix{});
    const double w = cache.w, h = cache.h;
    painter.drawTextureRegion(cache.target.get(), Rect{0, 0, w, h}, Rect{ix + cache.ox, iy + cache.oy, w, h}, 0xFFFFFF,
                              false);
    painter.popState();
    return true;
}

void DisplayObjectContainer::renderChildren(Painter& painter) {
    if (m_clipRect) painter.pushClip(*m_clipRect);
    // Index loop: rendering runs no handlers, but stays safe if a child's
    // render were to change the list.
    for (size_t i = 0; i < m_children.size(); ++i) renderChild(painter, *m_children[i]);
    if (m_clipRect) painter.popClip();
}

void DisplayObjectContainer::collect(const std::string& type, std::vector<DisplayObjectPtr>& out) {
    for (auto& c : m_children) {
        if (c->hasEventListener(type)) out.push_back(c);
        if (auto* cc = c->asContainer()) cc->collect(type, out);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& e) {
    // Receivers are gathered first, so handlers may change the tree freely.
    std::vector<DisplayObjectPtr> receivers;
    if (hasEventListener(e.type())) {
        if (auto self = weak_from_this().lock()) receivers.push_back(std::static_pointer_cast<DisplayObject>(self));
        else
            invokeListeners(e);
    }
    collect(e.type(), receivers);
    for (auto& r : receivers) r->dispatchEvent(e);
}

}  // namespace qp
