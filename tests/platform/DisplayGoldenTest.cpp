#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/gallery/DisplayGallery.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/text/BitmapFont.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using qp::Image;
using qp::Quad;
using qp::Rect;
using qp::Sprite;

// The generated atlas on a software renderer of the picture's size, and a
// stage to build the scene on; draw() renders it the way the runtime does.
class DisplayGolden : public ::testing::Test {
protected:
    // SDL video is started once by the test main.

    void open(int w, int h, uint32_t background) {
        backend = qp::createSoftwareSurfaceBackend(w, h);
        ASSERT_NE(backend, nullptr);
        // The gallery registers the font itself when it needs it.
        assets = std::make_unique<qtest::GeneratedAssets>(*backend);
        ASSERT_NO_FATAL_FAILURE(assets->load(qtest::GeneratedAssets::Font::Loaded));
        stage = std::make_shared<qp::Stage>(w, h);
        stage->setColor(background);
    }
    qp::TexturePtr tex(const std::string& name) {
        qp::TexturePtr t = assets->manager().getTexture(name);
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    std::shared_ptr<Image> image(const std::string& name, double x, double y, double scale = 1) {
        auto img = std::make_shared<Image>(tex(name));
        img->setPosition(x, y);
        img->setScale(scale);
        return img;
    }
    qp::Bitmap draw() { return qtest::renderStage(*backend, *stage); }
    // True when every pixel of the box has the stage's background colour.
    static bool plain(const qp::Bitmap& b, int x, int y, int w, int h, uint32_t rgb) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (b.pixel(i, j) != ((rgb << 8) | 0xFF)) return false;
        return true;
    }

    std::unique_ptr<qp::RenderBackend> backend;
    std::unique_ptr<qtest::GeneratedAssets> assets;
    std::shared_ptr<qp::Stage> stage;
};

// A few tens of pixels wide: its checks below are on exact pixels.
std::shared_ptr<Sprite> checkerboard(int w, int h, int cell, uint32_t a, uint32_t b) {
    auto s = std::make_shared<Sprite>();
    for (int y = 0; y < h; y += cell)
        for (int x = 0; x < w; x += cell) {
            auto q = std::make_shared<Quad>(cell, cell, ((x + y) / cell) % 2 ? b : a);
            q->setPosition(x, y);
            s->addChild(q);
        }
    return s;
}

TEST_F(DisplayGolden, NineSliceAtSeveralSizes) {
    const uint32_t bg = 0x203040;
    open(200, 120, bg);
    const Rect grid{12, 12, 24, 24};  // the box's border is 12 pixels
    auto box = [&](double x, double y, double w, double h, double textureScale) {
        auto n = std::make_shared<qp::NineSliceImage>(tex("bg06_Box"), grid);
        n->setPosition(x, y);
        n->setSize(w, h);
        n->setTextureScale(textureScale);
        stage->addChild(n);
        return n;
    };
    box(4, 4, 100, 70, 1);
    box(110, 4, 86, 70, 2);  // corners doubled, as the game scales its panels
    box(4, 84, 14, 10, 1);   // smaller than two corners: they shrink to fit
    box(24, 84, 6, 30, 1);
    auto none = box(40, 84, 0, 30, 1);
    box(60, 84, 40, 0, 1);
    qp::Bitmap px = draw();
    EXPECT_TRUE(plain(px, 40, 84, 20, 30, bg)) << "a box of width 0 draws nothing";
    EXPECT_TRUE(plain(px, 60, 84, 40, 30, bg)) << "a box of height 0 draws nothing";
    EXPECT_FALSE(plain(px, 4, 84, 14, 10, bg));
    EXPECT_TRUE(plain(px, 18, 84, 2, 10, bg)) << "the small box stays inside its size";
    EXPECT_DOUBLE_EQ(none->width(), 0);
    qtest::expectMatchesGolden(px, "nine_slice");
}

TEST_F(DisplayGolden, MovieClipShowsItsFourthFrameAfterAdvancing) {
    open(200, 110, 0x2A2030);
    auto frames = assets->manager().getTextures("demo_Miner");
    ASSERT_EQ(frames.size(), 6u);
    auto clip = std::make_shared<qp::MovieClip>(frames, 12);
    qp::Juggler juggler;
    juggler.add(clip);
    for (int i = 0; i < 3; ++i) juggler.advanceTime(0.1);  // 0.3 s at 12 fps: 3.6 frames in
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->texture()->name(), "demo_Miner0004");
    clip->setPosition(4, 4);
    clip->setScale(2);
    stage->addChild(clip);
    // Every frame in a row underneath, for comparing by eye; the fourth is marked.
    for (int i = 0; i < 6; ++i) {
        stage->addChild(std::make_shared<Image>(frames[static_cast<size_t>(i)]));
        stage->childAt(stage->numChildren() - 1)->setPosition(4 + i * 32, 74);
    }
    auto mark = std::make_shared<Quad>(32, 2, 0xFFD040);
    mark->setPosition(4 + 3 * 32, 106);
    stage->addChild(mark);
    qtest::expectMatchesGolden(draw(), "atlas_frame");
}

TEST_F(DisplayGolden, TintAndAlphaOverAPattern) {
    const uint32_t dark = 0x303030, light = 0xC8C8C8;
    open(230, 150, 0x000000);
    stage->addChild(checkerboard(230, 150, 10, dark, light));
    const double alphas[] = {1, 0.5, 0.25};
    const uint32_t tints[] = {0xFFFFFF, 0xFF4040, 0x40A0FF};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The fourth column reaches 0.25 through two halves, parent and child.
            auto cell = std::make_shared<Sprite>();
            cell->setPosition(5 + col * 60, 5 + row * 50);
            auto button = image("btn_Default", 0, 0);
            auto swatch = image("white", 0, 20, 5);  // 4 x 4 white, made 20 x 20
            auto gem = image("icon_AttribDiamond", 22, 22);
            for (auto& img : {button, swatch, gem}) {
                img->setColor(tints[row]);
                img->setAlpha(col < 3 ? alphas[col] : 0.5);
                cell->addChild(img);
            }
            if (col == 3) cell->setAlpha(0.5);
            stage->addChild(cell);
        }
    }
    qp::Bitmap px = draw();
    // The red swatch at alpha 0.5, at a pixel over a light checker cell.
    uint32_t p = px.pixel(77, 82);
    auto ch = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    EXPECT_NEAR(ch(p, 24), (0xFF + 0xC8) / 2, 2);
    EXPECT_NEAR(ch(p, 16), (0x40 + 0xC8) / 2, 2);
    EXPECT_NEAR(ch(p, 8), (0x40 + 0xC8) / 2, 2);
    // Alpha through the parent multiplies like alpha on the object (the
    // columns are six checker cells apart, so the pattern repeats).
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_EQ(px.pixel(125 + x, y), px.pixel(185 + x, y)) << x << "," << y;
    qtest::expectMatchesGolden(px, "tint_alpha");
}

TEST_F(DisplayGolden, NestedClipsThroughARotatedContainer) {
    const uint32_t bg = 0x101820;
    open(160, 150, bg);
    // A quarter turn and one and a half times: local (x, y) lands on
    // (150 - 1.5 y, 10 + 1.5 x).
    auto turned = std::make_shared<Sprite>();
    turned->setPosition(150, 10);
    turned->setRotation(90);
    turned->setScale(1.5);
    stage->addChild(turned);

    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rect{0, 0, 80, 60});  // on screen x 60..150, y 10..130
    outer->addChild(image("bg_DirtBand", -10, -10, 1.5));
    turned->addChild(outer);

    auto inner = std::make_shared<Sprite>();
    inner->setPosition(40, 20);
    inner->setClipRect(Rect{0, 0, 50, 30});  // cut by the outer clip to x 75..120, y 70..130
    auto fill = std::make_shared<Quad>(200, 200, 0x70C0FF);
    fill->setPosition(-100, -100);
    inner->addChild(fill);
    auto miner = image("demo_Miner0002", 20, 15, 0.75);
    miner->alignPivotCenter();
    miner->setRotation(30);
    inner->addChild(miner);
    outer->addChild(inner);

    // After both clips: drawn whole, so the clips were taken off again.
    auto after = image("icon_AttribGold", 4, 4, 2);
    stage->addChild(after);

    qp::Bitmap px = draw();
    const uint32_t blue = 0x70C0FFFF;
    EXPECT_TRUE(plain(px, 0, 40, 60, 110, bg));
    EXPECT_TRUE(plain(px, 150, 0, 10, 150, bg));
    EXPECT_TRUE(plain(px, 36, 130, 124, 20, bg));
    EXPECT_EQ(px.pixel(78, 127), blue);    // inside both clips
    EXPECT_EQ(px.pixel(119, 71), blue);
    EXPECT_NE(px.pixel(74, 127), blue);    // past the inner clip, inside the outer: dirt
    EXPECT_NE(px.pixel(74, 127), (bg << 8) | 0xFF);
    EXPECT_NE(px.pixel(78, 68), blue);
    EXPECT_NE(px.pixel(121, 100), blue);
    EXPECT_EQ(px.pixel(78, 131), (bg << 8) | 0xFF);  // past the outer clip
    EXPECT_FALSE(plain(px, 4, 4, 32, 32, bg));
    qtest::expectMatchesGolden(px, "clip_rect");
}

TEST_F(DisplayGolden, GalleryMidwayThroughItsTween) {
    open(320, 480, 0x1C2430);
    const bool hadFont = qp::BitmapFont::get("PixelFont") != nullptr;
    auto gallery = qp::buildDisplayGallery(assets->manager(), 1);
    ASSERT_NE(gallery, nullptr);
    stage->addChild(gallery);
    auto* rail = dynamic_cast<Sprite*>(gallery->getChildByName("railArea"));
    ASSERT_NE(rail, nullptr);
    qp::DisplayObject* mover = rail->getChildByName("mover");
    ASSERT_NE(mover, nullptr);
    const double from = mover->x();
    qp::defaultJuggler().advanceTime(1.0);
    // Linear over two seconds: half-way after one, on to the far end.
    EXPECT_NEAR(mover->x(), (from + 300 - 8 - 32) / 2, 1e-9);
    qp::Bitmap px = draw();
    gallery->removeFromParent();  // takes its clips and tween off the shared clock
    qp::defaultJuggler().advanceTime(1.0);
    EXPECT_LT(mover->x(), 300 - 8 - 32);
    if (!hadFont) qp::BitmapFont::registerFont("PixelFont", nullptr);
    qtest::expectMatchesGolden(px, "display_gallery");
}

}  // namespace
