#include "assetgen/MoleRatArt.h"

#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art::molerat {

namespace {

using std::numbers::pi;

// The same naked skin as the mole-rat workers.
const Ramp kSkin{pal::Red1, pal::Red2, pal::Cream0};
// The gift sack: blue cloth, so it stands apart from the pink rat and the
// brown soil, with a gold cord and bow.
const Ramp kCloth{pal::Gem0, pal::Gem1, pal::Gem2};
const Ramp kCord{pal::Gold0, pal::Gold1, pal::Gold2};

// A sack's round belly and pinched neck centred on cx, its foot on baseY;
// `open` flares the neck into a mouth instead of tying it.
void sackBody(PixelCanvas& c, double cx, double baseY, double rx, double ry, bool open) {
    PixelCanvas cloth(c.width(), c.height());
    const double cy = baseY - ry;
    cloth.ellipse(cx, cy, rx, ry, kCloth.mid);
    const double neckY = cy - ry * 0.85;
    if (open) {
        cloth.polygon({{cx - rx * 0.45, neckY + 2}, {cx - rx * 0.8, neckY - ry * 0.35}, {cx + rx * 0.8, neckY - ry * 0.35},
                       {cx + rx * 0.45, neckY + 2}},
                      kCloth.mid);
    } else {
        cloth.polygon({{cx - rx * 0.3, neckY + 2}, {cx - rx * 0.2, neckY - 1}, {cx + rx * 0.2, neckY - 1},
                       {cx + rx * 0.3, neckY + 2}},
                      kCloth.mid);
        cloth.polygon({{cx - rx * 0.2, neckY - 1}, {cx - rx * 0.55, neckY - ry * 0.45}, {cx, neckY - ry * 0.3},
                       {cx + rx * 0.55, neckY - ry * 0.45}, {cx + rx * 0.2, neckY - 1}},
                      kCloth.mid);
    }
    cloth.shade(kCloth.mid, kCloth.light, kCloth.dark, rx > 8 ? 2 : 1);
    // Folds down the belly.
    for (int i = -1; i <= 1; i += 2)
        for (double y = cy - ry * 0.3; y < cy + ry * 0.6; y += 1)
            if (cloth.at(int(cx + i * rx * 0.4), int(y)) == kCloth.mid) cloth.plot(int(cx + i * rx * 0.4), int(y), kCloth.dark);
    stackOutlined(c, cloth);
    // The gold cord round the neck.
    PixelCanvas cord(c.width(), c.height());
    const int cw = int(rx * (open ? 0.95 : 0.7));
    cord.rect(int(cx) - cw / 2, int(neckY), cw, std::max(2, int(ry * 0.2)), kCord.mid);
    cord.shade(kCord.mid, kCord.light, kCord.dark);
    stackOutlined(c, cord);
}

// A bow of two loops and two tails, knotted at (x, y).
void bow(PixelCanvas& c, double x, double y, double size) {
    PixelCanvas b(c.width(), c.height());
    for (int side : {-1, 1}) {
        b.polygon({{x, y}, {x + side * size * 1.7, y - size * 1.0}, {x + side * size * 1.7, y + size * 0.6}}, kCord.mid);
        b.thickLine(x, y, x + side * size * 0.9, y + size * 1.3, std::max(1.0, size * 0.4), kCord.mid);
    }
    b.shade(kCord.mid, kCord.light, kCord.dark);
    stackOutlined(c, b);
    PixelCanvas knot(c.width(), c.height());
    knot.disc(x, y, std::max(1.2, size * 0.4), kCord.light);
    stackOutlined(c, knot);
}

}  // namespace

qp::Bitmap giftRat(int frame, int frames) {
    constexpr int w = 44, h = 30;
    PixelCanvas c(w, h);
    const double t = frames > 0 ? double(frame) / frames : 0;
    // The body bobs once a step; legs swing in diagonal pairs.
    const double bob = std::round(std::sin(t * 4 * pi) * 0.6);
    const double swing = std::sin(t * 2 * pi) * 2.5;
    const double by = 19 + bob;

    // Far legs first, under the body.
    PixelCanvas farLegs(w, h);
    for (double fx : {13 + swing, 29 - swing}) farLegs.rect(int(fx), int(by) + 3, 3, 6 - int(bob), kSkin.dark);
    stackOutlined(c, farLegs);

    PixelCanvas body(w, h);
    body.thickLine(32, by + 1, 41, by - 1 - std::sin(t * 2 * pi), 1.5, kSkin.mid);  // tail
    body.ellipse(22, by, 11.5, 6.5, kSkin.mid);
    body.shade(kSkin.mid, kSkin.light, kSkin.dark);
    // Wrinkles across the back and flank.
    for (int i = -1; i <= 1; ++i) body.vline(23 + i * 4, int(by) + 1, int(by) + 4, kSkin.dark);
    stackOutlined(c, body);

    // Near legs over the body.
    PixelCanvas nearLegs(w, h);
    for (double fx : {15 - swing, 27 + swing}) nearLegs.rect(int(fx), int(by) + 4, 3, 6 - int(bob), kSkin.mid);
    nearLegs.shade(kSkin.mid, kSkin.light, kSkin.dark);
    stackOutlined(c, nearLegs);

    // The head, facing left, with its long teeth.
    const double hx = 9, hy = by - 1;
    PixelCanvas head(w, h);
    head.disc(hx + 1, hy, 5, kSkin.mid);
    head.ellipse(hx - 3.5, hy + 1.5, 3.2, 2.6, kSkin.mid);
    head.shade(kSkin.mid, kSkin.light, kSkin.dark);
    stackOutlined(c, head);
    c.plot(int(hx), int(hy - 2), pal::Ink);       // eye
    c.plot(int(hx - 6), int(hy + 1), pal::Red0);  // nose
    c.rect(int(hx - 4), int(hy + 4), 2, 3, pal::White);
    c.hline(int(hx - 4), int(hx - 3), int(hy + 7), pal::Ink);

    // The gift sack tied on the back, bouncing with the body.
    sackBody(c, 24, by - 4, 8, 7, false);
    bow(c, 24, by - 17, 3);
    return c.take();
}

qp::Bitmap blackHole() {
    constexpr int w = 12, h = 8;
    PixelCanvas c(w, h);
    // Thrown-up earth round a dark mouth.
    c.ellipse(6, 4, 5.8, 3.8, pal::Bark2);
    c.shade(pal::Bark2, pal::Bark3, pal::Bark1);
    c.ellipse(6, 4.4, 3.8, 2.2, pal::Night);
    c.ellipse(6, 4.9, 2.6, 1.4, pal::Ink);
    return c.take();
}

qp::Bitmap bagClosed() {
    constexpr int size = 36;
    PixelCanvas c(size, size);
    sackBody(c, 18, 34, 13, 11.5, false);
    bow(c, 18, 8, 5);
    // A coin stamped on the front: what it may hold.
    PixelCanvas mark(size, size);
    drawCoin(mark, 18, 24, 4.5);
    stackOutlined(c, mark);
    return c.take();
}

qp::Bitmap bagOpen() {
    constexpr int size = 36;
    PixelCanvas c(size, size);
    // Light pouring out of the mouth, dithered toward the top.
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x < 32; ++x) {
            const double spread = 4 + (16 - y) * 0.8;
            const double d = std::abs(x + 0.5 - 18) / spread;
            if (d < 1 && PixelCanvas::bayer(x, y) > d * 0.7 + y * 0.01) c.plot(x, y, y > 8 ? pal::Gold2 : pal::Gold3);
        }
    sackBody(c, 18, 34, 13, 11.5, true);
    // The mouth's dark inside, coins at its lip.
    c.ellipse(18, 9.5, 9, 2.2, pal::Night);
    c.hline(12, 24, 11, pal::Ink);
    PixelCanvas coins(size, size);
    drawCoin(coins, 14, 7.5, 2.4);
    drawCoin(coins, 22.5, 6.5, 2.4);
    stackOutlined(c, coins);
    // Sparkles over the glow.
    for (auto [x, y] : {std::pair{9, 4}, {26, 2}, {18, 1}}) {
        c.plot(x, y, pal::White);
        c.plot(x - 1, y, pal::Gold3);
        c.plot(x + 1, y, pal::Gold3);
        c.plot(x, y - 1, pal::Gold3);
        c.plot(x, y + 1, pal::Gold3);
    }
    return c.take();
}

qp::Bitmap holdTag() {
    constexpr int size = 8;
    PixelCanvas c(size, size);
    c.rect(1, 1, size - 2, size - 2, pal::White);
    c.frame(1, 1, size - 2, size - 2, pal::Stone3);
    c.hline(2, size - 3, size - 2, pal::Stone2);
    c.outline(pal::Ink);
    return c.take();
}

}  // namespace assetgen::art::molerat
