#include "assetgen/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

using std::numbers::pi;

// Distance to the nearest outer edge, and whether that edge faces away from
// the light (bottom or right), for bevels that nine-slice cleanly.
struct Edge {
    int depth;
    bool far;
};

Edge edgeOf(int x, int y, int w, int h) {
    const int d[4] = {y, x, h - 1 - y, w - 1 - x};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best]) best = i;
    return {d[best], best >= 2};
}

// Cuts the corner pixels off and puts the outline one pixel in, so square
// tiles read as rounded.
void roundCorners(PixelCanvas& c) {
    const int w = c.width(), h = c.height();
    for (auto [x, y, dx, dy] :
         {std::array<int, 4>{0, 0, 1, 1}, {w - 1, 0, -1, 1}, {0, h - 1, 1, -1}, {w - 1, h - 1, -1, -1}}) {
        c.plot(x, y, pal::Clear);
        c.plot(x + dx, y, pal::Clear);
        c.plot(x, y + dy, pal::Clear);
        c.plot(x + dx, y + dy, pal::Ink);
    }
}

// A shape drawn along an axis: u runs from the origin along the direction,
// v across it (to the right of the direction).
struct Axis {
    double ox, oy, angle;
    Point at(double u, double v) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return {ox + u * c - v * s, oy + u * s + v * c};
    }
    std::vector<Point> poly(std::initializer_list<std::pair<double, double>> uv) const {
        std::vector<Point> pts;
        for (auto [u, v] : uv) pts.push_back(at(u, v));
        return pts;
    }
};

qp::Bitmap upgradesIcon() {
    PixelCanvas c(22, 22);
    // The miner's helmet: a lit dome on a brim, the lamp on its front.
    PixelCanvas helmet(22, 22);
    helmet.ellipse(9, 15.5, 7.5, 9, pal::Gold2);
    for (int y = 16; y < 22; ++y) helmet.hline(0, 21, y, pal::Clear);
    helmet.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    helmet.vline(9, 8, 15, pal::Gold1);
    helmet.vline(8, 8, 15, pal::Gold3);
    helmet.rect(1, 16, 16, 3, pal::Gold1);
    helmet.hline(1, 16, 16, pal::Gold2);
    helmet.hline(2, 16, 18, pal::Gold0);
    helmet.disc(8.5, 12.5, 2.3, pal::Stone2);
    helmet.disc(8.5, 12.5, 1.4, pal::Cream1);
    helmet.plot(8, 12, pal::White);
    helmet.plot(5, 9, pal::White);
    stackOutlined(c, helmet);
    // The rising arrow in front of it: the level goes up.
    PixelCanvas arrow(22, 22);
    arrow.polygon({{12.5, 9.5}, {16.5, 1.5}, {20.5, 9.5}}, pal::Leaf1);
    arrow.rect(15, 9, 3, 10, pal::Leaf1);
    arrow.shade(pal::Leaf1, pal::Leaf2, pal::Leaf0);
    stackOutlined(c, arrow);
    return c.take();
}

qp::Bitmap journalIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas book(22, 22);
    // Pages showing along the fore-edge, under the cover.
    book.rect(15, 3, 4, 16, pal::Cream1);
    for (int y = 5; y <= 17; y += 3) book.hline(16, 18, y, pal::Cream0);
    book.rect(3, 2, 14, 18, pal::Red1);
    book.shade(pal::Red1, pal::Red2, pal::Red0);
    // The spine, and the brass corner caps.
    book.rect(3, 2, 3, 18, pal::Red0);
    book.vline(4, 3, 18, pal::Red1);
    book.rect(14, 2, 3, 3, pal::Gold2);
    book.rect(14, 17, 3, 3, pal::Gold1);
    book.plot(14, 2, pal::Gold3);
    // The label plate with a gold star.
    book.rect(8, 6, 6, 2, pal::Cream0);
    book.plot(10, 11, pal::Gold3);
    book.plot(11, 11, pal::Gold2);
    book.hline(9, 12, 12, pal::Gold2);
    book.plot(10, 13, pal::Gold2);
    book.plot(11, 13, pal::Gold1);
    book.plot(10, 12, pal::Gold3);
    stackOutlined(c, book);
    // The bookmark ribbon hanging out at the bottom.
    PixelCanvas ribbon(22, 22);
    ribbon.rect(11, 19, 2, 2, pal::Leaf1);
    ribbon.plot(11, 19, pal::Leaf2);
    stackOutlined(c, ribbon);
    return c.take();
}

qp::Bitmap artifactsIcon() {
    PixelCanvas c(22, 22);
    // The card behind, tilted away.
    PixelCanvas back(22, 22);
    const Axis tilt{7.5, 11.5, -0.38};
    back.polygon(tilt.poly({{-5.5, -7.5}, {5.5, -7.5}, {5.5, 7.5}, {-5.5, 7.5}}), pal::Red1);
    back.polygon(tilt.poly({{-4.2, -6.2}, {4.2, -6.2}, {4.2, 6.2}, {-4.2, 6.2}}), pal::Red0);
    const Point mark = tilt.at(-1.5, -2);
    back.disc(mark.x, mark.y, 1.6, pal::Gold1);
    stackOutlined(c, back);
    // The card in front with its relic: an amulet on a chain.
    PixelCanvas front(22, 22);
    front.rect(8, 4, 12, 17, pal::Gem0);
    front.rect(9, 5, 10, 15, pal::Sky0);
    front.hline(9, 18, 5, pal::Gem1);
    front.vline(9, 5, 19, pal::Gem1);
    front.plot(10, 6, pal::White);
    for (int y = 7; y < 19; ++y)
        for (int x = 10; x < 18; ++x)
            if (PixelCanvas::bayer(x, y) < 0.25) front.plot(x, y, pal::Sky1);
    front.line(11, 7, 14, 10, pal::Gold1);
    front.line(17, 7, 14, 10, pal::Gold1);
    front.disc(14, 13.5, 3.2, pal::Gold2);
    front.plot(12, 12, pal::Gold3);
    front.plot(13, 11, pal::Gold3);
    front.plot(16, 15, pal::Gold1);
    front.plot(15, 16, pal::Gold1);
    front.disc(14, 13.5, 1.5, pal::Gem1);
    front.plot(13, 13, pal::Gem2);
    stackOutlined(c, front);
    return c.take();
}

qp::Bitmap zoomOutIcon() {
    PixelCanvas c(22, 22);
    // The handle first, so the glass's outline runs across its end.
    PixelCanvas handle(22, 22);
    handle.thickLine(13.5, 13.5, 19, 19, 3.2, pal::Bark2);
    handle.shade(pal::Bark2, pal::Bark3, pal::Bark1);
    stackOutlined(c, handle);
    PixelCanvas glass(22, 22);
    glass.disc(9, 9, 7.6, pal::Stone3);
    glass.shade(pal::Stone3, pal::Stone4, pal::Stone1);
    glass.disc(9, 9, 5.6, pal::Sky3);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            const double dx = x + 0.5 - 9, dy = y + 0.5 - 9;
            if (std::hypot(dx, dy) <= 5.6 && dx + dy > 3.5) glass.plot(x, y, pal::Sky2);
        }
    glass.plot(6, 5, pal::White);
    glass.plot(5, 6, pal::White);
    glass.plot(7, 4, pal::White);
    // The minus: stepping back from the dig.
    glass.rect(6, 8, 6, 2, pal::Red1);
    glass.hline(6, 11, 8, pal::Red2);
    stackOutlined(c, glass);
    return c.take();
}

qp::Bitmap shopIcon() {
    PixelCanvas c(22, 22);
    // Posts and the counter.
    PixelCanvas stall(22, 22);
    stall.rect(3, 9, 2, 8, pal::Bark1);
    stall.rect(17, 9, 2, 8, pal::Bark1);
    stall.rect(2, 15, 18, 5, pal::Bark3);
    stall.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    stall.hline(3, 18, 17, pal::Bark2);
    stackOutlined(c, stall);
    // What it sells, on the counter: gold and a diamond.
    PixelCanvas goods(22, 22);
    drawCoin(goods, 8, 12.5, 2.6);
    drawCoin(goods, 11, 13, 2.2);
    goods.polygon({{13.5, 12}, {15, 10.5}, {17, 10.5}, {18.5, 12}, {16, 14.6}}, pal::Gem1);
    goods.plot(15, 11, pal::Gem2);
    goods.plot(17, 12, pal::Gem0);
    stackOutlined(c, goods);
    // The striped awning with its scalloped hem.
    PixelCanvas awning(22, 22);
    awning.polygon({{1, 8}, {3.5, 2}, {18.5, 2}, {21, 8}}, pal::Cream1);
    for (int i = 0; i < 7; ++i) {
        const double cx = 2.5 + i * 3;
        awning.disc(cx, 8, 1.5, i % 2 ? pal::Cream1 : pal::Red1);
    }
    for (int y = 2; y < 10; ++y)
        for (int x = 0; x < 22; ++x)
            if (awning.opaque(x, y) && ((x - 1) / 3) % 2 == 0) awning.plot(x, y, pal::Red1);
    awning.hline(4, 17, 2, pal::Red2);
    awning.hline(1, 20, 9, pal::Clear);
    stackOutlined(c, awning);
    return c.take();
}

qp::Bitmap premiumIcon() {
    PixelCanvas c(22, 22);
    PixelCanvas gem(22, 22);
    const Point l{1, 7.5}, tl{5, 2}, tr{16, 2}, r{20, 7.5}, bottom{10.5, 20.5};
    const Point ml{7.6, 7.5}, mr{13.4, 7.5};
    gem.polygon({l, tl, tr, r, bottom}, pal::Gem1);
    gem.polygon({tl, tr, mr, ml}, pal::Gem2);
    gem.polygon({l, tl, ml}, pal::Gem1);
    gem.polygon({tr, r, mr}, pal::Gem0);
    gem.polygon({l, ml, bottom}, pal::Gem2);
    gem.polygon({ml, mr, bottom}, pal::Gem1);
    gem.polygon({mr, r, bottom}, pal::Gem0);
    gem.hline(2, 18, 7, pal::Gem1);
    gem.plot(6, 3, pal::White);
    gem.plot(7, 3, pal::White);
    gem.plot(5, 4, pal::White);
    gem.plot(4, 9, pal::White);
    stackOutlined(c, gem);
    // A green plus badge: more diamonds.
    PixelCanvas badge(22, 22);
    badge.disc(16.5, 16.5, 4.2, pal::Leaf1);
    badge.shade(pal::Leaf1, pal::Leaf2, pal::Leaf0);
    badge.rect(14, 16, 5, 1, pal::White);
    badge.rect(16, 14, 1, 5, pal::White);
    stackOutlined(c, badge);
    return c.take();
}

qp::Bitmap boostIcon() {
    PixelCanvas c(22, 22);
    // Flying up to the right, tail at the lower left.
    const Axis axis{6.5, 15.5, -pi / 4};
    PixelCanvas flame(22, 22);
    flame.polygon(axis.poly({{0, -3}, {-3.5, -2.4}, {-7.6, 0}, {-3.5, 2.4}, {0, 3}}), pal::Red2);
    flame.polygon(axis.poly({{0, -1.9}, {-3, -1.3}, {-5.4, 0}, {-3, 1.3}, {0, 1.9}}), pal::Gold2);
    flame.polygon(axis.poly({{0, -1}, {-2.6, 0}, {0, 1}}), pal::Gold3);
    stackOutlined(c, flame);
    PixelCanvas fins(22, 22);
    fins.polygon(axis.poly({{0.5, -3}, {-1.2, -6.6}, {1.2, -6.6}, {5.5, -3}}), pal::Red1);
    fins.polygon(axis.poly({{0.5, 3}, {-1.2, 6.6}, {1.2, 6.6}, {5.5, 3}}), pal::Red1);
    fins.shade(pal::Red1, pal::Red2, pal::Red0);
    stackOutlined(c, fins);
    PixelCanvas body(22, 22);
    body.polygon(axis.poly({{0, -3.3}, {9.5, -3.3}, {12.5, -2.4}, {15.8, 0}, {12.5, 2.4}, {9.5, 3.3}, {0, 3.3}}),
                 pal::Stone4);
    body.shade(pal::Stone4, pal::White, pal::Stone3);
    // The red nose cone and the band round the tail.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            if (!body.opaque(x, y)) continue;
            const double dx = x + 0.5 - axis.ox, dy = y + 0.5 - axis.oy;
            const double u = dx * std::cos(axis.angle) + dy * std::sin(axis.angle);
            const double v = -dx * std::sin(axis.angle) + dy * std::cos(axis.angle);
            if (u > 11.2) body.plot(x, y, v < -0.8 ? pal::Red2 : pal::Red1);
            else if (u < 1.6) body.plot(x, y, pal::Stone2);
        }
    const Point window = axis.at(7, 0);
    body.disc(window.x, window.y, 2.3, pal::Stone1);
    body.disc(window.x, window.y, 1.5, pal::Gem1);
    body.plot(int(window.x) - 1, int(window.y) - 1, pal::Gem2);
    stackOutlined(c, body);
    return c.take();
}

qp::Bitmap portalIcon() {
    PixelCanvas c(22, 22);
    const double cx = 11, cy = 11, r = 9.6;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > r) continue;
            // Two arms winding inwards, clockwise.
            const double a = std::atan2(dy, dx);
            double s = a / (2 * pi) * 2 + d / 3.6;
            s -= std::floor(s);
            uint32_t col = s < 0.5 ? pal::Gem1 : pal::Sky0;
            if (s >= 0.5 && s < 0.62) col = pal::Sky1;
            if (d > r - 1.3) {
                const double facing = -(dx + dy) / (d + 1e-9);
                col = facing > 0.3 ? pal::Gem2 : (facing < -0.3 ? pal::Sky0 : pal::Gem0);
            }
            // The bright heart of the passage.
            if (d < 2.6) col = pal::Gem2;
            if (d < 1.3) col = pal::White;
            c.plot(x, y, col);
        }
    }
    c.outline(pal::Ink);
    c.plot(4, 4, pal::White);
    c.plot(17, 18, pal::Gem2);
    return c.take();
}

}  // namespace

qp::Bitmap valueBox() {
    constexpr int size = 16;
    PixelCanvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Edge e = edgeOf(x, y, size, size);
            uint32_t col = pal::Night;
            if (e.depth == 0) col = pal::Ink;
            // Sunk into the screen: shadow under the upper rim, light on the lower one.
            else if (e.depth == 1) col = e.far ? pal::Stone2 : pal::Ink;
            else if (e.depth == 2 && e.far) col = pal::Stone1;
            c.plot(x, y, col);
        }
    }
    roundCorners(c);
    return c.take();
}

qp::Bitmap hudButton(HudButtonLook look) {
    constexpr int size = 30;
    // Frame bevel (lit side, far side) at depths 1 and 2, the groove of the
    // inset panel at depth 3, then the panel.
    struct Look {
        uint32_t lit1, far1, lit2, far2, grooveLit, grooveFar, face, grain;
    };
    Look k{pal::Bark4, pal::Bark0, pal::Bark3, pal::Bark1, pal::Bark1, pal::Bark3, pal::Bark2, pal::Bark1};
    switch (look) {
        case HudButtonLook::Up:
            break;
        case HudButtonLook::Hover:
            k = {pal::Cream1, pal::Bark1, pal::Bark4, pal::Bark2, pal::Bark2, pal::Bark4, pal::Bark3, pal::Bark2};
            break;
        case HudButtonLook::Down:
            // Pushed in: the light now falls on the far rim.
            k = {pal::Bark0, pal::Bark3, pal::Bark1, pal::Bark2, pal::Ink, pal::Bark2, pal::Bark1, pal::Bark0};
            break;
    }
    PixelCanvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Edge e = edgeOf(x, y, size, size);
            uint32_t col = k.face;
            if (e.depth == 0) col = pal::Ink;
            else if (e.depth == 1) col = e.far ? k.far1 : k.lit1;
            else if (e.depth == 2) col = e.far ? k.far2 : k.lit2;
            else if (e.depth == 3) col = e.far ? k.grooveFar : k.grooveLit;
            c.plot(x, y, col);
        }
    }
    // Wood grain on the panel, showing round the icon.
    for (auto [x0, x1, y] : {std::array<int, 3>{5, 11, 6}, {15, 23, 9}, {6, 14, 17}, {17, 24, 22}, {7, 12, 24}})
        c.hline(x0, x1, y, k.grain);
    // Nail heads in the frame's corners.
    for (auto [x, y] : {std::pair{2, 2}, {size - 3, 2}, {2, size - 3}, {size - 3, size - 3}}) {
        c.plot(x, y, look == HudButtonLook::Down ? pal::Stone2 : pal::Stone4);
    }
    roundCorners(c);
    return c.take();
}

qp::Bitmap hudIcon(HudIcon icon) {
    switch (icon) {
        case HudIcon::Upgrades: return upgradesIcon();
        case HudIcon::Journal: return journalIcon();
        case HudIcon::Artifacts: return artifactsIcon();
        case HudIcon::ZoomOut: return zoomOutIcon();
        case HudIcon::Shop: return shopIcon();
        case HudIcon::Premium: return premiumIcon();
        case HudIcon::Boost: return boostIcon();
        case HudIcon::Portal: return portalIcon();
    }
    return qp::Bitmap(22, 22);
}

}  // namespace assetgen::art
