/*
 * Paints the premium packs as layers from back to front. Gems, pot and chest parts are each drawn
 * on a blank canvas of the full size and passed to stackOutlined, so later parts cover earlier
 * ones. The order of calls in a case is therefore the depth order. A last outline runs around the
 * finished picture, and the sparkles follow it so that they get no ring.
 */
#include "assetgen/PremiumArt.h"

#include <utility>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

constexpr int W = 48, H = 40;

// A cut gem seen from the front: lit table, dark right facets.
void facetedGem(PixelCanvas& c, double cx, double top, double w, double h) {
    const double hw = w / 2, crown = h * 0.35;
    const Point l{cx - hw, top + crown}, r{cx + hw, top + crown}, tl{cx - hw * 0.55, top}, tr{cx + hw * 0.55, top};
    const Point bottom{cx, top + h}, ml{cx - hw * 0.3, top + crown}, mr{cx + hw * 0.3, top + crown};
    // The whole silhouette goes down first in the middle tone, and the facets are painted over it.
    // The upper left facet is not drawn again and keeps this colour.
    c.polygon({l, tl, tr, r, bottom}, pal::Gem1);
    c.polygon({tl, tr, mr, ml}, pal::Gem2);
    c.polygon({tr, r, mr}, pal::Gem0);
    c.polygon({l, ml, bottom}, pal::Gem2);
    c.polygon({ml, mr, bottom}, pal::Gem1);
    c.polygon({mr, r, bottom}, pal::Gem0);
}

void addGem(PixelCanvas& c, double cx, double top, double size) {
    // The layer has the size of the target, so the same coordinates fit both.
    PixelCanvas part(W, H);
    facetedGem(part, cx, top, size, size);
    stackOutlined(c, part);
}

void sparkle(PixelCanvas& c, int x, int y) {
    c.plot(x, y, pal::White);
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) c.plot(x + dx, y + dy, pal::Gem2);
}

// Rows of gems from the bottom up, each row narrower: a heap whose top
// lies at `topRow` rows above the base line `base`.
void heap(PixelCanvas& c, const std::vector<int>& rows, double base, double size) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const int n = rows[r];
        // Rows rise by 0.55 of a gem and so overlap, the upper ones in front. With base 36 and
        // size 13 the gem tops lie at 23 and 15.85.
        const double y = base - size - static_cast<double>(r) * size * 0.55;
        // Centres the row: two gems of size 13 stand 10.92 apart, at 18.54 and 29.46 around the
        // middle 24.
        const double left = W / 2.0 - (n - 1) * size * 0.42;
        for (int i = 0; i < n; ++i) addGem(c, left + i * size * 0.84, y, size);
    }
}

}  // namespace

qp::Bitmap diamondPack(int pack) {
    PixelCanvas c(W, H);
    switch (pack) {
    case 1:
        heap(c, {2, 1}, 36, 13);
        break;
    case 2:
        heap(c, {3, 2}, 37, 12);
        break;
    case 3:
        heap(c, {4, 3, 1}, 38, 11);
        break;
    case 4:
        heap(c, {5, 4, 3, 1}, 39, 10);
        break;
    case 5: {
        // A clay pot brimming with gems.
        heap(c, {4, 3, 1}, 22, 9);
        // Comes after the heap, whose base at row 22 lies below the rim's top at 18, so the lowest
        // gems seem to sit inside.
        PixelCanvas pot(W, H);
        pot.ellipse(24, 29, 16, 10, pal::Bark3);
        pot.rect(9, 18, 30, 4, pal::Bark2);
        // Only the Bark3 body is shaded. The rim counts as outside it, so the body pixels right
        // under the rim take light.
        pot.shade(pal::Bark3, pal::Bark4, pal::Bark2, 2);
        stackOutlined(c, pot);
        break;
    }
    default: {
        // A gold-bound chest, its lid thrown back on a heap of gems.
        PixelCanvas lid(W, H);
        lid.rect(6, 3, 36, 8, pal::Red1);
        lid.rect(6, 9, 36, 2, pal::Gold2);
        lid.shade(pal::Red1, pal::Red2, pal::Red0);
        stackOutlined(c, lid);
        // Between lid and box in the order: the gems cover the lid, and the box from row 22 hides
        // their lowest rows.
        heap(c, {5, 4, 2}, 25, 9);
        PixelCanvas box(W, H);
        box.rect(5, 22, 38, 16, pal::Red1);
        box.rect(5, 22, 38, 3, pal::Gold2);
        box.rect(5, 35, 38, 3, pal::Gold1);
        box.rect(21, 25, 6, 6, pal::Gold2);
        // Has to follow the gold parts, so that the red rims form around them as well.
        box.shade(pal::Red1, pal::Red2, pal::Red0);
        stackOutlined(c, box);
        break;
    }
    }
    c.outline(pal::Ink);
    sparkle(c, W - 6, 5);
    if (pack >= 3) sparkle(c, 5, 9);
    return c.take();
}

}  // namespace assetgen::art
