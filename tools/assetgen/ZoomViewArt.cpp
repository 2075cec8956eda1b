#include "assetgen/ZoomViewArt.h"

#include <cmath>
#include <iterator>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/Rng.h"

namespace assetgen::art {

namespace {

// A 1-D ordered threshold for row-wise dithering, so a seam between two
// flat rows of colour fills in evenly when the picture is stretched.
double rowThreshold(int y) {
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (order[y & 7] + 0.5) / 8.0;
}

// The strata of the cut, outermost first: where each one starts, in pixels
// from the centre, and its colour. The crust is a thin shell, the cores glow.
struct Stratum {
    double from;
    uint32_t fill, seam;
};
constexpr double kGlobeRadius = 98;
constexpr Stratum kStrata[] = {
    {kGlobeRadius, pal::Bark2, pal::Bark1},  // crust
    {90, pal::Red2, pal::Red1},              // upper mantle
    {68, pal::Red1, pal::Red0},              // lower mantle
    {46, pal::Gold1, pal::Gold0},            // outer core
    {24, pal::Gold2, pal::Gold1},            // inner core
};

// Land where a few waves over the globe's face add up high enough: coasts
// that wander, the same every build.
bool isLand(double u, double v) {
    const double n = std::sin(u * 3.1 + 0.7) * std::sin(v * 2.6 + 1.9) + 0.55 * std::sin(u * 6.3 + v * 4.4 + 2.3) +
                     0.3 * std::sin(u * 11.0 - v * 8.5 + 0.4);
    return n > 0.32;
}

}  // namespace

qp::Bitmap zoomSky() {
    // The screen's own shape (9 : 16), so a star stretches into a square.
    constexpr int w = 135, h = 240;
    PixelCanvas c(w, h);
    struct Stop {
        int top;
        uint32_t colour;
    };
    static constexpr Stop stops[] = {{0, pal::Ink}, {60, pal::Night}, {140, pal::Sky0}, {215, pal::Sky1}};
    constexpr int seam = 16;
    for (int y = 0; y < h; ++y) {
        uint32_t col = pal::Ink;
        for (const Stop& s : stops)
            if (y >= s.top) col = s.colour;
        for (int b = 1; b < int(std::size(stops)); ++b) {
            const int s0 = stops[b].top - seam / 2;
            if (y >= s0 && y < s0 + seam)
                col = (y - s0 + 0.5) / seam > rowThreshold(y) ? stops[b].colour : stops[b - 1].colour;
        }
        c.hline(0, w - 1, y, col);
    }
    // Stars in the dark upper part: single points, a few with a cross of light.
    Rng rng(0x5A17);
    for (int i = 0; i < 60; ++i) {
        const int x = rng.range(1, w - 2), y = rng.range(1, 120);
        const bool big = rng.next() < 0.2;
        c.plot(x, y, y < 70 ? pal::White : pal::Sky3);
        if (big) {
            c.plot(x - 1, y, pal::Sky2);
            c.plot(x + 1, y, pal::Sky2);
            c.plot(x, y - 1, pal::Sky2);
            c.plot(x, y + 1, pal::Sky2);
        }
    }
    return c.take();
}

qp::Bitmap planet() {
    constexpr int size = kPlanetSize;
    constexpr double cx = size / 2.0, cy = size / 2.0, r = kGlobeRadius;
    PixelCanvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            // A haze of air around the globe, thinning outwards.
            if (d > r) {
                if (d <= r + 2) c.plot(x, y, pal::Sky2);
                else if (d <= r + 5 && PixelCanvas::bayer(x, y) < (r + 5 - d) / 4) c.plot(x, y, pal::Sky1);
                continue;
            }
            if (d > r - 1.2) {
                c.plot(x, y, pal::Ink);
                continue;
            }
            const bool cut = dx >= 0 && dy < 0;
            if (cut) {
                // The strata as rings about the centre, each with a darker
                // seam on its outer edge and a dithered step into it.
                uint32_t col = kStrata[0].fill;
                for (size_t i = 0; i < std::size(kStrata); ++i) {
                    if (d > kStrata[i].from) break;
                    col = kStrata[i].fill;
                    if (i > 0 && d > kStrata[i].from - 1.5) col = kStrata[i].seam;
                    else if (i > 0 && d > kStrata[i].from - 4 && PixelCanvas::bayer(x, y) < 0.5) col = kStrata[i].seam;
                }
                // The white-hot heart.
                if (d < 9) col = PixelCanvas::bayer(x, y) < (9 - d) / 4 ? pal::Gold3 : col;
                c.plot(x, y, col);
                continue;
            }
            // The globe's face, lit from the top left.
            const double nz = std::sqrt(std::max(0.0, 1 - (d / r) * (d / r)));
            const double light = (-dx / r * 0.55 - dy / r * 0.55 + nz * 0.63);
            const double t = PixelCanvas::bayer(x, y) * 0.16 - 0.08;
            const int shade = light + t > 0.72 ? 2 : (light + t > 0.3 ? 1 : 0);
            // Ice caps with ragged edges.
            const bool polar = std::abs(dy) > r * (0.84 + 0.05 * std::sin(dx * 0.23 + (dy > 0 ? 2.0 : 0.0)));
            uint32_t col;
            if (polar) {
                col = shade == 0 ? pal::Stone3 : (shade == 1 ? pal::Stone4 : pal::White);
            } else if (isLand(dx / r, dy / r)) {
                col = shade == 0 ? pal::Leaf0 : (shade == 1 ? pal::Leaf1 : pal::Leaf2);
            } else {
                col = shade == 0 ? pal::Sky0 : (shade == 1 ? pal::Sky1 : pal::Sky2);
            }
            c.plot(x, y, col);
        }
    }
    // The cut's two faces meet the surface in a dark edge; the vertical one
    // is where the view runs its depth line.
    const int ax = int(cx), ay = int(cy);
    for (int y = int(cy - r) + 1; y < ay; ++y)
        if (c.at(ax - 1, y) != pal::Ink) c.plot(ax - 1, y, pal::Night);
    for (int x = ax; x < int(cx + r); ++x)
        if (c.at(x, ay) != pal::Ink) c.plot(x, ay, pal::Night);
    return c.take();
}

qp::Bitmap depthPointer() {
    PixelCanvas part(17, 13);
    part.stamp(1, 1,
               {
                   ".....pp........",
                   "....pRR........",
                   "...pRRR........",
                   "..pRRRRppppppp.",
                   ".pRRRRRRRRRRRR.",
                   "pRRRRRRRRRRRRR.",
                   ".rRRRRRRRRRRRR.",
                   "..rRRRRrrrrrrr.",
                   "...rRRR........",
                   "....rRR........",
                   ".....rr........",
               },
               paletteKey());
    PixelCanvas c(17, 13);
    stackOutlined(c, part);
    return c.take();
}

qp::Bitmap depthLabelPlate() {
    PixelCanvas c(8, 8);
    c.rect(0, 0, 8, 8, pal::Ink);
    c.frame(0, 0, 8, 8, pal::Stone1);
    c.hline(1, 6, 1, pal::Night);
    c.plot(0, 0, pal::Clear);
    c.plot(7, 0, pal::Clear);
    c.plot(0, 7, pal::Clear);
    c.plot(7, 7, pal::Clear);
    return c.take();
}

qp::Bitmap ufo() {
    PixelCanvas part(32, 16);
    part.stamp(1, 1,
               {
                   "...........qqqq...........",
                   ".........qIIIiiq..........",
                   "........qIIiiiiiq.........",
                   "........qiiiiiijq.........",
                   "......MMMMMMMMMMMMMM......",
                   "...MQQQQQMMMMMMMMMMMMMm...",
                   ".MQQQQQMMMMMMMMMMMMMMMMmm.",
                   "MYMMQMMYMMMQMMYMMMMMYMMMmm",
                   ".mmmmmmmmmmmmmmmmmmmmmmmx.",
                   "...xxxxxxxxxxxxxxxxxxxx...",
                   ".......LL....LL....LL.....",
               },
               paletteKey());
    PixelCanvas c(32, 16);
    stackOutlined(c, part, 2, 2);
    return c.take();
}

qp::Bitmap bird() {
    PixelCanvas part(18, 12);
    part.stamp(1, 1,
               {
                   "....pp..........",
                   "....Rpp.........",
                   ".....Rpp........",
                   "......RRp..RRR..",
                   "rr....RRRRRRW#Y.",
                   ".rrRRRRRRRRRRRYY",
                   "..rRRRRRRRRRRR..",
                   "....rrRRRRRr....",
                   "......rrrr......",
               },
               paletteKey());
    PixelCanvas c(18, 12);
    stackOutlined(c, part);
    return c.take();
}

qp::Bitmap zoomForeground() {
    constexpr int w = 8, h = 60;
    PixelCanvas c(w, h);
    // Four flat steps of a translucent night, from clear at the top.
    static constexpr uint32_t stepAlpha[] = {40, 80, 120, 160};
    for (int y = 0; y < h; ++y) c.hline(0, w - 1, y, pal::withAlpha(pal::Night, stepAlpha[y * 4 / h]));
    return c.take();
}

}  // namespace assetgen::art
