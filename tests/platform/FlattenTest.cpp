// A flattened container draws its subtree once into an offscreen picture and
// shows that picture until something inside changes. What it shows must be
// what the subtree drawn directly shows, before and after every change.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/Shape.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/render/Texture.h"
#include "support/RenderStage.h"

namespace {

constexpr int W = 240, H = 200;

qp::Bitmap tilePicture() {
    qp::Bitmap b(8, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) b.setPixel(x, y, ((x * 31 + y * 17) & 0xFF) << 24 | (y * 15) << 16 | 0x40FF);
    return b;
}

// Two overlapping bands of scaled, tinted tiles, the shape of the ground
// view's band stack; the same scene is built twice, one flattened.
class FlattenTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = qp::createSoftwareSurfaceBackend(W, H);
        ASSERT_NE(backend, nullptr);
        native = backend->createTexture(tilePicture(), "tile");
        tile = std::make_shared<qp::Texture>(native, qp::Rect{0, 0, 8, 16});
        direct = build(false);
        flat = build(true);
    }
    struct Scene {
        std::shared_ptr<qp::Stage> stage;
        std::shared_ptr<qp::Sprite> holder, bands;
        std::vector<std::shared_ptr<qp::Image>> tiles;
    };
    Scene build(bool flatten) {
        Scene s;
        s.stage = std::make_shared<qp::Stage>(W, H);
        s.stage->setColor(0x202830);
        s.holder = std::make_shared<qp::Sprite>();
        s.bands = std::make_shared<qp::Sprite>();
        s.bands->setCacheAsBitmap(flatten);
        for (int band = 0; band < 2; ++band) {
            auto row = std::make_shared<qp::Sprite>();
            row->setY(20 + band * 33);
            for (int i = 0; i < 8; ++i) {
                auto img = std::make_shared<qp::Image>(tile);
                img->setScale(2.25);
                img->setX(i * 18);
                img->setColor(band ? 0xC0A0FF : 0xFFFFFF);
                row->addChildAt(img, 0);
                s.tiles.push_back(img);
            }
            s.bands->addChildAt(row, 0);
        }
        s.holder->addChild(s.bands);
        s.stage->addChild(s.holder);
        return s;
    }
    // Half-transparent pixels are blended into the picture and then the
    // picture onto the screen, which rounds a few steps off: `tolerance`.
    void expectSamePictures(const char* when, int tolerance = 0) {
        const qp::Bitmap a = qtest::renderStage(*backend, *direct.stage);
        const qp::Bitmap b = qtest::renderStage(*backend, *flat.stage);
        int bad = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (!close(a.pixel(x, y), b.pixel(x, y), tolerance) && ++bad <= 3)
                    ADD_FAILURE() << when << ": pixel (" << x << ", " << y << ") " << std::hex << a.pixel(x, y)
                                  << " drawn directly, " << b.pixel(x, y) << " flattened";
        EXPECT_EQ(bad, 0) << when;
    }
    static bool close(uint32_t p, uint32_t q, int tolerance) {
        for (int sh = 8; sh < 32; sh += 8)
            if (std::abs(static_cast<int>((p >> sh) & 0xFF) - static_cast<int>((q >> sh) & 0xFF)) > tolerance) return false;
        return true;
    }
    std::unique_ptr<qp::RenderBackend> backend;
    std::shared_ptr<qp::NativeTexture> native;
    qp::TexturePtr tile;
    Scene direct, flat;
};

TEST_F(FlattenTest, DrawsOnceAndShowsTheSubtreeAsDrawnDirectly) {
    expectSamePictures("first frame");
    for (int i = 0; i < 5; ++i) expectSamePictures("unchanged frames");
    EXPECT_EQ(flat.bands->cacheRedraws(), 1);
}

TEST_F(FlattenTest, EveryChangeInsideDrawsItAfreshOnce) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    const std::vector<Change> changes = {
        {"a tile tinted", [](Scene& s) { s.tiles[3]->setColor(0x80FF80); }},
        {"a tile moved", [](Scene& s) { s.tiles[5]->setY(4); }},
        {"a tile hidden", [](Scene& s) { s.tiles[0]->setVisible(false); }},
        {"a band moved", [](Scene& s) { s.bands->childAt(0)->setY(70); }},
        {"a band added", [this](Scene& s) {
             auto img = std::make_shared<qp::Image>(tile);
             img->setScale(2.25);
             img->setPosition(30, 120);
             s.bands->addChild(img);
         }},
        {"a band removed", [](Scene& s) { s.bands->removeChildAt(0); }},
        {"a clip set inside", [](Scene& s) { s.bands->setClipRect(qp::Rect{10, 25, 100, 40}); }},
        {"a tile's texture changed", [this](Scene& s) {
             s.tiles[2]->setTexture(std::make_shared<qp::Texture>(native, qp::Rect{0, 0, 8, 8}));
         }},
    };
    expectSamePictures("before");
    int redraws = flat.bands->cacheRedraws();
    for (const Change& c : changes) {
        c.apply(direct);
        c.apply(flat);
        expectSamePictures(c.what);
        expectSamePictures(c.what);
        EXPECT_EQ(flat.bands->cacheRedraws(), redraws + 1) << c.what;
        redraws = flat.bands->cacheRedraws();
    }
    flat.bands->invalidateCache();
    expectSamePictures("invalidated");
    EXPECT_EQ(flat.bands->cacheRedraws(), redraws + 1);

    // A faded child would come out darker from the picture: while one is
    // inside, the subtree is drawn directly.
    for (Scene* s : {&direct, &flat}) s->tiles[4]->setAlpha(0.5);
    expectSamePictures("a tile faded");
    EXPECT_EQ(flat.bands->cacheRedraws(), redraws + 1);
    for (Scene* s : {&direct, &flat}) s->tiles[4]->setAlpha(1);
    expectSamePictures("the tile back");
    EXPECT_EQ(flat.bands->cacheRedraws(), redraws + 2);
}

TEST_F(FlattenTest, MovingTheContainerOrAnOuterOneKeepsThePicture) {
    expectSamePictures("before");
    const int redraws = flat.bands->cacheRedraws();
    struct Move {
        double x, y, alpha;
    };
    // Whole pixels and fractions (a shake). The moves keep
    // the tiles on screen: SDL scales a tile cut by the screen's edge with
    // another phase, which the picture, holding the whole tile, does not.
    for (const Move& m : {Move{7, 3, 1}, Move{12, 25, 1}, Move{3.4, 8.7, 1}, Move{0.5, 0.25, 1}}) {
        for (Scene* s : {&direct, &flat}) {
            s->holder->setPosition(m.x, m.y);
            s->holder->setAlpha(m.alpha);
        }
        expectSamePictures("moved");
    }
    // A part of the picture outside an outer clip stays cut. The clip runs
    // between tiles: one cut through a tile on screen is scaled by SDL from
    // the cut part, with another phase.
    for (Scene* s : {&direct, &flat}) s->stage->setClipRect(qp::Rect{0, 0, 108, 89});
    expectSamePictures("under an outer clip");
    EXPECT_EQ(flat.bands->cacheRedraws(), redraws);

    // A new scale is a new picture.
    for (Scene* s : {&direct, &flat}) s->holder->setScale(0.5);
    expectSamePictures("scaled");
    EXPECT_EQ(flat.bands->cacheRedraws(), redraws + 1);
}

TEST_F(FlattenTest, ASubtreeItCannotReadIsDrawnDirectly) {
    // A shape's path is not part of the fingerprint: caching it could show
    // a stale drawing, so the container draws it every frame.
    for (Scene* s : {&direct, &flat}) {
        auto shape = std::make_shared<qp::Shape>();
        shape->graphics().beginFill(0xFF0000);
        shape->graphics().drawRect(5, 5, 30, 30);
        s->bands->addChild(shape);
    }
    expectSamePictures("with a shape");
    expectSamePictures("with a shape");
    EXPECT_EQ(flat.bands->cacheRedraws(), 0);

    // Without it, it flattens again.
    for (Scene* s : {&direct, &flat}) s->bands->removeChildAt(s->bands->numChildren() - 1);
    expectSamePictures("without the shape");
    EXPECT_EQ(flat.bands->cacheRedraws(), 1);
}

}  // namespace

// The ground's band stack: opaque tiles drawn as plain copies, tinted per
// band, the stack moved by fractions of a pixel while it sinks and rises
// (which leaves an empty row or column at the picture's edge) over a
// background. Flattened, it must show exactly what it shows drawn directly.
TEST(FlattenOpaque, PlainCopiedTilesShowAsDrawnDirectlyAtEveryFraction) {
    auto backend = qp::createSoftwareSurfaceBackend(W, H);
    ASSERT_NE(backend, nullptr);
    qp::Bitmap pixels(8, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) pixels.setPixel(x, y, (x * 29 + y * 7) << 24 | (y * 15) << 16 | 0x40FF);
    auto native = backend->createTexture(pixels, "opaque tile");
    auto tile = std::make_shared<qp::Texture>(native, qp::Rect{0, 0, 8, 16});
    struct Scene {
        std::shared_ptr<qp::Stage> stage;
        std::shared_ptr<qp::Sprite> holder, bands;
    };
    auto build = [&](bool flatten, qp::BlendMode mode) {
        Scene s;
        s.stage = std::make_shared<qp::Stage>(W, H);
        s.stage->setColor(0x202830);
        s.stage->addChild(std::make_shared<qp::Quad>(W, H, 0x4A2F4B));
        s.holder = std::make_shared<qp::Sprite>();
        s.bands = std::make_shared<qp::Sprite>();
        s.bands->setCacheAsBitmap(flatten);
        for (int band = 0; band < 3; ++band) {
            auto row = std::make_shared<qp::Sprite>();
            row->setY(20 + band * 33);
            for (int i = 0; i < 8; ++i) {
                auto img = std::make_shared<qp::Image>(tile);
                img->setScale(2.25);
                img->setX(i * 18);
                img->setColor(band == 1 ? 0xC0A0FF : 0xFFFFFF);
                img->setBlendMode(mode);
                row->addChild(img);
            }
            s.bands->addChildAt(row, 0);
        }
        s.holder->addChild(s.bands);
        s.stage->addChild(s.holder);
        return s;
    };
    struct Move {
        double x, y;
    };
    // The first place is a fraction: the picture gets its empty edge rows.
    const Move moves[] = {{0, 0.5}, {0, 0.25}, {3, 7.75}, {0, 0}, {2.3, 4.6}, {0, -0.4}};
    for (qp::BlendMode mode : {qp::BlendMode::None, qp::BlendMode::Normal}) {
        Scene direct = build(false, mode), flat = build(true, mode);
        for (const Move& m : moves) {
            for (Scene* s : {&direct, &flat}) s->holder->setPosition(m.x, m.y);
            // Twice: the frame that draws the picture and one that reuses it.
            for (int frame = 0; frame < 2; ++frame) {
                const qp::Bitmap a = qtest::renderStage(*backend, *direct.stage);
                const qp::Bitmap b = qtest::renderStage(*backend, *flat.stage);
                int bad = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        if (a.pixel(x, y) != b.pixel(x, y) && ++bad <= 3)
                            ADD_FAILURE() << "moved to (" << m.x << ", " << m.y << "), blend "
                                          << static_cast<int>(mode) << ": pixel (" << x << ", " << y << ") "
                                          << std::hex << a.pixel(x, y) << " drawn directly, " << b.pixel(x, y)
                                          << " flattened";
                EXPECT_EQ(bad, 0);
            }
        }
        // Plain copies do not keep it from flattening, and moves keep the
        // picture.
        EXPECT_EQ(flat.bands->cacheRedraws(), 1);
    }
}
