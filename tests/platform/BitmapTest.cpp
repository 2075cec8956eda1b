/*
 * Checks the picture class at the level of single pixels: storage order, clipping, copying against
 * blending, scaling, comparison and PNG files. Pixels are written as 0xRRGGBBAA, and the expected
 * values are worked out by hand or encoded in the pixels themselves. Each test builds its own
 * pictures, so they can run in any order. The tests that touch files share one output folder but
 * use different file names.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "qp/image/Bitmap.h"

using qp::Bitmap;

namespace {

// Creates the folder on demand, and an existing one is fine, so every test can call this without
// relying on another having run first.
std::filesystem::path outputDir() {
    std::filesystem::path dir = std::filesystem::path(QUARVEL_TEST_OUTPUT_DIR) / "bitmap";
    std::filesystem::create_directories(dir);
    return dir;
}

// A 2x1 PNG written by an independent encoder: an opaque red pixel, then a
// half-transparent green one.
constexpr unsigned char kRedGreenPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x00, 0x10, 0x79,
    0x03, 0x7e, 0x7d, 0x63, 0xce, 0xd7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

TEST(Bitmap, PixelsAreStoredAsRgbaBytes) {
    Bitmap b(2, 1);
    // With two pixels in a row and four bytes each, pixel (1, 0) starts at byte 4. The untouched
    // pixel stays 0, fully transparent.
    b.setPixel(1, 0, 0x11223344);
    EXPECT_EQ(b.bytes()[4], 0x11);
    EXPECT_EQ(b.bytes()[5], 0x22);
    EXPECT_EQ(b.bytes()[6], 0x33);
    EXPECT_EQ(b.bytes()[7], 0x44);
    EXPECT_EQ(b.pixel(1, 0), 0x11223344u);
    EXPECT_EQ(b.pixel(0, 0), 0u);
}

TEST(Bitmap, AccessOutsideThePictureIsHarmless) {
    // Opaque black differs from the 0 that a read outside must return, so a read clamped to the
    // nearest edge would be noticed.
    Bitmap b(3, 3, 0x000000FF);
    EXPECT_EQ(b.pixel(-1, 0), 0u);
    EXPECT_EQ(b.pixel(3, 2), 0u);
    b.setPixel(-1, -1, 0xFFFFFFFF);
    b.setPixel(3, 0, 0xFFFFFFFF);
    // Only (2, 2) of this 10 x 10 area lies inside the 3 x 3 picture, hence one red pixel in the
    // count.
    b.fillRect(2, 2, 10, 10, 0xFF0000FF);
    int red = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) red += b.pixel(x, y) == 0xFF0000FFu;
    EXPECT_EQ(red, 1);
    EXPECT_EQ(b.pixel(2, 2), 0xFF0000FFu);
}

TEST(Bitmap, BlitReplacesAndClips) {
    Bitmap dst(4, 4, 0x0000FFFF);
    Bitmap src(3, 3, 0x00FF0080);
    src.setPixel(2, 2, 0);
    // Shifted by -1, the target's (0, 0) takes source (1, 1) and its (1, 1) takes source (2, 2),
    // the transparent one.
    dst.blit(src, -1, -1);
    EXPECT_EQ(dst.pixel(0, 0), 0x00FF0080u);  // alpha copied, not blended
    EXPECT_EQ(dst.pixel(1, 1), 0u);           // even a transparent pixel replaces
    EXPECT_EQ(dst.pixel(2, 2), 0x0000FFFFu);  // outside the source stays
    dst.blit(src, 3, 3);
    EXPECT_EQ(dst.pixel(3, 3), 0x00FF0080u);
}

TEST(Bitmap, BlendComposesSourceOver) {
    Bitmap b(2, 1);
    b.setPixel(0, 0, 0x0000FFFF);
    // Alpha 0x80 is 128 / 255, about 0.502: red becomes 255 * 0.502 = 128 and the blue below keeps
    // 255 * 0.498 = 127.
    b.blendPixel(0, 0, 0xFF000080);
    b.blendPixel(1, 0, 0xFF000080);
    const uint32_t over = b.pixel(0, 0);
    EXPECT_NEAR(int(over >> 24), 128, 1);
    EXPECT_NEAR(int((over >> 8) & 0xFF), 127, 1);
    EXPECT_EQ(over & 0xFF, 255u);
    // Onto nothing the source keeps its own colour and opacity.
    EXPECT_EQ(b.pixel(1, 0), 0xFF000080u);
}

TEST(Bitmap, ScaledDownAveragesBoxesWeightedByAlpha) {
    struct Case {
        const char* what;
        uint32_t a, b, c, d;  // one 2x2 block
        uint32_t expected;
    };
    // The grey mix averages to 127.5 and rounds up to 0x80. In the half transparent block the
    // alpha does the same, while the colour stays white because pixels of alpha 0 carry no weight.
    // With no weight at all the result is plain 0.
    const Case cases[] = {
        {"uniform", 0x336699FF, 0x336699FF, 0x336699FF, 0x336699FF, 0x336699FF},
        {"grey mix", 0x000000FF, 0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0x808080FF},
        // Transparent neighbours must not darken the colour, only thin it.
        {"half transparent", 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0x00000000, 0xFFFFFF80},
        {"all transparent", 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000},
    };
    for (const Case& c : cases) {
        Bitmap b(2, 2);
        b.setPixel(0, 0, c.a);
        b.setPixel(1, 0, c.b);
        b.setPixel(0, 1, c.c);
        b.setPixel(1, 1, c.d);
        const Bitmap s = b.scaledDown(2);
        ASSERT_EQ(s.width(), 1) << c.what;
        EXPECT_EQ(s.pixel(0, 0), c.expected) << c.what;
    }
}

TEST(Bitmap, ScaledDownKeepsPartialEdgeBlocks) {
    // 5 x 3 halved rounds up to 3 x 2. The last block holds the single source pixel (4, 2), and
    // dividing by the four pixels of a full block would thin its alpha.
    Bitmap b(5, 3, 0x102030FF);
    const Bitmap s = b.scaledDown(2);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.height(), 2);
    EXPECT_EQ(s.pixel(2, 1), 0x102030FFu);
    EXPECT_EQ(b.scaledDown(1), b);
}

// Enlarged by any ratio, each source column and row shows at least once, in
// order, and every pixel is a source pixel; a whole ratio repeats each alike.
TEST(Bitmap, ResizedNearestKeepsEveryColumnAndRowWhenEnlarging) {
    Bitmap src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)  // red: column + 1, green: row + 1
            src.setPixel(x, y, 0x01000000u * static_cast<uint32_t>(x + 1) + 0x10000u * static_cast<uint32_t>(y + 1) + 0xFF);
    struct Size {
        int w, h;
    };
    // The same size comes first, then ratios that are not whole, where some columns and rows
    // repeat more often than others.
    for (Size s : {Size{7, 5}, Size{8, 6}, Size{9, 7}, Size{15, 11}, Size{23, 16}}) {
        const Bitmap out = src.resizedNearest(s.w, s.h);
        ASSERT_EQ(out.width(), s.w);
        ASSERT_EQ(out.height(), s.h);
        // Each step may stay or move on by one, so reaching the last column and row without a jump
        // shows that none was skipped between.
        int column = 0, row = 0;
        for (int x = 0; x < s.w; ++x) {
            const int c = static_cast<int>(out.pixel(x, 0) >> 24) - 1;
            ASSERT_TRUE(c == column || c == column + 1) << s.w << ": column " << x << " shows " << c;
            column = c;
        }
        for (int y = 0; y < s.h; ++y) {
            const int r = static_cast<int>((out.pixel(0, y) >> 16) & 0xFF) - 1;
            ASSERT_TRUE(r == row || r == row + 1) << s.h << ": row " << y << " shows " << r;
            row = r;
        }
        EXPECT_EQ(column, 6) << s.w;
        EXPECT_EQ(row, 4) << s.h;
    }
    EXPECT_EQ(src.resizedNearest(14, 10), src.scaledUp(2));
    EXPECT_EQ(src.resizedNearest(3, 2).width(), 3) << "shrinking drops some";
}

TEST(Bitmap, ComparisonHelpers) {
    Bitmap a(4, 4, 0x808080FF);
    Bitmap b = a;
    EXPECT_EQ(Bitmap::maxChannelDiff(a, b), 0.0);
    EXPECT_EQ(Bitmap::countDiffPixels(a, b, 0), 0);
    b.setPixel(1, 1, 0x8A8080FF);  // red +10
    b.setPixel(2, 2, 0x808080F0);  // alpha -15
    EXPECT_EQ(Bitmap::maxChannelDiff(a, b), 15.0);
    struct Case {
        int tolerance;
        int expected;
    };
    // A pixel counts only when its largest channel difference exceeds the tolerance: at 10 the red
    // change no longer counts, at 15 neither does the alpha change.
    for (const Case c : {Case{0, 2}, Case{9, 2}, Case{10, 1}, Case{15, 0}})
        EXPECT_EQ(Bitmap::countDiffPixels(a, b, c.tolerance), c.expected) << "tolerance " << c.tolerance;
    const Bitmap other(4, 5);
    EXPECT_TRUE(std::isinf(Bitmap::maxChannelDiff(a, other)));
    // Pictures of different sizes differ everywhere whatever the tolerance, giving 4 * 5 = 20
    // here.
    EXPECT_EQ(Bitmap::countDiffPixels(a, other, 255), 20);
}

TEST(Bitmap, PngRoundTripKeepsEveryByte) {
    Bitmap b(7, 5);
    // The largest values are 216 for red, 240 for green and 250 for alpha, so no channel spills
    // into its neighbour. Alpha starts at 10 and varies with the column, so colours scaled by
    // alpha on the way would not come back the same.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) b.setPixel(x, y, uint32_t(x * 36) << 24 | uint32_t(y * 60) << 16 | 0x5500 | uint32_t(40 * x + 10));
    const std::string path = (outputDir() / "roundtrip.png").string();
    std::string err;
    ASSERT_TRUE(b.savePng(path, &err)) << err;
    const auto loaded = Bitmap::loadPng(path, &err);
    ASSERT_TRUE(loaded) << err;
    EXPECT_EQ(loaded->width(), 7);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_EQ(Bitmap::maxChannelDiff(b, *loaded), 0.0);
}

TEST(Bitmap, LoadsChannelsInPngOrder) {
    const std::string path = (outputDir() / "redgreen.png").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Binary mode keeps the 0x0a bytes from being translated.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kRedGreenPng), sizeof kRedGreenPng);
    const auto loaded = Bitmap::loadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(loaded->pixel(1, 0), 0x00FF0080u);
}

TEST(Bitmap, FileErrorsAreReported) {
    std::string err;
    EXPECT_FALSE(Bitmap::loadPng((outputDir() / "missing.png").string(), &err));
    EXPECT_FALSE(err.empty());
    // Emptied before each attempt, so the message checked next can only come from that call.
    err.clear();
    EXPECT_FALSE(Bitmap(2, 2).savePng((outputDir() / "no-such-dir" / "x.png").string(), &err));
    EXPECT_FALSE(err.empty());
    err.clear();
    EXPECT_FALSE(Bitmap().savePng((outputDir() / "empty.png").string(), &err));
    EXPECT_FALSE(err.empty());
}
