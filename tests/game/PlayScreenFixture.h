#pragma once
// The play screen on a headless runtime: the game boots as it does for a
// player (start-up picture, assets, registry), then goes straight to the
// start screen and the play screen, skipping the intros. A fixed clock and
// a seeded random make every run the same; the stores live in a fresh data
// folder.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Runtime.h"
#include "qp/storage/DataDir.h"
#include "support/GameReset.h"

namespace playscreen {

class PlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        boot(360, 640);
    }

    void TearDown() override {
        // The stores belong to this test's data folder.
        ZL_Status::closeStores();
        m_game.reset();
        if (m_runtime) m_runtime->shutdown();
        m_runtime.reset();
        qp::setDataDir("");
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
        qtest::resetGameSingletons();
    }

    void boot(int width, int height, bool freshDataDir = true) {
        if (freshDataDir) {
            std::string tmpl = ::testing::TempDir() + "quarvel-play-XXXXXX";
            ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
            m_dataDir = tmpl;
        }
        ZL_Status::closeStores();
        ASSERT_TRUE(qp::setDataDir(m_dataDir));
        m_clock = std::make_shared<qp::ManualClock>();
        m_clock->advance(1000000);
        qp::setClock(m_clock);
        qp::Random::seed(11);
        m_runtime = std::make_unique<qp::Runtime>();
        qp::RuntimeOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        std::string err;
        ASSERT_TRUE(m_runtime->init(options, &err)) << err;
        m_game = std::make_unique<ClickerGame>(*m_runtime, QUARVEL_ASSET_DIR);
        for (int i = 0; i < 100 && !ZL_GameManager::getInstance().currentGameState(); ++i) frame(16);
        ASSERT_NE(ZL_GameManager::getInstance().currentGameState(), nullptr) << "the game did not boot";
        // The world's first frame measures from the clock's start; the intro
        // takes it, as it does in the game.
        frames(2);
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
        enterPlay();
    }

    // A new play screen over the current game state, as PLAY makes it. The
    // achievements are all taken, so that no reward mixes into the gold
    // the tests count.
    void enterPlay() {
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_InGameState>(ZL_Static::layerInGame);
        ASSERT_NE(play(), nullptr);
        for (const auto& a : ZL_Status::achievements) a->achieved = true;
    }

    // Closes the runtime and boots again on the same data folder: a restart.
    void restart() {
        m_game.reset();
        m_runtime->shutdown();
        m_runtime.reset();
        boot(360, 640, false);
    }

    ZL_InGameState* play() const { return ZL_InGameState::current(); }

    void frame(int ms) {
        m_clock->advance(ms);
        m_runtime->runFrame();
    }
    void frames(int count, int ms = 16) {
        for (int i = 0; i < count; ++i) frame(ms);
    }

    // One touch, in screen pixels, as the finger goes down and up.
    void tap(double x, double y, int id = 1) {
        m_runtime->injectTouch(id, static_cast<int>(qp::TouchPhase::Began), x, y);
        frame(16);
        m_runtime->injectTouch(id, static_cast<int>(qp::TouchPhase::Ended), x, y);
        frame(16);
    }

    // A point on the ground below the grid, away from the HUD.
    double groundX() const { return ZL_World::GAME_WIDTH / 2; }
    double groundY() const { return ZL_World::GAME_HEIGHT * 0.8; }

    std::string m_dataDir;
    std::shared_ptr<qp::ManualClock> m_clock;
    std::unique_ptr<qp::Runtime> m_runtime;
    std::unique_ptr<ClickerGame> m_game;
};

}  // namespace playscreen
