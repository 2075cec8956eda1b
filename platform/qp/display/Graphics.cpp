#include "qp/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qp/render/Painter.h"

namespace qp {

namespace {

// Largest distance, in local units, between a curve and its flattened
// segments. Shapes are shown at up to 3x, where this stays well under a
// pixel.
constexpr double kFlatness = 0.05;
constexpr int kMaxCurveSegments = 512;
// Points closer than this are one point (arc end points computed with
// cos/sin land a rounding error away from where the arc started).
constexpr double kSamePoint = 1e-9;
// A join is mitered while the miter stays within this many half line
// widths of the vertex (turns up to 120 degrees); sharper turns get square
// ends that overlap instead, so they never spike far out.
constexpr double kMiterLimit = 2.0;

bool near(Point a, Point b, double eps = kSamePoint) { return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps; }

double cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

Vertex makeVertex(Point p, uint32_t rgb, double alpha) {
    return Vertex{static_cast<float>(p.x),
                  static_cast<float>(p.y),
                  static_cast<uint8_t>((rgb >> 16) & 0xFF),
                  static_cast<uint8_t>((rgb >> 8) & 0xFF),
                  static_cast<uint8_t>(rgb & 0xFF),
                  static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)),
                  0.f,
                  0.f};
}

bool insidePolygon(const std::vector<Point>& poly, Point p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void Graphics::touch() {
    m_dirty = true;
    ++m_version;
}

void Graphics::copyFrom(const Graphics& other) {
    if (&other == this) return;
    m_paths = other.m_paths;
    m_fill = other.m_fill;
    m_stroke = other.m_stroke;
    m_pen = other.m_pen;
    m_filling = other.m_filling;
    m_fillColor = other.m_fillColor;
    m_fillAlpha = other.m_fillAlpha;
    m_lineThickness = other.m_lineThickness;
    m_lineColor = other.m_lineColor;
    m_lineAlpha = other.m_lineAlpha;
    touch();
    if (!other.m_dirty) {
        m_vertices = other.m_vertices;
        m_indices = other.m_indices;
        m_dirty = false;
    }
}

void Graphics::clear() {
    if (!m_paths.empty()) touch();
    m_paths.clear();
    m_fill = m_stroke = -1;
    m_pen = {};
    m_filling = false;
    m_fillColor = 0;
    m_fillAlpha = 1;
    m_lineThickness = 0;
    m_lineColor = 0;
    m_lineAlpha = 1;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    endStroke();
    m_lineThickness = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
    m_lineColor = color & 0xFFFFFF;
    m_lineAlpha = alpha;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    closeFillSubPath();
    // A fill boundary also breaks the outline, so the new fill is painted
    // under the outline drawn along it rather than over it.
    endStroke();
    m_filling = true;
    m_fillColor = color & 0xFFFFFF;
    m_fillAlpha = alpha;
}

void Graphics::endFill() {
    closeFillSubPath();
    endStroke();
    m_filling = false;
}

void Graphics::moveTo(double x, double y) {
    closeFillSubPath();
    endStroke();
    m_pen = {x, y};
}

void Graphics::lineTo(double x, double y) { addSegment({x, y}); }

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    Point p0 = m_pen, c{controlX, controlY}, p2{anchorX, anchorY};
    // A quadratic's second derivative is constant, so n equal steps in t
    // stray at most |p0 - 2c + p2| / (4 n^2) from the curve: pick n from that.
    double bend = std::hypot(p0.x - 2 * c.x + p2.x, p0.y - 2 * c.y + p2.y);
    double steps = std::ceil(std::sqrt(bend / (4 * kFlatness)));
    int n = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 1.0, double(kMaxCurveSegments))) : 1;
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1 - t;
        addSegment({u * u * p0.x + 2 * u * t * c.x + t * t * p2.x, u * u * p0.y + 2 * u * t * c.y + t * t * p2.y});
    }
}

void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    double rx = width / 2, ry = height / 2;
    double cx = x + rx, cy = y + ry;
    moveTo(cx + rx, cy);
    arc(cx, cy, rx, ry, 0, 2 * std::numbers::pi);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (ellipseHeight < 0) ellipseHeight = ellipseWidth;
    double rx = std::min(ellipseWidth / 2, std::abs(width) / 2);
    double ry = std::min(ellipseHeight / 2, std::abs(height) / 2);
    if (!(rx > 0 && ry > 0) || width < 0 || height < 0) {
        drawRect(x, y, width, height);
        return;
    }
    constexpr double q = std::numbers::pi / 2;
    double r = x + width, b = y + height;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    arc(r - rx, y + ry, rx, ry, -q, 0);
    lineTo(r, b - ry);
    arc(r - rx, b - ry, rx, ry, 0, q);
    lineTo(x + rx, b);
    arc(x + rx, b - ry, rx, ry, q, 2 * q);
    lineTo(x, y + ry);
    arc(x + rx, y + ry, rx, ry, 2 * q, 3 * q);
}

void Graphics::arc(double cx, double cy, double rx, double ry, double a0, double a1) {
    // Each piece's control point sits on the bisecting ray, pushed out by
    // 1/cos(h) so the curve is tangent to the circle at both ends. Between
    // them a quadratic bulges by (cos h + 1/cos h) / 2: 0.3% for Flash's
    // 45-degree pieces, which shows on a big circle; 22.5 degrees keeps it
    // under 0.02%.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / (std::numbers::pi / 8) - 1e-9)));
    double h = (a1 - a0) / (2 * pieces);
    double reach = 1 / std::cos(h);
    for (int i = 0; i < pieces; ++i) {
        double mid = a0 + (2 * i + 1) * h, end = a0 + (2 * i + 2) * h;
        curveTo(cx + rx * reach * std::cos(mid), cy + ry * reach * std::sin(mid), cx + rx * std::cos(end),
                cy + ry * std::sin(end));
    }
}

void Graphics::addSegment(Point to) {
    if (near(to, m_pen)) return;
    if (m_filling) {
        if (m_fill < 0) {
            m_paths.push_back(Path{true, {m_pen}, m_fillColor, m_fillAlpha, 0});
            m_fill = static_cast<int>(m_paths.size()) - 1;
        }
        m_paths[static_cast<size_t>(m_fill)].points.push_back(to);
    }
    if (m_lineThickness > 0) {
        if (m_stroke < 0) {
            m_paths.push_back(Path{false, {m_pen}, m_lineColor, m_lineAlpha, m_lineThickness});
            m_stroke = static_cast<int>(m_paths.size()) - 1;
        }
        m_paths[static_cast<size_t>(m_stroke)].points.push_back(to);
    }
    m_pen = to;
    touch();
}

void Graphics::closeFillSubPath() {
    if (m_fill < 0) return;
    // Like Flash, the edge that closes a fill is outlined with the current line style.
    Point start = m_paths[static_cast<size_t>(m_fill)].points.front();
    addSegment(start);
    m_pen = start;
    m_fill = -1;
}

Rect Graphics::bounds() const {
    if (m_boundsVersion == m_version) return m_bounds;
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const Path& p : m_paths) {
        double pad = p.filled ? 0 : p.thickness / 2;
        for (const Point& q : p.points) {
            if (!any) {
                l = q.x - pad, t = q.y - pad, r = q.x + pad, b = q.y + pad;
                any = true;
            }
            l = std::min(l, q.x - pad), t = std::min(t, q.y - pad);
            r = std::max(r, q.x + pad), b = std::max(b, q.y + pad);
        }
    }
    m_bounds = any ? Rect{l, t, r - l, b - t} : Rect{};
    m_boundsVersion = m_version;
    return m_bounds;
}

bool Graphics::hitTest(Point local) const {
    for (const Path& p : m_paths) {
        if (p.filled) {
            if (p.points.size() >= 3 && insidePolygon(p.points, local)) return true;
        } else {
            for (size_t i = 1; i < p.points.size(); ++i)
                if (distanceToSegment(local, p.points[i - 1], p.points[i]) <= p.thickness / 2) return true;
        }
    }
    return false;
}

void Graphics::render(Painter& painter) {
    if (m_dirty) rebuild();
    if (!m_indices.empty()) painter.drawTriangles(nullptr, m_vertices, m_indices, false);
}

const std::vector<Vertex>& Graphics::vertices() {
    if (m_dirty) rebuild();
    return m_vertices;
}

const std::vector<int>& Graphics::indices() {
    if (m_dirty) rebuild();
    return m_indices;
}

void Graphics::rebuild() {
    m_vertices.clear();
    m_indices.clear();
    for (const Path& p : m_paths) {
        if (p.filled) appendFill(p);
        else appendStroke(p);
    }
    m_dirty = false;
    ++m_rebuildCount;
}

void Graphics::appendFill(const Path& p) {
    std::vector<int> tri = triangulate(p.points);
    if (tri.empty()) return;
    int base = static_cast<int>(m_vertices.size());
    for (const Point& q : p.points) m_vertices.push_back(makeVertex(q, p.color, p.alpha));
    for (int i : tri) m_indices.push_back(base + i);
}

void Graphics::appendStroke(const Path& p) {
    std::vector<Point> pts;
    for (const Point& q : p.points)
        if (pts.empty() || !near(pts.back(), q)) pts.push_back(q);
    bool closed = pts.size() >= 3 && near(pts.front(), pts.back());
    if (closed) pts.pop_back();
    if (pts.size() < 2) return;
    const size_t n = pts.size();
    const size_t segments = closed ? n : n - 1;
    const double half = p.thickness / 2;

    std::vector<Point> dir(segments), normal(segments);
    for (size_t s = 0; s < segments; ++s) {
        Point a = pts[s], b = pts[(s + 1) % n];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        dir[s] = {(b.x - a.x) / len, (b.y - a.y) / len};
        normal[s] = {-dir[s].y, dir[s].x};
    }
    // Offset from a vertex to the left edge of both segments meeting there,
    // or nothing when the turn is too sharp to miter.
    auto miter = [&](size_t in, size_t out, Point& offset) {
        double mx = normal[in].x + normal[out].x, my = normal[in].y + normal[out].y;
        double len = std::hypot(mx, my);
        if (len < 1e-9) return false;
        mx /= len, my /= len;
        double cosHalf = mx * normal[in].x + my * normal[in].y;
        if (cosHalf * kMiterLimit < 1) return false;
        offset = {mx * half / cosHalf, my * half / cosHalf};
        return true;
    };

    for (size_t s = 0; s < segments; ++s) {
        Point a = pts[s], b = pts[(s + 1) % n];
        Point d{dir[s].x * half, dir[s].y * half}, nm{normal[s].x * half, normal[s].y * half};
        // Unmitered ends reach half a width past the vertex: square caps at
        // open ends, and at sharp joins an overlap that leaves no notch.
        Point startL{a.x - d.x + nm.x, a.y - d.y + nm.y}, startR{a.x - d.x - nm.x, a.y - d.y - nm.y};
        Point endL{b.x + d.x + nm.x, b.y + d.y + nm.y}, endR{b.x + d.x - nm.x, b.y + d.y - nm.y};
        Point off;
        if ((s > 0 || closed) && miter((s + segments - 1) % segments, s, off)) {
            startL = {a.x + off.x, a.y + off.y};
            startR = {a.x - off.x, a.y - off.y};
        }
        if ((s + 1 < segments || closed) && miter(s, (s + 1) % segments, off)) {
            endL = {b.x + off.x, b.y + off.y};
            endR = {b.x - off.x, b.y - off.y};
        }
        int base = static_cast<int>(m_vertices.size());
        for (Point q : {startL, endL, endR, startR}) m_vertices.push_back(makeVertex(q, p.color, p.alpha));
        for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
    }
}

std::vector<int> Graphics::triangulate(const std::vector<Point>& polygon) {
    std::vector<int> out;
    if (polygon.size() < 3) return out;
    double l = polygon[0].x, t = polygon[0].y, r = l, b = t;
    for (const Point& p : polygon) {
        l = std::min(l, p.x), t = std::min(t, p.y);
        r = std::max(r, p.x), b = std::max(b, p.y);
    }
    double extent = std::max(r - l, b - t);
    if (!(extent > 0) || !std::isfinite(extent)) return out;
    // Tolerances scale with the polygon so tiny and huge shapes behave alike.
    const double distEps = extent * 1e-9;
    const double areaEps = extent * extent * 1e-12;

    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
        if (ring.empty() || !near(polygon[ring.back()], polygon[i], distEps))
            ring.push_back(i);
    while (ring.size() > 1 && near(polygon[ring.front()], polygon[ring.back()], distEps))
        ring.pop_back();
    const int n = static_cast<int>(ring.size());
    if (n < 3) return out;
    auto pt = [&](int k) { return polygon[ring[k]]; };

    double area2 = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area2 += pt(j).x * pt(i).y - pt(i).x * pt(j).y;
    if (std::abs(area2) <= areaEps) return out;
    // Positive turns are convex whichever way the polygon winds.
    const double orient = area2 > 0 ? 1 : -1;
    auto turn = [&](int a, int b, int c) { return orient * cross(pt(a), pt(b), pt(c)); };

    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto emit = [&](int a, int b, int c) {
        out.push_back(ring[a]);
        out.push_back(ring[b]);
        out.push_back(ring[c]);
    };
    auto unlink = [&](int v) {
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
    };
    // An ear holds no other vertex, not even on its edges (a vertex on the
    // cut would pinch the rest); copies of the ear's own corners don't count.
    auto isEar = [&](int a, int b, int c) {
        Point pa = pt(a), pb = pt(b), pc = pt(c);
        for (int v = next[c]; v != a; v = next[v]) {
            Point q = pt(v);
            if (near(q, pa, distEps) || near(q, pb, distEps) || near(q, pc, distEps)) continue;
            if (orient * cross(pa, pb, q) >= -areaEps && orient * cross(pb, pc, q) >= -areaEps &&
                orient * cross(pc, pa, q) >= -areaEps)
                return false;
        }
        return true;
    };

    int remaining = n, cur = 0, sinceClip = 0;
    while (remaining > 3) {
        int a = prev[cur], c = next[cur];
        double tw = turn(a, cur, c);
        // Collinear points and zero-width spikes add no area: drop them.
        bool flat = std::abs(tw) <= areaEps;
        if (flat || (tw > 0 && isEar(a, cur, c))) {
            if (!flat) emit(a, cur, c);
            unlink(cur);
            --remaining;
            cur = a;
            sinceClip = 0;
            continue;
        }
        cur = c;
        if (++sinceClip < remaining) continue;
        // A whole lap without an ear: the outline crosses itself or rounding
        // hides every ear. Cut the most convex corner so the loop still ends.
        int best = cur;
        double bestTurn = -INFINITY;
        int v = cur;
        for (int k = 0; k < remaining; ++k, v = next[v]) {
            double tv = turn(prev[v], v, next[v]);
            if (tv > bestTurn) bestTurn = tv, best = v;
        }
        if (bestTurn > 0) emit(prev[best], best, next[best]);
        cur = prev[best];
        unlink(best);
        --remaining;
        sinceClip = 0;
    }
    int a = prev[cur], c = next[cur];
    if (turn(a, cur, c) > areaEps) emit(a, cur, c);
    return out;
}

}  // namespace qp
