/*
 * Checks how a movie clip moves through its frames as time is fed to it, either directly or
 * through a juggler acting as its clock. Time comes in chosen steps with no real waiting, so frame
 * numbers and completion counts are exact.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "qp/anim/Juggler.h"
#include "qp/display/MovieClip.h"
#include "qp/render/Texture.h"

namespace {

// Makes n separate textures, with regions 10 units apart, so frames can be told apart by pointer.
std::vector<qp::TexturePtr> frames(int n) {
    std::vector<qp::TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<qp::Texture>(nullptr, qp::Rect{double(i) * 10, 0, 10, 10}));
    return out;
}

TEST(MovieClip, OneShotCompletesOnceAndStopsOnLastFrame) {
    auto clip = std::make_shared<qp::MovieClip>(frames(4), 10);  // 0.1 s a frame
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(qp::Event::COMPLETE, [&](qp::Event&) { ++completes; });
    qp::Juggler j;
    j.add(clip);
    // At 0.1 s a frame, 0.25 s is halfway through the third frame, index 2.
    j.advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    j.advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(completes, 0);
    j.advanceTime(0.1);  // the last frame has had its time
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    j.advanceTime(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->texture().get(), clip->frames()[3].get());
}

TEST(MovieClip, LoopingClipCompletesEveryCycle) {
    auto clip = std::make_shared<qp::MovieClip>(frames(3));  // default 12 fps
    int completes = 0;
    clip->addEventListener(qp::Event::COMPLETE, [&](qp::Event&) { ++completes; });
    // A cycle is 3 / 12 = 0.25 s. The extra 0.01 s puts the end clearly inside frame 0, away from
    // a rounding error at the boundary.
    clip->advanceTime(3.0 / 12 * 2 + 0.01);  // two whole cycles in one big step
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_TRUE(clip->isPlaying());
}

TEST(MovieClip, AdvancesOnlyOnTheClockAndManualFrames) {
    auto clip = std::make_shared<qp::MovieClip>(frames(5), 10);
    qp::Juggler j;
    clip->setCurrentFrame(3);
    EXPECT_EQ(clip->currentFrame(), 3);
    j.advanceTime(1);  // not on this clock: stays
    EXPECT_EQ(clip->currentFrame(), 3);
    j.add(clip);
    j.advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 4);
    j.remove(clip.get());
    j.advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->addFrame(std::make_shared<qp::Texture>(nullptr, qp::Rect{}));
    EXPECT_EQ(clip->totalFrames(), 6);
    // Stopping also rewinds to frame 0, and time given afterwards moves nothing.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST(MovieClip, CompleteHandlerMayDropTheClip) {
    qp::Juggler j;
    auto clip = std::make_shared<qp::MovieClip>(frames(2), 10);
    clip->setLoop(false);
    qp::MovieClip* raw = clip.get();
    // The handler captures a plain pointer and a reference to clip, so it owns nothing itself and
    // the reset really gives up the test's share while the clock is still advancing.
    raw->addEventListener(qp::Event::COMPLETE, [&](qp::Event&) {
        j.remove(raw);
        clip.reset();  // the last owner outside the clock goes
    });
    j.add(clip);
    j.advanceTime(1);
    EXPECT_EQ(clip, nullptr);
    EXPECT_FALSE(j.contains(raw));
}

}  // namespace
