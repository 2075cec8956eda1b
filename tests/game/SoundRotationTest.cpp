#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_static/ZL_Sound.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/runtime/SoundSetup.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "support/GameReset.h"

namespace {

using End = qp::SoundLogEntry::End;

const char* const EFFECTS[] = {"click",   "dig1",         "dig2",          "build",           "explosion",
                               "popup",   "coin",         "buy",           "denied",          "enchanceMove",
                               "enchanceMove2", "enchanceComplete", "cring"};

// The draw the sound service makes, int(random x 10000) mod `mod`, for a seed.
int drawFor(uint64_t seed, int mod) {
    qp::Random::seed(seed);
    return qp::toInt32(qp::Random::next() * 10000) % mod;
}

// Seeds the random source so that its next draw mod `mod` is `wanted`.
void seedForDraw(int wanted, int mod) {
    for (uint64_t s = 1; s < 10000; ++s) {
        if (drawFor(s, mod) == wanted) {
            qp::Random::seed(s);
            return;
        }
    }
    FAIL() << "no seed draws " << wanted << " mod " << mod;
}

// The virtual mixer with the four tracks and every effect defined, installed
// as the process-wide system; the sound statics back at their start values.
class SoundRotation : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        m_savedSeed = qp::Random::currentSeed();
        ZL_Sound::reset();
        install(4000);
    }
    void TearDown() override {
        ZL_Sound::reset();
        qp::installSoundSystem(nullptr);
        qp::Random::seed(m_savedSeed);
        qtest::resetGameSingletons();
    }

    void install(double trackMs) {
        ZL_Sound::reset();
        m_mixer = std::make_shared<qp::VirtualSoundSystem>();
        for (const char* track : ZL_Sound::TRACK_NAMES) m_mixer->defineSound(track, trackMs, qp::SoundKind::Music);
        for (const char* effect : EFFECTS) m_mixer->defineSound(effect, 500);
        qp::installSoundSystem(m_mixer);
    }

    // One frame in the runtime's order: the game (and with it the fade)
    // first, then the mixer, whose notices arrive after the game's update.
    void frame(int ms) {
        ZL_Sound::update(ms);
        m_mixer->update(ms);
    }
    void frames(int totalMs, int frameMs = 100) {
        for (int t = 0; t < totalMs; t += frameMs) frame(frameMs);
    }

    std::vector<qp::SoundLogEntry> music() const {
        std::vector<qp::SoundLogEntry> entries;
        for (const auto& e : m_mixer->log())
            if (e.name.rfind("Music", 0) == 0) entries.push_back(e);
        return entries;
    }

    // Starts the rotation on track 0 and plays it twice, so the fade has just
    // begun; the log then holds only those two playbacks.
    void startFade() {
        m_mixer->clearLog();
        seedForDraw(0, ZL_Sound::TRACK_COUNT);
        ZL_Sound::playBackgroundMusic();
        m_mixer->update(2 * m_mixer->soundLength("Music1"));
        ASSERT_TRUE(ZL_Sound::isFading());
        ASSERT_EQ(music().size(), 2u);
    }

    std::shared_ptr<qp::VirtualSoundSystem> m_mixer;
    uint64_t m_savedSeed = 0;
};

TEST_F(SoundRotation, TracksRotateFromTheRandomFirstOneTwiceThenFading) {
    struct Case {
        int first;
        double trackMs;  // shorter than the fade: the faded play ends on its own
    };
    const Case cases[] = {{0, 4000}, {1, 4000}, {2, 1000}, {3, 4000}, {3, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + ", track " + std::to_string(c.trackMs) + " ms");
        install(c.trackMs);
        seedForDraw(c.first, ZL_Sound::TRACK_COUNT);
        ZL_Sound::playBackgroundMusic();
        EXPECT_EQ(ZL_Sound::musicChoice, c.first);
        ASSERT_TRUE(ZL_Sound::musicTransform);
        EXPECT_EQ(ZL_Sound::musicTransform->volume, 0.5);

        const int cycles = 5;  // more than four, to see the wrap
        frames(cycles * (2 * static_cast<int>(c.trackMs) + 3000) + 200);
        std::vector<qp::SoundLogEntry> log = music();
        ASSERT_GE(log.size(), 2u * cycles + 1);
        for (int i = 0; i < cycles; ++i) {
            SCOPED_TRACE("cycle " + std::to_string(i));
            const std::string track = ZL_Sound::TRACK_NAMES[(c.first + i) % 4];
            const auto& twice = log[2 * i];
            const auto& fading = log[2 * i + 1];
            const auto& next = log[2 * i + 2];
            EXPECT_EQ(twice.name, track);
            EXPECT_EQ(twice.loops, 2);
            EXPECT_EQ(twice.volume, 0.5);
            EXPECT_EQ(twice.end, End::Completed);
            EXPECT_EQ(fading.name, track);
            EXPECT_EQ(fading.loops, 1);
            EXPECT_EQ(fading.volume, 0.5);
            EXPECT_EQ(fading.startMs, twice.endMs);
            // Only the new track is heard once the fade is over.
            if (c.trackMs > 3000) {
                EXPECT_LT(fading.finalVolume, 0.5 * 200 / 3000);
                EXPECT_EQ(fading.end, End::Stopped);
                EXPECT_EQ(next.startMs, fading.endMs);
            } else {
                EXPECT_EQ(fading.end, End::Completed);
                EXPECT_GE(next.startMs, fading.endMs);
            }
            EXPECT_EQ(next.name, ZL_Sound::TRACK_NAMES[(c.first + i + 1) % 4]);
        }
        EXPECT_EQ(m_mixer->activeCount(), 1);
    }
}

TEST_F(SoundRotation, FadeStepsFromThePlayersLevelToSilenceOver3000Ms) {
    for (double level : {0.5, 1.0, 0.3, 0.0}) {
        SCOPED_TRACE("level " + std::to_string(level));
        install(4000);
        ZL_Sound::musicLevel = level;
        startFade();
        EXPECT_EQ(music().back().volume, level);  // the third play starts at the level

        struct Step {
            int elapsed;
            double fraction;  // of the level, after the step
        };
        for (Step s : {Step{1, 2999.0 / 3000}, Step{299, 0.9}, Step{1200, 0.5}, Step{1499, 1.0 / 3000}}) {
            ZL_Sound::update(s.elapsed);
            EXPECT_NEAR(ZL_Sound::musicTransform->volume, level * s.fraction, 1e-12);
            EXPECT_NEAR(ZL_Sound::musicChannel->volume(), level * s.fraction, 1e-12);
            EXPECT_EQ(ZL_Sound::musicLevel, level);  // a save now keeps the player's level
            EXPECT_TRUE(ZL_Sound::isFading());
        }
        ASSERT_EQ(music().size(), 2u);

        ZL_Sound::update(1);
        EXPECT_FALSE(ZL_Sound::isFading());
        std::vector<qp::SoundLogEntry> log = music();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[1].end, End::Stopped);
        EXPECT_NEAR(log[1].finalVolume, level / 3000, 1e-12);
        EXPECT_EQ(log[2].name, "Music2");
        EXPECT_EQ(log[2].loops, 2);
        EXPECT_EQ(log[2].volume, level);
        EXPECT_EQ(ZL_Sound::musicChoice, 1);
        EXPECT_EQ(ZL_Sound::musicTransform->volume, level);
    }
}

TEST_F(SoundRotation, SliderMovedDuringAFadeSetsTheNextTracksLevel) {
    startFade();
    ZL_Sound::update(600);
    // What the options screen's slider does.
    ZL_Sound::musicLevel = 0.2;
    ZL_Sound::musicTransform->volume = ZL_Sound::musicLevel;
    ZL_Sound::applyMusicTransform();
    EXPECT_EQ(ZL_Sound::musicChannel->volume(), 0.2);

    // The fade goes on from where it started.
    ZL_Sound::update(900);
    EXPECT_NEAR(ZL_Sound::musicChannel->volume(), 0.25, 1e-12);
    // One long frame ends it at once.
    ZL_Sound::update(5000);
    EXPECT_FALSE(ZL_Sound::isFading());
    EXPECT_EQ(music().back().name, "Music2");
    EXPECT_EQ(music().back().volume, 0.2);
    EXPECT_EQ(ZL_Sound::musicLevel, 0.2);
}

TEST_F(SoundRotation, FadeStartsFromThePlayersLevelWhateverTheSettingWas) {
    seedForDraw(0, ZL_Sound::TRACK_COUNT);
    ZL_Sound::playBackgroundMusic();
    // Muted while an advertisement runs, as the second play ends.
    ZL_Sound::musicTransform->volume = 0;
    ZL_Sound::applyMusicTransform();
    m_mixer->update(8000);
    ASSERT_TRUE(ZL_Sound::isFading());
    EXPECT_EQ(music().back().volume, 0);  // the third play starts with the setting
    ZL_Sound::update(300);
    EXPECT_NEAR(ZL_Sound::musicChannel->volume(), 0.45, 1e-12);
}

TEST_F(SoundRotation, FadePausesWhileTheFrameLoopDoesNotRun) {
    startFade();
    ZL_Sound::update(1500);
    // Mixer time alone does not move the fade.
    m_mixer->update(2000);
    EXPECT_TRUE(ZL_Sound::isFading());
    EXPECT_NEAR(ZL_Sound::musicChannel->volume(), 0.25, 1e-12);
    ASSERT_EQ(music().size(), 2u);
    EXPECT_EQ(music().back().end, End::Playing);

    ZL_Sound::update(1499);
    EXPECT_TRUE(ZL_Sound::isFading());
    ZL_Sound::update(1);
    EXPECT_FALSE(ZL_Sound::isFading());
    EXPECT_EQ(music().size(), 3u);
}

TEST_F(SoundRotation, APlaybackThatCannotStartStopsTheRotation) {
    // Both music channels taken: the first start gets nothing.
    auto blockA = m_mixer->play("Music3", 1, 100);
    auto blockB = m_mixer->play("Music4", 1, 100);
    ASSERT_TRUE(blockA && blockB);
    ZL_Sound::playBackgroundMusic();
    EXPECT_FALSE(ZL_Sound::musicChannel);
    frames(20000);
    EXPECT_EQ(music().size(), 2u);
    EXPECT_FALSE(ZL_Sound::isFading());

    // Started again with channels free, it runs; a next track that cannot
    // play ends it after the fade.
    blockA->stop();
    blockB->stop();
    m_mixer->defineSound("Music2", 0, qp::SoundKind::Music);
    startFade();
    frames(3000);
    EXPECT_FALSE(ZL_Sound::isFading());
    EXPECT_FALSE(ZL_Sound::musicChannel);
    EXPECT_EQ(ZL_Sound::musicChoice, 1);
    const size_t heard = music().size();
    frames(30000);
    EXPECT_EQ(music().size(), heard);
    EXPECT_EQ(m_mixer->activeCount(), 0);
}

TEST_F(SoundRotation, StartingAgainStopsTheMusicAndMakesANewSetting) {
    startFade();
    ZL_Sound::update(1000);
    auto oldTransform = ZL_Sound::musicTransform;
    ZL_Sound::musicLevel = 0.8;
    seedForDraw(2, ZL_Sound::TRACK_COUNT);
    ZL_Sound::playBackgroundMusic();
    EXPECT_NE(ZL_Sound::musicTransform, oldTransform);
    EXPECT_EQ(ZL_Sound::musicTransform->volume, 0.8);
    EXPECT_FALSE(ZL_Sound::isFading());
    std::vector<qp::SoundLogEntry> log = music();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].end, End::Stopped);
    EXPECT_EQ(log[2].name, "Music3");
    EXPECT_EQ(log[2].volume, 0.8);
    EXPECT_EQ(m_mixer->activeCount(), 1);
    // The old fade is gone: the new track plays its two rounds in full.
    frames(7900);
    EXPECT_EQ(music().size(), 3u);
    frames(200);
    EXPECT_EQ(music().size(), 4u);
}

TEST_F(SoundRotation, EffectsPlayOnceEachWithTheEffectsSetting) {
    const struct {
        void (*play)();
        const char* asset;
    } cases[] = {
        {ZL_Sound::playClickSfx, "click"},
        {ZL_Sound::playBuildSfx, "build"},
        {ZL_Sound::playExplosionSfx, "explosion"},
        {ZL_Sound::playPopupSfx, "popup"},
        {ZL_Sound::playCoinSfx, "coin"},
        {ZL_Sound::playBuySfx, "buy"},
        {ZL_Sound::playDeniedSfx, "denied"},
        {ZL_Sound::playEnchanceMoveSfx, "enchanceMove"},
        {ZL_Sound::playEnchanceMove2Sfx, "enchanceMove2"},
        {ZL_Sound::playEnchanceCompleteSfx, "enchanceComplete"},
        {ZL_Sound::playCringSfx, "cring"},
    };
    ZL_Sound::sfxTransform->volume = 0.35;
    ZL_Sound::sfxLevel = 0.1;  // the level reaches playbacks only through the setting
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        m_mixer->clearLog();
        c.play();
        ASSERT_EQ(m_mixer->log().size(), 1u);
        EXPECT_EQ(m_mixer->log()[0].name, c.asset);
        EXPECT_EQ(m_mixer->log()[0].loops, 1);
        EXPECT_EQ(m_mixer->log()[0].volume, 0.35);
    }

    m_mixer->stopAll();
    for (int i = 0; i < 3; ++i) ZL_Sound::playClickSfx();
    EXPECT_EQ(m_mixer->activeCount(), 3);  // overlapping, none cut off
    m_mixer->update(500);
    EXPECT_EQ(m_mixer->activeCount(), 0);

    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const char* expected = drawFor(seed, 2) == 0 ? "dig1" : "dig2";
        qp::Random::seed(seed);
        m_mixer->clearLog();
        ZL_Sound::playDigSfx();
        ASSERT_EQ(m_mixer->log().size(), 1u);
        EXPECT_EQ(m_mixer->log()[0].name, expected) << "seed " << seed;
        EXPECT_EQ(m_mixer->log()[0].volume, 0.35);
    }
}

TEST_F(SoundRotation, SaveAndLoadSfxVolumeRestoreTheLevelOnly) {
    ZL_Sound::loadSfxVolume();  // nothing remembered yet
    EXPECT_EQ(ZL_Sound::sfxLevel, 0);

    ZL_Sound::sfxLevel = 0.4;
    ZL_Sound::saveSfxVolume();
    EXPECT_EQ(ZL_Sound::sfxLevel, 0);
    ZL_Sound::sfxLevel = 0.9;  // a loaded game's level in between
    ZL_Sound::loadSfxVolume();
    EXPECT_EQ(ZL_Sound::sfxLevel, 0.4);
    EXPECT_EQ(ZL_Sound::sfxTransform->volume, 0.7);
}

TEST_F(SoundRotation, WithoutASoundSystemEveryCallDoesNothing) {
    startFade();
    qp::installSoundSystem(nullptr);
    ZL_Sound::update(5000);  // a fade left running does not move on
    EXPECT_TRUE(ZL_Sound::isFading());

    ZL_Sound::reset();
    qp::Random::seed(7);
    ZL_Sound::playBackgroundMusic();
    ZL_Sound::update(100);
    ZL_Sound::playDigSfx();
    ZL_Sound::playClickSfx();
    EXPECT_FALSE(ZL_Sound::musicChannel);
    EXPECT_FALSE(ZL_Sound::musicTransform);
    // No draw was taken from the shared random source.
    const double next = qp::Random::next();
    qp::Random::seed(7);
    EXPECT_EQ(next, qp::Random::next());
}

}  // namespace
