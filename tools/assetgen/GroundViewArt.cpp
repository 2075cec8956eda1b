/*
 * Paints the pictures of the dug ground: soil bands, the chambers cut into them, the grass on top,
 * objects buried in the soil or standing on the surface, the side walls and the progress bar.
 * Soils come from one table of looks, which a common fill routine turns into a texture that the
 * band, the chamber and the grass row build on. Objects are made of parts, each drawn flat on a
 * scratch canvas, shaded, outlined and then stacked, so later parts lie in front. Random details
 * use fixed seeds, so the order of the random draws is part of each picture.
 */
#include "assetgen/GroundViewArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/Rng.h"
#include "assetgen/TiledNoise.h"

namespace assetgen::art {

namespace {

using std::numbers::pi;

// The noise cell counts and sampling steps used with this size are tuned to 64 pixels; changing it
// alone would break the match at the tile's edges.
constexpr int kTile = 64;

// ------------------------------------------------------------ shared pieces

// One flat shape in the ramp's middle colour, lit from the top left and laid
// onto the picture with an ink outline.
void shadedPart(PixelCanvas& c, const Ramp& r, const std::function<void(PixelCanvas&, uint32_t)>& shape,
                int depth = 1) {
    // The scratch canvas has the size of the target, so a shape uses the target's coordinates.
    // Shading looks for the middle colour, which is why a shape must be drawn in the colour it is
    // handed and any detail in other colours is added to the target afterwards.
    PixelCanvas p(c.width(), c.height());
    shape(p, r.mid);
    p.shade(r.mid, r.light, r.dark, depth);
    stackOutlined(c, p);
}

// An irregular lump (a nugget, a rock): an ellipse whose edge is pushed in
// and out at random.
std::vector<Point> lump(double cx, double cy, double rx, double ry, int corners, uint64_t seed, double jitter = 0.25) {
    // A generator of its own keeps the outline independent of whatever else has been drawn.
    Rng rng(seed);
    std::vector<Point> pts;
    for (int i = 0; i < corners; ++i) {
        // Each corner strays by at most a fifth of a step, so neighbours stay at least 0.6 of a
        // step apart and keep their order round the centre. With 8 corners, 45 degrees apart, the
        // shift is at most 9 degrees. The outline therefore does not cross itself.
        const double a = 2 * pi * (i + rng.range(-0.2, 0.2)) / corners;
        const double k = 1 + rng.range(-jitter, jitter);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    return pts;
}

// A crystal: a prism with a pointed top standing on (x, baseY), leaning by
// `lean` pixels; its left face lit, its right face in shadow.
void crystal(PixelCanvas& c, double x, double baseY, double w, double h, double lean, const Ramp& r) {
    PixelCanvas p(c.width(), c.height());
    const double tipX = x + w / 2 + lean, tipY = baseY - h;
    // The sloping top begins 0.7 of the width below the tip. A crystal 5 wide and 11 high on row
    // 60 has its tip at 49 and its shoulder at 52.5, so the height must exceed 0.7 of the width to
    // leave any upright sides.
    const double shoulder = baseY - h + w * 0.7;
    p.polygon({{x, baseY}, {x + lean * 0.6, shoulder}, {tipX, tipY}, {x + w + lean * 0.6, shoulder}, {x + w, baseY}},
              r.mid);
    // The lit face: the left third of the prism.
    p.polygon({{x, baseY}, {x + lean * 0.6, shoulder}, {tipX, tipY}, {x + w * 0.4 + lean * 0.8, shoulder},
               {x + w * 0.4, baseY}},
              r.light);
    // The three polygons are painted over one another: the whole prism in the middle tone, then
    // the light face, then the dark one. The middle tone survives between 0.4 and 0.72 of the
    // width.
    p.polygon({{x + w * 0.72, baseY}, {x + w * 0.72 + lean * 0.7, shoulder}, {tipX, tipY},
               {x + w + lean * 0.6, shoulder}, {x + w, baseY}},
              r.dark);
    stackOutlined(c, p);
    // The glint goes onto the target after stacking, as the crystal would otherwise cover it.
    c.plot(int(x + w * 0.25 + lean * 0.6), int(shoulder), pal::White);
}

// A grass tuft standing on baseY, `w` wide and up to `h` tall.
void tuft(PixelCanvas& c, double x0, double baseY, double w, double h, uint64_t seed) {
    Rng rng(seed);
    PixelCanvas p(c.width(), c.height());
    // About one blade per 2.2 pixels and at least three, so a narrow tuft still looks like one: 12
    // wide gives 5 blades, 7 wide gives 3.
    const int blades = std::max(3, int(w / 2.2));
    for (int i = 0; i < blades; ++i) {
        // Each blade is rooted in the middle of its own share of the width; only the tip strays
        // sideways, and it reaches between 55 and 100 percent of the height.
        const double bx = x0 + (i + 0.5) * w / blades;
        const double tipX = bx + rng.range(-2.5, 2.5), tipY = baseY - h * rng.range(0.55, 1.0);
        p.thickLine(bx, baseY, tipX, tipY, 1.2, i % 3 == 0 ? pal::Leaf2 : pal::Leaf1);
    }
    // A solid foot three rows high joins the blades, so they are outlined as one clump; its lowest
    // row is then darkened.
    p.rect(int(x0), int(baseY) - 2, int(w), 3, pal::Leaf1);
    p.hline(int(x0), int(x0 + w) - 1, int(baseY), pal::Leaf0);
    stackOutlined(c, p);
}

// A gold nugget.
void nugget(PixelCanvas& c, double cx, double cy, double rx, double ry, uint64_t seed) {
    shadedPart(c, {pal::Gold0, pal::Gold2, pal::Gold3},
               [&](PixelCanvas& p, uint32_t m) { p.polygon(lump(cx, cy, rx, ry, 7, seed), m); });
    // The highlight sits up and to the left of the centre, on the side the shading lights.
    c.plot(int(cx - rx * 0.4), int(cy - ry * 0.4), pal::White);
}

// A rock or pebble.
void boulder(PixelCanvas& c, double cx, double cy, double rx, double ry, const Ramp& r, uint64_t seed) {
    // One corner more and less jitter than a nugget, which gives a rounder lump.
    shadedPart(c, r, [&](PixelCanvas& p, uint32_t m) { p.polygon(lump(cx, cy, rx, ry, 8, seed, 0.18), m); });
}

// A bone lying from (x0, y0) to (x1, y1), knobs at both ends.
void bone(PixelCanvas& c, double x0, double y0, double x1, double y1, double knob) {
    shadedPart(c, {pal::Cream0, pal::Cream1, pal::White}, [&](PixelCanvas& p, uint32_t m) {
        p.thickLine(x0, y0, x1, y1, knob * 1.1, m);
        // The end points must differ, because the offsets below are divided by this length.
        const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        // A step at right angles to the shaft, three quarters of the knob's radius long. For a
        // bone from (5, 7) to (18, 4) with knob 2.2 it is about (0.37, 1.61), so each end gets one
        // knob above and one below the shaft.
        const double nx = -dy / len * knob * 0.75, ny = dx / len * knob * 0.75;
        for (const Point& e : {Point{x0, y0}, Point{x1, y1}}) {
            p.disc(e.x + nx, e.y + ny, knob, m);
            p.disc(e.x - nx, e.y - ny, knob, m);
        }
    });
}

// The clear pixels within radius r of (cx, cy) dusted with the colour,
// thinning out with the distance: a glow around something bright.
void glow(PixelCanvas& c, double cx, double cy, double r, uint32_t colour, double strength) {
    for (int y = int(cy - r); y <= int(cy + r); ++y) {
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Opaque pixels are left alone, so the dust cannot cover a part that is already drawn.
            if (d > r || c.opaque(x, y)) continue;
            // The density falls in a straight line from `strength` at the centre to 0 at the
            // radius; with strength 0.6 it is 0.3 halfway out.
            if (strength * (1 - d / r) > PixelCanvas::bayer(x, y)) c.plot(x, y, colour);
        }
    }
}

// ------------------------------------------------------------ the soils

struct SoilLook {
    uint32_t deep, dark, mid, light, fleck;  // the fill, darkest to lightest, and bright specks
    Ramp stone;                              // pebbles in the fill
    // The number of layers in the canvas height, not their thickness: 5 on a 64-pixel tile makes
    // layers 12.8 rows thick. Zero turns layering off.
    int strata;                              // wavy layer lines across the band
    bool cracks;
    uint32_t vein, veinLight;                // glowing cracks; 0 for none
    // Combined with a different constant for each use, so that the noise, flecks and edges of one
    // soil do not follow the same pattern.
    uint64_t seed;
};

// The enumerator's value is the index into the table, so the rows must stay in the order of Soil,
// and a new soil needs a row here. The table is static, which lets callers keep the reference.
const SoilLook& lookOf(Soil soil) {
    static const SoilLook looks[] = {
        // Topsoil: brown loam with grey pebbles.
        {pal::Bark0, pal::Bark1, pal::Bark2, pal::Bark3, pal::Bark4, {pal::Stone1, pal::Stone2, pal::Stone3}, 0,
         false, 0, 0, 0x1A01},
        // Clay: red-brown, in thick layers.
        {pal::Bark0, pal::Red0, pal::Bark1, pal::Bark2, pal::Red2, {pal::Bark1, pal::Bark3, pal::Bark4}, 2, false, 0, 0,
         0x2B02},
        // Sandstone: pale, finely layered.
        {pal::Bark2, pal::Bark3, pal::Bark4, pal::Cream0, pal::Cream1, {pal::Bark2, pal::Cream0, pal::Cream1}, 5,
         false, 0, 0, 0x3C03},
        // Slate: grey rock, split along its layers.
        {pal::Stone0, pal::Stone1, pal::Stone2, pal::Stone3, pal::Stone4, {pal::Stone1, pal::Stone3, pal::Stone4}, 3,
         true, 0, 0, 0x4D04},
        // Bluestone: deep blue rock with veins of crystal.
        {pal::Ink, pal::Night, pal::Sky0, pal::Stone1, pal::Gem2, {pal::Night, pal::Stone1, pal::Stone2}, 0, true,
         pal::Gem0, pal::Gem1, 0x5E05},
        // Basalt: black rock cracked over glowing magma.
        {pal::Ink, pal::Night, pal::Stone0, pal::Stone1, pal::Stone2, {pal::Ink, pal::Stone0, pal::Stone1}, 0, true,
         pal::Red1, pal::Red2, 0x6F06},
        // The core: red-hot rock threaded with molten gold.
        {pal::Bark0, pal::Red0, pal::Red1, pal::Red2, pal::Gold3, {pal::Red0, pal::Gold0, pal::Gold1}, 0, true,
         pal::Gold1, pal::Gold3, 0x7007},
    };
    return looks[int(soil)];
}

// The soil's fill over the whole canvas: two octaves of wrapping noise cut
// into three tones with dithered seams, layered when the soil is, flecked,
// with pebbles and cracks. `lift` brightens the whole fill.
void fillSoil(PixelCanvas& c, const SoilLook& look, double lift, uint64_t seed) {
    const int w = c.width(), h = c.height();
    // Sampling steps of 8, 4 and 16 pixels cross 8, 16 and 4 cells on a 64-pixel width, equal to
    // the counts given here. Another width would show a seam from left to right.
    const TiledNoise coarse(8, seed), fine(16, seed ^ 0x5EED), wobble(4, seed ^ 0x7A7A);
    // Stays 0 for soils without layers, so layerOf() divides by zero unless its callers test
    // `strata` first, as both of them do.
    const double layer = look.strata > 0 ? double(h) / look.strata : 0;
    auto layerOf = [&](int x, int y) {
        // Layers bend gently; the bend wraps with the tile.
        const double bend = 4 * (wobble.at(x / 16.0, 0.5) - 0.5) + 1.5 * std::sin(2 * pi * x / w * 2 + seed % 7);
        // Rounds down and not toward zero, because the bend can lift the top rows above 0. With y
        // + bend = -1 and layers 32 thick the result is -1, a layer of its own, and -1 % 2 is
        // still non-zero, so light and dark keep alternating.
        return int(std::floor((y + bend) / layer));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double n = 0.65 * coarse.at(x / 8.0, y / 8.0) + 0.35 * fine.at(x / 4.0, y / 4.0) + lift;
            // Every other layer is shifted lighter and the ones between darker, which moves the
            // tone limits below without changing the grain of the noise.
            if (look.strata > 0) n += layerOf(x, y) % 2 ? 0.12 : -0.08;
            const double b = PixelCanvas::bayer(x, y);
            uint32_t col;
            // Between two plain tones lies a strip 0.08 wide in which the share of the lighter one
            // grows: at n = 0.38 it is (0.38 - 0.34) / 0.08 = 0.5, so the pixel is lighter where
            // its Bayer threshold is below one half.
            if (n < 0.34) col = look.dark;
            else if (n < 0.42) col = (n - 0.34) / 0.08 > b ? look.mid : look.dark;
            else if (n < 0.60) col = look.mid;
            else if (n < 0.68) col = (n - 0.60) / 0.08 > b ? look.light : look.mid;
            else col = look.light;
            c.plot(x, y, col);
        }
    }
    if (look.strata > 0) {
        // The line under each layer, dark, with a lit lip below it.
        for (int x = 0; x < w; ++x) {
            for (int y = 1; y < h; ++y) {
                // A change of layer against the pixel above marks the seam. The bend depends on x
                // alone, so a column's seams lie a full layer apart and the lit pixel set below
                // one is not painted over by the next.
                if (layerOf(x, y) == layerOf(x, y - 1)) continue;
                c.plot(x, y, look.deep);
                if (y + 1 < h && (x + y) % 3 != 0) c.plot(x, y + 1, look.light);
            }
        }
    }
    Rng rng(seed ^ 0xF1EC);
    // One fleck per 60 pixels, 68 on a full tile. A light fleck skips the second random draw, so
    // changing the odds shifts all the flecks that follow.
    for (int i = 0; i < w * h / 60; ++i) {
        const int x = rng.range(0, w - 1), y = rng.range(0, h - 1);
        const bool dark = rng.next() < 0.6;
        c.plot(x, y, dark ? look.deep : look.fleck);
        if (dark && rng.next() < 0.4) c.plot((x + 1) % w, y, look.deep);
    }
    // Pebbles, each drawn three times a tile apart so they wrap left to right.
    const int stones = std::max(2, w * h / 1400);
    // The rows are limited so that a pebble keeps clear of the top six rows and the ragged bottom
    // edge: with height 5 on a 64-pixel tile it starts no lower than 49. Pebbles thus need no
    // copies above and below. The inner max() keeps the range valid on a low canvas.
    for (int i = 0; i < stones; ++i) {
        const int sw = rng.range(3, 7), sh = rng.range(2, 5);
        const int sx = rng.range(0, w - 1), sy = rng.range(6, std::max(7, h - sh - 10));
        PixelCanvas s(sw + 2, sh + 2);
        s.ellipse(1 + sw / 2.0, 1 + sh / 2.0, sw / 2.0, sh / 2.0, look.stone.mid);
        s.shade(look.stone.mid, look.stone.light, look.stone.dark);
        s.outline(look.deep);
        for (int ox = -1; ox <= 1; ++ox) c.bitmap().blendBlit(s.bitmap(), sx + ox * w, sy);
    }
    if (look.cracks) {
        // Each crack is a walk that moves one column per step in a fixed direction while its
        // height drifts by up to 0.8 of a row.
        for (int i = 0; i < 3; ++i) {
            double x = rng.range(0, w - 1), y = rng.range(10, std::max(11, h - 14));
            double dir = rng.next() < 0.5 ? -1 : 1;
            const int steps = rng.range(12, 22);
            for (int s = 0; s < steps; ++s) {
                // The second addition and modulo handle a walk that has left the tile on the left:
                // -1 % 64 is -1, which becomes 63.
                const int px = ((int(x) % w) + w) % w, py = int(y);
                // A vein colour of 0 means a plain dark crack. A glowing one gets a dark pixel
                // above and below; each step has a column of its own, so this rim does not cover
                // the vein's earlier pixels. Every fourth step is brighter.
                if (look.vein) {
                    c.plot(px, py - 1, look.deep);
                    c.plot(px, py, s % 4 == 1 ? look.veinLight : look.vein);
                    c.plot(px, py + 1, look.deep);
                } else {
                    c.plot(px, py, look.deep);
                }
                x += dir;
                y += rng.range(-0.8, 0.8);
            }
        }
    }
}

}  // namespace

// Starts from the plain fill at its normal brightness and then reworks only the top and bottom
// rows, which must come last so that pebbles and cracks do not show through the edges.
qp::Bitmap soilBand(Soil soil) {
    const SoilLook& look = lookOf(soil);
    PixelCanvas c(kTile, kTile);
    fillSoil(c, look, 0, look.seed);
    // The lip: the band's top rows catch the light just under the edge of the
    // band above, which covers its first five rows.
    for (int x = 0; x < kTile; ++x) {
        // Row 5 is lit more densely than row 6, so the light fades downwards. Pixels in the
        // deepest tone are skipped, which keeps layer lines and cracks visible.
        for (int y = 5; y <= 6; ++y)
            if (c.at(x, y) != look.deep && PixelCanvas::bayer(x, y) < (y == 5 ? 0.6 : 0.25)) c.plot(x, y, look.light);
    }
    // The edge of the stratum along the bottom, ragged, with its shadow.
    const TiledNoise edge(8, look.seed ^ 0xED9E);
    for (int x = 0; x < kTile; ++x) {
        // Noise of 0.5 gives 2 + round(1.1) = 3, so rows 61 to 63 take the deepest tone and row 60
        // the softer one above them.
        const int depth = 2 + int(std::lround(2.2 * edge.at(x / 8.0, 0.3)));
        for (int y = kTile - depth; y < kTile; ++y) c.plot(x, y, look.deep);
        c.plot(x, kTile - depth - 1, look.dark);
    }
    return c.take();
}

namespace {

// ------------------------------------------------------------ the slot chambers

enum class Frame { None, Wood, OldWood, Stone, Iron };

// The chamber dug into each slot: rounded at the top, its floor on row 60.
constexpr int kCavityLeft = 6, kCavityRight = 57, kCavityTop = 7, kCavityBottom = 59, kCorner = 7;

// Tells whether a pixel belongs to the chamber's opening, which is 52 wide and 53 high with only
// its two upper corners rounded. Points outside the tile give false, so callers may ask about
// neighbours freely.
bool inCavity(int x, int y) {
    if (x < kCavityLeft || x > kCavityRight || y < kCavityTop || y > kCavityBottom) return false;
    // The centres of the corner arcs lie at (13, 14) and (51, 14). The right one starts from the
    // edge after the last column, 58, so both sides come out as mirror images.
    const double cy = kCavityTop + kCorner, left = kCavityLeft + kCorner, right = kCavityRight + 1 - kCorner;
    const double px = x + 0.5, py = y + 0.5;
    if (py >= cy || (px >= left && px <= right)) return true;
    // Measured from the pixel's centre: (6, 7) is about 9.2 from the arc's centre and stays rock,
    // while (8, 9) is about 6.4 away and belongs to the opening.
    return std::hypot(px - (px < left ? left : right), py - cy) <= kCorner;
}

// Posts on both sides and a lintel across the top: timber, dressed stone or
// riveted iron.
void frame(PixelCanvas& c, Frame f) {
    if (f == Frame::None) return;
    const Ramp r = f == Frame::Wood      ? Ramp{pal::Bark1, pal::Bark2, pal::Bark3}
                   : f == Frame::OldWood ? Ramp{pal::Bark2, pal::Bark3, pal::Bark4}
                   : f == Frame::Stone   ? Ramp{pal::Stone1, pal::Stone2, pal::Stone3}
                                         : Ramp{pal::Stone0, pal::Stone1, pal::Stone2};
    PixelCanvas p(kTile, kTile);
    const int postW = f == Frame::Stone ? 5 : 4;
    // The posts run from row 10 down to 59, the chamber's last row, and share row 10 with the
    // lintel so that no gap opens between them.
    p.rect(kCavityLeft, kCavityTop + 3, postW, kCavityBottom - kCavityTop - 2, r.mid);
    p.rect(kCavityRight + 1 - postW, kCavityTop + 3, postW, kCavityBottom - kCavityTop - 2, r.mid);
    // Spans columns 4 to 59, two beyond the chamber on each side, so the beam seems to rest in the
    // soil.
    p.rect(kCavityLeft - 2, kCavityTop, kCavityRight - kCavityLeft + 5, 4, r.mid);
    // Shading has to precede the grain, joints and rivets: it works on the middle colour, and
    // details drawn earlier would break up the surfaces it lights.
    p.shade(r.mid, r.light, r.dark);
    if (f == Frame::Wood || f == Frame::OldWood) {
        // Grain along the timbers and a nail where they meet.
        for (int y = kCavityTop + 8; y < kCavityBottom; y += 7) {
            p.plot(kCavityLeft + 2, y, r.dark);
            // Three rows lower than on the left post, so the two do not look like copies of each
            // other.
            p.plot(kCavityRight - 1, y + 3, r.dark);
        }
        for (int x = kCavityLeft + 3; x < kCavityRight - 2; x += 9) p.hline(x, x + 3, kCavityTop + 2, r.dark);
        p.plot(kCavityLeft + 1, kCavityTop + 1, pal::Stone3);
        p.plot(kCavityRight - 1, kCavityTop + 1, pal::Stone3);
    } else if (f == Frame::Stone) {
        // Blocks: the posts are stacked, the lintel is three stones.
        for (int y = kCavityTop + 10; y < kCavityBottom; y += 8) {
            p.hline(kCavityLeft, kCavityLeft + postW - 1, y, r.dark);
            p.hline(kCavityRight + 1 - postW, kCavityRight, y, r.dark);
        }
        // The joints fall on columns 22 and 41, which divides the 56-pixel lintel into three
        // stones of 18 pixels.
        for (int x : {kCavityLeft + 16, kCavityLeft + 35}) p.vline(x, kCavityTop, kCavityTop + 3, r.dark);
    } else {
        // Rivets down the girders and along the beam.
        for (int y = kCavityTop + 8; y < kCavityBottom; y += 6) {
            p.plot(kCavityLeft + 2, y, pal::Stone3);
            p.plot(kCavityRight - 1, y, pal::Stone3);
        }
        for (int x = kCavityLeft + 2; x < kCavityRight; x += 6) p.plot(x, kCavityTop + 2, pal::Stone3);
    }
    stackOutlined(c, p);
}

// What a chamber adds to the look of its soil.
struct SlotLook {
    Frame frame;
    double lift;  // the rim a little brighter than the band it is cut from
};

SlotLook slotLookOf(Soil soil) {
    switch (soil) {
    case Soil::Loam: return {Frame::Wood, 0.08};
    case Soil::Clay: return {Frame::Wood, 0.08};
    case Soil::Sandstone: return {Frame::OldWood, 0.04};
    case Soil::Slate: return {Frame::Stone, 0.06};
    case Soil::Bluestone: return {Frame::None, 0.1};
    case Soil::Basalt: return {Frame::Iron, 0.1};
    case Soil::Core: return {Frame::None, 0.02};
    }
    // Reached only by a value without an enumerator above; it gives a bare chamber.
    return {Frame::None, 0};
}

}  // namespace

// Paints from back to front: surrounding soil, back wall, stones, bevel, frame and last whatever
// is peculiar to the soil. The later steps rely on this order, because some of them test or cover
// colours set by the earlier ones.
qp::Bitmap slotTile(Soil soil) {
    const SoilLook& look = lookOf(soil);
    const SlotLook slot = slotLookOf(soil);
    PixelCanvas c(kTile, kTile);
    // The altered seed gives the rim a different pattern from the band of the same soil, and the
    // lift sets it off in brightness.
    fillSoil(c, look, slot.lift, look.seed ^ 0x5107);
    // The back wall of the chamber: the same soil a shade darker, in shadow
    // under the ceiling and along the left side, where the rim shades it;
    // lighter trodden ground along the floor.
    const TiledNoise back(8, look.seed ^ 0xBAC4), grit(16, look.seed ^ 0x6217);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            if (!inCavity(x, y)) continue;
            const double n = 0.7 * back.at(x / 8.0, y / 8.0) + 0.3 * grit.at(x / 4.0, y / 4.0);
            const double b = PixelCanvas::bayer(x, y);
            uint32_t col = look.dark;
            // Noise below 0.45 takes the deepest tone and above 0.52 the dark one; the strip
            // between is dithered.
            if (n < 0.45) col = look.deep;
            else if (n < 0.52 && (n - 0.45) / 0.07 <= b) col = look.deep;
            // Full strength on the ceiling row and the left column, fading out over 7 rows and 5
            // columns. Taking the larger value keeps the corner from being darkened twice.
            const double shadow = std::max(1 - (y - kCavityTop) / 7.0, 1 - (x - kCavityLeft) / 5.0);
            if (shadow > b) col = look.deep;
            // The last four rows get the trodden tone with a density of 0.25, 0.5, 0.75 and 1.
            // Coming last, it wins over the shadow at the foot of the left wall.
            if (y >= kCavityBottom - 3 && (y - (kCavityBottom - 4)) / 4.0 > b) col = look.mid;
            c.plot(x, y, col);
        }
    }
    // A few stones stuck in the back wall.
    Rng rng(look.seed ^ 0x570E);
    for (int i = 0; i < 3; ++i) {
        const int sw = rng.range(3, 6), sh = rng.range(2, 4);
        // The limits keep the stones away from the walls, ceiling and floor, so they can be drawn
        // without testing each pixel against the opening.
        const int sx = rng.range(kCavityLeft + 8, kCavityRight - 10);
        const int sy = rng.range(kCavityTop + 10, kCavityBottom - 12);
        c.ellipse(sx + sw / 2.0, sy + sh / 2.0, sw / 2.0, sh / 2.0, look.dark);
        c.hline(sx + 1, sx + sw - 2, sy, look.mid);
        c.hline(sx + 1, sx + sw - 2, sy + sh, look.deep);
    }
    // Bevel: a shadow line inside the upper and left edges of the opening, the
    // lit top of the floor and face of the right jamb.
    for (int y = 1; y < kTile; ++y) {
        for (int x = 1; x < kTile; ++x) {
            const bool in = inCavity(x, y);
            // Both tests ask about the shape and not about colours already painted, so the order
            // of the pixels does not matter. Inside pixels with rock to the left or above become
            // ink; rock pixels with the opening to the left or above, such as floor row 60 and
            // column 58, are lit.
            if (in && (!inCavity(x - 1, y) || !inCavity(x, y - 1))) c.plot(x, y, pal::Ink);
            if (!in && (inCavity(x - 1, y) || inCavity(x, y - 1))) c.plot(x, y, look.light);
        }
    }
    // The floor's front edge and the tile's top edge catch the light.
    for (int x = 0; x < kTile; ++x) {
        if (PixelCanvas::bayer(x, 0) < 0.7) c.plot(x, 0, look.light);
        if (PixelCanvas::bayer(x, kTile - 1) < 0.5) c.plot(x, kTile - 1, look.deep);
    }
    // Drawn after the bevel so that the timbers hide it, and before the glows, which therefore
    // fall on top.
    frame(c, slot.frame);
    switch (soil) {
    case Soil::Bluestone:
        // Crystals grow from the corners of the chamber and light it.
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                if (!inCavity(x, y) || c.at(x, y) == pal::Ink) continue;
                // The distance to the nearer of two pools of light at the crystals' feet, each
                // scaled by its own radius: 14 on the left and 11 on the right. A value of 1 or
                // more gets no light.
                const double d = std::min(std::hypot(x - 14.0, y - 54.0) / 14, std::hypot(x - 50.0, y - 54.0) / 11);
                if (0.8 * (1 - d) > PixelCanvas::bayer(x, y)) c.plot(x, y, pal::Gem0);
            }
        }
        // Planted on row 60, the top of the floor, after the light so that they stand in front of
        // it.
        crystal(c, 8, 60, 5, 11, -1, {pal::Gem0, pal::Gem1, pal::Gem2});
        crystal(c, 13, 60, 4, 7, 1, {pal::Gem0, pal::Gem1, pal::Gem2});
        crystal(c, 50, 60, 5, 9, 1, {pal::Gem0, pal::Gem1, pal::Gem2});
        break;
    // The glow starts at zero nine rows up and reaches 8/9 on the last row. It covers columns 10
    // to 53 only, which leaves the four-pixel iron posts at either side dark.
    case Soil::Basalt:
        // Heat from below: the floor of the chamber glows.
        for (int y = kCavityBottom - 8; y <= kCavityBottom; ++y)
            for (int x = kCavityLeft + 4; x <= kCavityRight - 4; ++x)
                if (inCavity(x, y) && (y - (kCavityBottom - 8)) / 9.0 > PixelCanvas::bayer(x, y))
                    c.plot(x, y, pal::Red0);
        break;
    case Soil::Core:
        for (int y = kCavityBottom - 14; y <= kCavityBottom; ++y)
            for (int x = kCavityLeft + 1; x <= kCavityRight; ++x) {
                // Ink pixels are skipped so the shadow line along the opening survives the glow.
                if (!inCavity(x, y) || c.at(x, y) == pal::Ink) continue;
                const double t = (y - (kCavityBottom - 14)) / 15.0;
                if (t <= PixelCanvas::bayer(x, y)) continue;
                // Gold can appear only where t exceeds 0.7, in the last four rows (row 56 gives 11
                // / 15 = 0.73). The neighbour's threshold decides between the colours, because
                // this pixel's own has already been used to decide whether it glows.
                c.plot(x, y, t > 0.7 && PixelCanvas::bayer(x + 1, y) < 0.4 ? pal::Gold1 : pal::Red1);
            }
        break;
    default: break;
    }
    return c.take();
}

qp::Bitmap grassRow() {
    constexpr int h = 20;
    const SoilLook& look = lookOf(Soil::Loam);
    PixelCanvas c(kTile, h);
    // Below the turf the loam of the first band begins.
    PixelCanvas soil(kTile, kTile);
    // Same look, lift and seed as the loam band, so the soil matches that band's fill. A full tile
    // is filled and then cropped, because the pebbles and cracks depend on the canvas height and
    // would land elsewhere on a 20-row canvas.
    fillSoil(soil, look, 0, look.seed);
    c.bitmap().blit(soil.bitmap().cropped(0, 0, kTile, h), 0, 0);
    // The first six rows become transparent again, leaving room for blades with the ground behind
    // the turf still open.
    for (int y = 0; y < 6; ++y) c.hline(0, kTile - 1, y, pal::Clear);
    // The turf: a green band with a lit top and a ragged underside.
    const TiledNoise rag(8, 0x6A55);
    for (int x = 0; x < kTile; ++x) {
        // The underside wanders below row 10; noise of 0.5 gives 10 + round(1.5) = 12.
        const int bottom = 10 + int(std::lround(3 * rag.at(x / 6.0, 0.5)));
        for (int y = 6; y <= bottom; ++y)
            c.plot(x, y, y == 6 ? pal::Leaf2 : (y >= bottom - 1 ? pal::Leaf0 : pal::Leaf1));
        if (PixelCanvas::bayer(x, 7) < 0.5) c.plot(x, 7, pal::Leaf2);
        // A dark row under the turf separates it from the loam.
        c.plot(x, bottom + 1, look.deep);
    }
    // Blades above the turf, wrapping with the tile.
    Rng rng(0x6A56);
    for (int i = 0; i < 26; ++i) {
        const int x = rng.range(0, kTile - 1), tall = rng.range(2, 5);
        const int lean = rng.range(-1, 1);
        for (int k = 0; k < tall; ++k) {
            // The blade shifts one column for every two pixels of height, so a leaning blade with
            // k = 4 is two columns off its root. The double modulo brings both sides back into the
            // tile.
            const int px = ((x + (k * lean) / 2) % kTile + kTile) % kTile;
            c.plot(px, 5 - k, k == tall - 1 ? pal::Leaf2 : pal::Leaf1);
        }
        // Ink beside the tip.
        c.plot((x + 1) % kTile, 6 - tall, pal::Ink);
    }
    // Ink over the top of every column, then a few small flowers.
    for (int x = 0; x < kTile; ++x) {
        // Looks down for the first opaque pixel; the turf on row 6 ends the search in a bare
        // column. A blade five tall reaches row 1, which just leaves row 0 for the ink.
        int top = 0;
        while (top < 6 && !c.opaque(x, top)) ++top;
        if (top > 0) c.plot(x, top - 1, pal::Ink);
    }
    // Added after the ink, so the petals are not capped by it. The columns are far enough from the
    // edges that the side petals need no wrapping.
    for (int fx : {9, 37, 53}) {
        c.plot(fx, 3, pal::Cream1);
        c.plot(fx - 1, 4, pal::Cream1);
        c.plot(fx + 1, 4, pal::Cream1);
        c.plot(fx, 4, pal::Gold2);
        c.plot(fx, 5, pal::Leaf0);
    }
    return c.take();
}

// ------------------------------------------------------------ buried things

qp::Bitmap buried(Buried kind) {
    // Every kind has a canvas fitted to its parts with room for their outlines, and returns it
    // directly.
    const Ramp ivory{pal::Cream0, pal::Cream1, pal::White};
    const Ramp darkStone{pal::Stone0, pal::Stone1, pal::Stone2};
    switch (kind) {
    case Buried::Coin: {
        PixelCanvas c(14, 14);
        drawCoin(c, 7, 7, 5.5);
        c.outline(pal::Ink);
        // The highlight follows the outline step, so it is not considered when the contour is
        // drawn.
        c.plot(4, 4, pal::White);
        return c.take();
    }
    case Buried::Gold2: {
        PixelCanvas c(19, 13);
        nugget(c, 6, 7, 4.5, 3.6, 0xA1);
        nugget(c, 13, 6, 4, 3.2, 0xA2);
        return c.take();
    }
    case Buried::Gold3: {
        PixelCanvas c(23, 17);
        nugget(c, 7, 10, 5, 4, 0xB1);
        nugget(c, 15, 11, 4.5, 3.6, 0xB2);
        // The upper nugget comes last and overlaps the two below, which makes the three read as a
        // heap. Each has its own seed, so their shapes differ.
        nugget(c, 11, 5, 4, 3.2, 0xB3);
        return c.take();
    }
    case Buried::Bone: {
        PixelCanvas c(24, 12);
        bone(c, 5, 7, 18, 4, 2.2);
        return c.take();
    }
    case Buried::Root: {
        PixelCanvas c(30, 15);
        shadedPart(c, {pal::Bark1, pal::Bark2, pal::Bark3}, [](PixelCanvas& p, uint32_t m) {
            // A main root tapering to the right, and two side roots.
            const Point pts[] = {{2, 4}, {8, 6}, {14, 5}, {20, 8}, {27, 10}};
            // Five points give four segments, with widths of 3.2, 2.6, 2.0 and 1.4. All roots are
            // drawn in one shape, so no outline cuts across the forks.
            for (int i = 0; i + 1 < 5; ++i)
                p.thickLine(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 3.2 - i * 0.6, m);
            p.thickLine(10, 6, 13, 12, 1.4, m);
            p.thickLine(18, 7, 22, 3, 1.2, m);
            p.thickLine(6, 5, 5, 11, 1.2, m);
        });
        return c.take();
    }
    case Buried::Pipe: {
        PixelCanvas c(28, 12);
        shadedPart(c, {pal::Stone1, pal::Stone2, pal::Stone3},
                   [](PixelCanvas& p, uint32_t m) { p.rect(3, 3, 21, 6, m); });
        // The two collars are parts of their own, stacked over the tube, so each gets an outline
        // that sets it off.
        for (int x : {2, 21}) {
            shadedPart(c, {pal::Stone1, pal::Stone3, pal::Stone4},
                       [x](PixelCanvas& p, uint32_t m) { p.rect(x, 1, 4, 10, m); });
        }
        // Rust, and the open end.
        for (auto [x, y] : {std::pair{9, 4}, {10, 4}, {14, 7}, {15, 6}, {17, 4}})
            c.plot(x, y, pal::Bark3);
        c.plot(12, 7, pal::Bark2);
        c.vline(26, 3, 8, pal::Ink);
        return c.take();
    }
    case Buried::Fossil: {
        PixelCanvas c(19, 19);
        shadedPart(c, {pal::Bark3, pal::Cream0, pal::Cream1},
                   [](PixelCanvas& p, uint32_t m) { p.disc(9.5, 9.5, 8, m); });
        // The shell's spiral and its ribs.
        for (double t = 0; t < 3.2 * 2 * pi; t += 0.05) {
            // The radius shrinks by 7.2 / 3.6 = 2 pixels per turn, which leaves room between the
            // windings. After 3.2 turns it is still 0.8, so the line stops just short of the
            // centre.
            const double r = 7.2 * (1 - t / (3.6 * 2 * pi));
            c.plot(int(9.5 + std::cos(t) * r), int(9.5 + std::sin(t) * r), pal::Bark2);
        }
        for (int i = 0; i < 12; ++i) {
            const double a = i * 2 * pi / 12;
            c.plot(int(9.5 + std::cos(a) * 5.8), int(9.5 + std::sin(a) * 5.8), pal::Bark3);
        }
        return c.take();
    }
    case Buried::Skull: {
        PixelCanvas c(22, 16);
        // Cranium and snout form one shape and share an outline; the eye, nostril and teeth are
        // then set on top.
        shadedPart(c, ivory, [](PixelCanvas& p, uint32_t m) {
            p.ellipse(7, 7, 6, 5.5, m);
            p.polygon({{8, 3}, {20, 7}, {20, 11}, {8, 12}}, m);
        });
        c.disc(6.5, 6.5, 2, pal::Ink);
        c.plot(12, 5, pal::Ink);
        for (int x = 11; x <= 19; x += 2) c.plot(x, 12, pal::White);
        c.hline(10, 19, 11, pal::Cream0);
        return c.take();
    }
    case Buried::FishFossil: {
        PixelCanvas c(28, 15);
        boulder(c, 14, 7.5, 12.5, 6, {pal::Stone1, pal::Stone2, pal::Stone3}, 0xF15);
        // The imprint: head, spine with ribs, tail fan.
        c.hline(8, 21, 7, pal::Stone4);
        // The ribs leave out row 7, where the spine runs.
        for (int x = 10; x <= 19; x += 2) {
            c.vline(x, 4, 6, pal::Stone4);
            c.vline(x, 8, 10, pal::Stone4);
        }
        c.line(4, 7, 8, 4, pal::Stone4);
        c.line(4, 7, 8, 10, pal::Stone4);
        c.plot(6, 6, pal::Stone0);
        c.line(21, 7, 24, 4, pal::Stone4);
        c.line(21, 7, 24, 10, pal::Stone4);
        return c.take();
    }
    case Buried::IronOre: {
        PixelCanvas c(19, 15);
        boulder(c, 9.5, 7.5, 8, 6, darkStone, 0x12E);
        // The first element names its type, and the bare braces after it are converted to that
        // type; without it the list could not be deduced. Each spot is a bright pixel with rust to
        // its right and below.
        for (auto [x, y] : {std::pair{6, 5}, {11, 4}, {13, 9}, {7, 10}, {10, 7}}) {
            c.plot(x, y, pal::Red2);
            c.plot(x + 1, y, pal::Bark3);
            c.plot(x, y + 1, pal::Red1);
        }
        return c.take();
    }
    case Buried::Crystal: {
        PixelCanvas c(17, 19);
        const Ramp gem{pal::Gem0, pal::Gem1, pal::Gem2};
        crystal(c, 1, 17, 5, 10, -1, gem);
        crystal(c, 10, 17, 5, 11, 1, gem);
        // The tall middle crystal is drawn last, in front of the two that lean away from it.
        crystal(c, 5, 17, 6, 15, 0, gem);
        return c.take();
    }
    case Buried::Gem: {
        PixelCanvas c(16, 16);
        const Ramp ruby{pal::Red0, pal::Red1, pal::Red2};
        crystal(c, 2, 14, 5, 9, -1, ruby);
        crystal(c, 6, 14, 6, 12, 1, ruby);
        return c.take();
    }
    case Buried::Geode: {
        PixelCanvas c(22, 17);
        boulder(c, 11, 8.5, 9.5, 7, {pal::Stone1, pal::Stone2, pal::Stone3}, 0x6E0);
        c.ellipse(11.5, 9, 6, 4.5, pal::Night);
        for (double a = 0; a < 2 * pi; a += 0.45) {
            const int x = int(11.5 + std::cos(a) * 4.6), y = int(9 + std::sin(a) * 3.4);
            // Rows grow downwards, so a negative sine is the upper half of the ring; it takes the
            // duller tone, while the lower half catches the light.
            c.plot(x, y, std::sin(a) < 0 ? pal::Gem1 : pal::Gem2);
        }
        c.plot(11, 8, pal::White);
        c.plot(13, 10, pal::Gem2);
        return c.take();
    }
    case Buried::Magma: {
        PixelCanvas c(26, 15);
        shadedPart(c, {pal::Red0, pal::Red1, pal::Red2}, [](PixelCanvas& p, uint32_t m) {
            p.polygon(lump(13, 7.5, 11, 5.5, 10, 0x3A6), m);
        });
        // The molten pools are added after the crust has been shaded, each smaller and brighter
        // than what it lies on.
        c.ellipse(13, 8, 6, 2.8, pal::Gold2);
        c.ellipse(12, 7.5, 3, 1.4, pal::Gold3);
        c.plot(6, 6, pal::Gold1);
        c.plot(20, 9, pal::Gold1);
        return c.take();
    }
    case Buried::Obsidian: {
        PixelCanvas c(15, 18);
        shadedPart(c, {pal::Ink, pal::Night, pal::Stone1}, [](PixelCanvas& p, uint32_t m) {
            p.polygon({{3, 16}, {2, 8}, {7, 1}, {12, 6}, {13, 16}}, m);
        });
        c.line(5, 9, 8, 4, pal::Stone3);
        c.plot(7, 4, pal::Stone4);
        return c.take();
    }
    case Buried::DinoSkull: {
        PixelCanvas c(32, 18);
        // Skull, upper jaw and lower jaw are merged before outlining, so no ink line runs between
        // them.
        shadedPart(c, ivory, [](PixelCanvas& p, uint32_t m) {
            p.ellipse(8, 7, 7, 6, m);
            p.polygon({{9, 2}, {30, 8}, {29, 11}, {9, 12}}, m);
            p.polygon({{9, 12}, {27, 12}, {24, 15}, {10, 15}}, m);
        });
        c.disc(8, 6, 2.3, pal::Ink);
        c.ellipse(15, 8, 2, 1.2, pal::Ink);
        // A tooth every third column, each white pixel with ink beneath it to mark the point.
        for (int x = 12; x <= 27; x += 3) {
            c.plot(x, 12, pal::White);
            c.plot(x, 13, pal::Ink);
        }
        return c.take();
    }
    case Buried::CoreGem: {
        PixelCanvas c(17, 17);
        // The glow goes straight onto the target while the orb has a canvas of its own, so the ink
        // follows the orb and not the scattered dust.
        glow(c, 8.5, 8.5, 8.5, pal::Gold1, 0.9);
        PixelCanvas orb(17, 17);
        orb.disc(8.5, 8.5, 5, pal::Gold2);
        orb.shade(pal::Gold2, pal::Gold3, pal::Red1);
        stackOutlined(c, orb);
        c.plot(7, 6, pal::White);
        c.plot(6, 7, pal::White);
        return c.take();
    }
    case Buried::Meteorite: {
        PixelCanvas c(19, 16);
        boulder(c, 9.5, 8, 8, 6.5, {pal::Ink, pal::Night, pal::Stone0}, 0x3E7);
        c.line(5, 6, 9, 9, pal::Gold1);
        c.line(9, 9, 13, 7, pal::Gold2);
        c.line(9, 9, 10, 12, pal::Gold1);
        c.plot(9, 9, pal::Gold3);
        return c.take();
    }
    }
    // A value that matches no case yields a one-pixel bitmap.
    return qp::Bitmap(1, 1);
}

// ------------------------------------------------------------ surface things

qp::Bitmap decoration(Decoration kind) {
    const Ramp grey{pal::Stone1, pal::Stone2, pal::Stone3};
    switch (kind) {
    case Decoration::Coin: {
        // A little stack of coins, its edges ridged, with one more leaning on it.
        PixelCanvas c(18, 16);
        // The stack is outlined by itself before the leaning coin is added, so the coin's outline
        // separates the two.
        PixelCanvas stack(18, 16);
        stack.ellipse(6.5, 13, 5, 2, pal::Gold1);
        stack.rect(2, 5, 10, 8, pal::Gold1);
        stack.ellipse(6.5, 5, 5, 2, pal::Gold2);
        for (int y = 8; y <= 13; y += 2) stack.hline(2, 11, y, pal::Gold0);
        stack.vline(3, 6, 13, pal::Gold2);
        stack.hline(4, 9, 4, pal::Gold3);
        stackOutlined(c, stack);
        PixelCanvas coin(18, 16);
        drawCoin(coin, 12.5, 9.5, 4.5);
        stackOutlined(c, coin);
        c.plot(11, 7, pal::White);
        return c.take();
    }
    case Decoration::Gold: {
        PixelCanvas c(18, 13);
        nugget(c, 9, 7, 5, 4, 0xD0);
        // The grass is drawn over the nugget and hides its foot.
        tuft(c, 1, 11, 16, 5, 0xD1);
        return c.take();
    }
    case Decoration::Grass: {
        PixelCanvas c(16, 16);
        tuft(c, 2, 14, 12, 12, 0xE0);
        return c.take();
    }
    case Decoration::Flower: {
        PixelCanvas c(13, 20);
        PixelCanvas stem(13, 20);
        stem.thickLine(6.5, 17, 6.5, 6, 1.2, pal::Leaf1);
        stem.ellipse(4, 12, 2.5, 1.2, pal::Leaf1);
        stem.ellipse(9, 10, 2.5, 1.2, pal::Leaf2);
        stackOutlined(c, stem);
        shadedPart(c, {pal::Red0, pal::Red1, pal::Red2}, [](PixelCanvas& p, uint32_t m) {
            for (int i = 0; i < 5; ++i) {
                // Petals stand 72 degrees apart, and the quarter turn subtracted puts the first
                // one straight up. Their centres are about 3.1 apart with a radius of 1.8, so they
                // overlap into one blossom.
                const double a = i * 2 * pi / 5 - pi / 2;
                p.disc(6.5 + std::cos(a) * 2.6, 4.5 + std::sin(a) * 2.6, 1.8, m);
            }
        });
        c.disc(6.5, 4.5, 1.2, pal::Gold2);
        // Last, to cover the foot of the stem.
        tuft(c, 3, 18, 7, 3, 0xE1);
        return c.take();
    }
    case Decoration::Mushroom: {
        PixelCanvas c(14, 15);
        shadedPart(c, {pal::Cream0, pal::Cream1, pal::White},
                   [](PixelCanvas& p, uint32_t m) { p.rect(5, 7, 4, 7, m); });
        shadedPart(c, {pal::Red0, pal::Red1, pal::Red2}, [](PixelCanvas& p, uint32_t m) {
            // The cap: the upper half of an ellipse, flat underneath.
            p.ellipse(7, 7.5, 6, 5.5, m);
            // Erases the lower half of the ellipse on the scratch canvas only, so the stem already
            // on the target is not cut. It happens before shading, which then treats the flat
            // underside as an edge.
            p.rect(0, 8, 14, 7, pal::Clear);
        });
        for (auto [x, y] : {std::pair{4, 4}, {8, 3}, {10, 5}}) c.plot(x, y, pal::White);
        return c.take();
    }
    case Decoration::Pebbles: {
        PixelCanvas c(19, 10);
        boulder(c, 5, 6, 4, 3, grey, 0x91);
        boulder(c, 12, 6.5, 5, 3.2, {pal::Bark2, pal::Bark3, pal::Bark4}, 0x92);
        boulder(c, 8.5, 3.5, 3, 2.2, {pal::Stone2, pal::Stone3, pal::Stone4}, 0x93);
        return c.take();
    }
    case Decoration::Bone: {
        PixelCanvas c(19, 10);
        bone(c, 4, 6, 15, 5, 1.8);
        return c.take();
    }
    case Decoration::Cactus: {
        // A saguaro with two arms, ribbed, with a flower on top.
        PixelCanvas c(15, 20);
        shadedPart(c, {pal::Leaf0, pal::Leaf1, pal::Leaf2}, [](PixelCanvas& p, uint32_t m) {
            p.rect(6, 3, 4, 16, m);
            p.disc(8, 3.5, 2, m);
            // Each arm meets the trunk without a gap: the left elbow ends at column 5 beside the
            // trunk's first column 6, and the right one starts at 10, just after its last.
            p.rect(2, 6, 2, 6, m);
            p.rect(2, 11, 4, 2, m);
            p.rect(12, 4, 2, 5, m);
            p.rect(10, 8, 4, 2, m);
        });
        for (int y = 5; y < 18; y += 3) c.plot(8, y, pal::Leaf0);
        c.plot(8, 1, pal::Red2);
        c.plot(7, 1, pal::Red1);
        c.hline(4, 11, 19, pal::Bark2);
        return c.take();
    }
    case Decoration::Stalagmite: {
        PixelCanvas c(12, 20);
        const std::vector<Point> spike = {{1, 18}, {5, 3}, {6.5, 1}, {8, 5}, {11, 18}};
        // A shading depth of 2 instead of the usual 1 widens the light and dark sides of the
        // spike.
        shadedPart(c, grey, [&](PixelCanvas& p, uint32_t m) { p.polygon(spike, m); }, 2);
        for (int y = 7; y < 17; y += 4) c.hline(4, 7, y, pal::Stone1);
        return c.take();
    }
    case Decoration::Rock: {
        PixelCanvas c(18, 12);
        boulder(c, 9, 6.5, 7.5, 5, grey, 0x70C);
        c.line(7, 4, 9, 7, pal::Stone0);
        c.line(9, 7, 12, 7, pal::Stone0);
        return c.take();
    }
    case Decoration::CaveMushroom: {
        PixelCanvas c(16, 14);
        glow(c, 8, 6, 8, pal::Gem0, 0.7);
        const Ramp cap{pal::Gem0, pal::Gem1, pal::Gem2};
        // Each entry holds the centre column, the cap's top row and half the cap's width. The
        // stem's height of 12 - top makes both end on row 13: with top 6 it covers rows 8 to 13,
        // with top 3 rows 5 to 13.
        for (auto [x, top, w] : {std::tuple{4.0, 6.0, 3.5}, {10.5, 3.0, 4.0}}) {
            shadedPart(c, {pal::Stone3, pal::Stone4, pal::White},
                       [&](PixelCanvas& p, uint32_t m) { p.rect(int(x) - 1, int(top) + 2, 2, 12 - int(top), m); });
            shadedPart(c, cap, [&](PixelCanvas& p, uint32_t m) {
                p.ellipse(x, top + 3, w, 3, m);
                // Clears the ellipse from its middle row down, leaving a dome with a flat
                // underside.
                p.rect(int(x - w) - 1, int(top) + 3, int(2 * w) + 3, 3, pal::Clear);
            });
            c.plot(int(x) - 1, int(top), pal::White);
        }
        return c.take();
    }
    case Decoration::Crystal: {
        PixelCanvas c(16, 21);
        const Ramp gem{pal::Gem0, pal::Gem1, pal::Gem2};
        glow(c, 8, 12, 8, pal::Gem0, 0.6);
        crystal(c, 1, 19, 4, 9, -1, gem);
        crystal(c, 10, 19, 5, 11, 1, gem);
        crystal(c, 5, 19, 5, 17, 0, gem);
        return c.take();
    }
    case Decoration::Ruby: {
        PixelCanvas c(13, 16);
        const Ramp ruby{pal::Red0, pal::Red1, pal::Red2};
        crystal(c, 1, 14, 4, 8, -1, ruby);
        crystal(c, 5, 14, 5, 12, 1, ruby);
        return c.take();
    }
    case Decoration::Obsidian: {
        PixelCanvas c(16, 16);
        const Ramp black{pal::Ink, pal::Night, pal::Stone1};
        // The two shards lean two pixels apart in opposite directions, so they fan out from the
        // ground.
        crystal(c, 2, 14, 5, 11, -2, black);
        crystal(c, 8, 14, 5, 8, 2, black);
        return c.take();
    }
    case Decoration::Ember: {
        PixelCanvas c(16, 12);
        glow(c, 8, 6, 8, pal::Red0, 0.8);
        boulder(c, 8, 6.5, 6, 4, {pal::Ink, pal::Night, pal::Stone0}, 0xE3B);
        c.line(5, 5, 8, 8, pal::Red1);
        c.line(8, 8, 11, 5, pal::Red2);
        // The gold pixel marks the point where the two cracks meet and has to follow them, or the
        // lines would cover it.
        c.plot(8, 8, pal::Gold2);
        return c.take();
    }
    case Decoration::Vent: {
        PixelCanvas c(16, 21);
        // Smoke puffs over a ring of rock.
        for (auto [x, y, r] : {std::tuple{8.0, 9.0, 3.0}, {6.0, 5.0, 2.6}, {9.5, 2.5, 2.0}})
            shadedPart(c, {pal::Stone2, pal::Stone3, pal::Stone4},
                       [&](PixelCanvas& p, uint32_t m) { p.disc(x, y, r, m); });
        boulder(c, 4, 16, 3.2, 3, {pal::Ink, pal::Night, pal::Stone0}, 0x7E1);
        boulder(c, 12, 16, 3.2, 3, {pal::Ink, pal::Night, pal::Stone0}, 0x7E2);
        c.hline(7, 9, 16, pal::Red1);
        c.plot(8, 15, pal::Gold2);
        return c.take();
    }
    case Decoration::Flame: {
        PixelCanvas c(12, 18);
        // Three tongues, each inside the last and brighter, share one canvas, so the only ink is
        // around the whole flame.
        PixelCanvas f(12, 18);
        f.polygon({{1.5, 16}, {1.5, 10}, {4, 6}, {5, 1}, {8, 6}, {10.5, 9}, {10.5, 16}}, pal::Red1);
        f.polygon({{3, 16}, {3.5, 11}, {5.5, 7}, {6.5, 10}, {9, 12}, {9, 16}}, pal::Gold1);
        f.polygon({{4.5, 16}, {5.5, 12}, {7.5, 13}, {7.5, 16}}, pal::Gold3);
        stackOutlined(c, f);
        return c.take();
    }
    case Decoration::LavaRock: {
        PixelCanvas c(19, 12);
        boulder(c, 9.5, 6.5, 8, 4.5, {pal::Bark0, pal::Red0, pal::Red1}, 0x1A7);
        c.line(4, 6, 8, 8, pal::Gold2);
        c.line(8, 8, 14, 5, pal::Gold1);
        c.plot(9, 8, pal::Gold3);
        return c.take();
    }
    case Decoration::CoreCrystal: {
        PixelCanvas c(14, 19);
        const Ramp gold{pal::Gold0, pal::Gold2, pal::Gold3};
        glow(c, 7, 11, 7, pal::Gold1, 0.5);
        crystal(c, 1, 17, 4, 9, -1, gold);
        crystal(c, 5, 17, 5, 15, 1, gold);
        return c.take();
    }
    }
    return qp::Bitmap(1, 1);
}

// ------------------------------------------------------------ walls and bar

qp::Bitmap sideWall() {
    constexpr int w = 32, h = 64;
    PixelCanvas c(w, h);
    c.rect(0, 0, w, h, pal::Bark0);
    // Dust darkening outward, then rocks stacked up the inner side, each drawn
    // a tile apart above and below so the column wraps top to bottom.
    for (int y = 0; y < h; ++y)
        for (int x = 10; x < w; ++x)
            if ((x - 10) / 16.0 > PixelCanvas::bayer(x, y)) c.plot(x, y, pal::Bark1);
    Rng rng(0x3A11);
    int y = 0;
    while (y < h) {
        const int rh = rng.range(9, 14), rw = rng.range(12, 17);
        // The stone's canvas is two wider than the stone, so it reaches or passes the right edge
        // for any gap up to 2, and the rocks line up along the inner side.
        const int rx = w - rw - rng.range(0, 2);
        PixelCanvas stoneCanvas(rw + 2, rh + 2);
        stoneCanvas.polygon(lump(1 + rw / 2.0, 1 + rh / 2.0, rw / 2.0, rh / 2.0, 9, rng.nextU64(), 0.12), pal::Stone1);
        stoneCanvas.shade(pal::Stone1, pal::Stone2, pal::Stone0, 2);
        stoneCanvas.outline(pal::Ink);
        for (int oy = -1; oy <= 1; ++oy) c.bitmap().blendBlit(stoneCanvas.bitmap(), rx, y + oy * h);
        // A second, smaller stone further out.
        if (rng.next() < 0.7) {
            const int sw = rng.range(6, 9), sh = rng.range(5, 7);
            PixelCanvas s(sw + 2, sh + 2);
            s.ellipse(1 + sw / 2.0, 1 + sh / 2.0, sw / 2.0, sh / 2.0, pal::Bark2);
            s.shade(pal::Bark2, pal::Bark3, pal::Bark1);
            s.outline(pal::Ink);
            // The small stone's canvas overlaps the large one's by four columns, and its rows stay
            // within the large stone's height, so it seems wedged against it.
            const int sx = rx - sw + 2, sy = y + rng.range(0, rh - sh);
            for (int oy = -1; oy <= 1; ++oy) c.bitmap().blendBlit(s.bitmap(), sx, sy + oy * h);
        }
        // Advancing by less than the stone's height makes neighbours overlap and leaves no bare
        // strip between them. It is still at least 8 rows a turn, so the loop ends.
        y += rh - 1;
    }
    // The edge toward the dig: an ink line with a lit rock face behind it.
    c.vline(w - 1, 0, h - 1, pal::Ink);
    // Ink pixels are skipped to keep the joints between the rocks open.
    for (int yy = 0; yy < h; ++yy)
        if (c.at(w - 2, yy) != pal::Ink && PixelCanvas::bayer(w - 2, yy) < 0.5) c.plot(w - 2, yy, pal::Stone2);
    return c.take();
}

// A flat patch in the colour that the side wall keeps in its outermost columns, so the two join
// without an edge.
qp::Bitmap marginQuad() { return qp::Bitmap(4, 4, pal::Bark0); }

// Two overlapping rectangles, one inset sideways and one inset from top and bottom, cover
// everything but the four corner pixels, which stay clear and round the bar off. The track inside
// is 196 x 6, the size of barFill(), starting at (2, 2).
qp::Bitmap barEmpty() {
    constexpr int w = 200, h = 10;
    PixelCanvas c(w, h);
    c.rect(1, 0, w - 2, h, pal::Ink);
    c.rect(0, 1, w, h - 2, pal::Ink);
    // The sunken track: shadow along the top, a lit lip along the bottom.
    c.rect(2, 2, w - 4, h - 4, pal::Night);
    c.hline(2, w - 3, 2, pal::Ink);
    c.hline(2, w - 3, h - 3, pal::Stone0);
    c.hline(1, w - 2, h - 1, pal::Ink);
    return c.take();
}

// Uses the same pair of rectangles to leave its corners clear. The rows run from bright at the top
// to dark at the bottom, and the first and last are one pixel shorter at each end so they do not
// fill those corners.
qp::Bitmap barFill() {
    constexpr int w = 196, h = 6;
    PixelCanvas c(w, h);
    c.rect(1, 0, w - 2, h, pal::Gold1);
    c.rect(0, 1, w, h - 2, pal::Gold1);
    c.hline(1, w - 2, 0, pal::Gold3);
    c.hline(0, w - 1, 1, pal::Gold2);
    c.hline(0, w - 1, h - 2, pal::Gold0);
    c.hline(1, w - 2, h - 1, pal::Red0);
    return c.take();
}

qp::Bitmap densityIcon() {
    PixelCanvas c(16, 16);
    // A boulder with a crack through it: how much rock is left.
    shadedPart(c, {pal::Stone1, pal::Stone2, pal::Stone3},
               [](PixelCanvas& p, uint32_t m) { p.polygon(lump(8, 9, 6.5, 5.5, 8, 0xDE5, 0.12), m); }, 2);
    // The crack is drawn on the finished boulder, since ink inside the shape before shading would
    // have been taken for an edge of the stone.
    c.line(7, 4, 9, 8, pal::Ink);
    c.line(9, 8, 7, 11, pal::Ink);
    c.plot(10, 9, pal::Ink);
    c.plot(5, 6, pal::Stone4);
    c.plot(6, 5, pal::Stone4);
    return c.take();
}

}  // namespace assetgen::art
