/*
 * Checks small value types and the property bag, with each test working on objects it makes
 * itself: colours packed to 32 bits and read back by byte, vectors changed in place, and typed
 * entries read from sprites and images.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "p_util/ZL_Color.h"
#include "p_util/ZL_CustomImage.h"
#include "p_util/ZL_CustomSprite.h"
#include "p_util/ZL_Math.h"
#include "p_util/ZL_Vec2.h"

namespace {

TEST(ZL_Color, BytesAndPackedValue) {
    ZL_Color black;
    EXPECT_EQ(black.rgba(), 0xFF000000u);
    ZL_Color white(1, 1, 1, 1);
    EXPECT_EQ(white.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(white.rgba() & 0xFFFFFF, 0xFFFFFFu);
    // The alpha byte keeps rgba apart from any 24-bit tint.
    EXPECT_NE(white.rgba(), 0xFFFFFFu);
    struct {
        double channel;
        int byte;
    } cases[] = {{0.5, 127}, {1.2, 255}, {-0.1, 0}, {0, 0}, {1, 255}, {0.999, 254}};
    // Channels are clamped to 0..1, scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so
    // 127, 0.999 gives 254.745 and so 254.
    for (auto c : cases) EXPECT_EQ(ZL_Color::toByte(c.channel), c.byte) << c.channel;
    ZL_Color c;
    // Alpha is the top byte, then red, green and blue: 0x80 is 128, 0xFF is 255, 0x40 is 64.
    c.setRgba(0x80FF4000u);
    EXPECT_EQ(c.alphaByte(), 128);
    EXPECT_EQ(c.redByte(), 255);
    EXPECT_EQ(c.greenByte(), 64);
    EXPECT_EQ(c.blueByte(), 0);
    EXPECT_EQ(c.rgba(), 0x80FF4000u);
}

TEST(ZL_Vec2, NormalizeAndRotate) {
    ZL_Vec2 zero;
    // Normalize returns the length it had before; a zero vector must stay zero, not turn into NaN.
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    ZL_Vec2 v(3, 4);
    EXPECT_EQ(v.Normalize(), 5);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
    ZL_Vec2 r(1, 0);
    r.rotate(90);
    // The cosine of 90 degrees is not exactly 0 in binary, hence the tolerance.
    EXPECT_NEAR(r.x, 0, 1e-15);
    EXPECT_NEAR(r.y, 1, 1e-15);
    ZL_Vec2 same(2, -3);
    same.rotate(0);
    EXPECT_EQ(same.x, 2);
    EXPECT_EQ(same.y, -3);
    EXPECT_DOUBLE_EQ(ZL_Math::degreesToRadians(180), 3.141592653589793);
}

TEST(PropertyBag, HoldsTypedEntries) {
    auto sprite = std::make_shared<ZL_CustomSprite>();
    EXPECT_FALSE(sprite->object.has("speed"));
    sprite->object.set("speed", 12.5);
    sprite->object.set("index", 3);
    EXPECT_EQ(sprite->object.value<double>("speed"), 12.5);
    EXPECT_EQ(sprite->object.value<int>("index"), 3);
    EXPECT_EQ(sprite->object.get<int>("speed"), nullptr);  // another type
    auto image = std::make_shared<ZL_CustomImage>(nullptr);
    image->object.set("coin", 250.0);
    EXPECT_EQ(image->object.value<double>("coin"), 250.0);
}

}  // namespace
