/*
 * Builds timelines from tweens, calls and gaps, moves them forward, and compares a log of starts
 * and ends with the order expected. The helper logged() makes tweens that write to that log, so a
 * string such as a+ or a- marks where one began or finished. Three tests step the timeline
 * directly; the last puts it on a Juggler, which steps the timeline, which in turn passes the time
 * on to its tween.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimTestTarget.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Timeline.h"
#include "qp/anim/Tween.h"

namespace qp {
namespace {

using test::AnimTestTarget;

std::shared_ptr<Tween> logged(std::shared_ptr<AnimTestTarget> target, double seconds, const char* property,
                              double end, std::vector<std::string>& log, const std::string& name) {
    auto t = std::make_shared<Tween>(std::move(target), seconds, Transition::Linear);
    // The log is captured by reference and must outlive the tween; the name is copied, because the
    // string passed in may be a temporary.
    t->to(property, end).onStart([&log, name] { log.push_back(name + "+"); }).onComplete([&log, name] {
        log.push_back(name + "-");
    });
    return t;
}

TEST(AnimTimeline, RunsItsItemsInTimeOrderWhateverTheStepSize) {
    // By time: a runs from 0 to 1, c from 0.25 to 1.25, the call is at 1, and the 0.5 s gap puts b
    // at 1.5 to 2.5.
    const std::vector<std::string> expected = {"a+", "c+", "a-", "call", "c-", "b+", "b-", "done"};
    for (double step : {0.05, 0.3, 100.0}) {
        SCOPED_TRACE(testing::Message() << "steps of " << step);
        auto target = std::make_shared<AnimTestTarget>();
        std::vector<std::string> log;
        auto timeline = std::make_shared<Timeline>();
        timeline->append(logged(target, 1.0, "x", 10, log, "a"))
            .appendCall([&] { log.push_back("call"); })
            .appendDelay(0.5)
            .append(logged(target, 1.0, "y", 10, log, "b"))
            // Placed by time, not by the order of adding; ends after the call
            // and, added after b, does not move b.
            .insert(logged(target, 1.0, "alpha", 0, log, "c"), 0.25)
            .onComplete([&] { log.push_back("done"); });
        EXPECT_DOUBLE_EQ(timeline->duration(), 2.5);

        int steps = 0;
        // The cap on steps ends the loop if the timeline does not complete; the smallest step
        // needs about 50.
        while (!timeline->isComplete() && steps < 1000) {
            timeline->advanceTime(step);
            ++steps;
            // Steps of 0.05 s land in this window several times, while the single 100 s step jumps
            // past it.
            if (timeline->currentTime() >= 1.25 && timeline->currentTime() < 1.5) {
                EXPECT_EQ(target->get("x"), 10);
                EXPECT_EQ(target->get("y"), 0) << "b waits for the delay";
            }
        }
        EXPECT_EQ(log, expected);
        EXPECT_EQ(target->get("x"), 10);
        EXPECT_EQ(target->get("y"), 10);
        EXPECT_EQ(target->get("alpha"), 0);
        // The clock stops at the duration, even when a single step brought 100 s.
        EXPECT_DOUBLE_EQ(timeline->currentTime(), 2.5);
        EXPECT_DOUBLE_EQ(timeline->duration(), 2.5);
    }
}

TEST(AnimTimeline, PauseHoldsItAndKillEndsItWithoutAnyCompletion) {
    auto target = std::make_shared<AnimTestTarget>();
    std::vector<std::string> log;
    auto timeline = std::make_shared<Timeline>();
    timeline->append(logged(target, 1.0, "x", 10, log, "a"))
        .append(logged(target, 1.0, "y", 10, log, "b"))
        .onComplete([&] { log.push_back("done"); });

    timeline->advanceTime(0.5);
    timeline->pause();
    timeline->advanceTime(5);
    EXPECT_TRUE(timeline->isPaused());
    EXPECT_DOUBLE_EQ(target->get("x"), 5);
    EXPECT_DOUBLE_EQ(timeline->currentTime(), 0.5);

    timeline->resume();
    timeline->advanceTime(1.0);  // a ends, b half way
    EXPECT_DOUBLE_EQ(target->get("y"), 5);
    timeline->kill();
    timeline->advanceTime(5);
    EXPECT_TRUE(timeline->isKilled());
    EXPECT_DOUBLE_EQ(target->get("y"), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
}

TEST(AnimTimeline, ACallMayKillItsTimelineMidStep) {
    auto target = std::make_shared<AnimTestTarget>();
    std::vector<std::string> log;
    // Made with new, so that the memory goes with the last owner.
    std::shared_ptr<Timeline> timeline(new Timeline());
    Timeline* raw = timeline.get();
    std::weak_ptr<Timeline> watch = timeline;
    timeline->append(logged(target, 1.0, "x", 10, log, "a"))
        .appendCall([&] {
            log.push_back("call");
            // kill() has to come first, as reset() empties the handle it is called through. The
            // timeline must still last until its step returns.
            timeline->kill();
            timeline.reset();  // its last owner, too
        })
        .append(logged(target, 1.0, "y", 10, log, "b"))
        .onComplete([&] { log.push_back("done"); });
    // Ten seconds would cover b too, so its absence from the log comes from the kill.
    raw->advanceTime(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "call"}));
    EXPECT_EQ(target->get("y"), 0);
    EXPECT_TRUE(watch.expired());
}

TEST(AnimTimeline, OnAJugglerItAloneAdvancesItsTweensAndLeavesWhenDone) {
    Juggler juggler;
    auto target = std::make_shared<AnimTestTarget>();
    // Made on the juggler by habit: the timeline takes it off, or it would
    // run at twice the speed.
    auto tween = juggler.tween(target, 1.0, Transition::Linear);
    tween->to("x", 10);
    auto timeline = std::make_shared<Timeline>();
    timeline->append(tween);
    EXPECT_FALSE(juggler.contains(tween.get()));
    juggler.add(timeline);

    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->get("x"), 5);
    juggler.advanceTime(0.5);
    EXPECT_TRUE(timeline->isComplete());
    EXPECT_FALSE(juggler.contains(timeline.get()));

    // An empty timeline is over at its first step.
    bool done = false;
    auto empty = std::make_shared<Timeline>();
    empty->onComplete([&] { done = true; });
    juggler.add(empty);
    // A step of 0 s is enough, as there is no duration left to wait for.
    juggler.advanceTime(0);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace qp
