/*
 * Draws each icon in layers on a small pixel canvas: first the ground, then the symbol and marks
 * over it, and last the finished bitmap is taken from the canvas. Parts that need their own
 * shading are built on a separate canvas of the same size and then stacked on the main one, so the
 * order of stacking decides what covers what. Round grounds are computed pixel by pixel from the
 * distance to the centre and the direction of the light. Colours are packed with alpha in the
 * lowest byte.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

// The framed icons: skill tiles, active-skill medallions and achievement
// medals, each a symbol on a ground that says what kind of icon it is.
namespace assetgen::art {

namespace {

using std::numbers::pi;

// The palette colour's stand-in on the stone ramp, by brightness: the look
// of a thing that cannot be used just now.
uint32_t toStone(uint32_t c) {
    // Fully transparent pixels stay as they are, so greying never fills in the background.
    if ((c & 0xFF) == 0) return c;
    const double r = (c >> 24) & 0xFF, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF;
    const double lum = 0.3 * r + 0.55 * g + 0.15 * b;
    const uint32_t ramp[] = {pal::Ink, pal::Stone0, pal::Stone1, pal::Stone2, pal::Stone3, pal::Stone4};
    // The weights add up to 1, so lum runs from 0 to 255. A mid grey of 128 gives 3.2 and picks
    // Stone2; from 200 upwards the result is 5 or more, and the clamp keeps 255, which gives 6,
    // inside the ramp.
    const int i = std::clamp(int(lum / 256 * 6.4), 0, 5);
    return pal::withAlpha(ramp[i], c & 0xFF);
}

void greyOut(qp::Bitmap& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) b.setPixel(x, y, toStone(b.pixel(x, y)));
}

// A square tile with clipped corners, lit from the top left.
void tile(PixelCanvas& c, int x, int y, int size, const Ramp& ground, uint32_t rim, uint32_t rimShadow) {
    c.gradientV(x, y, size, size, {ground.mid, ground.mid, ground.dark});
    c.hline(x, x + size - 1, y, rim);
    c.vline(x, y, y + size - 1, rim);
    c.hline(x, x + size - 1, y + size - 1, rimShadow);
    c.vline(x + size - 1, y, y + size - 1, rimShadow);
    c.hline(x + 1, x + size - 2, y + 1, ground.light);
    c.vline(x + 1, y + 1, y + size - 2, ground.light);
    // The corners are cleared last because the rim lines have just been drawn through them.
    for (auto [cx, cy] : {std::pair{x, y}, {x + size - 1, y}, {x, y + size - 1}, {x + size - 1, y + size - 1}})
        c.plot(cx, cy, pal::Clear);
}

}  // namespace

qp::Bitmap skillIcon(Symbol s, const Ramp& ramp, int position, bool grantsActive, bool bought) {
    PixelCanvas c(24, 24);
    if (bought) {
        // A 22-pixel tile at (1, 1) leaves a one-pixel margin in the 24-pixel canvas for the ink
        // outline.
        tile(c, 1, 1, 22, ramp, pal::Gold3, pal::Gold1);
    } else {
        tile(c, 1, 1, 22, {pal::Night, pal::Stone1, pal::Stone2}, pal::Stone3, pal::Stone0);
    }
    c.outline(pal::Ink);
    c.bitmap().blendBlit(symbol(s), 4, 2);
    // Pips along the bottom count the skill's place in the worker's list.
    const int pips = std::clamp(position + 1, 1, 5);
    const int x0 = 3;
    for (int i = 0; i < pips; ++i) {
        c.rect(x0 + i * 3, 19, 2, 2, bought ? pal::Gold3 : pal::Stone3);
        c.plot(x0 + i * 3 + 1, 20, bought ? pal::Gold1 : pal::Stone2);
    }
    if (grantsActive) {
        // The bolt has its own canvas so that shading it cannot touch the tile or the symbol. It
        // is shown whether or not the skill is bought.
        PixelCanvas badge(24, 24);
        badge.polygon({{20.5, 1}, {16.5, 7}, {19, 7}, {17.5, 11.5}, {22.5, 5}, {20, 5}, {22, 1}}, pal::Gold2);
        badge.shade(pal::Gold2, pal::Gold3, pal::Gold1);
        stackOutlined(c, badge);
    }
    if (bought) {
        // A tick in the corner: this one is owned.
        c.stamp(17, 15,
                {
                    ".....#",
                    "....#V",
                    "#..#V#",
                    "V##V#.",
                    "#VV#..",
                    ".##...",
                },
                paletteKey());
    }
    return c.take();
}

qp::Bitmap skillLock() {
    PixelCanvas c(24, 24);
    tile(c, 1, 1, 22, {pal::Ink, pal::Night, pal::Stone0}, pal::Stone1, pal::Ink);
    c.outline(pal::Ink);
    PixelCanvas shackle(24, 24);
    shackle.ring(12, 9.5, 4.6, 1.8, pal::Stone3);
    // Clearing everything from row 10 down turns the ring into an arch. The lock's body starts on
    // that same row and is stacked afterwards, closing the gap.
    for (int y = 10; y < 24; ++y)
        for (int x = 0; x < 24; ++x) shackle.plot(x, y, pal::Clear);
    shackle.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    stackOutlined(c, shackle);
    PixelCanvas body(24, 24);
    body.rect(6, 10, 12, 9, pal::Gold1);
    body.shade(pal::Gold1, pal::Gold2, pal::Gold0);
    // The keyhole is inked after the body has been shaded; it fills columns 11 and 12 from row 12
    // to row 16.
    body.rect(11, 12, 2, 3, pal::Ink);
    body.plot(11, 15, pal::Ink);
    body.plot(12, 15, pal::Ink);
    body.rect(11, 16, 2, 1, pal::Ink);
    stackOutlined(c, body);
    return c.take();
}

qp::Bitmap activeSkillIcon(Symbol s, const Ramp& ramp, bool ready) {
    PixelCanvas c(30, 30);
    const double cx = 15, cy = 15;
    // The face: lit from the top left, dithered into its shadow.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > 14) continue;
            // Positive towards the top left, negative towards the bottom right, with extremes near
            // 1.41 either way. At the top right and bottom left it is about 0, which gives the rim
            // its middle gold.
            const double facing = -(dx + dy) / (d + 1e-9);
            if (d > 11.6) {
                c.plot(x, y, facing > 0.3 ? pal::Gold3 : (facing < -0.3 ? pal::Gold0 : pal::Gold1));
            } else if (d > 10.6) {
                c.plot(x, y, pal::Ink);
            } else {
                // The level is near 0.5 at the centre and drifts further from it towards the edge,
                // so the dither thins out into plain mid tone at the top left and plain dark at
                // the bottom right.
                const double level = 0.5 + 0.5 * facing * (d / 10.6);
                c.plot(x, y, level > PixelCanvas::bayer(x, y) ? ramp.mid : ramp.dark);
            }
        }
    // A glint on the rim.
    c.plot(8, 5, pal::White);
    c.plot(7, 6, pal::White);
    c.outline(pal::Ink);
    c.bitmap().blendBlit(symbol(s), 7, 7);
    // Greying comes last so that the rim, glint and symbol all turn to stone along with the face.
    if (!ready) greyOut(c.bitmap());
    return c.take();
}

namespace {

// Digits and the few letters of goal labels, 3x5 each.
const char* tinyGlyph(char ch) {
    switch (ch) {
    case '0': return "####.##.##.####";
    case '1': return ".#.##..#..#.###";
    case '2': return "###..#####..###";
    case '3': return "###..#.##..####";
    case '4': return "#.##.####..#..#";
    case '5': return "####..###..####";
    case '6': return "####..####.####";
    case '7': return "###..#..#.#..#.";
    case '8': return "####.#####.####";
    case '9': return "####.####..####";
    case 'K': return "#.##.###.#.##.#";
    case 'M': return "#.########.##.#";
    case 'B': return "##.#.###.#.###.";
    case 'T': return "###.#..#..#..#.";
    case 'F': return "####..##.#..#..";
    case 'E': return "####..##.#..###";
    case 'D': return "##.#.##.##.###.";
    case 'C': return ".###..#..#...##";
    case 'A': return ".#.#.#####.##.#";
    case 'S': return ".###...#...###.";
    case 'x': return "...#.#.#.#.#...";
    default: return nullptr;
    }
}

// Three pixels a character plus a gap, without a gap after the last: "10K" is 11 wide.
int tinyWidth(const std::string& text) { return text.empty() ? 0 : int(text.size()) * 4 - 1; }

void tinyText(PixelCanvas& c, int x, int y, const std::string& text, uint32_t colour) {
    for (char ch : text) {
        if (const char* g = tinyGlyph(ch))
            for (int i = 0; i < 15 && g[i]; ++i)
                if (g[i] == '#') c.plot(x + i % 3, y + i / 3, colour);
        // The pen moves on even when there is no glyph, so an unknown character leaves a blank
        // cell and the text still matches tinyWidth().
        x += 4;
    }
}

}  // namespace

qp::Bitmap achievementIcon(Symbol s, int metal, const std::string& label) {
    struct Metal {
        uint32_t dark, mid, light;
    };
    static constexpr Metal metals[] = {
        {pal::Bark1, pal::Bark3, pal::Bark4},     // bronze
        {pal::Stone2, pal::Stone3, pal::Stone4},  // silver
        {pal::Gold1, pal::Gold2, pal::Gold3},     // gold
        {pal::Gem0, pal::Gem1, pal::Gem2},        // diamond
        {pal::Red0, pal::Red1, pal::Red2},        // ruby
    };
    const Metal& m = metals[std::clamp(metal, 0, 4)];
    PixelCanvas c(36, 36);
    // Ribbon tails first, under the medal.
    PixelCanvas ribbon(36, 36);
    const uint32_t band[2][2] = {{pal::Red1, pal::Red0}, {pal::Sky1, pal::Sky0}};
    // Symbols with even values get the red ribbon, odd ones the blue.
    const auto& rb = band[int(s) % 2];
    ribbon.polygon({{9, 20}, {16, 22}, {13, 35}, {10.5, 32}, {7, 34}}, rb[0]);
    ribbon.polygon({{27, 20}, {20, 22}, {23, 35}, {25.5, 32}, {29, 34}}, rb[0]);
    ribbon.shade(rb[0], rb[0], rb[1]);
    stackOutlined(c, ribbon);
    // The medal: a scalloped rim around a dark field.
    PixelCanvas medal(36, 36);
    const double cx = 18, cy = 15;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            const double ang = std::atan2(dy, dx);
            // Twelve scallops: the edge swings between 12.5 and 14.3 pixels from the centre, which
            // still leaves the top row free for the outline.
            const double edge = 13.4 + 0.9 * std::cos(ang * 12);
            if (d > edge) continue;
            const double facing = -(dx + dy) / (d + 1e-9);
            if (d > 10.4) {
                medal.plot(x, y, facing > 0.3 ? m.light : (facing < -0.35 ? m.dark : m.mid));
            } else if (d > 9.4) {
                // Light and dark are swapped against the rim, so this inner ring reads as a step
                // down into the field.
                medal.plot(x, y, facing > 0 ? m.dark : m.light);
            } else {
                medal.plot(x, y, (0.35 + 0.3 * facing) > PixelCanvas::bayer(x, y) ? pal::Sky0 : pal::Night);
            }
        }
    stackOutlined(c, medal);
    c.plot(10, 6, pal::White);
    c.plot(9, 7, pal::White);
    c.bitmap().blendBlit(symbol(s), 10, 6);
    // The goal on a scroll across the foot of the medal.
    if (!label.empty()) {
        // Two pixels of margin on each side of the text: "10K" makes a scroll 15 wide starting at
        // column 11. Eight characters make 35, the longest label whose scroll fits the 36-pixel
        // canvas.
        const int w = tinyWidth(label) + 4, x0 = 18 - w / 2;
        PixelCanvas scroll(36, 36);
        scroll.rect(x0, 27, w, 7, pal::Cream1);
        scroll.hline(x0, x0 + w - 1, 33, pal::Cream0);
        stackOutlined(c, scroll);
        // Written straight onto the main canvas after stacking, so the tiny letters get no outline
        // of their own.
        tinyText(c, x0 + 2, 28, label, pal::Red0);
    }
    return c.take();
}

}  // namespace assetgen::art
