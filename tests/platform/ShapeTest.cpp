/*
 * Checks vector shapes from outline to pixel: splitting polygons into triangles, filling and
 * stroking paths, bounds and touch tests, the triangle cache, and a rendered gallery. Drawing
 * calls on a Graphics only record paths; its triangles are built when first read or rendered, then
 * kept until the drawing changes, so the helpers here measure exactly what a render would send.
 * Expected values come from plain geometry such as areas, distances and chord heights, worked out
 * apart from the code under test. The cache tests swap the device for a recording backend, while
 * the gallery goes through a software surface.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Graphics.h"
#include "qp/display/Shape.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"
#include "support/Golden.h"
#include "support/NullRenderBackend.h"
#include "support/RenderStage.h"

namespace {

using qp::Graphics;
using qp::Point;
using qp::Rect;
using qp::Shape;

constexpr double kPi = std::numbers::pi;

// Half the cross product of ab and ac. With y pointing down, a positive result means a, b, c run
// clockwise on screen: (0,0), (10,0), (10,10) gives 50, and swapping two corners gives -50.
double signedArea(Point a, Point b, Point c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// Shoelace sum with the same sign rule as signedArea, so the two can be multiplied to compare
// winding. The index j trails i and starts at the last point, which brings in the closing edge; an
// empty list skips the loop and gives 0.
double polygonArea(const std::vector<Point>& poly) {
    double s = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) s += poly[j].x * poly[i].y - poly[i].x * poly[j].y;
    return s / 2;
}

// Even-odd test: casts a ray from p towards larger x and flips the answer at each edge it crosses,
// so the winding of the outline does not matter.
bool insidePolygon(const std::vector<Point>& poly, Point p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        // Comparing both ends with the same strict > counts a corner lying level with p once
        // rather than twice. It also skips horizontal edges, so the division by b.y - a.y never
        // meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Gives 2 * tips points alternating between the outer and inner radius. The first is a tip
// pointing straight up, since -90 degrees is up when y grows downwards, and the rest follow
// clockwise on screen.
std::vector<Point> star(double cx, double cy, double outer, double inner, int tips = 5) {
    std::vector<Point> pts;
    for (int i = 0; i < 2 * tips; ++i) {
        double a = -kPi / 2 + i * kPi / tips, r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// The same outline walked backwards: polygonArea keeps its size and changes its sign, which lets a
// case be repeated for the other winding.
std::vector<Point> reversed(std::vector<Point> p) { return {p.rbegin(), p.rend()}; }

// The game's cool-down dial: a wedge from 3 o'clock clockwise, its rim made
// of quadratic pieces no wider than 45 degrees, closed by endFill.
void drawDial(Graphics& g, double radius, double degrees) {
    // The caller sets the fill before this. For 200 degrees, 200 / 45 rounds down to 4, so n is 5
    // pieces of 40 degrees each and h, half a piece, is 20 degrees.
    double span = degrees * kPi / 180;
    int n = static_cast<int>(std::floor(span / (kPi / 4))) + 1;
    // A control point at radius / cos(h) is where the tangents at both ends of a piece meet, so
    // neighbouring pieces join without a kink. With radius 50 and h of 20 degrees it lies about
    // 53.2 from the centre.
    double h = span / (2 * n), reach = radius / std::cos(h);
    g.moveTo(0, 0);
    g.lineTo(radius, 0);
    for (int i = 0; i < n; ++i) {
        double mid = (2 * i + 1) * h, end = (2 * i + 2) * h;
        g.curveTo(reach * std::cos(mid), reach * std::sin(mid), radius * std::cos(end), radius * std::sin(end));
    }
    g.endFill();
}

// Needs at least one point. The moveTo starts a new sub-path, so this can follow other drawing,
// and the last edge is left open for the caller's endFill to close.
void drawPolygon(Graphics& g, const std::vector<Point>& pts) {
    g.moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
}

// Total area of the cached triangles, each counted as positive.
double coveredArea(Graphics& g) {
    // Counting every triangle as positive makes overlaps visible: ground covered twice is added
    // twice, and a gap lowers the sum. Either one moves the result away from the expected area.
    const auto& v = g.vertices();
    const auto& idx = g.indices();
    double sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        sum += std::abs(signedArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y}));
    }
    return sum;
}

// True when some cached triangle holds p.
bool covers(Graphics& g, Point p) {
    const auto& v = g.vertices();
    const auto& idx = g.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Point a{v[idx[i]].x, v[idx[i]].y}, b{v[idx[i + 1]].x, v[idx[i + 1]].y}, c{v[idx[i + 2]].x, v[idx[i + 2]].y};
        double s1 = signedArea(a, b, p), s2 = signedArea(b, c, p), s3 = signedArea(c, a, p);
        // p is inside when it lies on the same side of all three edges. Accepting both signs makes
        // the winding of the triangle irrelevant, and the zeros count points on an edge as
        // covered, so seams between triangles leave no holes.
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

// --- ear clipping -------------------------------------------------------------------

struct PolygonCase {
    const char* name;
    std::vector<Point> points;
};

// No single check is enough here: the sum catches gaps and overlaps, the sign catches flipped
// triangles, and the centroid catches triangles laid across a notch. Repeated and collinear points
// are included because they tempt an ear clipper into emitting empty triangles.
TEST(ShapeTriangulation, TrianglesTileThePolygonExactly) {
    const std::vector<Point> lShape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<PolygonCase> cases{
        {"square, clockwise on screen", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"hexagon", {{2, 0}, {6, 0}, {8, 3}, {6, 6}, {2, 6}, {0, 3}}},
        {"L", lShape},
        {"L, other winding", reversed(lShape)},
        {"five-pointed star", star(0, 0, 10, 4)},
        {"star, other winding", reversed(star(0, 0, 10, 4))},
        {"comb", {{0, 0}, {9, 0}, {9, 5}, {8, 5}, {8, 1}, {6, 1}, {6, 5}, {5, 5}, {5, 1}, {3, 1}, {3, 5}, {2, 5},
                  {2, 1}, {0, 1}}},
        {"collinear points along the edges",
         {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 3}, {0, 1}}},
        {"duplicates and a repeated first point",
         {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}}},
        {"collinear point at a reflex corner's edge", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {2, 6}, {0, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tri = Graphics::triangulate(c.points);
        ASSERT_EQ(tri.size() % 3, 0u);
        ASSERT_FALSE(tri.empty());
        // Keeps its sign on purpose. The L measures 4 * 1 + 1 * 2 = 6 and its reversed form -6,
        // and each triangle below must share that sign.
        const double area = polygonArea(c.points);
        double sum = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            // The returned numbers index the list as it was passed in, repeated points included.
            Point a = c.points[tri[i]], b = c.points[tri[i + 1]], d = c.points[tri[i + 2]];
            double t = signedArea(a, b, d);
            // Same turning sense as the outline: a flipped triangle would
            // cover ground outside it while the sum still came out right.
            EXPECT_GT(t * area, 0) << "triangle " << i / 3 << " is flipped or empty";
            // The sign alone is not enough. In the L, corners (4,1), (1,3), (0,3) turn the right
            // way with area 1, yet their centroid, near (1.67, 2.33), lies in the notch.
            EXPECT_TRUE(insidePolygon(c.points, {(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3}))
                << "triangle " << i / 3 << " lies outside";
            sum += std::abs(t);
        }
        EXPECT_NEAR(sum, std::abs(area), 1e-9);
    }
}

// Nothing, a single segment, points on one line and one repeated point all enclose no area. Each
// must come back as an empty list rather than as triangles of zero size.
TEST(ShapeTriangulation, DegenerateOutlinesGiveNoTriangles) {
    EXPECT_TRUE(Graphics::triangulate({}).empty());
    EXPECT_TRUE(Graphics::triangulate({{0, 0}, {5, 5}}).empty());
    EXPECT_TRUE(Graphics::triangulate({{0, 0}, {5, 5}, {10, 10}, {2, 2}}).empty());  // all on one line
    EXPECT_TRUE(Graphics::triangulate({{1, 1}, {1, 1}, {1, 1}}).empty());
}

// --- the drawing API --------------------------------------------------------------

struct FillCase {
    const char* name;
    // Runs between the test's beginFill and endFill, so a case only needs to lay down its path.
    void (*draw)(Graphics&);
    double area;
    // Practically zero for straight edges. For curves it is about the rim length times
    // kChordSlack: a circle of radius 50 has a rim of 100 * pi, which allows roughly 15.7 out of
    // an area of 7854.
    double tolerance;
};

// Flattened curves lose a sliver along their length: chords stay within
// this distance of the curve.
constexpr double kChordSlack = 0.05;

TEST(ShapeGraphics, FilledPathsCoverTheirArea) {
    const std::vector<FillCase> cases{
        {"rect", [](Graphics& g) { g.drawRect(5, 5, 20, 10); }, 200, 1e-9},
        {"rect drawn with a negative size", [](Graphics& g) { g.drawRect(25, 15, -20, -10); }, 200, 1e-9},
        {"circle", [](Graphics& g) { g.drawCircle(0, 0, 50); }, kPi * 2500, 100 * kPi * kChordSlack},
        {"ellipse", [](Graphics& g) { g.drawEllipse(-30, -10, 60, 20); }, kPi * 300, 140 * kChordSlack},
        {"round rect", [](Graphics& g) { g.drawRoundRect(0, 0, 40, 20, 10); }, 800 - (4 - kPi) * 25, 1},
        {"pie of 270 degrees", [](Graphics& g) { drawDial(g, 50, 270); }, 0.75 * kPi * 2500,
         75 * kPi * kChordSlack},
        {"open path is closed by endFill", [](Graphics& g) { drawPolygon(g, {{0, 0}, {10, 0}, {10, 10}}); }, 50,
         1e-9},
        {"moveTo starts a sub-path filled on its own",
         [](Graphics& g) {
             // The square gives 100 and the triangle 50. Were the two joined into one outline, the
             // area would not come to 150.
             g.drawRect(0, 0, 10, 10);
             drawPolygon(g, {{20, 0}, {30, 0}, {30, 10}});
         },
         150, 1e-9},
        {"lines drawn before beginFill are not filled",
         [](Graphics& g) {
             // Ends the fill the test opened, so the large triangle of area 5000 is drawn with no
             // fill active. Only the 2 by 2 square after the new beginFill may count.
             g.endFill();
             drawPolygon(g, {{0, 0}, {100, 0}, {100, 100}});
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 2, 2);
         },
         4, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        g.beginFill(0x336699, 0.5);
        c.draw(g);
        // The dial case has already called endFill itself, so this second call must add nothing to
        // the area.
        g.endFill();
        EXPECT_NEAR(coveredArea(g), c.area, c.tolerance);
    }
}

TEST(ShapeGraphics, CurvesAreFlattenedFinelyForTheirSize) {
    // The points of one curve, in order, as the fill keeps them.
    auto flatten = [](double size) {
        // This curve has the simple form x = size * t, y = 2 * size * t * (1 - t), which the
        // distance check below relies on. Reading the points back works because the fill's
        // vertices follow the path in order.
        Graphics g;
        g.beginFill(0);
        g.moveTo(0, 0);
        g.curveTo(size / 2, size, size, 0);
        g.endFill();
        std::vector<Point> pts;
        for (const auto& v : g.vertices()) pts.push_back({v.x, v.y});
        pts.pop_back();  // endFill's way back to the start
        return pts;
    };
    const std::vector<Point> pts = flatten(100);
    ASSERT_GE(pts.size(), 3u);
    EXPECT_NEAR(pts.back().x, 100, 1e-4) << "the anchor is the last point";
    for (size_t i = 1; i < pts.size(); ++i) {
        // Straight chords may stray from the curve by a fraction of a pixel
        // at 3x: measure each chord's middle against the true curve.
        Point m{(pts[i - 1].x + pts[i].x) / 2, (pts[i - 1].y + pts[i].y) / 2};
        double best = INFINITY;
        // Finds the nearest of 20001 points on the true curve. For size 100, x moves by 0.005 per
        // step, so sampling adds far less error than the 0.01 granted on top of kChordSlack.
        for (int k = 0; k <= 20000; ++k) {
            double t = k / 20000.0;
            best = std::min(best, std::hypot(m.x - 100 * t, m.y - 100 * 2 * t * (1 - t)));
        }
        EXPECT_LT(best, kChordSlack + 0.01) << "chord " << i;
    }
    // For a fixed chord error the number of chords grows with the square root of the size. A curve
    // 25 times larger therefore needs about five times as many, and the test asks only for more
    // than three times the points.
    EXPECT_LT(flatten(4).size() * 3, pts.size()) << "a small curve needs far fewer points";

    // Circles are round: points on the radius, chords close to the rim.
    Graphics circle;
    circle.beginFill(0);
    circle.drawCircle(0, 0, 50);
    const auto& rim = circle.vertices();
    // The modulo pairs the last vertex with the first, so the closing chord is measured as well.
    for (size_t i = 0; i < rim.size(); ++i) {
        const auto &a = rim[i], &b = rim[(i + 1) % rim.size()];
        EXPECT_NEAR(std::hypot(a.x, a.y), 50, 0.02);
        double half = std::hypot(b.x - a.x, b.y - a.y) / 2;
        // Height of the arc above its chord, from the right triangle of radius and half chord. A
        // chord 4 long has half = 2 and gives 50 - sqrt(2496), about 0.04, which passes.
        EXPECT_LT(50 - std::sqrt(2500 - half * half), kChordSlack + 0.01) << "chord " << i;
    }
}

TEST(ShapeGraphics, StrokesFollowEverySegmentWithoutGapsOrOverlaps) {
    {
        SCOPED_TRACE("an open line gets square ends half a width long");
        Graphics g;
        g.lineStyle(1, 0xFFFFFF);
        g.moveTo(0, 0);
        g.lineTo(10, 0);
        // The length of 10 plus half a width, 0.5, at each end gives 11, times a width of 1.
        EXPECT_NEAR(coveredArea(g), 11 * 1, 1e-6);
    }
    {
        SCOPED_TRACE("a closed square outline is mitered: exactly the frame, nothing twice");
        Graphics g;
        g.lineStyle(2, 0xFFFFFF);
        g.drawRect(0, 0, 10, 10);
        // The line reaches one unit to each side of the edge, so the frame is 144 - 64 = 80. Four
        // separate segments with square ends would sum to 4 * 12 * 2 = 96, because each corner
        // would be covered twice.
        EXPECT_NEAR(coveredArea(g), 12 * 12 - 8 * 8, 1e-6);
    }
    // A corner must not show a notch, however sharp: everything within half
    // the width of the vertex is covered by some triangle.
    for (double turnDegrees : {20.0, 90.0, 130.0, 165.0, 179.0}) {
        SCOPED_TRACE("turn of " + std::to_string(turnDegrees) + " degrees");
        Graphics g;
        g.lineStyle(2, 0xFFFFFF);
        // The line arrives at the origin heading along +x and leaves at angle a, so 0 would be
        // straight on and 179 degrees folds almost back onto itself.
        double a = turnDegrees * kPi / 180;
        g.moveTo(-10, 0);
        g.lineTo(0, 0);
        g.lineTo(10 * std::cos(a), 10 * std::sin(a));
        // Probes a full circle around the corner in steps of 10 degrees, just inside the half
        // width of 1 so that rounding at the very rim cannot decide the result.
        for (int k = 0; k < 36; ++k) {
            Point p{0.95 * std::cos(k * kPi / 18), 0.95 * std::sin(k * kPi / 18)};
            EXPECT_TRUE(covers(g, p)) << "uncovered near the corner at angle " << k * 10;
        }
        // The far ends with their square caps reach about 11.05 from the corner, within the limit
        // of 12. An unlimited miter reaches 1 / cos(turn / 2), which at 179 degrees would be about
        // 115.
        for (const auto& v : g.vertices())
            EXPECT_LE(std::hypot(v.x, v.y), 10 + 2) << "a sharp corner spikes out";
    }
    {
        SCOPED_TRACE("thickness 0 draws no outline");
        Graphics g;
        g.lineStyle(0, 0xFFFFFF);
        g.moveTo(0, 0);
        g.lineTo(10, 0);
        EXPECT_TRUE(g.indices().empty());
    }
}

// --- bounds and touches ----------------------------------------------------------

struct BoundsCase {
    const char* name;
    void (*draw)(Graphics&);
    Rect expected;
};

TEST(ShapeGraphics, BoundsHoldEveryDrawnPointAndHalfTheLine) {
    const std::vector<BoundsCase> cases{
        {"nothing", [](Graphics&) {}, {0, 0, 0, 0}},
        {"filled rect", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, 30, 40); }, {10, 20, 30, 40}},
        {"outlined rect", [](Graphics& g) { g.lineStyle(2); g.drawRect(10, 20, 30, 40); }, {9, 19, 32, 42}},
        {"outlined circle", [](Graphics& g) { g.lineStyle(1); g.drawCircle(0, 0, 10); }, {-10.5, -10.5, 21, 21}},
        {"a curve spans its points, not its control point",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             // At t = 0.5 the curve is halfway to its control point, at y = -50, hence a height of
             // 50 rather than 100.
             g.curveTo(50, -100, 100, 0);
         },
         {0, -50, 100, 50}},
        {"a lone moveTo adds nothing", [](Graphics& g) { g.moveTo(-100, -100); g.beginFill(0); g.drawRect(0, 0, 1, 1); },
         {0, 0, 1, 1}},
        {"cleared", [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 5, 5); g.clear(); }, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        Rect r = g.bounds();
        EXPECT_NEAR(r.x, c.expected.x, 1e-6);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6);
        EXPECT_NEAR(r.width, c.expected.width, 1e-6);
        EXPECT_NEAR(r.height, c.expected.height, 1e-6);
    }

    // Through the display tree the shape's transform applies as usual.
    qp::Sprite parent;
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0);
    shape->graphics().drawCircle(0, 0, 10);
    shape->setPosition(100, 50);
    shape->setScale(2);
    parent.addChild(shape);
    // The radius of 10 doubles to 20 around x = 100, so the left edge is at 80 and the width is
    // 40.
    Rect inParent = shape->bounds(&parent);
    EXPECT_NEAR(inParent.x, 80, 1e-6);
    EXPECT_NEAR(inParent.width, 40, 1e-6);
    EXPECT_STREQ(shape->kind(), "shape");
}

TEST(ShapeGraphics, TouchesHitFillsAndOutlinesOnly) {
    Shape dial;
    dial.graphics().beginFill(0xFFCC00);
    drawDial(dial.graphics(), 50, 270);
    Shape triangle;
    triangle.graphics().beginFill(0xFFFFFF);
    triangle.graphics().lineStyle(2, 0xFFFFFF);
    triangle.graphics().moveTo(0, 0);
    triangle.graphics().lineTo(10, 0);
    triangle.graphics().lineTo(10, 10);
    triangle.graphics().endFill();  // closes along the diagonal, outlined too

    struct HitCase {
        const char* name;
        Shape* shape;
        // In the shape's own coordinates. The closing edge runs along y = x with an outline
        // reaching 1 to each side: (4.5, 5.5) is about 0.71 away and hits, while (3, 7) is about
        // 2.83 away and misses. For the dial, (-45, -45) is within the bounding box but about 63.6
        // from the centre.
        Point p;
        bool hit;
    } cases[] = {
        {"inside the wedge", &dial, {-20, -20}, true},
        {"in the wedge's first quarter", &dial, {20, 20}, true},
        {"in the missing quarter, inside the bounds", &dial, {20, -20}, false},
        {"outside the rim", &dial, {-45, -45}, false},
        {"inside the triangle", &triangle, {8, 2}, true},
        {"outside, on the closing edge's outline", &triangle, {4.5, 5.5}, true},
        {"outside, beyond the outline", &triangle, {3, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->hitTest(c.p), c.hit ? c.shape : nullptr);
    }
    // The same point hit the dial above, so the miss can only come from the touchable flag.
    dial.setTouchable(false);
    EXPECT_EQ(dial.hitTest({-20, -20}), nullptr);
}

// --- the triangle cache ------------------------------------------------------------

// Counts what reaches the device; the shape's triangles are one draw.
class CountingBackend final : public qtest::NullRenderBackend {
public:
    CountingBackend() : NullRenderBackend(100, 100) {}

    void drawTriangles(const qp::NativeTexture* tex, const qp::Vertex* v, int n, const int*, int ni, bool,
                       qp::BlendMode) override {
        ++draws;
        lastTexture = tex;
        // Copied so the tests can inspect the vertices after the draw call has returned.
        lastVertices.assign(v, v + n);
        lastIndexCount = ni;
    }

    int draws = 0;
    // Starts as a non-null marker that is only compared, never dereferenced. Finding nullptr later
    // therefore proves that a draw arrived without a texture.
    const qp::NativeTexture* lastTexture = reinterpret_cast<const qp::NativeTexture*>(1);
    std::vector<qp::Vertex> lastVertices;
    int lastIndexCount = 0;
};

TEST(ShapeGraphics, TrianglesAreBuiltOnceAndAgainOnlyAfterAChange) {
    CountingBackend backend;
    Shape shape;
    Graphics& g = shape.graphics();
    g.beginFill(0xFFCC00, 0.5);
    drawDial(g, 50, 270);
    const uint64_t drawn = g.version();
    // Recording paths must not build triangles; the first render below does that.
    EXPECT_EQ(g.rebuildCount(), 0);

    for (int frame = 0; frame < 3; ++frame) {
        // A new painter for each frame keeps the scale, offset and alpha from piling up across the
        // loop.
        qp::Painter p(backend);
        p.multiplyAlpha(0.5);
        p.concat(qp::Matrix{2, 0, 0, 2, 10, 0});
        shape.render(p);
    }
    EXPECT_EQ(backend.draws, 3);
    EXPECT_EQ(g.rebuildCount(), 1);
    EXPECT_EQ(backend.lastTexture, nullptr);
    ASSERT_FALSE(backend.lastVertices.empty());
    // The painter, not the cache, applies transform and alpha.
    EXPECT_EQ(backend.lastVertices[0].x, 10.f);  // the centre, scaled and moved
    // The fill's 0.5 times the painter's 0.5 is 0.25, and 255 * 0.25 = 63.75 rounds to 64. The
    // cached vertex checked below keeps the fill's alpha alone, 127.5 rounded to 128.
    EXPECT_EQ(backend.lastVertices[0].a, 64);
    const qp::Vertex& cached = g.vertices()[0];
    EXPECT_EQ((cached.r << 16) | (cached.g << 8) | cached.b, 0xFFCC00);
    EXPECT_EQ(cached.a, 128);
    EXPECT_EQ(cached.u, 0.f);
    EXPECT_EQ(cached.v, 0.f);
    // Reading the vertices just now was served from the cache and did not count as a build.
    EXPECT_EQ(g.rebuildCount(), 1);

    // Style calls that draw nothing, and clearing nothing, are no change.
    Graphics idle;
    idle.lineStyle(1, 0xFF);
    idle.clear();
    EXPECT_EQ(idle.version(), 0u);

    g.clear();
    g.beginFill(0xFFCC00, 0.5);
    drawDial(g, 50, 90);
    EXPECT_GT(g.version(), drawn);
    qp::Painter p(backend);
    shape.render(p);
    shape.render(p);
    // Clearing and redrawing together cost one rebuild, made by the first of the two renders; the
    // second reused it.
    EXPECT_EQ(g.rebuildCount(), 2);
    EXPECT_NEAR(coveredArea(g), 0.25 * kPi * 2500, 25 * kPi * kChordSlack);

    g.clear();
    shape.render(p);
    // Three frames and the two renders after the redraw make 5, so the render after clear must not
    // add a sixth.
    EXPECT_EQ(backend.draws, 5) << "an empty shape sends nothing";
}

TEST(ShapeGraphics, ACopyDrawsTheSameWithoutRebuildingAndStaysIndependent) {
    CountingBackend backend;
    Shape prepared;
    prepared.graphics().beginFill(0xFFCC00, 0.5);
    drawDial(prepared.graphics(), 50, 200);
    qp::Painter p(backend);
    prepared.render(p);
    ASSERT_EQ(prepared.graphics().rebuildCount(), 1);

    Shape shown;
    const uint64_t before = shown.graphics().version();
    shown.graphics().copyFrom(prepared.graphics());
    EXPECT_GT(shown.graphics().version(), before) << "a copy is a change for whoever watches the version";
    shown.render(p);
    // The source had counted one build, so this zero also shows that the counter belongs to each
    // Graphics and is not carried over by copyFrom.
    EXPECT_EQ(shown.graphics().rebuildCount(), 0) << "the built triangles came with the copy";
    EXPECT_EQ(shown.graphics().vertices().size(), prepared.graphics().vertices().size());
    EXPECT_EQ(shown.graphics().indices(), prepared.graphics().indices());
    EXPECT_EQ(shown.graphics().bounds().width, prepared.graphics().bounds().width);

    // Copying a drawing that was never built copies its paths; the copy builds on demand.
    Shape unbuilt;
    unbuilt.graphics().beginFill(0x00FF00);
    drawDial(unbuilt.graphics(), 50, 90);
    shown.graphics().copyFrom(unbuilt.graphics());
    shown.render(p);
    // The triangles shown already held belong to the earlier drawing, so copying an unbuilt one
    // must drop them. Otherwise this count would stay 0 and the area below would be that of the
    // 200 degree dial.
    EXPECT_EQ(shown.graphics().rebuildCount(), 1);
    EXPECT_NEAR(coveredArea(shown.graphics()), 0.25 * kPi * 2500, 25 * kPi * kChordSlack);

    // Drawing on after the copy leaves the source alone.
    const uint64_t sourceVersion = unbuilt.graphics().version();
    shown.graphics().lineTo(60, 60);
    EXPECT_EQ(unbuilt.graphics().version(), sourceVersion);
    // Neither being copied from nor the render of the copy may build the source.
    EXPECT_EQ(unbuilt.graphics().rebuildCount(), 0);
}

// --- pixels -------------------------------------------------------------------------

class ShapePixels : public ::testing::Test {
protected:
    // SDL video is started once by the test main.

    static qp::Bitmap draw(qp::Stage& stage) {
        auto backend = qp::createSoftwareSurfaceBackend(stage.stageWidth(), stage.stageHeight());
        // An EXPECT because gtest's ASSERT macros return void, which a function returning a bitmap
        // cannot do. The check below it then avoids using a null backend.
        EXPECT_NE(backend, nullptr);
        if (!backend) return qp::Bitmap();
        return qtest::renderStage(*backend, stage);
    }
};

// A gallery of the game's vector art at scale 2 on a ground-brown stage:
// the cool-down dial at 270 degrees (translucent fill and outline), a mole
// hole (an ellipse with a one-unit rim), and a star.
TEST_F(ShapePixels, GalleryMatchesGolden) {
    auto stage = std::make_shared<qp::Stage>(200, 120);
    stage->setColor(0x5A3A22);
    auto root = std::make_shared<qp::Sprite>();
    // Shapes are placed on a grid of 100 by 60 units, each unit two pixels wide on the 200 by 120
    // stage.
    root->setScale(2);
    stage->addChild(root);

    auto dial = std::make_shared<Shape>();
    dial->graphics().beginFill(0xFFCC00, 0.5);
    dial->graphics().lineStyle(1, 0xFFCC00, 0.5);
    drawDial(dial->graphics(), 20, 270);
    dial->setPosition(24, 30);
    root->addChild(dial);

    auto hole = std::make_shared<Shape>();
    hole->graphics().lineStyle(1, 0x2A1A0E);
    hole->graphics().beginFill(0x000000);
    hole->graphics().drawEllipse(-14, -7, 28, 14);
    hole->graphics().endFill();
    hole->setPosition(61, 32);
    root->addChild(hole);

    auto starShape = std::make_shared<Shape>();
    starShape->graphics().beginFill(0x66CCFF);
    drawPolygon(starShape->graphics(), star(0, 0, 13, 5.5));
    starShape->graphics().endFill();
    starShape->setPosition(88, 31);
    root->addChild(starShape);

    qp::Bitmap pixels = draw(*stage);
    ASSERT_EQ(pixels.width(), 200);

    // A few pixels read by hand, so the golden is not the only judge.
    auto rgb = [&](double x, double y) { return pixels.pixel(int(x * 2), int(y * 2)) >> 8; };
    // Allows each channel to be off by 2, as blending may round either way. Half of 0xFFCC00 over
    // 0x5A3A22 gives red (255 + 90) / 2 = 172.5, green 131 and blue 17, which is 0xAC8311 with red
    // rounded down.
    auto channelsNear = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
        return true;
    };
    // 0xFFCC00 at half alpha over the ground.
    EXPECT_PRED2(channelsNear, rgb(24 - 10, 30 - 10), 0xAC8311u) << "the dial's upper-left quarter is covered";
    EXPECT_EQ(rgb(24 + 10, 30 - 10), 0x5A3A22u) << "the dial's upper-right quarter stays open";
    EXPECT_EQ(rgb(61, 32), 0x000000u) << "inside the hole";
    EXPECT_EQ(rgb(88, 31), 0x66CCFFu) << "the star's middle";
    EXPECT_EQ(rgb(88 + 7, 31 - 7), 0x5A3A22u) << "between two tips of the star";

    qtest::expectMatchesGolden(pixels, "shape_paths", 8, 0);
}

}  // namespace
