/*
 * Paints the game's help pictures, the frames of an explosion and small strips, plates and icons,
 * pixel by pixel. A help picture is built back to front on one PixelCanvas: scenery first, then
 * props, and the frame last, after which take() hands the result out as a bitmap. helpPicture()
 * chooses the picture by name, while explosion() works out a frame from its index and the frame
 * count alone. Random shapes come from generators seeded with constants, so the number and order
 * of draws are part of the artwork. The font, the dirt band and the button pictures are created on
 * first use and then shared.
 */
#include "assetgen/FxArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"
#include "assetgen/PixelFont.h"
#include "assetgen/Rng.h"
#include "assetgen/TutorialArt.h"

namespace assetgen::art::fx {

namespace {

constexpr double kPi = std::numbers::pi;

// Created on the first call and kept for the rest of the run, so drawing and measuring text use
// the same glyphs.
const PixelFont& font() {
    static const PixelFont f;
    return f;
}

void put(PixelCanvas& c, const qp::Bitmap& b, int x, int y) { c.bitmap().blendBlit(b, x, y); }

// Stretches a nine-slice picture the way the game draws it.
qp::Bitmap nineSlice(const qp::Bitmap& src, int border, int w, int h) {
    // Maps an output coordinate to a source one. Both borders are copied one to one and only the
    // span between them is scaled, so corners keep their shape. With border 8, a 32-pixel source
    // and 100 pixels of output, column 99 reads source column 31 and column 50 reads 8 + 42 * 16 /
    // 84 = 16. Each output pixel takes a single source pixel, so colours are not mixed.
    auto map = [border](int v, int outSize, int srcSize) {
        if (v < border) return v;
        if (v >= outSize - border) return srcSize - (outSize - v);
        return border + (v - border) * (srcSize - 2 * border) / std::max(1, outSize - 2 * border);
    };
    qp::Bitmap out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, src.pixel(map(x, w, src.width()), map(y, h, src.height())));
    return out;
}

void text(PixelCanvas& c, int x, int y, const std::string& s, uint32_t tint) {
    font().drawText(c.bitmap(), x, y, s, 1, tint);
}

// Centres by measuring at scale 1, the same scale text() draws with; the two have to change
// together or labels drift sideways.
void textCentred(PixelCanvas& c, int cx, int y, const std::string& s, uint32_t tint) {
    text(c, cx - font().textWidth(s, 1) / 2, y, s, tint);
}

// ------------------------------------------------------------ scenery

void sky(PixelCanvas& c, int top, int bottom) {
    c.gradientV(0, top, c.width(), bottom - top, {pal::Sky3, pal::Sky3, pal::Sky2});
}

void dirt(PixelCanvas& c, int top, int bottom) {
    static const qp::Bitmap band = art::dirtBand();
    for (int y = top; y < bottom; y += band.height()) {
        // The last row of bands is cropped to what is left above bottom, so the dirt stops exactly
        // at the given edge.
        const int h = std::min(band.height(), bottom - y);
        for (int x = 0; x < c.width(); x += band.width()) c.bitmap().blit(band.cropped(0, 0, band.width(), h), x, y);
    }
}

// The turf line on top of the dirt, three rows of grass.
void turf(PixelCanvas& c, int y) {
    c.hline(0, c.width() - 1, y, pal::Leaf2);
    c.hline(0, c.width() - 1, y + 1, pal::Leaf1);
    c.hline(0, c.width() - 1, y + 2, pal::Leaf0);
    // Single blades stick up into row y - 1 at columns 1, 6, 11 and so on. Turf therefore has to
    // come after both sky() and dirt(), which would paint over it.
    for (int x = 1; x < c.width(); x += 5) c.plot(x, y - 1, pal::Leaf1);
}

// Fills the whole canvas first, so it has to be the first call of a picture.
void nightGlow(PixelCanvas& c, double cx, double cy, double r) {
    c.rect(0, 0, c.width(), c.height(), pal::Night);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Distance from the centre, with 1 at the rim. The factor 1.4 flattens the glow: with
            // r = 70 it reaches 70 pixels sideways but only 50 up and down.
            const double d = std::hypot(x + 0.5 - cx, (y + 0.5 - cy) * 1.4) / r;
            // The Bayer threshold has to beat the distance, so lit pixels thin out towards the rim
            // without needing any blended colours. The inner 45 percent takes the sky colour, the
            // rest the stone one.
            if (d < 1 && PixelCanvas::bayer(x, y) > d) c.plot(x, y, d < 0.45 ? pal::Sky0 : pal::Stone0);
        }
}

// Rays of light fanning out of a point, dithered so they read as a glow.
void rays(PixelCanvas& c, double cx, double cy, double r, int count, uint32_t colour) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            if (d > r || d < 3) continue;
            // The angle is measured in rays rather than radians, so whole numbers are the middle
            // lines of the rays and band is the distance to the nearest one, from 0 to 0.5.
            // Keeping band below 0.22 lights 44 percent of every sector. With 12 rays a sector
            // spans 30 degrees, and about 13 of them are lit.
            const double a = std::atan2(dy, dx) * count / (2 * kPi);
            const double band = std::abs(a - std::round(a));
            if (band < 0.22 && PixelCanvas::bayer(x, y) > d / r * 0.9) c.plot(x, y, colour);
        }
}

// The picture's frame: ink edge, a lit and a shaded wooden rim.
void frame(PixelCanvas& c) {
    // The border takes three pixels on each side and paints over whatever is there, which is why
    // the pictures call it last. The lit rim is drawn all the way round first, then its bottom and
    // right sides are darkened.
    const int w = c.width(), h = c.height();
    c.frame(1, 1, w - 2, h - 2, pal::Bark3);
    c.hline(2, w - 2, h - 2, pal::Bark1);
    c.vline(w - 2, 2, h - 2, pal::Bark1);
    c.frame(2, 2, w - 4, h - 4, pal::Ink);
    c.frame(0, 0, w, h, pal::Ink);
    // Clearing the four outermost pixels rounds the corners. It must follow the outer ink frame,
    // which would fill them again.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) c.plot(x, y, pal::Clear);
}

// ------------------------------------------------------------ props

// The tutorial's hand, pointing up with its fingertip on (x, y); tapping,
// it shows the ring of a press around the tip.
void hand(PixelCanvas& c, int x, int y, bool tapping) {
    // The offsets put column 7 of the hand picture on x, and row 5 of the tapping picture or row 1
    // of the resting one on y. A redrawn hand needs these numbers adjusted, or each tap in the
    // help pictures misses its target.
    put(c, art::tutorialHand(tapping ? 1 : 0, 4), x - 7, y - (tapping ? 5 : 1));
}

// A little white-and-gold burst where a tap lands.
void impact(PixelCanvas& c, int x, int y, int r) {
    // Eight spokes, 45 degrees apart, cover only the outer three pixels of the radius, so the
    // middle stays free for the fingertip. With r = 9 the first runs from x + 6 to x + 9. Even
    // spokes are white, odd ones gold.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        const int x0 = x + int(std::round(std::cos(a) * (r - 3))), y0 = y + int(std::round(std::sin(a) * (r - 3)));
        const int x1 = x + int(std::round(std::cos(a) * r)), y1 = y + int(std::round(std::sin(a) * r));
        c.line(x0, y0, x1, y1, i % 2 ? pal::Gold2 : pal::White);
    }
}

void sparkleAt(PixelCanvas& c, int x, int y, int size) {
    c.hline(x - size, x + size, y, pal::Gold3);
    c.vline(x, y - size, y + size, pal::Gold3);
    c.plot(x, y, pal::White);
}

// A chunky outlined arrow from (x0, y) to (x1, y), pointing right or left.
void arrow(PixelCanvas& c, int x0, int x1, int y, uint32_t fill, uint32_t light) {
    // The arrow is painted on a canvas of its own so that shade() sees only the arrow's pixels and
    // not the picture underneath.
    PixelCanvas part(c.width(), c.height());
    const int dir = x1 >= x0 ? 1 : -1;
    // The head takes the last seven pixels before x1, and its sign follows the direction. From 76
    // to 98 the shaft covers columns 76 to 90 and the head starts at 91; from 130 to 110 the shaft
    // covers 117 to 129. The ends should lie more than seven pixels apart, since a shorter arrow
    // has no shaft left on the tail side.
    const int head = 7 * dir;
    part.rect(std::min(x0, x1 - head), y - 2, std::abs(x1 - head - x0), 5, fill);
    part.polygon({{double(x1 - head), y - 6.5}, {double(x1 + dir), y + 0.5}, {double(x1 - head), y + 7.5}}, fill);
    part.shade(fill, light, fill);
    stackOutlined(c, part);
}

// The same, downward from (x, y0) to (x, y1).
void arrowDown(PixelCanvas& c, int x, int y0, int y1, uint32_t fill, uint32_t light) {
    PixelCanvas part(c.width(), c.height());
    // Unlike arrow(), this takes no direction: y1 has to lie more than six rows below y0 for the
    // shaft to have any height. From 40 to 52 the shaft fills rows 40 to 45 and the head's tip
    // reaches row 53.
    part.rect(x - 2, y0, 5, y1 - 6 - y0, fill);
    part.polygon({{x - 6.5, double(y1 - 7)}, {x + 7.5, double(y1 - 7)}, {x + 0.5, double(y1 + 1)}}, fill);
    part.shade(fill, light, fill);
    stackOutlined(c, part);
}

// Two crossing bars of 5 by 13 pixels share the centre pixel (cx, cy). Both use the same fill, so
// they are shaded as one shape.
void plusSign(PixelCanvas& c, int cx, int cy, uint32_t fill, uint32_t light) {
    PixelCanvas part(c.width(), c.height());
    part.rect(cx - 2, cy - 6, 5, 13, fill);
    part.rect(cx - 6, cy - 2, 13, 5, fill);
    part.shade(fill, light, fill);
    stackOutlined(c, part);
}

// A gold button of the game's look with its label.
void button(PixelCanvas& c, int x, int y, int w, int h, const std::string& label, bool pressed = false) {
    // Both looks are made once and reused; only the stretching to w by h is done per call.
    static const qp::Bitmap up = art::button(art::ButtonLook::Up), down = art::button(art::ButtonLook::Down);
    put(c, nineSlice(pressed ? down : up, 6, w, h), x, y);
    // The label sits one pixel higher on a raised button, so it appears to sink with the face when
    // pressed. At a height of 20 it starts 3 rows down when raised and 4 when pressed.
    textCentred(c, x + w / 2, y + (h - 12) / 2 - (pressed ? 0 : 1), label, pal::White);
}

// An artifact card as the stash shows it: grade back, picture, letter, level.
qp::Bitmap cardTile(int grade, const std::string& kind, const std::string& level = "1") {
    static const char* letters[] = {"F", "E", "D", "C", "B", "A", "S"};
    PixelCanvas c(art::cardBack(grade, 0, 12));
    const qp::Bitmap picture = art::artifactPicture(kind);
    put(c, picture, (c.width() - picture.width()) / 2, (c.height() - picture.height()) / 2);
    // The clamp keeps the lookup within the seven letters, so a grade below 0 shows F and one
    // above 6 shows S.
    text(c, 4, 2, letters[std::clamp(grade, 0, 6)], pal::White);
    // Right-aligned by its measured width, so "10" grows to the left and keeps the same two-pixel
    // margin as "1".
    text(c, c.width() - 2 - font().textWidth(level, 1), c.height() - 12, level, pal::White);
    return c.take();
}

// An empty card slot sunk into a panel.
void cardSlot(PixelCanvas& c, int x, int y) {
    // Dark lines on the top and left and light ones on the bottom and right make the slot look
    // sunk; swapping them would make it look raised. Cards are placed one pixel in from the slot's
    // corner, so the slot's size has to follow that of the card.
    c.rect(x, y, 34, 42, pal::Bark0);
    c.hline(x, x + 33, y, pal::Ink);
    c.vline(x, y, y + 41, pal::Ink);
    c.hline(x + 1, x + 33, y + 41, pal::Bark3);
    c.vline(x + 33, y + 1, y + 41, pal::Bark3);
    for (int i = 4; i < 30; i += 4) {
        c.plot(x + i, y + 4, pal::Bark1);
        c.plot(x + i, y + 37, pal::Bark1);
    }
}

void woodPanel(PixelCanvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        // Planks are 12 rows high and alternate between two browns, and the first row of each is a
        // darker seam.
        const uint32_t plank = (y / 12) % 2 ? pal::Bark1 : pal::Bark2;
        c.hline(0, c.width() - 1, y, y % 12 == 0 ? pal::Bark0 : plank);
    }
}

// ------------------------------------------------------------ help pictures

qp::Bitmap destroySoil() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    sky(c, 0, 30);
    dirt(c, 30, kHelpPictureHeight);
    turf(c, 30);
    // The layer cracks where the finger lands.
    const int tx = 64, ty = 62;
    // The fixed seed gives the same cracks on every run. Adding or removing a draw shifts all the
    // random values after it and so changes the shape of the later cracks.
    Rng rng(0xC4AC);
    for (int i = 0; i < 7; ++i) {
        // Seven cracks leave the tap point at roughly even angles, each up to 0.3 radians off.
        // Every crack is a chain of four segments that start where the last one ended.
        double a = i * 2 * kPi / 7 + rng.range(-0.3, 0.3), x = tx, y = ty;
        for (int s = 0; s < 4; ++s) {
            const double len = rng.range(4.0, 8.0);
            // The vertical step is shortened to 70 percent, so the cracks spread wider than they
            // are tall. The two segments nearest the tap are ink and the outer two a brown, which
            // lets the crack fade out.
            const double nx = x + std::cos(a) * len, ny = y + std::sin(a) * len * 0.7;
            c.line(int(x), int(y), int(nx), int(ny), s < 2 ? pal::Ink : pal::Bark0);
            x = nx;
            y = ny;
            a += rng.range(-0.5, 0.5);
        }
    }
    // Drawn after the cracks to cover the spot where they all meet.
    c.ellipse(tx, ty, 5, 3, pal::Ink);
    // Rocks fly up out of it, gold pops out to the right.
    const qp::Bitmap rockA = art::rock(0), rockB = art::rock(1);
    // The first entry names its type and the other braced entries are converted to it, so it has
    // to stay first in the list.
    for (auto [x, y, which] : {std::tuple{40, 40, 0}, {50, 28, 1}, {84, 36, 0}, {30, 54, 1}, {92, 50, 1}})
        put(c, which ? rockB : rockA, x, y);
    const qp::Bitmap coin = art::smallCoin();
    for (auto [x, y] : {std::pair{108, 40}, {122, 26}, {134, 44}, {146, 30}}) put(c, coin, x, y);
    text(c, 112, 8, "+70 G", pal::Gold2);
    impact(c, tx, ty, 9);
    hand(c, tx, ty + 1, true);
    frame(c);
    return c.take();
}

qp::Bitmap buildWorker() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    const int ground = 76;
    sky(c, 0, ground);
    dirt(c, ground, kHelpPictureHeight);
    turf(c, ground);
    button(c, 10, 16, 60, 20, "UNLOCK");
    button(c, 10, 44, 60, 20, "BUILD", true);
    hand(c, 60, 58, true);
    arrow(c, 76, 98, 50, pal::Leaf1, pal::Leaf2);
    // The built worker on its slot, with a marker of the slot beneath it.
    c.rect(104, ground + 4, 64, 3, pal::Bark0);
    // Worker pictures start 62 rows above the ground line in each scene that has one; a change in
    // their height has to be carried to all of them.
    put(c, art::worker("Digger", 2, 1, art::workerFrames()), 104, ground - 62);
    sparkleAt(c, 106, 22, 2);
    sparkleAt(c, 164, 34, 2);
    sparkleAt(c, 158, 12, 1);
    frame(c);
    return c.take();
}

qp::Bitmap newItem() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    dirt(c, 0, kHelpPictureHeight);
    // The broken layer: a jagged dark seam across the picture.
    Rng rng(0x5EA3);
    int y = 70;
    for (int x = 0; x < c.width(); ++x) {
        // The seam moves at most two rows every fourth column, which gives it steps instead of
        // noise. The clamp keeps the walk between rows 64 and 76, so it cannot wander off across
        // the picture.
        if (x % 4 == 0) y = std::clamp(y + rng.range(-2, 2), 64, 76);
        c.vline(x, y, y + 3, pal::Ink);
        c.plot(x, y - 1, pal::Bark0);
    }
    // Painted after the seam and before the chest, so the light falls on the broken ground but
    // stays behind the find.
    rays(c, 116, 52, 44, 12, pal::Gold2);
    put(c, art::treasureChest(art::ChestKind::Bronze), 88, 40);
    put(c, art::diamondPile(), 124, 46);
    sparkleAt(c, 96, 30, 2);
    sparkleAt(c, 150, 38, 2);
    // The notice that offers the find.
    PixelCanvas notice(64, 40);
    // The notice gets its own canvas so its parts can be placed from its own corner; it is then
    // copied over the scene as one piece.
    notice.rect(0, 0, 64, 40, pal::Night);
    notice.frame(0, 0, 64, 40, pal::Ink);
    notice.frame(1, 1, 62, 38, pal::Gold1);
    text(notice, 6, 6, "NEW ITEM!", pal::Gold2);
    text(notice, 6, 20, "Tap Here!!", pal::White);
    put(c, notice.bitmap(), 10, 12);
    hand(c, 56, 47, true);
    frame(c);
    return c.take();
}

qp::Bitmap randomArtifact() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    nightGlow(c, 88, 60, 90);
    rays(c, 88, 70, 80, 14, pal::Gold1);
    // Grades 0, 5 and 3 show as F, A and C, so the three cards look clearly different in rank.
    put(c, cardTile(0, "Pickaxe"), 36, 26);
    put(c, cardTile(5, "Orb"), 108, 26);
    put(c, cardTile(3, "Glove"), 72, 8);
    put(c, art::treasureChest(art::ChestKind::Silver), 72, 66);
    text(c, 16, 10, "?", pal::Gold3);
    text(c, 154, 12, "?", pal::Gold3);
    sparkleAt(c, 28, 70, 2);
    sparkleAt(c, 150, 66, 2);
    frame(c);
    return c.take();
}

qp::Bitmap equipArtifact() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    woodPanel(c);
    const int top = 54;
    // Slots are 40 pixels apart, starting at column 12, and the cards and plus signs below use the
    // same spacing: the third slot is at 12 + 80 = 92 and its gold frame starts one pixel outside
    // it, at 91.
    for (int i = 0; i < 4; ++i) cardSlot(c, 12 + i * 40, top);
    put(c, cardTile(1, "Lamp"), 13, top + 1);
    put(c, cardTile(2, "Feather"), 53, top + 1);
    text(c, 104, top + 15, "+", pal::Bark3);
    text(c, 144, top + 15, "+", pal::Bark3);
    // The next card on its way into the third slot.
    c.frame(91, top - 1, 36, 44, pal::Gold2);
    put(c, cardTile(4, "Spyglass"), 93, 3);
    arrowDown(c, 109, 40, 52, pal::Leaf1, pal::Leaf2);
    text(c, 12, 8, "4 SLOTS", pal::Cream1);
    frame(c);
    return c.take();
}

qp::Bitmap enhanceArtifact() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    nightGlow(c, 88, 48, 70);
    put(c, cardTile(3, "Gauntlet", "2"), 72, 18);
    put(c, cardTile(0, "Drum"), 10, 30);
    put(c, cardTile(1, "Horn"), 134, 30);
    arrow(c, 46, 66, 50, pal::Gem1, pal::Gem2);
    arrow(c, 130, 110, 50, pal::Gem1, pal::Gem2);
    // The experience bar under the card, nearly full.
    c.rect(64, 64, 48, 6, pal::Ink);
    c.rect(65, 65, 46, 4, pal::Stone0);
    // The fill covers 34 of 46 pixels, about three quarters. The highlight on the next line ends
    // at column 98, the last one filled, and has to move whenever this width does.
    c.rect(65, 65, 34, 4, pal::Leaf1);
    c.hline(65, 98, 65, pal::Leaf2);
    textCentred(c, 88, 74, "LV 1 > LV 2", pal::Gold2);
    text(c, 70, 4, "+EXP", pal::Leaf2);
    frame(c);
    return c.take();
}

qp::Bitmap combineArtifacts() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    nightGlow(c, 140, 50, 60);
    rays(c, 140, 48, 40, 10, pal::Gold1);
    // Two cards of the same kind and grade at level 10 give one of the next grade, E to D, which
    // starts over at the default level of 1.
    put(c, cardTile(1, "Charm", "10"), 8, 28);
    put(c, cardTile(1, "Charm", "10"), 52, 28);
    plusSign(c, 46, 48, pal::Gold2, pal::Gold3);
    arrow(c, 90, 114, 48, pal::Gold2, pal::Gold3);
    put(c, cardTile(2, "Charm"), 124, 28);
    textCentred(c, 44, 72, "MAX + MAX", pal::Gold2);
    sparkleAt(c, 126, 22, 2);
    sparkleAt(c, 160, 74, 2);
    frame(c);
    return c.take();
}

qp::Bitmap skills() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    const int ground = 80;
    sky(c, 0, ground);
    dirt(c, ground, kHelpPictureHeight);
    turf(c, ground);
    put(c, art::worker("Prospector", 4, 0, art::workerFrames()), 2, ground - 62);
    const art::Ramp ramp{pal::Sky0, pal::Sky1, pal::Sky2};
    struct Skill {
        art::Symbol symbol;
        bool bought;
        const char* level;
    };
    const Skill row[] = {{art::Symbol::TapPower, true, "LV 10"},
                         {art::Symbol::WorkPower, true, "LV 25"},
                         {art::Symbol::Crew, false, "LV 50"}};
    for (int i = 0; i < 3; ++i) {
        const int x = 72 + i * 34, y = 24;
        // Icons are 34 pixels apart, at columns 72, 106 and 140. The bought flag is handed to
        // skillIcon(), so the last one in the row is drawn as not yet owned.
        put(c, art::skillIcon(row[i].symbol, ramp, i, false, row[i].bought), x, y);
        textCentred(c, x + 12, y + 28, row[i].level, pal::White);
    }
    text(c, 72, 6, "SKILLS", pal::Gold2);
    frame(c);
    return c.take();
}

qp::Bitmap activeSkill() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    dirt(c, 0, kHelpPictureHeight);
    // The row of active skills along the bottom of the play screen.
    c.rect(0, 54, c.width(), 40, pal::withAlpha(pal::Night, 220));
    c.hline(0, c.width() - 1, 54, pal::Ink);
    const art::Ramp blue{pal::Sky0, pal::Sky1, pal::Sky2}, red{pal::Red0, pal::Red1, pal::Red2};
    // The rays come before the icon, which then covers their middle and leaves only the ends
    // showing as a glow.
    rays(c, 43, 73, 26, 10, pal::Gold2);
    put(c, art::activeSkillIcon(art::Symbol::AutoTap, blue, true), 28, 58);
    put(c, art::activeSkillIcon(art::Symbol::Hammer, red, false), 110, 58);
    // The cool-down's clock over the used skill.
    const double cx = 125, cy = 73;
    for (int y = 58; y < 88; ++y)
        for (int x = 110; x < 140; ++x) {
            // Swapping the arguments and negating y makes the angle 0 at twelve o'clock, growing
            // clockwise to pi at the bottom and negative on the left half. Darkening a < 0 and a >
            // 2.2 leaves a clear wedge from the top to about 126 degrees, roughly a third of the
            // dial.
            const double a = std::atan2(x + 0.5 - cx, -(y + 0.5 - cy));
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 13 && (a < 0 || a > 2.2)) c.plot(x, y, pal::withAlpha(pal::Ink, 150));
        }
    text(c, 20, 8, "ACTIVE", pal::Gold2);
    text(c, 98, 8, "COOL DOWN", pal::Stone4);
    text(c, 112, 38, "0:42", pal::White);
    hand(c, 43, 74, true);
    frame(c);
    return c.take();
}

qp::Bitmap combo() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    const int ground = 80;
    sky(c, 0, ground);
    dirt(c, ground, kHelpPictureHeight);
    turf(c, ground);
    // The boosted neighbour glows.
    for (int y = 20; y < ground; ++y)
        for (int x = 96; x < 168; ++x) {
            // Dividing by 36 and 30 turns the ellipse into a unit circle, so d is 1 on its edge.
            const double d = std::hypot((x - 132.0) / 36, (y - 56.0) / 30);
            // The added 0.15 leaves gaps even in the centre. Halfway out, at d = 0.5, a pixel
            // needs a Bayer value above 0.7, so the glow fades well before the edge.
            if (d < 1 && PixelCanvas::bayer(x, y) > d * 1.1 + 0.15) c.plot(x, y, pal::Leaf2);
        }
    put(c, art::worker("MoleRats", 1, 0, art::workerFrames()), 8, ground - 62);
    put(c, art::worker("Dog", 3, 2, art::workerFrames()), 100, ground - 62);
    arrow(c, 72, 96, 58, pal::Leaf1, pal::Leaf2);
    plusSign(c, 84, 38, pal::Leaf1, pal::Leaf2);
    textCentred(c, 88, 6, "COMBO!", pal::Gold2);
    sparkleAt(c, 58, 12, 2);
    sparkleAt(c, 120, 10, 2);
    frame(c);
    return c.take();
}

qp::Bitmap moleRatBonus() {
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    const int ground = 80;
    sky(c, 0, ground);
    dirt(c, ground, kHelpPictureHeight);
    turf(c, ground);
    put(c, art::worker("MoleRats", 1, 1, art::workerFrames()), 6, ground - 62);
    // The bag held until it opens: a ring fills around it.
    const int bx = 104, by = 30;
    const double cx = bx + 20, cy = by + 20;
    // The scanned box reaches 26 pixels to each side of the centre, just enough for the ring's
    // outer radius of 25. A larger ring needs a larger box.
    for (int y = by - 6; y < by + 46; ++y)
        for (int x = bx - 6; x < bx + 46; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < 22 || d > 25) continue;
            const double a = std::atan2(x + 0.5 - cx, -(y + 0.5 - cy));
            // Angles run clockwise from the top, with the left half negative. Everything above
            // -1.6 is gold, about three quarters of the ring, and the lower left quarter stays
            // grey.
            c.plot(x, y, a > -1.6 ? pal::Gold2 : pal::Stone1);
        }
    put(c, art::moneySack(), bx, by);
    hand(c, bx + 20, by + 24, false);
    text(c, 84, 4, "HOLD!", pal::White);
    text(c, 152, 22, "?", pal::Gold3);
    put(c, art::diamond(), 152, 56);
    frame(c);
    return c.take();
}

// ------------------------------------------------------------ explosion

struct Blob {
    // Centre and radius of one puff, before any growth. The centre is relative to the blast's foot
    // at (cx, base), with negative y pointing up.
    double x, y, r;
};

}  // namespace

// Draws one frame of the blast on a 64 by 64 canvas. All motion depends on t, which runs from 0 on
// the first frame to 1 on the last; a count of 1 or less gives t = 0 and so just the spark. No
// state is kept between calls, so frames can be made in any order.
qp::Bitmap explosion(int frame, int frames) {
    constexpr int size = 64;
    PixelCanvas c(size, size);
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.0;
    const double cx = 32, base = 54;
    // Reseeding in each call gives every frame the same blobs, which is what makes them move
    // smoothly instead of flickering. Fire and smoke draw from this one generator in turn, so
    // changing the number of fire blobs also reshapes the smoke.
    Rng rng(0xB1A5);

    // The fireball: a bunch of blobs that swell fast, then cool from the
    // outside in while they rise.
    std::vector<Blob> fire;
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * kPi / 7 + rng.range(-0.3, 0.3);
        const double d = i == 0 ? 0 : rng.range(6.0, 11.0);
        fire.push_back({std::cos(a) * d, std::sin(a) * d * 0.8 - (i == 0 ? 4 : 0), rng.range(8.0, 12.0)});
    }
    // The swell rises quickly and levels off, reaching full size at t = 0.28; halfway there, at
    // 0.14, it is already 0.75.
    const double swell = 1 - std::pow(1 - std::min(1.0, t / 0.28), 2);
    // Full heat until t = 0.12, then a straight fall to nothing at 0.54. At t = 0.33 it is 1 -
    // 0.21 / 0.42 = 0.5.
    const double heat = t < 0.12 ? 1.0 : std::max(0.0, 1 - (t - 0.12) / 0.42);
    const double lift = 10 * t;
    // Smoke: puffs that take over as the fire cools, rising and thinning.
    std::vector<Blob> smoke;
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * kPi / 9 + rng.range(-0.4, 0.4);
        const double d = rng.range(4.0, 13.0);
        smoke.push_back({std::cos(a) * d, std::sin(a) * d * 0.7 - 6, rng.range(7.0, 11.0)});
    }
    // Smoke grows in between t = 0.18 and 0.43, while the fire is still cooling, and starts to
    // thin at 0.45, so the two phases overlap without a gap.
    const double smokeIn = std::clamp((t - 0.18) / 0.25, 0.0, 1.0);
    const double thin = std::clamp((t - 0.45) / 0.55, 0.0, 1.0);

    // With up to 51 frames this applies to frame 0 alone, since the next has t of at least 1 / 50.
    if (t < 0.02) {
        // The spark before the blast.
        c.disc(cx, base - 3, 2.5, pal::Gold3);
        c.plot(int(cx), int(base - 3), pal::White);
        c.outline(pal::Gold1);
        return c.take();
    }

    // The smoke's density on a grid, so its shading can look at neighbours.
    std::vector<double> puff(size * size, 0.0);
    // Reads outside the grid count as no smoke, which lets the shading look two pixels beyond the
    // right and bottom edges.
    auto puffAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= size || y >= size ? 0.0 : puff[size_t(y * size + x)];
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - base;
            double v = 0;
            for (const Blob& b : smoke) {
                const double grow = 1 + 0.7 * t;
                const double r = b.r * grow * smokeIn;
                // Before the smoke sets in every radius is 0, and dividing by it below has to be
                // avoided.
                if (r <= 0) continue;
                const double bx = b.x * grow, by = b.y * grow - 26 * t * t - lift;
                // Density is 1 in the middle of a puff and 0 at its rim. Taking the largest value
                // instead of the sum keeps single puffs visible where they overlap.
                v = std::max(v, 1 - std::hypot(px - bx, py - by) / r);
            }
            puff[size_t(y * size + x)] = v;
        }

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5 - cx, py = y + 0.5 - base;
            double hot = 0;
            for (const Blob& b : fire) {
                // Blobs start at 35 percent of their radius and end at 110, while their centres
                // spread from 40 percent of their distance to the full one.
                const double r = b.r * (0.35 + 0.75 * swell);
                const double d = std::hypot(px - b.x * (0.4 + 0.6 * swell), py - (b.y * (0.4 + 0.6 * swell) - lift));
                hot = std::max(hot, 1 - d / r);
            }
            const double dither = (PixelCanvas::bayer(x, y) - 0.5) * 0.12;
            // Multiplying by the heat cools the rim before the core. Without dither, a pixel with
            // hot = 0.6 is pale gold at full heat, drops to 0.3 and darker gold at half heat, and
            // at heat 0.1 falls below 0.08 and gives way to smoke. The dither adds at most 0.06
            // either way and roughens the borders between colours.
            const double v = hot * heat + dither;
            if (hot > 0 && v > 0.08) {
                uint32_t col = pal::Red1;
                if (v > 0.72) col = pal::White;
                else if (v > 0.52) col = pal::Gold3;
                else if (v > 0.34) col = pal::Gold2;
                else if (v > 0.2) col = pal::Gold1;
                c.plot(x, y, col);
                continue;
            }
            // Smoke dissolves pixel by pixel, its rim first.
            const double sm = puffAt(x, y);
            // A pixel is dropped when its Bayer value lies below the limit, which rises with thin
            // and falls with density. At thin = 0.5 the limit is 0.75 for a density of 0.1 but
            // only 0.25 for 0.6. Densities of 0.85 and up never dissolve.
            if (sm <= 0.04 || PixelCanvas::bayer(x, y) < thin * (1.7 - 2 * sm)) continue;
            // Lit where the puff thickens towards the lower right (its upper
            // left side), shaded where it thins.
            const double slope = puffAt(x + 2, y + 2) - sm;
            const bool soot = t < 0.5;
            uint32_t col = soot ? pal::Stone2 : pal::Stone3;
            if (slope > 0.07) col = soot ? pal::Stone3 : pal::Stone4;
            else if (slope < -0.07) col = soot ? pal::Stone1 : pal::Stone2;
            // Overrides the grey shades wherever the fireball still reaches but has grown too cool
            // to draw as flame, leaving a dull red edge between fire and smoke.
            if (hot > 0 && heat > 0.05) col = pal::Red0;
            c.plot(x, y, col);
        }
    }
    // Rock chips thrown out of the blast on short arcs.
    if (t < 0.62) {
        // A separate seed keeps the chips' paths independent of how many fire and smoke blobs were
        // drawn before.
        Rng chips(0xC41F);
        for (int i = 0; i < 7; ++i) {
            // Negative angles point up, because y grows downwards; the factors keep every throw at
            // least 18 degrees above the horizontal.
            const double a = -kPi * (0.1 + 0.8 * chips.next());
            const double speed = chips.range(36.0, 58.0);
            const double tt = t * 0.9;
            const int x = int(cx + std::cos(a) * speed * tt);
            // The last term is gravity. Thrown straight up at speed 48, a chip peaks at tt = 0.4,
            // after 19.2 - 9.6 = 9.6 pixels, and then falls back.
            const int y = int(base - 4 + std::sin(a) * speed * tt + 60 * tt * tt);
            // Chips still inside the fireball are hidden by its glare.
            if (y >= size - 2 || c.opaque(x, y) || c.opaque(x + 1, y + 1)) continue;
            const uint32_t col = i % 2 ? pal::Bark2 : pal::Stone2;
            c.rect(x, y, 2, 2, col);
            c.plot(x, y, i % 2 ? pal::Bark3 : pal::Stone3);
        }
    }
    // The chips are already on the canvas and get outlined too, while the embers come later and
    // stay bare. In the second half the outline fades with the smoke, from an alpha of about 216
    // at t = 0.5 down to 80 at the end.
    c.outline(t < 0.5 ? pal::Ink : pal::withAlpha(pal::Ink, uint32_t(230 - 150 * thin)));
    // Embers drift up out of the smoke.
    if (t > 0.3 && t < 0.85) {
        Rng embers(0xE3B);
        for (int i = 0; i < 6; ++i) {
            const double ex = cx + embers.range(-16.0, 16.0);
            // All embers climb at the same rate, 30 pixels per unit of t, so they are 15 pixels
            // higher at t = 0.8 than when they appeared.
            const double ey = base - 18 - embers.range(0.0, 10.0) - 30 * (t - 0.3);
            c.plot(int(ex), int(ey), i % 2 ? pal::Gold2 : pal::Gold3);
        }
    }
    return c.take();
}

qp::Bitmap helpCardBackground() {
    constexpr int size = 32, rim = 8;
    PixelCanvas c(size, size);
    // A raised wooden rim around a dark, flat centre that stretches cleanly.
    const uint32_t wood[rim] = {pal::Ink, pal::Bark3, pal::Bark2, pal::Bark2, pal::Bark1, pal::Bark1, pal::Bark0, pal::Ink};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances to the top, left, bottom and right edges. The smallest one, k, tells which
            // ring of the rim the pixel lies in; from 8 on it belongs to the centre.
            const int d[4] = {y, x, size - 1 - y, size - 1 - x};
            const int k = *std::min_element(d, d + 4);
            // On the bottom and right sides the wood colours are read in reverse, so k = 1 takes
            // the darkest brown there and the lightest on the top and left. That makes the light
            // come from the upper left. Ties in two of the corners go to the lit side.
            const bool far = std::min(d[2], d[3]) < std::min(d[0], d[1]);
            if (k >= rim) {
                c.plot(x, y, pal::Night);
            } else if (k == 0 || k == rim - 1) {
                c.plot(x, y, pal::Ink);
            } else {
                c.plot(x, y, wood[far ? std::clamp(rim - 1 - k, 1, rim - 2) : k]);
            }
        }
    // Gold studs in the corners, rounded outer corners.
    for (auto [x, y] : {std::pair{3, 3}, {size - 5, 3}, {3, size - 5}, {size - 5, size - 5}}) {
        c.rect(x, y, 2, 2, pal::Gold2);
        c.plot(x, y, pal::Gold3);
        c.plot(x + 1, y + 1, pal::Gold0);
    }
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) c.plot(x, y, pal::Clear);
    return c.take();
}

qp::Bitmap titleBuildStrip() {
    constexpr int w = 16, h = 20;
    PixelCanvas c(w, h);
    // Every column is the same, so the strip stretches without smearing.
    // The band the title stands on is the darker wood, so the pale title
    // reads on it.
    const uint32_t rows[h] = {pal::Ink,   pal::Gold2, pal::Gold1, pal::Bark3, pal::Bark2, pal::Bark1, pal::Bark1,
                              pal::Bark1, pal::Bark1, pal::Bark1, pal::Bark1, pal::Bark1, pal::Bark1, pal::Bark1,
                              pal::Bark1, pal::Bark0, pal::Bark0, pal::Gold1, pal::Gold0, pal::Ink};
    // One colour per row; the table has to hold exactly h entries in order from top to bottom.
    for (int y = 0; y < h; ++y) c.hline(0, w - 1, y, rows[y]);
    return c.take();
}

qp::Bitmap levelBuildPlate() {
    constexpr int w = 56, h = 20;
    PixelCanvas c(w, h);
    // A darker plate with a slanted left end, riveted, in the strip's trims.
    PixelCanvas plate(w, h);
    // Serves only as a mask for the slanted outline. The visible colours are chosen row by row
    // below, for the pixels this polygon covers.
    plate.polygon({{8, 0}, {double(w), 0}, {double(w), double(h)}, {0, double(h)}}, pal::Stone0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!plate.opaque(x, y)) continue;
            uint32_t col = pal::Stone0;
            // The three top and three bottom rows repeat the colours of titleBuildStrip() at the
            // same height of 20, so the trims line up when the two stand side by side. A change to
            // one needs the same change in the other.
            if (y == 0 || y == h - 1) col = pal::Ink;
            else if (y == 1) col = pal::Gold2;
            else if (y == 2) col = pal::Gold1;
            else if (y == h - 3) col = pal::Gold1;
            else if (y == h - 2) col = pal::Gold0;
            else if (y < 9) col = pal::Stone1;
            c.plot(x, y, col);
        }
    // The slanted edge.
    for (int y = 0; y < h; ++y) {
        // Follows the polygon's left side from column 8 in the top row, through 4 in row 10, to 0
        // in the bottom one. It is drawn last so that the ink edge closes off the trims.
        const int x = int(std::ceil(8.0 * (h - y) / h - 0.5));
        c.plot(x, y, pal::Ink);
        c.plot(x + 1, y, pal::Gold1);
    }
    // Each rivet is 2 by 2 pixels, lightest at the upper left and ink at the lower right.
    for (int x : {14, w - 5}) {
        c.plot(x, 9, pal::Stone3);
        c.plot(x + 1, 10, pal::Ink);
        c.plot(x, 10, pal::Stone2);
        c.plot(x + 1, 9, pal::Stone2);
    }
    return c.take();
}

qp::Bitmap cancelIcon() {
    PixelCanvas c(12, 12);
    c.thickLine(2.5, 2.5, 9.5, 9.5, 2.4, pal::Red1);
    c.thickLine(9.5, 2.5, 2.5, 9.5, 2.4, pal::Red1);
    // Both strokes share one colour, so the cross is shaded as a whole, and the outline follows
    // once its shape is final.
    c.shade(pal::Red1, pal::Red2, pal::Red0);
    c.outline(pal::Ink);
    return c.take();
}

qp::Bitmap titleHeaderStrip() {
    constexpr int w = 8, h = 5;
    PixelCanvas c(w, h);
    const uint32_t rows[h] = {pal::Ink, pal::Bark3, pal::Bark2, pal::Bark1, pal::Ink};
    // All columns are equal, so the strip can be widened or repeated sideways without a visible
    // seam.
    for (int y = 0; y < h; ++y) c.hline(0, w - 1, y, rows[y]);
    return c.take();
}

qp::Bitmap arrowChevron() {
    constexpr int w = 16, h = 10;
    PixelCanvas part(w, h);
    // A downward chevron; side by side they run as a zigzag along the band.
    part.polygon({{1, 0}, {5, 0}, {8, 4}, {11, 0}, {15, 0}, {8, 8}}, pal::Gold1);
    part.shade(pal::Gold1, pal::Gold2, pal::Gold0);
    PixelCanvas c(w, h);
    stackOutlined(c, part);
    return c.take();
}

qp::Bitmap dereveviIcon() {
    PixelCanvas c(16, 16);
    // A sprouting seed of the deep: a green crystal drop with a leaf.
    c.polygon({{8, 1.5}, {13, 8}, {12, 12}, {8, 14.5}, {4, 12}, {3, 8}}, pal::Leaf1);
    // The facets are laid over the full drop: the left half lighter, then the lower right darker,
    // so the middle green remains only at the upper right. The order matters because they cover
    // each other.
    c.polygon({{8, 1.5}, {8, 14.5}, {4, 12}, {3, 8}}, pal::Leaf2);
    c.polygon({{8, 8.5}, {13, 8}, {12, 12}, {8, 14.5}}, pal::Leaf0);
    c.outline(pal::Ink);
    // The glints are set after outline(), so they lie on top of the finished shape.
    c.plot(6, 5, pal::White);
    c.plot(5, 7, pal::Gem2);
    c.plot(9, 3, pal::Gem2);
    return c.take();
}

qp::Bitmap menuTitle(const std::string& title) {
    const PixelFont& f = font();
    // The width is measured at scale 2, matching the drawing below, and the four extra pixels
    // leave room for the one-pixel inset and the shadow.
    const int w = f.textWidth(title, 2) + 4, h = PixelFont::kLineHeight * 2 + 4;
    qp::Bitmap letters(w, h);
    // Drawn to a bitmap of its own because the glyphs are read twice, once for the shadow and once
    // for the face. Pure white is the marker: such pixels are recoloured as lettering, and every
    // other visible one turns to ink.
    f.drawText(letters, 1, 1, title, 2, pal::White);
    PixelCanvas c(w, h);
    // A drop shadow under the lettering, lit from above.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((letters.pixel(x - 1, y - 2) & 0xFF) != 0) c.plot(x, y, pal::withAlpha(pal::Ink, 140));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = letters.pixel(x, y);
            if ((p & 0xFF) == 0) continue;
            if (p != pal::White) {
                c.plot(x, y, pal::Ink);
                continue;
            }
            // Counts rows from the top of the capitals: 1 undoes the inset given to drawText() and
            // 2 is its scale, so all three must change together. Rows up to 2 are white, 3 to 9
            // pale cream, and from 10 on the warmer tone.
            const int row = y - 1 - PixelFont::kCapTop * 2;
            // Light lettering reads on the orange band; it warms towards its foot.
            uint32_t col = pal::Cream1;
            if (row < 3) col = pal::White;
            else if (row >= 10) col = pal::Cream0;
            c.plot(x, y, col);
        }
    }
    return c.take();
}

// Names are matched exactly, case included. An unknown or empty name is no error but gives a dark,
// framed, empty picture of the usual size, so the caller gets a usable bitmap either way.
qp::Bitmap helpPicture(const std::string& name) {
    if (name == "tutorialDestroySoil") return destroySoil();
    if (name == "tutorialBuildWorker") return buildWorker();
    if (name == "tutorialNewItem") return newItem();
    if (name == "tutorialRandomArtifact") return randomArtifact();
    if (name == "tutorialEquipArtifact") return equipArtifact();
    if (name == "tutorialEnchance") return enhanceArtifact();
    if (name == "tutorialCombine") return combineArtifacts();
    if (name == "tutorialSkill") return skills();
    if (name == "tutorialAutoClick") return activeSkill();
    if (name == "tutorialCombo") return combo();
    if (name == "tutorialMoleRatBonus") return moleRatBonus();
    PixelCanvas c(kHelpPictureWidth, kHelpPictureHeight);
    c.rect(0, 0, c.width(), c.height(), pal::Night);
    frame(c);
    return c.take();
}

}  // namespace assetgen::art::fx
