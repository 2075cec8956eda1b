/*
 * Paints small pixel-art icons in code and enlarges them. journalIcon passes its argument to
 * small, which either borrows a picture from hudIcon or runs one of the painters here, and the
 * result is then scaled up. A painter draws a part on a scratch canvas of its own and lets
 * stackOutlined add it to the result c, so parts are outlined separately and later ones cover
 * earlier ones. The painters take no input and share only the canvas size.
 */
#include "assetgen/JournalArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/HudArt.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen::art {

namespace {

// The painters use literal coordinates, so changing SIZE alters the canvas but does not rescale
// the pictures.
constexpr int SIZE = 22;
constexpr int ZOOM = 2;

qp::Bitmap achievementCup() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas cup(SIZE, SIZE);
    // Handles first, so the bowl's outline passes over them.
    cup.ring(5, 8, 3, 1.4, pal::Gold1);
    cup.ring(17, 8, 3, 1.4, pal::Gold1);
    stackOutlined(c, cup);
    PixelCanvas bowl(SIZE, SIZE);
    bowl.polygon({{5, 3}, {17, 3}, {16, 10}, {13, 13}, {9, 13}, {6, 10}}, pal::Gold2);
    bowl.shade(pal::Gold2, pal::Gold3, pal::Gold1);
    // The stem fills rows 13 to 15 and the plinth starts at row 16, so the two must move together.
    bowl.rect(10, 13, 2, 3, pal::Gold1);
    bowl.hline(7, 15, 3, pal::Gold3);
    bowl.plot(8, 5, pal::White);
    bowl.vline(8, 6, 8, pal::Gold3);
    stackOutlined(c, bowl);
    PixelCanvas plinth(SIZE, SIZE);
    plinth.rect(6, 16, 10, 4, pal::Bark2);
    plinth.shade(pal::Bark2, pal::Bark3, pal::Bark1);
    plinth.rect(9, 17, 4, 2, pal::Gold2);
    stackOutlined(c, plinth);
    return c.take();
}

qp::Bitmap statisticChart() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas sheet(SIZE, SIZE);
    sheet.rect(2, 2, 18, 18, pal::Cream1);
    sheet.shade(pal::Cream1, pal::White, pal::Cream0);
    // Ruled lines and the axis.
    for (int y = 6; y <= 14; y += 4) sheet.hline(4, 17, y, pal::Cream0);
    sheet.vline(4, 4, 17, pal::Bark1);
    sheet.hline(4, 18, 17, pal::Bark1);
    // Three rising bars.
    const int heights[3] = {4, 7, 11};
    const uint32_t colours[3][2] = {{pal::Red1, pal::Red2}, {pal::Gem0, pal::Gem1}, {pal::Leaf0, pal::Leaf1}};
    for (int i = 0; i < 3; ++i) {
        // Bars stand on the axis at row 17: height 4 gives top 13 and fills rows 13 to 16. With a
        // step of 4 and a width of 3, one column stays free between bars.
        const int x = 6 + i * 4, top = 17 - heights[i];
        sheet.rect(x, top, 3, heights[i], colours[i][1]);
        sheet.vline(x + 2, top, 16, colours[i][0]);
    }
    stackOutlined(c, sheet);
    return c.take();
}

qp::Bitmap optionsCog() {
    using std::numbers::pi;
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas cog(SIZE, SIZE);
    const double cx = 10.5, cy = 10.5;
    for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4;
        cog.thickLine(cx, cy, cx + std::cos(a) * 8.6, cy + std::sin(a) * 8.6, 3.2, pal::Stone3);
    }
    // Covers the inner part of the eight spokes, leaving about 2 pixels (8.6 - 6.6) of each as a
    // tooth.
    cog.disc(cx, cy, 6.6, pal::Stone3);
    cog.shade(pal::Stone3, pal::Stone4, pal::Stone2);
    cog.ring(cx, cy, 4.2, 1, pal::Stone2);
    // The hub's hole shows what lies behind.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < 2.2) cog.plot(x, y, pal::Clear);
    // The hole has to be cut before this call, while the cog is still on its own canvas.
    stackOutlined(c, cog);
    return c.take();
}

qp::Bitmap creditsScroll() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas scroll(SIZE, SIZE);
    scroll.rect(4, 4, 14, 14, pal::Cream1);
    scroll.shade(pal::Cream1, pal::White, pal::Cream0);
    // Rows 7, 9, 11 and 13; the last stops at column 11, like the end of a paragraph.
    for (int y = 7; y <= 14; y += 2) scroll.hline(6, y == 13 ? 11 : 15, y, pal::Stone2);
    stackOutlined(c, scroll);
    // The rolls at top and bottom.
    PixelCanvas rolls(SIZE, SIZE);
    for (int y : {3, 17}) {
        rolls.rect(2, y - 1, 18, 3, pal::Cream0);
        rolls.hline(3, 18, y - 1, pal::Cream1);
        // The knobs go on after the roll, over its ends: the roll spans columns 2 to 19, the knobs
        // 1 to 2 and 19 to 20.
        rolls.rect(1, y - 1, 2, 3, pal::Bark2);
        rolls.rect(19, y - 1, 2, 3, pal::Bark2);
    }
    stackOutlined(c, rolls);
    // The quill leaning on it.
    PixelCanvas quill(SIZE, SIZE);
    quill.polygon({{20, 2}, {17, 3}, {13, 9}, {13.5, 10.5}, {15, 10}, {19, 5}}, pal::White);
    quill.line(19, 3, 12, 13, pal::Stone3);
    quill.plot(12, 13, pal::Ink);
    stackOutlined(c, quill);
    return c.take();
}

qp::Bitmap comboTiles() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas tiles(SIZE, SIZE);
    tiles.rect(1, 6, 8, 11, pal::Bark2);
    tiles.rect(13, 6, 8, 11, pal::Bark2);
    tiles.shade(pal::Bark2, pal::Bark3, pal::Bark1);
    // A miner's helmet on each.
    for (int x : {5, 17}) {
        tiles.disc(x, 11, 2.6, pal::Gold2);
        tiles.hline(x - 3, x + 3, 12, pal::Gold1);
        tiles.plot(x, 10, pal::Gold3);
    }
    stackOutlined(c, tiles);
    // The spark between them.
    PixelCanvas spark(SIZE, SIZE);
    // Reaches from column 6 to 16, across the gap at 9 to 12 and onto both tiles, so it must be
    // stacked after them.
    spark.polygon({{11, 4}, {12.5, 9.5}, {16, 11}, {12.5, 12.5}, {11, 18}, {9.5, 12.5}, {6, 11}, {9.5, 9.5}},
                  pal::Gold3);
    spark.plot(11, 11, pal::White);
    spark.plot(10, 10, pal::Gold2);
    spark.plot(12, 12, pal::Gold2);
    stackOutlined(c, spark);
    return c.take();
}

qp::Bitmap helpBubble() {
    PixelCanvas c(SIZE, SIZE);
    PixelCanvas bubble(SIZE, SIZE);
    bubble.ellipse(11, 9.5, 9.5, 8, pal::Sky2);
    // The tail joins the ellipse in the same colour before shading, so both are shaded and
    // outlined as one shape.
    bubble.polygon({{5, 14}, {9, 16}, {3, 20}}, pal::Sky2);
    bubble.shade(pal::Sky2, pal::Sky3, pal::Sky1);
    stackOutlined(c, bubble);
    // The question mark, bold, with its dot.
    c.stamp(7, 3,
            {
                ".WWWW..",
                "WW..WW.",
                "....WW.",
                "...WW..",
                "..WW...",
                "..WW...",
                ".......",
                "..WW...",
                "..WW...",
            },
            paletteKey());
    return c.take();
}

qp::Bitmap small(JournalIcon icon) {
    switch (icon) {
        case JournalIcon::Artifacts: return hudIcon(HudIcon::Artifacts);
        case JournalIcon::Achievement: return achievementCup();
        case JournalIcon::Statistic: return statisticChart();
        case JournalIcon::Premium: return hudIcon(HudIcon::Premium);
        case JournalIcon::Shop: return hudIcon(HudIcon::Shop);
        case JournalIcon::Options: return optionsCog();
        case JournalIcon::Credits: return creditsScroll();
        case JournalIcon::Combo: return comboTiles();
        case JournalIcon::Help: return helpBubble();
    }
    // Reached only by a value with no case above; a new icon needs its own case or it ends up
    // here.
    return qp::Bitmap(SIZE, SIZE);
}

}  // namespace

// Doubling happens here for borrowed and local pictures alike, so a hudIcon picture comes out at
// 44x44 only if it is 22x22 to begin with.
qp::Bitmap journalIcon(JournalIcon icon) { return small(icon).scaledUp(ZOOM); }

}  // namespace assetgen::art
