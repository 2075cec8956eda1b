#include "assetgen/CombineArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art::combine {

namespace {

// A card seen small: a gem-blue face in a gold rim, lit from the top left.
void smallCard(PixelCanvas& dst, double cx, double cy, double lean) {
    PixelCanvas card(dst.width(), dst.height());
    const double w = 3.5, h = 5.5, c = std::cos(lean), s = std::sin(lean);
    auto at = [&](double x, double y) { return Point{cx + x * c - y * s, cy + x * s + y * c}; };
    card.polygon({at(-w, -h), at(w, -h), at(w, h), at(-w, h)}, pal::Gold1);
    card.polygon({at(-w + 1.5, -h + 1.5), at(w - 1.5, -h + 1.5), at(w - 1.5, h - 1.5), at(-w + 1.5, h - 1.5)},
                 pal::Gem1);
    card.shade(pal::Gold1, pal::Gold2, pal::Gold0);
    stackOutlined(dst, card);
}

// A plus-shaped glint, white at the heart.
void glint(PixelCanvas& c, int x, int y, int arm, uint32_t colour) {
    if (arm <= 0) {
        c.plot(x, y, colour);
        return;
    }
    c.hline(x - arm, x + arm, y, colour);
    c.vline(x, y - arm, y + arm, colour);
    c.plot(x, y, pal::White);
}

}  // namespace

qp::Bitmap combineIcon() {
    PixelCanvas c(22, 22);
    smallCard(c, 6.5, 13.5, -0.35);
    smallCard(c, 15.5, 13.5, 0.35);
    PixelCanvas spark(22, 22);
    glint(spark, 11, 4, 3, pal::Gold3);
    stackOutlined(c, spark);
    return c.take();
}

qp::Bitmap mergeFlash(int frame, int frames) {
    PixelCanvas c(kMergeSize, kMergeSize);
    const double cx = kMergeSize / 2.0, cy = kMergeSize / 2.0;
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.0;
    const double meet = 0.45;  // the sparks meet here; the flash follows

    if (t < meet) {
        // Two sparks on one spiral, half a turn apart, each trailing dots.
        const double u = t / meet;
        for (int k = 0; k < 2; ++k) {
            for (int trail = 3; trail >= 0; --trail) {
                const double v = std::max(0.0, u - trail * 0.07);
                const double r = 20 * (1 - v);
                const double a = k * std::numbers::pi + v * 1.6 * std::numbers::pi;
                const int x = int(std::floor(cx + std::cos(a) * r)), y = int(std::floor(cy + std::sin(a) * r));
                if (trail == 0) glint(c, x, y, 2, pal::Gold3);
                else c.plot(x, y, trail == 1 ? pal::Gold2 : pal::Gold1);
            }
        }
        // A glow gathers where they will meet.
        c.disc(cx, cy, 1 + 3 * u, pal::withAlpha(pal::Gold2, 160));
    } else {
        const double v = (t - meet) / (1 - meet);
        // The flash: a disc that swells at once, then shrinks to nothing.
        const double flashR = v < 0.25 ? 6 + 40 * v : std::max(0.0, 16 * (1 - v) / 0.75);
        if (flashR > 0.5) {
            c.disc(cx, cy, flashR, pal::Gold2);
            c.disc(cx, cy, flashR * 0.7, pal::Gold3);
            c.disc(cx, cy, flashR * 0.4, pal::White);
        }
        // The ring it throws, dithered away as it runs out.
        const double ringR = 8 + 16 * v;
        for (int y = 0; y < kMergeSize; ++y)
            for (int x = 0; x < kMergeSize; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (std::abs(d - ringR) < 1.0 && PixelCanvas::bayer(x, y) < 1.0 - v) c.plot(x, y, pal::Gem2);
            }
        // Glitter flung out along eight rays, smaller as it goes.
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4 + (i % 2) * 0.2;
            const double d = 6 + 16 * std::sqrt(v);
            const int arm = v < 0.5 ? 1 : 0;
            if (v > 0.92 && i % 2) continue;
            glint(c, int(std::floor(cx + std::cos(a) * d)), int(std::floor(cy + std::sin(a) * d)), arm,
                  pal::Gold3);
        }
    }
    c.outline(pal::withAlpha(pal::Gold0, 200));
    return c.take();
}

}  // namespace assetgen::art::combine
