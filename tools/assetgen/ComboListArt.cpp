#include "assetgen/ComboListArt.h"

#include <vector>

#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

constexpr int kSize = 16;

// Shaft then head, pointing down, with a drop shadow under it; up is the
// same picture turned over, its light still from the top.
qp::Bitmap arrow(bool down) {
    std::vector<Point> shape = {{5, 1}, {11, 1}, {11, 8}, {15, 8}, {8, 15}, {1, 8}, {5, 8}};
    if (!down)
        for (Point& p : shape) p.y = kSize - p.y;
    PixelCanvas shadow(kSize, kSize);
    shadow.polygon(shape, pal::Ink);
    PixelCanvas c(kSize, kSize);
    c.polygon(shape, pal::Gold2);
    c.shade(pal::Gold2, pal::Gold3, pal::Gold1, 2);
    c.outline(pal::Ink);
    PixelCanvas out(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (shadow.opaque(x - 1, y - 1)) out.plot(x, y, pal::withAlpha(pal::Ink, 150));
    out.bitmap().blendBlit(c.bitmap(), 0, 0);
    return out.take();
}

}  // namespace

qp::Bitmap comboArrowDown() { return arrow(true); }
qp::Bitmap comboArrowUp() { return arrow(false); }

}  // namespace assetgen::art
