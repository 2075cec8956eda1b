#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestTarget.h"
#include "qp/anim/Tween.h"
#include "qp/anim/TweenValue.h"

namespace qp {
namespace {

using test::AnimTestTarget;

struct Counts {
    int start = 0, update = 0, repeat = 0, complete = 0;
};

void countCallbacks(Tween& t, Counts& c) {
    t.onStart([&c] { ++c.start; })
        .onUpdate([&c] { ++c.update; })
        .onRepeat([&c] { ++c.repeat; })
        .onComplete([&c] { ++c.complete; });
}

TEST(AnimTween, EndsOnTheRightStepWithTheExactEndValues) {
    struct Case {
        const char* what;
        Transition transition;
        double step;
        int steps;  // the step on which a 1 s tween must complete
    };
    const Case cases[] = {
        {"tenths that add up to 0.9999999999999999", Transition::Linear, 0.1, 10},
        {"sixtieths", Transition::EaseOut, 1.0 / 60, 60},
        {"one overshooting step", Transition::ElasticOut, 5.0, 1},
        {"one overshooting step, overshooting curve", Transition::BackOut, 1.5, 1},
        {"thirds", Transition::BounceOut, 1.0 / 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = std::make_shared<AnimTestTarget>();
        target->set("x", 3);
        auto tween = std::make_shared<Tween>(target, 1.0, c.transition);
        tween->to("x", 0.7).to("rotation", -123.456).fadeTo(0.1);
        Counts n;
        countCallbacks(*tween, n);
        for (int i = 1; i < c.steps; ++i) tween->advanceTime(c.step);
        EXPECT_FALSE(tween->isComplete());
        tween->advanceTime(c.step);
        EXPECT_TRUE(tween->isComplete());
        EXPECT_EQ(target->get("x"), 0.7);
        EXPECT_EQ(target->get("rotation"), -123.456);
        EXPECT_EQ(target->get("alpha"), 0.1);
        EXPECT_EQ(n.start, 1);
        EXPECT_EQ(n.update, c.steps);
        EXPECT_EQ(n.complete, 1);
        EXPECT_EQ(tween->currentTime(), 1.0);
        EXPECT_EQ(tween->progress(), 1.0);
        // Finished means finished: later steps change nothing and call nothing.
        int writes = target->writes();
        tween->advanceTime(1);
        EXPECT_EQ(target->writes(), writes);
        EXPECT_EQ(n.update, c.steps);
        EXPECT_EQ(n.complete, 1);
    }
}

TEST(AnimTween, ReadsStartValuesWhenItsDelayEndsNotWhenMade) {
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
    tween->to("x", 100).delay(0.5);
    Counts n;
    countCallbacks(*tween, n);

    target->set("x", 10);  // moved by something else after the tween was made
    tween->advanceTime(0.25);
    EXPECT_FALSE(tween->isStarted());
    EXPECT_EQ(n.start, 0);
    EXPECT_EQ(target->writes(), 0) << "a waiting tween leaves the target alone";
    target->set("x", 20);  // and again, during the delay

    tween->advanceTime(0.5);  // 0.25 of delay left, then a quarter of the run
    EXPECT_TRUE(tween->isStarted());
    EXPECT_EQ(n.start, 1);
    EXPECT_DOUBLE_EQ(target->get("x"), 20 + 80 * 0.25);
    EXPECT_DOUBLE_EQ(tween->progress(), 0.25);
    EXPECT_DOUBLE_EQ(tween->currentTime(), 0.75);
    EXPECT_DOUBLE_EQ(tween->totalTime(), 1.5);
}

TEST(AnimTween, DropsPropertiesTheTargetDoesNotHaveAndAnimatesTheRest) {
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
    tween->to("noSuchThing", 5).to("y", 8).scaleTo(3);
    tween->advanceTime(0.5);
    EXPECT_FALSE(tween->animates("noSuchThing"));
    EXPECT_TRUE(tween->animates("y"));
    EXPECT_DOUBLE_EQ(target->get("y"), 4);
    EXPECT_DOUBLE_EQ(target->get("scaleX"), 2);
    EXPECT_DOUBLE_EQ(target->get("scaleY"), 2);
    tween->advanceTime(0.5);
    EXPECT_TRUE(tween->isComplete());
}

TEST(AnimTween, AnUnknownPropertyIsLoggedOncePerName) {
    auto run = [](std::initializer_list<const char*> names) {
        auto target = std::make_shared<AnimTestTarget>();
        auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
        for (const char* name : names) tween->to(name, 1);
        ::testing::internal::CaptureStderr();
        tween->advanceTime(0.5);
        return ::testing::internal::GetCapturedStderr();
    };
    const std::string first = run({"alhpa", "x"});
    EXPECT_NE(first.find("'alhpa'"), std::string::npos) << first;
    EXPECT_EQ(first.find("'x'"), std::string::npos) << first;
    // The same typo again stays quiet; a new one is reported.
    const std::string second = run({"alhpa", "scaelX"});
    EXPECT_EQ(second.find("'alhpa'"), std::string::npos) << second;
    EXPECT_NE(second.find("'scaelX'"), std::string::npos) << second;
}

TEST(AnimTween, PauseFreezesTimeAndResumeGoesOnFromThere) {
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
    tween->to("x", 10);
    tween->pause();  // made paused, like an effect that waits to be switched on
    tween->advanceTime(5);
    EXPECT_FALSE(tween->isStarted());

    tween->resume();
    tween->advanceTime(0.25);
    tween->pause();
    EXPECT_TRUE(tween->isPaused());
    tween->advanceTime(10);
    EXPECT_DOUBLE_EQ(target->get("x"), 2.5);
    EXPECT_DOUBLE_EQ(tween->currentTime(), 0.25);

    tween->resume();
    tween->advanceTime(0.75);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(target->get("x"), 10);

    // Paused by its own onStart: it has started, but no time runs on.
    auto held = std::make_shared<Tween>(target, 1.0, Transition::Linear);
    held->to("x", 0).delay(0.5).onStart([&] { held->pause(); });
    held->advanceTime(2);
    EXPECT_TRUE(held->isStarted());
    EXPECT_EQ(held->progress(), 0);
    EXPECT_EQ(target->get("x"), 10);
    EXPECT_DOUBLE_EQ(held->currentTime(), 0.5);
}

TEST(AnimTween, KillStopsWhereItStandsWithoutComplete) {
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
    tween->to("x", 10);
    Counts n;
    countCallbacks(*tween, n);
    tween->advanceTime(0.5);
    tween->kill();
    tween->advanceTime(1);
    EXPECT_TRUE(tween->isKilled());
    EXPECT_FALSE(tween->isComplete());
    EXPECT_TRUE(tween->hasEnded());
    EXPECT_DOUBLE_EQ(target->get("x"), 5);
    EXPECT_EQ(n.complete, 0);
    EXPECT_EQ(n.update, 1);
}

TEST(AnimTween, RepeatsAndYoyosWithDelaysBetweenRuns) {
    struct Case {
        int repeatCount;
        bool yoyo;
        double repeatDelay;
        double xAtMidSecondRun;  // x at the middle of the second run
        double xAtEnd;
    };
    // x goes 0 -> 10 in 1 s, linear.
    const Case cases[] = {
        {2, false, 0, 5, 10},
        {2, true, 0, 5, 0},  // the second run comes back
        {3, true, 0, 5, 10},
        {3, false, 0.5, 5, 10},
        {2, true, 0.5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.repeatCount << " yoyo " << c.yoyo << " gap "
                                        << c.repeatDelay);
        auto target = std::make_shared<AnimTestTarget>();
        auto tween = std::make_shared<Tween>(target, 1.0, Transition::Linear);
        tween->to("x", 10).repeatCount(c.repeatCount).yoyo(c.yoyo).repeatDelay(c.repeatDelay);
        Counts n;
        countCallbacks(*tween, n);
        const double total = c.repeatCount + (c.repeatCount - 1) * c.repeatDelay;
        EXPECT_DOUBLE_EQ(tween->totalTime(), total);

        tween->advanceTime(0.75);
        EXPECT_DOUBLE_EQ(target->get("x"), 7.5);
        tween->advanceTime(0.25 + c.repeatDelay);  // end of the first run and its gap
        EXPECT_EQ(n.repeat, 1);
        tween->advanceTime(0.5);
        EXPECT_DOUBLE_EQ(target->get("x"), c.xAtMidSecondRun);
        tween->advanceTime(0.25);
        EXPECT_DOUBLE_EQ(target->get("x"), c.yoyo ? 2.5 : 7.5);

        // Whatever is left, in one step.
        tween->advanceTime(100);
        EXPECT_TRUE(tween->isComplete());
        EXPECT_EQ(target->get("x"), c.xAtEnd);
        EXPECT_EQ(n.repeat, c.repeatCount - 1);
        EXPECT_EQ(n.complete, 1);
        EXPECT_EQ(n.start, 1);
        EXPECT_DOUBLE_EQ(tween->currentTime(), total);
    }
}

TEST(AnimTween, EndlessRepeatKeepsItsPhaseOverLongStepsAndNeverCompletes) {
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = std::make_shared<Tween>(target, 0.5, Transition::Linear);
    tween->to("x", 10).repeatCount(0).yoyo(true);
    Counts n;
    countCallbacks(*tween, n);
    EXPECT_TRUE(std::isinf(tween->totalTime()));
    tween->advanceTime(10.125);  // 20 whole runs, then a quarter of a forward one
    EXPECT_FALSE(tween->hasEnded());
    EXPECT_EQ(n.repeat, 20);
    EXPECT_DOUBLE_EQ(target->get("x"), 2.5);
    tween->advanceTime(0.5);  // into a backward run
    EXPECT_DOUBLE_EQ(target->get("x"), 7.5);
    EXPECT_EQ(n.complete, 0);

    // With no length at all it plays one run per step instead of spinning.
    auto instant = std::make_shared<Tween>(target, 0.0);
    int repeats = 0;
    instant->to("y", 1).repeatCount(0).onRepeat([&] { ++repeats; });
    instant->advanceTime(1);
    instant->advanceTime(1);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(target->get("y"), 1);
}

TEST(AnimTween, TargetThatDiesEndsTheTweenSilently) {
    struct Case {
        const char* what;
        bool dieInUpdate;
        double firstStep;
    };
    // Dying in the update at the end of the first run: the step goes on into
    // the second run unless the tween notices at once.
    for (const Case& c : {Case{"between steps", false, 0.5}, Case{"inside onUpdate", true, 1.0}}) {
        SCOPED_TRACE(c.what);
        auto target = std::make_shared<AnimTestTarget>();
        auto tween = std::make_shared<Tween>(target, 1.0);
        tween->to("x", 10).repeatCount(3);
        Counts n;
        countCallbacks(*tween, n);
        if (c.dieInUpdate) tween->onUpdate([&] { ++n.update; target.reset(); });
        tween->advanceTime(c.firstStep);
        target.reset();
        tween->advanceTime(10);  // covers every repetition: none of it may run
        EXPECT_TRUE(tween->isKilled());
        EXPECT_EQ(tween->target(), nullptr);
        EXPECT_EQ(n.update, 1);
        EXPECT_EQ(n.repeat, 0);
        EXPECT_EQ(n.complete, 0);
    }
    // One still in its delay ends at the next step, not when the delay is over,
    // so its clock lets go of it early.
    auto waitingTarget = std::make_shared<AnimTestTarget>();
    Tween waiting(waitingTarget, 1.0);
    waiting.to("x", 1).delay(60);
    waiting.advanceTime(1);
    waitingTarget.reset();
    waiting.advanceTime(0.01);
    EXPECT_TRUE(waiting.isKilled());

    // A tween made for an object that is already gone never starts.
    auto gone = std::make_shared<Tween>(std::make_shared<AnimTestTarget>(), 1.0);
    bool started = false;
    gone->onStart([&] { started = true; });
    gone->advanceTime(1);
    EXPECT_TRUE(gone->isKilled());
    EXPECT_FALSE(started);
}

TEST(AnimTween, CallbacksMayReplaceTheirOwnSlotOrDropTheLastOwner) {
    auto target = std::make_shared<AnimTestTarget>();
    std::vector<std::string> log;

    // Made with new, not make_shared: a weak_ptr must not keep the memory of
    // a destroyed tween around, or a use after destruction would go unseen.
    std::shared_ptr<Tween> tween(new Tween(target, 1.0, Transition::Linear));
    Tween* raw = tween.get();
    // A callback that replaces itself, and goes on using its captures after.
    raw->to("x", 10).onUpdate([&] {
        raw->onUpdate([&] { log.push_back("replaced"); });
        log.push_back("update");
    });
    raw->advanceTime(0.5);
    raw->advanceTime(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "replaced"}));

    // The only owner lets go from inside the tween's own step: the step
    // still finishes safely, and then the tween is gone.
    std::weak_ptr<Tween> watch = tween;
    raw->onUpdate([&] { tween.reset(); });
    raw->advanceTime(0.1);
    EXPECT_TRUE(watch.expired());
    EXPECT_DOUBLE_EQ(target->get("x"), 8.5);

    // A tween whose callback captures the tween itself is freed once it ends.
    auto looped = std::make_shared<Tween>(target, 1.0);
    looped->to("y", 1).onComplete([looped] { looped->isComplete(); });
    watch = looped;
    looped->advanceTime(1);
    looped.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(AnimTween, DrivesPlainNumbersInATweenValue) {
    auto values = std::make_shared<TweenValue>(TweenValue{{"volume", 1}});
    auto tween = std::make_shared<Tween>(values, 2.0, "linear");
    tween->to("volume", 0).to("counter", 50);  // never set: starts from 0
    tween->advanceTime(1);
    EXPECT_DOUBLE_EQ(values->get("volume"), 0.5);
    EXPECT_DOUBLE_EQ(values->get("counter"), 25);
    tween->advanceTime(1);
    EXPECT_EQ(values->get("counter"), 50);
    EXPECT_FALSE(values->has("other"));
    EXPECT_EQ(values->get("other"), 0);

    EXPECT_THROW(Tween(values, 1.0, "wobbly"), std::invalid_argument);
    EXPECT_EQ(Tween(values, 1.0, "bounceOut").transition(), Transition::BounceOut);
    EXPECT_EQ(Tween(values, 1.0).transition(), Transition::EaseOut);
}

}  // namespace
}  // namespace qp
