/*
 * Draws two kinds of pixel art in code: relic pictures and the animated backs of graded cards. A
 * relic's word is looked up in a table of drawing functions, and the chosen one paints a blank
 * canvas whose bitmap is then returned. Most relics build each part on a scratch canvas, shade it
 * and stack it with an ink outline, so the order of the stacking calls decides what lies in front.
 * Details painted straight onto the target after that get no outline. The card back instead works
 * out a colour for each pixel from its distance to the edge, then adds studs, a jewel and twinkles
 * by grade.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

using std::numbers::pi;
// Scratch canvases for relic parts use this same size, so a part's coordinates are also its place
// in the finished picture.
constexpr int kSize = 24;

// The ramps list their colours as dark, mid, light, the field order of Ramp.
const Ramp kGold{pal::Gold1, pal::Gold2, pal::Gold3};
const Ramp kIron{pal::Stone1, pal::Stone2, pal::Stone3};
const Ramp kDark{pal::Night, pal::Stone0, pal::Stone1};
const Ramp kWood{pal::Bark1, pal::Bark2, pal::Bark3};
const Ramp kLeather{pal::Bark0, pal::Bark1, pal::Bark2};

// Reorders the ramp: Ramp stores dark, mid, light, while shade takes mid, light, dark. The part
// must therefore be painted in the ramp's mid colour first.
void fillShaded(PixelCanvas& c, const Ramp& m) { c.shade(m.mid, m.light, m.dark); }

void glint(PixelCanvas& c, int x, int y) {
    c.plot(x, y, pal::White);
    c.plot(x + 1, y, pal::White);
    c.plot(x, y + 1, pal::White);
}

// Covers one pixel each way from (x, y). Only the first pair names its type, because the list's
// element type is deduced from it and the bare braces convert to that.
void twinkle(PixelCanvas& c, int x, int y) {
    c.plot(x, y, pal::White);
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) c.plot(x + dx, y + dy, pal::Gold3);
}

void pickaxe(PixelCanvas& c) {
    // The angle points up and to the right, as y runs down: the 13-pixel handle goes from (5.5,
    // 19.5) to about (14.7, 10.3).
    drawPickaxe(c, 5.5, 19.5, -pi / 4, 13);
    // Rust over the head: orange-brown with a few specks of bare metal.
    c.recolour(pal::Stone3, pal::Bark2);
    c.recolour(pal::Stone4, pal::Red2);
    c.recolour(pal::Stone2, pal::Bark1);
    // Must follow the recolouring, which would otherwise turn these Stone3 specks to rust as well.
    // The pattern is fixed by position: (12, 8) gives 84 + 24 = 108, a multiple of 9, so a rusted
    // pixel there becomes bare metal.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (c.at(x, y) == pal::Bark2 && (x * 7 + y * 3) % 9 == 0) c.plot(x, y, pal::Stone3);
    // The pickaxe comes without an outline and is drawn straight onto the target, so the ink is
    // added here, after the last colour change.
    c.outline(pal::Ink);
}

void lamp(PixelCanvas& c) {
    // A soft glow behind, dithered out from the flame.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's centre. The level falls from 0.7 at the flame to 0 at ten
            // pixels: at d = 5 it is 0.35, so only pixels whose bayer threshold is below 0.35 are
            // lit.
            const double d = std::hypot(x + 0.5 - 12, y + 0.5 - 10);
            if (d < 10 && (1 - d / 10) * 0.7 > PixelCanvas::bayer(x, y)) c.plot(x, y, pal::withAlpha(pal::Gold3, 120));
        }
    // The carrying ring goes down before the body, so the cap covers its lower part.
    c.ring(12, 3, 2.5, 1, pal::Gold1);
    PixelCanvas body(kSize, kSize);
    body.rect(8, 5, 8, 2, kGold.mid);
    body.rect(9, 7, 6, 7, pal::Sky3);
    body.rect(7, 14, 10, 8, kGold.mid);
    body.rect(6, 21, 12, 2, kGold.dark);
    body.shade(kGold.mid, kGold.light, kGold.dark);
    body.hline(7, 16, 17, kGold.dark);
    stackOutlined(c, body);
    // Posts and flame go on after the body is stacked, so no ink closes round them inside the
    // glass.
    c.vline(9, 7, 13, pal::Gold1);
    c.vline(14, 7, 13, pal::Gold1);
    c.disc(12, 11, 1.6, pal::Gold2);
    c.plot(12, 9, pal::Gold3);
    c.plot(12, 10, pal::White);
    c.plot(12, 11, pal::White);
}

void charm(PixelCanvas& c) {
    // A horseshoe hung from a red thread, points up for luck.
    c.line(12, 0, 7, 6, pal::Red1);
    c.line(12, 0, 17, 6, pal::Red1);
    PixelCanvas shoe(kSize, kSize);
    shoe.ring(12, 13, 8, 3.2, kGold.mid);
    // Opens the top of the ring between the arms. Both cuts come before shading and outlining, so
    // that light and ink follow the open shape.
    for (int y = 0; y < 12; ++y)
        for (int x = 9; x < 16; ++x) shoe.plot(x, y, pal::Clear);
    // Trims the tips level at row 6, where the two threads end.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < kSize; ++x) shoe.plot(x, y, pal::Clear);
    fillShaded(shoe, kGold);
    stackOutlined(c, shoe);
    for (auto [x, y] : {std::pair{5, 11}, {5, 15}, {18, 11}, {18, 15}, {9, 19}, {14, 19}}) c.plot(x, y, pal::Gold0);
}

void gauntlet(PixelCanvas& c) {
    // A riveted iron fist seen from the side: a flared cuff, the back of the
    // hand, four curled fingers down the front and the thumb over them.
    PixelCanvas cuff(kSize, kSize);
    cuff.polygon({{1, 11}, {9, 9.5}, {10, 22}, {1, 23}}, kIron.mid);
    fillShaded(cuff, kIron);
    cuff.vline(5, 11, 21, kIron.dark);
    stackOutlined(c, cuff);
    PixelCanvas hand(kSize, kSize);
    hand.ellipse(13, 13, 6, 7, kIron.mid);
    fillShaded(hand, kIron);
    stackOutlined(c, hand);
    PixelCanvas fingers(kSize, kSize);
    // The centres are 3.4 apart and each finger is 3.8 high, so they overlap slightly and are
    // outlined as one group. The thumb is stacked later to lie over them.
    for (int i = 0; i < 4; ++i) fingers.ellipse(18.5, 7.5 + i * 3.4, 3.2, 1.9, kIron.mid);
    fillShaded(fingers, kIron);
    stackOutlined(c, fingers);
    PixelCanvas thumb(kSize, kSize);
    thumb.ellipse(14, 17, 4.5, 2.2, kIron.mid);
    fillShaded(thumb, kIron);
    stackOutlined(c, thumb);
    for (auto [x, y] : {std::pair{3, 13}, {3, 20}, {8, 12}, {8, 20}, {11, 8}}) c.plot(x, y, pal::Stone4);
}

void feather(PixelCanvas& c) {
    PixelCanvas f(kSize, kSize);
    for (int i = 0; i <= 20; ++i) {
        const double s = i / 20.0;
        // The radius grows from 0.8 at the quill end to about 4.2 near the middle and closes to
        // about 1.3; the factor 0.95 stops the sine short of zero and leaves the tip blunt.
        f.disc(5 + 14 * s, 20 - 17 * s, 0.8 + 3.4 * std::sin(s * pi * 0.95), pal::Bark3);
    }
    f.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    // Barred like a hawk's: dark bands across the vane, a pale tip.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Empty pixels must stay clear, or the bars would fill the square and the outline
            // would follow that instead of the vane.
            if (!f.opaque(x, y)) continue;
            const double along = (x - y) * 0.7;
            // Adding 40, a multiple of the period, keeps the value positive, since fmod takes the
            // sign of its first argument and x - y can reach -23. With x - y = 0 the remainder is
            // 0 and the pixel is dark; with 2 it is 1.4 and stays plain.
            if (std::fmod(along + 40, 4.0) < 1.2) f.plot(x, y, pal::Bark1);
            // Equivalent to x - y > 12. It runs after the bars so that the tip covers them.
            if (x + (kSize - y) > 36) f.plot(x, y, pal::Cream1);
        }
    stackOutlined(c, f);
    c.line(3, 22, 19, 3, pal::Cream0);
}

void idol(PixelCanvas& c) {
    PixelCanvas s(kSize, kSize);
    s.ellipse(12, 7, 5.5, 5, kGold.mid);
    s.rect(8, 11, 8, 8, kGold.mid);
    s.rect(6, 19, 12, 3, kGold.mid);
    s.rect(5, 13, 3, 4, kGold.mid);
    s.rect(16, 13, 3, 4, kGold.mid);
    // Head, body, arms and base share one canvas, so they are shaded and outlined as a single
    // casting.
    fillShaded(s, kGold);
    stackOutlined(c, s);
    c.plot(10, 7, pal::Red1);
    c.plot(14, 7, pal::Red1);
    c.hline(10, 14, 10, pal::Gold1);
    c.hline(8, 15, 15, pal::Gold1);
    glint(c, 8, 4);
}

void glove(PixelCanvas& c) {
    // The golden glove, open palm, sparkling.
    PixelCanvas g(kSize, kSize);
    g.rect(7, 10, 10, 9, kGold.mid);
    // Fingers start at x = 7, 9, 12 and 14, which leaves column 11 open between the middle two.
    // The outer two start two rows lower, and all four reach down into the palm.
    for (int i = 0; i < 4; ++i) g.rect(7 + i * 2 + (i > 1), 3 + (i == 0 || i == 3) * 2, 2, 8, kGold.mid);
    g.thickLine(7, 15, 3, 10, 2.2, kGold.mid);  // thumb
    g.rect(8, 19, 8, 4, pal::Red1);           // the cuff
    fillShaded(g, kGold);
    // The cuff is a second material on the same canvas, so it needs its own shading call with its
    // own base colour.
    g.shade(pal::Red1, pal::Red2, pal::Red0);
    stackOutlined(c, g);
    twinkle(c, 19, 4);
    twinkle(c, 20, 15);
    c.plot(3, 5, pal::White);
}

void drum(PixelCanvas& c) {
    PixelCanvas d(kSize, kSize);
    d.rect(4, 12, 16, 9, pal::Red1);
    d.ellipse(12, 21, 8, 2.5, pal::Red1);
    d.shade(pal::Red1, pal::Red2, pal::Red0);
    // The skin is painted after the shading, over the top of the barrel, and stays one flat
    // colour.
    d.ellipse(12, 12, 8, 2.5, pal::Cream1);
    d.hline(4, 19, 14, pal::Gold2);
    d.hline(4, 19, 21, pal::Gold2);
    for (int x = 5; x < 19; x += 3) d.line(x, 15, x + 2, 20, pal::Cream0);
    stackOutlined(c, d);
    PixelCanvas sticks(kSize, kSize);
    sticks.thickLine(3, 2, 17, 11, 1.4, pal::Bark3);
    sticks.thickLine(21, 2, 7, 11, 1.4, pal::Bark3);
    sticks.disc(3, 2, 1.4, pal::Cream1);
    sticks.disc(21, 2, 1.4, pal::Cream1);
    stackOutlined(c, sticks);
}

void spyglass(PixelCanvas& c) {
    // Three brass draws from the eyepiece (lower left) to the lens (upper
    // right), leather round the widest, rings at the joints.
    const double ax = 3.5, ay = 20.5, bx = 20.5, by = 3.5;
    // (ux, uy) is the unit vector from eyepiece to lens, used both to place the draws and to
    // measure along the tube.
    const double len = std::hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
    PixelCanvas s(kSize, kSize);
    const double widths[] = {3.4, 4.6, 5.8};
    for (int i = 0; i < 3; ++i) {
        const double t0 = i / 3.0, t1 = (i + 1) / 3.0;
        s.thickLine(ax + ux * len * t0, ay + uy * len * t0, ax + ux * len * t1, ay + uy * len * t1, widths[i], kGold.mid);
    }
    fillShaded(s, kGold);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!s.opaque(x, y)) continue;
            // Projects the pixel onto the axis: 0 at the eyepiece, 1 at the lens. Pixel (16, 7)
            // gives about 0.76, inside the leather grip. The rings lie at the thirds, where the
            // width changes.
            const double along = ((x + 0.5 - ax) * ux + (y + 0.5 - ay) * uy) / len;
            if (along > 0.72 && along < 0.9) s.plot(x, y, (x + y) % 3 ? kLeather.mid : kLeather.dark);
            if (std::abs(along - 1.0 / 3) < 0.035 || std::abs(along - 2.0 / 3) < 0.035) s.plot(x, y, kGold.dark);
        }
    stackOutlined(c, s);
    c.plot(20, 4, pal::Sky3);
    c.plot(21, 4, pal::White);
    c.plot(20, 3, pal::Sky3);
}

void anvil(PixelCanvas& c) {
    PixelCanvas a(kSize, kSize);
    a.polygon({{1, 11}, {6, 10}, {23, 10}, {23, 14}, {17, 15}, {15, 18}, {19, 21}, {19, 23}, {5, 23}, {5, 21}, {9, 18}, {7, 15}, {4, 14}},
              kDark.mid);
    fillShaded(a, kDark);
    a.hline(6, 22, 10, pal::Stone2);
    stackOutlined(c, a);
    // The hammer resting on it.
    PixelCanvas h(kSize, kSize);
    // The head fills rows 3 to 9, directly above the anvil's face at row 10.
    h.thickLine(4, 7, 15, 7, 1.6, pal::Bark3);
    h.rect(15, 3, 5, 7, pal::Stone3);
    h.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    stackOutlined(c, h);
}

void nugget(PixelCanvas& c) {
    PixelCanvas n(kSize, kSize);
    // Overlapping discs merge into one lump before shading, so the light falls across the whole
    // nugget.
    for (auto [x, y, r] : {std::tuple{9.0, 13.0, 6.0}, {15.0, 11.0, 5.5}, {13.0, 17.0, 5.0}, {17.0, 17.0, 3.5}, {7.0, 17.0, 3.5}})
        n.disc(x, y, r, kGold.mid);
    fillShaded(n, kGold);
    // Facets: a few darker pits and lit bumps.
    for (auto [x, y] : {std::pair{11, 15}, {16, 14}, {8, 18}, {14, 19}}) n.plot(x, y, kGold.dark);
    for (auto [x, y] : {std::pair{13, 9}, {7, 11}, {15, 16}}) n.plot(x, y, kGold.light);
    stackOutlined(c, n);
    glint(c, 8, 9);
    twinkle(c, 20, 6);
}

void oilCan(PixelCanvas& c) {
    PixelCanvas spout(kSize, kSize);
    spout.thickLine(14, 10, 22, 2, 1.3, kIron.mid);
    // Stacked before the body, which then hides the foot of the spout.
    stackOutlined(c, spout);
    PixelCanvas body(kSize, kSize);
    body.ellipse(10, 16, 7.5, 6.5, kIron.mid);
    body.rect(8, 8, 5, 4, kIron.mid);
    fillShaded(body, kIron);
    // Band and dent follow the shading so that they keep their flat colours.
    body.rect(3, 15, 15, 3, pal::Red1);
    body.ellipse(13, 13, 1.6, 1.2, kIron.dark);  // the dent
    stackOutlined(c, body);
    c.ring(3, 12, 3, 1.2, kIron.dark);
    c.plot(6, 11, pal::White);
    c.plot(22, 3, pal::Gold1);
}

void horn(PixelCanvas& c) {
    // A curved war horn, mouthpiece at the lower left, bell up at the right,
    // bound with brass and slung on a leather strap.
    auto path = [](double t) { return Point{3 + 16 * t, 19 - 14 * std::sin(t * pi * 0.5)}; };
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const Point a = path(0.15), b = path(0.9);
        // The strap runs between two points of the horn and hangs below that chord by 3 pixels at
        // its ends and 10 in the middle. It is drawn first, so the horn covers it where they
        // cross.
        const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t + std::sin(t * pi) * 7 + 3;
        c.rect(int(x), int(y), 1, 2, pal::Bark1);
    }
    PixelCanvas h(kSize, kSize);
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const Point p = path(t);
        // The radius widens with the square of t, from 0.9 to 4.9, which keeps the tube slim for
        // long and flares it at the bell.
        h.disc(p.x, p.y, 0.9 + 4 * t * t, t < 0.22 ? pal::Bark3 : pal::Cream1);
    }
    h.shade(pal::Cream1, pal::White, pal::Cream0);
    for (double t : {0.45, 0.75}) {
        // A second point slightly further on gives the curve's direction; turned a quarter, it
        // lays the band across the horn. The half-width w is 0.1 more than the horn's radius
        // there, so the band reaches both edges.
        const Point p = path(t), q = path(t + 0.02);
        const double dx = q.x - p.x, dy = q.y - p.y, d = std::hypot(dx, dy);
        const double w = 1 + 4 * t * t;
        h.thickLine(p.x - dy / d * w, p.y + dx / d * w, p.x + dy / d * w, p.y - dx / d * w, 1.3, kGold.mid);
    }
    stackOutlined(c, h);
    const Point end = path(1.0);
    c.ellipse(end.x + 0.5, end.y + 0.5, 1.6, 3.2, pal::Bark1);
}

void hourglass(PixelCanvas& c) {
    PixelCanvas g(kSize, kSize);
    g.polygon({{6, 4}, {18, 4}, {13, 12}, {18, 20}, {6, 20}, {11, 12}}, pal::Sky3);
    g.polygon({{8.5, 15.5}, {15.5, 15.5}, {17, 19.5}, {7, 19.5}}, pal::Gold2);
    g.polygon({{8.5, 6.5}, {15.5, 6.5}, {13, 10}, {11, 10}}, pal::Gold2);
    g.vline(12, 11, 16, pal::Gold3);
    g.plot(8, 5, pal::White);
    stackOutlined(c, g);
    // The frame is stacked last, so its caps and posts overlap the edges of the glass.
    PixelCanvas f(kSize, kSize);
    f.rect(3, 1, 18, 3, kWood.mid);
    f.rect(3, 20, 18, 3, kWood.mid);
    f.rect(4, 4, 2, 16, kWood.mid);
    f.rect(18, 4, 2, 16, kWood.mid);
    fillShaded(f, kWood);
    stackOutlined(c, f);
}

void orb(PixelCanvas& c) {
    PixelCanvas b(kSize, kSize);
    b.disc(12, 10, 8, pal::Gem1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (b.at(x, y) != pal::Gem1) continue;
            // Distance from a light point up and left of the ball's centre: within 3.5 it is
            // bright, beyond 8.5 it is dithered dark, which leaves a shadow along the lower right.
            const double d = std::hypot(x + 0.5 - 9.5, y + 0.5 - 7.5);
            if (d < 3.5) b.plot(x, y, pal::Gem2);
            else if (d > 8.5 && PixelCanvas::bayer(x, y) < 0.6) b.plot(x, y, pal::Gem0);
        }
    stackOutlined(c, b);
    glint(c, 8, 5);
    PixelCanvas stand(kSize, kSize);
    stand.polygon({{6, 23}, {8, 17.5}, {16, 17.5}, {18, 23}}, kGold.mid);
    fillShaded(stand, kGold);
    stackOutlined(c, stand);
}

using Drawer = void (*)(PixelCanvas&);

// The picture's word: "cardLamp01" draws a lamp.
const std::map<std::string, Drawer>& relics() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Keys are matched exactly, including case.
    static const std::map<std::string, Drawer> m = {
        {"Pickaxe", pickaxe}, {"Lamp", lamp},         {"Charm", charm},     {"Gauntlet", gauntlet}, {"Feather", feather},
        {"Idol", idol},       {"Glove", glove},       {"Drum", drum},       {"Spyglass", spyglass}, {"Anvil", anvil},
        {"Nugget", nugget},   {"OilCan", oilCan},     {"Horn", horn},       {"Hourglass", hourglass}, {"Orb", orb},
    };
    return m;
}

}  // namespace

qp::Bitmap artifactPicture(const std::string& kind) {
    PixelCanvas c(kSize, kSize);
    const auto& table = relics();
    auto it = table.find(kind);
    if (it == table.end()) {
        std::fprintf(stderr, "quarvel-assetgen: no drawing for the artifact \"%s\", drawing an orb\n", kind.c_str());
        // The fallback is used without another check, so the table must keep its "Orb" entry.
        it = table.find("Orb");
    }
    it->second(c);
    return c.take();
}

qp::Bitmap cardBack(int grade, int frame, int frames) {
    struct Look {
        Ramp frame;
        // Colours the moving streak on the frame, and below grade S also the jewels and the arms
        // of the twinkles.
        uint32_t shine;
        uint32_t field;  // the colour behind the picture, fading to night at the edges
    };
    // One row per grade, F to S, in index order; the clamp below keeps any grade inside the table.
    static constexpr Look looks[] = {
        {{pal::Stone1, pal::Stone2, pal::Stone3}, pal::Stone4, pal::Stone1},
        {{pal::Leaf0, pal::Leaf1, pal::Leaf2}, pal::Leaf2, pal::Leaf0},
        {{pal::Sky0, pal::Sky1, pal::Sky2}, pal::Sky3, pal::Sky0},
        {{pal::Red0, pal::Red1, pal::Red2}, pal::Red2, pal::Red0},
        {{pal::Gem0, pal::Gem1, pal::Gem2}, pal::White, pal::Gem0},
        {{pal::Gold0, pal::Gold1, pal::Gold2}, pal::Gold3, pal::Bark1},
        {{pal::Gold1, pal::Gold2, pal::Gold3}, pal::White, pal::Sky0},
    };
    const int g = std::clamp(grade, 0, 6);
    const Look& look = looks[g];
    constexpr int w = 32, h = 40, border = 3;
    PixelCanvas c(w, h);
    const double t = frames > 0 ? double(frame) / frames : 0.0;
    // The shine runs along x + y during the first half of the loop.
    const double sweep = -12 + t * 2 * (w + h + 24);
    auto inShine = [&](int x, int y, double width) { return std::abs(x + y - sweep) < width; };
    // Prismatic S: the inlay colour walks the ramps.
    static constexpr uint32_t prism[] = {pal::Red2, pal::Gold3, pal::Leaf2, pal::Sky2, pal::Gem2};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The ring number counted from the nearest edge: 0 is ink, 1 to 3 the frame, 4 ink
            // again, and 5 onward the field.
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            // True when the right or bottom edge is nearest, ties included; these are the sides
            // away from the light.
            const bool far = (w - 1 - x == d) || (h - 1 - y == d);
            uint32_t col;
            if (d == 0) {
                col = pal::Ink;
            } else if (d <= border) {
                col = d == 1 ? (far ? look.frame.dark : look.frame.light) : look.frame.mid;
                // The legendary frame's middle runs through every colour in turn.
                if (g == 6 && d == 2) col = prism[((x + y) / 5 + frame) % 5];
                // The inner ring swaps light and dark relative to the outer one, so the frame
                // looks like a raised moulding.
                if (d == border && far) col = look.frame.light;
                if (d == border && !far) col = look.frame.dark;
                // Tested last, so the streak also passes over the prismatic ring.
                if (inShine(x, y, 2.2)) col = look.shine;
            } else if (d == border + 1) {
                col = pal::Ink;
            } else if (g >= 5 && d == border + 2 && (x + y) % 2 == 0) {
                col = look.frame.dark;  // a fine inner rule on the top grades
            } else {
                // The field: dark, lit in the middle where the picture sits.
                const double r = std::hypot((x + 0.5 - w / 2.0) / 1.0, (y + 0.5 - h / 2.0) / 1.25);
                const double glow = std::clamp(1.0 - r / 16.0, 0.0, 1.0);
                // The factor 1.8 widens the lit middle: at r = 12 glow is 0.25 and the level
                // compared with the dither is 0.45.
                col = glow * 1.8 > PixelCanvas::bayer(x, y) ? look.field : pal::Night;
                if (inShine(x, y, 1.0) && PixelCanvas::bayer(x, y) < 0.5) col = look.frame.light;
            }
            c.plot(x, y, col);
        }
    }
    // Studs at the corners from grade D up; jewels from B up.
    if (g >= 2) {
        for (auto [x, y] : {std::pair{1, 1}, {w - 4, 1}, {1, h - 4}, {w - 4, h - 4}}) {
            c.rect(x, y, 3, 3, g >= 4 ? pal::Ink : look.frame.dark);
            // At grade S the left studs share one colour and the right studs another, since x + y
            // leaves 2 on the left and 4 on the right when divided by 5.
            c.plot(x + 1, y + 1, g >= 4 ? (g == 6 ? prism[(frame + x + y) % 5] : look.shine) : look.frame.light);
        }
    }
    // A jewel at the head of the frame from grade C up.
    if (g >= 3) {
        c.rect(w / 2 - 2, 0, 4, 4, pal::Ink);
        c.rect(w / 2 - 1, 1, 2, 2, g == 6 ? prism[frame % 5] : look.shine);
        c.plot(w / 2 - 1, 1, pal::White);
    }
    // Twinkles in the field from grade C up, more for higher grades.
    if (g >= 3) {
        const int count = g - 2;
        for (int i = 0; i < count; ++i) {
            // Each twinkle runs five frames apart from the one before, and max keeps the modulus
            // from being zero. It shows for four frames: a point, two with arms, then a point
            // again.
            const int phase = (frame + i * 5) % std::max(frames, 1);
            if (phase > 3) continue;
            // Gives x from 7 to 24 and y from 7 to 32, so even the arms stay inside the field.
            // Grade C's single twinkle sits at (16, 22).
            const int x = 7 + (i * 11 + g * 3) % 18, y = 7 + (i * 17 + g * 5) % 26;
            const uint32_t col = g == 6 ? prism[i % 5] : look.shine;
            c.plot(x, y, pal::White);
            if (phase == 1 || phase == 2) {
                c.plot(x - 1, y, col);
                c.plot(x + 1, y, col);
                c.plot(x, y - 1, col);
                c.plot(x, y + 1, col);
            }
        }
    }
    // Done last, because the border loop has inked these pixels; clearing them rounds the card's
    // corners.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) c.plot(x, y, pal::Clear);
    return c.take();
}

}  // namespace assetgen::art
