#include "assetgen/IntroArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/Rng.h"

namespace assetgen {

namespace art {

namespace {

// Block letters for the names and their second lines: seven rows, two-cell
// stems, bolder than the font, in the manner of the game's own title.
struct BlockLetter {
    char ch;
    const char* rows[7];
};
constexpr BlockLetter kBlock[] = {
    {'W', {"XX...XX", "XX...XX", "XX...XX", "XX.X.XX", "XXXXXXX", "XXX.XXX", "XX...XX"}},
    {'E', {"XXXXXXX", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XXXXXXX"}},
    {'N', {"XX...XX", "XXX..XX", "XXXX.XX", "XX.XXXX", "XX..XXX", "XX...XX", "XX...XX"}},
    {'D', {"XXXXX..", "XX..XX.", "XX...XX", "XX...XX", "XX...XX", "XX..XX.", "XXXXX.."}},
    {'L', {"XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XXXXXXX"}},
    {'Z', {"XXXXXXX", ".....XX", "....XX.", "...XX..", "..XX...", ".XX....", "XXXXXXX"}},
    {'M', {"XX...XX", "XXX.XXX", "XXXXXXX", "XX.X.XX", "XX...XX", "XX...XX", "XX...XX"}},
    {'I', {"XXXXXX", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..", "XXXXXX"}},
    {'A', {".XXXXX.", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX", "XX...XX"}},
    {'G', {".XXXXX.", "XX...XX", "XX.....", "XX.XXXX", "XX...XX", "XX...XX", ".XXXXX."}},
    {'S', {".XXXXX.", "XX...XX", "XX.....", ".XXXXX.", ".....XX", "XX...XX", ".XXXXX."}},
};

const BlockLetter& block(char ch) {
    return *std::find_if(std::begin(kBlock), std::end(kBlock), [&](const BlockLetter& l) { return l.ch == ch; });
}

int blockColumns(char ch) { return int(std::string_view(block(ch).rows[0]).size()); }

// How a word of block letters is coloured: the face runs from `top` to
// `bottom` through `middle` (dithered between), its upper edge catches
// `bevel`, its lower lip is `lip`, and it stands `depth` pixels proud on an
// extrusion of `side`, darkening to `deep`.
struct BlockLook {
    uint32_t bevel, top, middle, bottom, lip, side, deep;
    int depth;
};

qp::Bitmap blockWord(std::string_view text, int scale, int gap, const BlockLook& look) {
    const int cell = 7 * scale;
    int width = -gap;
    for (char ch : text) width += blockColumns(ch) * scale + gap;
    const int pad = 2;
    const int w = width + 2 * pad, h = cell + look.depth + 2 * pad;
    PixelCanvas mask(w, h);
    int x = pad;
    for (char ch : text) {
        const BlockLetter& l = block(ch);
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < blockColumns(ch); ++col)
                if (l.rows[r][col] == 'X') mask.rect(x + col * scale, pad + r * scale, scale, scale, pal::White);
        x += blockColumns(ch) * scale + gap;
    }
    PixelCanvas word(w, h);
    for (int d = look.depth; d >= 1; --d)
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (mask.opaque(xx, yy - d)) word.plot(xx, yy, d > (look.depth + 1) / 2 ? look.deep : look.side);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (!mask.opaque(xx, yy)) continue;
            const double t = double(yy - pad) / (cell - 1);
            uint32_t c;
            if (t < 0.3) c = look.top;
            else if (t < 0.5) c = (t - 0.3) / 0.2 > PixelCanvas::bayer(xx, yy) ? look.middle : look.top;
            else if (t < 0.7) c = look.middle;
            else if (t < 0.85) c = (t - 0.7) / 0.15 > PixelCanvas::bayer(xx, yy) ? look.bottom : look.middle;
            else c = look.bottom;
            if (!mask.opaque(xx, yy - 1)) c = look.bevel;
            else if (!mask.opaque(xx, yy + 1)) c = look.lip;
            word.plot(xx, yy, c);
        }
    }
    word.outline(pal::Ink, true);
    return word.take();
}

// How much a surface faces the light (top left), from -1 to 1.
double facing(double dx, double dy) {
    const double d = std::hypot(dx, dy);
    return d < 1e-9 ? 0.0 : -(dx + dy) / (d * std::numbers::sqrt2);
}

// A second line in small block letters between two short gold rules, or
// with a small gem at each end.
qp::Bitmap secondLine(std::string_view text, const BlockLook& look, bool rules) {
    const qp::Bitmap word = blockWord(text, 2, 3, look);
    const int side = rules ? 30 : 14, ornament = side - 8;
    PixelCanvas c(word.width() + 2 * side, word.height());
    c.bitmap().blendBlit(word, side, 0);
    const int y = 8;  // the middle of the capitals
    for (int x0 : {2, side + word.width() + 6}) {
        PixelCanvas part(c.width(), c.height());
        if (rules) {
            part.hline(x0, x0 + ornament - 1, y - 1, look.top);
            part.hline(x0, x0 + ornament - 1, y, look.lip);
        } else {
            // A little cut gem, lit from the upper left.
            const int gx = x0 + ornament / 2 - 1;
            part.stamp(gx - 2, y - 3, {"..I..", ".IIi.", "Iiiij", ".ijj.", "..j.."}, paletteKey());
        }
        part.outline(pal::Ink, rules);
        c.bitmap().blendBlit(part.bitmap(), 0, 0);
    }
    return c.take();
}

constexpr int kBadgeSize = 112;
constexpr double kBadgeC = kBadgeSize / 2.0, kBadgeR = 54;

}  // namespace

qp::Bitmap wendleBadge() {
    PixelCanvas c(kBadgeSize, kBadgeSize);
    for (int y = 0; y < kBadgeSize; ++y) {
        for (int x = 0; x < kBadgeSize; ++x) {
            const double dx = x + 0.5 - kBadgeC, dy = y + 0.5 - kBadgeC;
            const double d = std::hypot(dx, dy);
            if (d > kBadgeR) continue;
            const double f = facing(dx, dy);
            if (d > 46) {
                // The rim: bright where it faces the light, dithered into its shadow.
                uint32_t col = pal::Gold1;
                if (f > 0.55) col = pal::Gold3;
                else if (f > 0.15) col = (f - 0.15) / 0.4 > PixelCanvas::bayer(x, y) ? pal::Gold3 : pal::Gold2;
                else if (f > -0.3) col = pal::Gold2;
                else if (f < -0.7) col = pal::Gold0;
                else col = (-0.3 - f) / 0.4 > PixelCanvas::bayer(x, y) ? pal::Gold1 : pal::Gold2;
                // A bevel line round the middle of the rim.
                if (d > 49.6 && d <= 50.8) col = f > 0 ? pal::Gold1 : pal::Gold3;
                c.plot(x, y, col);
            } else if (d > 44) {
                // The field sits below the rim: a dark groove, lit on the far side.
                c.plot(x, y, f > 0.2 ? pal::Night : pal::Sky0);
            } else {
                // The field: deep blue, darker toward the bottom, with the
                // reflection of the rim as a lit crescent on the upper left.
                uint32_t col = pal::Sky1;
                const double low = (dy - 8) / 30.0;
                if (low > 0) col = low > PixelCanvas::bayer(x, y) ? pal::Sky0 : pal::Sky1;
                if (d > 34 && d <= 41 && f > 0.45) col = pal::Sky2;
                else if (d > 31 && d <= 42 && f > 0.2 && PixelCanvas::bayer(x, y) < 0.5) col = pal::Sky2;
                c.plot(x, y, col);
            }
        }
    }
    // Twelve studs on the rim.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const int sx = int(std::floor(kBadgeC - 1 + std::cos(a) * 50));
        const int sy = int(std::floor(kBadgeC - 1 + std::sin(a) * 50));
        c.rect(sx, sy, 3, 3, pal::Gold1);
        c.plot(sx, sy, pal::Gold3);
        c.plot(sx + 1, sy, pal::Gold3);
        c.plot(sx, sy + 1, pal::Gold3);
        c.plot(sx + 2, sy + 2, pal::Gold0);
        c.plot(sx + 1, sy + 2, pal::Bark1);
        c.plot(sx + 2, sy + 1, pal::Bark1);
    }
    // A few stars in the field, the media's night sky.
    for (auto [x, y] : {std::pair{28, 40}, {82, 32}, {34, 76}, {78, 80}, {20, 58}, {92, 56}, {56, 20}})
        c.plot(x, y, pal::Sky3);
    for (auto [x, y] : {std::pair{81, 32}, {83, 32}, {82, 31}, {82, 33}}) c.plot(x, y, pal::Sky2);
    c.outline(pal::Ink);
    // The rim's glint.
    for (auto [x, y] : {std::pair{21, 21}, {20, 22}, {22, 20}, {19, 23}, {23, 19}}) c.plot(x, y, pal::White);
    return c.take();
}

qp::Bitmap wendleLetter() {
    // One bold stroke shape: two outer legs, a raised middle peak.
    const std::vector<Point> w = {{0, 0},   {11, 0},  {15, 17}, {19, 5},  {27, 5},  {31, 17}, {35, 0},
                                  {46, 0},  {37, 31}, {27, 31}, {23, 19}, {19, 31}, {9, 31}};
    constexpr double kScale = 1.6;
    constexpr int kW = 82, kH = 60;
    PixelCanvas letter(kW, kH);
    std::vector<Point> placed;
    for (const Point& p : w) placed.push_back({p.x * kScale + 2, p.y * kScale + 2});
    letter.polygon(placed, pal::Cream1);
    letter.shade(pal::Cream1, pal::White, pal::Cream0, 3);
    // The lower half of the strokes turns toward the shadow.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (letter.at(x, y) == pal::Cream1 && y > 34 && PixelCanvas::bayer(x, y) < (y - 34) / 14.0)
                letter.plot(x, y, pal::Cream0);
    letter.outline(pal::Ink, true);
    // Cast on the medallion below and to the right.
    PixelCanvas out(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (letter.opaque(x - 3, y - 4)) out.plot(x, y, pal::withAlpha(pal::Ink, 150));
    out.bitmap().blendBlit(letter.bitmap(), 0, 0);
    return out.take();
}

qp::Bitmap wendleFlash() {
    PixelCanvas c(kBadgeSize, kBadgeSize);
    c.disc(kBadgeC, kBadgeC, kBadgeR + 1, pal::White);
    return c.take();
}

qp::Bitmap wendleShine(int frame, int frames) {
    PixelCanvas c(kBadgeSize, kBadgeSize);
    // A broad band and a thin one after it run from the upper left to the
    // lower right, across the medallion only.
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.5;
    const double front = 44 + t * 156;
    for (int y = 0; y < kBadgeSize; ++y) {
        for (int x = 0; x < kBadgeSize; ++x) {
            if (std::hypot(x + 0.5 - kBadgeC, y + 0.5 - kBadgeC) > kBadgeR + 1) continue;
            const double s = front - (x + y);
            if (s >= 0 && s < 18) c.plot(x, y, pal::withAlpha(pal::White, s < 3 || s >= 15 ? 100 : 160));
            else if (s >= 23 && s < 27) c.plot(x, y, pal::withAlpha(pal::White, 100));
        }
    }
    return c.take();
}

qp::Bitmap wendleName() {
    return blockWord("WENDLE", 4, 4,
                     {pal::White, pal::White, pal::Cream1, pal::Cream0, pal::Bark4, pal::Sky0, pal::Night, 3});
}

qp::Bitmap wendleMedia() {
    return secondLine("MEDIA", {pal::Gold3, pal::Gold2, pal::Gold2, pal::Gold1, pal::Gold0, pal::Gold0, pal::Bark0, 1},
                      true);
}

qp::Bitmap zeloRock(int frame, int frames) {
    PixelCanvas c(64, 54);
    std::vector<Point> shape = {{6, 16}, {12, 6},  {22, 2},  {33, 3},  {42, 9},
                                {47, 21}, {45, 33}, {36, 40}, {14, 40}, {4, 32}};
    for (Point& p : shape) p = {p.x * 1.28, p.y * 1.28};
    c.polygon(shape, pal::Stone2);
    c.shade(pal::Stone2, pal::Stone3, pal::Stone1, 3);
    // Pits, facets and chips so it reads as stone, not a blob.
    Rng rng(0x2E10);
    for (int i = 0; i < 36; ++i) {
        const int x = rng.range(10, 52), y = rng.range(8, 45);
        if (c.at(x, y) != pal::Stone2) continue;
        c.plot(x, y, pal::Stone1);
        if (c.at(x - 1, y - 1) == pal::Stone2) c.plot(x - 1, y - 1, pal::Stone3);
    }
    c.line(18, 11, 31, 9, pal::Stone4);
    c.line(13, 18, 15, 13, pal::Stone4);
    c.line(38, 28, 51, 38, pal::Stone1);
    c.line(23, 41, 36, 45, pal::Stone1);
    c.line(12, 36, 20, 44, pal::Stone1);
    // Cracks spread from where the pick lands, the upper right.
    if (frame >= 1) {
        c.line(44, 8, 39, 17, pal::Ink);
        c.line(39, 17, 42, 25, pal::Ink);
        c.line(42, 25, 35, 33, pal::Ink);
        c.line(40, 18, 49, 22, pal::Stone0);
        c.plot(40, 17, pal::Stone4);
        c.plot(43, 25, pal::Stone4);
    }
    if (frame >= 2 && frames > 2) {
        c.line(35, 33, 28, 42, pal::Ink);
        c.line(28, 42, 31, 50, pal::Ink);
        c.line(35, 33, 21, 31, pal::Ink);
        c.line(21, 31, 13, 37, pal::Ink);
        c.line(39, 17, 26, 15, pal::Ink);
        // The gem inside shines through the widest cracks.
        for (auto [x, y] : {std::pair{38, 18}, {40, 23}, {37, 28}, {34, 33}, {31, 32}, {27, 16}, {33, 37}, {29, 41}})
            c.plot(x, y, pal::Gem2);
        for (auto [x, y] : {std::pair{39, 19}, {41, 24}, {36, 29}, {29, 40}, {23, 31}, {29, 16}, {22, 32}})
            c.plot(x, y, pal::Gem1);
    }
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap zeloPickaxe() {
    PixelCanvas c(50, 50);
    // The handle runs from the grip (lower right) up to the head (upper left).
    const double gx = ZELO_PICK_GRIP_X + 0.5, gy = ZELO_PICK_GRIP_Y + 0.5, tx = 15, ty = 15;
    PixelCanvas handle(50, 50);
    handle.thickLine(gx + 2, gy + 2, tx, ty, 3.6, pal::Bark3);
    handle.shade(pal::Bark3, pal::Bark4, pal::Bark1);
    // Leather wrap at the grip.
    for (int i = 0; i < 4; ++i) {
        const double s = 0.06 + i * 0.045;
        handle.thickLine(gx + (tx - gx) * s - 1.8, gy + (ty - gy) * s + 1.8, gx + (tx - gx) * s + 1.8,
                         gy + (ty - gy) * s - 1.8, 1, pal::Red0);
    }
    c.bitmap().blendBlit(handle.bitmap(), 0, 0);
    // The head: a crescent across the tip, points swept back toward the grip.
    PixelCanvas head(50, 50);
    const double dx = (tx - gx), dy = (ty - gy);
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, px = -uy, py = ux;
    const double span = 16;
    for (int i = -160; i <= 160; ++i) {
        const double s = i / 160.0;
        const double back = 6.5 * s * s;
        const double hx = tx + px * s * span - ux * back, hy = ty + py * s * span - uy * back;
        head.disc(hx, hy, 0.8 + 2.3 * (1.0 - std::abs(s)), pal::Stone3);
    }
    head.shade(pal::Stone3, pal::Stone4, pal::Stone1, 2);
    head.disc(tx - ux * 0.5, ty - uy * 0.5, 2.6, pal::Stone1);
    head.disc(tx - ux * 0.5 - 0.7, ty - uy * 0.5 - 0.7, 1.1, pal::Stone2);
    c.bitmap().blendBlit(head.bitmap(), 0, 0);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap zeloShard(int variant) {
    PixelCanvas c(14, 12);
    if (variant == 0) c.polygon({{1, 5}, {5, 1}, {12, 2}, {12, 9}, {5, 11}}, pal::Stone2);
    else c.polygon({{1, 2}, {9, 1}, {12, 7}, {4, 10}}, pal::Stone2);
    c.shade(pal::Stone2, pal::Stone3, pal::Stone1);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap zeloGem() {
    PixelCanvas c(44, 44);
    const double cx = 22, cy = 22;
    auto octagon = [&](double r) {
        std::vector<Point> pts;
        for (int i = 0; i < 8; ++i) {
            const double a = std::numbers::pi / 8 + i * std::numbers::pi / 4;
            pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
        }
        return pts;
    };
    // Eight facets round the table, each as bright as it faces the light.
    const std::vector<Point> outer = octagon(20.5), inner = octagon(11);
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        const double mx = (outer[i].x + outer[j].x) / 2 - cx, my = (outer[i].y + outer[j].y) / 2 - cy;
        const double f = facing(mx, my);
        const uint32_t col = f > 0.5 ? pal::Gem2 : (f > -0.3 ? pal::Gem1 : pal::Gem0);
        c.polygon({outer[i], outer[j], inner[j], inner[i]}, col);
    }
    // The table, lit on its upper left half, with the facet lines scored in.
    c.polygon(inner, pal::Gem1);
    c.polygon({inner[4], inner[5], inner[6], inner[7], inner[0]}, pal::Gem2);
    for (int i = 0; i < 8; ++i)
        c.line(int(inner[i].x), int(inner[i].y), int(outer[i].x), int(outer[i].y), pal::Gem0);
    c.outline(pal::Ink);
    // Sparkles on the edge and the table.
    for (auto [x, y] : {std::pair{12, 13}, {13, 12}, {13, 13}, {11, 14}, {14, 11}, {19, 16}, {20, 16}})
        c.plot(x, y, pal::White);
    c.plot(29, 31, pal::Gem2);
    return c.take();
}

qp::Bitmap zeloLetter(char letter) {
    const char s[2] = {letter, 0};
    switch (letter) {
        case 'Z':
            return blockWord(s, 5, 0,
                             {pal::Red2, pal::Red2, pal::Red1, pal::Red1, pal::Red0, pal::Red0, pal::Bark0, 4});
        case 'E':
            return blockWord(s, 5, 0,
                             {pal::Gold3, pal::Gold2, pal::Gold2, pal::Gold1, pal::Gold0, pal::Gold0, pal::Bark0, 4});
        default:
            return blockWord(s, 5, 0,
                             {pal::Leaf2, pal::Leaf2, pal::Leaf1, pal::Leaf1, pal::Leaf0, pal::Leaf0, pal::Ink, 4});
    }
}

qp::Bitmap zeloGames() {
    return secondLine("GAMES",
                      {pal::White, pal::Cream1, pal::Cream1, pal::Cream0, pal::Bark3, pal::Stone1, pal::Stone0, 1}, false);
}

qp::Bitmap zeloBurst() {
    PixelCanvas c(56, 56);
    const double cx = 28, cy = 28;
    // Long rays on the axes, short ones between, a white heart.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        const double len = i % 2 ? 16 : 27, half = i % 2 ? 2.5 : 4;
        const double ux = std::cos(a), uy = std::sin(a), px = -uy, py = ux;
        c.polygon({{cx + px * half, cy + py * half}, {cx + ux * len, cy + uy * len}, {cx - px * half, cy - py * half}},
                  pal::Gold3);
        c.thickLine(cx, cy, cx + ux * len * 0.7, cy + uy * len * 0.7, 1, pal::White);
    }
    c.disc(cx, cy, 8, pal::Gold3);
    c.disc(cx, cy, 6, pal::White);
    c.outline(pal::withAlpha(pal::Gold1, 200));
    return c.take();
}

qp::Bitmap zeloDust() {
    PixelCanvas c(28, 16);
    c.disc(8, 9, 5, pal::Stone3);
    c.disc(15, 7, 6.5, pal::Stone3);
    c.disc(21, 10, 4.5, pal::Stone3);
    c.rect(0, 13, 28, 3, pal::Clear);
    c.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    c.outline(pal::Stone1);
    return c.take();
}

}  // namespace art

Synth wendleSound() {
    using Wave = Synth::Wave;
    auto note = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    Synth s(2.4);
    // The landing: a soft low thump and a burst of air.
    Synth::Tone thump;
    thump.wave = Wave::Triangle;
    thump.freq = 150;
    thump.freqEnd = 45;
    thump.env = {0.002, 0.18, 0, 0.05};
    s.tone(0, 0.2, 0.9, thump);
    Synth::Noise air;
    air.cutoff = 3000;
    air.cutoffEnd = 500;
    air.env = {0.002, 0.12, 0, 0.06};
    s.noise(0, 0.14, 0.35, air, 0x3E1D);
    // A quick rise to the chord: E major, up two octaves.
    const int run[] = {64, 68, 71, 76};
    for (int i = 0; i < 4; ++i) {
        Synth::Tone t;
        t.wave = Wave::Square;
        t.duty = 0.25;
        t.freq = note(run[i]);
        t.env = {0.003, 0.1, 0.35, 0.08};
        s.tone(0.05 + i * 0.07, 0.09, 0.35, t);
    }
    // The held chord, bell-like, with a slow vibrato and an octave shimmer.
    for (int n : {76, 80, 83, 88}) {
        Synth::Tone bell;
        bell.wave = Wave::Triangle;
        bell.freq = note(n);
        bell.vibratoDepth = 0.12;
        bell.vibratoRate = 5;
        bell.vibratoDelay = 0.3;
        bell.env = {0.004, 0.5, 0.35, 0.9};
        s.tone(0.33, 0.9, 0.32, bell);
        Synth::Tone sparkle;
        sparkle.wave = Wave::Square;
        sparkle.duty = 0.125;
        sparkle.freq = note(n + 12);
        sparkle.env = {0.002, 0.25, 0.05, 0.5};
        s.tone(0.33, 0.5, 0.08, sparkle);
    }
    Synth::Noise shimmer;
    shimmer.highPass = true;
    shimmer.cutoff = 7000;
    shimmer.env = {0.05, 0.6, 0.1, 0.5};
    s.noise(0.33, 0.9, 0.08, shimmer, 0x5EED);
    s.echo(0.16, 0.35, 0.3, false);
    s.normalise(0.8);
    s.fadeEdges(0.004);
    return s;
}

}  // namespace assetgen
