#include "assetgen/EnhanceArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art::enhance {

namespace {

// A plus-shaped spark of the given arm length.
void spark(PixelCanvas& c, int x, int y, int arm, uint32_t tip, uint32_t heart) {
    if (arm <= 0) {
        c.plot(x, y, heart);
        return;
    }
    c.hline(x - arm, x + arm, y, tip);
    c.vline(x, y - arm, y + arm, tip);
    c.plot(x, y, heart);
}

}  // namespace

qp::Bitmap enhanceIcon() {
    PixelCanvas c(22, 22);
    // The card, leaning on the lower left.
    PixelCanvas card(22, 22);
    card.rect(3, 8, 11, 12, pal::Sky1);
    card.shade(pal::Sky1, pal::Sky2, pal::Sky0);
    card.rect(5, 10, 7, 8, pal::Sky0);
    card.rect(6, 11, 5, 6, pal::Gem1);
    stackOutlined(c, card);
    // The arrow rising out of it.
    PixelCanvas arrow(22, 22);
    arrow.polygon({{15.5, 2}, {21, 8.5}, {17.5, 8.5}, {17.5, 18}, {13.5, 18}, {13.5, 8.5}, {10, 8.5}}, pal::Gold2);
    arrow.shade(pal::Gold2, pal::Gold3, pal::Gold0);
    stackOutlined(c, arrow);
    c.plot(15, 1, pal::White);
    c.plot(20, 3, pal::Gold3);
    return c.take();
}

qp::Bitmap enhanceBurst(int frame, int frames) {
    constexpr int n = kBurstSize;
    PixelCanvas c(n, n);
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.0;
    const double cx = n / 2.0, cy = n / 2.0;

    // The flash: swells in the first third, then thins to nothing, dithered
    // from white at the heart to gold at its rim.
    const double flash = t < 0.3 ? 6 + 40 * t : std::max(0.0, 18 * (1 - (t - 0.3) / 0.5));
    if (flash > 0.5) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / flash;
                if (d > 1) continue;
                const double fade = t < 0.3 ? 1.0 : 1 - (t - 0.3) / 0.5;
                if (PixelCanvas::bayer(x, y) > fade * (1.2 - d)) continue;
                c.plot(x, y, d < 0.45 ? pal::White : d < 0.75 ? pal::Gold3 : pal::Gold2);
            }
    }

    // The ring of light runs out and breaks up.
    if (t > 0.1 && t < 0.75) {
        const double r = 8 + 36 * (t - 0.1);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (std::abs(d - r) < 1.0 && PixelCanvas::bayer(x, y) < 1.1 - t * 1.3) c.plot(x, y, pal::Gold3);
            }
    }

    // Twelve sparks thrown out on two rings, cooling as they go.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6 + (i % 2 ? 0.2 : 0);
        const double lag = (i % 3) * 0.06;
        const double tt = std::clamp((t - lag) / (1 - lag), 0.0, 1.0);
        if (tt <= 0) continue;
        const double d = 6 + (i % 2 ? 20 : 26) * std::sqrt(tt);
        const int x = int(std::floor(cx + std::cos(a) * d)), y = int(std::floor(cy + std::sin(a) * d));
        const int arm = tt < 0.35 ? 2 : tt < 0.7 ? 1 : 0;
        const uint32_t tip = tt < 0.5 ? pal::Gold3 : tt < 0.8 ? pal::Gold2 : pal::Gold1;
        const uint32_t heart = tt < 0.6 ? pal::White : pal::Gold2;
        spark(c, x, y, arm, tip, heart);
    }
    c.outline(pal::withAlpha(pal::Gold0, 170));
    return c.take();
}

}  // namespace assetgen::art::enhance
