/*
 * Draws hard-edged shapes, dithered fills and finishing passes into one qp::Bitmap. The shape code
 * works out which pixels belong and hands them to plot, with no clipping of its own, so
 * coordinates beyond the canvas reach the bitmap as they are. Curved and slanted shapes test pixel
 * centres at x + 0.5, y + 0.5. The dithered fills share one threshold pattern tied to canvas
 * coordinates. Outline and shade work on what is already drawn, so they have to run after the
 * shapes they finish.
 */
#include "assetgen/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

PixelCanvas::PixelCanvas(int width, int height) : m_bitmap(width, height) {}

PixelCanvas::PixelCanvas(qp::Bitmap bitmap) : m_bitmap(std::move(bitmap)) {}

// The far sides sit at x + w - 1 and y + h - 1 because hline and vline draw both end pixels: x 2
// with w 5 covers columns 2 to 6.
void PixelCanvas::frame(int x, int y, int w, int h, uint32_t c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

// Both ends are inclusive, so 4 to 6 gives three pixels, and the swap lets callers pass them in
// either order.
void PixelCanvas::hline(int x0, int x1, int y, uint32_t c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) plot(x, y, c);
}

void PixelCanvas::vline(int x, int y0, int y1, uint32_t c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) plot(x, y, c);
}

// Bresenham's line with one error term for all directions; dy is kept negative so that both tests
// can share it. From (0, 0) to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1),
// (3, 1).
void PixelCanvas::line(int x0, int y0, int x1, int y1, uint32_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once before err changes, so both tests judge the same error and a diagonal step
        // can move x and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PixelCanvas::thickLine(double x0, double y0, double x1, double y1, double width, uint32_t c) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    // Two samples per pixel of length leave no gaps between pen positions. The minimum of 1 keeps
    // a zero-length line from dividing by zero below.
    const int steps = std::max(1, int(std::ceil(len * 2)));
    const double half = width / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t;
        // The pen stays axis-aligned whatever the slope. With width 2 at px 5, columns 4 and 5
        // have their centres within 1 of it and are drawn.
        for (int y = int(std::floor(py - half)); y <= int(std::ceil(py + half)); ++y)
            for (int x = int(std::floor(px - half)); x <= int(std::ceil(px + half)); ++x)
                if (std::abs(x + 0.5 - px) <= half && std::abs(y + 0.5 - py) <= half) plot(x, y, c);
    }
}

void PixelCanvas::disc(double cx, double cy, double r, uint32_t c) { ellipse(cx, cy, r, r, c); }

void PixelCanvas::ellipse(double cx, double cy, double rx, double ry, uint32_t c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Where the centre lies decides the width: radius 3 around 3.0 gives six columns,
            // around 3.5 it gives seven, because the edge itself counts as inside.
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0) plot(x, y, c);
        }
    }
}

void PixelCanvas::ring(double cx, double cy, double r, double thickness, uint32_t c) {
    const double inner = std::max(0.0, r - thickness);
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y) {
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The outer edge is inclusive and the inner one exclusive, so a disc of radius r -
            // thickness fills the hole without sharing pixels with the ring.
            if (d <= r && d > inner) plot(x, y, c);
        }
    }
}

// Even-odd scanline fill: each row collects where the edges cross its centre line, sorts the
// crossings and fills between pairs. The outline closes itself from the last point to the first,
// and fewer than three points draw nothing.
void PixelCanvas::polygon(const std::vector<Point>& pts, uint32_t c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<double> xs;
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // Half-open in y, so a vertex on the centre line is not counted twice by the edges
            // that pass through it, and the crossings come out in pairs. A horizontal edge never
            // passes, which keeps b.y - a.y from being zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel is inside when its centre is; the epsilon keeps
            // vertices that land exactly on a centre from flickering.
            const int x0 = int(std::ceil(xs[i] - 0.5 - 1e-9));
            // Crossings at 2.0 and 5.0 give x0 = 2 and x1 = 4, the three pixels whose centres lie
            // between them.
            const int x1 = int(std::floor(xs[i + 1] - 0.5 + 1e-9));
            for (int x = x0; x <= x1; ++x) plot(x, y, c);
        }
    }
}

double PixelCanvas::bayer(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The mask repeats the pattern every four pixels and also holds for negative coordinates, as
    // -1 & 3 is 3. Thresholds run from 0.03125 to 0.96875, so level 0 passes none and level 1
    // passes them all; 0.5 passes 8 of 16.
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

void PixelCanvas::dither(int x, int y, int w, int h, uint32_t a, uint32_t b, double level) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) plot(xx, yy, level > bayer(xx, yy) ? b : a);
}

void PixelCanvas::gradientV(int x, int y, int w, int h, const std::vector<uint32_t>& ramp) {
    if (ramp.empty() || h <= 0) return;
    if (ramp.size() == 1) {
        rect(x, y, w, h, ramp[0]);
        return;
    }
    const double segments = double(ramp.size() - 1);
    for (int yy = 0; yy < h; ++yy) {
        // Position along the ramp in stops: with three colours and h 5, row 1 gives 0.5, half way
        // from the first to the second. A single row takes the first colour.
        const double t = h == 1 ? 0.0 : double(yy) / (h - 1) * segments;
        // The last row lands exactly on the last stop; the clamp keeps i + 1 in range and leaves f
        // at 1, which picks that stop for every pixel.
        const int i = std::min(int(t), int(ramp.size()) - 2);
        const double f = t - i;
        for (int xx = x; xx < x + w; ++xx) plot(xx, y + yy, f > bayer(xx, y + yy) ? ramp[i + 1] : ramp[i]);
    }
}

void PixelCanvas::bands(int x, int y, int w, const std::vector<std::pair<uint32_t, int>>& bandList, int seam) {
    int top = y;
    for (size_t i = 0; i < bandList.size(); ++i) {
        rect(x, top, w, bandList[i].second, bandList[i].first);
        // Drawn after this band's rect, which would otherwise cover the seam's lower half. A seam
        // of 4 fills rows top - 2 to top + 1 with levels 0.125, 0.375, 0.625 and 0.875.
        if (i > 0 && seam > 0) {
            // The seam straddles the boundary: the upper colour thins out into the lower one.
            for (int s = 0; s < seam; ++s) {
                const double level = (s + 0.5) / seam;
                for (int xx = x; xx < x + w; ++xx) {
                    const int yy = top - seam / 2 + s;
                    plot(xx, yy, level > bayer(xx, yy) ? bandList[i].first : bandList[i - 1].first);
                }
            }
        }
        top += bandList[i].second;
    }
}

void PixelCanvas::stamp(int x, int y, std::initializer_list<std::string_view> rows, const ColourKey& key) {
    int yy = y;
    for (std::string_view row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            uint32_t c;
            // A character the key does not find leaves the pixel under it as it was, so stamps can
            // have holes.
            if (key.find(row[i], c)) plot(x + int(i), yy, c);
        }
        ++yy;
    }
}

void PixelCanvas::outline(uint32_t c, bool diagonals) {
    // Neighbours are read from a copy: in the live bitmap a fresh outline pixel would count as
    // solid and the ring would spread across the canvas.
    const qp::Bitmap src = m_bitmap;
    auto solid = [&](int x, int y) { return (src.pixel(x, y) & 0xFF) != 0; };
    // The ring stays within the canvas, so a shape needs a free pixel on a side to get its outline
    // there.
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (solid(x, y)) continue;
            bool edge = solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1);
            if (!edge && diagonals)
                edge = solid(x - 1, y - 1) || solid(x + 1, y - 1) || solid(x - 1, y + 1) || solid(x + 1, y + 1);
            if (edge) plot(x, y, c);
        }
    }
}

void PixelCanvas::shade(uint32_t base, uint32_t light, uint32_t shadow, int depth) {
    const qp::Bitmap src = m_bitmap;
    // Beyond the canvas counts as outside the area, so a shape cut off by the edge still gets its
    // rim. Reading the copy keeps pixels already relit from looking like new edges.
    auto in = [&](int x, int y) { return src.contains(x, y) && src.pixel(x, y) == base; };
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if (!in(x, y)) continue;
            bool dark = false;
            // With depth 2, an area over columns 0 to 4 turns dark in columns 3 and 4.
            for (int d = 1; d <= depth && !dark; ++d) dark = !in(x + d, y) || !in(x, y + d);
            if (dark) plot(x, y, shadow);
            // Plotted after the shadow, so light wins where a pixel lies on both rims.
            if (!in(x - 1, y) || !in(x, y - 1)) plot(x, y, light);
        }
    }
}

// Matches the whole value, alpha included. It can work in place because a pixel's own colour alone
// decides it.
void PixelCanvas::recolour(uint32_t from, uint32_t to) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (at(x, y) == from) plot(x, y, to);
}

}  // namespace assetgen
