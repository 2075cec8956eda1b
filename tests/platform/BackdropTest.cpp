// A full-screen opaque backdrop spares the runtime drawing what lies under
// it; the frame must look exactly as if everything had been drawn, and as
// soon as the backdrop lets anything through, everything is drawn again.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/runtime/Runtime.h"

namespace {

constexpr int W = 120, H = 160;

// A quad that counts how often it is drawn.
class CountingQuad : public qp::Quad {
public:
    using qp::Quad::Quad;
    void render(qp::Painter& painter) override {
        ++draws;
        qp::Quad::render(painter);
    }
    int draws = 0;
};

class Backdrop : public ::testing::Test {
public:
    void SetUp() override {
        qp::setClock(std::make_shared<qp::ManualClock>());
        qp::RuntimeOptions o;
        o.headless = true;
        o.width = W;
        o.height = H;
        std::string err;
        ASSERT_TRUE(m_runtime.init(o, &err)) << err;
        m_runtime.start();
        build();
    }
    void build() {
        m_runtime.stage().removeChildren();
        // The play screen underneath, then a menu layer with a screen on it:
        // its backdrop, and a panel on the backdrop.
        auto game = std::make_shared<qp::Sprite>();
        under = std::make_shared<CountingQuad>(80, 90, 0xC04020);
        under->setPosition(10, 20);
        game->addChild(under);
        m_runtime.stage().addChild(game);
        layer = std::make_shared<qp::Sprite>();
        menu = std::make_shared<qp::Sprite>();
        backdrop = std::make_shared<qp::Quad>(W, H, 0x4A2F4B);
        backdrop->setBackdrop(true);
        menu->addChild(backdrop);
        above = std::make_shared<CountingQuad>(30, 40, 0x20C040);
        above->setPosition(50, 60);
        above->setAlpha(0.5);
        menu->addChild(above);
        layer->addChild(menu);
        m_runtime.stage().addChild(layer);
        // Drawn after the menu layer, over everything.
        top = std::make_shared<CountingQuad>(20, 20, 0xFFFF00);
        top->setPosition(90, 130);
        m_runtime.stage().addChild(top);
    }
    void TearDown() override {
        m_runtime.shutdown();
        qp::setClock(std::make_shared<qp::SystemClock>());
    }
    qp::Bitmap shot() {
        qp::Bitmap b;
        EXPECT_TRUE(m_runtime.screenshot(b));
        return b;
    }
    // The frame with the backdrop's help and the frame without it.
    void expectSamePictureAsDrawingAll() {
        const qp::Bitmap with = shot();
        backdrop->setBackdrop(false);
        const qp::Bitmap without = shot();
        backdrop->setBackdrop(true);
        ASSERT_EQ(with.width(), without.width());
        ASSERT_EQ(with.height(), without.height());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << "at " << x << "," << y;
    }

    qp::Runtime m_runtime;
    std::shared_ptr<qp::Sprite> layer, menu;
    std::shared_ptr<qp::Quad> backdrop;
    std::shared_ptr<CountingQuad> under, above, top;
};

TEST_F(Backdrop, WhatLiesUnderAFullScreenBackdropIsNotDrawnAndThePictureIsUnchanged) {
    ASSERT_NO_FATAL_FAILURE(expectSamePictureAsDrawingAll());
    under->draws = above->draws = top->draws = 0;
    shot();
    EXPECT_EQ(under->draws, 0);
    EXPECT_EQ(above->draws, 1);
    EXPECT_EQ(top->draws, 1);
}

TEST_F(Backdrop, ABackdropThatLetsAnythingThroughHidesNothing) {
    const struct {
        const char* name;
        std::function<void(Backdrop&)> change;
    } cases[] = {
        {"backdrop faded", [](Backdrop& t) { t.backdrop->setAlpha(0.99); }},
        {"its container faded", [](Backdrop& t) { t.layer->setAlpha(0.5); }},
        {"hidden", [](Backdrop& t) { t.menu->setVisible(false); }},
        {"sliding in", [](Backdrop& t) { t.menu->setY(1); }},
        {"narrower than the stage", [](Backdrop& t) { t.backdrop->setWidth(W - 1); }},
        {"added, not blended", [](Backdrop& t) { t.backdrop->setBlendMode(qp::BlendMode::Add); }},
        {"turned", [](Backdrop& t) {
             t.backdrop->setRotation(1);
             t.backdrop->setScale(2);
         }},
        {"clipped", [](Backdrop& t) { t.menu->setClipRect(qp::Rect{0, 0, W, H / 2.0}); }},
        {"flattened", [](Backdrop& t) { t.menu->setCacheAsBitmap(true); }},
        {"off the stage", [](Backdrop& t) { t.layer->removeChild(t.menu.get()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.change(*this);
        under->draws = 0;
        shot();
        EXPECT_EQ(under->draws, 1);
        if (menu->parent()) {
            ASSERT_NO_FATAL_FAILURE(expectSamePictureAsDrawingAll());
        }
    }
}

TEST_F(Backdrop, OfTwoBackdropsTheOneDrawnLastHidesWhatIsBeforeIt) {
    // A second full-screen screen under the first one: both hide the play
    // screen, and the one on top also hides the one under it.
    auto lower = std::make_shared<qp::Sprite>();
    auto lowerBackdrop = std::make_shared<qp::Quad>(W, H, 0x102030);
    lowerBackdrop->setBackdrop(true);
    lower->addChild(lowerBackdrop);
    auto onLower = std::make_shared<CountingQuad>(10, 10, 0xFFFFFF);
    lower->addChild(onLower);
    layer->addChildAt(lower, 0);
    ASSERT_NO_FATAL_FAILURE(expectSamePictureAsDrawingAll());
    onLower->draws = under->draws = 0;
    shot();
    EXPECT_EQ(onLower->draws, 0);
    EXPECT_EQ(under->draws, 0);
    // The top one gone, the lower one hides the play screen alone.
    menu->setVisible(false);
    onLower->draws = under->draws = 0;
    shot();
    EXPECT_EQ(onLower->draws, 1);
    EXPECT_EQ(under->draws, 0);
    // A backdrop destroyed while marked leaves nothing behind.
    layer->removeChild(lower.get());
    lowerBackdrop.reset();
    lower.reset();
    under->draws = 0;
    shot();
    EXPECT_EQ(under->draws, 1);
}

}  // namespace
