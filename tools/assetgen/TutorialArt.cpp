#include "assetgen/TutorialArt.h"

#include <cmath>
#include <numbers>

#include "assetgen/ColourKey.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

qp::Bitmap tutorialHand(int frame, int frames) {
    // 24 x 28: a gloved hand pointing up-left with its index finger; the
    // fingertip is the top-left of the picture's middle, where the game aims.
    PixelCanvas c(24, 28);
    const double phase = frames > 0 ? static_cast<double>(frame) / frames : 0;
    // Press: the hand dips 3 pixels in the first half and comes back.
    const int dip = static_cast<int>(std::lround(3 * std::sin(phase * std::numbers::pi)));
    const ColourKey key{{'#', pal::Ink}, {'W', pal::Cream1}, {'S', pal::Cream0}, {'B', pal::Bark3},
                        {'D', pal::Bark2}};
    c.stamp(3, 1 + dip,
            {
                "...##.........",
                "..#WW#........",
                "..#WS#........",
                "..#WS#........",
                "..#WS###......",
                "..#WS#WW##....",
                "..#WSSWS#W##..",
                "###WSSWSSWSW#.",
                "#WW#SSSSSSSSW#",
                "#WSWSSSSSSSSS#",
                ".#WSSSSSSSSSS#",
                ".#WSSSSSSSSSS#",
                "..#SSSSSSSSSD#",
                "..#SSSSSSSSD#.",
                "...#SSSSSSDD#.",
                "...#BBBBBBBB#.",
                "...#DDDDDDDD#.",
                "....########..",
            },
            key);
    // Tap ripples around the fingertip while the finger is down.
    if (dip >= 2) {
        c.ring(5.5, 2.5, 4.5, 1, pal::withAlpha(pal::White, 0xC0));
    } else if (dip == 1) {
        c.ring(5.5, 2.5, 3.0, 1, pal::withAlpha(pal::Gold3, 0xA0));
    }
    return c.take();
}

qp::Bitmap tutorialBox() {
    PixelCanvas c(8, 8);
    c.rect(0, 0, 8, 8, pal::Ink);
    c.rect(1, 1, 6, 6, pal::Night);
    c.hline(1, 6, 1, pal::Stone1);
    c.frame(0, 0, 8, 8, pal::Cream0);
    // Rounded corners.
    c.plot(0, 0, pal::Clear);
    c.plot(7, 0, pal::Clear);
    c.plot(0, 7, pal::Clear);
    c.plot(7, 7, pal::Clear);
    return c.take();
}

}  // namespace assetgen::art
