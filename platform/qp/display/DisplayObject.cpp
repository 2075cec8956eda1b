/*
 * The base behaviour of a node in the display tree: its transform, bounds, hit test and access to
 * properties by name. Position, scale, rotation and pivot become a matrix on request, and chaining
 * those matrices up the parent links converts between coordinate spaces. Bounds are the local
 * bounds carried through such a matrix, and width and height are read from them, so nothing is
 * cached here that a field change would have to invalidate.
 */
#include "qp/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"

namespace qp {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    // Only the topmost ancestor is asked whether it is a stage.
    return const_cast<DisplayObject*>(o)->asStage();
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

void DisplayObject::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

// Only the pivot changes, not x and y, so the object can shift: its centre now lands on (x, y).
void DisplayObject::alignPivotCenter() {
    Rect b = localBounds();
    m_pivotX = b.x + b.width / 2;
    m_pivotY = b.y + b.height / 2;
}

Matrix DisplayObject::transformationMatrix() const {
    // T(x, y) * R * S * T(-pivot)
    double rad = m_rotation * std::numbers::pi / 180.0;
    double cs = 1, sn = 0;
    // The rotation is in degrees; without one, the sine and cosine calls are saved.
    if (m_rotation != 0) {
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Matrix m;
    m.a = cs * m_scaleX;
    m.b = sn * m_scaleX;
    m.c = -sn * m_scaleY;
    m.d = cs * m_scaleY;
    // The offset is chosen so that the pivot lands exactly on (x, y). With x = 100, scaleX = 2 and
    // pivotX = 10, unrotated, tx is 80 and local 10 maps to 20 + 80 = 100.
    m.tx = m_x - (m.a * m_pivotX + m.c * m_pivotY);
    m.ty = m_y - (m.b * m_pivotX + m.d * m_pivotY);
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
    Matrix toRoot;
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        // Tested before the matrix is added, so the target's own transform stays out and an object
        // asked for its own space gets the identity.
        if (o == target) return toRoot;
        // The parent's matrix goes on the left because it applies after those below it.
        toRoot = o->transformationMatrix() * toRoot;
    }
    // A null target means global space, which includes the root's own transform.
    if (!target) return toRoot;
    // target is not an ancestor: go through the common root.
    return target->transformationMatrixTo(nullptr).inverted() * toRoot;
}

Point DisplayObject::localToGlobal(Point p) const { return transformationMatrixTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformationMatrixTo(nullptr).inverted().apply(p); }

Rect DisplayObject::bounds(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return boundsIn(Matrix{});
    return boundsIn(transformationMatrixTo(targetSpace));
}

// Measured in the parent's coordinates, as only this object's own transform applies.
Rect DisplayObject::bounds() const { return boundsIn(transformationMatrix()); }

Rect DisplayObject::boundsIn(const Matrix& toTarget) const { return toTarget.transformRect(localBounds()); }

double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(double w) {
    // Size without this object's own scale, rotation kept.
    double saved = m_scaleX;
    // The scale is 1 just for the measurement and then restored, so an object of zero width keeps
    // its old scale instead of dividing by zero. Unrotated, a natural width of 50 and w = 100 give
    // scaleX = 2.
    m_scaleX = 1;
    double unscaled = bounds().width;
    m_scaleX = saved;
    if (unscaled != 0) m_scaleX = w / unscaled;
}

void DisplayObject::setHeight(double h) {
    double saved = m_scaleY;
    m_scaleY = 1;
    // Measured with scaleY at 1, as setWidth() does for x.
    double unscaled = bounds().height;
    m_scaleY = saved;
    if (unscaled != 0) m_scaleY = h / unscaled;
}

DisplayObject* DisplayObject::hitTest(Point local) {
    // Invisible or untouchable objects are ruled out before any bounds are computed.
    if (!m_visible || !m_touchable) return nullptr;
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

// An unknown name returns false and leaves out untouched. "scale" reads scaleX alone, although
// setting it writes both axes.
bool DisplayObject::getTweenProperty(std::string_view n, double& out) const {
    if (n == "x") out = m_x;
    else if (n == "y") out = m_y;
    else if (n == "alpha") out = m_alpha;
    else if (n == "scaleX" || n == "scale") out = m_scaleX;
    else if (n == "scaleY") out = m_scaleY;
    else if (n == "rotation") out = m_rotation;
    else if (n == "pivotX") out = m_pivotX;
    else if (n == "pivotY") out = m_pivotY;
    else if (n == "width") out = width();
    else if (n == "height") out = height();
    else return false;
    return true;
}

// Takes the same names as getTweenProperty(). Width and height are not stored: they end up as
// scale, so tweening "width" together with "scaleX" writes the same field twice.
bool DisplayObject::setTweenProperty(std::string_view n, double v) {
    if (n == "x") m_x = v;
    else if (n == "y") m_y = v;
    else if (n == "alpha") setAlpha(v);
    else if (n == "scaleX") m_scaleX = v;
    else if (n == "scaleY") m_scaleY = v;
    else if (n == "scale") m_scaleX = m_scaleY = v;
    else if (n == "rotation") m_rotation = v;
    else if (n == "pivotX") m_pivotX = v;
    else if (n == "pivotY") m_pivotY = v;
    else if (n == "width") setWidth(v);
    else if (n == "height") setHeight(v);
    else return false;
    return true;
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    // The object must already be owned by a shared_ptr, or shared_from_this() throws
    // std::bad_weak_ptr.
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

// Events climb the same parent links as the transforms; null at the root ends the path.
EventDispatcher* DisplayObject::bubbleParent() const { return m_parent; }

}  // namespace qp
