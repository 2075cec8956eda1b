#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

// A four-pointed star: |dx|^½ + |dy|^½ <= r^½, graded white at the heart to
// gold at the tips.
void star(PixelCanvas& c, double cx, double cy, double r, bool diagonal) {
    if (r < 0.5) return;
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y) {
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (diagonal) {
                const double rx = (dx + dy) * std::numbers::sqrt2 / 2, ry = (dy - dx) * std::numbers::sqrt2 / 2;
                dx = rx;
                dy = ry;
            }
            const double v = (std::pow(std::abs(dx), 0.42) + std::pow(std::abs(dy), 0.42)) / std::pow(r, 0.42);
            if (v > 1.0) continue;
            const uint32_t col = v < 0.5 ? pal::White : (v < 0.78 ? pal::Gold3 : pal::Gold2);
            if ((c.at(x, y) & 0xFF) == 0 || col == pal::White || (col == pal::Gold3 && c.at(x, y) == pal::Gold2))
                c.plot(x, y, col);
        }
    }
}

void twinkle(PixelCanvas& c, int x, int y, int size) {
    if (size <= 0) return;
    if (size == 1) {
        c.plot(x, y, pal::White);
        return;
    }
    c.hline(x - size + 1, x + size - 1, y, pal::Gold3);
    c.vline(x, y - size + 1, y + size - 1, pal::Gold3);
    c.plot(x, y, pal::White);
}

}  // namespace

qp::Bitmap rock(int variant) {
    const bool grey = variant == 0;
    const int w = grey ? 8 : 7, h = grey ? 7 : 6;
    PixelCanvas c(w, h);
    const uint32_t base = grey ? pal::Stone2 : pal::Bark2;
    const uint32_t light = grey ? pal::Stone3 : pal::Bark3;
    const uint32_t dark = grey ? pal::Stone1 : pal::Bark1;
    if (grey) {
        c.polygon({{1, 2.5}, {3, 1}, {6, 1}, {7, 3.5}, {6, 6}, {2, 6}}, base);
    } else {
        c.polygon({{1, 2}, {4, 1}, {6, 2.5}, {5.5, 5}, {1, 5}}, base);
    }
    c.shade(base, light, dark);
    c.plot(grey ? 3 : 2, 2, grey ? pal::Stone4 : pal::Bark4);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap sparkle(int frame, int frames) {
    PixelCanvas c(32, 32);
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.0;
    // Centred on a pixel so the star's one-pixel rays run down a row and a column.
    const double cx = 15.5, cy = 15.5;
    // The flash swells fast, then shrinks slowly to a point.
    static constexpr double radius[8] = {5, 10, 13.5, 12, 9, 6, 3.5, 1.5};
    const double mainR = radius[std::clamp(int(std::lround(t * 7)), 0, 7)];
    // A faint dithered shock ring runs out ahead of the twinkles.
    if (t > 0.2 && t < 0.8) {
        const double rr = 5 + 13 * t;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (std::abs(d - rr) < 0.7 && PixelCanvas::bayer(x, y) < 1.0 - t) c.plot(x, y, pal::Gold2);
            }
    }
    star(c, cx, cy, mainR, false);
    star(c, cx, cy, mainR * 0.45, true);
    // Eight twinkles fly outwards, the diagonal ones a little behind.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4 + std::numbers::pi / 8;
        const double lag = (i % 2) ? 0.12 : 0.0;
        const double tt = std::max(0.0, t - lag);
        if (tt <= 0.0) continue;
        const double d = 5 + 10 * std::sqrt(tt);
        const int size = tt < 0.55 ? 2 : (tt < 0.9 ? 1 : 0);
        twinkle(c, int(std::floor(cx + std::cos(a) * d)), int(std::floor(cy + std::sin(a) * d)), size);
    }
    c.outline(pal::withAlpha(pal::Gold0, 200));
    return c.take();
}

}  // namespace assetgen::art
