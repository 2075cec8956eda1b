// Pictures drawn at a scale are scaled once per size and then copied 1:1.
// The copy must not change a pixel: each scene is drawn with SDL's own
// scaling and with the prepared copies, and the two frames are compared.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/render/Texture.h"
#include "support/RenderStage.h"

namespace {

constexpr int W = 200, H = 160;

// Every pixel different, so a copy that samples one source column or row
// off shows; a transparent hole and a half-transparent band cover the
// blending paths.
qp::Bitmap noisePicture(int w, int h, bool withAlpha) {
    qp::Bitmap b(w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            uint32_t rgb = (seed >> 8) & 0xFFFFFF;
            uint32_t a = 0xFF;
            if (withAlpha && x % 7 == 3) a = 0;
            if (withAlpha && y % 5 == 1) a = 0x80;
            b.setPixel(x, y, (rgb << 8) | a);
        }
    return b;
}

struct Scene {
    double scale;
    double x, y;             // may reach past the output's edges
    uint32_t tint = 0xFFFFFF;
    double alpha = 1;
    bool withAlpha = false;
    std::optional<qp::Rect> clip;  // on the image's container, stage space
    int tolerance = 0;             // per channel
    const char* what;
    bool mirrorX = false, mirrorY = false;  // a negative scale on that axis
};

class ScaledCopyTest : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override {
        backend = qp::createSoftwareSurfaceBackend(W, H);
        ASSERT_NE(backend, nullptr);
    }
    // A region in the middle of an atlas-like picture: the copy must take
    // its own pixels and none of its neighbours'.
    qp::TexturePtr texture(bool withAlpha) {
        native = backend->createTexture(noisePicture(64, 48, withAlpha), "noise");
        return std::make_shared<qp::Texture>(native, qp::Rect{5, 3, 27, 19});
    }
    std::shared_ptr<qp::Stage> scene(const Scene& s) {
        auto stage = std::make_shared<qp::Stage>(W, H);
        stage->setColor(0x336699);
        auto holder = std::make_shared<qp::Sprite>();
        if (s.clip) holder->setClipRect(s.clip);
        auto img = std::make_shared<qp::Image>(texture(s.withAlpha));
        img->setPosition(s.x, s.y);
        img->setScaleX(s.mirrorX ? -s.scale : s.scale);
        img->setScaleY(s.mirrorY ? -s.scale : s.scale);
        img->setColor(s.tint);
        img->setAlpha(s.alpha);
        holder->addChild(img);
        stage->addChild(holder);
        return stage;
    }
    std::unique_ptr<qp::RenderBackend> backend;
    std::shared_ptr<qp::NativeTexture> native;
};

void expectSame(const qp::Bitmap& want, const qp::Bitmap& got, int tolerance) {
    ASSERT_EQ(want.width(), got.width());
    int bad = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const uint32_t a = want.pixel(x, y), b = got.pixel(x, y);
            for (int sh = 8; sh < 32; sh += 8) {
                const int d = std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF));
                if (d > tolerance) {
                    if (++bad <= 5)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << "): scaled " << std::hex << a << ", copy " << b;
                    break;
                }
            }
        }
    EXPECT_EQ(bad, 0);
}

TEST_P(ScaledCopyTest, CopyGivesThePixelsOfTheScaledDraw) {
    const Scene& s = GetParam();
    qp::sdlBackendSetScaledCopies(*backend, false);
    auto plain = scene(s);
    const qp::Bitmap want = qtest::renderStage(*backend, *plain);
    ASSERT_EQ(qp::sdlBackendScaledCopyBytes(*backend), 0u);

    qp::sdlBackendSetScaledCopies(*backend, true);
    auto copied = scene(s);
    // The first frame asks for the size, the second makes and uses the copy.
    const qp::Bitmap first = qtest::renderStage(*backend, *copied);
    const qp::Bitmap second = qtest::renderStage(*backend, *copied);
    expectSame(want, first, 0);
    expectSame(want, second, s.tolerance);
    // Only an upright picture cut by a clip is left to SDL's scaling.
    const auto* holder = dynamic_cast<const qp::DisplayObjectContainer*>(copied->childAt(0));
    ASSERT_NE(holder, nullptr);
    const qp::Rect onStage = holder->childAt(0)->bounds(copied.get());
    const bool cut = s.clip && onStage.intersection(*s.clip).width < onStage.width - 1e-9;
    if (!cut || s.mirrorX || s.mirrorY) {
        EXPECT_GT(qp::sdlBackendScaledCopyBytes(*backend), 0u) << s.what;
    }
    const qp::Bitmap third = qtest::renderStage(*backend, *copied);
    expectSame(second, third, 0);
}

// Half-transparent pixels are blended by a different SDL routine for a 1:1
// copy than in a scaled one; they round differently by at most one step.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ScaledCopyTest,
    ::testing::Values(Scene{2.25, 10.0, 7.0, 0xFFFFFF, 1, false, {}, 0, "screen scale of 720 wide, opaque"},
                      Scene{2.25, 10.6, 7.3, 0xFFFFFF, 1, false, {}, 0, "fractional position"},
                      Scene{2.0, 30, 20, 0xFFFFFF, 1, false, {}, 0, "whole scale"},
                      Scene{3.0, 0, 0, 0xFFFFFF, 1, false, {}, 0, "whole scale at the origin"},
                      Scene{1.5, 40, 40, 0xFFFFFF, 1, false, {}, 0, "between 1 and 2"},
                      Scene{2.25, 150, 120, 0xFFFFFF, 1, false, {}, 0, "past the right and bottom edges"},
                      Scene{2.25, -13.4, -9.8, 0xFFFFFF, 1, false, {}, 0, "past the left and top edges"},
                      Scene{2.25, 10, 7, 0xC08040, 1, false, {}, 0, "tinted"},
                      Scene{2.25, 10, 7, 0xFFFFFF, 0.6, false, {}, 1, "faded"},
                      Scene{2.25, 10, 7, 0xFFFFFF, 1, true, {}, 1, "transparent pixels"},
                      Scene{2.25, 170, 7, 0x80FF80, 0.5, true, {}, 1, "transparent, tinted, faded, at the edge"},
                      Scene{2.25, 10, 7, 0xFFFFFF, 1, false, qp::Rect{20, 15, 30, 25}, 0, "cut by a clip"},
                      Scene{2.25, 10, 7, 0xFFFFFF, 1, false, qp::Rect{0, 0, 100, 100}, 0, "inside a clip"},
                      // Mirrored pictures (a wall tile on the right side, debris
                      // flying left) go through SDL's turning path; their copies
                      // are exact anywhere, a clip or the edge included.
                      Scene{2.25, 80, 7, 0xFFFFFF, 1, false, {}, 0, "mirrored left to right", true, false},
                      Scene{2.25, 10, 60, 0xFFFFFF, 1, false, {}, 0, "mirrored top to bottom", false, true},
                      Scene{1.5, 60.4, 50.7, 0xFFFFFF, 1, false, {}, 0, "mirrored both ways", true, true},
                      Scene{2.25, 30, 20, 0xFFFFFF, 1, false, {}, 0, "mirrored past the left edge", true, false},
                      Scene{2.25, 210, 150, 0xFFFFFF, 1, false, {}, 0, "mirrored past the right and bottom", true, true},
                      Scene{2.25, 80, 7, 0xFFFFFF, 1, false, qp::Rect{40, 15, 30, 25}, 0, "mirrored, cut by a clip", true,
                            false},
                      Scene{2.25, 80, 7, 0xC08040, 0.6, true, {}, 0, "mirrored, transparent, tinted, faded", true,
                            false}),
    [](const ::testing::TestParamInfo<Scene>& info) { return "case" + std::to_string(info.index); });

TEST(ScaledCopies, ASizePassedThroughOnceMakesNoCopy) {
    // A scale tween visits each size once: no copy is worth making for it.
    auto backend = qp::createSoftwareSurfaceBackend(W, H);
    ASSERT_NE(backend, nullptr);
    auto native = backend->createTexture(noisePicture(32, 32, false), "noise");
    auto tex = std::make_shared<qp::Texture>(native, qp::Rect{0, 0, 32, 32});
    qp::Stage stage(W, H);
    auto img = std::make_shared<qp::Image>(tex);
    stage.addChild(img);
    for (int i = 0; i < 40; ++i) {
        img->setScale(1.1 + i * 0.07);
        qtest::renderStage(*backend, stage);
    }
    EXPECT_EQ(qp::sdlBackendScaledCopyBytes(*backend), 0u);

    // Held at one size, it gets its copy; dropping the texture frees it.
    qtest::renderStage(*backend, stage);
    EXPECT_GT(qp::sdlBackendScaledCopyBytes(*backend), 0u);
    img.reset();
    stage.removeChildren();
    tex.reset();
    native.reset();
    EXPECT_EQ(qp::sdlBackendScaledCopyBytes(*backend), 0u);
}

}  // namespace
