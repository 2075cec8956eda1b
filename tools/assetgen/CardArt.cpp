#include "assetgen/CardArt.h"

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

// A tick from (x, y) down to the bottom of its short stroke and up its long one.
void tick(PixelCanvas& c, double x, double y, double size, double width, uint32_t colour) {
    c.thickLine(x, y, x + size * 0.35, y + size * 0.35, width, colour);
    c.thickLine(x + size * 0.35, y + size * 0.35, x + size, y - size * 0.45, width, colour);
}

}  // namespace

qp::Bitmap equipIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas shield(22, 22);
    shield.polygon({{3.5, 3.5}, {11, 1.5}, {18.5, 3.5}, {18, 11}, {11, 20.5}, {4, 11}}, pal::Gold2);
    shield.shade(pal::Gold2, pal::Gold3, pal::Gold0);
    stackOutlined(c, shield);
    PixelCanvas mark(22, 22);
    tick(mark, 6.5, 10.5, 9, 2.2, pal::Leaf2);
    stackOutlined(c, mark);
    return c.take();
}

qp::Bitmap cardSelectedFrame() {
    constexpr int n = 30;
    PixelCanvas c(n, n);
    // The thin line all round, ink outside, gold inside.
    c.frame(0, 0, n, n, pal::Ink);
    c.frame(1, 1, n - 2, n - 2, pal::Gold2);
    // The brackets: thicker, lit corners that read at a glance.
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1, bottom = corner & 2;
        const int x = right ? n - 9 : 0, y = bottom ? n - 9 : 0;
        const int vx = right ? n - 4 : 0, hy = bottom ? n - 4 : 0;
        c.rect(x, hy, 9, 4, pal::Ink);
        c.rect(vx, y, 4, 9, pal::Ink);
        c.rect(x + (right ? 0 : 1), hy + 1, 8, 2, pal::Gold3);
        c.rect(vx + 1, y + (bottom ? 0 : 1), 2, 8, pal::Gold3);
    }
    return c.take();
}

qp::Bitmap cardMaterialMark() {
    PixelCanvas c(22, 22);
    c.disc(11, 11, 10.5, pal::Ink);
    c.disc(11, 11, 9.5, pal::Gold2);
    c.disc(11, 11, 8, pal::Night);
    qp::Bitmap out = c.take();
    out.blendBlit(symbol(Symbol::Anvil), 3, 3);
    return out;
}

qp::Bitmap equipCheck() {
    PixelCanvas c(10, 10);
    c.disc(5, 5, 4.9, pal::Ink);
    c.disc(5, 5, 3.9, pal::Leaf1);
    tick(c, 2.5, 5, 5, 1.4, pal::White);
    return c.take();
}

}  // namespace assetgen::art
