#pragma once
#include <cstdint>
#include <vector>

#include "qp/core/Geom.h"
#include "qp/render/RenderBackend.h"

namespace qp {

class Painter;

// A Flash-style vector drawing API, owned by a Shape.
//
// Fills: beginFill opens a fill; every segment drawn until endFill (or the
// next beginFill) belongs to it. A moveTo inside a fill starts a new
// sub-path; each sub-path is closed back to its start and filled on its own
// (sub-paths never cut holes into each other). Lines: every segment drawn
// while a line style of positive thickness is set is stroked, including the
// segment that closes a fill.
//
// The recorded paths are turned into one list of solid-colour triangles the
// first time they are drawn, and again only after they change, so a shape
// redrawn on demand (a cool-down dial) costs nothing on frames in between.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Drops every path, the fill and the line style; the pen goes to (0, 0).
    void clear();
    // Becomes a copy of `other`: its paths, pen, styles and, when built, its
    // triangles, so a drawing prepared once can be shown again and again
    // without recording or triangulating it anew.
    void copyFrom(const Graphics& other);
    // Thickness 0 switches outlines off.
    void lineStyle(double thickness = 0, uint32_t color = 0, double alpha = 1);
    void beginFill(uint32_t color, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bézier from the pen to the anchor, bent toward the control point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // (x, y) is the centre.
    void drawCircle(double x, double y, double radius);
    // (x, y) is the top-left corner of the ellipse's bounding box.
    void drawEllipse(double x, double y, double width, double height);
    // Corners are quarter ellipses ellipseWidth by ellipseHeight; a negative
    // ellipseHeight means the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);

    // Extent of everything drawn; stroked points count with half the line width.
    Rect bounds() const;
    // Inside a filled sub-path (even-odd within each) or on a stroked segment.
    bool hitTest(Point local) const;

    void render(Painter& painter);

    // The cached triangles (built on demand); vertex colours carry fill and line alpha.
    const std::vector<Vertex>& vertices();
    const std::vector<int>& indices();
    // Bumped by every change to the paths.
    uint64_t version() const { return m_version; }
    // How many times the triangle cache was built.
    int rebuildCount() const { return m_rebuildCount; }

    // Ear clipping of a simple polygon of either winding; duplicate and
    // collinear points are tolerated. Returns index triples into `polygon`.
    static std::vector<int> triangulate(const std::vector<Point>& polygon);

private:
    struct Path {
        bool filled = false;  // a fill sub-path, else a stroked polyline
        std::vector<Point> points;
        uint32_t color = 0;
        double alpha = 1;
        double thickness = 0;
    };

    void addSegment(Point to);
    void closeFillSubPath();
    void endStroke() { m_stroke = -1; }
    // Elliptical arc as quadratic pieces, from the point at angle a0 (which
    // must be the pen) to the one at a1; angles in radians, clockwise on screen.
    void arc(double cx, double cy, double rx, double ry, double a0, double a1);
    void touch();
    void rebuild();
    void appendFill(const Path& p);
    void appendStroke(const Path& p);

    std::vector<Path> m_paths;  // in drawing order
    int m_fill = -1;            // index of the open fill sub-path
    int m_stroke = -1;          // index of the open stroked polyline
    Point m_pen;
    bool m_filling = false;
    uint32_t m_fillColor = 0;
    double m_fillAlpha = 1;
    double m_lineThickness = 0;
    uint32_t m_lineColor = 0;
    double m_lineAlpha = 1;

    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_dirty = false;
    uint64_t m_version = 0;
    int m_rebuildCount = 0;
    mutable Rect m_bounds;
    mutable uint64_t m_boundsVersion = 0;  // m_bounds holds the extent at this version
};

}  // namespace qp
