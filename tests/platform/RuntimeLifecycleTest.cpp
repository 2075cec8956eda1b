/*
 * Drives a headless runtime through injected activation, key, close and device-reset events and
 * checks the notices, frames and pixels that come out. The fixture installs a manual clock before
 * the runtime starts, so time moves only when a test advances it. Listeners on the runtime's
 * events append to one log, which tests compare whole, so an extra or misplaced notice fails as
 * surely as a missing one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/image/Bitmap.h"
#include "qp/core/Clock.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"

namespace {

// A headless runtime on a manual clock, recording the notices it raises.
class RuntimeLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
        qp::RuntimeOptions o;
        o.headless = true;
        o.width = 120;
        o.height = 200;
        std::string err;
        ASSERT_TRUE(m_runtime.init(o, &err)) << err;
        for (const char* type : {qp::Runtime::ACTIVATE, qp::Runtime::DEACTIVATE, qp::Runtime::KEY_DOWN,
                                 qp::Runtime::CLOSE}) {
            m_runtime.events().addEventListener(type, [this](qp::Event& e) {
                std::string s = e.type();
                // Only a notice whose data is an int gets a suffix: a key press with code 36 is
                // logged as "keyDown:36", an activation as plain "activate".
                if (const int* code = e.dataAs<int>()) s += ":" + std::to_string(*code);
                m_log.push_back(s);
            });
        }
    }
    void TearDown() override {
        m_runtime.shutdown();
        // The clock is global to the process, so a manual one left behind would stand still for
        // whatever test runs next.
        qp::setClock(std::make_shared<qp::SystemClock>());
    }

    std::shared_ptr<qp::ManualClock> m_clock;
    qp::Runtime m_runtime;
    std::vector<std::string> m_log;
};

TEST_F(RuntimeLifecycle, OneNoticePerTransitionWhateverTheFlicker) {
    // Restored twice (a focus flicker reports "shown" and "restored") and
    // minimised twice: one activate and one deactivate per real transition.
    m_runtime.injectActivate();  // already active: nothing
    m_runtime.injectDeactivate();
    m_runtime.injectDeactivate();
    m_runtime.injectActivate();
    m_runtime.injectActivate();
    m_runtime.injectDeactivate();
    // Of the five injections after the first, the second deactivate and the second activate repeat
    // the current state and leave no entry.
    EXPECT_EQ(m_log, (std::vector<std::string>{"deactivate", "activate", "deactivate"}));
    EXPECT_FALSE(m_runtime.isActive());
}

TEST_F(RuntimeLifecycle, KeysAndCloseReachTheGame) {
    m_runtime.injectKey(qp::keys::BACK);
    m_runtime.injectKey(qp::keys::HOME);
    m_runtime.injectClose();
    EXPECT_EQ(m_log, (std::vector<std::string>{"keyDown:16777238", "keyDown:36", "close"}));
    // The game decides when to leave: a close with a listener does not exit by itself.
    EXPECT_FALSE(m_runtime.exitRequested());
}

TEST_F(RuntimeLifecycle, CloseWithoutListenerExits) {
    // SetUp listens for close in every test, so that listener has to go before the default exit
    // can be seen.
    m_runtime.events().removeEventListeners(qp::Runtime::CLOSE);
    m_runtime.injectClose();
    EXPECT_TRUE(m_runtime.exitRequested());
}

TEST_F(RuntimeLifecycle, FramesCarryClockTimeAndStopWhileStopped) {
    std::vector<int64_t> elapsed;
    m_runtime.stage().addEventListener(qp::Event::ENTER_FRAME, [&](qp::Event& e) {
        elapsed.push_back(e.as<qp::EnterFrameEvent>().elapsedMs());
    });
    m_runtime.start();
    m_clock->advance(16);
    m_runtime.runFrame();
    m_clock->advance(40);
    m_runtime.runFrame();
    m_runtime.stop();
    m_clock->advance(60000);  // a minute in the background
    m_runtime.runFrame();     // no frame while stopped
    m_runtime.start();
    m_clock->advance(16);
    m_runtime.runFrame();
    // The first frame after a restart carries only the time since the restart.
    EXPECT_EQ(elapsed, (std::vector<int64_t>{16, 40, 16}));
    // The call made while stopped is not counted as a frame either.
    EXPECT_EQ(m_runtime.frameCount(), 3);
}

TEST_F(RuntimeLifecycle, AnimationClockFrozenWhileStopped) {
    auto quad = std::make_shared<qp::Quad>(10, 10);
    m_runtime.stage().addChild(quad);
    qp::defaultJuggler().tween(quad, 1.0, qp::Transition::Linear)->to("x", 100);
    m_runtime.start();
    m_clock->advance(500);
    m_runtime.runFrame();
    // A linear one-second tween from 0 to 100 stands at 50 after 500 ms. The ten seconds spent
    // stopped add nothing, so 250 ms more gives 75, not the end value.
    EXPECT_NEAR(quad->x(), 50, 1e-9);
    m_runtime.stop();
    m_clock->advance(10000);
    m_runtime.runFrame();
    m_runtime.start();
    m_clock->advance(250);
    m_runtime.runFrame();
    EXPECT_NEAR(quad->x(), 75, 1e-9);
    // The default juggler is shared beyond this fixture, and the tween still has 250 ms to run, so
    // it is removed here.
    qp::defaultJuggler().purge();
}

TEST_F(RuntimeLifecycle, DeviceResetKeepsTheSceneDrawable) {
    auto quad = std::make_shared<qp::Quad>(30, 30, 0xFF0000);
    m_runtime.stage().addChild(quad);
    m_runtime.injectDeviceReset();
    std::string err;
    qp::Bitmap shot;
    // No frame has been run, so the screenshot itself has to draw the stage after the reset.
    ASSERT_TRUE(m_runtime.screenshot(shot));
    EXPECT_EQ(shot.pixel(5, 5), 0xFF0000FFu);
}

}  // namespace
