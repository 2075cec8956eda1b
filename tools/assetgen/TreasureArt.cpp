/*
 * Draws the treasure pictures: chests in four liveries, a heap of gems, a money sack and a lone
 * coin. Each function paints back to front on canvases of its own and returns the result of
 * take(), so calls share no state. Overlapping parts are coloured on a scratch canvas first and
 * merged afterwards, which keeps the shading of one part off the pixels of another. The sparkles
 * come after the outlines, so they get no ink rim.
 */
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

// A brilliant-cut gem: crown over pavilion, table lit, right facets dark.
void gem(PixelCanvas& c, double cx, double top, double w, double h) {
    const double hw = w / 2, crown = h * 0.32;
    const Point l{cx - hw, top + crown}, r{cx + hw, top + crown}, tl{cx - hw * 0.55, top}, tr{cx + hw * 0.55, top};
    const Point bottom{cx, top + h}, ml{cx - hw * 0.28, top + crown}, mr{cx + hw * 0.28, top + crown};
    // The whole silhouette goes down first and the facets overpaint it. The left crown facet has
    // no polygon of its own: it is what stays visible of this one.
    c.polygon({l, tl, tr, r, bottom}, pal::Gem1);
    c.polygon({tl, tr, mr, ml}, pal::Gem2);
    c.polygon({tr, r, mr}, pal::Gem0);
    c.polygon({l, ml, bottom}, pal::Gem2);
    c.polygon({ml, mr, bottom}, pal::Gem1);
    c.polygon({mr, r, bottom}, pal::Gem0);
}

}  // namespace

qp::Bitmap treasureChest(ChestKind kind) {
    struct Look {
        Ramp wood, metal;
        uint32_t lockGem;
    };
    // Platinum leaves the switch by break and takes the return below it, so the lambda yields a
    // Look on every path. A lockGem of 0 means no gem in the lock.
    const Look look = [&] {
        switch (kind) {
        case ChestKind::Bronze: return Look{{pal::Bark1, pal::Bark2, pal::Bark3}, {pal::Gold0, pal::Bark3, pal::Bark4}, 0};
        case ChestKind::Silver: return Look{{pal::Bark1, pal::Bark2, pal::Bark3}, {pal::Stone2, pal::Stone3, pal::Stone4}, 0};
        case ChestKind::Gold: return Look{{pal::Red0, pal::Red1, pal::Red2}, {pal::Gold1, pal::Gold2, pal::Gold3}, pal::Red1};
        case ChestKind::Platinum: break;
        }
        return Look{{pal::Night, pal::Stone1, pal::Stone2}, {pal::Stone3, pal::Stone4, pal::White}, pal::Gem1};
    }();
    constexpr int w = 32, h = 28;
    PixelCanvas c(w, h);
    // Wood: an arched lid over a box, planks run along it.
    c.ellipse(16, 8, 14.5, 6, look.wood.mid);
    c.rect(1, 8, 30, 5, look.wood.mid);
    c.rect(1, 13, 30, 13, look.wood.mid);
    c.shade(look.wood.mid, look.wood.light, look.wood.dark);
    for (int y : {7, 18, 22}) c.hline(3, 28, y, look.wood.dark);
    // Metal: straps over lid and box, the rims, the lock plate.
    PixelCanvas metal(w, h);
    // The straps cover columns 5-7 and 24-26, mirror images on the 32-pixel width. Bronze has
    // Bark3 in both its wood and its metal ramp, so the metal needs its own canvas to be shaded
    // apart from the wood.
    for (int x : {5, 24}) {
        metal.rect(x, 2, 3, 24, look.metal.mid);
    }
    metal.rect(1, 11, 30, 3, look.metal.mid);
    metal.rect(1, 24, 30, 2, look.metal.mid);
    metal.rect(13, 10, 6, 8, look.metal.mid);
    // Cuts the metal to the wood's shape, since the straps start at row 2 and would jut out beside
    // the arched lid. This comes before the shading, which then works on the clipped shape.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!c.opaque(x, y)) metal.plot(x, y, pal::Clear);
    metal.shade(look.metal.mid, look.metal.light, look.metal.dark);
    c.bitmap().blendBlit(metal.bitmap(), 0, 0);
    // The seam and the keyhole cross the lock plate, so they have to follow the blit that lays the
    // plate down.
    c.hline(1, 30, 13, pal::Ink);  // the lid's seam
    c.rect(15, 13, 2, 3, pal::Ink);
    c.plot(15, 12, pal::Ink);
    c.plot(16, 12, pal::Ink);
    if (look.lockGem) {
        c.rect(15, 11, 2, 1, look.lockGem);
        c.plot(15, 11, pal::White);
    }
    for (int x : {6, 25}) {
        c.plot(x, 16, look.metal.light);  // rivets
        c.plot(x, 21, look.metal.light);
    }
    c.outline(pal::Ink);
    if (kind == ChestKind::Gold || kind == ChestKind::Platinum) {
        for (auto [x, y] : {std::pair{28, 2}, {3, 17}}) {
            c.plot(x, y, pal::White);
            c.plot(x - 1, y, pal::Gold3);
            c.plot(x + 1, y, pal::Gold3);
            c.plot(x, y - 1, pal::Gold3);
            c.plot(x, y + 1, pal::Gold3);
        }
    }
    return c.take();
}

qp::Bitmap diamondPile() {
    PixelCanvas c(28, 24);
    PixelCanvas back(28, 24);
    // The two back gems span columns 2-13 and 15-26 and don't touch, so they can share a layer.
    // The front gem overlaps both and is stacked separately to get its own outline against them.
    gem(back, 7.5, 5, 11, 11);
    gem(back, 20.5, 4, 11, 11);
    stackOutlined(c, back);
    PixelCanvas front(28, 24);
    gem(front, 14, 7, 15, 15.5);
    stackOutlined(c, front);
    for (auto [x, y] : {std::pair{10, 8}, {11, 8}, {4, 6}, {17, 5}}) c.plot(x, y, pal::White);
    // A sparkle over the pile.
    c.plot(24, 17, pal::White);
    c.plot(23, 17, pal::Gem2);
    c.plot(25, 17, pal::Gem2);
    c.plot(24, 16, pal::Gem2);
    c.plot(24, 18, pal::Gem2);
    return c.take();
}

qp::Bitmap moneySack() {
    constexpr int size = 40;
    PixelCanvas c(size, size);
    // Burlap: a round belly, a pinched neck and a ruffled top.
    PixelCanvas sack(size, size);
    // Belly, neck and ruffle share one colour and are shaded in one go, as a single piece of
    // cloth.
    sack.ellipse(20, 26, 15, 12.5, pal::Bark3);
    sack.polygon({{15, 16}, {25, 16}, {23, 12}, {17, 12}}, pal::Bark3);
    sack.polygon({{17, 12}, {11, 5}, {15, 6}, {18, 3}, {21, 6}, {25, 3.5}, {29, 6}, {23, 12}}, pal::Bark3);
    sack.shade(pal::Bark3, pal::Bark4, pal::Bark2, 2);
    // The belly darkens toward the lower right through a dither.
    for (int y = 14; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixels that the shading has already recoloured are left alone. For the rest, t is 0
            // at the belly's centre (20, 26) and (6 + 6) / 14 = 0.86 at (30, 32), so dark pixels
            // grow denser that way.
            if (sack.at(x, y) != pal::Bark3) continue;
            const double t = ((x - 20) * 0.6 + (y - 26)) / 14.0;
            if (t > PixelCanvas::bayer(x, y) + 0.1) sack.plot(x, y, pal::Bark2);
        }
    // Weave: a few stitched darker pixels.
    for (auto [x, y] : {std::pair{12, 24}, {14, 30}, {27, 22}, {24, 32}, {18, 34}, {30, 28}}) sack.plot(x, y, pal::Bark2);
    stackOutlined(c, sack);
    // The cord round the neck.
    PixelCanvas cord(size, size);
    cord.rect(15, 12, 10, 3, pal::Red1);
    cord.shade(pal::Red1, pal::Red2, pal::Red0);
    // The loose end is added after the shading and stays flat red.
    cord.thickLine(24, 14, 27, 18, 1.4, pal::Red1);
    stackOutlined(c, cord);
    // A coin stamped on the front, and coins spilled at its foot.
    PixelCanvas mark(size, size);
    drawCoin(mark, 19.5, 26.5, 6.2);
    stackOutlined(c, mark);
    PixelCanvas spill(size, size);
    // The lighter ellipse sits 0.8 higher than the darker one, which leaves a dark lower rim as
    // the coin's thickness.
    spill.ellipse(33, 36, 4.2, 1.8, pal::Gold1);
    spill.ellipse(33, 35.2, 4.2, 1.4, pal::Gold2);
    drawCoin(spill, 6.5, 34.5, 3.4);
    stackOutlined(c, spill);
    c.plot(31, 35, pal::Gold3);
    c.plot(32, 35, pal::Gold3);
    c.plot(13, 19, pal::Bark4);
    return c.take();
}

qp::Bitmap smallCoin() {
    PixelCanvas c(12, 12);
    // Radius 5 around (6, 6) reaches from 1 to 11 and leaves a pixel on each side for the outline.
    drawCoin(c, 6, 6, 5);
    c.outline(pal::Ink);
    c.plot(3, 3, pal::White);
    return c.take();
}

}  // namespace assetgen::art
