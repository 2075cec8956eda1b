/*
 * Builds the shop pictures in layers from back to front. Shapes made here are drawn on a blank
 * canvas of the target's size and go through stackOutlined, while the ready-made sack and chest
 * are blended in directly. Later layers cover earlier ones, so the order of calls decides what
 * stands in front. Positions around the chest are worked out from its actual size.
 */
#include "assetgen/ShopArt.h"

#include <algorithm>

#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

constexpr int SIZE = 48;

// A column of `count` coins seen from the side, its base centred at (cx, base).
void coinStack(PixelCanvas& c, int cx, int base, int count) {
    PixelCanvas part(SIZE, SIZE);
    for (int i = 0; i < count; ++i) {
        // Coins go up from the base in steps of 3: base 42 with four coins gives faces at 38, 35,
        // 32 and 29. Each one covers part of the coin below, whose darker edge stays visible.
        const int y = base - 4 - i * 3;
        part.ellipse(cx, y + 2, 7, 2.5, pal::Gold1);
        part.ellipse(cx, y, 7, 2.5, pal::Gold2);
        part.hline(cx - 4, cx + 3, y, pal::Gold3);
    }
    stackOutlined(c, part);
}

// A heap of coin faces over the rectangle (x, y, w, h).
void coinHeap(PixelCanvas& c, int x, int y, int w, int h) {
    PixelCanvas part(SIZE, SIZE);
    part.ellipse(x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, pal::Gold1);
    // Four coins run from x + 4 to x + w - 4, so w 32 puts them 8 apart. The second row lies in
    // front, 2 to the right and 3 down.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) drawCoin(part, x + 4 + i * (w - 8) / 3.0 + row * 2, y + 2 + row * 3, 3);
    stackOutlined(c, part);
}

}  // namespace

qp::Bitmap shopGold(int tier) {
    PixelCanvas c(SIZE, SIZE);
    // Tiers below 0 give the two stacks, and those above 2 give the chest.
    switch (std::clamp(tier, 0, 2)) {
        case 0:
            coinStack(c, 17, 42, 4);
            coinStack(c, 31, 44, 6);
            break;
        case 1: {
            c.bitmap().blendBlit(moneySack(), 2, 2);
            coinStack(c, 36, 46, 3);
            PixelCanvas loose(SIZE, SIZE);
            drawCoin(loose, 10, 43, 4);
            stackOutlined(c, loose);
            break;
        }
        default: {
            const qp::Bitmap chest = treasureChest(ChestKind::Gold);
            c.bitmap().blendBlit(chest, (SIZE - chest.width()) / 2, SIZE - chest.height() - 2);
            // Starts 6 rows above the chest's top and is 9 high, so it reaches 3 rows into the
            // chest picture and seems to fill it.
            coinHeap(c, (SIZE - chest.width()) / 2 + 1, SIZE - chest.height() - 8, chest.width() - 2, 9);
            coinStack(c, 7, 47, 3);
            break;
        }
    }
    return c.take();
}

qp::Bitmap shopChest(ChestKind kind) {
    PixelCanvas c(SIZE, SIZE);
    const qp::Bitmap chest = treasureChest(kind);
    // A dark stone slab: the ten-chest rows write a white "X10" over its
    // right end.
    PixelCanvas plinth(SIZE, SIZE);
    // The slab covers rows 34 to 45 and the chest's picture ends at row 39, so the chest stands on
    // it and not behind its edge. The slab has to be laid first.
    plinth.rect(2, SIZE - 14, SIZE - 4, 12, pal::Stone0);
    plinth.rect(2, SIZE - 14, SIZE - 4, 2, pal::Stone1);
    stackOutlined(c, plinth);
    c.bitmap().blendBlit(chest, (SIZE - chest.width()) / 2, SIZE - chest.height() - 8);
    return c.take();
}

qp::Bitmap buyIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas bag(22, 22);
    bag.polygon({{3, 8}, {19, 8}, {20, 20}, {2, 20}}, pal::Red1);
    bag.rect(3, 8, 16, 2, pal::Red2);
    stackOutlined(c, bag);
    // The handle is drawn over the finished bag, so its lower part crosses the front.
    c.ring(11, 7, 4, 1.5, pal::Ink);
    // The diamond on its front.
    c.polygon({{8, 13}, {14, 13}, {11, 18}}, pal::Gem1);
    c.polygon({{9, 12}, {13, 12}, {14, 13}, {8, 13}}, pal::Gem2);
    // Lies inside the lower facet, so it has to come after it.
    c.plot(10, 13, pal::White);
    return c.take();
}

}  // namespace assetgen::art
