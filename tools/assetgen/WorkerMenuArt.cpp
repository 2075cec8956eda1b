/*
 * Draws the small pictures of the worker menus, each function building one bitmap on fresh
 * canvases and handing it out through take(). Icons with several parts draw each part on a canvas
 * of its own, then stackOutlined lays it on the result, so the order of those calls decides what
 * covers what. Plates that fill their canvas get the four corner pixels cleared last, after the
 * fill and frame that would cover them.
 */
#include "assetgen/WorkerMenuArt.h"

#include <algorithm>
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

// A brick with mortar lines, lit from the top left.
void brick(PixelCanvas& c, int x, int y, int w, int h) {
    // Mortar goes on after the shading, which therefore works on an unbroken fill. The joints are
    // staggered: an 18 x 7 brick at (2, 13) gets its long joint on row 16, the upper one at x 11
    // and the lower ones at x 6 and 15.
    c.rect(x, y, w, h, pal::Red1);
    c.shade(pal::Red1, pal::Red2, pal::Red0);
    c.hline(x + 1, x + w - 2, y + h / 2, pal::Red0);
    c.vline(x + w / 2, y + 1, y + h / 2 - 1, pal::Red0);
    c.vline(x + w / 4, y + h / 2 + 1, y + h - 2, pal::Red0);
    c.vline(x + 3 * w / 4, y + h / 2 + 1, y + h - 2, pal::Red0);
}

}  // namespace

qp::Bitmap workerTile() {
    constexpr int size = 64;
    PixelCanvas c(size, size);
    // Dug earth behind the worker, darker towards the bottom.
    c.gradientV(0, 0, size, size, {pal::Bark1, pal::Bark0, pal::Night});
    // A stone rim, lit at the top left, sunk: the shadow falls inside at the top.
    c.frame(0, 0, size, size, pal::Ink);
    c.hline(1, size - 2, 1, pal::Stone1);
    c.vline(1, 1, size - 2, pal::Stone1);
    c.hline(1, size - 2, size - 2, pal::Stone3);
    c.vline(size - 2, 1, size - 2, pal::Stone3);
    c.hline(2, size - 3, 2, pal::Ink);
    c.vline(2, 2, size - 3, pal::Ink);
    // A few pebbles in the floor.
    for (auto [x, y] : {std::pair{10, 56}, {22, 58}, {41, 55}, {53, 58}, {32, 60}}) {
        c.plot(x, y, pal::Stone2);
        c.plot(x + 1, y, pal::Stone1);
    }
    c.plot(0, 0, pal::Clear);
    c.plot(size - 1, 0, pal::Clear);
    c.plot(0, size - 1, pal::Clear);
    c.plot(size - 1, size - 1, pal::Clear);
    return c.take();
}

qp::Bitmap buildIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas base(22, 22);
    brick(base, 2, 13, 18, 7);
    stackOutlined(c, base);
    // The hammer above it, swung to the right.
    PixelCanvas hammer(22, 22);
    hammer.thickLine(5, 13, 13, 5, 2, pal::Bark3);
    hammer.polygon({{10.5, 1.5}, {18.5, 9.5}, {15.5, 12.5}, {7.5, 4.5}}, pal::Stone3);
    hammer.shade(pal::Stone3, pal::Stone4, pal::Stone1);
    stackOutlined(c, hammer);
    return c.take();
}

qp::Bitmap destroyIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas base(22, 22);
    // Two rows taller than the brick in buildIcon but ending on the same row 19. Its long joint
    // falls on row 15, where the crack bends.
    brick(base, 2, 11, 18, 9);
    // The crack through it.
    base.line(11, 11, 9, 15, pal::Ink);
    base.line(9, 15, 12, 19, pal::Ink);
    stackOutlined(c, base);
    PixelCanvas cross(22, 22);
    cross.thickLine(4, 2, 17, 13, 3, pal::Red2);
    cross.thickLine(17, 2, 4, 13, 3, pal::Red2);
    cross.shade(pal::Red2, pal::White, pal::Red1);
    stackOutlined(c, cross);
    return c.take();
}

qp::Bitmap slideDownArrow() {
    constexpr int w = 32, h = 12;
    PixelCanvas c(w, h);
    c.rect(1, 0, w - 2, h, pal::Bark0);
    c.frame(0, 0, w, h, pal::Ink);
    c.hline(1, w - 2, h - 2, pal::Bark1);
    for (int k = 0; k < 2; ++k) {
        // Each chevron is four rows narrowing from 12 to 6 pixels. Tops at 2 and 6 make the pair
        // fill rows 2 to 9, just above the light line on row 10.
        const int top = 2 + 4 * k;
        for (int i = 0; i < 4; ++i) {
            c.hline(10 + i, 21 - i, top + i, i == 0 ? pal::Gold3 : pal::Gold2);
        }
        c.plot(16, top + 3, pal::Gold1);
        c.plot(15, top + 3, pal::Gold1);
    }
    c.plot(0, 0, pal::Clear);
    c.plot(w - 1, 0, pal::Clear);
    c.plot(0, h - 1, pal::Clear);
    c.plot(w - 1, h - 1, pal::Clear);
    return c.take();
}

qp::Bitmap smallBox() {
    constexpr int size = 24, rim = 5;
    PixelCanvas c(size, size);
    const uint32_t wood[rim] = {pal::Ink, pal::Bark3, pal::Bark2, pal::Bark1, pal::Bark0};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int near = std::min(x, y), far = std::min(size - 1 - x, size - 1 - y);
            // Distance to the nearest edge: 0 to 4 is the wooden rim, 5 the inner ink line, deeper
            // the dark fill. Rim and line together make the six pixels the nine-slice keeps as its
            // border.
            const int depth = std::min(near, far);
            if (depth < rim) {
                // The far sides run the ramp darker, so the rim reads as raised.
                const int k = near <= far ? depth : std::min(depth + 1, rim - 1);
                // At depth 1 the top and left get Bark3, the bottom and right Bark2; at depth 4
                // both have reached Bark0. Where near equals far, the top-left colour wins.
                c.plot(x, y, depth == 0 ? pal::Ink : wood[std::clamp(k, 1, rim - 1)]);
            } else if (depth == rim) {
                c.plot(x, y, pal::Ink);
            } else {
                c.plot(x, y, pal::Night);
            }
        }
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) c.plot(x, y, pal::Clear);
    return c.take();
}

qp::Bitmap closeIcon() {
    constexpr int size = 16;
    PixelCanvas c(size, size);
    // One pixel stays free on each side for the ink outline, which is drawn last.
    c.rect(1, 1, size - 2, size - 2, pal::Red1);
    c.shade(pal::Red1, pal::Red2, pal::Red0);
    c.thickLine(4.5, 4.5, 11.5, 11.5, 2, pal::White);
    c.thickLine(11.5, 4.5, 4.5, 11.5, 2, pal::White);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap durationIcon() {
    PixelCanvas c(16, 16);
    PixelCanvas glass(16, 16);
    // Two bulbs of glass meeting at the waist.
    glass.polygon({{3.5, 2.5}, {12.5, 2.5}, {8.5, 8}, {12.5, 13.5}, {3.5, 13.5}, {7.5, 8}}, pal::Sky3);
    // Sand: most of it fallen into the lower bulb, a thin stream between.
    glass.polygon({{5, 5.5}, {11, 5.5}, {8.5, 8}, {7.5, 8}}, pal::Gold2);
    glass.polygon({{7.5, 10}, {8.5, 10}, {12, 13.5}, {4, 13.5}}, pal::Gold2);
    // Rows 8 to 10 bridge the gap between the upper sand, which ends at y 8, and the heap, which
    // starts at y 10.
    glass.vline(8, 8, 10, pal::Gold1);
    stackOutlined(c, glass);
    // The wooden caps.
    PixelCanvas caps(16, 16);
    // A layer of their own, stacked second, so they cover the flat ends of the glass.
    caps.rect(2, 1, 12, 2, pal::Bark3);
    caps.rect(2, 13, 12, 2, pal::Bark2);
    stackOutlined(c, caps);
    return c.take();
}

qp::Bitmap chestChanceIcon() {
    PixelCanvas c(16, 16);
    PixelCanvas chest(16, 16);
    chest.rect(2, 7, 12, 7, pal::Bark2);
    chest.rect(2, 4, 12, 4, pal::Bark3);
    chest.shade(pal::Bark3, pal::Bark4, pal::Bark1);
    chest.hline(2, 13, 7, pal::Gold1);
    chest.rect(7, 7, 2, 3, pal::Gold2);
    stackOutlined(c, chest);
    // The spark of a lucky find.
    for (auto [x, y] : {std::pair{13, 0}, {13, 2}, {12, 1}, {14, 1}}) c.plot(x, y, pal::Gold3);
    // Plotted straight on the result after the stacking, so the spark gets no ink outline.
    c.plot(13, 1, pal::White);
    return c.take();
}

qp::Bitmap chestOnGround() {
    qp::Bitmap chest = treasureChest(ChestKind::Bronze);
    // Leaves two pixels on each side and three below for the shadow, which is drawn first so that
    // the chest covers its upper edge.
    const int w = chest.width() + 4, h = chest.height() + 3;
    PixelCanvas c(w, h);
    c.ellipse(w / 2.0, h - 2.5, w / 2.0 - 1, 2, pal::withAlpha(pal::Ink, 0x90));
    c.bitmap().blendBlit(chest, 2, 0);
    return c.take();
}

}  // namespace assetgen::art
