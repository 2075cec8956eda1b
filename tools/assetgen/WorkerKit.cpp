/*
 * The shared drawing kit for the worker animations: ground and dirt, smoke and sparks, a jointed
 * human figure, and machine parts. The helpers keep nothing between calls; movement comes from the
 * time, frame, pose or turn passed in, and scatter comes from generators seeded by the arguments,
 * so equal arguments give equal pictures. Most build their part on a scratch canvas of the
 * target's size and merge it with an outline, so the order of calls decides what lies in front.
 * hole and sparks plot straight onto the target, and so does shovelTool, which expects a layer of
 * its own.
 */
#include "assetgen/WorkerKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Palette.h"
#include "assetgen/Rng.h"

namespace assetgen::art::kit {

namespace {

using std::numbers::pi;

// Wraps into 0 up to 1, also for negative input: floor(-0.25) is -1, which gives 0.75. A cast to
// int would leave it at -0.25.
double frac(double v) { return v - std::floor(v); }

}  // namespace

// Row y0 itself is cleared too. mound uses this to cut an ellipse down to a dome.
void clearBelow(PixelCanvas& c, int y0) {
    for (int y = y0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.plot(x, y, pal::Clear);
}

// Shades the pixels that have exactly the colour base, with light from the upper left. In a 5 x 5
// square the top row and left column turn light, the rest of the bottom row and right column dark,
// (3, 3) may be dithered dark and (2, 2) becomes mid.
void softShade(PixelCanvas& c, uint32_t base, const Ramp& r) {
    // Neighbours are looked up in src, taken before the first plot. Looking them up in the canvas
    // during the repaint would make a recoloured neighbour count as outside.
    const qp::Bitmap src = c.bitmap();
    auto in = [&](int x, int y) { return src.contains(x, y) && src.pixel(x, y) == base; };
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (!in(x, y)) continue;
            // Counts the steps to the lower right that stay inside the shape: 0 is the shadow
            // edge, 1 the dithered row behind it. The canvas border counts as outside.
            int down = 0;
            while (down < 4 && in(x + down + 1, y + down + 1)) ++down;
            // Light is tested first, so a strip one pixel wide comes out light rather than dark.
            if (!in(x - 1, y) || !in(x, y - 1)) c.plot(x, y, r.light);
            else if (down == 0 || !in(x + 1, y) || !in(x, y + 1)) c.plot(x, y, r.dark);
            else if (down < 2 && PixelCanvas::bayer(x, y) < 0.3) c.plot(x, y, r.dark);
            else c.plot(x, y, r.mid);
        }
}

// baseY is the ground line: the dome's lowest row is the one above int(baseY). rx and ry are
// divisors below and must not be 0.
void mound(PixelCanvas& c, double cx, double baseY, double rx, double ry, const Ramp& earth) {
    PixelCanvas m(c.width(), c.height());
    m.ellipse(cx, baseY, rx, ry, earth.mid);
    clearBelow(m, int(baseY));
    // The far side falls into shadow through a dither, the near top takes light.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (m.at(x, y) != earth.mid) continue;
            // u runs from -1 at the left to 1 at the right, v from 0 at the base to 1 at the top.
            // The summit (0, 1) gets lit = 0.6 and turns light; the right foot (0.9, 0.1) gets
            // -0.66, and 0.56 * 2.5 = 1.4 is then weighed against the dither threshold.
            const double u = (x + 0.5 - cx) / rx, v = (baseY - y - 0.5) / ry;
            const double lit = -u * 0.8 + v * 0.6;
            if (lit > 0.55) m.plot(x, y, earth.light);
            else if (lit < -0.1 && (-0.1 - lit) * 2.5 > PixelCanvas::bayer(x, y)) m.plot(x, y, earth.dark);
        }
    // Seeding from position and width keeps the pebbles in place from frame to frame. A mound that
    // moves or grows gets a new scatter. The sum must not be negative, because it is converted to
    // an unsigned number.
    Rng rng(uint64_t(cx * 131 + rx * 7));
    for (int i = 0; i < int(rx / 2); ++i) {
        const int x = int(cx + rng.range(-rx * 0.7, rx * 0.7)), y = int(baseY - rng.range(1.0, ry * 0.7));
        // Both pixels of a pebble must lie on the mound, or half of it would hang in the air.
        // Tries that miss are dropped, so rx / 2 is an upper limit: at most 10 pebbles for rx =
        // 20.
        if (m.opaque(x, y) && m.opaque(x + 1, y)) {
            m.plot(x, y, pal::Stone3);
            m.plot(x + 1, y, pal::Stone2);
        }
    }
    stackOutlined(c, m);
}

// With cy = 50 and ry = 3 the ink spans about 46 to 54, the dark inside 48 to 52.8, and the lip
// lies on row 53. Whatever should stand in the hole has to be drawn afterwards.
void hole(PixelCanvas& c, double cx, double cy, double rx, double ry) {
    c.ellipse(cx, cy, rx + 1, ry + 1, pal::Ink);
    c.ellipse(cx, cy + 0.4, rx, ry * 0.8, pal::Night);
    // The lit lip on the near side.
    for (int x = int(cx - rx + 1); x <= int(cx + rx - 1); ++x) c.plot(x, int(cy + ry), pal::Bark1);
}

// Throws clods from (x, y), to the right for dir 1 and to the left for -1. The picture depends on
// the fractional part of t, so an animation running t from 0 to 1 loops without a jump.
void spray(PixelCanvas& c, double x, double y, double t, int dir, int clods, uint64_t seed) {
    PixelCanvas layer(c.width(), c.height());
    for (int i = 0; i < clods; ++i) {
        // A fresh generator per clod gives it the same reach, height, size and colour in each
        // frame; only p moves it along.
        Rng rng(seed * 977 + uint64_t(i));
        const double reach = rng.range(9.0, 17.0), height = rng.range(6.0, 13.0);
        // Spreads the clods over the cycle: with four of them at t = 0 they stand at 0, 0.25, 0.5
        // and 0.75. The last tenth of a flight isn't drawn.
        const double p = frac(t + double(i) / clods);
        if (p > 0.9) continue;
        // An arc that peaks near the middle, plus a steady fall of 4 pixels. For height 10 the
        // clod is 10 - 2 = 8 above y at p = 0.5 and level with y again at 0.9, where it vanishes.
        const double px = x + dir * reach * p, py = y - 4 * height * p * (1 - p) + 4 * p;
        const bool big = rng.next() < 0.45;
        const uint32_t col = rng.next() < 0.25 ? pal::Stone3 : pal::Bark3;
        layer.plot(int(px), int(py), col);
        if (big) {
            layer.plot(int(px) + 1, int(py), col);
            layer.plot(int(px), int(py) + 1, col == pal::Bark3 ? pal::Bark2 : pal::Stone2);
            layer.plot(int(px) + 1, int(py) + 1, col == pal::Bark3 ? pal::Bark2 : pal::Stone2);
        }
    }
    stackOutlined(c, layer);
}

void puff(PixelCanvas& c, double x, double y, double t, uint64_t seed) {
    PixelCanvas layer(c.width(), c.height());
    Rng rng(seed);
    for (int i = 0; i < 3; ++i) {
        // Three puffs a third of a cycle apart. Each climbs towards 18 pixels while its radius
        // grows from 1.6 to almost 5, then disappears at 0.92.
        const double p = frac(t + i / 3.0);
        if (p > 0.92) continue;
        const double px = x + std::sin(p * pi + i) * 2.5 + rng.range(-1.0, 1.0), py = y - p * 18;
        const double r = 1.6 + p * 3.6;
        layer.disc(px, py, r, pal::Stone4);
        layer.disc(px + r * 0.35, py + r * 0.35, r * 0.6, pal::Stone3);
    }
    // The rim is grey and the layer is blended by hand, since stackOutlined takes no colour here
    // and smoke should look softer than solid parts.
    layer.outline(pal::Stone2);
    c.bitmap().blendBlit(layer.bitmap(), 0, 0);
}

void sparks(PixelCanvas& c, double x, double y, int frame) {
    // The frame is part of the seed, so the sparks jump about between frames and still come out
    // the same in the next run.
    Rng rng(uint64_t(frame) * 31 + uint64_t(x));
    for (int i = 0; i < 5; ++i) {
        // Angles from -pi to 0 point upwards, because y grows downwards.
        const double a = rng.range(-pi, 0.0), d = rng.range(2.0, 7.0);
        const int px = int(x + std::cos(a) * d), py = int(y + std::sin(a) * d);
        c.plot(px, py, i % 2 ? pal::Gold3 : pal::White);
        if (i < 2) c.plot(px + 1, py, pal::Gold2);
    }
}

Ramp rampOf(int number) {
    static constexpr Ramp ramps[] = {
        {pal::Red0, pal::Red1, pal::Red2},   {pal::Sky0, pal::Sky1, pal::Sky2},       {pal::Leaf0, pal::Leaf1, pal::Leaf2},
        {pal::Gold0, pal::Gold1, pal::Gold2}, {pal::Stone1, pal::Stone2, pal::Stone3}, {pal::Gem0, pal::Gem1, pal::Gem2},
    };
    // The length is taken from the array, so adding a ramp changes which colours existing numbers
    // get.
    const int n = int(sizeof ramps / sizeof ramps[0]);
    // The second modulo handles negative numbers: -1 % 6 is -1 in C++, and adding 6 gives index 5.
    // Number 7 gives index 1.
    return ramps[((number % n) + n) % n];
}

// Layers from back to front: rear arm, body with head, tool, front arm. Only x places the figure;
// its heights are fixed, with the boots ending on row 59. tool is called once with an empty
// canvas, draws in the same coordinates as the figure, and must not be an empty function.
void drawFigure(PixelCanvas& c, const Figure& f, const std::function<void(PixelCanvas&)>& tool, const ArmPose& pose) {
    // A mid colour of 0 counts as no skin given and selects the default ramp.
    const Ramp skin = f.skin.mid ? f.skin : Ramp{pal::Bark4, pal::Cream0, pal::Cream1};
    const double x = f.x, cx = f.x + pose.lean;
    const double shoulderBackX = cx + 3, shoulderFrontX = cx, shoulderY = 32.5;
    // Tool hand positions: the grip, and the second hand along the shaft.
    const double a = pose.toolAngle * pi / 180;
    const double h1x = pose.hand1x, h1y = pose.hand1y;
    // A second-hand coordinate of 0 means unset and is derived 8 pixels along the shaft,
    // separately for x and y. With toolAngle 90 and the first hand at (40, 30) the second lands at
    // (40, 38).
    const double h2x = pose.hand2x ? pose.hand2x : h1x + std::cos(a) * 8, h2y = pose.hand2y ? pose.hand2y : h1y + std::sin(a) * 8;

    PixelCanvas back(c.width(), c.height());
    back.thickLine(shoulderBackX, shoulderY, h2x, h2y, 3, f.shirt.dark);
    back.disc(h2x, h2y, 1.7, skin.dark);
    stackOutlined(c, back);

    PixelCanvas body(c.width(), c.height());
    // Legs and boots hang on x, the upper body on cx, so a lean bends the figure over feet that
    // stay planted.
    body.thickLine(x - 2, 45, x - 4, 57, 4.5, f.pants.mid);
    body.thickLine(x + 3, 45, x + 5, 57, 4.5, f.pants.mid);
    body.shade(f.pants.mid, f.pants.light, f.pants.dark);
    body.rect(int(x) - 8, 56, 6, 4, pal::Bark1);
    body.rect(int(x) + 3, 56, 7, 4, pal::Bark1);
    body.shade(pal::Bark1, pal::Bark2, pal::Bark0);
    // The torso is shaded on its own canvas, so a shirt that shares a colour with the trousers or
    // boots leaves those alone.
    PixelCanvas torso(c.width(), c.height());
    const int g = f.girth;
    torso.polygon({{cx - 6.5 - g, 33}, {cx - 4 - g, 30}, {cx + 5 + g, 30}, {cx + 7.5 + g, 33}, {cx + 6.5 + g, 46},
                   {cx - 5.5 - g, 46}},
                  f.shirt.mid);
    torso.shade(f.shirt.mid, f.shirt.light, f.shirt.dark, 2);
    if (f.stripes)
        for (int y = 33; y < 44; y += 3) torso.hline(int(cx) - 5 - g, int(cx) + 5 + g, y, pal::Cream1);
    torso.hline(int(cx) - 6, int(cx) + 6, 44, pal::Bark1);
    torso.rect(int(cx) + 1, 44, 2, 1, pal::Gold2);
    body.bitmap().blendBlit(torso.bitmap(), 0, 0);
    const double hx = cx + 1, hy = 24;
    PixelCanvas head(c.width(), c.height());
    head.rect(int(hx) - 1, int(hy) + 4, 4, 3, skin.dark);  // neck
    head.disc(hx, hy, 5.2, skin.mid);
    head.rect(int(hx) + 5, int(hy), 1, 2, skin.mid);  // nose
    head.shade(skin.mid, skin.light, skin.dark);
    const Ramp& hc = f.hatColour;
    // Turns the part of a hat's ellipse that hangs over the face back into skin. It finds the hat
    // by its flat mid colour, so it has to run before the hat is shaded.
    auto skinBelow = [&](uint32_t hat, int fromY) {
        for (int y = fromY; y < c.height(); ++y)
            for (int xx = int(hx) - 9; xx <= int(hx) + 9; ++xx)
                if (head.at(xx, y) == hat) head.plot(xx, y, skin.mid);
    };
    switch (f.hat) {
    case Hat::None: break;
    case Hat::Cap:
        // This ellipse covers rows 17.5 to 25.5; from row 22 down it becomes face again.
        head.ellipse(hx - 0.5, hy - 2.5, 5.6, 4, hc.mid);
        skinBelow(hc.mid, int(hy) - 2);
        head.shade(hc.mid, hc.light, hc.dark);
        head.rect(int(hx) + 1, int(hy) - 3, 7, 2, hc.dark);
        break;
    case Hat::Helmet:
    case Hat::HardHat: {
        head.ellipse(hx, hy - 2, 6, 5, hc.mid);
        skinBelow(hc.mid, int(hy) - 1);
        head.shade(hc.mid, hc.light, hc.dark);
        // The two helmets differ in the brim, which runs from -7 to +8 around the head's centre or
        // from -5 to +6, and in the lamp, which Hat::Helmet alone has.
        const int brim = f.hat == Hat::HardHat ? 8 : 6;
        head.hline(int(hx) - brim + 1, int(hx) + brim, int(hy) - 2, hc.dark);
        if (f.hat == Hat::Helmet) {
            head.disc(hx + 4, hy - 4.5, 1.7, pal::Gold3);
            head.plot(int(hx) + 4, int(hy) - 5, pal::White);
        }
        break;
    }
    case Hat::Pointed:
        // The base is flat at hy - 2, above the eyes, so this hat needs no skinBelow.
        head.polygon({{hx - 7, hy - 2}, {hx + 7, hy - 2}, {hx - 3, hy - 17}}, hc.mid);
        head.shade(hc.mid, hc.light, hc.dark);
        head.plot(int(hx) - 1, int(hy) - 8, pal::Gold3);
        head.hline(int(hx) - 7, int(hx) + 7, int(hy) - 2, hc.dark);
        break;
    case Hat::WideBrim:
    case Hat::Straw:
        head.ellipse(hx, hy - 4, 4.6, 3.4, hc.mid);
        head.rect(int(hx) - 8, int(hy) - 3, 17, 2, hc.mid);
        head.shade(hc.mid, hc.light, hc.dark);
        head.hline(int(hx) - 4, int(hx) + 4, int(hy) - 4, f.hat == Hat::Straw ? pal::Red1 : hc.dark);
        break;
    case Hat::Goggles:
        head.ellipse(hx - 1, hy - 4, 5.5, 3, hc.mid);
        head.shade(hc.mid, hc.light, hc.dark);
        break;
    }
    // The face goes on last, over hat shadows and all.
    if (f.hat == Hat::Goggles) {
        head.hline(int(hx) - 5, int(hx) + 4, int(hy) - 1, pal::Stone1);
        head.disc(hx + 3, hy - 0.5, 1.8, pal::Sky2);
        head.plot(int(hx) + 2, int(hy) - 1, pal::White);
    } else {
        head.plot(int(hx) + 3, int(hy), pal::Ink);
        head.plot(int(hx) + 3, int(hy) - 1, skin.dark);
        head.plot(int(hx) + 4, int(hy) - 1, skin.dark);
    }
    head.plot(int(hx) - 2, int(hy) + 1, skin.dark);  // ear
    if (f.beard) head.polygon({{hx - 2, hy + 2}, {hx + 6, hy + 2.5}, {hx + 4.5, hy + 8}, {hx + 1, hy + 9.5}, {hx - 2.5, hy + 6}}, f.beardColour);
    // A beard brings the moustache with it. Either one needs beardColour to be set.
    if (f.moustache || f.beard) {
        head.hline(int(hx) + 2, int(hx) + 6, int(hy) + 2, f.beardColour);
        head.plot(int(hx) + 2, int(hy) + 3, f.beardColour);
        head.plot(int(hx) + 6, int(hy) + 3, f.beardColour);
    }
    // Head and body are merged before the outline is made, so no ink line separates them.
    body.bitmap().blendBlit(head.bitmap(), 0, 0);
    stackOutlined(c, body);

    PixelCanvas held(c.width(), c.height());
    tool(held);
    stackOutlined(c, held);

    // The front arm follows the tool so that its hand closes over the shaft.
    PixelCanvas front(c.width(), c.height());
    front.thickLine(shoulderFrontX, shoulderY + 0.5, h1x, h1y, 3, f.shirt.mid);
    front.shade(f.shirt.mid, f.shirt.light, f.shirt.dark);
    front.disc(h1x, h1y, 1.8, skin.mid);
    stackOutlined(c, front);
}

// angle is in radians, unlike ArmPose's toolAngle in degrees. The shading addresses colours across
// the whole canvas, so pass a layer holding nothing else, such as the one drawFigure gives its
// tool.
void shovelTool(PixelCanvas& c, double gx, double gy, double angle, double length, const Ramp& metal) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    c.thickLine(gx - dx * 2, gy - dy * 2, gx + dx * length, gy + dy * length, 1.6, pal::Bark3);
    c.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    // A D-grip at the top, the blade at the end.
    c.thickLine(gx - dx * 3 - dy * 2, gy - dy * 3 + dx * 2, gx - dx * 3 + dy * 2, gy - dy * 3 - dx * 2, 1.4, pal::Bark2);
    // (dx, dy) points along the shaft and (px, py) across it. With angle 0, length 12 and the grip
    // at (20, 30), the blade starts at x = 32, is 7 wide there and ends in a tip at x = 41.
    const double bx = gx + dx * length, by = gy + dy * length, px = -dy, py = dx;
    c.polygon({{bx + px * 3.5, by + py * 3.5}, {bx + dx * 6 + px * 3, by + dy * 6 + py * 3}, {bx + dx * 9, by + dy * 9},
               {bx + dx * 6 - px * 3, by + dy * 6 - py * 3}, {bx - px * 3.5, by - py * 3.5}},
              metal.mid);
    c.shade(metal.mid, metal.light, metal.dark);
}

// turn is in radians. Three lines through the hub make six spokes, so the picture repeats after a
// turn of pi / 3. r must be greater than 2 to leave room inside the rim.
void wheel(PixelCanvas& c, double cx, double cy, double r, double turn, const Ramp& rim) {
    PixelCanvas w(c.width(), c.height());
    w.disc(cx, cy, r, rim.mid);
    w.shade(rim.mid, rim.light, rim.dark);
    w.disc(cx, cy, r - 2, rim.dark);
    for (int i = 0; i < 3; ++i) {
        const double a = turn + i * pi / 3;
        w.line(int(cx - std::cos(a) * (r - 2)), int(cy - std::sin(a) * (r - 2)), int(cx + std::cos(a) * (r - 2)),
               int(cy + std::sin(a) * (r - 2)), rim.light);
    }
    w.disc(cx, cy, 1.2, pal::Stone4);
    stackOutlined(c, w);
}

void tracks(PixelCanvas& c, int x, int y, int w, int h, int frame) {
    PixelCanvas t(c.width(), c.height());
    // The straight part lies between two round ends of diameter h, so w has to be at least h.
    t.rect(x + h / 2, y, w - h, h, pal::Stone1);
    t.disc(x + h / 2.0, y + h / 2.0, h / 2.0, pal::Stone1);
    t.disc(x + w - h / 2.0, y + h / 2.0, h / 2.0, pal::Stone1);
    // Treads that walk along the belt as it turns.
    for (int i = x + (frame % 3); i < x + w; i += 3) {
        // The opaque test skips the places where the rounded ends leave the top and bottom rows
        // empty.
        if (t.opaque(i, y)) t.plot(i, y, pal::Stone3);
        if (t.opaque(i, y + h - 1)) t.plot(i, y + h - 1, pal::Stone0);
    }
    // Rollers 6 pixels apart, as many as fit between the end centres: w = 30 and h = 8 give 22 / 6
    // + 1 = 4.
    for (int i = 0; i < (w - h) / 6 + 1; ++i) t.disc(x + h / 2.0 + i * 6, y + h / 2.0, h / 2.0 - 1.5, pal::Stone2);
    stackOutlined(c, t);
}

void box(PixelCanvas& c, int x, int y, int w, int h, const Ramp& paint) {
    PixelCanvas b(c.width(), c.height());
    b.rect(x, y, w, h, paint.mid);
    b.shade(paint.mid, paint.light, paint.dark, 2);
    stackOutlined(c, b);
}

// turn is in radians, and the picture repeats after 2 * pi / teeth.
void gear(PixelCanvas& c, double cx, double cy, double r, int teeth, double turn, const Ramp& metal) {
    PixelCanvas g(c.width(), c.height());
    for (int i = 0; i < teeth; ++i) {
        const double a = turn + i * 2 * pi / teeth;
        g.thickLine(cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, cx + std::cos(a) * r, cy + std::sin(a) * r,
                    std::max(1.5, r * 0.4), metal.mid);
    }
    // The disc reaches past the inner ends of the teeth at 0.6 r and joins them, so the shading
    // sees one piece. The minimum sizes keep teeth and hole visible on tiny gears: at r = 3 a
    // tooth is 1.5 thick instead of 1.2.
    g.disc(cx, cy, r * 0.75, metal.mid);
    g.shade(metal.mid, metal.light, metal.dark);
    // Punched after the shading, so the hole's edge gets no light or dark rim from it.
    g.disc(cx, cy, std::max(0.8, r * 0.25), pal::Clear);
    stackOutlined(c, g);
}

}  // namespace assetgen::art::kit
