/*
 * Paints a 320 x 480 portrait picture of a digging scene under a gold logo, working from back to
 * front on one canvas. The sky comes first, then hills, earth with grass, the shaft cut through
 * both, the logo, the captions and the miner, so each step may overwrite the ones before it and
 * reordering them changes the result. Shapes that need an outline, a cut edge or shading of their
 * own are built on a transparent scratch canvas of full size and blended in, because those passes
 * look at which pixels are opaque. The caller's font serves only the captions; the logo has its
 * own letter table.
 */
#include "assetgen/StartupPicture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assetgen/Art.h"
#include "assetgen/GlyphTable.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/PixelFont.h"
#include "assetgen/Rng.h"

namespace assetgen {

namespace {

constexpr int kW = 320, kH = 480;
constexpr int kSurface = 300;  // top of the grass

// The puffs are sized in multiples of scale around (x, y), so one shape serves near and far
// clouds.
void cloud(PixelCanvas& c, int x, int y, int scale) {
    PixelCanvas puff(kW, kH);
    const double s = scale;
    puff.ellipse(x, y, 7 * s, 3.5 * s, pal::White);
    puff.disc(x - 3 * s, y - 1.5 * s, 3.2 * s, pal::White);
    puff.disc(x + 2 * s, y - 2.5 * s, 3.8 * s, pal::White);
    puff.ellipse(x + 5.5 * s, y - 0.5 * s, 3 * s, 2.6 * s, pal::White);
    // Flat bottoms and a shaded underside.
    puff.rect(0, int(y + 2 * s), kW, kH, pal::Clear);
    // A white pixel turns Sky3 when the pixel int(s) + 1 rows below it is empty, so at scale 3 the
    // lowest four rows of each column are shaded. Recolouring in place is fine because the test
    // reads opacity, which Sky3 does not change.
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < kW; ++xx)
            if (puff.at(xx, yy) == pal::White && !puff.opaque(xx, yy + int(s) + 1)) puff.plot(xx, yy, pal::Sky3);
    c.bitmap().blendBlit(puff.bitmap(), 0, 0);
}

void sky(PixelCanvas& c) {
    c.gradientV(0, 0, kW, kSurface, {pal::Sky0, pal::Sky1, pal::Sky2, pal::Sky3, pal::Sky3});
    // Sun high on the left, where the light of every sprite comes from.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            // The halo thins outwards: at distance 22 about half the pixels are set, at 26 a
            // quarter, at 30 none. It starts three pixels outside the disc's radius of 19.
            const double d = std::hypot(x + 0.5 - 52, y + 0.5 - 52);
            if (d < 30 && d > 22 && PixelCanvas::bayer(x, y) < (30 - d) / 8 * 0.5) c.plot(x, y, pal::Sky3);
        }
    c.disc(52, 52, 19, pal::Gold3);
    c.ring(52, 52, 19, 2, pal::Gold2);
    c.disc(46, 46, 6, pal::White);
    cloud(c, 232, 58, 3);
    cloud(c, 286, 200, 2);
    cloud(c, 40, 228, 2);
    cloud(c, 150, 250, 1);
}

void hills(PixelCanvas& c) {
    // Far range: blue, jagged.
    for (int x = 0; x < kW; ++x) {
        // The sines add up to a height between 3 and 57. Snow starts above 44 and covers 0.6 of
        // the excess, so a height of 54 gets about six rows.
        const double h = 30 + 14 * std::sin(x * 0.045 + 1.0) + 9 * std::sin(x * 0.13) + 4 * std::sin(x * 0.37);
        c.vline(x, int(kSurface - h), kSurface, pal::Sky1);
        // Snow on the peaks, lit from the left.
        if (h > 44) c.vline(x, int(kSurface - h), int(kSurface - h + (h - 44) * 0.6), pal::Sky3);
    }
    // Near hills: dark green, round, with a dithered lit rim.
    for (int x = 0; x < kW; ++x) {
        const double h = 14 + 9 * std::sin(x * 0.028 + 2.2) + 5 * std::sin(x * 0.071 + 0.4);
        const int top = int(kSurface - h);
        c.vline(x, top, kSurface, pal::Leaf0);
        // This is the derivative of the height h above, so the two must change together. A
        // positive slope climbs to the right and faces the sun; the limit of -0.05 also lights the
        // nearly flat tops.
        const double slope = std::cos(x * 0.028 + 2.2) * 9 * 0.028 + std::cos(x * 0.071 + 0.4) * 5 * 0.071;
        if (slope > -0.05) {
            c.plot(x, top, pal::Leaf1);
            if (PixelCanvas::bayer(x, top + 1) < 0.5) c.plot(x, top + 1, pal::Leaf1);
        }
    }
}

void nugget(PixelCanvas& c, int x, int y) {
    c.rect(x, y, 3, 2, pal::Gold2);
    c.plot(x + 1, y - 1, pal::Gold2);
    c.plot(x, y, pal::Gold3);
    c.plot(x + 2, y + 1, pal::Gold1);
    // The frame's top edge runs through the bump at (x + 1, y - 1), so the bump is plotted again
    // afterwards and the outline closed one row above it.
    c.frame(x - 1, y - 1, 5, 4, pal::withAlpha(pal::Bark0, 255));
    c.plot(x + 1, y - 1, pal::Gold3);
    c.plot(x + 1, y - 2, pal::Bark0);
}

void gem(PixelCanvas& c, int x, int y) {
    PixelCanvas g(kW, kH);
    // Adding 0.0 makes the int coordinates doubles, since a braced point does not accept a
    // narrowing int.
    g.polygon({{x - 4.0, y + 0.0}, {x - 2.0, y - 3.0}, {x + 2.0, y - 3.0}, {x + 4.0, y + 0.0}, {x + 0.0, y + 5.0}}, pal::Gem1);
    g.polygon({{x - 2.0, y - 3.0}, {x + 0.0, y - 3.0}, {x - 1.0, y + 0.0}, {x - 4.0, y + 0.0}}, pal::Gem2);
    g.polygon({{x + 1.0, y + 0.0}, {x + 4.0, y + 0.0}, {x + 0.0, y + 5.0}}, pal::Gem0);
    g.outline(pal::Ink);
    g.plot(x - 2, y - 2, pal::White);
    c.bitmap().blendBlit(g.bitmap(), 0, 0);
}

// Deeper layers are the same dirt, shifted down the palette.
uint32_t deeper(uint32_t c, int layer) {
    if (layer == 0) return c;
    static constexpr uint32_t bark[] = {pal::Ink, pal::Bark0, pal::Bark1, pal::Bark2, pal::Bark3, pal::Bark4};
    static constexpr uint32_t rock[] = {pal::Ink, pal::Ink, pal::Stone0, pal::Stone1, pal::Stone2, pal::Stone3};
    static constexpr uint32_t stone[] = {pal::Stone0, pal::Stone1, pal::Stone2, pal::Stone3, pal::Stone4};
    for (int i = 0; i < 6; ++i) {
        if (bark[i] != c || i == 0) continue;
        if (layer == 1) return bark[i - 1];
        if (layer == 2) return rock[i];
        return rock[std::max(0, i - 2)];
    }
    for (int i = 1; i < 5; ++i)
        if (stone[i] == c && layer >= 2) return stone[std::max(0, i - (layer - 1))];
    return c;
}

void earth(PixelCanvas& c) {
    const qp::Bitmap dirt = art::dirtBand();
    const int top = kSurface + 4;
    const int layerTop[] = {top, 360, 416, 456};
    for (int y = top; y < kH; ++y) {
        int layer = 0;
        while (layer < 3 && y >= layerTop[layer + 1]) ++layer;
        for (int x = 0; x < kW; ++x) {
            // The three rows above a boundary mix in the next layer at 1/4, 1/2 and 3/4. For the
            // boundary at 360 those are rows 357, 358 and 359. The layer < 3 test also keeps
            // layerTop from being read past its end.
            int l = layer;
            // Dithered seams between layers.
            if (layer < 3 && y >= layerTop[layer + 1] - 3 && PixelCanvas::bayer(x, y) < (y - layerTop[layer + 1] + 4) / 4.0) ++l;
            c.plot(x, y, deeper(dirt.pixel(x % 64, (y - top) % 64), l));
        }
    }
    // The fixed seed puts the tufts in the same columns on each run. A tuft draws a second number
    // for its height, so adding or removing a draw moves all the tufts to its right.
    Rng rng(0x5A1A5);
    // Grass on top: a lit rim and tufts that break the straight edge.
    c.rect(0, kSurface, kW, 5, pal::Leaf1);
    c.hline(0, kW - 1, kSurface, pal::Leaf2);
    for (int x = 0; x < kW; ++x) {
        if (PixelCanvas::bayer(x, kSurface + 5) < 0.5) c.plot(x, kSurface + 5, pal::Leaf0);
        c.plot(x, kSurface + 4, pal::Leaf0);
        if (rng.next() < 0.22) {
            c.plot(x, kSurface - 1, pal::Leaf1);
            if (rng.next() < 0.5) c.plot(x, kSurface - 2, pal::Leaf2);
        }
    }
    for (auto [x, y] : {std::pair{30, 340}, {262, 332}, {120, 384}, {290, 398}, {70, 430}, {188, 436}}) nugget(c, x, y);
    gem(c, 36, 464);
    gem(c, 150, 470);
    gem(c, 286, 462);
}

// A shaft dug down from the surface with a ladder in it.
void shaft(PixelCanvas& c) {
    const int x0 = 214, x1 = 246, bottom = 412;
    c.rect(x0, kSurface, x1 - x0, bottom - kSurface, pal::Bark0);
    // The dither leaves the four leftmost columns plain Bark0, which makes that wall look lighter.
    c.dither(x0 + 4, kSurface, x1 - x0 - 4, bottom - kSurface, pal::Bark0, pal::Night, 0.5);
    c.vline(x0 - 1, kSurface, bottom, pal::Ink);
    c.vline(x1, kSurface, bottom, pal::Ink);
    c.hline(x0 - 1, x1, bottom, pal::Ink);
    // Timber frame every 28 px.
    for (int y = kSurface; y < bottom - 6; y += 28) {
        // A frame takes five rows including its ink shadow, and the loop's limit keeps the last
        // one, at 384, clear of the shaft's bottom line.
        c.rect(x0, y, x1 - x0, 4, pal::Bark2);
        c.hline(x0, x1 - 1, y, pal::Bark3);
        c.hline(x0, x1 - 1, y + 3, pal::Bark1);
        c.hline(x0, x1 - 1, y + 4, pal::Ink);
    }
    // Ladder.
    for (int lx : {x0 + 9, x0 + 21}) {
        c.vline(lx, kSurface - 14, bottom - 1, pal::Bark3);
        c.vline(lx + 1, kSurface - 14, bottom - 1, pal::Bark2);
    }
    for (int y = kSurface - 10; y < bottom; y += 7) c.hline(x0 + 11, x0 + 20, y, pal::Bark3);
    // Only the part standing above ground gets ink, on both sides of each two-pixel rail. It goes
    // over the rung ends there, so it has to follow the rungs.
    for (int lx : {x0 + 8, x0 + 11, x0 + 20, x0 + 23}) c.vline(lx, kSurface - 14, kSurface, pal::Ink);
    c.hline(x0 + 8, x0 + 11, kSurface - 15, pal::Ink);
    c.hline(x0 + 20, x0 + 23, kSurface - 15, pal::Ink);
    // A heap of dug earth beside it.
    PixelCanvas heap(kW, kH);
    heap.ellipse(272, kSurface + 1, 22, 9, pal::Bark3);
    // Cutting the lower half off before shading and outlining gives the heap a flat base that both
    // passes follow.
    heap.rect(240, kSurface + 1, 60, 20, pal::Clear);
    heap.shade(pal::Bark3, pal::Bark4, pal::Bark2, 2);
    heap.outline(pal::Ink);
    c.bitmap().blendBlit(heap.bitmap(), 0, 0);
}

// The logo's letters: bolder than the font, two-pixel stems.
struct LogoLetter {
    char ch;
    // Each row must hold seven characters, as title() reads seven columns without checking for the
    // terminator.
    const char* rows[7];
};
constexpr LogoLetter kLogo[] = {
    {'Q', {".XXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX.X.XX", "XX..XX.", ".XXX.XX"}},
    {'U', {"XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XXXXX."}},
    {'A', {".XXXXX.", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX", "XX...XX"}},
    {'R', {"XXXXXX.", "XX...XX", "XX...XX", "XXXXXX.", "XX.XX..", "XX..XX.", "XX...XX"}},
    {'V', {"XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XX.XX.", "..XXX..", "...X..."}},
    {'E', {"XXXXXXX", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XXXXXXX"}},
    {'L', {"XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XXXXXXX"}},
};

// The text may use only letters present in kLogo, because the lookup result is dereferenced
// unchecked.
void title(PixelCanvas& c, std::string_view text, int scale, int topY) {
    auto find = [](char ch) -> const LogoLetter& {
        return *std::find_if(std::begin(kLogo), std::end(kLogo), [&](const LogoLetter& l) { return l.ch == ch; });
    };
    // Seven cells plus one of spacing; the gap after the last letter is taken off again. Seven
    // letters at scale 5 give 7 * 40 - 5 = 275 pixels, starting at x = 22.
    const int advance = 8 * scale;
    const int width = int(text.size()) * advance - scale;
    PixelCanvas mask(kW, kH);
    int x = (kW - width) / 2;
    for (char ch : text) {
        const LogoLetter& l = find(ch);
        for (int r = 0; r < 7; ++r)
            for (int col = 0; col < 7; ++col)
                if (l.rows[r][col] == 'X') mask.rect(x + col * scale, topY + r * scale, scale, scale, pal::White);
        x += advance;
    }
    const int height = 7 * scale;
    // The letters stand on a block: a dark extrusion below, two outlines round both.
    PixelCanvas logo(kW, kH);
    // Copies of the mask go from the farthest down to the nearest, so the gold of offsets 1 to 3
    // covers the dark brown of 4 to 6 where they overlap.
    for (int d = 6; d >= 1; --d)
        for (int yy = 0; yy < kH; ++yy)
            for (int xx = 0; xx < kW; ++xx)
                if (mask.opaque(xx, yy - d)) logo.plot(xx, yy, d > 3 ? pal::Bark0 : pal::Gold0);
    for (int yy = 0; yy < kH; ++yy) {
        for (int xx = 0; xx < kW; ++xx) {
            if (!mask.opaque(xx, yy)) continue;
            // Runs from 0 on the top row to 1 on the bottom one. Between flat bands the next
            // colour takes over by dither: at scale 5, row 10 gives t = 0.29, so about 41% of its
            // pixels are already Gold2.
            const double t = double(yy - topY) / (height - 1);
            uint32_t col;
            if (t < 0.22) col = pal::Gold3;
            else if (t < 0.4) col = (t - 0.22) / 0.18 > PixelCanvas::bayer(xx, yy) ? pal::Gold2 : pal::Gold3;
            else if (t < 0.62) col = pal::Gold2;
            else if (t < 0.8) col = (t - 0.62) / 0.18 > PixelCanvas::bayer(xx, yy) ? pal::Gold1 : pal::Gold2;
            else col = pal::Gold1;
            logo.plot(xx, yy, col);
            // Bevel: a lit top edge and a dark bottom lip, one pixel each.
            if (!mask.opaque(xx, yy - 1)) logo.plot(xx, yy, pal::White);
            else if (!mask.opaque(xx, yy + 1)) logo.plot(xx, yy, pal::Gold0);
            else if (!mask.opaque(xx - 1, yy)) logo.plot(xx, yy, pal::Gold3);
        }
    }
    // The second pass goes round the ink of the first and so thickens it. Both must precede the
    // shadow, which is cast from the outlined shape.
    logo.outline(pal::Ink, true);
    logo.outline(pal::Ink, true);
    // A faint shadow thrown on the sky.
    for (int yy = 0; yy < kH; ++yy)
        for (int xx = 0; xx < kW; ++xx)
            if (logo.opaque(xx - 3, yy - 3) && !logo.opaque(xx, yy) && PixelCanvas::bayer(xx, yy) < 0.5)
                c.plot(xx, yy, pal::Sky0);
    c.bitmap().blendBlit(logo.bitmap(), 0, 0);
}

void centredText(PixelCanvas& c, const PixelFont& font, std::string_view text, int y, int scale, uint32_t tint) {
    font.drawText(c.bitmap(), (kW - font.textWidth(text, scale)) / 2, y, text, scale, tint);
}

}  // namespace

qp::Bitmap startupPicture(const PixelFont& font) {
    PixelCanvas c(kW, kH);
    sky(c);
    hills(c);
    earth(c);
    shaft(c);
    title(c, "QUARVEL", 5, 98);
    // A glint on the logo.
    c.bitmap().blendBlit(art::sparkle(2, 8), 262, 80);
    centredText(c, font, "DIG TO THE CORE", 156, 2, pal::White);
    // The miner, twice his size, at work beside the shaft.
    c.ellipse(164, kSurface + 1, 18, 2.5, pal::Leaf0);
    // Doubled to 64 pixels, the figure spans x 130 to 193, left of the shaft at 214, with his feet
    // at the grass line over the dark ellipse drawn just before.
    c.bitmap().blendBlit(art::miner(4, 6).scaledUp(2), 130, kSurface - 62);
    centredText(c, font, "LOADING...", 446, 2, pal::Cream1);
    return c.take();
}

}  // namespace assetgen
