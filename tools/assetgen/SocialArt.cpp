/*
 * Draws two small icons, each as a shaded backing with a white figure on top. Both parts get their
 * own blank canvas and are passed to stackOutlined, backing first. Shading runs before that step,
 * while the backing is still one flat colour.
 */
#include "assetgen/SocialArt.h"

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {
constexpr int SIZE = 20;
}  // namespace

qp::Bitmap socialLikeIcon() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas tile(SIZE, SIZE);
    tile.rect(1, 1, 18, 18, pal::Sky1);
    tile.shade(pal::Sky1, pal::Sky2, pal::Sky0);
    stackOutlined(c, tile);
    PixelCanvas hand(SIZE, SIZE);
    // The cuff, then the fist with its thumb raised.
    hand.rect(4, 9, 3, 7, pal::Cream1);
    hand.rect(8, 9, 7, 7, pal::White);
    hand.polygon({{8, 9}, {10, 3}, {12, 3}, {12, 9}}, pal::White);
    // Lines on rows 11, 13 and 15 split the fist into fingers; they start at column 10, clear of
    // its left side.
    for (int y = 11; y <= 15; y += 2) hand.hline(10, 14, y, pal::Stone4);
    stackOutlined(c, hand);
    return c.take();
}

qp::Bitmap socialFollowIcon() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas disc(SIZE, SIZE);
    // Centred on the middle of pixel 9, the disc runs from column 0 to 18. Shade counts the space
    // beyond the canvas as outside, so the left rim is still lit.
    disc.disc(9.5, 9.5, 9, pal::Sky2);
    disc.shade(pal::Sky2, pal::Sky3, pal::Sky1);
    stackOutlined(c, disc);
    PixelCanvas bird(SIZE, SIZE);
    // Body, raised wing, head and beak.
    bird.ellipse(9, 11, 5, 3.2, pal::White);
    bird.polygon({{5, 10}, {3, 5}, {9, 9}}, pal::White);
    bird.disc(13.5, 8, 2.2, pal::White);
    bird.polygon({{15, 7}, {17, 8}, {15, 9}}, pal::Gold2);
    bird.polygon({{4, 12}, {1, 14}, {5, 13}}, pal::White);
    // Falls inside the head, so it has to be plotted after it.
    bird.plot(14, 7, pal::Ink);
    stackOutlined(c, bird);
    return c.take();
}

}  // namespace assetgen::art
