/*
 * Draws single animation frames of seven mine workers onto a canvas the caller supplies. Six of
 * them choose a pose from the frame or from t, describe the man in a Figure and pass both to
 * drawFigure, usually with a callback that draws the tool; the dwarves are built by hand in dwarf.
 * Nothing is kept between calls. Later drawing covers earlier drawing, so the order of the calls
 * sets what stands in front, and parts with their own shading are prepared on a separate canvas
 * before being stacked.
 */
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

// Ramps run from dark to light, while shade takes its colours as base, light, dark; mind the
// difference when passing a ramp's parts.
const Ramp kEarth{pal::Bark1, pal::Bark2, pal::Bark3};
const Ramp kSteel{pal::Stone2, pal::Stone3, pal::Stone4};
const Ramp kDenim{pal::Sky0, pal::Sky0, pal::Sky1};
const Ramp kBrown{pal::Bark0, pal::Bark1, pal::Bark2};

// The canvas's y axis points down, so angles turn clockwise on screen: 0 points right, -90
// straight up and 90 straight down.
double rad(double deg) { return deg * pi / 180; }

// A boulder to hit, with a glint of ore in it.
void boulder(PixelCanvas& c, double cx, double baseY, double w, double h, uint32_t ore) {
    // w is half the width and baseY the bottom edge: cx 53, baseY 60, w 9, h 12 fills x 44 to 62
    // and y 48 to 60.
    PixelCanvas b(kSlot, kSlot);
    b.polygon({{cx - w, baseY}, {cx - w * 0.8, baseY - h * 0.7}, {cx - w * 0.2, baseY - h}, {cx + w * 0.6, baseY - h * 0.8},
               {cx + w, baseY - h * 0.2}, {cx + w, baseY}},
              pal::Stone2);
    softShade(b, pal::Stone2, {pal::Stone1, pal::Stone2, pal::Stone3});
    // The ore goes on after the shading, which therefore cannot recolour it. With the numbers
    // above it lands on (51, 54), (52, 54) and (56, 56).
    b.plot(int(cx - w * 0.2), int(baseY - h * 0.5), ore);
    b.plot(int(cx - w * 0.2) + 1, int(baseY - h * 0.5), ore);
    b.plot(int(cx + w * 0.4), int(baseY - h * 0.3), ore);
    stackOutlined(c, b);
}

void sledge(PixelCanvas& c, double gx, double gy, double angle, double length) {
    // (dx, dy) runs along the handle and (px, py) across it, so the head turns with the angle,
    // which is in radians. The handle starts 2 behind the grip; the head is 10 across and 6 along.
    const double dx = std::cos(angle), dy = std::sin(angle), px = -dy, py = dx;
    c.thickLine(gx - dx * 2, gy - dy * 2, gx + dx * length, gy + dy * length, 1.8, pal::Bark3);
    c.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    const double hx = gx + dx * length, hy = gy + dy * length;
    c.polygon({{hx + px * 5 - dx * 3, hy + py * 5 - dy * 3}, {hx + px * 5 + dx * 3, hy + py * 5 + dy * 3},
               {hx - px * 5 + dx * 3, hy - py * 5 + dy * 3}, {hx - px * 5 - dx * 3, hy - py * 5 - dy * 3}},
              pal::Stone2);
    c.shade(pal::Stone2, pal::Stone3, pal::Stone1);
}

// A short dwarf with a long beard and a pick, striking the ground in front;
// phase 0..1 runs lift, swing, strike.
void dwarf(PixelCanvas& c, double x, double phase, const Ramp& tunic, const Ramp& helm, uint32_t beard) {
    // Three straight pieces that join up: -110 to -70 degrees until phase 0.5, down to 60 by 0.7,
    // then back to -110 at 1, so the loop closes without a jump. At phase 0.6 the angle is -70 +
    // 0.1 * 5 * 130 = -5.
    const double swing = phase < 0.5 ? -110 + phase * 2 * 40 : (phase < 0.7 ? -70 + (phase - 0.5) * 5 * 130 : 60 - (phase - 0.7) / 0.3 * 170);
    const double a = rad(std::clamp(swing, -110.0, 60.0));
    // The grip moves on a small circle of radius 2 about (x + 5, 44), so the hand follows the
    // swing; pick and arm both use this point and stay joined.
    const double gx = x + 5 + std::cos(a) * 2, gy = 44 + std::sin(a) * 2;
    PixelCanvas pick(kSlot, kSlot);
    drawPickaxe(pick, gx, gy, a, 9);
    PixelCanvas body(kSlot, kSlot);
    body.rect(int(x) - 4, 53, 3, 5, kBrown.mid);
    body.rect(int(x) + 1, 53, 3, 5, kBrown.mid);
    body.rect(int(x) - 5, 57, 4, 3, pal::Bark0);
    body.rect(int(x) + 1, 57, 5, 3, pal::Bark0);
    body.ellipse(x, 48, 6.5, 6.5, tunic.mid);
    softShade(body, tunic.mid, tunic);
    body.disc(x + 1, 40, 4.6, pal::Cream0);
    body.shade(pal::Cream0, pal::Cream1, pal::Bark4);
    body.polygon({{x - 2, 41}, {x + 6, 41}, {x + 4, 50}, {x + 1, 52}, {x - 1, 47}}, beard);
    body.ellipse(x + 1, 37.5, 5.2, 4, helm.mid);
    // Cuts the helmet's ellipse off at row 38, turning its lower part into face. This must come
    // before the helmet is shaded, because the test only recognises helm.mid. A helmet colour
    // shared with the tunic or beard would be repainted here too.
    for (int y = 38; y < kSlot; ++y)
        for (int xx = int(x) - 5; xx <= int(x) + 7; ++xx)
            if (body.at(xx, y) == helm.mid) body.plot(xx, y, pal::Cream0);
    body.shade(helm.mid, helm.light, helm.dark);
    body.hline(int(x) - 4, int(x) + 6, 38, helm.dark);
    body.plot(int(x) + 1, 34, helm.light);  // the spike
    stackOutlined(c, body);
    c.plot(int(x) + 3, 40, pal::Ink);
    c.plot(int(x) + 5, 41, pal::Bark4);
    // The pick goes over the body and the arm over the pick, so the hand closes round the handle.
    stackOutlined(c, pick);
    PixelCanvas arm(kSlot, kSlot);
    arm.thickLine(x + 1, 45, gx, gy, 2.6, tunic.mid);
    arm.disc(gx, gy, 1.5, pal::Cream0);
    stackOutlined(c, arm);
    // Brackets the lowest point of the swing, at phase 0.7: the pick is at 8 degrees when the
    // sparks start and at about 32 on its way back up when they end.
    if (phase >= 0.62 && phase < 0.75) sparks(c, x + 14, 58, int(x));
}

}  // namespace

void digger(PixelCanvas& c, int frame, double t) {
    // An old hand: shovel in, lever down, lift, throw over the shoulder, back.
    static constexpr ArmPose poses[kWorkerFrames] = {
        {38, 34, 0, 0, 50, 1},   {40, 36, 0, 0, 55, 1},    {36, 40, 0, 0, 30, 1},   {34, 36, 0, 0, 10, 0},
        {30, 30, 0, 0, -60, -1}, {26, 28, 0, 0, -110, -1}, {30, 30, 0, 0, -40, -1}, {36, 34, 0, 0, 30, 0},
    };
    // Only the pose lookup wraps. The load and sprays below test the raw frame, so keep it within
    // 0 to kWorkerFrames - 1 for them to match the pose.
    const ArmPose& p = poses[frame % kWorkerFrames];
    mound(c, 50, 61, 11, 5, kEarth);
    Figure f;
    f.x = 24;
    f.shirt = {pal::Leaf0, pal::Leaf1, pal::Leaf2};
    f.pants = kBrown;
    f.hat = Hat::Cap;
    f.hatColour = {pal::Red0, pal::Red1, pal::Red2};
    f.moustache = true;
    f.beardColour = pal::Stone4;
    // The shovel carries earth from the levering to the lift; at frame 5, the throw, the blade is
    // empty and the spray takes over.
    const bool loaded = frame >= 2 && frame <= 4;
    // The earth sits 28 from the hand along the handle, 6 beyond the length given to the shovel,
    // and 2 higher. In frame 3, with the hand at (34, 36) and 10 degrees, that is about (61.6,
    // 38.9).
    drawFigure(c, f, [&](PixelCanvas& k) {
        shovelTool(k, p.hand1x, p.hand1y, rad(p.toolAngle), 22, kSteel);
        if (loaded) {
            const double a = rad(p.toolAngle);
            k.disc(p.hand1x + std::cos(a) * 28, p.hand1y + std::sin(a) * 28 - 2, 3, pal::Bark3);
        }
    }, p);
    // The load flies off over his shoulder at the top of the throw.
    if (frame == 5 || frame == 6) spray(c, 14, 10, 0.15 + (frame - 5) * 0.3, -1, 4, 0xD16);
    // Dirt kicked up at the mound while the blade digs in.
    if (frame <= 1) spray(c, 52, 56, 0.2 + frame * 0.15, 1, 3, 0xD17);
    (void)t;
}

void prospector(PixelCanvas& c, int frame, double t) {
    // Strikes a rock with his pick, a magnifying glass ready in the other hand.
    static constexpr ArmPose poses[kWorkerFrames] = {
        {30, 24, 34, 38, -100, 0}, {28, 22, 34, 38, -130, -1}, {36, 26, 34, 38, -50, 0}, {40, 38, 34, 38, 40, 1},
        {41, 40, 34, 38, 52, 1},   {38, 36, 34, 38, 20, 1},    {34, 30, 34, 38, -40, 0}, {31, 26, 34, 38, -80, 0},
    };
    const ArmPose& p = poses[frame % kWorkerFrames];
    // Drawn before the man, so that his pick passes in front of the rock.
    boulder(c, 53, 60, 9, 12, pal::Gold2);
    Figure f;
    f.x = 24;
    f.shirt = {pal::Red0, pal::Red1, pal::Red2};
    f.pants = kDenim;
    f.hat = Hat::WideBrim;
    f.hatColour = {pal::Bark1, pal::Bark2, pal::Bark3};
    f.beard = true;
    f.beardColour = pal::Stone4;
    drawFigure(c, f, [&](PixelCanvas& k) {
        drawPickaxe(k, p.hand1x, p.hand1y, rad(p.toolAngle), 13);
        // The glass, held up beside him.
        k.thickLine(p.hand2x, p.hand2y, p.hand2x + 3, p.hand2y - 4, 1.4, pal::Bark3);
        k.ring(p.hand2x + 5, p.hand2y - 7, 3.4, 1.2, pal::Gold1);
        k.disc(p.hand2x + 5, p.hand2y - 7, 2.2, pal::Sky3);
        k.plot(int(p.hand2x) + 4, int(p.hand2y) - 8, pal::White);
    }, p);
    // Tied to the pose table: in frame 4 the hand is at (41, 40) and the pick at 52 degrees, so 13
    // along the handle is (49, 50), where the sparks appear. Change the pose and this point must
    // move with it. The chips fly for one frame longer.
    if (frame == 4) sparks(c, 49, 50, frame);
    if (frame == 4 || frame == 5) spray(c, 47, 50, 0.2 + (frame - 4) * 0.3, -1, 3, 0x9A);
    (void)t;
}

void strongman(PixelCanvas& c, int frame, double t) {
    // Brings a sledgehammer down over his head onto an iron stake.
    static constexpr ArmPose poses[kWorkerFrames] = {
        {26, 24, 0, 0, -125, -1}, {30, 20, 0, 0, -90, 0}, {36, 24, 0, 0, -40, 1}, {40, 34, 0, 0, 25, 1},
        {40, 36, 0, 0, 32, 1},    {38, 32, 0, 0, 5, 1},   {32, 26, 0, 0, -60, 0}, {28, 24, 0, 0, -105, -1},
    };
    const ArmPose& p = poses[frame % kWorkerFrames];
    // The stake, driven a little deeper at each blow.
    const int sink = frame >= 4 ? 1 : 0;
    PixelCanvas stake(kSlot, kSlot);
    // The top drops by sink and the height shrinks by the same amount, so the foot stays at row 60
    // and is then covered by the mound.
    stake.rect(51, 44 + sink, 5, 16 - sink, pal::Stone2);
    stake.rect(49, 42 + sink, 9, 3, pal::Stone3);
    stake.shade(pal::Stone2, pal::Stone3, pal::Stone1);
    stackOutlined(c, stake);
    mound(c, 54, 61, 8, 2.5, kEarth);
    Figure f;
    f.x = 24;
    f.shirt = {pal::Red0, pal::Red1, pal::Red2};
    f.pants = {pal::Night, pal::Stone0, pal::Stone1};
    f.hat = Hat::None;
    f.moustache = true;
    f.beardColour = pal::Ink;
    f.stripes = true;
    f.girth = 2;
    drawFigure(c, f, [&](PixelCanvas& k) { sledge(k, p.hand1x, p.hand1y, rad(p.toolAngle), 15); }, p);
    // At 32 degrees from (40, 36) the hammer's head, 15 out, is at about (53, 44), on the stake's
    // cap.
    if (frame == 4) {
        sparks(c, 53, 41, 3);
        sparks(c, 55, 42, 7);
    }
    (void)t;
}

void goldPanner(PixelCanvas& c, int frame, double t) {
    // Swirls a pan of gravel over a wooden trough; now and then gold shows.
    const double swirlX = std::cos(t * 2 * pi) * 1.5, swirlY = std::sin(t * 2 * pi) * 0.8;
    // The trough: planks, a skin of water, drips off the end.
    PixelCanvas trough(kSlot, kSlot);
    trough.polygon({{34, 49}, {62, 51}, {62, 59}, {34, 59}}, pal::Bark2);
    softShade(trough, pal::Bark2, kEarth);
    trough.hline(35, 61, 54, pal::Bark1);
    trough.rect(36, 58, 3, 2, pal::Bark1);
    trough.rect(57, 58, 3, 2, pal::Bark1);
    stackOutlined(c, trough);
    c.hline(35, 61, 50, pal::Sky2);
    c.hline(36, 60, 51, pal::Sky1);
    // The drip falls through rows 53 to 56 and starts again every fourth frame.
    c.plot(62, 53 + frame % 4, pal::Sky2);
    const ArmPose pose{37 + swirlX, 42 + swirlY, 42 + swirlX, 42 + swirlY, 0, 1};
    Figure f;
    f.x = 22;
    f.shirt = {pal::Sky0, pal::Sky1, pal::Sky2};
    f.pants = kBrown;
    f.hat = Hat::Straw;
    f.hatColour = {pal::Gold1, pal::Gold2, pal::Gold3};
    f.beard = false;
    f.moustache = true;
    f.beardColour = pal::Bark1;
    drawFigure(c, f, [&](PixelCanvas& k) {
        const double px = 41 + swirlX, py = 44 + swirlY;
        k.ellipse(px, py, 8, 2.8, pal::Stone3);
        k.shade(pal::Stone3, pal::Stone4, pal::Stone2);
        k.ellipse(px, py - 0.5, 6, 1.6, pal::Bark2);
        // Five pebbles two pixels apart, on alternating rows and in alternating colours, placed
        // after the shading so they keep those colours.
        for (int i = 0; i < 5; ++i) k.plot(int(px) - 4 + i * 2, int(py) - 1 + i % 2, i % 2 ? pal::Bark3 : pal::Stone2);
    }, pose);
    // Gold in the pan: a glint that wanders round with the swirl.
    const int gx = int(41 + swirlX + std::cos(t * 2 * pi + 1) * 3), gy = int(43 + swirlY);
    c.plot(gx, gy, frame % 2 ? pal::Gold3 : pal::Gold2);
    // The glint flares into a cross on one frame in four; being drawn after the figure, it lies on
    // top of the pan.
    if (frame % 4 == 1) {
        c.plot(gx, gy - 1, pal::White);
        c.plot(gx - 1, gy, pal::Gold3);
        c.plot(gx + 1, gy, pal::Gold3);
    }
    // Water slopping over the rim.
    if (frame % 4 == 3) c.plot(int(49 + swirlX), int(46 + swirlY), pal::Sky2);
}

void geologist(PixelCanvas& c, int frame, double t) {
    // Taps a crystal-veined rock with a small hammer, notebook in the other
    // hand, head lamp lit.
    static constexpr double taps[kWorkerFrames] = {-40, -10, 30, 38, -30, -5, 32, 38};
    const double a = taps[frame % kWorkerFrames];
    boulder(c, 52, 60, 10, 13, pal::Gem1);
    // The hand dips 0.05 of a pixel for each degree, from y 36 at -40 degrees to 39.9 at 38, so
    // the arm moves with the hammer.
    const ArmPose p{40, 38 + a * 0.05, 31, 40, a, 1};
    Figure f;
    f.x = 24;
    f.shirt = {pal::Bark2, pal::Bark3, pal::Bark4};
    f.pants = {pal::Leaf0, pal::Leaf0, pal::Leaf1};
    f.hat = Hat::Helmet;
    f.hatColour = {pal::Gold1, pal::Gold2, pal::Gold3};
    f.beard = true;
    f.beardColour = pal::Bark3;
    drawFigure(c, f, [&](PixelCanvas& k) {
        const double r = rad(a);
        k.thickLine(p.hand1x, p.hand1y, p.hand1x + std::cos(r) * 8, p.hand1y + std::sin(r) * 8, 1.4, pal::Bark3);
        const double hx = p.hand1x + std::cos(r) * 8, hy = p.hand1y + std::sin(r) * 8;
        // The head is a short line across the handle's end, reaching 2.5 to either side.
        k.thickLine(hx - std::sin(r) * 2.5, hy + std::cos(r) * 2.5, hx + std::sin(r) * 2.5, hy - std::cos(r) * 2.5, 2, pal::Stone3);
        // The notebook against his chest.
        k.rect(27, 36, 6, 8, pal::Red1);
        k.shade(pal::Red1, pal::Red2, pal::Red0);
        k.vline(28, 37, 42, pal::Cream1);
    }, p);
    // The head lamp's beam.
    for (int i = 0; i < 6; ++i)
        if (PixelCanvas::bayer(33 + i, 19 + i / 2) < 0.6) c.plot(33 + i, 19 + i / 2, pal::Gold3);
    if (a > 35) sparks(c, 45, 45, frame);
    (void)t;
}

void dwarfClan(PixelCanvas& c, int frame, double t) {
    // Three dwarves strike in turn, each a third of a loop after the last.
    const Ramp tunics[] = {{pal::Red0, pal::Red1, pal::Red2}, {pal::Sky0, pal::Sky1, pal::Sky2}, {pal::Leaf0, pal::Leaf1, pal::Leaf2}};
    const uint32_t beards[] = {pal::Red2, pal::Stone4, pal::Bark4};
    const Ramp helm{pal::Stone2, pal::Stone3, pal::Stone4};
    for (int i = 0; i < 3; ++i) {
        // Each dwarf is a third of a loop ahead of the one to his left: at t = 0 the phases are 0,
        // 0.33 and 0.67, so the rightmost strikes first. fmod brings the sum back into the 0 to 1
        // that dwarf expects.
        const double phase = std::fmod(t + i / 3.0, 1.0);
        dwarf(c, 8 + i * 17, phase, tunics[i], helm, beards[i]);
    }
    (void)frame;
}

void dynamiteCrew(PixelCanvas& c, int frame, double t) {
    // The plunger goes down, a spark runs along the wire, the charge blows
    // with a flash and a puff of smoke, and a fresh charge is set.
    const int f = frame % kWorkerFrames;
    // The handle stays down from frame 3 until the loop starts over at frame 0.
    const double plunge = f == 0 ? 0 : (f < 3 ? 4 : 6);
    // The blaster in his hard hat leans on the plunger of the detonator box.
    const double hy = 37 + plunge;
    Figure man;
    man.x = 12;
    man.shirt = {pal::Gold0, pal::Gold1, pal::Gold2};
    man.pants = kDenim;
    man.hat = Hat::HardHat;
    man.hatColour = {pal::Red0, pal::Red1, pal::Red2};
    man.moustache = true;
    man.beardColour = pal::Bark1;
    // The callback is empty because the detonator is drawn afterwards, in front of him; his hands
    // follow hy, as does the plunger.
    drawFigure(c, man, [](PixelCanvas&) {}, ArmPose{24, hy, 22, hy + 1, 0, plunge > 0 ? 1 : 0});
    PixelCanvas detonator(kSlot, kSlot);
    detonator.rect(20, 47, 14, 12, pal::Bark2);
    softShade(detonator, pal::Bark2, kEarth);
    detonator.rect(22, 50, 10, 2, pal::Red1);
    // The rod shortens as it sinks, so its lower end stays on the box's top: 38 + 9 and 44 + 3 are
    // both 47.
    detonator.rect(26, int(hy + 1), 2, int(9 - plunge), pal::Stone3);
    detonator.rect(21, int(hy), 12, 2, pal::Stone3);
    stackOutlined(c, detonator);
    c.plot(22, int(hy), pal::Stone4);
    // The wire along the ground to the charge.
    for (int x = 34; x < 45; ++x) c.plot(x, 57 + int(std::sin(x * 0.4)), pal::Ink);
    const bool blast = f >= 4 && f <= 6;
    // The sticks are gone while the blast shows and return on frame 7, under the last of the
    // smoke.
    if (!blast) {
        PixelCanvas sticks(kSlot, kSlot);
        for (int i = 0; i < 3; ++i) sticks.rect(45 + i * 4, 45, 4, 14, pal::Red1);
        softShade(sticks, pal::Red1, {pal::Red0, pal::Red1, pal::Red2});
        sticks.rect(45, 49, 12, 2, pal::Bark3);
        sticks.rect(45, 55, 12, 2, pal::Bark3);
        stackOutlined(c, sticks);
        c.line(51, 44, 53, 40, pal::Bark4);
    }
    // The spark stands at x 35, 39 and 43 and takes its height from the wire's own sine, so the
    // two formulas must change together.
    if (f >= 1 && f <= 3) {
        // The spark on its way.
        const int sx = 35 + (f - 1) * 4, sy = 57 + int(std::sin(sx * 0.4));
        c.plot(sx, sy - 1, pal::White);
        for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {0, -2}, {0, 0}}) c.plot(sx + dx, sy + dy - 1, pal::Gold3);
    }
    if (blast) {
        // k is 0, 0.5 and 1 over the three blast frames; only the first has the bright colours.
        const double k = (f - 4) / 2.0;
        PixelCanvas flash(kSlot, kSlot);
        std::vector<Point> pts;
        for (int i = 0; i < 16; ++i) {
            const double ang = i * pi / 8;
            // Alternating radii of 12 and 6 make a star with eight points, which shrinks to half
            // its size by the last blast frame.
            const double r = (i % 2 ? 6 : 12) * (1 - k * 0.5);
            pts.push_back({51 + std::cos(ang) * r, 50 + std::sin(ang) * r * 0.8});
        }
        flash.polygon(pts, k < 0.5 ? pal::Gold2 : pal::Red2);
        flash.disc(51, 50, 5 * (1 - k * 0.6), k < 0.5 ? pal::White : pal::Gold3);
        clearBelow(flash, 60);
        c.bitmap().blendBlit(flash.bitmap(), 0, 0);
        spray(c, 51, 52, 0.2 + k * 0.5, -1, 4, 0xB0);
        spray(c, 51, 52, 0.2 + k * 0.5, 1, 4, 0xB1);
    }
    // The smoke's progress is 0, 1/3 and 2/3 on frames 5 to 7.
    if (f >= 5) puff(c, 51, 48, (f - 5) / 3.0, 0xB2);
    // Drawn last, so the earth covers the foot of whatever stands there.
    mound(c, 51, 61, 9, 2.5, kEarth);
    (void)t;
}

}  // namespace assetgen::art::looks
