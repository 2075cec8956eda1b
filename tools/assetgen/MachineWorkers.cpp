#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "assetgen/Palette.h"
#include "assetgen/WorkerKit.h"
#include "assetgen/WorkerLooks.h"

namespace assetgen::art::looks {

namespace {

using std::numbers::pi;
using namespace kit;

const Ramp kEarth{pal::Bark1, pal::Bark2, pal::Bark3};
const Ramp kSteel{pal::Stone1, pal::Stone2, pal::Stone3};
const Ramp kBright{pal::Stone2, pal::Stone3, pal::Stone4};
const Ramp kYellow{pal::Gold1, pal::Gold2, pal::Gold3};
const Ramp kRed{pal::Red0, pal::Red1, pal::Red2};
const Ramp kBrass{pal::Gold0, pal::Gold1, pal::Gold2};
const Ramp kWood{pal::Bark1, pal::Bark2, pal::Bark3};

// A blinking lamp: on in the first half of every four frames.
void lamp(PixelCanvas& c, int x, int y, int frame, uint32_t on) {
    c.plot(x, y, frame % 4 < 2 ? on : pal::Stone1);
    if (frame % 4 < 2) c.plot(x, y - 1, pal::White);
}

void girder(PixelCanvas& c, double x0, double y0, double x1, double y1, double w, const Ramp& paint) {
    PixelCanvas g(kSlot, kSlot);
    g.thickLine(x0, y0, x1, y1, w, paint.mid);
    g.shade(paint.mid, paint.light, paint.dark);
    // Lattice holes along the girder.
    const double len = std::hypot(x1 - x0, y1 - y0);
    for (double s = 4; s < len - 3; s += 4) {
        const double px = x0 + (x1 - x0) * s / len, py = y0 + (y1 - y0) * s / len;
        g.plot(int(px), int(py), paint.dark);
    }
    stackOutlined(c, g);
}

}  // namespace

void pneumaticDrill(PixelCanvas& c, int frame, double t) {
    // A jackhammer rattling into the ground, fed by a hose from a little
    // yellow compressor that shakes along with it.
    const int jx = frame % 2, jy = (frame / 2) % 2;
    const int cy = frame % 4 == 0 ? 1 : 0;
    wheel(c, 9, 55 + cy, 4, t * pi, kSteel);
    PixelCanvas comp(kSlot, kSlot);
    comp.rect(3, 40 + cy, 21, 13, kYellow.mid);
    comp.ellipse(13, 40 + cy, 10, 4, kYellow.mid);
    softShade(comp, kYellow.mid, kYellow);
    comp.rect(5, 46 + cy, 17, 1, kYellow.dark);
    stackOutlined(c, comp);
    wheel(c, 20, 55 + cy, 4, t * pi, kSteel);
    // The gauge.
    c.disc(16, 43 + cy, 2.5, pal::Cream1);
    c.ring(16, 43 + cy, 2.5, 0.8, pal::Ink);
    c.line(16, 43 + cy, 17 + frame % 2, 42 + cy, pal::Red1);
    // The hose, sagging between the two.
    for (int i = 0; i <= 20; ++i) {
        const double s = i / 20.0;
        const double x = 24 + (38 - 24) * s, y = 48 + cy + (30 + jy - 48 - cy) * s + std::sin(s * pi) * 9;
        c.disc(x, y, 1.2, pal::Night);
    }
    PixelCanvas hammer(kSlot, kSlot);
    const int hx = 41 + jx, hy = jy;
    hammer.rect(35 + jx, 28 + hy, 14, 3, kSteel.mid);
    hammer.rect(39 + jx, 31 + hy, 6, 16, kBright.mid);
    hammer.rect(41 + jx, 47 + hy, 2, 11 - hy, kBright.light);
    softShade(hammer, kBright.mid, kBright);
    hammer.shade(kSteel.mid, kSteel.light, kSteel.dark);
    hammer.hline(39 + jx, 44 + jx, 36 + hy, kBright.dark);
    hammer.hline(39 + jx, 44 + jx, 40 + hy, kBright.dark);
    stackOutlined(c, hammer);
    (void)hx;
    // Dust at the bit, air at the exhaust.
    spray(c, 42, 57, t * 2, frame % 2 ? 1 : -1, 3, 0x7A);
    if (frame % 4 == 1) puff(c, 5, 38, 0.1, 0x7B);
    if (frame % 4 == 3) puff(c, 5, 38, 0.3, 0x7B);
}

void mineCart(PixelCanvas& c, int frame, double t) {
    // A cart heaped with ore rocking to and fro on a short length of track.
    const double off = std::sin(t * 2 * pi) * 4;
    PixelCanvas track(kSlot, kSlot);
    for (int x = 3; x < 62; x += 7) track.rect(x, 59, 5, 2, kWood.mid);
    track.shade(kWood.mid, kWood.light, kWood.dark);
    track.rect(1, 57, 62, 2, kBright.mid);
    track.shade(kBright.mid, kBright.light, kBright.dark);
    stackOutlined(c, track);
    const double cx = 32 + off;
    // The load first: a heap of rock with gold and a gem in it.
    PixelCanvas ore(kSlot, kSlot);
    for (int i = 0; i < 7; ++i) ore.disc(cx - 12 + i * 4, 39 - std::sin(i / 6.0 * pi) * 5, 3.6, pal::Stone2);
    softShade(ore, pal::Stone2, kSteel);
    stackOutlined(c, ore);
    for (auto [dx, dy, col] : {std::tuple{-7, 36, pal::Gold2}, {3, 34, pal::Gold2}, {8, 38, pal::Gem1}, {-2, 38, pal::Gold3}}) {
        c.plot(int(cx) + dx, dy, col);
        c.plot(int(cx) + dx + 1, dy, col == pal::Gem1 ? pal::Gem2 : pal::Gold3);
    }
    PixelCanvas cart(kSlot, kSlot);
    cart.polygon({{cx - 16, 39}, {cx + 16, 39}, {cx + 13, 53}, {cx - 13, 53}}, kRed.mid);
    softShade(cart, kRed.mid, kRed);
    cart.hline(int(cx) - 15, int(cx) + 15, 41, kSteel.mid);
    cart.hline(int(cx) - 13, int(cx) + 13, 51, kSteel.mid);
    for (int i = -2; i <= 2; ++i) {
        cart.plot(int(cx) + i * 6, 41, kBright.light);
        cart.plot(int(cx) + i * 5, 51, kBright.light);
    }
    stackOutlined(c, cart);
    const double turn = off / 4.0;
    wheel(c, cx - 9, 54, 4, turn, kSteel);
    wheel(c, cx + 9, 54, 4, turn, kSteel);
    if (frame == 2 || frame == 6) {
        // A pebble jolted off the top.
        c.plot(int(cx) + (frame == 2 ? 14 : -15), 33, pal::Stone3);
    }
}

void steamShovel(PixelCanvas& c, int frame, double t) {
    // The dipper swings down into the ground and up with a load; the boiler
    // chimney puffs in time.
    tracks(c, 3, 52, 36, 8, frame);
    PixelCanvas body(kSlot, kSlot);
    body.rect(5, 36, 32, 16, kRed.mid);
    body.rect(7, 28, 16, 8, kRed.mid);
    softShade(body, kRed.mid, kRed);
    body.rect(9, 30, 5, 4, pal::Sky2);
    body.rect(16, 30, 5, 4, pal::Sky2);
    body.plot(9, 30, pal::Sky3);
    body.plot(16, 30, pal::Sky3);
    body.rect(5, 42, 32, 2, kRed.dark);
    body.rect(4, 26, 20, 2, kSteel.mid);
    stackOutlined(c, body);
    PixelCanvas stack(kSlot, kSlot);
    stack.rect(27, 20, 4, 16, kSteel.mid);
    stack.rect(26, 18, 6, 2, kSteel.mid);
    stack.shade(kSteel.mid, kSteel.light, kSteel.dark);
    stackOutlined(c, stack);
    puff(c, 29, 15, t * 2, 0x55);
    // Boom from the deck out to a pulley; the dipper hangs from it.
    girder(c, 34, 42, 52, 16, 3, kSteel);
    const double swing = 0.5 - 0.5 * std::cos(t * 2 * pi);  // 0 up, 1 down in the ground
    const double bx = 57 - swing * 2, by = 30 + swing * 25;
    girder(c, 38, 40, bx - 3, by - 3, 2.4, kBright);
    c.line(52, 16, int(bx), int(by) - 5, pal::Ink);
    PixelCanvas bucket(kSlot, kSlot);
    bucket.polygon({{bx - 5, by - 5}, {bx + 4, by - 6}, {bx + 6, by + 3}, {bx - 3, by + 4}}, kSteel.mid);
    softShade(bucket, kSteel.mid, kSteel);
    for (int i = 0; i < 3; ++i) bucket.plot(int(bx) - 2 + i * 3, int(by) + 5, kBright.light);
    if (swing < 0.5) bucket.ellipse(bx, by - 5, 4, 2, pal::Bark3);
    stackOutlined(c, bucket);
    mound(c, 58, 62, 8, 5, kEarth);
    if (swing > 0.8) spray(c, bx, 57, t * 3, 1, 3, 0x56);
    if (swing < 0.2) spray(c, bx - 2, by - 2, 0.3, -1, 3, 0x57);
}

void drillingRig(PixelCanvas& c, int frame, double t) {
    // A tall timber derrick; the drill string turns in its middle, the
    // engine shed beside it smokes.
    PixelCanvas tower(kSlot, kSlot);
    tower.thickLine(25, 6, 16, 59, 2.2, kWood.mid);
    tower.thickLine(39, 6, 48, 59, 2.2, kWood.mid);
    for (int y = 12; y < 58; y += 9) {
        const double l = 25 - (y - 6) * 9.0 / 53, r = 39 + (y - 6) * 9.0 / 53;
        const double l2 = 25 - (y + 9 - 6) * 9.0 / 53, r2 = 39 + (y + 9 - 6) * 9.0 / 53;
        tower.thickLine(l, y, r, y, 1.4, kWood.mid);
        if (y + 9 < 58) {
            tower.thickLine(l, y, r2, y + 9, 1.2, kWood.dark);
            tower.thickLine(r, y, l2, y + 9, 1.2, kWood.dark);
        }
    }
    tower.shade(kWood.mid, kWood.light, kWood.dark);
    tower.rect(22, 3, 20, 4, kWood.dark);
    stackOutlined(c, tower);
    // The string: a pipe with a spiral stripe that walks as it turns.
    PixelCanvas pipe(kSlot, kSlot);
    pipe.rect(30, 7, 4, 52, kBright.mid);
    for (int y = 7; y < 59; ++y)
        if ((y + frame) % 4 == 0) pipe.hline(30, 33, y, kBright.dark);
    pipe.vline(30, 7, 58, kBright.light);
    pipe.rect(27, 48, 10, 4, kYellow.mid);  // the rotary table
    pipe.shade(kYellow.mid, kYellow.light, kYellow.dark);
    stackOutlined(c, pipe);
    box(c, 2, 46, 13, 13, kRed);
    c.rect(5, 49, 4, 3, pal::Sky2);
    PixelCanvas chimney(kSlot, kSlot);
    chimney.rect(10, 38, 3, 8, kSteel.mid);
    stackOutlined(c, chimney);
    puff(c, 11, 34, t * 2, 0x13);
    mound(c, 32, 62, 8, 3, kEarth);
    if (frame % 2 == 0) spray(c, 32, 57, t * 2, frame % 4 ? 1 : -1, 2, 0x14);
}

void bucketWheel(PixelCanvas& c, int frame, double t) {
    // A wheel of buckets on a long boom bites into the bank, each bucket
    // tipping its load onto the belt as it comes over the top.
    tracks(c, 2, 52, 26, 8, frame);
    box(c, 4, 38, 22, 14, kYellow);
    c.rect(7, 41, 5, 4, pal::Sky2);
    c.plot(7, 41, pal::Sky3);
    girder(c, 2, 36, 16, 20, 2, kSteel);  // counterweight jib
    box(c, 0, 34, 6, 6, kSteel);
    girder(c, 20, 40, 44, 32, 3, kYellow);
    // The wheel: a rim with eight buckets, one bucket-space per loop.
    const double turn = -t * 2 * pi / 8;
    const double wx = 46, wy = 38, r = 14;
    PixelCanvas w(kSlot, kSlot);
    w.ring(wx, wy, r - 2, 2, kSteel.mid);
    for (int i = 0; i < 4; ++i) {
        const double a = turn + i * pi / 4;
        w.line(int(wx - std::cos(a) * (r - 3)), int(wy - std::sin(a) * (r - 3)), int(wx + std::cos(a) * (r - 3)),
               int(wy + std::sin(a) * (r - 3)), kSteel.dark);
    }
    w.shade(kSteel.mid, kSteel.light, kSteel.dark);
    stackOutlined(c, w);
    for (int i = 0; i < 8; ++i) {
        const double a = turn + i * pi / 4;
        // A scoop bolted to the rim, its dark mouth leading the way the
        // wheel turns (up the near side).
        const double ux = std::cos(a), uy = std::sin(a), tx = uy, ty = -ux;
        auto at = [&](double radial, double along) {
            return Point{wx + ux * radial + tx * along, wy + uy * radial + ty * along};
        };
        PixelCanvas b(kSlot, kSlot);
        b.polygon({at(r - 2.5, -2.5), at(r - 2.5, 2.5), at(r + 3, 2.8), at(r + 3, -2.2)}, kYellow.mid);
        b.shade(kYellow.mid, kYellow.light, kYellow.dark);
        b.polygon({at(r - 1, 1.2), at(r + 2.5, 1.6), at(r + 2.5, 2.8), at(r - 1, 2.5)}, pal::Night);
        // Scoops coming up out of the bank carry dirt.
        if (uy > -0.4 && ux > -0.2) {
            const Point d = at(r + 1, 1.5);
            b.plot(int(d.x), int(d.y), pal::Bark3);
        }
        stackOutlined(c, b);
    }
    c.disc(wx, wy, 2, pal::Stone4);
    c.ring(wx, wy, 2.5, 1, pal::Ink);
    mound(c, 55, 63, 12, 7, kEarth);
    spray(c, 50, 54, t * 2, 1, 3, 0x15);
    // Dirt riding the belt back along the boom.
    for (int i = 0; i < 3; ++i) {
        const double s = std::fmod(t + i / 3.0, 1.0);
        c.plot(int(42 - s * 20), int(31 + s * 7), pal::Bark3);
    }
}

void tunnelBorer(PixelCanvas& c, int frame, double t) {
    // A boring machine lying on its side, its round cutter head spinning as
    // it grinds into the rock face; spoil rides out of the back.
    const Ramp paint{pal::Sky0, pal::Sky1, pal::Sky2};
    // The face it bores into.
    PixelCanvas face(kSlot, kSlot);
    face.polygon({{52, 60}, {51, 50}, {53, 42}, {52, 34}, {55, 28}, {64, 26}, {64, 60}}, pal::Bark2);
    softShade(face, pal::Bark2, kEarth);
    for (auto [x, y] : {std::pair{57, 34}, {59, 45}, {56, 52}}) {
        face.plot(x, y, pal::Stone3);
        face.plot(x + 1, y, pal::Stone2);
    }
    stackOutlined(c, face);
    // Spoil belt at the back.
    girder(c, 2, 52, 12, 44, 2, kSteel);
    PixelCanvas body(kSlot, kSlot);
    body.rect(10, 36, 34, 20, paint.mid);
    body.ellipse(10, 46, 4, 10, paint.mid);
    softShade(body, paint.mid, paint);
    for (int x : {18, 27, 36}) {
        body.vline(x, 37, 55, paint.dark);
        body.vline(x + 1, 37, 55, paint.light);
        for (int y = 39; y < 55; y += 5) body.plot(x - 1, y, pal::Stone3);
    }
    body.rect(12, 40, 4, 3, pal::Sky3);
    body.plot(12, 40, pal::White);
    body.rect(10, 55, 34, 2, kSteel.mid);
    stackOutlined(c, body);
    for (int x = 14; x < 42; x += 6) wheel(c, x, 58, 2, t * 4 * pi, kSteel);
    lamp(c, 22, 35, frame, pal::Gold3);
    lamp(c, 34, 35, frame + 2, pal::Red2);
    // The cutter: a disc seen edge on, its arms and teeth running round.
    PixelCanvas head(kSlot, kSlot);
    head.ellipse(47, 46, 5, 14, kBright.mid);
    softShade(head, kBright.mid, kBright);
    const double turn = t * 2 * pi;
    for (int i = 0; i < 6; ++i) {
        const double a = turn + i * pi / 3;
        const double y = 46 + std::sin(a) * 12;
        if (std::cos(a) > 0) {
            head.hline(44, 49, int(y), kSteel.dark);
            head.plot(51, int(y), pal::White);
            head.plot(52, int(y), pal::Stone4);
        }
    }
    head.disc(49, 46, 1.8, pal::Gold2);
    stackOutlined(c, head);
    spray(c, 52, 54, t * 2, 1, 3, 0x17);
    // Spoil tipping off the belt.
    spray(c, 3, 50, t * 2 + 0.5, -1, 3, 0x18);
}

void laserDrill(PixelCanvas& c, int frame, double t) {
    // An emitter on a tripod pours a pulsing red beam into a glowing spot;
    // the power cell beside it blinks.
    PixelCanvas legs(kSlot, kSlot);
    legs.thickLine(32, 20, 17, 59, 2, kBright.mid);
    legs.thickLine(32, 20, 47, 59, 2, kBright.mid);
    legs.shade(kBright.mid, kBright.light, kBright.dark);
    stackOutlined(c, legs);
    // The glow at the spot the beam hits.
    const int pulse = frame % 4;
    c.ellipse(32, 58, 7 + pulse % 2, 2.5, pal::Red1);
    c.ellipse(32, 58, 4, 1.5, pal::Gold2);
    c.hline(31, 33, 58, pal::White);
    // The beam: a white core in red, breathing in width.
    const int half = pulse == 1 || pulse == 2 ? 2 : 1;
    c.rect(32 - half - 1, 30, 2 * half + 3, 28, pal::withAlpha(pal::Red1, 170));
    c.rect(32 - half, 30, 2 * half + 1, 28, pal::Red2);
    c.vline(32, 30, 57, pal::White);
    PixelCanvas emitter(kSlot, kSlot);
    emitter.ellipse(32, 20, 7, 6, kBright.mid);
    emitter.rect(28, 22, 9, 8, kBright.mid);
    softShade(emitter, kBright.mid, kBright);
    emitter.rect(30, 28, 5, 2, pal::Red1);
    emitter.hline(26, 38, 18, kBright.dark);
    stackOutlined(c, emitter);
    lamp(c, 29, 16, frame, pal::Leaf2);
    lamp(c, 35, 16, frame + 2, pal::Sky2);
    PixelCanvas cell(kSlot, kSlot);
    cell.rect(50, 46, 10, 13, kSteel.mid);
    softShade(cell, kSteel.mid, kSteel);
    cell.rect(52, 49, 6, 7, pal::Night);
    const int level = 1 + (frame % 4);
    cell.rect(53, 56 - level, 4, level, pal::Leaf2);
    stackOutlined(c, cell);
    for (int x = 47; x < 50; ++x) c.plot(x, 57, pal::Ink);
    sparks(c, 32, 56, frame);
    sparks(c, 31, 57, frame + 3);
    (void)t;
}

void clockworkGolem(PixelCanvas& c, int frame, double t) {
    // A brass golem with a clock for a heart pounds the ground with one fist
    // and then the other, shoulder gears turning, clock hands going round.
    const bool left = frame % 4 < 2;
    const double bob = frame % 2 ? 1 : 0;
    const double turn = t * 2 * pi;
    PixelCanvas legs(kSlot, kSlot);
    legs.rect(22, 50, 7, 9, kBrass.mid);
    legs.rect(35, 50, 7, 9, kBrass.mid);
    legs.rect(20, 57, 10, 3, kBrass.dark);
    legs.rect(34, 57, 10, 3, kBrass.dark);
    softShade(legs, kBrass.mid, kBrass);
    stackOutlined(c, legs);
    gear(c, 15, 28 + bob, 5, 7, turn, kYellow);
    gear(c, 49, 28 + bob, 5, 7, -turn, kYellow);
    // Arms: the pounding one straight down to the ground, the other raised.
    auto arm = [&](double sx, double dir, bool down) {
        PixelCanvas a(kSlot, kSlot);
        const double ex = sx + dir * 4, ey = down ? 42 : 36;
        const double fx = sx + dir * (down ? 6 : 8), fy = down ? 55 : 24;
        a.thickLine(sx, 30 + bob, ex, ey, 4, kBrass.mid);
        a.thickLine(ex, ey, fx, fy, 4, kBrass.mid);
        a.disc(fx, fy, 4, kYellow.mid);
        softShade(a, kBrass.mid, kBrass);
        softShade(a, kYellow.mid, kYellow);
        stackOutlined(c, a);
        if (down) spray(c, fx, 58, 0.25 + (frame % 2) * 0.2, int(dir), 3, uint64_t(sx));
    };
    arm(17, -1, left);
    arm(47, 1, !left);
    PixelCanvas body(kSlot, kSlot);
    body.ellipse(32, 37 + bob, 14, 14, kBrass.mid);
    body.rect(24, 48 + bob, 16, 4, kBrass.mid);
    softShade(body, kBrass.mid, kBrass);
    for (int x : {22, 42}) body.plot(x, int(44 + bob), kYellow.light);  // rivets
    stackOutlined(c, body);
    // The clock face.
    PixelCanvas face(kSlot, kSlot);
    face.disc(32, 37 + bob, 7, pal::Cream1);
    face.ring(32, 37 + bob, 7, 1.2, kYellow.mid);
    for (int i = 0; i < 4; ++i) {
        const double a = i * pi / 2;
        face.plot(int(32 + std::cos(a) * 4.6), int(37 + bob + std::sin(a) * 4.6), pal::Bark1);
    }
    const double minute = turn - pi / 2, hour = turn / 8 - pi / 2;
    face.line(32, int(37 + bob), int(32 + std::cos(minute) * 5), int(37 + bob + std::sin(minute) * 5), pal::Ink);
    face.line(32, int(37 + bob), int(32 + std::cos(hour) * 3), int(37 + bob + std::sin(hour) * 3), pal::Red1);
    stackOutlined(c, face);
    // The head: a domed helm with a visor slit that glows.
    PixelCanvas head(kSlot, kSlot);
    head.ellipse(32, 18 + bob, 7, 6, kBrass.mid);
    head.rect(25, 18 + int(bob), 15, 4, kBrass.mid);
    softShade(head, kBrass.mid, kBrass);
    stackOutlined(c, head);
    c.hline(28, 36, 19 + int(bob), pal::Night);
    c.plot(29, 19 + int(bob), pal::Sky2);
    c.plot(35, 19 + int(bob), pal::Sky2);
    if (frame % 4 == 0) c.plot(32, 10 + int(bob), pal::Gold3);  // a puff of the mainspring's key turning
    c.vline(32, 11 + int(bob), 12 + int(bob), kBrass.dark);
}

}  // namespace assetgen::art::looks
