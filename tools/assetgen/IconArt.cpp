/*
 * Draws five small interface icons from palette colours, each on a transparent PixelCanvas of its
 * own that is handed out with take(). The functions share no state, so they can be called in any
 * order. Within each one the order of drawing matters, because later calls paint over earlier
 * ones: fills first, then facets or details, then the ink outline, and white glints last.
 */
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

qp::Bitmap goldCoin() {
    PixelCanvas c(16, 16);
    const double cx = 8, cy = 8;
    c.disc(cx, cy, 7, pal::Gold2);
    // The rim: light on the upper left, shadow on the lower right.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            if (d > 7) continue;
            // Not scaled to unit length: straight up-left gives about 1.41, straight up or left
            // gives 1.
            const double facing = -(dx + dy) / (d + 1e-9);  // +1 toward the light
            // Two rings with opposite lighting make the face look sunk inside a raised rim. On the
            // upper left, pixel (3,3) has d 6.36 and turns Gold3, while (4,4) has d 4.95 and turns
            // Gold1. Within 4.4 the disc keeps its Gold2.
            if (d > 5.6) c.plot(x, y, facing > 0.35 ? pal::Gold3 : (facing < -0.2 ? pal::Gold0 : pal::Gold1));
            else if (d > 4.4 && d <= 5.6) c.plot(x, y, facing > 0.0 ? pal::Gold1 : pal::Gold3);
        }
    }
    // Embossed bar in the middle of the face.
    c.vline(8, 5, 10, pal::Gold1);
    c.vline(7, 5, 10, pal::Gold3);
    c.plot(7, 10, pal::Gold1);
    c.outline(pal::Ink);
    c.plot(4, 3, pal::White);
    c.plot(3, 4, pal::White);
    return c.take();
}

qp::Bitmap diamond() {
    PixelCanvas c(16, 16);
    const Point l{1.5, 6}, r{14.5, 6}, tl{4.5, 2}, tr{11.5, 2}, bottom{8, 15};
    const Point ml{6.2, 6}, mr{9.8, 6};
    // The whole silhouette goes down first, so a pixel missed between two facets shows Gem1 and
    // not a hole.
    c.polygon({l, tl, tr, r, bottom}, pal::Gem1);
    // Crown: lit table and left facet, dark right facet.
    c.polygon({tl, tr, mr, ml}, pal::Gem2);
    c.polygon({l, tl, ml}, pal::Gem1);
    c.polygon({tr, r, mr}, pal::Gem0);
    // Pavilion.
    c.polygon({l, ml, bottom}, pal::Gem2);
    c.polygon({ml, mr, bottom}, pal::Gem1);
    c.polygon({mr, r, bottom}, pal::Gem0);
    // The girdle covers the facets' top edge, so it has to follow them.
    c.hline(2, 13, 5, pal::Gem1);
    c.outline(pal::Ink);
    c.plot(5, 3, pal::White);
    c.plot(6, 3, pal::White);
    c.plot(4, 7, pal::White);
    return c.take();
}

qp::Bitmap damagePerSecondIcon() {
    PixelCanvas c(16, 16);
    drawPickaxe(c, 2.5, 13.5, -std::numbers::pi / 4, 11.5);
    c.outline(pal::Ink);
    // The clock sits in front of the handle, lower right.
    PixelCanvas clock(16, 16);
    const double cx = 11, cy = 11;
    clock.disc(cx, cy, 4.5, pal::Cream1);
    clock.ring(cx, cy, 4.5, 1.1, pal::Red1);
    clock.plot(9, 7, pal::Red2);
    clock.plot(8, 8, pal::Red2);
    clock.vline(10, 9, 10, pal::Ink);
    clock.hline(10, 12, 10, pal::Ink);
    clock.plot(12, 13, pal::Cream0);
    clock.plot(13, 12, pal::Cream0);
    clock.outline(pal::Ink);
    c.bitmap().blendBlit(clock.bitmap(), 0, 0);
    return c.take();
}

qp::Bitmap damagePerClickIcon() {
    PixelCanvas c(16, 16);
    const ColourKey key{{'#', pal::Ink}, {'W', pal::Cream1}, {'S', pal::Cream0}, {'B', pal::Bark3},
                        {'c', pal::Sky1}, {'C', pal::Sky2}, {'y', pal::Gold3}};
    // The rows carry their own ink as '#', so no outline call follows; one would also ring the
    // loose gold ticks.
    c.stamp(0, 0,
            {
                "..y...##...y....",
                "...y.#WW#.y.....",
                ".....#WS#.......",
                "yy...#WS#...yy..",
                ".....#WS###.....",
                ".....#WS#WS###..",
                ".....#WS#WS#WS#.",
                ".##..#WSBWSBWS#.",
                "#WW#.#WSSWSSWSS#",
                "#WSS##WSSSSSSSS#",
                ".#SSSWWSSSSSSSS#",
                "..#SSSSSSSSSSSB#",
                "...#SSSSSSSSSB#.",
                "....#BBBBBBBB#..",
                "....#cCCCCCCc#..",
                "....##########..",
            },
            key);
    return c.take();
}

qp::Bitmap backArrow() {
    PixelCanvas c(24, 24);
    // Chunky left arrow: head then shaft, with a drop shadow under it.
    const std::vector<Point> shape = {{2, 12}, {11, 3}, {11, 8}, {21, 8}, {21, 16}, {11, 16}, {11, 21}};
    PixelCanvas shadow(24, 24);
    shadow.polygon(shape, pal::Ink);
    // Outlined like the arrow so both silhouettes match; only its opacity is read below.
    shadow.outline(pal::Ink);
    c.polygon(shape, pal::Cream1);
    c.shade(pal::Cream1, pal::White, pal::Cream0, 2);
    c.outline(pal::Ink);
    PixelCanvas out(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (shadow.opaque(x - 1, y - 1)) out.plot(x, y, pal::withAlpha(pal::Ink, 150));
    // The shadow moved one pixel down and right, the arrow moves one up and left, so they end two
    // apart: (11,8) lands at (12,9) and (10,7). Blending the arrow last hides the shadow beneath
    // it.
    out.bitmap().blendBlit(c.bitmap(), -1, -1);
    return out.take();
}

}  // namespace assetgen::art
