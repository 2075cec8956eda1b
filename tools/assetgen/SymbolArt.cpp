/*
 * Draws the small symbols of the game as pixel art and hands each one out as a bitmap through
 * symbol(), which picks one drawing function per enum value. The drawings made here use a 16 x 16
 * canvas. Parts that need their own ink line are usually drawn on a scratch canvas, outlined and
 * blended onto the result, so the order of the calls is the order of depth. Stamped shapes look up
 * their characters in one shared colour key, and geometric shapes get their light and dark tones
 * from a recolouring pass before they are outlined.
 */
#include <cmath>
#include <numbers>

#include "assetgen/Art.h"
#include "assetgen/ColourKey.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

// Built once, on the first call, and shared by reference after that. Case matters: 'c' is Cream0
// and 'C' is Cream1. The dot that fills the empty cells of the stamps has no entry.
const ColourKey& paletteKey() {
    static const ColourKey key{
        {'#', pal::Ink},   {'n', pal::Night}, {'K', pal::Bark0}, {'k', pal::Bark1}, {'b', pal::Bark2}, {'B', pal::Bark3},
        {'T', pal::Bark4}, {'c', pal::Cream0}, {'C', pal::Cream1}, {'W', pal::White}, {'g', pal::Gold0}, {'y', pal::Gold1},
        {'Y', pal::Gold2}, {'L', pal::Gold3}, {'z', pal::Stone0}, {'x', pal::Stone1}, {'m', pal::Stone2}, {'M', pal::Stone3},
        {'Q', pal::Stone4}, {'u', pal::Sky0}, {'o', pal::Sky1},   {'O', pal::Sky2},   {'q', pal::Sky3},   {'j', pal::Gem0},
        {'i', pal::Gem1},  {'I', pal::Gem2},  {'r', pal::Red0},   {'R', pal::Red1},   {'p', pal::Red2},   {'v', pal::Leaf0},
        {'l', pal::Leaf1}, {'V', pal::Leaf2},
    };
    return key;
}

// The outline is drawn into the part itself, so the part is changed by the call. Give each layer a
// fresh canvas: the ink then follows that layer alone and still shows where it overlaps what is
// already in dst.
void stackOutlined(PixelCanvas& dst, PixelCanvas& part, int dx, int dy) {
    part.outline(pal::Ink);
    dst.bitmap().blendBlit(part.bitmap(), dx, dy);
}

// Tests pixel centres against the circle instead of filling a shape, because each pixel's tone
// depends on its distance and direction from the centre. The loops reach one pixel past the
// radius, and the distance test drops the extra ones.
void drawCoin(PixelCanvas& c, double cx, double cy, double r) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y) {
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > r) continue;
            // Straight up gives 1, the upper left diagonal about 1.41 and the lower right about
            // -1.41. The tiny addend prevents a division by zero when a pixel centre falls exactly
            // on the coin's centre, as pixel (6, 6) does for a coin at (6.5, 6.5).
            const double facing = -(dx + dy) / (d + 1e-9);  // +1 toward the light
            uint32_t col = pal::Gold2;
            // The rim is 1.2 pixels wide and bright toward the upper left. From a radius of 4 up,
            // a second ring one pixel wide follows with the light reversed, so the face looks
            // sunken. For r = 5.6 the rim starts at 4.4 and the inner ring at 3.4.
            if (d > r - 1.2) col = facing > 0.35 ? pal::Gold3 : (facing < -0.2 ? pal::Gold0 : pal::Gold1);
            else if (r >= 4 && d > r - 2.2) col = facing > 0.0 ? pal::Gold1 : pal::Gold3;
            c.plot(x, y, col);
        }
    }
    if (r >= 3.5) {
        // The struck mark in the middle of the face.
        c.vline(int(cx), int(cy - r / 3), int(cy + r / 3 - 0.5), pal::Gold1);
        c.vline(int(cx) - 1, int(cy - r / 3), int(cy + r / 3 - 0.5), pal::Gold3);
    }
}

namespace {

using std::numbers::pi;

// A pointing hand, 10x11 with its outline, tip of the finger at (2, 0).
void smallHand(PixelCanvas& c, int x, int y) {
    // The stamp brings its own ink, so callers put it straight onto the final canvas without
    // stackOutlined(). With 11 rows, a y of 5 is the lowest position that still fits a 16 pixel
    // canvas.
    c.stamp(x, y,
            {
                ".##.......",
                "#CC#......",
                "#Cc#......",
                "#Cc###....",
                "#Cc#Cc##..",
                "#CcBCcBc#.",
                "#CccCccc##",
                "#Ccccccc#.",
                ".#cccccB#.",
                "..#BBBB#..",
                "..######..",
            },
            paletteKey());
}

void helmetHead(PixelCanvas& c, int x, int y) {
    // Only the eyes are ink here. The 7 x 7 head has no outline of its own, so it has to go
    // through stackOutlined().
    c.stamp(x, y,
            {
                "..LYYy.",
                ".LYWYYy",
                ".YYYYYy",
                "yyyyyyy",
                ".CcCcc.",
                ".c#c#c.",
                ".ccccc.",
            },
            paletteKey());
}

void cogShape(PixelCanvas& c, double cx, double cy, double r, int teeth) {
    // Teeth are spokes at equal angles, the first pointing right; 8 teeth stand 45 degrees apart.
    // They start at 0.6 r, inside the 0.74 r body drawn next, so no seam shows at their roots. The
    // minimum width of 1.6 takes over below a radius of about 3.8.
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * pi / teeth;
        c.thickLine(cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, cx + std::cos(a) * r, cy + std::sin(a) * r,
                    std::max(1.6, r * 0.42), pal::Stone3);
    }
    c.disc(cx, cy, r * 0.74, pal::Stone3);
    // Shading comes before the hole is cut, so it works on the solid gear. Pixels must still be
    // Stone3 at this point to be picked up.
    c.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    c.disc(cx, cy, r * 0.3, pal::Clear);
}

void smallClock(PixelCanvas& c, double cx, double cy, double r) {
    c.disc(cx, cy, r, pal::Cream1);
    c.ring(cx, cy, r, 1.1, pal::Red1);
    c.plot(int(cx) - 2, int(cy) - 3, pal::Red2);
    c.vline(int(cx), int(cy) - 2, int(cy), pal::Ink);
    c.hline(int(cx), int(cy) + 1, int(cy), pal::Ink);
}

void upArrow(PixelCanvas& c, double cx, double top, double h, uint32_t body, uint32_t light) {
    // w is half the width of the head and also its height, which gives the head 45 degree sides.
    // For h = 12, w is 5.4, so the head is 10.8 wide and the shaft about 4.9. Passing body again
    // as the last shade colour leaves light as the only added tone.
    const double w = h * 0.45;
    c.polygon({{cx, top}, {cx + w, top + w}, {cx + w * 0.45, top + w}, {cx + w * 0.45, top + h},
               {cx - w * 0.45, top + h}, {cx - w * 0.45, top + w}, {cx - w, top + w}},
              body);
    c.shade(body, light, body);
}

// The face is laid over a full rectangle of rim colour, inset by one pixel on each side, so an 8 x
// 11 card keeps a 6 x 9 face. Width and height must be at least 3 for any face to remain.
void card(PixelCanvas& c, int x, int y, int w, int h, uint32_t face, uint32_t rim) {
    c.rect(x, y, w, h, rim);
    c.rect(x + 1, y + 1, w - 2, h - 2, face);
    c.plot(x + 1, y + 1, pal::White);
}

// The corner points run from 1 to 10 across and 0 to 15 down, scaled by s and moved by (ox, oy).
// At s = 0.65 and origin (8.5, 0.5) the bolt covers x 9.15 to 15 and y 0.5 to 10.25. The shading
// selects by colour alone, so other Gold2 on the same canvas could be recoloured too.
void boltShape(PixelCanvas& c, double ox, double oy, double s) {
    c.polygon({{ox + 6 * s, oy}, {ox + 1 * s, oy + 8 * s}, {ox + 4.5 * s, oy + 8 * s}, {ox + 2.5 * s, oy + 15 * s},
               {ox + 10 * s, oy + 5.5 * s}, {ox + 6.5 * s, oy + 5.5 * s}, {ox + 9 * s, oy}},
              pal::Gold2);
    c.shade(pal::Gold2, pal::Gold3, pal::Gold1);
}

qp::Bitmap cog() {
    // A gear with speed marks: the workers' machinery running flat out.
    PixelCanvas c(16, 16);
    PixelCanvas gear(16, 16);
    cogShape(gear, 6.5, 8, 6.2, 8);
    stackOutlined(c, gear);
    PixelCanvas marks(16, 16);
    for (int i = 0; i < 2; ++i) {
        const double x = 11.5 + i * 2.5;
        marks.polygon({{x, 4}, {x + 2.5, 8}, {x, 12}, {x - 1.2, 12}, {x + 1.3, 8}, {x - 1.2, 4}}, pal::Gold2);
    }
    stackOutlined(c, marks);
    return c.take();
}

qp::Bitmap crew() {
    PixelCanvas c(16, 16);
    PixelCanvas back(16, 16);
    // The two rear heads take columns 0 to 6 and 9 to 15, so they can share one canvas and one
    // outline pass. The front head starts at row 8, directly below their last row, and is stacked
    // later so that its ink lies on top.
    helmetHead(back, 0, 1);
    helmetHead(back, 9, 1);
    stackOutlined(c, back);
    PixelCanvas front(16, 16);
    helmetHead(front, 4, 8);
    stackOutlined(c, front);
    return c.take();
}

qp::Bitmap tapByWork() {
    PixelCanvas c(16, 16);
    PixelCanvas gear(16, 16);
    cogShape(gear, 11, 5, 4.4, 6);
    stackOutlined(c, gear);
    smallHand(c, 1, 5);
    return c.take();
}

qp::Bitmap drip() {
    PixelCanvas c(16, 16);
    PixelCanvas coin(16, 16);
    drawCoin(coin, 6.5, 6.5, 5.6);
    stackOutlined(c, coin);
    PixelCanvas clock(16, 16);
    smallClock(clock, 11.5, 11.5, 3.6);
    stackOutlined(c, clock);
    return c.take();
}

qp::Bitmap tapGold() {
    PixelCanvas c(16, 16);
    PixelCanvas coin(16, 16);
    drawCoin(coin, 10.5, 5.5, 4.6);
    stackOutlined(c, coin);
    smallHand(c, 0, 5);
    c.plot(14, 11, pal::Gold3);
    c.plot(12, 13, pal::Gold3);
    return c.take();
}

qp::Bitmap goldStack() {
    PixelCanvas c(16, 16);
    auto stack = [&](double cx, double bottom, int coins) {
        PixelCanvas s(16, 16);
        // Coins are drawn from the bottom up, each two pixels higher, so every new one covers part
        // of the one beneath. A coin is an edge ellipse, a dark line low on it, and a lighter top
        // face raised by 0.8.
        for (int i = 0; i < coins; ++i) {
            const double y = bottom - 2.0 * i;
            s.ellipse(cx, y, 4.2, 1.9, pal::Gold1);
            s.hline(int(cx - 3), int(cx + 3), int(y + 1), pal::Gold0);
            s.ellipse(cx, y - 0.8, 4.2, 1.5, pal::Gold2);
        }
        // Finds the top coin for its highlight: five coins on a bottom of 13 give 13 - 8 - 1.5 =
        // 3.5, hence row 3.
        s.plot(int(cx - 2), int(bottom - 2.0 * (coins - 1) - 1.5), pal::Gold3);
        s.plot(int(cx - 1), int(bottom - 2.0 * (coins - 1) - 1.5), pal::Gold3);
        stackOutlined(c, s);
    };
    stack(10.5, 13, 3);
    stack(5.5, 13, 5);
    return c.take();
}

qp::Bitmap target() {
    PixelCanvas c(16, 16);
    PixelCanvas board(16, 16);
    // Each disc covers the middle of the one before, so they must go from large to small. The
    // radii drop by 1.6, which sets the width of the visible rings.
    board.disc(7, 9, 6.2, pal::Red1);
    board.disc(7, 9, 4.6, pal::Cream1);
    board.disc(7, 9, 3.0, pal::Red1);
    board.disc(7, 9, 1.4, pal::Cream1);
    board.ring(7, 9, 6.2, 1, pal::Red0);
    stackOutlined(c, board);
    // The dart, home in the bull's eye.
    PixelCanvas dart(16, 16);
    dart.thickLine(7.5, 8.5, 13.5, 2.5, 1.2, pal::Bark3);
    dart.rect(12, 1, 3, 1, pal::Sky2);
    dart.rect(14, 1, 1, 3, pal::Sky2);
    dart.plot(13, 2, pal::Sky1);
    stackOutlined(c, dart);
    // Plotted after both layers are stacked, so the metal tip gets no ink around it. The centre of
    // pixel (7, 8) is (7.5, 8.5), exactly where the dart's shaft begins.
    c.plot(7, 8, pal::Stone4);
    return c.take();
}

qp::Bitmap burst() {
    PixelCanvas c(16, 16);
    std::vector<Point> pts;
    for (int i = 0; i < 16; ++i) {
        const double a = i * pi / 8 - pi / 2;
        // Odd points are the valleys at 3.6. Even points alternate between long spikes of 7.8 and
        // short ones of 6.0, so the long ones point up, right, down and left; the start angle of
        // -pi / 2 puts the first at the top.
        const double r = (i % 2) ? 3.6 : (i % 4 == 0 ? 7.8 : 6.0);
        pts.push_back({8 + std::cos(a) * r, 8 + std::sin(a) * r});
    }
    c.polygon(pts, pal::Red1);
    std::vector<Point> inner;
    // Pulls every point toward the centre (8, 8), so the gold star keeps the angles of the red
    // one: a 7.8 spike becomes 4.29 long. One outline at the end goes round the whole shape and
    // leaves no ink between the colours.
    for (const Point& p : pts) inner.push_back({8 + (p.x - 8) * 0.55, 8 + (p.y - 8) * 0.55});
    c.polygon(inner, pal::Gold2);
    c.disc(8, 8, 1.6, pal::White);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap chest() {
    PixelCanvas c(16, 16);
    c.stamp(0, 2,
            {
                "..############..",
                ".#TTTTTYYTTTTT#.",
                "#TBBBBBYYBBBBBb#",
                "#BBBBBBYYBBBBBk#",
                "################",
                "#YBBBB#LY#BBBBy#",
                "#YBBBB#yy#BBBBy#",
                "#YBBBBB##BBBBBy#",
                "#YbbbbbbbbbbbbY#",
                "#ykkkkkkkkkkkky#",
                "################",
            },
            paletteKey());
    return c.take();
}

qp::Bitmap bolt() {
    PixelCanvas c(16, 16);
    boltShape(c, 2, 0.5, 1.0);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap autoTap() {
    // The tapping finger with the rings of its taps going out, again and again.
    PixelCanvas c(16, 16);
    for (double r : {3.2, 5.4}) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The rings are centred near the fingertip, which the hand below puts at (4, 4).
                // Each band is about 1.1 pixels wide and kept to columns 5 and up, so the waves
                // spread to the right. The hand is stamped last to cover them.
                const double d = std::hypot(x + 0.5 - 5, y + 0.5 - 3.5);
                if (std::abs(d - r) < 0.55 && x >= 5) c.plot(x, y, r < 4 ? pal::White : pal::Gold3);
            }
    }
    smallHand(c, 2, 4);
    return c.take();
}

qp::Bitmap eye() {
    PixelCanvas c(16, 16);
    c.polygon({{0.5, 8}, {4, 4.2}, {8, 3.2}, {12, 4.2}, {15.5, 8}, {12, 11.8}, {8, 12.8}, {4, 11.8}}, pal::Cream1);
    c.disc(8, 8, 3.6, pal::Gold1);
    c.disc(8, 8, 2.6, pal::Gold2);
    c.disc(8, 8, 1.4, pal::Ink);
    c.plot(6, 6, pal::White);
    c.plot(7, 6, pal::White);
    c.outline(pal::Ink);
    // A heavy upper lid and a brow for the hunter's squint.
    c.hline(3, 12, 3, pal::Ink);
    c.hline(4, 11, 2, pal::Bark1);
    c.hline(1, 3, 5, pal::Ink);
    c.hline(12, 14, 5, pal::Ink);
    return c.take();
}

qp::Bitmap hammer() {
    PixelCanvas c(16, 16);
    PixelCanvas handle(16, 16);
    handle.thickLine(3, 14, 9.5, 6.5, 2.0, pal::Bark3);
    handle.shade(pal::Bark3, pal::Bark4, pal::Bark2);
    stackOutlined(c, handle);
    // The head, square to the handle.
    PixelCanvas head(16, 16);
    // With y pointing down, -45 degrees makes u run up and to the right, roughly along the handle,
    // and v down and to the right across it. at() turns head coordinates into pixels: at(-2.6,
    // -5.2) lands near (4.98, 3.66). The head is 5.2 thick along u and 10.4 long along v.
    const double a = -pi / 4;
    const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    const double hx = 10.5, hy = 5.5;
    auto at = [&](double u, double v) { return Point{hx + ux * u + vx * v, hy + uy * u + vy * v}; };
    head.polygon({at(-2.6, -5.2), at(2.6, -5.2), at(2.6, 5.2), at(-2.6, 5.2)}, pal::Stone3);
    head.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    stackOutlined(c, head);
    for (auto [x, y] : {std::pair{1, 8}, {0, 10}, {5, 15}}) c.plot(x, y, pal::Gold3);
    return c.take();
}

qp::Bitmap twin() {
    PixelCanvas c(16, 16);
    PixelCanvas gear(16, 16);
    cogShape(gear, 5, 5, 4.6, 7);
    stackOutlined(c, gear);
    smallHand(c, 6, 5);
    return c.take();
}

qp::Bitmap coinRain() {
    // Coins tumbling down onto the tapping hand.
    PixelCanvas c(16, 16);
    const struct {
        double x, y, r;
    } coins[] = {{12.0, 3.5, 3.3}, {7.5, 2.5, 2.4}, {13.0, 10.5, 2.8}};
    for (const auto& k : coins) c.vline(int(k.x), int(k.y - k.r) - 2, int(k.y - k.r) - 1, pal::Gold3);
    // A canvas per coin keeps an ink line between coins that overlap. All three radii are below
    // 3.5, so drawCoin() leaves out the struck mark and the inner ring.
    for (const auto& k : coins) {
        PixelCanvas coin(16, 16);
        drawCoin(coin, k.x, k.y, k.r);
        stackOutlined(c, coin);
    }
    smallHand(c, 0, 5);
    return c.take();
}

qp::Bitmap refresh() {
    PixelCanvas c(16, 16);
    const double cx = 8, cy = 8, r = 6.6;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            double ang = std::atan2(dy, dx) * 180 / pi;  // y down: clockwise
            // atan2 returns -180 to 180, while the gap tests need 0 to 360. A pixel up and to the
            // right gives -45, which becomes 315 and falls in the first gap; the second gap lies
            // opposite, 180 degrees further round.
            if (ang < 0) ang += 360;
            const bool gap = (ang > 300 && ang < 345) || (ang > 120 && ang < 165);
            if (d <= r && d > r - 2.3 && !gap) c.plot(x, y, d > r - 1.1 ? pal::Sky1 : pal::Sky2);
        }
    // Arrowheads point clockwise into the gaps.
    c.polygon({{11.5, 0.5}, {15.8, 4.5}, {10.5, 5.2}}, pal::Sky2);
    // The first arrowhead turned half a circle about (8, 8): each point (x, y) becomes (16 - x, 16
    // - y). Move both together to keep the symbol balanced.
    c.polygon({{4.5, 15.5}, {0.2, 11.5}, {5.5, 10.8}}, pal::Sky2);
    c.outline(pal::Ink);
    c.plot(5, 2, pal::Sky3);
    c.plot(4, 3, pal::Sky3);
    return c.take();
}

qp::Bitmap depth() {
    PixelCanvas c(16, 16);
    PixelCanvas ground(16, 16);
    ground.bands(1, 7, 14, {{pal::Leaf1, 2}, {pal::Bark3, 2}, {pal::Bark2, 3}, {pal::Stone2, 3}}, 0);
    stackOutlined(c, ground);
    PixelCanvas arrow(16, 16);
    arrow.polygon({{8, 15}, {13.5, 9.5}, {10.5, 9.5}, {10.5, 0.5}, {5.5, 0.5}, {5.5, 9.5}, {2.5, 9.5}}, pal::Gold2);
    arrow.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    stackOutlined(c, arrow);
    return c.take();
}

qp::Bitmap taps() {
    PixelCanvas c(16, 16);
    c.ring(4, 4, 4.5, 1, pal::Sky2);
    c.ring(4, 4, 2.6, 1, pal::Sky3);
    smallHand(c, 3, 4);
    return c.take();
}

qp::Bitmap fastTaps() {
    PixelCanvas c(16, 16);
    // Here the hand goes down first, so the outlined bolt lies over it.
    smallHand(c, 0, 5);
    PixelCanvas b(16, 16);
    boltShape(b, 8.5, 0.5, 0.65);
    stackOutlined(c, b);
    return c.take();
}

qp::Bitmap levelUp() {
    PixelCanvas c(16, 16);
    PixelCanvas head(16, 16);
    helmetHead(head, 1, 8);
    stackOutlined(c, head);
    PixelCanvas arrow(16, 16);
    upArrow(arrow, 11.5, 0.5, 12, pal::Leaf1, pal::Leaf2);
    stackOutlined(c, arrow);
    return c.take();
}

qp::Bitmap core() {
    PixelCanvas c(16, 16);
    const double cx = 8, cy = 8, r = 7.2;
    c.disc(cx, cy, r, pal::Sky1);
    c.ellipse(5.5, 5.5, 3.2, 2.2, pal::Leaf1);
    c.ellipse(4, 11, 2.2, 1.5, pal::Leaf1);
    c.plot(4, 4, pal::Leaf2);
    c.plot(5, 4, pal::Leaf2);
    // The lower right quarter is cut away down to the glowing centre.
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            // Uses the same centre and radius as the planet's disc, so the cut keeps the round
            // silhouette. Distance alone picks the layer: pixel (8, 8) is 0.71 from the centre and
            // turns white, pixel (12, 8) is 4.53 away and turns red.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d > r) continue;
            c.plot(x, y, d > 5.2 ? pal::Bark2 : d > 3.2 ? pal::Red1 : d > 1.6 ? pal::Gold2 : pal::White);
        }
    c.outline(pal::Ink);
    c.plot(3, 7, pal::Sky2);
    return c.take();
}

qp::Bitmap cardSymbol() {
    PixelCanvas c(16, 16);
    PixelCanvas k(16, 16);
    card(k, 3, 1, 10, 14, pal::Cream1, pal::Gold1);
    // The star spans x 4 to 12, the full width of the card's face inside its rim.
    k.polygon({{8, 4}, {9.3, 7}, {12, 7.6}, {10, 9.5}, {10.5, 12.5}, {8, 11}, {5.5, 12.5}, {6, 9.5}, {4, 7.6}, {6.7, 7}},
              pal::Red1);
    k.plot(7, 7, pal::Red2);
    stackOutlined(c, k);
    return c.take();
}

qp::Bitmap cardUp() {
    PixelCanvas c(16, 16);
    PixelCanvas k(16, 16);
    card(k, 1, 3, 9, 12, pal::Cream1, pal::Gold1);
    k.disc(5.5, 9, 2.3, pal::Gem1);
    k.plot(4, 8, pal::Gem2);
    stackOutlined(c, k);
    PixelCanvas arrow(16, 16);
    upArrow(arrow, 12, 0.5, 11, pal::Leaf1, pal::Leaf2);
    stackOutlined(c, arrow);
    return c.take();
}

qp::Bitmap anvil() {
    PixelCanvas c(16, 16);
    PixelCanvas a(16, 16);
    a.polygon({{0.5, 7}, {4, 6}, {15.5, 6}, {15.5, 9}, {11, 10}, {10, 12}, {12.5, 14}, {12.5, 15.5}, {3.5, 15.5},
               {3.5, 14}, {6, 12}, {5, 10}, {3, 9}},
              pal::Stone2);
    a.shade(pal::Stone2, pal::Stone3, pal::Stone1);
    // Laid on after shading, so the bright top edge keeps its colour, but before the outline,
    // which still closes round it.
    a.hline(4, 15, 6, pal::Stone4);
    stackOutlined(c, a);
    // Sparks off the blow.
    for (auto [x, y] : {std::pair{8, 2}, {11, 1}, {5, 3}, {13, 3}}) c.plot(x, y, pal::Gold3);
    // These four pixels surround the spark at (8, 2) and turn it into a small cross. Like the
    // other sparks they go straight onto the result and get no ink.
    c.plot(8, 3, pal::Gold2);
    c.plot(9, 2, pal::Gold2);
    c.plot(7, 2, pal::Gold2);
    c.plot(8, 1, pal::Gold2);
    return c.take();
}

qp::Bitmap combine() {
    PixelCanvas c(16, 16);
    PixelCanvas left(16, 16);
    card(left, 1, 2, 8, 11, pal::Cream1, pal::Sky1);
    stackOutlined(c, left);
    PixelCanvas right(16, 16);
    card(right, 6, 0, 8, 11, pal::Cream1, pal::Red1);
    stackOutlined(c, right);
    PixelCanvas plus(16, 16);
    // Two bars of 2 x 6 that cross at columns 11 and 12, rows 12 and 13.
    plus.rect(11, 10, 2, 6, pal::Leaf2);
    plus.rect(9, 12, 6, 2, pal::Leaf2);
    stackOutlined(c, plus);
    return c.take();
}

qp::Bitmap thumbUp() {
    PixelCanvas c(16, 16);
    // The 14 x 13 stamp contains its ink already; placed at (1, 1) it fills columns 1 to 14 and
    // rows 1 to 13.
    c.stamp(1, 1,
            {
                ".....##.......",
                "....#Cc#......",
                "....#Cc#......",
                "...#Ccc#......",
                "..#Cccc######.",
                "##CcccCCCCCc#.",
                "#o#cccccccccc#",
                "#o#ccccCCCCc#.",
                "#o#cccccccccc#",
                "#o#ccccCCCcc#.",
                "#o#cccccccc#..",
                "#u#BBBBBBBB#..",
                "###########...",
            },
            paletteKey());
    return c.take();
}

qp::Bitmap bird() {
    PixelCanvas c(16, 16);
    c.stamp(0, 2,
            {
                "#.........##....",
                "##.......#OO##..",
                "#O#.....#OOO#Y#.",
                "#OO#....#OO#O##.",
                ".#OO####OOOOO#..",
                ".#qOOOOOOOOOO#..",
                "..#qqOOOOOOOo#..",
                "..#qqqqOOOOo#...",
                "...#qqqqqoo#....",
                "....##ooooo#....",
                "......#####.....",
            },
            paletteKey());
    return c.take();
}

qp::Bitmap unlock() {
    PixelCanvas c(16, 16);
    PixelCanvas shackle(16, 16);
    shackle.ring(10, 5.5, 4.6, 1.8, pal::Stone3);
    // Clears the ring's left side from row 6 down. That end then stops at row 5, above the body's
    // top at row 8, so the lock reads as open.
    for (int y = 6; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (y > 5 && x < 8) shackle.plot(x, y, pal::Clear);
    shackle.rect(13, 5, 2, 4, pal::Stone3);
    shackle.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    stackOutlined(c, shackle);
    PixelCanvas body(16, 16);
    body.rect(1, 8, 10, 7, pal::Gold2);
    body.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    body.rect(5, 10, 2, 2, pal::Ink);
    body.plot(5, 12, pal::Ink);
    body.plot(6, 12, pal::Ink);
    body.plot(5, 13, pal::Ink);
    stackOutlined(c, body);
    return c.take();
}

}  // namespace

// Draws the picture anew on each call. The switch has no default, so a compiler that checks enum
// switches can point out a Symbol without a case; a value outside the enum falls through to the
// cog.
qp::Bitmap symbol(Symbol s) {
    switch (s) {
    case Symbol::TapPower: return damagePerClickIcon();
    case Symbol::WorkPower: return damagePerSecondIcon();
    case Symbol::Cog: return cog();
    case Symbol::Crew: return crew();
    case Symbol::TapByWork: return tapByWork();
    case Symbol::Drip: return drip();
    case Symbol::TapGold: return tapGold();
    case Symbol::GoldStack: return goldStack();
    case Symbol::Target: return target();
    case Symbol::Burst: return burst();
    case Symbol::Chest: return chest();
    case Symbol::Bolt: return bolt();
    case Symbol::AutoTap: return autoTap();
    case Symbol::Eye: return eye();
    case Symbol::Hammer: return hammer();
    case Symbol::Twin: return twin();
    case Symbol::CoinRain: return coinRain();
    case Symbol::Refresh: return refresh();
    case Symbol::Depth: return depth();
    case Symbol::Diamond: return diamond();
    case Symbol::Taps: return taps();
    case Symbol::FastTaps: return fastTaps();
    case Symbol::LevelUp: return levelUp();
    case Symbol::Core: return core();
    case Symbol::Card: return cardSymbol();
    case Symbol::CardUp: return cardUp();
    case Symbol::Anvil: return anvil();
    case Symbol::Combine: return combine();
    case Symbol::ThumbUp: return thumbUp();
    case Symbol::Bird: return bird();
    case Symbol::Unlock: return unlock();
    }
    return cog();
}

}  // namespace assetgen::art
