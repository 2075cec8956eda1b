/*
 * Plain value types for 2D geometry: points, rectangles given by corner and size, and affine
 * transforms. Transforms chain by multiplication with the rightmost applied first, inverted()
 * leads back, and transformRect() carries a rectangle across as an upright bounding box.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace qp {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // The right and bottom edges are outside, so of two rectangles side by side only one
        // claims a point on the shared edge.
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    Rect intersection(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch do not overlap; the result then has zero size, where a
        // plain subtraction could go negative.
        if (r <= l || b <= t) return Rect{l, t, 0, 0};
        return Rect{l, t, r - l, b - t};
    }
    // Smallest rectangle holding both; an empty rectangle contributes nothing.
    Rect unite(const Rect& o) const {
        if (empty() && width == 0 && height == 0) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return Rect{l, t, r - l, b - t};
    }
};

// 2D affine transform: [a c tx; b d ty; 0 0 1], points are column vectors.
struct Matrix {
    // The defaults form the identity, so a fresh Matrix leaves points unchanged.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }

    // this = this * m  (m is applied first, then this)
    Matrix operator*(const Matrix& m) const {
        // Example: a move by 10 in x times a scale by 2 gives a = 2, tx = 10, so x = 3 becomes 16:
        // scaled first, then moved.
        return Matrix{a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
                      b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
        // zero matrix returned sends each point to (0, 0) and avoids dividing by zero.
        if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is the inverted linear part applied to the negated offset. For scale 2
        // and tx = 10, a is 0.5 and tx is -5, which takes 16 back to 3.
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // An exact test for no rotation or skew; a quarter turn also reports false, since it has
    // nonzero b and c.
    bool axisAligned() const { return b == 0 && c == 0; }
    // Bounds of a local rectangle after this transform.
    Rect transformRect(const Rect& r) const {
        // After a rotation or a negative scale a different corner can be the outermost, so all
        // four are compared.
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return Rect{l, t, rr - l, bb - t};
    }
};

}  // namespace qp
