/*
 * Moves jugglers forward in known steps and checks which objects run, in what order, and when they
 * leave. Objects join through tween(), delayCall() or add(); advanceTime() then steps them in the
 * order they were added, and those that end drop out. Several tests change the juggler from inside
 * such a step, through callbacks or a destructor, to pin down which changes count at once and
 * which wait for the next step. Handles are often reset on purpose, since who owns an object is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimTestTarget.h"
#include "qp/anim/DelayedCall.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"

namespace qp {
namespace {

using test::AnimTestTarget;

// Counts its steps; stands for anything on a clock that is not a tween.
class StepCounter : public IAnimatable {
public:
    // Has no hasEnded() to report an end with, so the juggler keeps stepping it until someone
    // removes it.
    void advanceTime(double seconds) override {
        ++steps;
        time += seconds;
    }
    int steps = 0;
    double time = 0;
};

TEST(AnimJuggler, FinishedTweensAndCallsLeaveByThemselves) {
    Juggler juggler;
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = juggler.tween(target, 1.0, Transition::Linear);
    tween->to("x", 10);
    int calls = 0;
    auto call = juggler.delayCall([&] { ++calls; }, 0.5);
    auto counter = std::make_shared<StepCounter>();
    juggler.add(counter);
    juggler.add(counter);  // a second add must not make it run twice as fast
    EXPECT_EQ(juggler.numObjects(), 3u);
    EXPECT_TRUE(juggler.contains(tween.get()));
    EXPECT_TRUE(juggler.containsTweens(target.get()));

    // Half a second fires the call and takes the tween halfway; the next half second ends the
    // tween, so each of the two leaves on its own step.
    juggler.advanceTime(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(juggler.contains(call.get()));
    juggler.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), 10);
    EXPECT_FALSE(juggler.contains(tween.get()));
    EXPECT_FALSE(juggler.containsTweens(target.get()));
    EXPECT_EQ(juggler.numObjects(), 1u);
    EXPECT_EQ(counter->steps, 2);
    EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 1.0);

    juggler.remove(counter.get());
    juggler.advanceTime(1);
    EXPECT_EQ(counter->steps, 2);
    EXPECT_EQ(juggler.numObjects(), 0u);
}

TEST(AnimJuggler, NewerTweenTakesOverSharedPropertiesAndTheOlderKeepsTheRest) {
    Juggler juggler;
    auto target = std::make_shared<AnimTestTarget>();
    // The newer tween sits before the older one on the juggler, so an older
    // tween still holding x would overwrite it on every step.
    auto newer = juggler.tween(target, 1.0, Transition::Linear);
    newer->to("x", -100).delay(1.0);
    auto older = juggler.tween(target, 2.0, Transition::Linear);
    older->to("x", 100).to("y", 100);
    bool olderCompleted = false;
    older->onComplete([&] { olderCompleted = true; });

    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->get("x"), 25);
    juggler.advanceTime(0.5);  // newer starts from x = 25
    EXPECT_FALSE(older->animates("x"));
    EXPECT_TRUE(older->animates("y"));
    // The newer tween is stepped first and takes x over at its start, while x is still 25; an
    // older tween still holding x would have written 50 in this same step.
    EXPECT_DOUBLE_EQ(target->get("x"), 25);
    EXPECT_DOUBLE_EQ(target->get("y"), 50);
    juggler.advanceTime(0.5);
    // Halfway from 25 to -100, a distance of 125: 25 - 62.5 = -37.5.
    EXPECT_DOUBLE_EQ(target->get("x"), 25 - 125 * 0.5);
    EXPECT_DOUBLE_EQ(target->get("y"), 75);
    juggler.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), -100);
    EXPECT_EQ(target->get("y"), 100);
    EXPECT_TRUE(olderCompleted) << "an older tween that kept a property completes as usual";
    EXPECT_TRUE(older->isComplete());
}

TEST(AnimJuggler, TakingOverReachesOnlyStartedTweensOfTheSameTargetOnTheSameJuggler) {
    struct Case {
        const char* what;
        bool otherTarget;
        bool otherJuggler;
        bool olderWaits;   // the older tween is still in its delay
        bool olderPaused;
        // Whether the newer tween's start takes x from the older one. As x is all the older one
        // animates, losing it leaves nothing and kills it.
        bool taken;
        double finalX;  // of the newer tween's target, once both are over
    };
    const Case cases[] = {
        {"started", false, false, false, false, true, -5},
        {"started and paused", false, false, false, true, true, -5},
        // It starts after the newer one and so has the last word.
        {"not started yet", false, false, true, false, false, 100},
        {"another target", true, false, false, false, false, -5},
        // Both run to their ends; the one stepped last wins.
        {"another juggler", false, true, false, false, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Juggler juggler, elsewhere;
        auto target = std::make_shared<AnimTestTarget>();
        auto other = std::make_shared<AnimTestTarget>();
        auto older = (c.otherJuggler ? elsewhere : juggler).tween(c.otherTarget ? other : target, 1.0);
        older->to("x", 100).delay(c.olderWaits ? 5 : 0);
        bool olderCompleted = false;
        older->onComplete([&] { olderCompleted = true; });
        // Starts the older tween unless it has the 5 s delay. This has to come before the newer
        // tween starts, since a tween still waiting is not taken over.
        juggler.advanceTime(0.1);
        elsewhere.advanceTime(0.1);
        if (c.olderPaused) older->pause();

        auto newer = juggler.tween(target, 1.0);
        newer->to("x", -5);
        juggler.advanceTime(0.1);

        EXPECT_EQ(older->isKilled(), c.taken);
        EXPECT_EQ(older->animates("x"), !c.taken);
        EXPECT_EQ(juggler.contains(older.get()), !c.taken && !c.otherJuggler);
        // Lets a paused older tween go on if it can, so a missing completion below comes from the
        // takeover and not from the pause.
        older->resume();
        for (int i = 0; i < 10; ++i) {
            // The order matters for the case with two jugglers: both tweens end in the first of
            // these steps, and elsewhere runs second, so the older tween's 100 is written last.
            // Ten steps also outlast the waiting tween, which needs 5 s of delay and 1 s of run.
            juggler.advanceTime(1);
            elsewhere.advanceTime(1);
        }
        EXPECT_EQ(olderCompleted, !c.taken) << "a tween left with nothing dies without onComplete";
        EXPECT_EQ(target->get("x"), c.finalX);
    }
}

TEST(AnimJuggler, RemoveTweensKillsOnlyThatTargetsTweensWithoutComplete) {
    Juggler juggler;
    auto a = std::make_shared<AnimTestTarget>();
    auto b = std::make_shared<AnimTestTarget>();
    int completions = 0;
    auto a1 = juggler.tween(a, 1.0);
    auto a2 = juggler.tween(a, 1.0);
    auto b1 = juggler.tween(b, 1.0);
    a1->to("x", 1).onComplete([&] { ++completions; });
    // Uses y where a1 uses x, so neither tween of the same target takes anything from the other.
    a2->to("y", 1).onComplete([&] { ++completions; });
    b1->to("x", 1).onComplete([&] { ++completions; });
    auto waiting = juggler.tween(a, 1.0);
    waiting->to("alpha", 0).delay(3);  // not started: removed all the same

    juggler.advanceTime(0.5);
    juggler.removeTweens(a.get());
    EXPECT_FALSE(juggler.containsTweens(a.get()));
    EXPECT_TRUE(juggler.containsTweens(b.get()));
    for (auto* t : {a1.get(), a2.get(), waiting.get()}) EXPECT_TRUE(t->isKilled());
    // Runs past the 4 s the waiting tween would have needed, so alpha still being 1 below shows
    // that it did not run later.
    juggler.advanceTime(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(b1->isComplete());
    EXPECT_EQ(a->get("alpha"), 1);

    // kill() by hand: not contained any more, and gone after the next step.
    auto c1 = juggler.tween(b, 1.0);
    c1->kill();
    EXPECT_FALSE(juggler.contains(c1.get()));
    EXPECT_FALSE(juggler.containsTweens(b.get()));
}

TEST(AnimJuggler, CallbacksMayChangeTheJugglerWhileItAdvances) {
    using Handle = std::shared_ptr<Tween>;
    using Target = std::shared_ptr<AnimTestTarget>;
    // A lambda converts to the plain function pointer act just when it captures nothing, so each
    // case gets the juggler, the handle and the target as arguments. They come by reference, which
    // lets a case reset the test's own handle or target.
    struct Case {
        const char* what;
        // What `first`'s first onUpdate does; `second` comes after it on the juggler.
        void (*act)(Juggler&, Handle& first, Target& secondTarget);
        bool holdFirst;  // the test keeps a handle to `first` until the callback drops it
        bool firstRunsOn;
        bool secondRunsThisStep;
        bool secondCompletes;
    };
    const Case cases[] = {
        {"removes itself", [](Juggler& j, Handle& first, Target&) { j.remove(first.get()); },
         true, false, true, true},
        {"removes itself and drops its last owner",
         [](Juggler& j, Handle& first, Target&) {
             j.remove(first.get());
             first.reset();
         },
         true, false, true, true},
        {"removes the next one's tweens",
         [](Juggler& j, Handle&, Target& target) { j.removeTweens(target.get()); }, false, true, false, false},
        {"destroys the next one's target", [](Juggler&, Handle&, Target& target) { target.reset(); }, false,
         true, false, false},
        {"purges the juggler", [](Juggler& j, Handle&, Target&) { j.purge(); }, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Juggler juggler;
        auto firstTarget = std::make_shared<AnimTestTarget>();
        auto secondTarget = std::make_shared<AnimTestTarget>();
        Handle first = juggler.tween(firstTarget, 1.0);
        Handle second = juggler.tween(secondTarget, 1.0);
        int firstUpdates = 0, secondUpdates = 0, secondCompletions = 0;
        first->to("x", 1).onUpdate([&] {
            if (++firstUpdates == 1) c.act(juggler, first, secondTarget);
        });
        second->to("x", 1).onUpdate([&] { ++secondUpdates; }).onComplete([&] { ++secondCompletions; });
        // From here on only the juggler keeps the tweens alive.
        std::weak_ptr<Tween> firstWatch = first, secondWatch = second;
        second.reset();
        // Empties the handle before the callback sees it; the cases whose act uses first set
        // holdFirst, so first.get() names a real tween there.
        if (!c.holdFirst) first.reset();

        juggler.advanceTime(0.25);
        EXPECT_EQ(firstUpdates, 1);
        EXPECT_EQ(secondUpdates, c.secondRunsThisStep ? 1 : 0);
        // Brings the total to 1.25 s, past the end of both 1 s tweens, so whatever is still listed
        // completes and the juggler is empty in each case.
        juggler.advanceTime(1);
        EXPECT_EQ(firstUpdates, c.firstRunsOn ? 2 : 1) << "a removed tween is not advanced again";
        EXPECT_EQ(secondCompletions, c.secondCompletes ? 1 : 0);
        EXPECT_EQ(juggler.numObjects(), 0u);
        // The case that removes itself without dropping the handle still owns its tween here, so
        // that owner must go before expiry is checked.
        first.reset();
        EXPECT_TRUE(firstWatch.expired());
        EXPECT_TRUE(secondWatch.expired());
    }
}

TEST(AnimJuggler, ACallbackMayRemoveOrKillATweenLaterInTheSameStep) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "kill" : "remove");
        Juggler juggler;
        auto target = std::make_shared<AnimTestTarget>();
        auto other = std::make_shared<AnimTestTarget>();
        std::shared_ptr<Tween> later;
        juggler.tween(target, 1.0)->to("x", 1).onUpdate([&] {
            if (kill) later->kill();
            else juggler.remove(later.get());
        });
        // Added second so that it is stepped after the tween that removes it. The callback
        // captures the variable by reference and so sees the value set here.
        later = juggler.tween(other, 1.0);
        bool laterUpdated = false, laterCompleted = false;
        later->to("x", 1).onUpdate([&] { laterUpdated = true; }).onComplete([&] { laterCompleted = true; });
        juggler.advanceTime(2);
        EXPECT_FALSE(laterUpdated);
        EXPECT_FALSE(laterCompleted);
        EXPECT_EQ(other->writes(), 0);
        EXPECT_FALSE(juggler.contains(later.get()));
        // Both ways stop the tween, but removing leaves it unended, while kill() ends it for good.
        EXPECT_EQ(later->hasEnded(), kill);
    }
}

// Removes itself from its juggler in its own step and then still touches its
// members; its destructor adds one object to the juggler and removes another.
class SelfRemover : public IAnimatable {
public:
    SelfRemover(Juggler& juggler, bool& destroyed, const IAnimatable* victim)
        : m_juggler(juggler), m_destroyed(destroyed), m_victim(victim) {}
    ~SelfRemover() override {
        m_destroyed = true;
        // Calls back into the juggler while it is letting this object go, so the juggler's list
        // must stand being changed at that point.
        m_juggler.add(std::make_shared<StepCounter>());
        m_juggler.remove(m_victim);
    }
    void advanceTime(double) override {
        // The juggler may be the sole owner, so the increment below relies on the juggler holding
        // the object until its step returns.
        m_juggler.remove(this);
        ++m_steps;
    }

private:
    Juggler& m_juggler;
    bool& m_destroyed;
    const IAnimatable* m_victim;
    int m_steps = 0;
};

TEST(AnimJuggler, AnObjectMayRemoveItselfInItsOwnStepWhenTheJugglerIsItsOnlyOwner) {
    Juggler juggler;
    bool destroyed = false;
    auto after = std::make_shared<StepCounter>();
    // The shared_ptr is a temporary, so ownership ends up with the juggler alone. The test keeps
    // its own handle to the victim, whose steps can then be read once it has been removed.
    juggler.add(std::shared_ptr<SelfRemover>(new SelfRemover(juggler, destroyed, after.get())));
    juggler.add(after);
    juggler.advanceTime(0.1);
    EXPECT_TRUE(destroyed) << "released once the step is over";
    EXPECT_EQ(after->steps, 1) << "the rest of the step goes on";
    EXPECT_FALSE(juggler.contains(after.get())) << "its destructor removed it";
    EXPECT_EQ(juggler.numObjects(), 1u) << "what its destructor added";
}

TEST(AnimJuggler, ObjectsAddedDuringAStepStartOnTheNextOne) {
    Juggler juggler;
    auto target = std::make_shared<AnimTestTarget>();
    auto counter = std::make_shared<StepCounter>();
    std::shared_ptr<Tween> follow;
    juggler.tween(target, 0.5)->to("x", 1).onComplete([&] {
        juggler.add(counter);
        follow = juggler.tween(target, 1.0, Transition::Linear);
        follow->to("y", 10);
    });
    juggler.advanceTime(0.75);  // completes the first tween; its 0.25 s surplus is not handed on
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(target->get("y"), 0);
    juggler.advanceTime(0.5);
    EXPECT_EQ(counter->steps, 1);
    // Half of the 1 s run from 0 to 10. With the 0.25 s surplus handed on, y would be 7.5.
    EXPECT_DOUBLE_EQ(target->get("y"), 5);
}

TEST(AnimJuggler, RemoveByOwnerTakesOnlyThatOwnersObjects) {
    Juggler juggler;
    int screen = 0, other = 0;  // any address will do as an owner key
    auto target = std::make_shared<AnimTestTarget>();
    int fired = 0;
    auto mine = juggler.tween(target, 1.0, Transition::Linear, &screen);
    mine->to("x", 10);
    juggler.delayCall([&] { ++fired; }, 0.5, &screen);
    auto mineToo = std::make_shared<StepCounter>();
    juggler.add(mineToo, &screen);
    auto theirs = juggler.tween(target, 1.0, Transition::Linear, &other);
    // Animates y while mine animates x, because sharing a property would let one tween take it
    // from the other and blur which removal stopped it.
    theirs->to("y", 10);
    auto nobodys = std::make_shared<StepCounter>();
    juggler.add(nobodys);

    juggler.advanceTime(0.25);
    juggler.removeByOwner(&screen);
    juggler.removeByOwner(nullptr);  // "no owner" is not a group
    juggler.advanceTime(1);
    EXPECT_DOUBLE_EQ(target->get("x"), 2.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(mineToo->steps, 1);
    EXPECT_EQ(target->get("y"), 10);
    EXPECT_EQ(nobodys->steps, 2);
    EXPECT_FALSE(mine->hasEnded()) << "removed, not killed: it may be put back";
}

TEST(AnimJuggler, NestedJugglersRunOnTheirParentsTime) {
    Juggler root;
    auto child = std::make_shared<Juggler>();
    auto target = std::make_shared<AnimTestTarget>();
    child->tween(target, 1.0, Transition::Linear)->to("x", 10);
    root.add(child);
    // The empty deleter lets a local object go in as a shared_ptr without being deleted by it. A
    // juggler that listed itself would step itself from within its own step.
    root.add(std::shared_ptr<Juggler>(&root, [](Juggler*) {}));  // itself: ignored

    root.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->get("x"), 5);
    EXPECT_DOUBLE_EQ(child->elapsedTime(), 0.5);

    root.remove(child.get());  // a paused screen: its own clock stops
    // Time passes for root alone, so child picks up at 0.5 s when it is put back and the tween
    // ends after another 0.5 s.
    root.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(target->get("x"), 5);
    root.add(child);
    root.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), 10);
    EXPECT_EQ(child->numObjects(), 0u);
    EXPECT_TRUE(root.contains(child.get())) << "a juggler never ends by itself";
}

TEST(AnimJuggler, ATweenRunsOnOneJugglerAtATime) {
    Juggler first, second;
    auto target = std::make_shared<AnimTestTarget>();
    auto tween = first.tween(target, 1.0, Transition::Linear);
    tween->to("x", 10);
    second.add(tween);
    EXPECT_FALSE(first.contains(tween.get()));
    first.advanceTime(0.5);
    second.advanceTime(0.5);
    // One tween on two jugglers would have been stepped twice and stand at 10.
    EXPECT_DOUBLE_EQ(target->get("x"), 5);

    // A juggler that goes away lets its tweens go cleanly.
    auto shortLived = std::make_unique<Juggler>();
    shortLived->add(tween);
    shortLived.reset();
    // The juggler that last held the tween is destroyed by now, so adding it here must not reach
    // back to that one.
    first.add(tween);
    first.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), 10);
}

TEST(AnimJuggler, DefaultJugglerIsOneSharedClock) {
    Juggler& clock = defaultJuggler();
    EXPECT_EQ(&clock, &defaultJuggler());
    auto target = std::make_shared<AnimTestTarget>();
    int owner = 0;
    clock.tween(target, 1.0, Transition::Linear, &owner)->to("x", 4);
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->get("x"), 2);
    clock.removeByOwner(&owner);  // leave the shared clock as it was found
    // Asks about this target and not for a count of objects, since others may use the same clock.
    EXPECT_FALSE(clock.containsTweens(target.get()));
}

// Objects of every kind, plain ones of the same type among them, step in the
// order they were added, and each leaves as its kind does: a plain type seen
// first does not make a finite subclass of it, or a tween, pass for plain.
TEST(AnimJuggler, MixedObjectsStepInTheirOrderAndEndAsTheirKindsDo) {
    std::vector<std::string> log;
    struct Logged : IAnimatable {
        Logged(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
        void advanceTime(double) override { log.push_back(name); }
        std::vector<std::string>& log;
        std::string name;
    };
    // Adds Finite, whose hasEnded() lets the juggler see an end; here it turns true after the
    // second step.
    struct Ending : Logged, Finite {
        using Logged::Logged;
        void advanceTime(double s) override {
            Logged::advanceTime(s);
            ++steps;
        }
        bool hasEnded() const override { return steps >= 2; }
        int steps = 0;
    };
    // Adds nothing but a distinct type, so it is not exactly a Tween yet must still end like one.
    struct OwnTween : Tween {
        using Tween::Tween;
    };
    struct OwnCall : DelayedCall {
        using DelayedCall::DelayedCall;
    };
    Juggler juggler, other;
    auto target = std::make_shared<AnimTestTarget>();
    auto a = std::make_shared<Logged>(log, "a");
    auto ending = std::make_shared<Ending>(log, "ending");
    auto b = std::make_shared<Logged>(log, "b");
    auto tween = std::make_shared<Tween>(target, 1.5, Transition::Linear);
    tween->to("x", 3);
    auto ownTween = std::make_shared<OwnTween>(target, 0.5, Transition::Linear);
    ownTween->to("y", 1);
    other.add(tween);
    int calls = 0;
    auto ownCall = std::make_shared<OwnCall>([&] { ++calls; }, 1.0);
    juggler.add(a);
    juggler.add(ending);
    juggler.add(tween);  // moves from the other juggler
    juggler.add(b);
    juggler.add(ownTween);
    juggler.add(ownCall);
    juggler.delayCall([&] { log.push_back("call"); }, 0.5);
    EXPECT_FALSE(other.contains(tween.get()));
    EXPECT_EQ(juggler.numObjects(), 7u);

    juggler.advanceTime(0.5);
    juggler.advanceTime(0.5);
    // The tweens and ownCall write no log entry. The delayed call was added last and is due at 0.5
    // s, so it follows b in the first step and is gone in the second.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "ending", "b", "call", "a", "ending", "b"}));
    // The finite ones that ended have left, in place: the rest keep order.
    EXPECT_FALSE(juggler.contains(ending.get()));
    EXPECT_FALSE(juggler.contains(ownTween.get()));
    EXPECT_FALSE(juggler.contains(ownCall.get()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->get("y"), 1);
    EXPECT_EQ(juggler.numObjects(), 3u);
    juggler.remove(a.get());
    juggler.advanceTime(0.5);
    EXPECT_EQ(target->get("x"), 3);
    EXPECT_FALSE(juggler.contains(tween.get()));
    EXPECT_EQ(log.back(), "b");
    EXPECT_EQ(juggler.numObjects(), 1u);
}

}  // namespace
}  // namespace qp
