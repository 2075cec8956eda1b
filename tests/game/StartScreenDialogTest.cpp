/*
 * Launches the game in a temporary data folder on a hand-driven clock and runs frames until the
 * start screen is the current state. It then opens the shared warning dialog, runs one more frame
 * and compares a screenshot with a stored picture. The clock, data folder and layers are
 * process-wide, so they are set before the runtime starts.
 */
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/image/Bitmap.h"
#include "qp/runtime/Runtime.h"
#include "qp/storage/DataDir.h"
#include "support/Golden.h"

namespace {

// The whole launch on a headless runtime: the start-up picture, the assets,
// both intros, the start screen, and the shared message dialog over it.
TEST(StartScreen, ReachedThroughTheIntrosWithTheMessageDialogOverIt) {
    // mkdtemp overwrites the XXXXXX in place, so from here on tmpl holds the real folder path,
    // which the removal at the end relies on.
    std::string tmpl = ::testing::TempDir() + "quarvel-launch-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    ASSERT_TRUE(qp::setDataDir(tmpl));
    auto clock = std::make_shared<qp::ManualClock>();
    qp::setClock(clock);
    qp::Random::seed(7);
    // A launch starts on empty layers, whatever tests before this one left there.
    for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                              ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
        layer->removeChildren();
        layer->removeFromParent();
    }
    {
        qp::Runtime runtime;
        qp::RuntimeOptions options;
        options.headless = true;
        std::string err;
        ASSERT_TRUE(runtime.init(options, &err)) << err;
        {
            // The inner scope destroys the game before runtime.shutdown() runs, as the game holds
            // on to the runtime it was given.
            ClickerGame game(runtime, QUARVEL_ASSET_DIR);
            // At most 3000 frames of 16 ms, 48 seconds of manual clock time, so a launch that gets
            // stuck fails the assertion below instead of looping forever.
            for (int i = 0; i < 3000 && !dynamic_cast<ZL_StartScreenState*>(
                                         ZL_GameManager::getInstance().currentGameState());
                 ++i) {
                clock->advance(16);
                runtime.runFrame();
            }
            ASSERT_NE(dynamic_cast<ZL_StartScreenState*>(ZL_GameManager::getInstance().currentGameState()), nullptr);
            ASSERT_NE(ZL_Static::warningTextMenuBar, nullptr);
            EXPECT_FALSE(ZL_Static::warningTextMenuBar->sprite()->visible());

            ZL_Static::showWarning("The ground here is too hard!\nCome back with a better pickaxe.", "", "", "OK",
                                   "CANCEL", true);
            EXPECT_TRUE(ZL_Static::warningTextMenuBar->sprite()->visible());
            clock->advance(16);
            runtime.runFrame();
            qp::Bitmap shot;
            ASSERT_TRUE(runtime.screenshot(shot));
            // Saved before the comparison, so the picture is there to look at when it does not
            // match.
            shot.savePng(qtest::testOutputDir() + "/start_screen_dialog.png");
            qtest::expectMatchesGolden(shot, "start_screen_dialog");
        }
        runtime.shutdown();
    }
    ZL_Static::warningTextMenuBar.reset();
    qp::setDataDir("");
    qp::setClock(std::make_shared<qp::SystemClock>());
    std::filesystem::remove_all(tmpl);
}

}  // namespace
