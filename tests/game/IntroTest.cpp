// The two intros on a headless runtime with the whole game behind them: the
// publisher's clip at 24 frames per second with its jingle, the studio's
// clip, the waits and switches, resizes, taps and the back key, and what
// the two logo clips look like.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClickerGame.h"
#include "p_asset/WendleIntroMC.h"
#include "p_asset/ZeloIntroMC.h"
#include "p_engine/ZL_Engine.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_IntroWendleMedia.h"
#include "p_gameState/ZL_IntroZeloState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/storage/DataDir.h"
#include "support/GameReset.h"
#include "support/Golden.h"

namespace {

// The game's own start-up on a 360 x 640 headless screen (fit scale 1.125)
// and a manual clock, stopped as soon as the publisher intro is current.
// The headless runtime draws in software, so the engine has set the
// application's rate to 30 frames per second.
class Intros : public ::testing::Test {
protected:
    static constexpr int APP_RATE = 30;

    void SetUp() override {
        qtest::resetGameSingletons();
        std::string tmpl = ::testing::TempDir() + "quarvel-intros-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dir));
        qp::setClock(m_clock);
        qp::Random::seed(7);
        qp::RuntimeOptions options;
        options.headless = true;
        std::string err;
        ASSERT_TRUE(m_runtime.init(options, &err)) << err;
        m_game = std::make_unique<ClickerGame>(m_runtime, QUARVEL_ASSET_DIR);
        for (int i = 0; i < 100 && !current<ZL_IntroWendleMedia>(); ++i) frame();
        ASSERT_NE(current<ZL_IntroWendleMedia>(), nullptr) << "start-up never reached the publisher intro";
        ASSERT_NE(mixer(), nullptr) << "a headless run plays on the virtual mixer";
    }

    void TearDown() override {
        m_game.reset();
        m_runtime.shutdown();
        ZL_Sound::reset();
        ZL_Static::warningTextMenuBar.reset();
        qp::setDataDir("");
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::filesystem::remove_all(m_dir);
        qtest::resetGameSingletons();
    }

    template <class T>
    static T* current() {
        return dynamic_cast<T*>(ZL_GameManager::getInstance().currentGameState());
    }
    void frame(int ms = 16) {
        m_clock->advance(ms);
        m_runtime.runFrame();
    }
    static qp::VirtualSoundSystem* mixer() { return dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()); }
    static int jinglesPlayed() {
        int n = 0;
        for (const qp::SoundLogEntry& e : mixer()->log()) n += e.name == ZL_IntroWendleMedia::SOUND_NAME;
        return n;
    }
    // A fresh intro of the kind in place of whatever state is current, the
    // way start-up and the publisher intro make them.
    template <class T>
    T* restart() {
        ZL_GameManager::getInstance().changeGameStateInstant<T>(ZL_Static::layerInGame);
        return current<T>();
    }
    // 16 ms frames until the clip shows its next-to-last frame: the intro
    // reads it, and ends, in the next frame's update.
    template <class T>
    void playToNextToLast(T* intro) {
        ASSERT_TRUE(intro->movieClip);
        const int last = intro->movieClip->totalFrames() - 1;
        for (int i = 0; i < 1000 && intro->movieClip->currentFrame() < last; ++i) frame();
        ASSERT_EQ(intro->movieClip->currentFrame(), last);
        ASSERT_FALSE(intro->ended);
    }
    bool onOverlay(const qp::DisplayObject* clip) { return clip && clip->parent() == &m_runtime.overlay(); }

    std::shared_ptr<qp::ManualClock> m_clock = std::make_shared<qp::ManualClock>();
    qp::Runtime m_runtime;
    std::unique_ptr<ClickerGame> m_game;
    std::string m_dir;
};

TEST_F(Intros, PublisherClipRunsAt24FramesASecondAndPutsTheRateBackWhenItEnds) {
    // Whatever rate the application had is the one that comes back.
    for (int appRate : {APP_RATE, 50, 60}) {
        SCOPED_TRACE(appRate);
        m_runtime.setFrameRate(appRate);
        ZL_IntroWendleMedia* intro = restart<ZL_IntroWendleMedia>();
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->originalFrameRate, appRate);
        EXPECT_EQ(m_runtime.frameRate(), ZL_IntroWendleMedia::FRAME_RATE);
        // The clip's own length once; shorter ones after, to save time.
        if (appRate != APP_RATE) intro->movieClip->setTotalFrames(24);
        // One clip frame per runtime frame, whatever the frame's length.
        frame();
        int expected = intro->movieClip->currentFrame();
        for (int ms : {16, 41, 100, 5}) {
            frame(ms);
            EXPECT_EQ(intro->movieClip->currentFrame(), ++expected) << ms << " ms";
        }
        ASSERT_NO_FATAL_FAILURE(playToNextToLast(intro));
        EXPECT_EQ(m_runtime.frameRate(), ZL_IntroWendleMedia::FRAME_RATE);
        std::shared_ptr<WendleIntroMC> clip = intro->movieClip;
        frame();
        // Back before the wait begins, and so through the wait and the studio intro.
        EXPECT_TRUE(intro->ended);
        EXPECT_EQ(m_runtime.frameRate(), appRate);
        EXPECT_FALSE(clip->isPlaying());
        EXPECT_FALSE(onOverlay(clip.get()));
        EXPECT_EQ(intro->movieClip, nullptr);
        for (int i = 0; i < 40 && current<ZL_IntroWendleMedia>(); ++i) frame();
        ASSERT_NE(current<ZL_IntroZeloState>(), nullptr);
        EXPECT_EQ(m_runtime.frameRate(), appRate);
        frame();
        EXPECT_EQ(m_runtime.frameRate(), appRate);
    }
}

TEST_F(Intros, JingleStartsWhenTheClipShowsFrame15OnceAtItsOwnVolume) {
    // The player's levels do not apply to the jingle.
    ZL_Sound::sfxLevel = 0.2;
    ZL_Sound::sfxTransform->volume = 0.2;
    ZL_Sound::musicLevel = 0.1;
    struct Case {
        int clipFrames;     // 0: the clip's own length
        int soundReadAt;    // the frame the update read when the jingle started; 0: never
    };
    const Case cases[] = {
        {0, 15},
        {16, 15},  // frame 15 is also the next-to-last: sound first, then the end, in one update
        {15, 0},   // ends on frame 14, before the jingle's frame
        {40, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipFrames);
        ZL_IntroWendleMedia* intro = restart<ZL_IntroWendleMedia>();
        ASSERT_NE(intro, nullptr);
        if (c.clipFrames) intro->movieClip->setTotalFrames(c.clipFrames);
        mixer()->clearLog();
        int soundReadAt = 0, endReadAt = 0;
        for (int i = 0; i < 200 && current<ZL_IntroWendleMedia>() == intro && !intro->ended; ++i) {
            // The update runs before the overlay advances the clip: it reads this.
            const int read = intro->movieClip->currentFrame();
            const int before = jinglesPlayed();
            frame();
            if (jinglesPlayed() > before && !soundReadAt) soundReadAt = read;
            if (intro->ended) endReadAt = read;
            EXPECT_EQ(intro->playSound, jinglesPlayed() > 0);
        }
        EXPECT_EQ(soundReadAt, c.soundReadAt);
        const int total = c.clipFrames ? c.clipFrames : WendleIntroMC::FRAMES;
        EXPECT_EQ(endReadAt, total - 1);
        // Once, and nothing more during the wait.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(jinglesPlayed(), c.soundReadAt ? 1 : 0);
        for (const qp::SoundLogEntry& e : mixer()->log())
            if (e.name == ZL_IntroWendleMedia::SOUND_NAME) {
                EXPECT_EQ(e.volume, 1.0);
                EXPECT_EQ(e.loops, 1);
            }
    }
}

TEST_F(Intros, TheJingleIsAGeneratedSoundOfAFewSeconds) {
    ASSERT_TRUE(mixer()->hasSound(ZL_IntroWendleMedia::SOUND_NAME));
    const double ms = mixer()->soundLength(ZL_IntroWendleMedia::SOUND_NAME);
    EXPECT_GE(ms, 1000);
    EXPECT_LE(ms, 4000);
}

TEST_F(Intros, EachSwitchComes500MsAfterTheEndCountingTheEndingFrame) {
    struct Case {
        int endingFrameMs;
        int framesAfter;  // 16 ms frames from the end to the switch
    };
    const Case cases[] = {
        {16, 31},  // 16 x 32 = 512 is the first sum of 500 or more
        {500, 0},  // one long frame switches in the update that ended the clip
        {499, 1},
        {484, 1},  // 484 + 16 = 500 exactly
        {900, 0},
    };
    // The wait does not depend on the clip's length: short clips save time.
    constexpr int kShortClip = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endingFrameMs);
        ZL_IntroWendleMedia* intro = restart<ZL_IntroWendleMedia>();
        intro->movieClip->setTotalFrames(kShortClip);
        ASSERT_NO_FATAL_FAILURE(playToNextToLast(intro));
        frame(c.endingFrameMs);
        int after = 0;
        if (current<ZL_IntroWendleMedia>() == intro) {
            EXPECT_TRUE(intro->ended);
            EXPECT_EQ(intro->delay, c.endingFrameMs);
            EXPECT_FALSE(intro->changedState);
            while (after < 100 && current<ZL_IntroWendleMedia>() == intro) {
                frame();
                ++after;
            }
        }
        EXPECT_EQ(after, c.framesAfter);
        EXPECT_NE(current<ZL_IntroZeloState>(), nullptr);
    }
    // The studio intro waits the same way, then opens the start screen.
    for (const Case& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(c.endingFrameMs);
        ZL_IntroZeloState* intro = restart<ZL_IntroZeloState>();
        intro->movieClip->setTotalFrames(kShortClip);
        ASSERT_NO_FATAL_FAILURE(playToNextToLast(intro));
        frame(c.endingFrameMs);
        int after = 0;
        while (after < 100 && current<ZL_IntroZeloState>() == intro) {
            frame();
            ++after;
        }
        EXPECT_EQ(after, c.framesAfter);
        EXPECT_NE(current<ZL_StartScreenState>(), nullptr);
    }
}

TEST_F(Intros, ClipsArePlacedOnTheOverlayForTheScreenFitWhileShown) {
    struct Case {
        int w, h;
        double publisherScale, publisherX, publisherY;
        double studioScale;
    };
    // The publisher's canvas is twice the design frame: at half the fit
    // scale it covers the fitted frame, centred.
    const Case cases[] = {
        {360, 640, 0.5625, 0, 50, 1.125},
        {720, 1280, 1.125, 0, 100, 2.25},
        {480, 640, 2.0 / 3, (480 - 640 * 2.0 / 3) / 2, 0, 4.0 / 3},
        {640, 360, 0.5625, (640 - 360) / 2.0, (360 - 540) / 2.0, 1.125},  // landscape: fitted to 480 x 320
    };
    ZL_IntroWendleMedia* publisher = current<ZL_IntroWendleMedia>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ZL_Engine::fitScreen(c.w, c.h, 320, 480);
        publisher->resize();
        ASSERT_TRUE(onOverlay(publisher->movieClip.get()));
        EXPECT_NEAR(publisher->movieClip->scaleX(), c.publisherScale, 1e-12);
        EXPECT_NEAR(publisher->movieClip->scaleY(), c.publisherScale, 1e-12);
        EXPECT_NEAR(publisher->movieClip->x(), c.publisherX, 1e-9);
        EXPECT_NEAR(publisher->movieClip->y(), c.publisherY, 1e-9);
        frame();
    }
    ZL_Engine::fitScreen(360, 640, 320, 480);
    publisher->resize();
    publisher->movieClip->setTotalFrames(publisher->movieClip->currentFrame() + 3);
    ASSERT_NO_FATAL_FAILURE(playToNextToLast(publisher));
    frame();
    // Gone: laying the state out again during the wait puts nothing back.
    ZL_Engine::fitScreen(720, 1280, 320, 480);
    publisher->resize();
    EXPECT_EQ(publisher->movieClip, nullptr);
    EXPECT_EQ(m_runtime.overlay().numChildren(), 0);
    for (int i = 0; i < 40 && !current<ZL_IntroZeloState>(); ++i) frame();
    ZL_IntroZeloState* studio = current<ZL_IntroZeloState>();
    ASSERT_NE(studio, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ZL_Engine::fitScreen(c.w, c.h, 320, 480);
        studio->resize();
        ASSERT_TRUE(onOverlay(studio->movieClip.get()));
        EXPECT_NEAR(studio->movieClip->scaleX(), c.studioScale, 1e-12);
        EXPECT_DOUBLE_EQ(studio->movieClip->x(), c.w / 2.0);
        EXPECT_DOUBLE_EQ(studio->movieClip->y(), c.h / 2.0);
        frame();
    }
    studio->movieClip->setTotalFrames(studio->movieClip->currentFrame() + 3);
    ASSERT_NO_FATAL_FAILURE(playToNextToLast(studio));
    frame();
    studio->resize();
    EXPECT_EQ(studio->movieClip, nullptr);
    EXPECT_EQ(m_runtime.overlay().numChildren(), 0);
}

TEST_F(Intros, StudioClipEndsOnFrame349Of350WithoutTouchingTheFrameRate) {
    ZL_IntroWendleMedia* publisher = current<ZL_IntroWendleMedia>();
    ASSERT_NO_FATAL_FAILURE(playToNextToLast(publisher));
    for (int i = 0; i < 40 && !current<ZL_IntroZeloState>(); ++i) frame();
    ZL_IntroZeloState* studio = current<ZL_IntroZeloState>();
    ASSERT_NE(studio, nullptr);
    ASSERT_TRUE(onOverlay(studio->movieClip.get()));
    EXPECT_EQ(studio->movieClip->totalFrames(), 350);
    EXPECT_EQ(m_runtime.frameRate(), APP_RATE);
    std::shared_ptr<ZeloIntroMC> clip = studio->movieClip;
    ASSERT_NO_FATAL_FAILURE(playToNextToLast(studio));
    EXPECT_EQ(clip->currentFrame(), 349);
    EXPECT_EQ(m_runtime.frameRate(), APP_RATE);
    frame();
    EXPECT_TRUE(studio->ended);
    EXPECT_FALSE(onOverlay(clip.get()));
    EXPECT_FALSE(clip->isPlaying());
    // Its last frame, whose script would set the flag, is never reached.
    EXPECT_FALSE(clip->animationDone);
    EXPECT_EQ(clip->currentFrame(), 349);
}

TEST_F(Intros, TapsAndTheBackKeyChangeNothing) {
    auto poke = [this] {
        m_runtime.injectTouch(0, static_cast<int>(qp::TouchPhase::Began), 180, 320);
        frame();
        m_runtime.injectTouch(0, static_cast<int>(qp::TouchPhase::Ended), 180, 320);
        m_runtime.injectKey(qp::keys::BACK);
        frame();
    };
    ZL_IntroWendleMedia* publisher = current<ZL_IntroWendleMedia>();
    std::shared_ptr<WendleIntroMC> clip = publisher->movieClip;
    frame();
    int before = clip->currentFrame();
    poke();
    EXPECT_EQ(current<ZL_IntroWendleMedia>(), publisher);
    EXPECT_EQ(publisher->movieClip, clip);
    EXPECT_EQ(clip->currentFrame(), before + 2);
    EXPECT_FALSE(publisher->ended);
    // "simulateAll" arrives on every return to the app: ignored as well.
    publisher->doSomething("simulateAll");
    EXPECT_EQ(current<ZL_IntroWendleMedia>(), publisher);

    ZL_IntroZeloState* studio = restart<ZL_IntroZeloState>();
    std::shared_ptr<ZeloIntroMC> studioClip = studio->movieClip;
    frame();
    before = studioClip->currentFrame();
    poke();
    studio->doSomething("simulateAll");
    EXPECT_EQ(current<ZL_IntroZeloState>(), studio);
    EXPECT_EQ(studio->movieClip, studioClip);
    EXPECT_EQ(studioClip->currentFrame(), before + 2);
    EXPECT_FALSE(studio->ended);
}

TEST_F(Intros, EveryPartOfBothClipsIsInTheAtlas) {
    ZL_IntroWendleMedia* publisher = current<ZL_IntroWendleMedia>();
    ZL_IntroZeloState* studio = nullptr;
    std::set<std::string> names;
    auto check = [&names](qp::TimelineClip& clip) {
        EXPECT_GT(clip.numLayers(), 10);
        for (int i = 0; i < clip.numLayers(); ++i) {
            auto image = std::dynamic_pointer_cast<qp::Image>(clip.layerAt(i).object());
            ASSERT_NE(image, nullptr);
            EXPECT_NE(image->texture(), nullptr) << clip.name() << " layer " << i << " has no picture";
            if (image->texture()) names.insert(image->texture()->name());
        }
    };
    check(*publisher->movieClip);
    studio = restart<ZL_IntroZeloState>();
    check(*studio->movieClip);
    // Both clips are made of their own parts, plus the shared sparkle.
    for (const char* n : {"intro_WendleBadge", "intro_WendleLetter", "intro_WendleName", "intro_WendleMedia",
                          "intro_WendleShine0006", "intro_ZeloRock0003", "intro_ZeloPickaxe", "intro_ZeloGem",
                          "intro_ZeloLetterZ", "intro_ZeloLetterE", "intro_ZeloLetterL", "intro_ZeloGames"})
        EXPECT_TRUE(names.count(n)) << n;
}

// The logo at rest in each clip, kept as golden images, and a strip of
// moments from each left in the test output for looking at.
TEST_F(Intros, LogoClipsDrawTheirLogos) {
    auto shoot = [this](const std::string& name) {
        qp::Bitmap shot;
        EXPECT_TRUE(m_runtime.screenshot(shot));
        shot.savePng(qtest::testOutputDir() + "/" + name + ".png");
        return shot;
    };
    ZL_IntroWendleMedia* publisher = restart<ZL_IntroWendleMedia>();
    const std::set<int> publisherMoments = {6, 12, 15, 17, 22, 28, 35, 46, 72};
    for (int i = 0; i < 200 && publisher->movieClip; ++i) {
        const int f = publisher->movieClip->currentFrame();
        if (publisherMoments.count(f)) {
            const qp::Bitmap shot = shoot("intro_publisher_" + std::to_string(f));
            if (f == 46) qtest::expectMatchesGolden(shot, "intro_publisher_logo");
        }
        frame();
    }
    ZL_IntroZeloState* studio = restart<ZL_IntroZeloState>();
    const std::set<int> studioMoments = {20, 50, 56, 110, 121, 130, 160, 172, 200, 225, 262, 305, 325};
    for (int i = 0; i < 400 && studio->movieClip; ++i) {
        const int f = studio->movieClip->currentFrame();
        if (studioMoments.count(f)) {
            const qp::Bitmap shot = shoot("intro_studio_" + std::to_string(f));
            if (f == 305) qtest::expectMatchesGolden(shot, "intro_studio_logo");
        }
        frame();
    }
}

// The studio clip on its own: the scripts of its first and last frames.
TEST(ZeloIntroClip, FrameScriptsClearTheFlagOnFrame1AndSetItAndStopOnFrame350) {
    qp::Stage stage(320, 480);
    auto clip = std::make_shared<ZeloIntroMC>();
    stage.addChild(clip);
    clip->animationDone = true;
    stage.advanceFrame(16);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->animationDone);
    for (int i = 1; i < 349; ++i) stage.advanceFrame(16);
    EXPECT_EQ(clip->currentFrame(), 349);
    EXPECT_FALSE(clip->animationDone);
    stage.advanceFrame(16);
    EXPECT_EQ(clip->currentFrame(), 350);
    EXPECT_TRUE(clip->animationDone);
    EXPECT_FALSE(clip->isPlaying());
    for (int i = 0; i < 5; ++i) stage.advanceFrame(16);
    EXPECT_EQ(clip->currentFrame(), 350);
    clip->gotoAndPlay(1);
    stage.advanceFrame(16);
    EXPECT_FALSE(clip->animationDone);
}

}  // namespace
