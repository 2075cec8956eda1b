/*
 * Paints a 64 x 64 tile of dirt that can be repeated without a visible seam. Wrapping noise is cut
 * into three browns with dithered borders, then specks and a fixed set of outlined stones are
 * drawn over it. Whatever crosses an edge is continued on the opposite one.
 */
#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/Rng.h"
#include "assetgen/TiledNoise.h"

namespace assetgen::art {

namespace {

// Draws a small picture into a tile as if the tile repeated in every direction.
void blitWrapped(qp::Bitmap& tile, const qp::Bitmap& sprite, int x, int y) {
    // Nine copies, one tile apart, cover an overlap at any side or corner.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) tile.blendBlit(sprite, x + ox * tile.width(), y + oy * tile.height());
}

// The canvas is two pixels larger than the stone, which leaves a one-pixel rim for the outline.
qp::Bitmap stone(int w, int h, bool reddish) {
    PixelCanvas s(w + 2, h + 2);
    const uint32_t base = reddish ? pal::Bark3 : pal::Stone2;
    s.ellipse(1 + w / 2.0, 1 + h / 2.0, w / 2.0, h / 2.0, base);
    s.shade(base, reddish ? pal::Bark4 : pal::Stone3, reddish ? pal::Bark1 : pal::Stone1);
    s.outline(pal::Bark0);
    return s.take();
}

}  // namespace

qp::Bitmap dirtBand() {
    constexpr int size = 64;
    PixelCanvas c(size, size);
    // The cell counts match the sampling below: 64 / 8 = 8 and 64 / 4 = 16, so the noise repeats
    // at the tile's edge.
    const TiledNoise coarse(8, 0xD1A7), fine(16, 0x5EED);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double n = 0.65 * coarse.at(x / 8.0, y / 8.0) + 0.35 * fine.at(x / 4.0, y / 4.0);
            const double b = PixelCanvas::bayer(x, y);
            uint32_t col;
            if (n < 0.34) col = pal::Bark1;
            else if (n < 0.42) col = (n - 0.34) / 0.08 > b ? pal::Bark2 : pal::Bark1;
            else if (n < 0.60) col = pal::Bark2;
            else if (n < 0.68) col = (n - 0.60) / 0.08 > b ? pal::Bark3 : pal::Bark2;
            else col = pal::Bark3;
            c.plot(x, y, col);
        }
    }
    Rng rng(0xB00F);
    // Grit: single dark and light specks.
    for (int i = 0; i < 70; ++i) {
        const int x = rng.range(0, size - 1), y = rng.range(0, size - 1);
        const bool dark = rng.next() < 0.6;
        c.plot(x, y, dark ? pal::Bark0 : pal::Bark4);
        if (dark && rng.next() < 0.4) c.plot((x + 1) % size, y, pal::Bark0);
    }
    // Stones, a few of them, spread so they do not clump across the seam.
    struct Placed {
        int x, y, w, h;
        bool reddish;
    };
    // Positions are the top left of the outlined picture. The stone at x = 60 is 4 + 2 wide, so
    // its last two columns appear at the left edge.
    const Placed stones[] = {{6, 8, 9, 6, false}, {38, 4, 5, 4, true},  {50, 30, 10, 7, false},
                             {18, 36, 6, 4, false}, {4, 52, 5, 3, true}, {34, 52, 7, 5, false},
                             {60, 15, 4, 3, false}};
    for (const auto& s : stones) blitWrapped(c.bitmap(), stone(s.w, s.h, s.reddish), s.x, s.y);
    return c.take();
}

}  // namespace assetgen::art
