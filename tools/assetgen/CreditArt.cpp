/*
 * Composes two logos by laying bitmaps over one another, so the order of the blits is the stacking
 * order. The first centres ready-made sprites by their own sizes; the second is drawn from discs
 * and a polygon letter on a 128-pixel canvas and enlarged fourfold as its last step.
 */
#include "assetgen/CreditArt.h"

#include <cmath>
#include <vector>

#include "assetgen/IntroArt.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

qp::Bitmap studioLogo() {
    constexpr int W = 100, H = 76;
    PixelCanvas c(W, H);
    const qp::Bitmap burst = zeloBurst();
    c.bitmap().blendBlit(burst, (W - burst.width()) / 2, (H - burst.height()) / 2 - 4);
    const qp::Bitmap rock = zeloRock(2, 3);
    const int rockX = (W - rock.width()) / 2, rockY = H - rock.height() - 2;
    c.bitmap().blendBlit(rock, rockX, rockY);
    // The gem the split laid bare, in front of the rock's open heart.
    const qp::Bitmap gem = zeloGem();
    c.bitmap().blendBlit(gem, (W - gem.width()) / 2, rockY + (rock.height() - gem.height()) / 2 - 6);
    return c.take();
}

qp::Bitmap publisherLogo() {
    constexpr int SIZE = 128, ZOOM = 4;
    constexpr double CX = SIZE / 2.0, CY = SIZE / 2.0, R = 38;
    PixelCanvas c(SIZE, SIZE);
    // Gold rim, a dark groove, the blue field darker toward the bottom.
    c.disc(CX, CY, R, pal::Gold2);
    c.ring(CX, CY, R - 0.5, 2, pal::Gold3);
    c.disc(CX, CY, R - 5, pal::Sky0);
    c.disc(CX, CY, R - 6, pal::Sky1);
    // The threshold climbs from 0 at the centre row to 37/40 on row 101, so Sky0 thickens
    // downwards. Testing for Sky1 keeps the dither off the rim and groove.
    for (int y = int(CY); y < int(CY + R); ++y)
        for (int x = int(CX - R); x < int(CX + R); ++x)
            if (c.at(x, y) == pal::Sky1 && PixelCanvas::bayer(x, y) < (y - CY) / 40.0) c.plot(x, y, pal::Sky0);
    for (auto [x, y] : {std::pair{46, 50}, {80, 46}, {50, 82}, {78, 80}, {64, 36}}) c.plot(x, y, pal::Sky3);
    c.outline(pal::Ink);
    // The W: two outer legs and a raised middle peak.
    const std::vector<Point> w = {{0, 0},   {11, 0},  {15, 17}, {19, 5},  {27, 5},  {31, 17}, {35, 0},
                                  {46, 0},  {37, 31}, {27, 31}, {23, 19}, {19, 31}, {9, 31}};
    PixelCanvas letter(SIZE, SIZE);
    std::vector<Point> placed;
    // The letter is 46 wide and 31 high, so this offset centres it: x runs from 41 to 87, y from
    // 48 to 79.
    for (const Point& p : w) placed.push_back({CX - 23 + p.x, CY - 16 + p.y});
    letter.polygon(placed, pal::Cream1);
    letter.shade(pal::Cream1, pal::White, pal::Cream0);
    letter.outline(pal::Ink, true);
    c.bitmap().blendBlit(letter.bitmap(), 0, 0);
    return c.take().scaledUp(ZOOM);
}

}  // namespace assetgen::art
