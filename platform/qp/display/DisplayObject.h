#pragma once
#include <memory>
#include <string>

#include "qp/anim/Animatable.h"
#include "qp/core/Geom.h"
#include "qp/events/EventDispatcher.h"
#include "qp/render/RenderBackend.h"

namespace qp {

class DisplayObjectContainer;
class Stage;
class Painter;

// Ownership of display objects, in one place:
// - Every display object lives in a std::shared_ptr (create them with
//   std::make_shared). A container owns its children through shared_ptrs;
//   a child knows its parent by a plain pointer that the parent clears when
//   it lets the child go or is destroyed itself, so it never dangles.
// - Removing an object from the tree only drops the container's reference:
//   whoever else holds a shared_ptr (a menu bar keeping its root, a tween's
//   juggler entry, a running event dispatch) keeps it alive.
// - Event dispatch holds a reference to the target and to every ancestor on
//   the bubbling path until the dispatch is over, so a handler may remove or
//   drop the very object whose event it handles.
// - Tweens hold their target weakly: a tween of a destroyed object just ends.
class DisplayObject : public EventDispatcher, public Tweenable {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double v) { m_x = v; }
    void setY(double v) { m_y = v; }
    void setPosition(double x, double y) { m_x = x; m_y = y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v) { m_scaleX = v; }
    void setScaleY(double v) { m_scaleY = v; }
    void setScale(double v) { m_scaleX = m_scaleY = v; }
    // Degrees, clockwise on screen (y grows downward).
    double rotation() const { return m_rotation; }
    void setRotation(double degrees) { m_rotation = degrees; }
    double pivotX() const { return m_pivotX; }
    double pivotY() const { return m_pivotY; }
    void setPivotX(double v) { m_pivotX = v; }
    void setPivotY(double v) { m_pivotY = v; }
    void alignPivotCenter();
    double alpha() const { return m_alpha; }
    void setAlpha(double v) { m_alpha = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Untouchable objects (and everything inside an untouchable container)
    // are skipped by the hit test. Alpha plays no part: an object at alpha 0
    // still takes touches.
    bool touchable() const { return m_touchable; }
    void setTouchable(bool v) { m_touchable = v; }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode b) { m_blend = b; }
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const;
    DisplayObject* root();
    void removeFromParent();

    // Transform from this object's space into its parent's.
    Matrix transformationMatrix() const;
    // Transform from this object's space into target's (nullptr: the stage).
    Matrix transformationMatrixTo(const DisplayObject* target) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds in another object's space (nullptr: the stage / global space).
    Rect bounds(const DisplayObject* targetSpace) const;
    // Bounds in the parent's space.
    Rect bounds() const;
    virtual Rect boundsIn(const Matrix& toTarget) const;
    // Untransformed extent of the object's own content.
    virtual Rect localBounds() const { return {}; }

    virtual double width() const;
    virtual double height() const;
    // Scales the object so its bounds get the given size. Leaves that have a
    // size of their own (nine-slice, quads) resize instead.
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Topmost object under a point of this object's space, honouring
    // visible and touchable; nullptr if none.
    virtual DisplayObject* hitTest(Point local);

    // Draws this object; the caller has already applied its transform.
    virtual void render(Painter& painter) {}

    bool getTweenProperty(std::string_view name, double& out) const override;
    bool setTweenProperty(std::string_view name, double value) override;

    std::shared_ptr<DisplayObject> sharedFromThis();
    template <class T>
    std::shared_ptr<T> sharedAs() { return std::dynamic_pointer_cast<T>(sharedFromThis()); }

    // A short kind name for dumps ("sprite", "image", "text", ...).
    virtual const char* kind() const { return "object"; }
    // This object as a container or as the stage, or null: the tree's own
    // walks ask this often, for a fraction of a dynamic_cast's cost.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    const DisplayObjectContainer* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }
    virtual Stage* asStage() { return nullptr; }

protected:
    // The parent; final, as the tree's own walks up follow m_parent for it.
    EventDispatcher* bubbleParent() const final;

private:
    friend class DisplayObjectContainer;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_pivotX = 0, m_pivotY = 0;
    double m_alpha = 1;
    bool m_visible = true, m_touchable = true;
    BlendMode m_blend = BlendMode::Normal;
    std::string m_name;
    DisplayObjectContainer* m_parent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace qp
