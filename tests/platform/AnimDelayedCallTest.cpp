/*
 * Steps delayed calls by hand and checks, after chosen amounts of time, how often the callback ran
 * against what the call reports about itself. Some calls sit on a Juggler, which passes its steps
 * on and lets go of a call that is complete or cancelled; others are stepped directly, which
 * leaves ownership to the test. The callbacks write to locals they capture by reference, so those
 * locals have to be declared before the call is made and outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "qp/anim/DelayedCall.h"
#include "qp/anim/Juggler.h"

namespace qp {
namespace {

TEST(AnimDelayedCall, CallsOnTheStepThatReachesItsDelay) {
    struct Case {
        const char* what;
        double step;
        int stepOfCall;  // a 1 s delay must call on this step, and only then
    };
    const Case cases[] = {
        {"tenths", 0.1, 10},
        {"sixtieths", 1.0 / 60, 60},
        {"exactly the delay", 1.0, 1},
        {"one long step", 30.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Juggler juggler;
        std::vector<double> callTimes;
        auto call = juggler.delayCall([&] { callTimes.push_back(juggler.elapsedTime()); }, 1.0);
        // Stops one step short of the due one: nine tenths leave the call waiting, and with
        // stepOfCall 1 the loop does not run at all.
        for (int i = 1; i < c.stepOfCall; ++i) juggler.advanceTime(c.step);
        EXPECT_TRUE(callTimes.empty());
        EXPECT_FALSE(call->isComplete());
        juggler.advanceTime(c.step);
        for (int i = 0; i < 5; ++i) juggler.advanceTime(c.step);
        ASSERT_EQ(callTimes.size(), 1u);
        // The callback reads the juggler's clock, which already holds the whole current step: the
        // 30 s step records 30, while the call's own clock below stops at its 1 s delay.
        EXPECT_NEAR(callTimes[0], c.step * c.stepOfCall, 1e-9);
        EXPECT_TRUE(call->isComplete());
        EXPECT_DOUBLE_EQ(call->currentTime(), 1.0);
        EXPECT_FALSE(juggler.contains(call.get()));
    }
}

TEST(AnimDelayedCall, RepeatsAsOftenAsToldEvenWithinOneStep) {
    struct Case {
        int repeatCount;
        double step;
        int steps;
        // Elapsed time over the 0.5 s delay, rounded down and capped by a repeatCount other than
        // 0. Two steps of 2.25 s make 4.5 s and so 9 calls, for which the 0.25 s left after the
        // first four must carry over.
        int expectedCalls;
        bool complete;
    };
    const Case cases[] = {
        {3, 0.25, 7, 3, true},  // 0.5, 1.0, 1.5
        {3, 0.25, 5, 2, false},
        {3, 10.0, 1, 3, true},  // every call the step covers
        {0, 0.5, 10, 10, false},
        {0, 2.25, 2, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repeatCount << " x " << c.steps << " steps of " << c.step);
        int calls = 0;
        auto call = std::make_shared<DelayedCall>([&] { ++calls; }, 0.5);
        call->repeatCount(c.repeatCount);
        for (int i = 0; i < c.steps; ++i) call->advanceTime(c.step);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(call->callsMade(), c.expectedCalls);
        EXPECT_EQ(call->isComplete(), c.complete);
    }
    auto endless = DelayedCall([] {}, 1);
    endless.repeatCount(0);
    EXPECT_TRUE(std::isinf(endless.totalTime()));

    // An endless call with no delay calls once per step, not endlessly.
    int instant = 0;
    DelayedCall everyStep([&] { ++instant; }, 0);
    everyStep.repeatCount(0);
    everyStep.advanceTime(1);
    everyStep.advanceTime(1);
    EXPECT_EQ(instant, 2);
}

TEST(AnimDelayedCall, CancelPreventsCallsFromOutsideOrFromTheCallItself) {
    Juggler juggler;
    int calls = 0;
    auto cancelled = juggler.delayCall([&] { ++calls; }, 1.0);
    juggler.advanceTime(0.5);
    cancelled->cancel();
    juggler.advanceTime(5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_FALSE(cancelled->isComplete());
    EXPECT_FALSE(juggler.contains(cancelled.get()));

    // A repeating call that stops itself on its second run, in a step that
    // would cover five.
    std::shared_ptr<DelayedCall> self;
    int runs = 0;
    self = juggler.delayCall([&] { if (++runs == 2) self->cancel(); }, 0.5);
    self->repeatCount(0);
    juggler.advanceTime(2.5);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(self->callsMade(), 2);
    EXPECT_EQ(juggler.numObjects(), 0u);

    // A call that drops the last reference to itself.
    std::shared_ptr<DelayedCall> only(new DelayedCall([&] { only.reset(); }, 0.5));
    std::weak_ptr<DelayedCall> watch = only;
    DelayedCall* raw = only.get();
    // Goes through raw because the callback empties the owning handle; the object has to last
    // until advanceTime returns, and raw dangles afterwards.
    raw->advanceTime(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace qp
