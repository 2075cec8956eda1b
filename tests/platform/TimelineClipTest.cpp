/*
 * Steps timeline clips one frame event at a time and checks the playhead, frame scripts and
 * sounds, jumps, and the poses that keyframes give to layers. Most tests put a clip on the
 * fixture's stage, call tick(), and then read the playhead, the quad's position and a log of what
 * ran. A clip on the stage needs one tick before frame 1 is entered, so after n ticks without
 * jumps a long enough clip shows frame n. The sound hook and the clock are process-wide, so tests
 * that change them put them back. The last two tests draw a startup bitmap on a software surface
 * and check its pixels and its lifetime.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/overlay/StartupPicture.h"
#include "qp/overlay/TimelineClip.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/runtime/Runtime.h"
#include "support/RenderStage.h"

namespace {

using qp::TimelineClip;
using qp::TimelineEase;
using qp::TimelineKey;

// A small editor-style clip: `frames` long, one quad layer sliding from
// x 0 to x 100 over frames 1..frames, and a log that frame scripts and the
// sound hook write to ("script:N", "sound:NAME") so tests read the order in
// which things happened.
struct DemoClip {
    std::shared_ptr<TimelineClip> clip = std::make_shared<TimelineClip>();
    std::shared_ptr<qp::Quad> quad = std::make_shared<qp::Quad>(10, 10, 0xFF0000);
    std::vector<std::string> log;

    // The slide is linear, so x at frame f is 100 * (f - 1) / (frames - 1). With 6 frames, frame 3
    // gives 40 and frame 5 gives 80; the tests below rely on these numbers.
    explicit DemoClip(int frames) {
        clip->addLayer(quad).key(1, TimelineKey{.x = 0}).key(frames, TimelineKey{.x = 100});
    }
    void logScriptAt(int frame) {
        // The script holds `this`, so the DemoClip must stay at its address for as long as its
        // clip can still play.
        clip->addFrameScript(frame, [this, frame] { log.push_back("script:" + std::to_string(frame)); });
    }
};

// Frame sounds go through a process-wide hook; each test that uses it
// points it at its own log and takes it away afterwards.
class TimelineClipTest : public ::testing::Test {
protected:
    // The hook refers to a log local to the test that set it. Left in place, it would write to a
    // destroyed vector when a later test reaches a frame sound.
    void TearDown() override { TimelineClip::setSoundPlayer(nullptr); }
    void routeSoundsTo(std::vector<std::string>& log) {
        TimelineClip::setSoundPlayer([&log](const std::string& name) { log.push_back("sound:" + name); });
    }
    // One call to advanceFrame is one frame event. The length in ms does not change how far a clip
    // steps, so the default suits nearly every test.
    void tick(int times = 1, int64_t ms = 16) {
        for (int i = 0; i < times; ++i) stage.advanceFrame(ms);
    }
    qp::Stage stage{320, 480};
};

// One row of expectations: the state after `ticks` frame events on a five-frame clip, with
// `completes` counting COMPLETE events so far.
struct PlayheadCase {
    bool loop;
    int ticks;
    int frame;
    bool playing;
    int completes;
};

// Frame 1 uses up the first tick, so a looping clip shows ((ticks - 1) mod 5) + 1 and has
// completed (ticks - 1) / 5 times, rounded down. For 7 ticks that is frame 2 and one completion.
// COMPLETE comes on the tick after the last frame, not on the last frame itself, both when looping
// and when stopping.
TEST_F(TimelineClipTest, PlayheadCountsFromOneAndWrapsOrStopsAtTheEnd) {
    const PlayheadCase cases[] = {
        {true, 0, 1, true, 0},   // added, no frame event yet
        {true, 1, 1, true, 0},   // the first frame event shows frame 1
        {true, 2, 2, true, 0},
        {true, 5, 5, true, 0},   // last frame
        {true, 6, 1, true, 1},   // back to the start
        {true, 7, 2, true, 1},
        {true, 11, 1, true, 2},
        {false, 5, 5, true, 0},
        {false, 6, 5, false, 1},  // stays on the last frame and stops
        {false, 9, 5, false, 1},
    };
    for (const auto& c : cases) {
        DemoClip demo(5);
        int completes = 0;
        demo.clip->addEventListener(qp::Event::COMPLETE, [&](qp::Event&) { ++completes; });
        demo.clip->setLoop(c.loop);
        stage.addChild(demo.clip);
        tick(c.ticks);
        const std::string what = (c.loop ? "looping, " : "one-shot, ") + std::to_string(c.ticks) + " ticks";
        EXPECT_EQ(demo.clip->totalFrames(), 5) << what;
        EXPECT_EQ(demo.clip->currentFrame(), c.frame) << what;
        EXPECT_EQ(demo.clip->isPlaying(), c.playing) << what;
        EXPECT_EQ(completes, c.completes) << what;
        // The stage is shared by all rows. The clip has to leave it before `completes`, which its
        // listener refers to, goes out of scope and before the next row ticks.
        stage.removeChildren();
    }
}

// The length is the highest frame that has a script, a sound or a key, and at least 1 for an empty
// clip. A length set by hand takes precedence, and setting 0 goes back to the length of the
// content.
TEST_F(TimelineClipTest, LengthComesFromContentUnlessSet) {
    TimelineClip clip;
    EXPECT_EQ(clip.totalFrames(), 1);
    clip.addFrameScript(7, [] {});
    EXPECT_EQ(clip.totalFrames(), 7);
    clip.addFrameSound(9, "s");
    EXPECT_EQ(clip.totalFrames(), 9);
    clip.addLayer(std::make_shared<qp::Quad>(1, 1)).key(12, {});
    EXPECT_EQ(clip.totalFrames(), 12);
    clip.setTotalFrames(20);
    EXPECT_EQ(clip.totalFrames(), 20);
    clip.setTotalFrames(0);
    EXPECT_EQ(clip.totalFrames(), 12);
    // Targets outside the clip are clamped to its first or last frame: 99 becomes 12 and -3
    // becomes 1.
    clip.gotoAndStop(99);
    EXPECT_EQ(clip.currentFrame(), 12);
    clip.gotoAndStop(-3);
    EXPECT_EQ(clip.currentFrame(), 1);
}

// Each entry into a frame plays its sounds first and then runs its scripts in the order they were
// added. Frame 3's sound is added after both of its scripts and is still logged ahead of them.
TEST_F(TimelineClipTest, ScriptsAndSoundsRunOncePerEntryInOrder) {
    DemoClip demo(4);
    routeSoundsTo(demo.log);
    demo.logScriptAt(1);
    demo.logScriptAt(3);
    demo.clip->addFrameScript(3, [&] { demo.log.push_back("script:3b"); });
    demo.clip->addFrameSound(3, "chime");
    demo.clip->addFrameSound(2, "whoosh");
    stage.addChild(demo.clip);

    tick(1);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:1"}));
    tick(8);  // frames 2, 3, 4, 1, 2, 3, 4, 1
    const std::vector<std::string> cycle = {"sound:whoosh", "sound:chime", "script:3", "script:3b"};
    std::vector<std::string> expected = {"script:1"};
    // A round covers frames 2, 3, 4 and 1. Frame 4 has nothing attached and leaves no entry, and
    // the closing "script:1" belongs to the start of the next loop.
    for (int round = 0; round < 2; ++round) {
        expected.insert(expected.end(), cycle.begin(), cycle.end());
        expected.push_back("script:1");
    }
    EXPECT_EQ(demo.log, expected);
}

// With no hook set, the sound is dropped without an error and the script on the same frame still
// runs.
TEST_F(TimelineClipTest, FrameSoundsWithoutAHookAreSkipped) {
    DemoClip demo(3);
    demo.clip->addFrameSound(1, "chime");
    demo.logScriptAt(1);
    stage.addChild(demo.clip);
    tick(1);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:1"}));
}

// Stopping from inside a script affects only the playhead. The ten ticks reach frame 3 on the
// third and then stay there, with the quad posed for that frame: 2/5 of the way, x 40.
TEST_F(TimelineClipTest, ScriptThatStopsTheClipHoldsItsFrame) {
    DemoClip demo(6);
    demo.clip->addFrameScript(3, [&] { demo.clip->stop(); });
    demo.logScriptAt(3);
    demo.logScriptAt(4);
    stage.addChild(demo.clip);

    tick(10);
    EXPECT_EQ(demo.clip->currentFrame(), 3);
    EXPECT_FALSE(demo.clip->isPlaying());
    // The rest of the frame's scripts still ran, and only once.
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:3"}));
    EXPECT_DOUBLE_EQ(demo.quad->x(), 40);

    // Playing again moves on to frame 4 and does not enter frame 3 a second time, so "script:3"
    // stays single in the log.
    demo.clip->play();
    tick(1);
    EXPECT_EQ(demo.clip->currentFrame(), 4);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:3", "script:4"}));
}

// A jump made by a script is carried out within the same frame event. The second tick enters frame
// 2, jumps to 5, runs the script there and leaves the quad at 4/5 of its way, x 80.
TEST_F(TimelineClipTest, GotoFromAScriptEntersTheTargetInTheSameFrame) {
    DemoClip demo(6);
    demo.clip->addFrameScript(2, [&] { demo.clip->gotoAndPlay(5); });
    demo.logScriptAt(2);
    demo.logScriptAt(5);
    stage.addChild(demo.clip);

    tick(2);
    EXPECT_EQ(demo.clip->currentFrame(), 5);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:2", "script:5"}));
    EXPECT_DOUBLE_EQ(demo.quad->x(), 80);
    // gotoAndPlay keeps the clip running, so the next tick goes on from the target, not from frame
    // 2.
    tick(1);
    EXPECT_EQ(demo.clip->currentFrame(), 6);
}

// A jump made between frame events changes the playhead and the pose right away (frame 4 of 6 is x
// 60), but the scripts of the target wait for the next tick. They run there even though the clip
// is stopped, and the two ticks after that do not repeat them.
TEST_F(TimelineClipTest, GotoFromOutsidePosesAtOnceAndEntersOnTheNextFrame) {
    DemoClip demo(6);
    demo.logScriptAt(4);
    stage.addChild(demo.clip);
    tick(1);

    demo.clip->gotoAndStop(4);
    EXPECT_EQ(demo.clip->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(demo.quad->x(), 60);
    EXPECT_TRUE(demo.log.empty());
    tick(3);
    EXPECT_EQ(demo.clip->currentFrame(), 4);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:4"}));

    // Going to the frame already shown enters nothing again.
    demo.clip->gotoAndPlay(4);
    tick(1);
    EXPECT_EQ(demo.clip->currentFrame(), 5);
    EXPECT_EQ(demo.log, (std::vector<std::string>{"script:4"}));
}

// The two scripts send the clip to each other without end, so the clip itself has to limit the
// jumps it follows within one frame event.
TEST_F(TimelineClipTest, ScriptsJumpingBackAndForthDoNotHangAFrame) {
    DemoClip demo(4);
    int entries = 0;
    demo.clip->addFrameScript(2, [&] { ++entries; demo.clip->gotoAndPlay(3); });
    demo.clip->addFrameScript(3, [&] { ++entries; demo.clip->gotoAndPlay(2); });
    stage.addChild(demo.clip);
    tick(2);
    // The first tick enters frame 1, which has no script, so this counts the entries made by the
    // second tick alone.
    const int firstFrame = entries;
    // The bounds are loose on purpose: jumps must be followed more than once, yet stay finite, and
    // the exact limit is free to change.
    EXPECT_GT(firstFrame, 2);
    EXPECT_LT(firstFrame, 1000);
    tick(1);
    EXPECT_GT(entries, firstFrame);  // the jumping goes on, a bounded stretch per frame
}

// The clip loses its parent and its last outside owner while one of its own scripts is running. It
// must stay alive until the scripts of that frame are done, so "after" is still logged, and be
// destroyed by the time the tick returns.
TEST_F(TimelineClipTest, ScriptThatRemovesTheClipEndsItsPlayback) {
    auto parent = std::make_shared<qp::Sprite>();
    stage.addChild(parent);
    auto demo = std::make_unique<DemoClip>(6);
    std::weak_ptr<TimelineClip> watch = demo->clip;
    std::vector<std::string> log;
    // Only the `clip` member is reset. The DemoClip itself lives on, but its clip pointer is null
    // after the third tick and must not be used.
    demo->clip->addFrameScript(3, [&, d = demo.get()] {
        log.push_back("remove");
        d->clip->removeFromParent();
        d->clip.reset();  // drops the last reference outside the frame event
    });
    demo->clip->addFrameScript(3, [&] { log.push_back("after"); });
    demo->clip->addFrameScript(4, [&] { log.push_back("frame4"); });
    parent->addChild(demo->clip);

    tick(3);
    EXPECT_EQ(log, (std::vector<std::string>{"remove", "after"}));
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(watch.expired());
    tick(3);
    EXPECT_EQ(log.size(), 2u);
}

// Leaving the stage freezes the playhead without rewinding it. The clip leaves at frame 3, misses
// four ticks, and shows frame 4 on the first tick after its return.
TEST_F(TimelineClipTest, RemovedClipStopsAdvancingAndResumesWhenBack) {
    DemoClip demo(8);
    stage.addChild(demo.clip);
    tick(3);
    ASSERT_EQ(demo.clip->currentFrame(), 3);

    demo.clip->removeFromParent();
    tick(4);
    EXPECT_EQ(demo.clip->currentFrame(), 3);

    // A container off the stage may broadcast frame events; the clip is not
    // being shown, so they do not move it either.
    auto offStage = std::make_shared<qp::Sprite>();
    offStage->addChild(demo.clip);
    qp::EnterFrameEvent e(16);
    offStage->broadcastEvent(e);
    EXPECT_EQ(demo.clip->currentFrame(), 3);

    // The clip is still a child of `offStage` here; adding it to the stage is enough for ticks to
    // reach it again.
    stage.addChild(demo.clip);
    tick(1);
    EXPECT_EQ(demo.clip->currentFrame(), 4);
}

// Time is not accumulated or caught up: a frame of 5000 ms and one of 0 ms each move the clip by
// exactly one frame.
TEST_F(TimelineClipTest, OneFramePerRuntimeFrameWhateverItsLength) {
    DemoClip demo(50);
    stage.addChild(demo.clip);
    const int64_t lengths[] = {16, 0, 1, 1000, 250, 5000, 33, 41, 2};
    int expected = 0;
    for (int64_t ms : lengths) {
        stage.advanceFrame(ms);
        ++expected;
        EXPECT_EQ(demo.clip->currentFrame(), expected) << "after a frame of " << ms << " ms";
    }
}

TEST_F(TimelineClipTest, OnTheRuntimeOverlayItStepsOncePerRunFrame) {
    auto manual = std::make_shared<qp::ManualClock>();
    qp::setClock(manual);
    {
        qp::Runtime runtime;
        std::string error;
        ASSERT_TRUE(runtime.init(qp::RuntimeOptions{.width = 64, .height = 96, .headless = true}, &error)) << error;
        runtime.setFrameRate(24);
        runtime.start();
        DemoClip demo(30);
        runtime.overlay().addChild(demo.clip);
        // The gaps lie on both sides of the frame time at 24 frames a second, about 42 ms. Each
        // runFrame still counts as one step, so five gaps end on frame 5.
        const int64_t gaps[] = {42, 3, 700, 42, 0};
        for (int64_t ms : gaps) {
            manual->advance(ms);
            runtime.runFrame();
        }
        EXPECT_EQ(demo.clip->currentFrame(), 5);
        runtime.stop();  // the display engine stopped: no frames, the clip waits
        runtime.runFrame();
        EXPECT_EQ(demo.clip->currentFrame(), 5);
    }
    // The clock is process-wide, so the real one goes back in for the tests that follow.
    qp::setClock(std::make_shared<qp::SystemClock>());
}

struct EaseCase {
    TimelineEase ease;
    int frame;
    double x;
};

// Frame 3 is t = 0.2. QuadIn gives 0.2 squared, x 4; QuadOut gives 1 - 0.8 squared, x 36;
// QuadInOut gives 2 * 0.04, x 8. At frame 9, t = 0.8, QuadInOut gives 1 - 2 * 0.04, x 92. Hold
// stays at the first key's value right up to the frame before the next key.
TEST_F(TimelineClipTest, LayersInterpolateBetweenKeyframes) {
    // Keys at 1 and 11: frame 6 is half way, frame 3 a fifth of the way.
    const EaseCase cases[] = {
        {TimelineEase::Linear, 6, 50},   {TimelineEase::Linear, 3, 20},  {TimelineEase::QuadIn, 6, 25},
        {TimelineEase::QuadIn, 3, 4},    {TimelineEase::QuadOut, 6, 75}, {TimelineEase::QuadOut, 3, 36},
        {TimelineEase::QuadInOut, 3, 8}, {TimelineEase::QuadInOut, 6, 50}, {TimelineEase::QuadInOut, 9, 92},
        {TimelineEase::Hold, 10, 0},     {TimelineEase::Linear, 11, 100},
    };
    for (const auto& c : cases) {
        TimelineClip clip;
        auto quad = std::make_shared<qp::Quad>(4, 4);
        // The ease is set on the key that starts the stretch; the second key keeps its default.
        clip.addLayer(quad).key(1, TimelineKey{.x = 0, .ease = c.ease}).key(11, TimelineKey{.x = 100});
        clip.gotoAndStop(c.frame);
        EXPECT_NEAR(quad->x(), c.x, 1e-9) << "ease " << static_cast<int>(c.ease) << " at frame " << c.frame;
    }
}

TEST_F(TimelineClipTest, EveryPropertyFollowsTheKeysAndHoldsOutsideThem) {
    TimelineClip clip;
    auto quad = std::make_shared<qp::Quad>(4, 4);
    const TimelineKey from{.x = 10, .y = 20, .scaleX = 1, .scaleY = 2, .rotation = 0, .alpha = 0, .visible = false};
    const TimelineKey to{.x = 30, .y = 60, .scaleX = 3, .scaleY = 4, .rotation = 90, .alpha = 1, .visible = true};
    clip.addLayer(quad).key(5, to).key(3, from);  // keys may come in any order
    // The last key is on frame 5, so without a longer clip the jump to frame 9 below would be
    // clamped to 5.
    clip.setTotalFrames(10);

    // Before the first key: held there, hidden as that key says.
    EXPECT_DOUBLE_EQ(quad->x(), 10);
    // Nothing has moved the playhead yet, so the quad was already posed for frame 1 while the clip
    // was being built.
    EXPECT_FALSE(quad->visible());

    // Frame 4 is midway between the keys at 3 and 5, so each number is the average of the two,
    // such as scaleY 3 from 2 and 4.
    clip.gotoAndStop(4);
    EXPECT_DOUBLE_EQ(quad->x(), 20);
    EXPECT_DOUBLE_EQ(quad->y(), 40);
    EXPECT_DOUBLE_EQ(quad->scaleX(), 2);
    EXPECT_DOUBLE_EQ(quad->scaleY(), 3);
    EXPECT_DOUBLE_EQ(quad->rotation(), 45);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.5);
    EXPECT_FALSE(quad->visible());  // visibility steps, it does not blend

    clip.gotoAndStop(9);  // after the last key
    EXPECT_DOUBLE_EQ(quad->x(), 30);
    EXPECT_DOUBLE_EQ(quad->rotation(), 90);
    EXPECT_TRUE(quad->visible());
}

TEST_F(TimelineClipTest, PlayingMovesLayersFrameByFrame) {
    DemoClip demo(11);  // x goes up by 10 a frame
    EXPECT_EQ(demo.clip->numChildren(), 1);
    // The layer's object becomes a child of the clip itself, so it is drawn and moved along with
    // it.
    EXPECT_EQ(demo.clip->childAt(0), demo.quad.get());
    stage.addChild(demo.clip);
    for (int frame = 1; frame <= 11; ++frame) {
        tick(1);
        EXPECT_DOUBLE_EQ(demo.quad->x(), (frame - 1) * 10.0) << "frame " << frame;
    }
    // The twelfth tick wraps to frame 1, as clips loop unless told otherwise.
    tick(1);
    EXPECT_DOUBLE_EQ(demo.quad->x(), 0);
}

TEST(StartupPicture, WholeBitmapDrawnUnsmoothedAndFreedWithTheImage) {
    auto backend = qp::createSoftwareSurfaceBackend(8, 8);
    ASSERT_TRUE(backend);
    qp::Bitmap bitmap(2, 2);
    bitmap.setPixel(0, 0, 0xFF0000FF);
    bitmap.setPixel(1, 0, 0x00FF00FF);
    bitmap.setPixel(0, 1, 0x0000FFFF);
    bitmap.setPixel(1, 1, 0xFFFFFFFF);

    auto image = qp::makeStartupImage(*backend, bitmap);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->smoothing());
    EXPECT_DOUBLE_EQ(image->width(), 2);
    EXPECT_DOUBLE_EQ(image->height(), 2);

    // Four times larger, each source pixel must stay a hard 4x4 block.
    qp::Stage stage(8, 8);
    // Scaling by 4 makes the 2x2 bitmap cover the 8x8 surface exactly.
    image->setScale(4);
    stage.addChild(image);
    qp::Bitmap out;
    // A fatal failure inside the helper returns only from the helper; the macro ends the test
    // before unfilled pixels are compared.
    ASSERT_NO_FATAL_FAILURE(out = qtest::renderStage(*backend, stage));
    struct Probe {
        int x, y;
        uint32_t rgba;
    };
    // The probes sit at the corners of the blocks. (3,3) and (4,3) are neighbours on either side
    // of an edge, where smoothing would blend the two colours.
    const Probe probes[] = {{0, 0, 0xFF0000FF}, {3, 3, 0xFF0000FF}, {4, 3, 0x00FF00FF}, {7, 0, 0x00FF00FF},
                            {3, 4, 0x0000FFFF}, {0, 7, 0x0000FFFF}, {4, 4, 0xFFFFFFFF}, {7, 7, 0xFFFFFFFF}};
    for (const auto& p : probes)
        EXPECT_EQ(out.pixel(p.x, p.y), p.rgba) << "pixel " << p.x << "," << p.y;

    // A weak reference watches the native texture without keeping it alive, so it expires once the
    // image, taken off the stage and released, is gone.
    std::weak_ptr<const qp::NativeTexture> native = image->texture()->native();
    image->removeFromParent();
    image.reset();
    EXPECT_TRUE(native.expired());
}

// An empty bitmap yields a null pointer, so callers have to check the result before they add it to
// a stage.
TEST(StartupPicture, EmptyBitmapGivesNoImage) {
    auto backend = qp::createSoftwareSurfaceBackend(4, 4);
    ASSERT_TRUE(backend);
    EXPECT_EQ(qp::makeStartupImage(*backend, qp::Bitmap()), nullptr);
}

}  // namespace
