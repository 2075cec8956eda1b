// A window resized after start-up shows the stage start-up laid out, scaled
// to fit and centred, with bars of the stage colour; touches in window
// pixels are mapped back through the same transform.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/input/Touch.h"
#include "qp/input/TouchEvent.h"
#include "qp/runtime/Runtime.h"

namespace {

constexpr uint32_t BAR = 0x102030;
constexpr uint32_t FRAME = 0xC04020;
constexpr uint32_t CORNER = 0x20C040;

class RuntimeView : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
        qp::RuntimeOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 200;
        std::string err;
        ASSERT_TRUE(m_runtime.init(o, &err)) << err;
        m_runtime.start();
        m_runtime.stage().setColor(BAR);
        m_frame = std::make_shared<qp::Quad>(100, 200, FRAME);
        m_runtime.stage().addChild(m_frame);
        // The bottom-right 10x10 corner: it must reach the frame's edge.
        auto corner = std::make_shared<qp::Quad>(10, 10, CORNER);
        corner->setPosition(90, 190);
        corner->setTouchable(false);
        m_runtime.stage().addChild(corner);
        m_frame->addEventListener(qp::Event::TOUCH, [this](qp::Event& e) {
            if (const qp::Touch* t = static_cast<qp::TouchEvent&>(e).getTouch(m_frame.get(), qp::TouchPhase::Began))
                m_began.push_back(t->location(m_frame.get()));
        });
    }
    void TearDown() override {
        m_runtime.shutdown();
        qp::setClock(std::make_shared<qp::SystemClock>());
    }
    uint32_t at(const qp::Bitmap& b, int x, int y) { return b.pixel(x, y) >> 8; }  // RGBA to RGB

    std::shared_ptr<qp::ManualClock> m_clock;
    qp::Runtime m_runtime;
    std::shared_ptr<qp::Quad> m_frame;
    std::vector<qp::Point> m_began;
};

TEST_F(RuntimeView, AResizedWindowShowsTheWholeStageScaledAndCentred) {
    struct Case {
        int w, h;
        double scale;
        int left, top, right, bottom;  // the frame's pixels, inclusive
    };
    const Case cases[] = {
        {100, 200, 1, 0, 0, 99, 199},      // the size it started with: drawn as it is
        {300, 300, 1.5, 75, 0, 224, 299},  // wider: bars left and right
        {50, 400, 0.5, 0, 150, 49, 249},   // narrower: bars above and below
        {250, 500, 2.5, 0, 0, 249, 499},   // the same shape, larger: no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        m_runtime.injectResize(c.w, c.h);
        EXPECT_EQ(m_runtime.width(), 100);
        EXPECT_EQ(m_runtime.height(), 200);
        EXPECT_EQ(m_runtime.stage().stageWidth(), 100);
        EXPECT_DOUBLE_EQ(m_runtime.view().scale, c.scale);
        qp::Bitmap shot;
        ASSERT_TRUE(m_runtime.screenshot(shot));
        ASSERT_EQ(shot.width(), c.w);
        ASSERT_EQ(shot.height(), c.h);
        EXPECT_EQ(at(shot, c.left, c.top), FRAME);
        EXPECT_EQ(at(shot, c.right, c.bottom), CORNER);
        EXPECT_EQ(at(shot, c.left, c.bottom), FRAME);
        if (c.left > 0) {
            EXPECT_EQ(at(shot, c.left - 1, c.h / 2), BAR);
        }
        if (c.right < c.w - 1) {
            EXPECT_EQ(at(shot, c.right + 1, c.h / 2), BAR);
        }
        if (c.top > 0) {
            EXPECT_EQ(at(shot, c.w / 2, c.top - 1), BAR);
        }
        if (c.bottom < c.h - 1) {
            EXPECT_EQ(at(shot, c.w / 2, c.bottom + 1), BAR);
        }
    }
}

TEST_F(RuntimeView, TouchesInWindowPixelsReachTheStageWhereTheyAreSeen) {
    m_runtime.injectResize(300, 300);  // scale 1.5, the frame 75 pixels in
    const qp::Point w = m_runtime.stageToWindow(10, 20);
    EXPECT_DOUBLE_EQ(w.x, 90);
    EXPECT_DOUBLE_EQ(w.y, 30);
    const qp::Point s = m_runtime.windowToStage(90, 30);
    EXPECT_DOUBLE_EQ(s.x, 10);
    EXPECT_DOUBLE_EQ(s.y, 20);

    m_runtime.injectTouch(0, static_cast<int>(qp::TouchPhase::Began), 90, 30);
    m_clock->advance(16);
    m_runtime.runFrame();
    m_runtime.injectTouch(0, static_cast<int>(qp::TouchPhase::Ended), 90, 30);
    // A touch on the bar is outside the stage: nothing takes it.
    m_runtime.injectTouch(1, static_cast<int>(qp::TouchPhase::Began), 20, 150);
    m_clock->advance(16);
    m_runtime.runFrame();
    ASSERT_EQ(m_began.size(), 1u);
    EXPECT_DOUBLE_EQ(m_began[0].x, 10);
    EXPECT_DOUBLE_EQ(m_began[0].y, 20);
}

}  // namespace
