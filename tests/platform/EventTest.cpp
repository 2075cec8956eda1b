/*
 * Checks how events travel through a three-level sprite tree and how a bare dispatcher copes when
 * its listener list changes while it is running. Handlers record what they see in a log, a counter
 * or a flag, and each test compares that record with the expected calls after the dispatch
 * returns. Listeners on one node run in the order they were added, so the position of listenAll
 * relative to other addEventListener calls in a test is part of what is being tested.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/events/Event.h"
#include "qp/events/EventDispatcher.h"

namespace {

using qp::Event;
using qp::EventDispatcher;
using qp::Sprite;

// root > middle > leaf, each listening for "poke"; the log records who heard
// the event and what target/currentTarget it saw.
class BubblingTree : public ::testing::Test {
protected:
    void SetUp() override {
        root->setName("root");
        middle->setName("middle");
        leaf->setName("leaf");
        root->addChild(middle);
        middle->addChild(leaf);
    }

    // Adds one logging listener per sprite. An entry reads "hearer<target", so "middle<leaf" means
    // middle heard an event sent from leaf. The lambda holds a raw pointer, since a shared_ptr
    // stored in the sprite's own listener would keep that sprite alive for good.
    void listenAll(const std::string& type) {
        for (auto* s : {root.get(), middle.get(), leaf.get()}) {
            s->addEventListener(type, [this, s](Event& e) {
                // The target is a plain EventDispatcher pointer, so the cast is needed to reach
                // name(). A null target, or one that is not a Sprite, is logged as "?" and fails
                // the comparison.
                auto* target = dynamic_cast<Sprite*>(e.target());
                EXPECT_EQ(e.currentTarget(), s);
                log.push_back(s->name() + "<" + (target ? target->name() : "?"));
            });
        }
    }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
    std::vector<std::string> log;
};

TEST_F(BubblingTree, BubblingEventReachesEveryAncestorWithTargetKept) {
    listenAll("poke");
    leaf->dispatchEventWith("poke", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "middle<leaf", "root<leaf"}));
}

TEST_F(BubblingTree, NonBubblingEventStaysOnTarget) {
    listenAll("poke");
    // Sending from the middle catches a leak in both directions: root and leaf listen too, and
    // either would add an entry.
    middle->dispatchEventWith("poke", false);
    EXPECT_EQ(log, (std::vector<std::string>{"middle<middle"}));
}

TEST_F(BubblingTree, TargetIsValidOnlyDuringDispatch) {
    Event e("poke", true);
    leaf->addEventListener("poke", [](Event& ev) { EXPECT_NE(ev.target(), nullptr); });
    // The event is owned by the test, not made by dispatchEventWith, so its pointers can be read
    // after the dispatch has returned.
    leaf->dispatchEvent(e);
    EXPECT_EQ(e.target(), nullptr);
    EXPECT_EQ(e.currentTarget(), nullptr);
}

TEST_F(BubblingTree, StopPropagationFinishesTheCurrentNodeOnly) {
    listenAll("poke");
    // Added after listenAll, so middle logs "middle<leaf" before the stopper runs. "middle-after"
    // must still appear, while root must not.
    middle->addEventListener("poke", [this](Event& e) {
        log.push_back("middle-stopper");
        e.stopPropagation();
    });
    middle->addEventListener("poke", [this](Event&) { log.push_back("middle-after"); });
    leaf->dispatchEventWith("poke", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "middle<leaf", "middle-stopper", "middle-after"}));
}

TEST_F(BubblingTree, StopImmediatePropagationSkipsTheRestOfTheNode) {
    // Registered before listenAll so that it runs first on leaf. Leaf's own logging listener is
    // then skipped along with both ancestors, which leaves the log empty.
    leaf->addEventListener("poke", [](Event& e) { e.stopImmediatePropagation(); });
    listenAll("poke");
    leaf->dispatchEventWith("poke", true);
    EXPECT_TRUE(log.empty());
    // The flags belong to one dispatch: the same event object can be sent again.
    Event again("poke", true);
    // Sent from middle because leaf still carries the stopping listener.
    middle->dispatchEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"middle<middle", "root<middle"}));
}

TEST_F(BubblingTree, BubblingPathIsFixedWhenDispatchBegins) {
    // The leaf leaves the tree in its own handler; the ancestors it had still hear the event.
    leaf->addEventListener("poke", [this](Event&) { leaf->removeFromParent(); });
    // Added second, so leaf is already detached when it logs its own entry.
    listenAll("poke");
    leaf->dispatchEventWith("poke", true);
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "middle<leaf", "root<leaf"}));
}

TEST_F(BubblingTree, HandlerMayDropTheLastReferenceToItsTarget) {
    // Observes the leaf without owning it; a shared_ptr copy here would keep it alive and the
    // final check would fail.
    std::weak_ptr<Sprite> watch = leaf;
    bool rootHeard = false;
    root->addEventListener("poke", [&](Event&) { rootHeard = true; });
    leaf->addEventListener("poke", [this](Event&) {
        // This drops the parent's reference and the next line drops the fixture's, so both owners
        // set up by the test are gone while the dispatch is still on its way to root.
        leaf->removeFromParent();
        leaf.reset();
    });
    Sprite* raw = leaf.get();
    raw->dispatchEventWith("poke", true);
    EXPECT_TRUE(rootHeard);
    // Expiry also shows that nothing used to keep the leaf alive during the dispatch outlasts it.
    EXPECT_TRUE(watch.expired());
}

TEST_F(BubblingTree, NestedDispatchRestoresTheOuterTarget) {
    std::vector<EventDispatcher*> seen;
    // The inner dispatch has middle as its target and finishes before "outer" climbs on to root,
    // so root would see middle if the outer target were disturbed.
    leaf->addEventListener("outer", [this](Event&) { middle->dispatchEventWith("inner", false); });
    root->addEventListener("outer", [&](Event& e) { seen.push_back(e.target()); });
    leaf->dispatchEventWith("outer", true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], leaf.get());
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchIsNotCalled) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference: the real id is filled
    // in below, before any dispatch reads it.
    qp::ListenerId second = 0;
    d.addEventListener("go", [&](Event&) {
        log.push_back("first");
        d.removeEventListener(second);
    });
    second = d.addEventListener("go", [&](Event&) { log.push_back("second"); });
    d.dispatchEventWith("go");
    // The first handler now removes an id that is already gone, and "first" must still be logged.
    d.dispatchEventWith("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST(EventDispatcher, ListenerMayRemoveItself) {
    EventDispatcher d;
    int calls = 0;
    qp::ListenerId self = 0;
    self = d.addEventListener("go", [&](Event&) {
        ++calls;
        d.removeEventListener(self);
    });
    d.dispatchEventWith("go");
    d.dispatchEventWith("go");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("go"));
}

TEST(EventDispatcher, ListenerAddedDuringDispatchHearsOnlyLaterEvents) {
    EventDispatcher d;
    std::vector<std::string> log;
    bool added = false;
    d.addEventListener("go", [&](Event&) {
        log.push_back("old");
        // The handler runs in both dispatches; the flag keeps it to a single added listener.
        if (!added) {
            added = true;
            d.addEventListener("go", [&](Event&) { log.push_back("new"); });
        }
    });
    d.dispatchEventWith("go");
    EXPECT_EQ(log, (std::vector<std::string>{"old"}));
    d.dispatchEventWith("go");
    EXPECT_EQ(log, (std::vector<std::string>{"old", "old", "new"}));
}

TEST(EventDispatcher, RemovingAllListenersDuringDispatchSilencesTheRest) {
    EventDispatcher d;
    int later = 0;
    d.addEventListener("go", [&](Event&) { d.removeAllEventListeners(); });
    d.addEventListener("go", [&](Event&) { ++later; });
    d.addEventListener("other", [&](Event&) { ++later; });
    d.dispatchEventWith("go");
    // The "other" listener was removed before it ever ran, so a count of 0 shows that the removal
    // covers types besides the one being dispatched.
    d.dispatchEventWith("other");
    EXPECT_EQ(later, 0);
}

TEST(EventDispatcher, RemoveByTypeAndByIdLeaveOthersInPlace) {
    EventDispatcher d;
    std::vector<std::string> log;
    auto a = d.addEventListener("a", [&](Event&) { log.push_back("a1"); });
    d.addEventListener("a", [&](Event&) { log.push_back("a2"); });
    d.addEventListener("b", [&](Event&) { log.push_back("b"); });
    d.removeEventListener(a);
    d.removeEventListener(a);  // a stale id is harmless
    d.dispatchEventWith("a");
    // Takes away a2, the last "a" listener, so of the three dispatches the first logs "a2", the
    // second nothing and the third "b".
    d.removeEventListeners("a");
    d.dispatchEventWith("a");
    d.dispatchEventWith("b");
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b"}));
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_TRUE(d.hasEventListener("b"));
}

TEST(EventDispatcher, DataTravelsWithTheEvent) {
    EventDispatcher d;
    int got = 0;
    d.addEventListener("n", [&](Event& e) {
        // If the data did not arrive as an int, the pointer would be null and got would stay 0.
        if (const int* v = e.dataAs<int>()) got = *v;
    });
    d.dispatchEventWith("n", false, 42);
    EXPECT_EQ(got, 42);
}

}  // namespace
