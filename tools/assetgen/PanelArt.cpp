#include <algorithm>
#include <array>

#include "assetgen/Art.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

// Every panel here is meant to be nine-sliced: outside the corner squares the
// border rows and columns do not change along the edge, and the centre is one
// flat colour, so stretching never smears a pattern.
namespace assetgen::art {

namespace {

// Distance to the nearest outer edge and which edge it is, for bevelled frames.
struct EdgeHit {
    int depth;
    bool farSide;  // bottom or right: the side facing away from the light
};

EdgeHit nearestEdge(int x, int y, int w, int h) {
    const int d[4] = {y, x, h - 1 - y, w - 1 - x};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best]) best = i;
    return {d[best], best >= 2};
}

void roundCorners(PixelCanvas& c, uint32_t outline) {
    const int w = c.width(), h = c.height();
    for (auto [x, y, dx, dy] : {std::array<int, 4>{0, 0, 1, 1}, {w - 1, 0, -1, 1}, {0, h - 1, 1, -1}, {w - 1, h - 1, -1, -1}}) {
        c.plot(x, y, pal::Clear);
        c.plot(x + dx, y, pal::Clear);
        c.plot(x, y + dy, pal::Clear);
        c.plot(x + dx, y + dy, outline);
    }
}

void rivet(PixelCanvas& c, int x, int y) {
    c.plot(x + 1, y, pal::Stone1);
    c.plot(x, y + 1, pal::Stone1);
    c.plot(x + 2, y + 1, pal::Ink);
    c.plot(x + 1, y + 2, pal::Ink);
    c.plot(x + 2, y + 2, pal::Ink);
    c.plot(x + 1, y + 1, pal::Stone4);
    c.plot(x + 2, y, pal::Stone2);
    c.plot(x, y + 2, pal::Stone2);
}

void cornerPlate(PixelCanvas& c, int x, int y) {
    const int s = 10;
    c.rect(x, y, s, s, pal::Stone3);
    c.hline(x, x + s - 1, y, pal::Stone4);
    c.vline(x, y, y + s - 1, pal::Stone4);
    c.hline(x, x + s - 1, y + s - 1, pal::Stone2);
    c.vline(x + s - 1, y, y + s - 1, pal::Stone2);
    c.plot(x + s - 1, y, pal::Stone3);
    c.plot(x, y + s - 1, pal::Stone3);
    c.frame(x - 1, y - 1, s + 2, s + 2, pal::Ink);
    rivet(c, x + 3, y + 3);
}

}  // namespace

qp::Bitmap dialogPanel() {
    constexpr int size = 48, frame = 9;
    PixelCanvas c(size, size);
    // Plank rows from the outer edge inwards, lit side first; the far sides
    // run the same ramp in reverse so the bevel reads as one raised frame.
    const uint32_t wood[frame] = {pal::Ink,   pal::Bark3, pal::Bark2, pal::Bark2, pal::Bark1,
                                  pal::Bark2, pal::Bark1, pal::Bark1, pal::Bark0};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const EdgeHit e = nearestEdge(x, y, size, size);
            if (e.depth == 0) {
                c.plot(x, y, pal::Ink);
            } else if (e.depth < frame) {
                const int k = e.farSide ? frame - e.depth : e.depth;
                c.plot(x, y, wood[std::clamp(k, 1, frame - 1)]);
            } else if (e.depth == frame) {
                c.plot(x, y, pal::Ink);
            } else {
                // A dark inset, like the help card's, so light text reads on it.
                c.plot(x, y, pal::Night);
            }
        }
    }
    // The panel sits under the frame: an inner shadow along the lit edges.
    const int in0 = frame + 1, in1 = size - frame - 2;
    // (Solid, not dithered: a dither pattern would smear when the edge stretches.)
    c.rect(in0, in0, in1 - in0 + 1, 2, pal::Ink);
    c.rect(in0, in0, 2, in1 - in0 + 1, pal::Ink);
    roundCorners(c, pal::Ink);
    for (auto [x, y] : {std::pair{1, 1}, {size - 11, 1}, {1, size - 11}, {size - 11, size - 11}}) cornerPlate(c, x, y);
    return c.take();
}

qp::Bitmap buttonWell() {
    constexpr int size = 32;
    PixelCanvas c(size, size);
    // Dark enough that light text stays readable with the well drawn
    // translucent over a light screen (the tooltip).
    c.rect(0, 0, size, size, pal::Bark0);
    c.frame(0, 0, size, size, pal::Ink);
    // Sunk into the panel: the lit rim is at the bottom right, the shadow at the top left.
    c.hline(1, size - 2, size - 2, pal::Bark2);
    c.vline(size - 2, 1, size - 2, pal::Bark2);
    c.hline(2, size - 3, size - 3, pal::Bark1);
    c.vline(size - 3, 2, size - 3, pal::Bark1);
    c.hline(2, size - 4, 2, pal::Night);
    c.vline(2, 2, size - 4, pal::Night);
    c.hline(1, size - 3, 1, pal::Ink);
    c.vline(1, 1, size - 3, pal::Ink);
    c.plot(size - 2, 1, pal::Bark1);
    c.plot(1, size - 2, pal::Bark1);
    roundCorners(c, pal::Ink);
    return c.take();
}

qp::Bitmap button(ButtonLook look) {
    constexpr int w = 40, h = 20;
    struct Ramp {
        uint32_t shine, light, bevel, face, shade, lip;
    };
    // A bronze face inside a gold bevel: the gold says "button", the dark
    // face carries white and gold labels.
    const Ramp ramp = look == ButtonLook::Disabled
                          ? Ramp{pal::Stone4, pal::Stone3, pal::Stone2, pal::Stone1, pal::Stone0, pal::Night}
                          : Ramp{pal::White, pal::Gold2, pal::Gold1, pal::Gold0, pal::Bark1, pal::Bark0};
    PixelCanvas c(w, h);
    if (look == ButtonLook::Down) {
        // Pressed: the face sinks onto its lip and loses its highlight.
        const int top = 2;
        c.rect(0, top, w, h - top, ramp.shade);
        c.hline(1, w - 2, top + 1, ramp.lip);
        c.vline(1, top + 1, h - 3, ramp.lip);
        c.hline(1, w - 2, h - 2, ramp.lip);
        c.frame(0, top, w, h - top, pal::Ink);
        PixelCanvas shaped(c.take());
        roundCorners(shaped, pal::Ink);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < top; ++y) shaped.plot(x, y, pal::Clear);
        return shaped.take();
    }
    const int lipTop = h - 4;
    c.rect(0, 0, w, h, ramp.face);
    c.hline(1, w - 2, 1, ramp.light);
    c.vline(1, 1, lipTop - 1, ramp.light);
    c.hline(2, w - 3, 2, ramp.bevel);
    c.vline(2, 2, lipTop - 3, ramp.bevel);
    c.hline(2, w - 2, lipTop - 1, ramp.shade);
    c.hline(2, w - 2, lipTop - 2, ramp.shade);
    c.vline(w - 2, 2, lipTop - 1, ramp.shade);
    c.rect(1, lipTop, w - 2, h - lipTop - 1, ramp.lip);
    c.hline(1, w - 2, lipTop, pal::Ink);
    c.frame(0, 0, w, h, pal::Ink);
    // A glint in the lit corner, inside the corner square so it never stretches.
    c.plot(2, 2, ramp.shine);
    c.plot(3, 2, ramp.shine);
    c.plot(2, 3, ramp.shine);
    c.plot(w - 3, lipTop - 2, ramp.lip);
    roundCorners(c, pal::Ink);
    return c.take();
}

qp::Bitmap whiteQuad() { return qp::Bitmap(4, 4, pal::White); }

}  // namespace assetgen::art
