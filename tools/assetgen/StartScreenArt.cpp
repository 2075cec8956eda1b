#include "assetgen/StartScreenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/Rng.h"

namespace assetgen::art {

namespace {

// ------------------------------------------------------------------ sky

// A 1-D ordered threshold for row-wise dithering: successive rows spread
// over (0, 1) so a seam fills in evenly.
double rowThreshold(int y) {
    static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (order[y & 7] + 0.5) / 8.0;
}

// ------------------------------------------------------------------ clouds

qp::Bitmap cloud(int w, int h, const std::vector<std::array<double, 4>>& puffs) {
    PixelCanvas c(w, h);
    for (const auto& p : puffs) c.ellipse(p[0], p[1], p[2], p[3], pal::White);
    // Flat bottom: clouds sit on a level of air.
    const int base = h - 3;
    c.rect(0, base, w, h - base, pal::Clear);
    // Underside in shadow, a dithered step between.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!c.opaque(x, y)) continue;
            int below = 0;
            while (below < 5 && c.opaque(x, y + below + 1)) ++below;
            if (below <= 1) c.plot(x, y, pal::Sky2);
            else if (below <= 3) c.plot(x, y, pal::Sky3);
            else if (below == 4 && PixelCanvas::bayer(x, y) < 0.5) c.plot(x, y, pal::Sky3);
        }
    }
    // A soft rim of the sky's own blue keeps the shape readable on the pale
    // horizon without the hard ink line of the solid things.
    c.outline(pal::Sky1);
    return c.take();
}

// ------------------------------------------------------------------ title

// The logo's letters on a grid of 4-pixel cells: three-cell stems, two-cell
// counters, eight rows of capital (the Q's tail takes a ninth).
constexpr int kCell = 4;
struct LogoLetter {
    char ch;
    std::array<std::string_view, 9> rows;
};
constexpr LogoLetter kLetters[] = {
    {'Q', {".XXXXXX.", "XXXXXXXX", "XXX..XXX", "XXX..XXX", "XXX..XXX", "XXX.XXXX", "XXXXXXX.", ".XXXXXXX",
           "......XX"}},
    {'U', {"XXX..XXX", "XXX..XXX", "XXX..XXX", "XXX..XXX", "XXX..XXX", "XXX..XXX", "XXXXXXXX", ".XXXXXX.",
           "........"}},
    {'A', {".XXXXXX.", "XXXXXXXX", "XXX..XXX", "XXX..XXX", "XXXXXXXX", "XXXXXXXX", "XXX..XXX", "XXX..XXX",
           "........"}},
    {'R', {"XXXXXXX.", "XXXXXXXX", "XXX..XXX", "XXX..XXX", "XXXXXXX.", "XXXXXX..", "XXX.XXX.", "XXX..XXX",
           "........"}},
    {'V', {"XXX..XXX", "XXX..XXX", "XXX..XXX", "XXX..XXX", "XXXX.XXX", ".XXXXXX.", "..XXXX..", "...XX...",
           "........"}},
    {'E', {"XXXXXXXX", "XXXXXXXX", "XXX.....", "XXXXXX..", "XXXXXX..", "XXX.....", "XXXXXXXX", "XXXXXXXX",
           "........"}},
    {'L', {"XXX....", "XXX....", "XXX....", "XXX....", "XXX....", "XXX....", "XXXXXXX", "XXXXXXX", "......."}},
};

const LogoLetter& letter(char ch) {
    return *std::find_if(std::begin(kLetters), std::end(kLetters), [&](const LogoLetter& l) { return l.ch == ch; });
}

int letterCells(const LogoLetter& l) { return int(l.rows[0].size()); }

// A pickaxe drawn big: a shaded haft from (x0, y0) to the head at (x1, y1)
// and a curved head across it.
void bigPickaxe(PixelCanvas& dst, double x0, double y0, double x1, double y1) {
    PixelCanvas haft(dst.width(), dst.height());
    haft.thickLine(x0, y0, x1, y1, 5, pal::Bark3);
    haft.shade(pal::Bark3, pal::Bark4, pal::Bark1, 2);
    // Grip wrapping near the end.
    const double dx = (x1 - x0), dy = (y1 - y0), len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    for (int i = 0; i < 3; ++i) {
        const double t = 6 + i * 4;
        haft.thickLine(x0 + ux * t - uy * 2.5, y0 + uy * t + ux * 2.5, x0 + ux * t + uy * 2.5, y0 + uy * t - ux * 2.5,
                       1.2, pal::Bark1);
    }
    stackOutlined(dst, haft);

    PixelCanvas head(dst.width(), dst.height());
    const double px = -uy, py = ux;
    const double span = 26;
    for (int i = -80; i <= 80; ++i) {
        const double s = i / 80.0;
        const double back = 6.0 * s * s;
        const double hx = x1 + px * s * span - ux * back, hy = y1 + py * s * span - uy * back;
        const double thick = 1.3 + 3.2 * (1.0 - std::abs(s));
        head.disc(hx, hy, thick, pal::Stone3);
    }
    head.shade(pal::Stone3, pal::Stone4, pal::Stone1, 2);
    // Bright edges along the points.
    for (int sgn : {-1, 1}) {
        const double hx = x1 + px * sgn * span * 0.9 - ux * 5, hy = y1 + py * sgn * span * 0.9 - uy * 5;
        head.plot(int(hx), int(hy), pal::White);
    }
    head.disc(x1, y1, 3.2, pal::Stone1);
    head.disc(x1 - 0.8, y1 - 0.8, 1.2, pal::Stone2);
    stackOutlined(dst, head);
}

// A shovel: haft from (x0, y0) with a D-grip to a spade blade at (x1, y1).
void bigShovel(PixelCanvas& dst, double x0, double y0, double x1, double y1) {
    const double dx = (x1 - x0), dy = (y1 - y0), len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, px = -uy, py = ux;
    PixelCanvas haft(dst.width(), dst.height());
    haft.thickLine(x0, y0, x1, y1, 4.2, pal::Bark3);
    haft.shade(pal::Bark3, pal::Bark4, pal::Bark1, 1);
    // The grip: a crossbar at the far end.
    haft.thickLine(x0 + px * 6, y0 + py * 6, x0 - px * 6, y0 - py * 6, 3.2, pal::Bark2);
    stackOutlined(dst, haft);

    PixelCanvas blade(dst.width(), dst.height());
    const double w = 10, l = 20;
    const double bx = x1 - ux * 2, by = y1 - uy * 2;
    std::vector<Point> shape;
    for (int i = 0; i <= 24; ++i) {
        // Straight shoulders, then a rounded point.
        const double a = std::numbers::pi * i / 24;
        const double side = std::cos(a), along = std::sin(a);
        const double reach = l * 0.55 + l * 0.45 * along;
        shape.push_back({bx + px * side * w + ux * reach, by + py * side * w + uy * reach});
    }
    shape.push_back({bx - px * w, by - py * w});
    shape.push_back({bx + px * w, by + py * w});
    blade.polygon(shape, pal::Stone3);
    blade.shade(pal::Stone3, pal::Stone4, pal::Stone1, 2);
    // The socket where blade meets haft, and a ridge down the middle.
    blade.thickLine(bx, by, bx + ux * l * 0.7, by + uy * l * 0.7, 1.2, pal::Stone2);
    blade.disc(bx - ux * 1, by - uy * 1, 3, pal::Stone1);
    stackOutlined(dst, blade);
}

void nugget(PixelCanvas& dst, int x, int y, int size) {
    PixelCanvas n(dst.width(), dst.height());
    n.ellipse(x, y, size * 0.6 + 1, size * 0.45 + 1, pal::Gold2);
    n.plot(x + size / 2, y - size / 2, pal::Gold2);
    n.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    n.plot(int(x - size * 0.3), int(y - size * 0.2), pal::White);
    stackOutlined(dst, n);
}

// A cut diamond, `r` pixels from its centre to its side points.
void gem(PixelCanvas& dst, double x, double y, double r = 6) {
    PixelCanvas g(dst.width(), dst.height());
    const double k = r / 6;
    g.polygon({{x - 6 * k, y}, {x - 3 * k, y - 4 * k}, {x + 3 * k, y - 4 * k}, {x + 6 * k, y}, {x, y + 7 * k}}, pal::Gem1);
    g.polygon({{x - 3 * k, y - 4 * k}, {x, y - 4 * k}, {x - 1.5 * k, y}, {x - 6 * k, y}}, pal::Gem2);
    g.polygon({{x + 1 * k, y}, {x + 6 * k, y}, {x, y + 7 * k}}, pal::Gem0);
    g.plot(int(x - 3 * k), int(y - 3 * k), pal::White);
    stackOutlined(dst, g);
}

void rock(PixelCanvas& dst, double x, double y, double rx, double ry, bool warm) {
    PixelCanvas r(dst.width(), dst.height());
    const uint32_t base = warm ? pal::Bark2 : pal::Stone2;
    r.ellipse(x, y, rx, ry, base);
    r.shade(base, warm ? pal::Bark3 : pal::Stone3, warm ? pal::Bark1 : pal::Stone1, ry > 3 ? 2 : 1);
    stackOutlined(dst, r);
}

// ------------------------------------------------------------------ start animation

constexpr int kW = kStartAnimationWidth, kH = kStartAnimationHeight, kTop = kStartAnimationSurface;
// The grass row's tufts stand on its top rows; its turf, where things rest,
// begins a few rows lower.
constexpr int kTurf = kTop + 4;
// The cut-away tunnel and the shaft down to it.
constexpr int kShaftX0 = 8, kShaftX1 = 26;
constexpr int kCeiling = 37, kFloor = 70, kTunnelRight = 123;
constexpr int kPostX[2] = {30, 75};
constexpr double kLampX = 75, kLampY = 47;
// Where the miner stands (his 32 x 32 picture's top left) and his ore.
constexpr int kMinerX = 81, kMinerY = kFloor - 31;
constexpr int kCartX = 38;

// Inside the mine: the opening of the shaft and the tunnel, with a ragged
// edge so it reads as dug rather than built.
bool inMine(int x, int y) {
    if (x >= kShaftX0 && x < kShaftX1 && y >= kTurf && y < kFloor + 2) return true;
    if (x < kShaftX0 || y >= kFloor + 4) return false;
    const double ragged = 1.2 * std::sin(x * 0.71) + 0.9 * std::sin(x * 0.29 + 1.3);
    if (y < kCeiling + ragged) return false;
    // Rounded end where the rock face is being worked.
    const double endX = kTunnelRight - 4 + 1.5 * std::sin(y * 0.9);
    if (x > endX) {
        const double cy = (kCeiling + kFloor + 4) / 2.0, ry = (kFloor + 4 - kCeiling) / 2.0;
        const double nx = (x - endX) / 6.0, ny = (y - cy) / ry;
        return nx * nx + ny * ny <= 1.0;
    }
    return true;
}

uint32_t wallColour(int x, int y, double glow) {
    const double d = std::hypot(x + 0.5 - kLampX, y + 0.5 - kLampY);
    const double light = std::clamp(1.0 - d / glow, 0.0, 1.0);
    const double b = PixelCanvas::bayer(x, y);
    if (light > 0.62) return light - 0.62 > b * 0.2 ? pal::Bark2 : pal::Bark1;
    if (light > 0.28) return (light - 0.28) / 0.34 > b ? pal::Bark1 : pal::Bark0;
    return light / 0.28 > b ? pal::Bark0 : pal::Night;
}

void mineInterior(PixelCanvas& c, int frame) {
    // The lamp breathes: three sizes of glow in turn.
    static constexpr double glows[3] = {30, 33, 31};
    const double glow = glows[frame % 3];
    PixelCanvas mine(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (inMine(x, y)) mine.plot(x, y, wallColour(x, y, glow));
    // Strata and stones in the back wall.
    Rng rng(0x7A11);
    for (int i = 0; i < 26; ++i) {
        const int x = rng.range(kShaftX0, kTunnelRight), y = rng.range(kCeiling + 2, kFloor - 2);
        if (!inMine(x, y) || !inMine(x + 2, y)) continue;
        const uint32_t under = mine.at(x, y);
        const uint32_t fleck = under == pal::Night ? pal::Bark0 : under == pal::Bark0 ? pal::Bark1 : pal::Bark3;
        mine.hline(x, x + rng.range(0, 2), y, fleck);
    }
    // The floor: trodden earth under the rails.
    for (int x = 0; x < kW; ++x)
        for (int y = kFloor; y < kFloor + 4; ++y)
            if (inMine(x, y)) mine.plot(x, y, y == kFloor ? pal::Bark2 : (y == kFloor + 1 ? pal::Bark1 : pal::Bark0));
    // Shaft walls, darker where the light does not reach, with cribbing.
    for (int y = kTurf; y < kCeiling + 2; ++y)
        for (int x = kShaftX0; x < kShaftX1; ++x) {
            const double depth = double(y - kTurf) / (kCeiling - kTurf);
            mine.plot(x, y, depth * 0.6 + 0.2 > PixelCanvas::bayer(x, y) ? pal::Bark0 : pal::Bark1);
        }
    for (int y = kTurf + 4; y < kCeiling; y += 9) {
        mine.hline(kShaftX0, kShaftX1 - 1, y, pal::Bark3);
        mine.hline(kShaftX0, kShaftX1 - 1, y + 1, pal::Bark2);
        mine.hline(kShaftX0, kShaftX1 - 1, y + 2, pal::Ink);
    }
    // The cut edge: a rim of raw earth just inside the outline.
    {
        const qp::Bitmap src = mine.bitmap();
        auto solid = [&](int x, int y) { return (src.pixel(x, y) & 0xFF) != 0; };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!solid(x, y)) continue;
                if (!solid(x, y - 1) && y > kTurf) mine.plot(x, y, pal::Bark1);
                if (!solid(x - 1, y) || !solid(x + 1, y)) mine.plot(x, y, pal::Bark1);
            }
    }
    mine.outline(pal::Ink);
    c.bitmap().blendBlit(mine.bitmap(), 0, 0);
}

void timbers(PixelCanvas& c) {
    for (int px : kPostX) {
        PixelCanvas post(kW, kH);
        post.rect(px - 2, kCeiling + 3, 4, kFloor - kCeiling - 2, pal::Bark3);
        post.shade(pal::Bark3, pal::Bark4, pal::Bark1);
        post.rect(px - 6, kCeiling + 1, 12, 4, pal::Bark2);
        post.hline(px - 6, px + 5, kCeiling + 1, pal::Bark3);
        post.hline(px - 6, px + 5, kCeiling + 4, pal::Bark1);
        stackOutlined(c, post);
    }
}

void ladder(PixelCanvas& c) {
    PixelCanvas l(kW, kH);
    const int x0 = kShaftX0 + 4, x1 = kShaftX1 - 5;
    for (int y = 4; y < kFloor; y += 6) l.hline(x0 + 1, x1 - 1, y, pal::Bark2);
    l.vline(x0, 2, kFloor - 1, pal::Bark3);
    l.vline(x1, 2, kFloor - 1, pal::Bark3);
    stackOutlined(c, l);
}

void rails(PixelCanvas& c) {
    for (int x = kShaftX0 + 2; x < kPostX[1] + 4; x += 5) {
        c.rect(x, kFloor - 1, 3, 2, pal::Bark2);
        c.plot(x, kFloor - 1, pal::Bark3);
    }
    c.hline(kShaftX0 + 1, kPostX[1] + 6, kFloor - 2, pal::Stone3);
    c.hline(kShaftX0 + 1, kPostX[1] + 6, kFloor - 3, pal::Stone4);
}

void cart(PixelCanvas& c, int frame) {
    const int x = kCartX, top = kFloor - 22, w = 30, h = 14;
    // Ore heaped over the rim, behind the front plate.
    PixelCanvas ore(kW, kH);
    ore.ellipse(x + w / 2.0, top + 1, w / 2.0 - 1, 6, pal::Stone2);
    ore.rect(x, top + 2, w, 8, pal::Clear);
    ore.shade(pal::Stone2, pal::Stone3, pal::Stone1);
    stackOutlined(c, ore);
    nugget(c, x + 8, top - 2, 4);
    nugget(c, x + 19, top - 3, 3);
    gem(c, x + 14, top - 2, 3.5);

    PixelCanvas body(kW, kH);
    body.polygon({{x - 1.0, top + 0.0}, {x + w + 1.0, top + 0.0}, {x + w - 2.0, top + h + 0.0}, {x + 2.0, top + h + 0.0}},
                 pal::Red1);
    body.shade(pal::Red1, pal::Red2, pal::Red0, 2);
    // Iron bands.
    body.hline(x, x + w, top + 1, pal::Stone2);
    body.hline(x + 1, x + w - 1, top + h - 2, pal::Stone1);
    for (int bx : {x + 3, x + w - 4}) body.vline(bx, top + 2, top + h - 3, pal::Stone1);
    for (int bx : {x + 3, x + w - 4})
        for (int by : {top + 4, top + h - 4}) body.plot(bx, by, pal::Stone4);
    stackOutlined(c, body);

    for (int wx : {x + 7, x + w - 7}) {
        PixelCanvas wheel(kW, kH);
        wheel.disc(wx, kFloor - 5.5, 3.5, pal::Stone1);
        wheel.disc(wx, kFloor - 5.5, 1.5, pal::Stone3);
        stackOutlined(c, wheel);
    }
    // A glint runs over the gem now and then.
    if (frame >= 3 && frame <= 5) {
        const int gx = x + 13, gy = top - 4;
        const int r = frame == 4 ? 2 : 1;
        c.hline(gx - r, gx + r, gy, pal::White);
        c.vline(gx, gy - r, gy + r, pal::White);
    }
}

void lamp(PixelCanvas& c, int frame) {
    PixelCanvas l(kW, kH);
    const int x = int(kLampX), hook = kCeiling + 5;
    l.vline(x, hook, hook + 3, pal::Stone2);
    l.rect(x - 2, hook + 4, 5, 6, pal::Gold2);
    l.rect(x - 1, hook + 5, 3, 4, frame % 3 == 1 ? pal::White : pal::Gold3);
    l.hline(x - 3, x + 3, hook + 4, pal::Stone1);
    l.hline(x - 3, x + 3, hook + 10, pal::Stone1);
    stackOutlined(c, l);
}

// The lump of ore at the rock face that the pick comes down on.
void oreFace(PixelCanvas& c, int frame) {
    PixelCanvas o(kW, kH);
    o.ellipse(kMinerX + 33, kFloor - 4, 9, 7, pal::Stone2);
    o.ellipse(kMinerX + 38, kFloor - 9, 5, 5, pal::Stone2);
    o.rect(0, kFloor, kW, kH - kFloor, pal::Clear);
    o.shade(pal::Stone2, pal::Stone3, pal::Stone1, 2);
    // Veins of gold in it.
    for (auto [dx, dy] : {std::pair{28, -6}, {31, -7}, {34, -3}, {37, -10}, {39, -5}, {30, -2}}) {
        o.plot(kMinerX + dx, kFloor + dy, pal::Gold2);
        o.plot(kMinerX + dx + 1, kFloor + dy, pal::Gold1);
    }
    o.plot(kMinerX + 36, kFloor - 11, pal::Gold3);
    stackOutlined(c, o);
    if (frame >= 9 && frame <= 10) {
        const int sx = kMinerX + 37, sy = kFloor - 11;
        const int r = frame == 9 ? 2 : 1;
        c.hline(sx - r, sx + r, sy, pal::Gold3);
        c.vline(sx, sy - r, sy + r, pal::Gold3);
        c.plot(sx, sy, pal::White);
    }
}

// Chips thrown off by the strike (the pick lands on frames 8 and 9).
void chips(PixelCanvas& c, int frame) {
    if (frame < 8) return;
    const double t = frame - 7;  // 1 .. 4
    const double ix = kMinerX + 28, iy = kFloor - 3;
    struct Chip {
        double vx, vy;
        uint32_t colour;
    };
    static constexpr Chip chipList[] = {
        {-2.2, -4.2, pal::Stone3}, {1.6, -5.0, pal::Stone2}, {3.0, -3.0, pal::Gold2}, {-0.6, -5.6, pal::Bark3}};
    for (const Chip& ch : chipList) {
        const double x = ix + ch.vx * t, y = iy + ch.vy * t + 1.1 * t * t;
        if (y > kFloor - 1) continue;
        PixelCanvas chip(kW, kH);
        chip.rect(int(x), int(y), 2, 2, ch.colour);
        chip.plot(int(x), int(y), pal::White);
        stackOutlined(c, chip);
    }
    if (frame <= 9) {
        // Dust at the point of impact.
        for (auto [dx, dy] : {std::pair{-3, 0}, {-1, -1}, {2, -1}, {4, 0}}) c.plot(int(ix) + dx, int(iy) + dy, pal::Bark4);
    }
}

// Above the grass: the ladder's top, the heap of dug earth with a shovel in it.
void surface(PixelCanvas& c) {
    constexpr int base = kTurf;
    PixelCanvas heap(kW, kH);
    heap.ellipse(44, base + 1, 15, 7, pal::Bark3);
    heap.ellipse(52, base + 1, 8, 5, pal::Bark3);
    heap.rect(0, base + 1, kW, kH, pal::Clear);
    heap.shade(pal::Bark3, pal::Bark4, pal::Bark2, 2);
    // Clods and a stone in it.
    for (auto [x, y] : {std::pair{38, base - 3}, {47, base - 5}, {54, base - 2}, {42, base - 1}}) heap.plot(x, y, pal::Bark1);
    heap.rect(49, base - 2, 2, 2, pal::Stone3);
    stackOutlined(c, heap);

    PixelCanvas shovel(kW, kH);
    shovel.thickLine(57, 4.5, 51, base - 5.0, 1.6, pal::Bark3);
    shovel.thickLine(55, 4.5, 60, 4.5, 1.4, pal::Bark2);
    shovel.polygon({{48.0, base - 7.0}, {54.5, base - 5.0}, {52.0, base + 0.0}, {47.0, base - 2.0}}, pal::Stone3);
    shovel.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    stackOutlined(c, shovel);
}

}  // namespace

qp::Bitmap skyGradient() {
    constexpr int w = 8, h = 256;
    PixelCanvas c(w, h);
    // Deep blue overhead to a pale horizon where the grass starts (about row
    // 150 on the title screen); below that the ground hides it.
    struct Stop {
        int top;
        uint32_t colour;
    };
    static constexpr Stop stops[] = {{0, pal::Sky0}, {40, pal::Sky1}, {92, pal::Sky2}, {136, pal::Sky3}};
    constexpr int seam = 12;
    for (int y = 0; y < h; ++y) {
        int band = 0;
        while (band + 1 < int(std::size(stops)) && y >= stops[band + 1].top - seam / 2) ++band;
        uint32_t col = stops[band].colour;
        if (band + 1 < int(std::size(stops)) || y < stops[band].top + seam / 2) {
            // Within a seam the next colour takes over row by row.
            for (int b = 1; b < int(std::size(stops)); ++b) {
                const int s0 = stops[b].top - seam / 2;
                if (y >= s0 && y < s0 + seam) {
                    const double level = (y - s0 + 0.5) / seam;
                    col = level > rowThreshold(y) ? stops[b].colour : stops[b - 1].colour;
                }
            }
        }
        c.hline(0, w - 1, y, col);
    }
    return c.take();
}

qp::Bitmap skyCloud(int variant) {
    if (variant == 0)
        return cloud(66, 28, {{14, 18, 10, 7}, {26, 12, 11, 10}, {40, 10, 12, 9.5}, {52, 16, 10, 7.5}, {33, 20, 24, 6}});
    return cloud(44, 22, {{11, 14, 8, 5.5}, {21, 9, 9, 7.5}, {32, 13, 8, 6}, {22, 16, 16, 4.5}});
}

qp::Bitmap titleLogo() {
    constexpr int w = 276, h = 98;
    const std::string_view text = "QUARVEL";
    int cells = -1;
    for (char ch : text) cells += letterCells(letter(ch)) + 1;
    const int textW = cells * kCell;
    const int left = (w - textW) / 2, top = 28;
    const int capH = 8 * kCell;

    PixelCanvas c(w, h);
    // Behind the word: a pickaxe and a shovel crossed, their heads above it.
    bigShovel(c, 200, 97, 94, 22);
    bigPickaxe(c, 80, 97, 192, 20);

    // The heap of dug earth the word stands on, with stones and what the
    // dig turned up.
    PixelCanvas heap(w, h);
    const int heapY = top + capH + 10;
    for (int i = 0; i < 8; ++i) {
        const double cx = left + 6 + (textW - 12) * i / 7.0;
        const double rx = 18 + 5 * std::sin(i * 2.1), ry = 8 + 2 * std::sin(i * 1.3 + 0.5);
        heap.ellipse(cx, heapY + 2 + (i % 2), rx, ry, pal::Bark2);
    }
    heap.shade(pal::Bark2, pal::Bark3, pal::Bark1, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (heap.at(x, y) == pal::Bark2 && PixelCanvas::bayer(x, y) < 0.12) heap.plot(x, y, pal::Bark1);
    stackOutlined(c, heap);
    Rng rng(0x71713);
    for (int i = 0; i < 9; ++i) {
        const double x = left + 4 + (textW - 8) * (i + 0.5) / 9 + rng.range(-4.0, 4.0);
        rock(c, x, heapY + 4 + rng.range(-1.0, 3.0), rng.range(4.0, 6.5), rng.range(3.0, 4.0), i % 3 == 1);
    }
    nugget(c, left + 22, heapY + 5, 5);
    nugget(c, left + textW - 40, heapY + 7, 4);
    nugget(c, left + textW / 2 + 12, heapY + 8, 3);
    gem(c, left + textW / 2 - 22, heapY + 4);

    // The letters: a mask, then gold with a bevel, a deep extrusion below and
    // a double ink outline around both.
    PixelCanvas mask(w, h);
    int x = left;
    for (char ch : text) {
        const LogoLetter& l = letter(ch);
        for (int r = 0; r < 9; ++r)
            for (int col = 0; col < letterCells(l); ++col)
                if (l.rows[r][col] == 'X') mask.rect(x + col * kCell, top + r * kCell, kCell, kCell, pal::White);
        // Round the outer corners by one pixel.
        for (int r = 0; r < 9; ++r)
            for (int col = 0; col < letterCells(l); ++col) {
                if (l.rows[r][col] != 'X') continue;
                auto cellAt = [&](int rr, int cc) {
                    return rr >= 0 && rr < 9 && cc >= 0 && cc < letterCells(l) && l.rows[rr][cc] == 'X';
                };
                const int px = x + col * kCell, py = top + r * kCell;
                if (!cellAt(r - 1, col) && !cellAt(r, col - 1)) mask.plot(px, py, pal::Clear);
                if (!cellAt(r - 1, col) && !cellAt(r, col + 1)) mask.plot(px + kCell - 1, py, pal::Clear);
                if (!cellAt(r + 1, col) && !cellAt(r, col - 1)) mask.plot(px, py + kCell - 1, pal::Clear);
                if (!cellAt(r + 1, col) && !cellAt(r, col + 1)) mask.plot(px + kCell - 1, py + kCell - 1, pal::Clear);
            }
        x += (letterCells(l) + 1) * kCell;
    }
    PixelCanvas logo(w, h);
    constexpr int depth = 6;
    for (int d = depth; d >= 1; --d)
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (mask.opaque(xx, yy - d)) logo.plot(xx, yy, d > 3 ? pal::Bark0 : pal::Gold0);
    // The extrusion's lit left faces.
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (logo.opaque(xx, yy) && !logo.opaque(xx - 1, yy) && !mask.opaque(xx, yy)) logo.plot(xx, yy, pal::Gold1);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (!mask.opaque(xx, yy)) continue;
            const double t = double(yy - top) / (capH - 1);
            const double b = PixelCanvas::bayer(xx, yy);
            uint32_t col;
            if (t < 0.25) col = pal::Gold3;
            else if (t < 0.42) col = (t - 0.25) / 0.17 > b ? pal::Gold2 : pal::Gold3;
            else if (t < 0.66) col = pal::Gold2;
            else if (t < 0.84) col = (t - 0.66) / 0.18 > b ? pal::Gold1 : pal::Gold2;
            else col = pal::Gold1;
            if (!mask.opaque(xx, yy - 1)) col = pal::White;
            else if (!mask.opaque(xx - 1, yy)) col = pal::Gold3;
            else if (!mask.opaque(xx, yy + 1)) col = pal::Gold0;
            else if (!mask.opaque(xx + 1, yy)) col = pal::Gold1;
            logo.plot(xx, yy, col);
        }
    }
    // A shine struck across the upper half of every stem.
    for (int yy = top + 2; yy < top + capH / 2; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (mask.opaque(xx, yy) && mask.opaque(xx - 1, yy) && ((xx - 2 * (yy - top)) % 23 + 23) % 23 < 2)
                logo.plot(xx, yy, pal::Gold3);
    logo.outline(pal::Ink, true);
    logo.outline(pal::Ink, true);
    c.bitmap().blendBlit(logo.bitmap(), 0, 0);
    // Glints on the first letter and the last.
    for (auto [gx, gy] : {std::pair{left + 6, top + 3}, {left + textW - 9, top + capH - 6}}) {
        c.hline(gx - 2, gx + 2, gy, pal::White);
        c.vline(gx, gy - 2, gy + 2, pal::White);
    }
    return c.take();
}

qp::Bitmap startAnimation(int frame, int frames) {
    // The swing of the miner takes the whole loop: two frames per pose.
    const int f = frames > 0 ? frame % frames : 0;
    const int step = frames >= kStartAnimationFrames ? f * kStartAnimationFrames / frames : f;
    PixelCanvas c(kW, kH);
    mineInterior(c, step);
    timbers(c);
    lamp(c, step);
    rails(c);
    ladder(c);
    cart(c, step);
    surface(c);
    const qp::Bitmap man = miner(std::min(step / 2, 5), 6);
    c.bitmap().blendBlit(man, kMinerX, kMinerY);
    oreFace(c, step);
    chips(c, step);
    return c.take();
}

}  // namespace assetgen::art
