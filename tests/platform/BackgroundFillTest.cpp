// A frame whose first drawing is an opaque fill of the whole screen (the
// play screen's background) is cleared to that colour instead of cleared
// and then filled. Whatever the first drawing is, the frame must look as
// clearing to the stage's colour and drawing everything in order does.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/render/Texture.h"
#include "support/RenderStage.h"

namespace {

constexpr int W = 64, H = 48;
// Colours are 0xRRGGBB with no alpha byte. The mixed colours below follow channel by channel: red
// gives (0xC0 + 0x20) / 2 = 0x70 when faded and 0xC0 + 0x20 = 0xE0 when added. No sum passes 0xFF,
// so saturation never enters into it.
constexpr uint32_t STAGE = 0x204060, FILL = 0xC08020, SPOT = 0x10E0F0;
// FILL over STAGE at alpha 0.5 (SDL rounds each channel down), and added.
constexpr uint32_t HALF = 0x706040, ADDED = 0xE0C080;

struct Probe {
    int x, y;
    uint32_t rgb;
};

// One scene and what it must show: build fills a fresh stage, and the probes are then read from
// the rendered frame. The texture is passed in because it belongs to the backend, which the static
// table does not have.
struct Case {
    const char* what;
    std::function<void(qp::Stage&, const qp::TexturePtr&)> build;
    std::vector<Probe> probes;
};

// Opaque and normally blended unless the caller changes the quad afterwards, so with the default
// position and size of a case it qualifies as a background.
std::shared_ptr<qp::Quad> fill(double x, double y, double w, double h, uint32_t rgb = FILL) {
    auto q = std::make_shared<qp::Quad>(w, h, rgb);
    q->setPosition(x, y);
    return q;
}

std::shared_ptr<qp::Image> spot(const qp::TexturePtr& tex, double x, double y) {
    auto img = std::make_shared<qp::Image>(tex);
    img->setPosition(x, y);
    return img;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"nothing drawn", [](qp::Stage&, const qp::TexturePtr&) {}, {{0, 0, STAGE}, {W - 1, H - 1, STAGE}}},
        {"a full-screen background under a picture",
         [](qp::Stage& s, const qp::TexturePtr& t) {
             s.addChild(fill(0, 0, W, H));
             s.addChild(spot(t, 10, 10));
         },
         {{0, 0, FILL}, {W - 1, H - 1, FILL}, {11, 11, SPOT}}},
        {"a background larger than the screen",
         [](qp::Stage& s, const qp::TexturePtr&) { s.addChild(fill(-5.5, -3, W + 20, H + 9)); },
         {{0, 0, FILL}, {W - 1, H - 1, FILL}}},
        {"a background that leaves a strip",
         [](qp::Stage& s, const qp::TexturePtr&) { s.addChild(fill(0, 0, W, H - 4)); },
         {{0, 0, FILL}, {5, H - 5, FILL}, {5, H - 4, STAGE}, {W - 1, H - 1, STAGE}}},
        {"a faded background",
         [](qp::Stage& s, const qp::TexturePtr&) {
             auto q = fill(0, 0, W, H);
             q->setAlpha(0.5);
             s.addChild(q);
         },
         {{0, 0, HALF}, {W - 1, H - 1, HALF}}},
        {"an added background",
         [](qp::Stage& s, const qp::TexturePtr&) {
             auto q = fill(0, 0, W, H);
             q->setBlendMode(qp::BlendMode::Add);
             s.addChild(q);
         },
         {{0, 0, ADDED}, {W - 1, H - 1, ADDED}}},
        {"a background under a clip",
         [](qp::Stage& s, const qp::TexturePtr&) {
             // The clip spans x 8 to 27 and y 6 to 15. The probes sit on both sides of its right
             // and bottom edges, since clearing the whole screen to the fill's colour would also
             // paint outside it.
             auto holder = std::make_shared<qp::Sprite>();
             holder->setClipRect(qp::Rect{8, 6, 20, 10});
             holder->addChild(fill(0, 0, W, H));
             s.addChild(holder);
         },
         {{10, 8, FILL}, {27, 15, FILL}, {7, 8, STAGE}, {28, 8, STAGE}, {10, 16, STAGE}, {0, 0, STAGE}}},
        {"a picture first, then a full-screen fill over it",
         [](qp::Stage& s, const qp::TexturePtr& t) {
             // The picture covers 10 to 13 both ways, so the probe at (11, 11) shows whether the
             // later fill really hides it.
             s.addChild(spot(t, 10, 10));
             s.addChild(fill(0, 0, W, H));
         },
         {{11, 11, FILL}, {0, 0, FILL}}},
        {"a small fill first, then a faded full-screen one",
         [](qp::Stage& s, const qp::TexturePtr&) {
             // The full-screen quad is neither first nor opaque here. The probes stay clear of the
             // 4 x 4 corner, where it blends with SPOT instead of the stage's colour.
             s.addChild(fill(0, 0, 4, 4, SPOT));
             auto q = fill(0, 0, W, H);
             q->setAlpha(0.5);
             s.addChild(q);
         },
         {{10, 10, HALF}, {W - 1, H - 1, HALF}}},
        {"two backgrounds, the second faded",
         [](qp::Stage& s, const qp::TexturePtr&) {
             // The first fill has the stage's own colour, so the faded one over it must give the
             // same HALF as it does over a bare stage.
             s.addChild(fill(0, 0, W, H, STAGE));
             auto q = fill(0, 0, W, H);
             q->setAlpha(0.5);
             s.addChild(q);
         },
         {{0, 0, HALF}, {W - 1, H - 1, HALF}}},
        {"a full-size fill inside a flattened container",
         [](qp::Stage& s, const qp::TexturePtr& t) {
             auto flat = std::make_shared<qp::Sprite>();
             // The fill is the first drawing inside the flattened container, not directly on the
             // stage; the picture added after it must still show on top.
             flat->setCacheAsBitmap(true);
             flat->addChild(fill(0, 0, W, H));
             flat->addChild(spot(t, 20, 20));
             s.addChild(flat);
         },
         {{0, 0, FILL}, {W - 1, H - 1, FILL}, {21, 21, SPOT}}},
    };
    return all;
}

// Compares the three low bytes one at a time. The casts to int matter: an unsigned 0x6F - 0x70
// would wrap round instead of giving -1.
bool close(uint32_t want, uint32_t got, int tolerance) {
    for (int sh = 0; sh < 24; sh += 8)
        if (std::abs(static_cast<int>((want >> sh) & 0xFF) - static_cast<int>((got >> sh) & 0xFF)) > tolerance)
            return false;
    return true;
}

TEST(BackgroundFill, EveryFrameShowsItsDrawingsInOrderOverTheStageColour) {
    auto backend = qp::createSoftwareSurfaceBackend(W, H);
    ASSERT_NE(backend, nullptr);
    qp::Bitmap pixels(4, 4);
    // The shift binds tighter than the bitwise or, so each pixel is SPOT in the upper three bytes
    // with full alpha in the lowest.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pixels.setPixel(x, y, SPOT << 8 | 0xFF);
    auto native = backend->createTexture(pixels, "spot");
    auto tex = std::make_shared<qp::Texture>(native, qp::Rect{0, 0, 4, 4});
    // One backend for every case in turn: what one frame left pending must
    // not reach the next.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases()) {
            qp::Stage stage(W, H);
            stage.setColor(STAGE);
            c.build(stage, tex);
            const qp::Bitmap frame = qtest::renderStage(*backend, stage);
            for (const Probe& p : c.probes) {
                // Drops the alpha byte so that the pixel lines up with the probe's 0xRRGGBB. Only
                // HALF gets a tolerance of 1, for rounding in the blend; all other colours must
                // match exactly.
                const uint32_t got = frame.pixel(p.x, p.y) >> 8;
                EXPECT_TRUE(close(p.rgb, got, p.rgb == HALF ? 1 : 0))
                    << c.what << ": pixel (" << p.x << ", " << p.y << ") " << std::hex << got << ", want " << p.rgb;
                EXPECT_EQ(frame.pixel(p.x, p.y) & 0xFF, 0xFFu) << c.what << ": the screen stays opaque";
            }
        }
}

}  // namespace
