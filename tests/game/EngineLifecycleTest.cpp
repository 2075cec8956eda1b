#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/ZL_Engine.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/core/Clock.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"
#include "qp/services/LocalNotificationService.h"
#include "qp/services/NotificationService.h"
#include "qp/storage/DataDir.h"
#include "support/GameReset.h"

namespace {

std::vector<std::string> g_commands;
std::vector<int> g_frames;

class ProbeState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    void doSomething(const std::string& s) override { g_commands.push_back(s); }
    void update(int e) override { g_frames.push_back(e); }
};

// The engine over a headless runtime on a manual clock, with a scene root
// of its own and the notification stand-in writing into a temporary folder.
class EngineLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_commands.clear();
        g_frames.clear();
        std::string tmpl = ::testing::TempDir() + "quarvel-engine-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dir));
        qp::services::NotificationService::install(nullptr);
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
        qp::RuntimeOptions o;
        o.headless = true;
        std::string err;
        ASSERT_TRUE(m_runtime.init(o, &err)) << err;
        qtest::resetGameSingletons();
        m_layer = std::make_shared<qp::Sprite>();
        m_engine = std::make_unique<ZL_Engine>(
            m_runtime, [this] { return m_layer; }, 320, 480, nullptr);
        ZL_DeviceServices::getInstance().init();
    }
    void TearDown() override {
        qtest::resetGameSingletons();
        ZL_World::sceneStage.reset();
        m_engine.reset();
        m_runtime.shutdown();
        qp::services::NotificationService::install(nullptr);
        qp::setDataDir("");
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::filesystem::remove_all(m_dir);
    }
    void wire() {
        m_engine->initialize(m_runtime.stage().sharedAs<qp::Stage>(), nullptr, nullptr);
        ZL_GameManager::getInstance().changeGameStateInstant<ProbeState>(m_layer);
    }
    void frame(int ms) {
        m_clock->advance(ms);
        m_runtime.runFrame();
    }
    std::vector<qp::services::ScheduledNotification> pending() {
        auto* local = dynamic_cast<qp::services::LocalNotificationService*>(
            &qp::services::NotificationService::instance());
        return local ? local->pending() : std::vector<qp::services::ScheduledNotification>{};
    }

    std::string m_dir;
    std::shared_ptr<qp::ManualClock> m_clock;
    qp::Runtime m_runtime;
    std::shared_ptr<qp::Sprite> m_layer;
    std::unique_ptr<ZL_Engine> m_engine;
};

TEST_F(EngineLifecycle, LeavingSchedulesTheComeBackNoticeAndReturningCancelsIt) {
    wire();
    frame(16);
    m_runtime.injectDeactivate();
    auto list = pending();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 102);
    EXPECT_EQ(list[0].title, "Come Back");
    EXPECT_EQ(list[0].message, "We haven't seen you for a while");
    EXPECT_EQ(list[0].actionLabel, "Let's Play");
    EXPECT_EQ(list[0].dueWallMillis, m_clock->wallMillis() + 172800 * 1000LL);
    EXPECT_FALSE(m_runtime.isStarted());
    frame(16);  // in the background: no frame
    m_clock->advance(3600000);
    m_runtime.injectActivate();
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(g_commands, (std::vector<std::string>{"simulateAll"}));
    frame(20);
    // The first frame after the return carries only the time since the return.
    EXPECT_EQ(g_frames, (std::vector<int>{16, 20}));
}

TEST_F(EngineLifecycle, NoTimeAwayWithoutAStateOrWithoutALeave) {
    m_engine->initialize(m_runtime.stage().sharedAs<qp::Stage>(), nullptr, nullptr);
    m_engine->onActivate();  // before any state: nothing to tell
    m_runtime.injectDeactivate();
    m_runtime.injectActivate();
    EXPECT_TRUE(g_commands.empty());
    ZL_GameManager::getInstance().changeGameStateInstant<ProbeState>(m_layer);
    m_engine->onActivate();  // an activate that follows no deactivate
    EXPECT_TRUE(g_commands.empty());
    m_runtime.injectDeactivate();
    m_runtime.injectActivate();
    EXPECT_EQ(g_commands, (std::vector<std::string>{"simulateAll"}));
}

// The window manager may send focus notices while the window opens, before
// the assets are in and the engine has wired the world to its stage.
TEST_F(EngineLifecycle, NoticesBeforeTheWiringLeaveOneRunningFrameLoop) {
    m_runtime.injectDeactivate();
    frame(16);  // in the background while loading: no frame
    m_runtime.injectActivate();
    EXPECT_TRUE(m_runtime.isStarted());
    EXPECT_TRUE(ZL_World::getInstance().running());
    wire();
    ZL_World::getInstance();  // reaching the world again adds no second listener
    m_engine->initialize(m_runtime.stage().sharedAs<qp::Stage>(), nullptr, nullptr);
    frame(16);
    frame(20);
    EXPECT_EQ(g_frames, (std::vector<int>{16, 20}));
    m_runtime.injectDeactivate();
    frame(16);
    m_runtime.injectActivate();
    frame(16);
    EXPECT_EQ(g_frames, (std::vector<int>{16, 20, 16}));
}

TEST_F(EngineLifecycle, ExitKeysAndCloseEndTheApplicationBackDoesNot) {
    wire();
    m_runtime.injectKey(qp::keys::BACK);
    EXPECT_FALSE(m_runtime.exitRequested());
    m_runtime.injectKey(qp::keys::HOME);
    EXPECT_TRUE(m_runtime.exitRequested());
}

// A resized window shows the frame start-up fitted, scaled and centred: the
// metrics, the stage and the state's layout stay as they were.
TEST_F(EngineLifecycle, AResizedWindowKeepsTheFittedFrame) {
    wire();
    ZL_Engine* before = ZL_Engine::current();
    const double scale = ZL_World::SCALE_ROUNDED, width = ZL_World::NORMAL_WIDTH, offsetY = ZL_World::OFFSETY();
    m_runtime.injectResize(640, 360);
    EXPECT_EQ(ZL_Engine::current(), before);
    EXPECT_EQ(m_runtime.width(), 360);
    EXPECT_EQ(m_runtime.height(), 640);
    EXPECT_DOUBLE_EQ(ZL_World::SCALE_ROUNDED, scale);
    EXPECT_DOUBLE_EQ(ZL_World::NORMAL_WIDTH, width);
    EXPECT_DOUBLE_EQ(ZL_World::OFFSETY(), offsetY);
    EXPECT_DOUBLE_EQ(m_runtime.view().scale, 360.0 / 640.0);
}

}  // namespace
