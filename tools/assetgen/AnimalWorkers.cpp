#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Palette.h"
#include "assetgen/WorkerKit.h"
#include "assetgen/WorkerLooks.h"

namespace assetgen::art::looks {

namespace {

using std::numbers::pi;
using namespace kit;

const Ramp kEarth{pal::Bark1, pal::Bark2, pal::Bark3};

// A naked mole rat on all fours, facing dir (1 right, -1 left); the head
// dips by `dip` as it gnaws. Body and head are outlined apart so the head
// reads at this size.
void moleRat(PixelCanvas& c, double x, double y, int dir, double dip, bool bite) {
    const Ramp skin{pal::Red1, pal::Red2, pal::Cream0};
    PixelCanvas body(kSlot, kSlot);
    body.thickLine(x - dir * 7, y + 1, x - dir * 12, y + 3, 1, skin.mid);  // tail
    body.ellipse(x - dir * 1, y, 8.5, 5, skin.mid);
    for (double fx : {x - dir * 6, x + dir * 3}) body.rect(int(fx) - 1, int(y) + 4, 3, 2, skin.dark);
    body.shade(skin.mid, skin.light, skin.dark);
    // Wrinkles across the back.
    for (int i = -1; i <= 1; ++i) body.vline(int(x - dir * 1) + i * 3, int(y) - 3, int(y) - 1, skin.dark);
    stackOutlined(c, body);
    const double hx = x + dir * 7.5, hy = y - 0.5 + dip;
    PixelCanvas head(kSlot, kSlot);
    head.disc(hx, hy, 4.3, skin.mid);
    head.ellipse(hx + dir * 3.5, hy + 1, 2.8, 2.4, skin.mid);
    head.shade(skin.mid, skin.light, skin.dark);
    stackOutlined(c, head);
    c.plot(int(hx + dir * 0.5), int(hy - 1.5), pal::Ink);
    c.plot(int(hx + dir * 6), int(hy + 0.5), pal::Red0);
    // The teeth: two long white pegs under the snout, half hidden while biting.
    const int tx = int(hx + dir * 4) - (dir < 0 ? 1 : 0), ty = int(hy + 3.5);
    c.rect(tx, ty, 2, bite ? 1 : 3, pal::White);
    c.hline(tx, tx + 1, ty + (bite ? 1 : 3), pal::Ink);
}

// A mole rat sitting up in a burrow, looking toward dir.
void sittingRat(PixelCanvas& c, double x, double y, int dir) {
    const Ramp skin{pal::Red1, pal::Red2, pal::Cream0};
    PixelCanvas body(kSlot, kSlot);
    body.ellipse(x, y, 5, 6.5, skin.mid);
    body.shade(skin.mid, skin.light, skin.dark);
    body.hline(int(x) - 3, int(x) + 2, int(y) + 1, skin.dark);
    body.hline(int(x) - 3, int(x) + 2, int(y) + 4, skin.dark);
    stackOutlined(c, body);
    PixelCanvas head(kSlot, kSlot);
    head.disc(x, y - 8.5, 4.3, skin.mid);
    head.ellipse(x + dir * 3.5, y - 7.5, 2.6, 2.2, skin.mid);
    head.shade(skin.mid, skin.light, skin.dark);
    stackOutlined(c, head);
    c.plot(int(x + dir * 1), int(y - 10), pal::Ink);
    c.plot(int(x + dir * 6), int(y - 8), pal::Red0);
    c.rect(int(x + dir * 3.5) - (dir < 0 ? 1 : 0), int(y - 5), 2, 3, pal::White);
    // Little paws held up in front.
    c.plot(int(x + dir * 4), int(y - 1), pal::Cream1);
    c.plot(int(x + dir * 4), int(y + 1), pal::Cream1);
}

}  // namespace

void moleRats(PixelCanvas& c, int frame, double t) {
    // A mound with a burrow on top: one rat sits up in it and looks about,
    // two gnaw at the mound's flanks, heads bobbing out of step.
    mound(c, 32, 61, 15, 13, kEarth);
    hole(c, 32, 49, 5, 2);
    // Up at the start of the loop, so the still picture of the lists shows
    // the whole family.
    const double rise = std::clamp(std::cos(t * 2 * pi) * 1.6 + 0.3, 0.0, 1.0);
    if (rise > 0.1) {
        PixelCanvas pop(kSlot, kSlot);
        sittingRat(pop, 32, 49 - rise * 8, frame % 8 < 4 ? -1 : 1);
        clearBelow(pop, 50);
        c.bitmap().blendBlit(pop.bitmap(), 0, 0);
        c.hline(28, 36, 51, pal::Bark1);
    }
    const double bobA = (frame % 4 < 2) ? 1.5 : 0, bobB = (frame % 4 >= 2) ? 1.5 : 0;
    moleRat(c, 10, 55, 1, bobA, bobA > 0);
    moleRat(c, 54, 56, -1, bobB, bobB > 0);
    if (bobA > 0) spray(c, 24, 53, t * 2, -1, 3, 0xA11);
    if (bobB > 0) spray(c, 40, 54, t * 2 + 0.3, 1, 3, 0xA12);
}

void dog(PixelCanvas& c, int frame, double t) {
    // A terrier with its head down a hole, front paws churning and the dirt
    // flying out between its hind legs; the tail never stops.
    const Ramp coat{pal::Bark2, pal::Bark3, pal::Bark4};
    const Ramp far{pal::Bark1, pal::Bark2, pal::Bark3};
    hole(c, 48, 58, 8, 2.5);
    const int s = frame % 2;
    const double wag = std::sin(t * 4 * pi) * 4;
    PixelCanvas back(kSlot, kSlot);
    back.thickLine(18, 46, 17, 58, 3.2, far.mid);
    back.thickLine(39, 50, 43 - s * 4, 58, 3, far.mid);
    back.shade(far.mid, far.light, far.dark);
    stackOutlined(c, back);
    PixelCanvas tail(kSlot, kSlot);
    tail.thickLine(17, 40, 12 + wag, 30, 2.6, coat.mid);
    tail.shade(coat.mid, coat.light, coat.dark);
    stackOutlined(c, tail);
    PixelCanvas body(kSlot, kSlot);
    body.polygon({{15, 41}, {20, 37}, {31, 39}, {39, 43}, {42, 49}, {38, 53}, {26, 50}, {17, 49}}, coat.mid);
    body.ellipse(20, 45, 4.5, 5, coat.mid);
    body.thickLine(21, 48, 20, 53, 3.5, coat.mid);
    body.thickLine(20, 53, 23, 58, 3, coat.mid);
    body.thickLine(37, 50, 37 + s * 4, 58, 3, coat.mid);
    body.shade(coat.mid, coat.light, coat.dark);
    // A dark saddle over the back and a white chest.
    for (int y = 0; y < kSlot; ++y)
        for (int x = 0; x < kSlot; ++x) {
            const double u = (x + 0.5 - 28) / 9, v = (y + 0.5 - 41) / 3;
            if (u * u + v * v < 1 && body.at(x, y) == coat.mid) body.plot(x, y, far.mid);
        }
    body.ellipse(39.5, 49.5, 2, 2.5, pal::Cream1);
    stackOutlined(c, body);
    PixelCanvas head(kSlot, kSlot);
    head.ellipse(45, 51, 4.5, 4, coat.mid);
    head.ellipse(49, 55, 3, 2.5, coat.mid);
    head.shade(coat.mid, coat.light, coat.dark);
    head.polygon({{41.5, 48}, {46, 46.5}, {45, 53}}, far.dark);  // the ear, flopped forward
    stackOutlined(c, head);
    c.plot(47, 50, pal::Ink);
    c.plot(48, 49, pal::Bark1);
    // The near lip of the hole hides the snout.
    mound(c, 53, 61, 7, 3, kEarth);
    spray(c, 22, 57, t * 2, -1, 4, 0xD06);
    spray(c, 26, 56, t * 2 + 0.5, -1, 3, 0xD07);
}

void badger(PixelCanvas& c, int frame, double t) {
    // Low and stout, scraping at a bank with both front claws; the face is
    // white with two black stripes running back over the eyes.
    mound(c, 57, 61, 9, 9, kEarth);
    const int s = frame % 2;
    const Ramp fur{pal::Stone1, pal::Stone2, pal::Stone3};
    PixelCanvas b(kSlot, kSlot);
    b.thickLine(13, 50, 10, 52, 2.5, fur.mid);  // stub of a tail
    b.thickLine(19, 53, 17, 59, 4.5, pal::Night);
    b.thickLine(26, 54, 27, 59, 4.5, pal::Night);
    b.thickLine(38, 53, 40 + s * 4, 59, 4, pal::Night);
    b.thickLine(42, 52, 46 - s * 3, 58, 4, pal::Night);
    b.ellipse(29, 49, 15, 7.5, fur.mid);
    softShade(b, fur.mid, fur);
    // A dark belly and legs under the grey back.
    for (int y = 52; y < kSlot; ++y)
        for (int x = 0; x < kSlot; ++x)
            if (b.at(x, y) == fur.mid || b.at(x, y) == fur.dark) b.plot(x, y, y > 53 ? pal::Night : fur.dark);
    // Grizzled back: a few light hairs.
    for (int x = 18; x < 40; x += 4) b.plot(x, 43 + (x / 4) % 2, fur.light);
    stackOutlined(c, b);
    PixelCanvas h(kSlot, kSlot);
    h.polygon({{38, 43}, {46, 43.5}, {55, 49}, {47, 53.5}, {39, 53}}, pal::Cream1);
    h.shade(pal::Cream1, pal::White, pal::Cream0);
    h.polygon({{39, 45}, {46, 45}, {53, 48.5}, {52, 49.5}, {45, 48}, {39, 48}}, pal::Night);
    h.ellipse(41, 43, 2, 1.6, pal::Night);  // ear
    stackOutlined(c, h);
    c.plot(47, 47, pal::White);
    c.plot(55, 49, pal::Ink);
    c.plot(54, 49, pal::Ink);
    // Claws.
    for (int i = 0; i < 3; ++i) {
        c.plot(41 + s * 4 + i, 59, pal::Cream1);
        c.plot(46 - s * 3 + i, 58, pal::Cream1);
    }
    spray(c, 15, 58, t * 2, -1, 4, 0xBAD);
    spray(c, 17, 58, t * 2 + 0.5, -1, 3, 0xBAE);
}

void armadillo(PixelCanvas& c, int frame, double t) {
    // Walks a step, curls into a banded ball, spins in place, opens again.
    static constexpr double curlOf[kWorkerFrames] = {0, 0.5, 1, 1, 1, 1, 0.5, 0};
    const double k = curlOf[frame % kWorkerFrames];
    const Ramp shell{pal::Bark2, pal::Bark3, pal::Bark4};
    const Ramp skin{pal::Bark4, pal::Cream0, pal::Cream1};
    if (k >= 1) {
        // The ball: meridian bands turning round it.
        const double cx = 32, cy = 48, r = 10.5;
        PixelCanvas b(kSlot, kSlot);
        b.disc(cx, cy, r, shell.mid);
        b.shade(shell.mid, shell.light, shell.dark);
        const double phase = (frame - 2) * 0.4;
        for (int j = -3; j <= 3; ++j) {
            const double a = phase + j * 0.55;
            if (std::cos(a) < 0.15) continue;
            for (int y = int(cy - r) + 1; y < int(cy + r); ++y) {
                const double dy = (y + 0.5 - cy) / r;
                const double x = cx + r * std::sin(a) * std::sqrt(std::max(0.0, 1 - dy * dy));
                if (b.opaque(int(x), y)) b.plot(int(x), y, shell.dark);
                if (b.opaque(int(x) - 1, y) && b.at(int(x) - 1, y) != shell.dark) b.plot(int(x) - 1, y, shell.light);
            }
        }
        stackOutlined(c, b);
        if (frame % 2) spray(c, 22, 58, 0.3, -1, 2, 0xA3);
        return;
    }
    // Walking or curling: head and tail pull in as k grows.
    const double cx = 30, rx = 15 - 3 * k, ry = 10 + k, base = 56;
    const double pull = k * 5;
    const int step = frame % 2;
    PixelCanvas limbs(kSlot, kSlot);
    for (double fx : {cx - rx * 0.55, cx + rx * 0.5}) limbs.rect(int(fx) - 1 + step, 53, 4, 6, skin.dark);
    limbs.polygon({{cx - rx + 2 + pull, 52}, {cx - rx - 8 + pull * 2, 57}, {cx - rx - 7 + pull * 2, 58.5}, {cx - rx + 3 + pull, 55.5}},
                  skin.mid);
    limbs.shade(skin.mid, skin.light, skin.dark);
    stackOutlined(c, limbs);
    PixelCanvas head(kSlot, kSlot);
    const double hx = cx + rx - 4 - pull;
    head.polygon({{hx, 46}, {hx + 11 - pull, 51.5}, {hx + 10 - pull, 54}, {hx, 56}}, skin.mid);
    head.polygon({{hx + 1, 47}, {hx + 3, 41.5}, {hx + 5, 48}}, skin.mid);  // ear
    head.shade(skin.mid, skin.light, skin.dark);
    stackOutlined(c, head);
    c.plot(int(hx + 4), 49, pal::Ink);
    PixelCanvas sh(kSlot, kSlot);
    sh.ellipse(cx, base - 2, rx, ry, shell.mid);
    clearBelow(sh, int(base));
    sh.shade(shell.mid, shell.light, shell.dark);
    // Bands across the middle of the back, a scale pattern over the rest.
    for (int x = int(cx - rx * 0.45); x <= int(cx + rx * 0.45); x += 4)
        for (int y = 0; y < kSlot; ++y)
            if (sh.at(x, y) == shell.mid) {
                sh.plot(x, y, shell.dark);
                if (sh.at(x + 1, y) == shell.mid) sh.plot(x + 1, y, shell.light);
            }
    for (int y = 0; y < kSlot; ++y)
        for (int x = 0; x < kSlot; ++x)
            if (sh.at(x, y) == shell.mid && (x * 3 + y * 5) % 7 == 0) sh.plot(x, y, shell.dark);
    sh.hline(int(cx - rx) + 2, int(cx + rx) - 2, int(base) - 1, skin.dark);
    stackOutlined(c, sh);
    (void)t;
}

void giantMole(PixelCanvas& c, int frame, double t) {
    // A huge velvet-dark mole heaving itself out of its mound, the big pink
    // hands scooping in turn.
    const Ramp fur{pal::Stone0, pal::Stone1, pal::Stone2};
    const Ramp pink{pal::Red1, pal::Red2, pal::Cream0};
    const double heave = std::sin(t * 2 * pi) * 1.5;
    PixelCanvas m(kSlot, kSlot);
    m.ellipse(28, 42 - heave, 19, 16, fur.mid);
    m.ellipse(44, 38 - heave, 10, 9, fur.mid);
    softShade(m, fur.mid, fur);
    // Velvet: a soft sheen along the back.
    for (int x = 16; x < 44; x += 3) m.plot(x, int(28 - heave + std::abs(x - 30) * 0.15), fur.light);
    clearBelow(m, 56);
    stackOutlined(c, m);
    PixelCanvas snout(kSlot, kSlot);
    snout.ellipse(54, 40 - heave, 5, 3.4, pink.mid);
    softShade(snout, pink.mid, pink);
    stackOutlined(c, snout);
    c.plot(58, 40 - heave, pal::Red0);
    c.plot(58, 41 - heave, pal::Red0);
    c.plot(47, 34 - heave, pal::Ink);
    c.plot(46, 34 - heave, pal::Ink);
    // Hands: broad pink palms with five pale claws, out of step.
    auto hand = [&](double hx, double hy, int dir) {
        PixelCanvas p(kSlot, kSlot);
        p.ellipse(hx, hy, 5, 4, pink.mid);
        softShade(p, pink.mid, pink);
        for (int i = -2; i <= 2; ++i) p.thickLine(hx + dir * 4, hy + i * 1.6, hx + dir * 7.5, hy + i * 2.1 + 1, 1.1, pal::Cream1);
        stackOutlined(c, p);
    };
    const bool a = frame % 4 < 2;
    hand(a ? 50 : 47, a ? 54 : 50, 1);
    hand(a ? 13 : 10, a ? 49 : 54, -1);
    mound(c, 32, 62, 27, 8, kEarth);
    spray(c, 52, 57, t * 2, 1, 4, 0x60E);
    spray(c, 10, 57, t * 2 + 0.5, -1, 4, 0x60F);
}

void earthWyrm(PixelCanvas& c, int frame, double t) {
    // A rock-scaled wyrm: a coil arching out of the ground and back in, and
    // the neck rising from a second hole, head swaying, eyes glowing.
    const Ramp scale{pal::Stone1, pal::Stone2, pal::Stone3};
    const double wave = std::sin(t * 2 * pi);
    hole(c, 9, 58, 6, 2.2);
    hole(c, 34, 59, 6, 2.2);
    hole(c, 50, 59, 7, 2.2);
    PixelCanvas w(kSlot, kSlot);
    for (int i = 0; i <= 40; ++i) {
        const double s = i / 40.0;
        const double x = 9 + 25 * s, y = 59 - (17 + wave * 2) * std::sin(pi * s);
        w.disc(x, y, 4.6, scale.mid);
    }
    for (int i = 0; i <= 40; ++i) {
        const double s = i / 40.0;
        const double x = 50 + std::sin(s * pi * 1.2 + t * 2 * pi) * (3 * s), y = 59 - 30 * s;
        w.disc(x, y, 5.2 - 1.2 * s, scale.mid);
    }
    clearBelow(w, 59);
    softShade(w, scale.mid, scale);
    // Scales: a row of lit plates along the spine.
    for (int y = 0; y < kSlot; ++y)
        for (int x = 0; x < kSlot; ++x)
            if (w.at(x, y) == scale.mid && (x * 3 + y * 5) % 11 == 0) w.plot(x, y, scale.light);
    stackOutlined(c, w);
    // The head, looking left over the coil.
    const double hx = 50 + std::sin(1.2 * pi + t * 2 * pi) * 3 - 1, hy = 27;
    PixelCanvas h(kSlot, kSlot);
    h.ellipse(hx, hy, 6.5, 5, scale.mid);
    h.polygon({{hx - 3, hy - 3}, {hx - 14, hy + 1}, {hx - 13, hy + 4}, {hx - 3, hy + 4}}, scale.mid);
    h.polygon({{hx + 2, hy - 3}, {hx + 7, hy - 10}, {hx + 5, hy - 2}}, pal::Bark4);  // horn
    h.polygon({{hx - 2, hy - 4}, {hx, hy - 10}, {hx + 1, hy - 3}}, pal::Bark4);
    softShade(h, scale.mid, scale);
    h.hline(int(hx) - 13, int(hx) - 4, int(hy) + 3, pal::Bark3);  // jaw line
    stackOutlined(c, h);
    const bool bright = frame % 4 < 2;
    c.plot(int(hx) - 4, int(hy) - 1, bright ? pal::White : pal::Gold3);
    c.plot(int(hx) - 3, int(hy) - 1, pal::Gold2);
    c.plot(int(hx) - 5, int(hy) - 1, pal::Gold2);
    c.plot(int(hx) - 14, int(hy) + 1, pal::Ink);
    if (bright) {
        // A wisp of heat from the nostrils.
        c.plot(int(hx) - 16, int(hy) - 1, pal::Red2);
        c.plot(int(hx) - 17, int(hy) - 2, pal::Gold2);
    }
    spray(c, 50, 56, t, 1, 3, 0xE1);
    spray(c, 34, 57, t + 0.5, -1, 2, 0xE2);
}

}  // namespace assetgen::art::looks
