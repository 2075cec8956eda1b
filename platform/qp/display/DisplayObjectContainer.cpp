#include "qp/display/DisplayObjectContainer.h"

#include <algorithm>

#include "qp/display/Stage.h"
#include "qp/render/Painter.h"

namespace qp {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

void DisplayObjectContainer::addChild(DisplayObjectPtr child) { addChildAt(std::move(child), numChildren()); }

void DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    // An object cannot hold itself or one of its ancestors: that would make
    // a cycle that every walk up or down the tree would loop in.
    if (!child) return;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) return;
    if (child->m_parent == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    child->removeFromParent();
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    child->dispatchEventWith(Event::ADDED, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            Event e(Event::ADDED_TO_STAGE);
            c->broadcastEvent(e);
        } else {
            child->dispatchEventWith(Event::ADDED_TO_STAGE);
        }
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
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            Event e(Event::REMOVED_FROM_STAGE);
            c->broadcastEvent(e);
        } else {
            child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
        }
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
    painter.pushState();
    painter.concat(child.transformationMatrix());
    painter.multiplyAlpha(child.alpha());
    if (child.blendMode() != BlendMode::Normal) painter.setBlendMode(child.blendMode());
    child.render(painter);
    painter.popState();
}

void DisplayObjectContainer::render(Painter& painter) {
    if (m_clipRect) painter.pushClip(*m_clipRect);
    // Index loop: rendering runs no handlers, but stays safe if a child's
    // render were to change the list.
    for (size_t i = 0; i < m_children.size(); ++i) renderChild(painter, *m_children[i]);
    if (m_clipRect) painter.popClip();
}

void DisplayObjectContainer::collect(const std::string& type, std::vector<DisplayObjectPtr>& out) {
    for (auto& c : m_children) {
        if (c->hasEventListener(type)) out.push_back(c);
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) cc->collect(type, out);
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
