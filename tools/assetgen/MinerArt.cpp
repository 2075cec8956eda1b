#include <algorithm>
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

void drawPickaxe(PixelCanvas& c, double gx, double gy, double angle, double length) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    PixelCanvas handle(c.width(), c.height());
    handle.thickLine(gx - dx * 1.5, gy - dy * 1.5, gx + dx * length, gy + dy * length, 1.6, pal::Bark3);
    handle.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    c.bitmap().blendBlit(handle.bitmap(), 0, 0);

    // The head is a crescent across the tip whose points sweep back toward the grip.
    PixelCanvas head(c.width(), c.height());
    const double tx = gx + dx * length, ty = gy + dy * length;
    const double px = -dy, py = dx;
    const double span = std::max(3.0, length * 0.52);
    const int steps = int(span * 8);
    for (int i = -steps; i <= steps; ++i) {
        const double s = double(i) / steps;
        const double back = 2.2 * s * s * span / 6.0;
        const double hx = tx + px * s * span - dx * back, hy = ty + py * s * span - dy * back;
        const double thick = 1.0 + 1.1 * (1.0 - std::abs(s));
        head.disc(hx, hy, thick, pal::Stone3);
    }
    head.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    // The collar where head meets handle.
    head.disc(tx, ty, 1.2, pal::Stone1);
    c.bitmap().blendBlit(head.bitmap(), 0, 0);
}

qp::Bitmap miner(int frame, int frames) {
    // A swing: lift over the head, wind back, bring it over, strike the
    // ground, recoil. While the tool is up behind him the arm is hidden
    // behind the head; from the swing on it is drawn in front.
    struct Pose {
        double angle;  // degrees, y down; 0 points right (the way he faces)
        double handX, handY;
        int lean;  // upper body leans this far toward the strike
    };
    static constexpr Pose poses[6] = {
        {-95, 13.0, 11.5, 0}, {-140, 11.5, 12.5, -1}, {-45, 21.0, 15.5, 0},
        {5, 22.5, 19.5, 1},   {52, 22.0, 21.5, 1},    {22, 22.0, 20.5, 1},
    };
    const Pose& p = poses[std::clamp(frame, 0, std::min(frames, 6) - 1)];
    const double angle = p.angle * std::numbers::pi / 180.0;
    const bool toolBehind = p.angle < -80;
    const double toolLength = 8.0;
    const double shoulderX = 15.5 + p.lean, shoulderY = 21.0;
    const int bodyX = 7;

    const ColourKey key{{'L', pal::Gold3}, {'Y', pal::Gold2}, {'y', pal::Gold1}, {'W', pal::White},
                        {'s', pal::Cream0}, {'S', pal::Bark4}, {'e', pal::Ink},    {'b', pal::Bark3},
                        {'B', pal::Bark2},  {'r', pal::Red1},  {'R', pal::Red0},   {'p', pal::Red2},
                        {'o', pal::Sky1},   {'O', pal::Sky0},  {'q', pal::Sky2},   {'n', pal::Bark1},
                        {'g', pal::Gold2},  {'k', pal::Bark1}, {'K', pal::Bark0},  {'h', pal::Bark2}};

    PixelCanvas c(32, 32);
    auto arm = [&] {
        c.thickLine(shoulderX, shoulderY, p.handX, p.handY, 2.2, pal::Red1);
        c.disc(p.handX, p.handY, 1.3, pal::Cream0);
    };
    if (toolBehind) {
        drawPickaxe(c, p.handX, p.handY, angle, toolLength);
        arm();
    }
    // Legs and boots stay planted.
    c.stamp(bodyX, 24,
            {
                "..qoooo.ooooO.",
                "..qooo..oooOO.",
                "..qooO..oooOO.",
                ".kkkkK..kkkkK.",
                ".hkkkKK.hkkkKK",
                ".KKKKKK.KKKKKK",
            },
            key);
    c.stamp(bodyX + p.lean, 17,
            {
                "...rrrrrrrrR..",
                "..rrrrrrrrrrR.",
                ".prrrrrrrrrrRR",
                ".prrrrrrrrrrRR",
                ".poorrrrrrooRR",
                ".poorrrrrrooRR",
                ".pnnnnnngnnnRn",
            },
            key);
    // In front of him the arm comes out from under the beard.
    if (!toolBehind) arm();
    c.stamp(bodyX + p.lean, 9,
            {
                "....LLYYy.....",
                "...LYYYYYYy...",
                "..LYYYYYYYyWW.",
                "..YYYYYYYYyWL.",
                ".yyyyyyyyyyyy.",
                "..SSsssssss...",
                "..Sssssssess..",
                "..Sssssssssss.",
                "..Sbbbbbbbbbb.",
                "...bbbbbbbbbb.",
                "...Bbbbbbbbbb.",
                "....Bbbbbbbbb.",
                ".....BBbbbBB..",
                ".......BB.....",
            },
            key);
    if (!toolBehind) {
        drawPickaxe(c, p.handX, p.handY, angle, toolLength);
        c.disc(p.handX, p.handY, 1.3, pal::Cream0);
    }
    // Dust where the point lands.
    if (frame == 4) {
        for (auto [x, y] : {std::pair{24, 30}, {27, 29}, {29, 30}, {23, 28}}) c.plot(x, y, pal::Bark4);
        c.plot(28, 27, pal::Stone3);
    }
    c.outline(pal::Ink);
    return c.take();
}

}  // namespace assetgen::art
