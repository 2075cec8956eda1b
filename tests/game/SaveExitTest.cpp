// The saves on the way out: going to the background and every exit (the
// menu, search and home keys, closing the window) write the main store, and
// it is on the device when the engine's handler returns; on the start screen
// nothing is written.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "p_engine/ZL_Engine.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_singleton/ZL_Status.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"
#include "qp/services/NotificationService.h"
#include "save/SaveTestFixture.h"
#include "support/GameReset.h"

namespace {

// Drives one real engine, on a headless runtime, through five ways of leaving and looks at the
// store files straight after the handler returns. SetUp brings up the runtime before the engine
// built on it, and TearDown takes them down the other way round. The test repeats each way of
// leaving on the start screen and in play, with the files removed and the run rebuilt each time.
// In play the main store must hold the run's data; on the start screen there must be no file.
class SaveExit : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        qp::services::NotificationService::install(nullptr);
        qp::RuntimeOptions o;
        o.headless = true;
        std::string err;
        ASSERT_TRUE(m_runtime.init(o, &err)) << err;
        qp::setClock(m_clock);
        ZL_World::reset();
        m_engine = std::make_unique<ZL_Engine>(m_runtime, [this] { return m_layer; }, 320, 480, nullptr);
        m_engine->initialize(m_runtime.stage().sharedAs<qp::Stage>(), nullptr, nullptr);
        ZL_DeviceServices::getInstance().init();
    }
    void TearDown() override {
        qtest::resetGameSingletons();
        ZL_World::sceneStage.reset();
        m_engine.reset();
        m_runtime.shutdown();
        qp::services::NotificationService::install(nullptr);
        SaveTest::TearDown();
    }

    qp::Runtime m_runtime;
    // Declared after m_runtime, so member destruction also drops the engine before the runtime it
    // was built from.
    std::unique_ptr<ZL_Engine> m_engine;
};

TEST_F(SaveExit, LeavingAndEveryExitWriteTheMainStoreBeforeTheHandlerReturns) {
    struct Case {
        const char* name;
        std::function<void(ZL_Engine&)> leave;
    };
    const Case cases[] = {
        {"to the background", [](ZL_Engine& e) { e.onDeactivate(); }},
        {"menu key", [](ZL_Engine& e) { e.onKeyDown(qp::keys::MENU); }},
        {"search key", [](ZL_Engine& e) { e.onKeyDown(qp::keys::SEARCH); }},
        {"home key", [](ZL_Engine& e) { e.onKeyDown(qp::keys::HOME); }},
        {"closing the window", [](ZL_Engine& e) { e.onClose(); }},
    };
    for (const Case& c : cases) {
        for (bool onStartScreen : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (onStartScreen ? " on the start screen" : " in play"));
            // Each of the ten passes starts with no files. Without this, the main store written by
            // one in-play pass would still exist in the next start screen pass and fail its check.
            ZL_Status::closeStores();
            std::filesystem::remove_all(storesDir());
            savefixture::freshRun();
            if (onStartScreen) ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(m_layer);
            else ZL_GameManager::getInstance().changeGameStateInstant<savetest::PlayState>(m_layer);
            // After the switch, since the start screen starts a fresh run.
            savefixture::buildRichRun(3, 20, 500);
            // With saving allowed in both states, a missing file on the start screen comes from
            // the state and not from a refused save.
            ZL_Status::ableToSave = true;

            c.leave(*m_engine);
            // Read straight away: the handler waited for the device.
            const savetest::Tree store = readTree(mainPath());
            if (onStartScreen) {
                EXPECT_FALSE(std::filesystem::exists(mainPath()));
            } else {
                // ASSERT ends the test here, since a store that is not an object has no sections
                // to index.
                ASSERT_TRUE(store.is_object());
                EXPECT_EQ(store["allData"]["statistic"]["clickTime"], ZL_Status::clickTime);
                // 500 is the last argument given to buildRichRun above.
                EXPECT_EQ(store["allData"]["foundItems"]["foundItems"].size(), 500u);
            }
            EXPECT_FALSE(std::filesystem::exists(backupPath())) << "the main copy only";
            // Pairs with the leave step, because the same engine serves the next pass.
            m_engine->onActivate();
        }
    }
}

}  // namespace
