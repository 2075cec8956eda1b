/*
 * Checks sound playback on a virtual mixer moved by the times passed to update, on the
 * process-wide system that timeline clips and the runtime use, and on SDL_mixer in real wall time.
 * Tests start a sound with play, hang a notice on the returned channel, let time pass and compare
 * notices, positions and the mixer's log. With SDL_mixer a playback ends on the audio thread and
 * its report is queued, so the notice comes when the main-thread queue is drained or update runs.
 * The installed system, the clock and the settings are process-wide state, which has to be put
 * back after use.
 */
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/display/Stage.h"
#include "qp/overlay/TimelineClip.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/runtime/SoundSetup.h"
#include "qp/sound/SdlMixerSoundSystem.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/sound/WavInfo.h"

namespace {

using qp::SoundChannel;
using qp::SoundKind;
using qp::SoundLogEntry;
using qp::SoundSystem;
using qp::VirtualSoundSystem;

namespace fs = std::filesystem;

// Each name serves both as the lookup name in a mixer and as the file name, without ".wav", in the
// assets' sounds folder, so a renamed asset has to be renamed here too.
constexpr const char* kEffectNames[] = {"build", "buy", "click", "coin", "cring", "denied", "dig1", "dig2",
                                        "enchanceComplete", "enchanceMove", "enchanceMove2", "explosion", "popup"};
constexpr const char* kMusicNames[] = {"Music1", "Music2", "Music3", "Music4"};

// Writes the low byte first, as RIFF files store numbers, whatever the byte order of the host.
// put32 builds on it by writing the low half before the high half.
void put16(std::FILE* f, uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}
void put32(std::FILE* f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xFFFF));
    put16(f, static_cast<uint16_t>(v >> 16));
}

// A quiet 16-bit mono tone. `claimedBytes` overrides the data chunk's size
// field (0: the true size); `extraChunk` puts an odd-sized chunk before the
// format, as some editors do.
std::string writeTestWav(const std::string& fileName, int ms, int rate = 44100, uint32_t claimedBytes = 0,
                         bool extraChunk = false) {
    // One folder per process: ctest runs the tests of this file side by side,
    // and one must never read a file another is still writing.
    const fs::path dir = fs::path(::testing::TempDir()) / ("quarvel-wav-" + std::to_string(::getpid()));
    // Taking an error code keeps a failure here from throwing; a missing folder then shows up as a
    // failed fopen below.
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = (dir / fileName).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT_NE returns without a value and so cannot be used in a function that returns a string;
    // the check is followed by an explicit return instead.
    EXPECT_NE(f, nullptr) << path;
    if (!f) return path;
    // The product is taken in 64 bits because 44100 * ms passes the int range after about 48
    // seconds. The division drops a part frame: 22050 Hz for 250 ms gives 5512 frames, or 249.98
    // ms, so length checks need a small tolerance.
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * ms / 1000);
    const uint32_t bytes = frames * 2;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The extra chunk adds 8 of header, 3 of content and 1 pad byte,
    // which is 12.
    put32(f, 36 + bytes + (extraChunk ? 12 : 0));
    std::fwrite("WAVE", 1, 4, f);
    if (extraChunk) {
        std::fwrite("LIST", 1, 4, f);
        // The size field holds 3, without the pad byte, so a reader has to round it up to 4 itself
        // to find the next chunk.
        put32(f, 3);
        std::fwrite("abc\0", 1, 4, f);  // 3 bytes and the pad byte
    }
    std::fwrite("fmt ", 1, 4, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, static_cast<uint32_t>(rate));
    // Bytes per second: one channel of 2-byte samples makes it twice the sample rate. The next
    // field, 2, is the size of one frame.
    put32(f, static_cast<uint32_t>(rate) * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    // Only this field takes the claimed size; the RIFF size and the samples written below keep to
    // the true one.
    put32(f, claimedBytes ? claimedBytes : bytes);
    for (uint32_t i = 0; i < frames; ++i)
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))));
    std::fclose(f);
    return path;
}

// --- The virtual mixer --------------------------------------------------

class VirtualSound : public ::testing::Test {
protected:
    // The expected times in the tests follow from these lengths, so changing one here moves them:
    // "short" started at 500 has to end at 600, for example.
    VirtualSound() {
        mixer.defineSound("tone", 1000);
        mixer.defineSound("short", 100);
        mixer.defineSound("mid", 200);
        mixer.defineSound("long", 300);
        mixer.defineSound("song", 1000, SoundKind::Music);
    }
    // Frames of a fixed length until `ms` of mixer time have passed.
    void runFrames(double ms, double frame) {
        // The end is fixed before the loop, so the sum of the updates is `ms` whatever the frame
        // length. The 1e-9 keeps rounding from dropping the last full frame.
        const double end = mixer.nowMs() + ms;
        while (mixer.nowMs() + frame <= end + 1e-9) mixer.update(frame);
        // Plays out the part frame that is left: 1000 ms in frames of 16 is 62 updates, or 992 ms,
        // and then one of 8.
        if (end - mixer.nowMs() > 1e-9) mixer.update(end - mixer.nowMs());
    }

    VirtualSoundSystem mixer;
};

struct RepeatCase {
    // A loop count of 0 plays the sound once, the same as 1, so the expected end is the length
    // times max(1, loops).
    double lengthMs;
    int loops;
    double frameMs;
};

TEST_F(VirtualSound, RepeatedPlaybackCompletesAtExactlyItsLengthTimesItsRepeats) {
    // Frame lengths that do not divide the sound, and one update that
    // jumps far past the end: the notice still comes at the exact moment.
    const RepeatCase cases[] = {
        {1000, 2, 16}, {1234.5, 3, 100.0 / 3}, {50, 1, 5000}, {977, 2, 17}, {20, 0 /* once */, 7},
    };
    for (const RepeatCase& c : cases) {
        VirtualSoundSystem m;
        m.defineSound("s", c.lengthMs);
        auto ch = m.play("s", 1, c.loops);
        ASSERT_NE(ch, nullptr);
        std::vector<double> notices;
        // The time is read inside the notice, where the mixer's clock has to stand at the end of
        // the playback and not at the end of the update. With a 50 ms sound and one update of
        // 5000, it must read 50.
        ch->onComplete([&] { notices.push_back(m.nowMs()); });
        const double expected = c.lengthMs * std::max(1, c.loops);
        // Running 200 ms past the expected end gives a wrong second notice the chance to show up
        // in the count.
        const double end = expected + 200;
        while (m.nowMs() < end) m.update(c.frameMs);
        ASSERT_EQ(notices.size(), 1u) << c.lengthMs << " x" << c.loops;
        EXPECT_NEAR(notices[0], expected, 1e-6) << c.lengthMs << " x" << c.loops;
        EXPECT_FALSE(ch->isPlaying());
        // A finished playback reports the full length of one play, neither 0 nor the sum of its
        // repeats.
        EXPECT_DOUBLE_EQ(ch->position(), c.lengthMs);
        ASSERT_EQ(m.log().size(), 1u);
        EXPECT_EQ(m.log()[0].end, SoundLogEntry::End::Completed);
        EXPECT_NEAR(m.log()[0].endMs, expected, 1e-6);
        EXPECT_EQ(m.log()[0].loops, std::max(1, c.loops));
    }
}

TEST_F(VirtualSound, PositionRestartsWithEachRepeat) {
    auto ch = mixer.play("tone", 1, 2);
    runFrames(400, 16);
    EXPECT_NEAR(ch->position(), 400, 1e-6);
    runFrames(1000, 16);  // 1400 ms in: 400 ms into the second play
    EXPECT_NEAR(ch->position(), 400, 1e-6);
    EXPECT_TRUE(ch->isPlaying());
}

TEST_F(VirtualSound, NoticesComeInEndOrderEachAtItsOwnMoment) {
    std::vector<std::string> order;
    std::vector<double> at;
    for (const char* name : {"long", "short", "mid"}) {
        auto ch = mixer.play(name, 1, 1);
        // The name is captured by value because the loop variable is gone when the notice runs;
        // the two vectors outlive the update and are taken by reference.
        ch->onComplete([&, name] {
            order.push_back(name);
            at.push_back(mixer.nowMs());
        });
    }
    mixer.update(1000);  // one update covers all three ends
    EXPECT_EQ(order, (std::vector<std::string>{"short", "mid", "long"}));
    EXPECT_EQ(at, (std::vector<double>{100, 200, 300}));
    EXPECT_DOUBLE_EQ(mixer.nowMs(), 1000);
    EXPECT_EQ(mixer.activeCount(), 0);
}

TEST_F(VirtualSound, SameMomentEndsGoInStartOrder) {
    std::vector<int> order;
    // Equal end times are settled by the order of the play calls, which the stop test further down
    // relies on as well.
    for (int i = 0; i < 4; ++i) mixer.play("short", 1, 1)->onComplete([&order, i] { order.push_back(i); });
    mixer.update(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VirtualSound, PlaybackStartedFromANoticeStartsWhereTheOldOneEnded) {
    // The music pattern: a track twice, then its opening once more from the
    // notice. The follow-up starts at exactly 2000 ms however the frames fall.
    std::shared_ptr<SoundChannel> follow;
    auto first = mixer.play("song", 0.5, 2);
    // This calls play from inside update, so the mixer must allow its list of playbacks to grow
    // while it delivers notices. Of the 2500 ms, 2000 go to the two plays of "song", which leaves
    // the follow-up at position 500.
    first->onComplete([&] { follow = mixer.play("song", 0.5, 1); });
    runFrames(2500, 16);
    ASSERT_NE(follow, nullptr);
    ASSERT_EQ(mixer.log().size(), 2u);
    EXPECT_DOUBLE_EQ(mixer.log()[1].startMs, 2000);
    EXPECT_NEAR(follow->position(), 500, 1e-6);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(follow->isPlaying());
}

TEST_F(VirtualSound, AnExplicitStopNeverGivesANotice) {
    int notices = 0;
    auto count = [&] { ++notices; };

    auto mid = mixer.play("tone", 1, 2);
    mid->onComplete(count);
    runFrames(500, 16);
    mid->stop();
    mid->stop();  // twice does nothing more

    for (const char* name : {"long", "tone"}) mixer.play(name, 1, 1)->onComplete(count);
    mixer.stopAll();

    // Two playbacks end at the same moment and the first one's notice stops
    // the second: the second ended too, but was stopped before its notice.
    auto a = mixer.play("short", 1, 1);
    auto b = mixer.play("short", 1, 1);
    // `a` was started first and so gets its notice first, while `b`, due at the same time, still
    // waits for its own. Stopping `b` here has to cancel that waiting notice.
    a->onComplete([&] { b->stop(); });
    b->onComplete(count);
    runFrames(2000, 16);

    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(mid->isPlaying());
    // Position and log entry stay at the moment of the stop, although 2000 ms more have passed on
    // the mixer since then.
    EXPECT_NEAR(mid->position(), 500, 1e-6);
    EXPECT_EQ(mixer.log()[0].end, SoundLogEntry::End::Stopped);
    EXPECT_NEAR(mixer.log()[0].endMs, 500, 1e-6);
    // `b` started at 500 and ran its 100 ms, so its entry ends at 600, yet it counts as stopped
    // because the stop came before its notice.
    EXPECT_EQ(mixer.log().back().end, SoundLogEntry::End::Stopped);  // `b`
    EXPECT_NEAR(mixer.log().back().endMs, 600, 1e-6);
    EXPECT_EQ(mixer.activeCount(), 0);
}

TEST_F(VirtualSound, VolumeChangesWhilePlayingAndIsClamped) {
    struct Case {
        double set, expected;
    };
    // Values outside 0 to 1 go to the nearer limit. NaN compares false with everything, so plain
    // limit checks would let it through; it has to come out as 0.
    const Case cases[] = {{0.25, 0.25}, {0, 0}, {1, 1}, {-0.5, 0}, {3, 1}, {std::nan(""), 0}};
    auto ch = mixer.play("tone", 0.7, 1);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.7);
    for (const Case& c : cases) {
        ch->setVolume(c.set);
        EXPECT_DOUBLE_EQ(ch->volume(), c.expected) << c.set;
    }
    ch->setVolume(0.4);
    runFrames(100, 16);
    EXPECT_TRUE(ch->isPlaying());
    // The log keeps the volume given at the start apart from the last one set, so a fade does not
    // overwrite the first.
    EXPECT_DOUBLE_EQ(mixer.log()[0].volume, 0.7);
    EXPECT_DOUBLE_EQ(mixer.log()[0].finalVolume, 0.4);
    EXPECT_DOUBLE_EQ(mixer.play("tone", 5, 1)->volume(), 1);
}

TEST_F(VirtualSound, FortyOverlappingEffectsAllPlayAndEnd) {
    std::vector<std::shared_ptr<SoundChannel>> channels;
    int notices = 0;
    for (int i = 0; i < 40; ++i) {
        auto ch = mixer.play(i % 2 ? "long" : "short", 0.7, 1);
        ASSERT_NE(ch, nullptr) << "effect " << i;
        ch->onComplete([&] { ++notices; });
        channels.push_back(ch);
        mixer.update(2);  // each starts a little after the one before, all overlap
    }
    // The starts are 2 ms apart, so mixer time is now 80 and the first "short" still has 20 ms to
    // go. The last "long" began at 78 and ends at 378, well within the 400 ms that follow.
    EXPECT_EQ(mixer.activeCount(), 40);
    runFrames(400, 16);
    EXPECT_EQ(notices, 40);
    EXPECT_EQ(mixer.activeCount(), 0);
}

TEST_F(VirtualSound, NoChannelWhenTheKindIsFullOrTheNameIsUnknown) {
    std::vector<std::shared_ptr<SoundChannel>> kept;
    for (int i = 0; i < SoundSystem::EFFECT_CHANNELS; ++i) {
        // Not kept by the caller: the mixer holds running playbacks itself.
        ASSERT_NE(mixer.play("tone", 1, 1), nullptr) << i;
    }
    EXPECT_EQ(mixer.play("short", 1, 1), nullptr);
    // Music has channels of its own that effects cannot take.
    auto song = mixer.play("song", 1, 1);
    ASSERT_NE(song, nullptr);
    // With `song` this takes both music channels, so the next play gets null until `song` is
    // stopped.
    ASSERT_NE(mixer.play("song", 1, 1), nullptr);
    EXPECT_EQ(mixer.play("song", 1, 1), nullptr);
    song->stop();
    EXPECT_NE(mixer.play("song", 1, 1), nullptr);

    EXPECT_EQ(mixer.play("nothing-by-this-name", 1, 1), nullptr);
    // A sound of no length can be defined but not played. Stopping everything first shows that the
    // null comes from the length and not from a full pool.
    mixer.defineSound("empty", 0);
    mixer.stopAll();
    EXPECT_EQ(mixer.play("empty", 1, 1), nullptr);
    EXPECT_NE(mixer.play("short", 1, 1), nullptr);  // the pool is free again
}

TEST_F(VirtualSound, PauseHoldsWhatRunsAndNotWhatStartsLater) {
    auto held = mixer.play("tone", 1, 1);
    runFrames(300, 16);
    mixer.pauseAll();
    // pauseAll holds the playbacks that exist at the call; it is not a mode, so one started
    // afterwards runs and gives its notice while the other stays at 300.
    auto fresh = mixer.play("short", 1, 1);
    bool freshDone = false;
    fresh->onComplete([&] { freshDone = true; });
    runFrames(5000, 16);
    EXPECT_TRUE(freshDone);
    EXPECT_NEAR(held->position(), 300, 1e-6);
    EXPECT_TRUE(held->isPlaying());
    mixer.resumeAll();
    // 300 ms before the pause and 699 after it make 999 of 1000, so the sound must still be
    // playing; the 2 ms that follow take it over the end. The paused 5000 ms count for nothing.
    runFrames(699, 16);
    EXPECT_TRUE(held->isPlaying());
    runFrames(2, 16);
    EXPECT_FALSE(held->isPlaying());
}

TEST_F(VirtualSound, ReloadingANameStopsItsPlaybacksQuietly) {
    auto ch = mixer.play("tone", 1, 1);
    bool noticed = false;
    ch->onComplete([&] { noticed = true; });
    // Defining a name again replaces its length and ends its running playbacks as a stop would, so
    // the notice hung on the old one is dropped.
    mixer.defineSound("tone", 50);
    runFrames(2000, 16);
    EXPECT_FALSE(noticed);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(mixer.soundLength("tone"), 50);
}

TEST_F(VirtualSound, LogKeepsTheLatestEntriesWithinItsLimit) {
    mixer.setLogLimit(3);
    auto first = mixer.play("tone", 1, 1);
    for (int i = 0; i < 5; ++i) mixer.play("short", 1, 1);
    ASSERT_EQ(mixer.log().size(), 3u);
    // Ids count up from 1 in the order of play: "tone" is 1 and the five "short" ones are 2 to 6.
    // A limit of 3 leaves 4, 5 and 6.
    EXPECT_EQ(mixer.log().front().id, 4);
    EXPECT_EQ(mixer.log().back().id, 6);
    // A playback whose entry was dropped still plays and ends normally.
    first->setVolume(0.1);
    runFrames(1000, 16);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(mixer.log().back().end, SoundLogEntry::End::Completed);
}

// --- WAV headers and the generated assets -------------------------------

TEST(WavInfoTest, ReadsLengthsAndRefusesWhatIsNotAWav) {
    qp::WavInfo info;
    std::string err;
    ASSERT_TRUE(qp::readWavInfo(writeTestWav("len250.wav", 250, 22050), info, &err)) << err;
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_NEAR(info.lengthMs(), 250, 0.05);

    // A chunk before the format, padded to even length, is skipped.
    ASSERT_TRUE(qp::readWavInfo(writeTestWav("extra.wav", 100, 44100, 0, true), info, &err)) << err;
    EXPECT_NEAR(info.lengthMs(), 100, 0.05);

    // A size field that claims more than the file holds: what is there counts.
    ASSERT_TRUE(qp::readWavInfo(writeTestWav("streamed.wav", 100, 44100, 0xFFFFFFFFu), info, &err)) << err;
    EXPECT_NEAR(info.lengthMs(), 100, 0.05);

    const std::string text = (fs::path(::testing::TempDir()) / "not-a-wav.wav").string();
    std::FILE* f = std::fopen(text.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The file opens with the right RIFF tag but names another form type, so checking the first
    // four bytes alone would accept it.
    std::fputs("RIFF....AVI LIST", f);
    std::fclose(f);
    for (const std::string& bad : {text, std::string("/nonexistent/sound.wav")}) {
        err.clear();
        EXPECT_FALSE(qp::readWavInfo(bad, info, &err)) << bad;
        // Both refusals, for wrong content and for a file that cannot be opened, have to name the
        // path in the message.
        EXPECT_NE(err.find(bad), std::string::npos) << err;
    }
}

TEST(SoundAssets, GeneratedSoundsLoadUnderTheirNamesWithTheirKinds) {
    VirtualSoundSystem mixer;
    std::string err;
    ASSERT_TRUE(qp::loadSoundAssets(mixer, QUARVEL_ASSET_DIR, &err)) << err;
    for (const char* name : kEffectNames) {
        EXPECT_GT(mixer.soundLength(name), 0) << name;
        qp::WavInfo info;
        ASSERT_TRUE(qp::readWavInfo(std::string(QUARVEL_ASSET_DIR) + "/sounds/" + name + ".wav", info, &err));
        // The virtual mixer takes its length from the WAV header unchanged, so the two are
        // compared exactly; the SDL_mixer test below needs a tolerance.
        EXPECT_DOUBLE_EQ(mixer.soundLength(name), info.lengthMs()) << name;
    }
    for (const char* name : kMusicNames) EXPECT_GT(mixer.soundLength(name), 1000) << name;
    // Music went to the music channels: a full effect pool does not block it.
    for (int i = 0; i < SoundSystem::EFFECT_CHANNELS; ++i) ASSERT_NE(mixer.play("click", 1, 1), nullptr);
    EXPECT_NE(mixer.play("Music1", 1, 2), nullptr);

    VirtualSoundSystem empty;
    err.clear();
    EXPECT_FALSE(qp::loadSoundAssets(empty, "/nonexistent-assets", &err));
    EXPECT_NE(err.find("/nonexistent-assets"), std::string::npos) << err;
}

// --- The process-wide system --------------------------------------------

class InstalledSound : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that breaks off leaves neither its mixer nor
    // its manual clock to the next one.
    void TearDown() override {
        qp::installSoundSystem(nullptr);
        qp::setClock(std::make_shared<qp::SystemClock>());
    }
};

TEST_F(InstalledSound, TimelineClipSoundsPlayOnTheInstalledSystem) {
    auto mixer = std::make_shared<VirtualSoundSystem>();
    mixer->defineSound("chime", 100);
    qp::installSoundSystem(mixer);
    EXPECT_EQ(SoundSystem::current(), mixer.get());

    qp::Stage stage(64, 64);
    auto clip = std::make_shared<qp::TimelineClip>();
    clip->addFrameSound(1, "chime");
    clip->setTotalFrames(3);
    stage.addChild(clip);
    stage.advanceFrame(16);
    ASSERT_EQ(mixer->log().size(), 1u);
    EXPECT_EQ(mixer->log()[0].name, "chime");
    EXPECT_DOUBLE_EQ(mixer->log()[0].volume, 1);
    EXPECT_EQ(mixer->log()[0].loops, 1);

    qp::installSoundSystem(nullptr);
    EXPECT_EQ(SoundSystem::current(), nullptr);
    clip->gotoAndPlay(1);
    stage.advanceFrame(16);
    stage.advanceFrame(16);
    stage.advanceFrame(16);  // frame 1 again, with nothing installed
    // The test's own pointer keeps the mixer alive after it is uninstalled, so its log can show
    // that the clip sent nothing more to it.
    EXPECT_EQ(mixer->log().size(), 1u);
}

TEST_F(InstalledSound, TheRuntimeAdvancesTheSystemByFrameTime) {
    auto clock = std::make_shared<qp::ManualClock>();
    // With a manual clock, frame time is exactly what advance adds, so the sums below do not
    // depend on the speed of the machine.
    qp::setClock(clock);
    qp::Runtime runtime;
    std::string err;
    ASSERT_TRUE(runtime.init(qp::RuntimeOptions{.width = 32, .height = 32, .headless = true}, &err)) << err;
    auto mixer = std::make_shared<VirtualSoundSystem>();
    mixer->defineSound("s", 100);
    qp::installSoundSystem(mixer);
    runtime.start();
    bool done = false;
    // Two plays of 100 ms end at 200. Twelve frames of 16 reach 192, just short of it, and the
    // thirteenth reaches 208.
    mixer->play("s", 1, 2)->onComplete([&] { done = true; });
    for (int i = 0; i < 12; ++i) {
        clock->advance(16);
        runtime.runFrame();
    }
    EXPECT_DOUBLE_EQ(mixer->nowMs(), 192);
    EXPECT_FALSE(done);
    clock->advance(16);
    runtime.runFrame();
    EXPECT_TRUE(done);
    // The clock still moves by 500 after this, but the mixer has to stay at 208.
    runtime.stop();  // no frames, no sound time
    clock->advance(500);
    runtime.runFrame();
    EXPECT_DOUBLE_EQ(mixer->nowMs(), 208);

    // Work posted from another thread runs at the next event poll, in order.
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) qp::postToMainThread([&ran, i] { ran.push_back(i); });
    });
    // Once the thread is joined, all three jobs are known to be queued, so the empty list shows
    // that posting alone does not run them.
    poster.join();
    EXPECT_TRUE(ran.empty());
    runtime.pollEvents();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    runtime.shutdown();
}

TEST(SoundSetupTest, HeadlessRunsGetTheVirtualMixerUnlessTheSettingSaysOtherwise) {
    EXPECT_NE(dynamic_cast<VirtualSoundSystem*>(qp::createSoundSystem(true).get()), nullptr);
    // The setting outranks the headless argument both ways: "true" gives the virtual mixer to a
    // run with a display, "false" gives SDL_mixer to a headless one.
    qp::settings().set("sound.virtual", "true");
    EXPECT_NE(dynamic_cast<VirtualSoundSystem*>(qp::createSoundSystem(false).get()), nullptr);
    qp::settings().set("sound.virtual", "false");
    EXPECT_NE(dynamic_cast<qp::SdlMixerSoundSystem*>(qp::createSoundSystem(true).get()), nullptr);
    // Settings are shared by the whole process; left in place, this value would decide the mixer
    // for later tests as well.
    qp::settings().remove("sound.virtual");
}

// --- SDL_mixer on the dummy audio driver (real wall time) ---------------

class MixerSound : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = std::make_unique<qp::SdlMixerSoundSystem>();
        ASSERT_TRUE(mixer->hasDevice()) << "the dummy audio driver should always open";
        qp::drainMainThreadQueue();  // nothing left over from other tests
        std::string err;
        // "blip" is short enough to be waited out, while "hum" is long enough to be still playing
        // when a test looks at it or stops it.
        ASSERT_TRUE(mixer->loadSound("blip", writeTestWav("blip50.wav", 50), &err)) << err;
        ASSERT_TRUE(mixer->loadSound("hum", writeTestWav("hum2000.wav", 2000), &err)) << err;
    }
    void TearDown() override {
        // The mixer goes first, which also gives up the audio device for the next test. Reports it
        // had already queued then run here, after it is gone, and not in another test.
        mixer.reset();
        qp::drainMainThreadQueue();
    }
    // Drains the main-thread queue until `done` holds or the time is up.
    bool drainUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            qp::drainMainThreadQueue();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    std::unique_ptr<qp::SdlMixerSoundSystem> mixer;
};

TEST_F(MixerSound, LoadsEveryGeneratedSound) {
    std::string err;
    ASSERT_TRUE(qp::loadSoundAssets(*mixer, QUARVEL_ASSET_DIR, &err)) << err;
    for (const char* name : kEffectNames) {
        qp::WavInfo info;
        ASSERT_TRUE(qp::readWavInfo(std::string(QUARVEL_ASSET_DIR) + "/sounds/" + name + ".wav", info, &err));
        // Converted to the device's rate: within a sample or two of the file.
        EXPECT_NEAR(mixer->soundLength(name), info.lengthMs(), 0.1) << name;
    }
    for (const char* name : kMusicNames) EXPECT_TRUE(mixer->hasSound(name)) << name;
    EXPECT_NEAR(mixer->soundLength("blip"), 50, 0.1);
    err.clear();
    EXPECT_FALSE(mixer->loadSound("x", "/nonexistent/x.wav", &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(MixerSound, CompletionArrivesOnTheGameThreadAfterEveryRepeat) {
    auto ch = mixer->play("blip", 0.5, 2);
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->isPlaying());
    const auto start = std::chrono::steady_clock::now();
    const auto gameThread = std::this_thread::get_id();
    bool done = false, onGameThread = false;
    // Plain bools are enough here: the notice runs inside drainUntil on this same thread, so
    // nothing is shared with the audio thread.
    ch->onComplete([&] {
        done = true;
        onGameThread = std::this_thread::get_id() == gameThread;
    });
    ASSERT_TRUE(drainUntil([&] { return done; }));
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 60) << "two plays of 50 ms, less what the device mixes ahead";
    EXPECT_TRUE(onGameThread);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(mixer->activeCount(), 0);
}

TEST_F(MixerSound, UpdateDeliversNoticesToo) {
    bool done = false;
    mixer->play("blip", 1, 1)->onComplete([&] { done = true; });
    // The dummy audio device runs on its own thread; a loaded machine can hold
    // it back for a while, and the loop ends as soon as the notice came.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
        // The queue is not drained directly in this test, so a notice can come only through
        // update, which is the way a game loop gets it.
        mixer->update(2);
        sleepMs(2);
    }
    EXPECT_TRUE(done);
}

TEST_F(MixerSound, AStopGivesNoNoticeEvenWhenTheEndWasAlreadyReported) {
    int notices = 0;
    auto count = [&] { ++notices; };
    // Stopped while it plays.
    auto early = mixer->play("hum", 1, 1);
    early->onComplete(count);
    sleepMs(20);
    early->stop();
    EXPECT_FALSE(early->isPlaying());
    // Played to its end on the audio thread, stopped before the report was
    // drained.
    auto late = mixer->play("blip", 1, 1);
    late->onComplete(count);
    // The 50 ms sound is long over by now, but nothing has drained the queue, so its report is
    // still waiting there. The stop has to cancel a notice that is already on its way.
    sleepMs(200);
    late->stop();
    // Everything stopped at once.
    for (int i = 0; i < 3; ++i) mixer->play("hum", 1, 1)->onComplete(count);
    mixer->stopAll();
    EXPECT_EQ(mixer->activeCount(), 0);

    bool control = false;
    // A playback that does end shows that delivery works and gives the older reports time to run;
    // without it, a count of 0 could just mean that nothing arrived.
    mixer->play("blip", 1, 1)->onComplete([&] { control = true; });
    ASSERT_TRUE(drainUntil([&] { return control; }));
    sleepMs(50);
    qp::drainMainThreadQueue();
    EXPECT_EQ(notices, 0);
}

TEST_F(MixerSound, AChannelReusedBeforeTheReportStillNotifiesTheRightPlayback) {
    std::vector<std::string> order;
    auto first = mixer->play("blip", 1, 1);
    first->onComplete([&] { order.push_back("first"); });
    sleepMs(200);  // ended on the audio thread, report not yet drained
    // The freed channel is the first free one, so this reuses it.
    auto second = mixer->play("hum", 1, 1);
    second->onComplete([&] { order.push_back("second"); });
    // The report of the first playback is delivered while the second holds the channel, so it must
    // be matched to the playback and not to the channel number.
    ASSERT_TRUE(drainUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(second->isPlaying());
    second->setVolume(0.3);  // reaches the running playback only
    EXPECT_DOUBLE_EQ(second->volume(), 0.3);
    second->stop();
    sleepMs(30);
    qp::drainMainThreadQueue();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

TEST_F(MixerSound, EffectsCannotTakeTheMusicChannels) {
    std::string err;
    ASSERT_TRUE(mixer->loadSound("tune", writeTestWav("tune2000.wav", 2000), &err, SoundKind::Music)) << err;
    std::vector<std::shared_ptr<SoundChannel>> effects;
    for (int i = 0; i < SoundSystem::EFFECT_CHANNELS; ++i) {
        // Each "hum" lasts 2000 ms, so none should end and free its channel while the pool is
        // being filled.
        effects.push_back(mixer->play("hum", 0.1, 1));
        ASSERT_NE(effects.back(), nullptr) << i;
    }
    EXPECT_EQ(mixer->play("hum", 0.1, 1), nullptr);
    auto tune = mixer->play("tune", 0.5, 2);
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(mixer->activeCount(), SoundSystem::EFFECT_CHANNELS + 1);
    sleepMs(30);
    EXPECT_GT(tune->position(), 0);
    EXPECT_LT(tune->position(), 2000);
    mixer->stopAll();
}

TEST_F(MixerSound, WithoutTheDeviceItPlaysSilentlyOnVirtualTime) {
    // The device is held by the fixture's mixer, so this one has none.
    qp::SdlMixerSoundSystem silent;
    // A failed device opening is no error for the caller: loading, playing and stopping go on as
    // usual, and time then moves by what update is given.
    EXPECT_FALSE(silent.hasDevice());
    EXPECT_EQ(silent.deviceRate(), 0);
    std::string err;
    ASSERT_TRUE(silent.loadSound("blip", writeTestWav("silent50.wav", 50), &err)) << err;
    ASSERT_TRUE(silent.loadSound("hum", writeTestWav("silent2000.wav", 2000), &err)) << err;
    std::vector<std::string> order;
    silent.play("hum", 1, 1)->onComplete([&] { order.push_back("hum"); });
    silent.play("blip", 1, 2)->onComplete([&] { order.push_back("blip"); });
    auto stopped = silent.play("blip", 1, 1);
    stopped->onComplete([&] { order.push_back("stopped"); });
    stopped->stop();
    // Two plays of the 50 ms "blip" end at 100, so 99 must give nothing and 1 more the notice.
    // "hum" was started first but ends at 2000, within the last update.
    silent.update(99);
    EXPECT_TRUE(order.empty());
    silent.update(1);
    EXPECT_EQ(order, (std::vector<std::string>{"blip"}));
    silent.update(5000);
    EXPECT_EQ(order, (std::vector<std::string>{"blip", "hum"}));
}

}  // namespace
