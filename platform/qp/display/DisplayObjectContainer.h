#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qp/display/DisplayObject.h"

namespace qp {

// A node with children; child order is draw order (last on top).
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    void addChild(DisplayObjectPtr child);
    void addChildAt(DisplayObjectPtr child, int index);
    // Removing returns the child so the caller may keep it.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObject* childAt(int index) const;
    const DisplayObjectPtr& childPtrAt(int index) const { return m_children.at(static_cast<size_t>(index)); }
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // True for this object itself and any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    // Clip rectangle in this container's own coordinates; children are cut
    // to it through every transform, nested clips intersect.
    const std::optional<Rect>& clipRect() const { return m_clipRect; }
    void setClipRect(std::optional<Rect> r) { m_clipRect = r; }

    // A touch group is hit as a whole: touches inside it target the
    // container itself, not the child under the finger (buttons use this).
    bool touchGroup() const { return m_touchGroup; }
    void setTouchGroup(bool v) { m_touchGroup = v; }

    Rect boundsIn(const Matrix& toTarget) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    const char* kind() const override { return "sprite"; }
    DisplayObjectContainer* asContainer() override { return this; }

    // Dispatches an event to this object and every descendant (no bubbling).
    void broadcastEvent(Event& e);

    // Flattening, for a subtree that seldom changes (a stack of tinted
    // ground bands): it is drawn once into an offscreen picture, and from
    // then on that picture is drawn, moved with the container. Each frame the
    // container compares a fingerprint of its subtree (every transform,
    // alpha, visibility, blend mode, clip, texture and tint inside) and draws
    // it afresh when it changed, when its own scale or turn changed, or after
    // invalidateCache(). A subtree holding objects the fingerprint cannot
    // read (text fields, shapes) or a faded or added child is drawn
    // directly, as it is on a backend without offscreen targets. Pixels
    // match the direct drawing when the subtree's edges fall on whole pixels
    // and no child is cut by the screen's edge; half-transparent texture
    // pixels are blended twice, so keep such a subtree opaque pixel art. An
    // outer fade applies to the picture as a whole: overlapping children do
    // not show through one another.
    void setCacheAsBitmap(bool on);
    bool cacheAsBitmap() const { return m_cache != nullptr; }
    void invalidateCache();
    // How many times the picture was drawn afresh (tests, profiling).
    int cacheRedraws() const;

private:
    struct Cache;
    void renderChildren(Painter& painter);
    bool renderCached(Painter& painter);
    std::shared_ptr<Cache> m_cache;  // shared: its type is complete only in the .cpp
    void collect(const std::string& type, std::vector<DisplayObjectPtr>& out);
    // What one walk from `from` up to the root finds: whether `sought` is on
    // it, the tree events listened to along it (from `from` on), the root.
    struct PathUp {
        bool holds = false;
        uint8_t listened = 0;
        DisplayObject* root = nullptr;
    };
    static PathUp walkUp(DisplayObject* from, const DisplayObject* sought);
    // Whether this object or one inside it listens to the tree event `bit`.
    bool subtreeListensTo(uint8_t bit) const;
    std::vector<DisplayObjectPtr> m_children;
    std::optional<Rect> m_clipRect;
    bool m_touchGroup = false;
};

// The plain container most code builds with.
class Sprite : public DisplayObjectContainer {};

// Renders one child with the transform, alpha and clip it carries.
void renderChild(Painter& painter, DisplayObject& child);

}  // namespace qp
