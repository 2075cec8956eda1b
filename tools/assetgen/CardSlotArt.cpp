#include "assetgen/CardSlotArt.h"

#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

qp::Bitmap cardSlot() {
    constexpr int w = 32, h = 40;
    PixelCanvas c(w, h);
    // The well: ink rim, night floor, a darker top edge for the sunken look.
    c.rect(1, 0, w - 2, h, pal::Ink);
    c.rect(0, 1, w, h - 2, pal::Ink);
    c.rect(2, 2, w - 4, h - 4, pal::Night);
    c.hline(2, w - 3, 2, pal::Ink);
    c.vline(2, 2, h - 3, pal::Ink);
    c.hline(3, w - 3, h - 3, pal::Stone0);
    c.vline(w - 3, 3, h - 3, pal::Stone0);
    // The dashed rim of the card's outline, three on, two off.
    auto dashed = [&c](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int x = x0, y = y0;; ++n) {
            if (n % 5 < 3) c.plot(x, y, pal::Gold1);
            if (x == x1 && y == y1) break;
            x += (x1 > x0) - (x1 < x0);
            y += (y1 > y0) - (y1 < y0);
        }
    };
    dashed(6, 5, w - 7, 5);
    dashed(w - 6, 6, w - 6, h - 7);
    dashed(w - 7, h - 6, 6, h - 6);
    dashed(5, h - 7, 5, 6);
    // The plus: a card goes here.
    c.rect(w / 2 - 1, h / 2 - 5, 2, 10, pal::Stone2);
    c.rect(w / 2 - 5, h / 2 - 1, 10, 2, pal::Stone2);
    return c.take();
}

}  // namespace assetgen::art
