#include "assetgen/BonusArt.h"

#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art::bonus {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A gear of eight teeth around a hub with a hole, shaded from the top left.
void gear(PixelCanvas& c, double cx, double cy, double r, uint32_t mid, uint32_t light, uint32_t dark) {
    PixelCanvas g(c.width(), c.height());
    g.disc(cx, cy, r * 0.78, mid);
    for (int t = 0; t < 8; ++t) {
        const double a = t * kPi / 4;
        const double tx = cx + std::cos(a) * r * 0.82, ty = cy + std::sin(a) * r * 0.82;
        g.thickLine(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, tx, ty, r * 0.42, mid);
    }
    g.shade(mid, light, dark);
    g.disc(cx, cy, r * 0.3, pal::Clear);
    g.outline(pal::Ink);
    c.bitmap().blendBlit(g.bitmap(), 0, 0);
}

// A fat arrow, pointing up or down, centred on x, its head at y0 (up) or y1.
void arrow(PixelCanvas& c, double x, int y0, int y1, bool up, uint32_t mid, uint32_t light, uint32_t dark) {
    PixelCanvas a(c.width(), c.height());
    const double head = 5;
    if (up) {
        a.polygon({{x - 5.5, y0 + head + 0.5}, {x, double(y0)}, {x + 5.5, y0 + head + 0.5}}, mid);
        a.rect(int(x - 2.5), int(y0 + head), 5, y1 - y0 - int(head), mid);
    } else {
        a.polygon({{x - 5.5, y1 - head - 0.5}, {x, double(y1)}, {x + 5.5, y1 - head - 0.5}}, mid);
        a.rect(int(x - 2.5), y0, 5, y1 - y0 - int(head), mid);
    }
    a.shade(mid, light, dark);
    a.outline(pal::Ink, true);
    c.bitmap().blendBlit(a.bitmap(), 0, 0);
}

}  // namespace

qp::Bitmap goldChest() {
    constexpr int w = 32, h = 32;
    PixelCanvas c(w, h);
    // The chest sits low; its lid stands open behind the heap.
    PixelCanvas lid(w, h);
    lid.rect(3, 4, 26, 8, pal::Bark1);
    lid.shade(pal::Bark1, pal::Bark2, pal::Bark0);
    lid.hline(3, 28, 8, pal::Bark0);
    lid.outline(pal::Ink);
    c.bitmap().blendBlit(lid.bitmap(), 0, 0);
    // The heap of coins over the rim.
    PixelCanvas heap(w, h);
    heap.ellipse(16, 17, 13, 6, pal::Gold1);
    heap.shade(pal::Gold1, pal::Gold2, pal::Gold0);
    for (auto [x, y] : {std::pair{9, 15}, {14, 13}, {20, 14}, {24, 17}, {12, 18}, {18, 17}}) {
        heap.disc(x, y, 2.2, pal::Gold2);
        heap.plot(x - 1, y - 1, pal::Gold3);
    }
    heap.outline(pal::Ink);
    c.bitmap().blendBlit(heap.bitmap(), 0, 0);
    // The box in front.
    PixelCanvas box(w, h);
    box.rect(2, 19, 28, 11, pal::Bark2);
    box.shade(pal::Bark2, pal::Bark3, pal::Bark1);
    box.hline(3, 28, 24, pal::Bark1);
    box.rect(2, 19, 28, 2, pal::Gold2);
    box.rect(13, 22, 6, 5, pal::Gold2);
    box.plot(15, 24, pal::Ink);
    box.plot(16, 24, pal::Ink);
    box.outline(pal::Ink);
    c.bitmap().blendBlit(box.bitmap(), 0, 0);
    // A glint on the heap.
    c.plot(14, 11, pal::White);
    c.plot(13, 11, pal::Gold3);
    c.plot(15, 11, pal::Gold3);
    c.plot(14, 10, pal::Gold3);
    return c.take();
}

qp::Bitmap damageChange(bool perClick, bool up) {
    constexpr int w = 30, h = 24;
    PixelCanvas c(w, h);
    const qp::Bitmap sign = perClick ? damagePerClickIcon() : damagePerSecondIcon();
    c.bitmap().blendBlit(sign.resizedNearest(sign.width() * 5 / 4, sign.height() * 5 / 4), 0, 2);
    if (up)
        arrow(c, 24, 2, 21, true, pal::Leaf1, pal::Leaf2, pal::Leaf0);
    else
        arrow(c, 24, 2, 21, false, pal::Red1, pal::Red2, pal::Red0);
    return c.take();
}

qp::Bitmap equipmentInactive() {
    constexpr int w = 28, h = 28;
    PixelCanvas c(w, h);
    gear(c, 12, 12, 11, pal::Stone2, pal::Stone3, pal::Stone1);
    // A round pause sign over the gear's lower right.
    PixelCanvas sign(w, h);
    sign.disc(20, 20, 6.5, pal::Sky1);
    sign.shade(pal::Sky1, pal::Sky2, pal::Sky0);
    sign.rect(17, 17, 2, 7, pal::White);
    sign.rect(21, 17, 2, 7, pal::White);
    sign.outline(pal::Ink);
    c.bitmap().blendBlit(sign.bitmap(), 0, 0);
    return c.take();
}

qp::Bitmap equipmentDestroyed() {
    constexpr int w = 28, h = 28;
    PixelCanvas whole(w, h);
    gear(whole, 14, 14, 12, pal::Stone2, pal::Stone3, pal::Stone1);
    // Split along a jagged line; the right half drops and tilts away.
    PixelCanvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const int cut = 13 + ((y / 3) % 2 == 0 ? 1 : -1);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = whole.at(x, y);
            if (!(p & 0xFF)) continue;
            if (x < cut) {
                c.plot(x, y, p);
            } else if (x + 2 < w && y + 2 < h) {
                c.plot(x + 2, y + 2, p);
            }
        }
    }
    // Sparks out of the break.
    for (auto [x, y] : {std::pair{15, 3}, {17, 1}, {13, 1}, {16, 25}, {18, 27}})
        c.plot(x, y, pal::Gold2);
    c.plot(15, 2, pal::Red1);
    c.plot(16, 26, pal::Red1);
    return c.take();
}

}  // namespace assetgen::art::bonus
