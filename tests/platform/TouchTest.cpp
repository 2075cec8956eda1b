/*
 * Feeds made-up touches to a TouchProcessor and checks which display objects hear about them, in
 * which phase and at which position. A touch is queued with enqueue(), and advance() finds its
 * target and dispatches the event, which listeners turn into log lines. The fixture puts two quads
 * in a panel: on the stage, `a` covers 10 to 60 on both axes, and `b` covers 110 to 160 across and
 * 10 to 60 down. A manual clock replaces the process-wide one, so the time between taps is exact.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"

namespace {

using qp::DisplayObject;
using qp::Event;
using qp::Quad;
using qp::Sprite;
using qp::Stage;
using qp::Touch;
using qp::TouchEvent;
using qp::TouchPhase;

// Writes what an object hears as short lines: "began@3,4 n=1" for a touch
// event (phase of the object's own touch, its position in the object's space
// and how many touches the event holds), "none" when the event has no touch
// on the object, "hoverOut" for the hover-out notice.
std::vector<std::string>& listen(DisplayObject& obj, std::vector<std::string>& log) {
    // The listener keeps references to both the log and the object, so both must outlive any event
    // that reaches it.
    obj.addEventListener(Event::TOUCH, [&log, &obj](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (e.currentTarget() != &obj) return;  // bubbled from a child: the child's log has it
        const Touch* t = te.getTouch(&obj);
        if (!t) {
            log.push_back("none");
            return;
        }
        // Positions are cut to whole numbers in the log, so the tests use points that come out
        // whole in the object's space.
        qp::Point p = t->location(&obj);
        log.push_back(std::string(qp::touchPhaseName(t->phase)) + "@" + std::to_string(int(p.x)) + "," +
                      std::to_string(int(p.y)) + " n=" + std::to_string(te.touches().size()));
    });
    obj.addEventListener(Event::HOVER_OUT, [&log, &obj](Event& e) {
        if (e.currentTarget() == &obj) log.push_back("hoverOut");
    });
    return log;
}

class Touches : public ::testing::Test {
protected:
    void SetUp() override {
        qp::setClock(clock);
        stage->addChild(panel);
        panel->setPosition(10, 10);
        a->setName("a");
        b->setName("b");
        b->setPosition(100, 0);
        panel->addChild(a);
        panel->addChild(b);
        listen(*a, logA);
        listen(*b, logB);
    }
    // The clock is shared by the whole process, so later tests need the real one back.
    void TearDown() override { qp::setClock(std::make_shared<qp::SystemClock>()); }

    // Queues and processes a single touch, so everything it causes has been logged when this
    // returns.
    void send(int id, TouchPhase phase, double x, double y) {
        touches.enqueue(id, phase, x, y);
        touches.advance();
    }

    std::shared_ptr<qp::ManualClock> clock = std::make_shared<qp::ManualClock>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(300, 300);
    // The processor is built from a reference to the stage, so `stage` has to be declared before
    // it.
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> a = std::make_shared<Quad>(50, 50);
    std::shared_ptr<Quad> b = std::make_shared<Quad>(50, 50);
    std::vector<std::string> logA, logB;
};

using Log = std::vector<std::string>;

// The cover is added last and so lies above `a`, which hears nothing. The panel hears the bubbled
// event: the target is still the cover, and asking for a touch on the panel also finds one on its
// child.
TEST_F(Touches, PressGoesToTheTopmostObjectAndBubbles) {
    auto cover = std::make_shared<Quad>(20, 20);
    Log logCover, logPanel;
    listen(*cover, logCover);
    panel->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        EXPECT_EQ(e.target(), cover.get());
        logPanel.push_back(te.getTouch(panel.get()) ? "panel" : "none");
    });
    panel->addChild(cover);
    send(0, TouchPhase::Began, 15, 15);
    EXPECT_EQ(logCover, (Log{"began@5,5 n=1"}));
    EXPECT_EQ(logPanel, (Log{"panel"}));
    EXPECT_TRUE(logA.empty());
}

TEST_F(Touches, InvisibleMaskOnTopBlocksTouchesAtOnce) {
    // A modal dialog's full-screen mask fades in from alpha 0: it takes
    // touches from the moment it is added, not when it becomes visible.
    auto mask = std::make_shared<Quad>(300, 300, 0x000000);
    mask->setAlpha(0);
    Log logMask;
    listen(*mask, logMask);
    stage->addChild(mask);
    send(0, TouchPhase::Began, 20, 20);
    send(0, TouchPhase::Ended, 20, 20);
    EXPECT_EQ(logMask, (Log{"began@20,20 n=1", "ended@20,20 n=1"}));
    EXPECT_TRUE(logA.empty());

    // Alpha 0 still takes touches, but an object that is not visible is passed over, so the same
    // point now reaches `a`.
    mask->setVisible(false);
    send(0, TouchPhase::Began, 20, 20);
    EXPECT_EQ(logA, (Log{"began@10,10 n=1"}));
}

// The target is fixed when the press begins. Later positions are still measured from `a`, even
// outside it: stage x 130 less its origin at 10 gives 120, though the quad is only 50 wide.
TEST_F(Touches, TouchStaysWithTheObjectItBeganOn) {
    send(0, TouchPhase::Began, 20, 20);
    send(0, TouchPhase::Moved, 130, 20);  // now over b
    send(0, TouchPhase::Ended, 130, 20);
    EXPECT_EQ(logA, (Log{"began@10,10 n=1", "moved@120,10 n=1", "ended@120,10 n=1"}));
    EXPECT_TRUE(logB.empty());
    EXPECT_EQ(touches.activeTouches(), 0u);
    // With no press going on, moves and ends are ignored.
    send(0, TouchPhase::Moved, 20, 20);
    send(0, TouchPhase::Ended, 20, 20);
    EXPECT_EQ(logA.size(), 3u);
}

// Movement is converted to the object's own units: 10 by 4 on the stage becomes 5 by 2 inside an
// object scaled by 2.
TEST_F(Touches, TouchMovementIsMeasuredInTheObjectsSpace) {
    a->setScale(2);
    std::vector<qp::Point> moves;
    a->addEventListener(Event::TOUCH, [&](Event& e) {
        if (const Touch* t = static_cast<TouchEvent&>(e).getTouch(a.get(), TouchPhase::Moved))
            moves.push_back(t->movement(a.get()));
    });
    send(0, TouchPhase::Began, 20, 20);
    send(0, TouchPhase::Moved, 30, 24);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].x, 5);
    EXPECT_DOUBLE_EQ(moves[0].y, 2);
}

TEST_F(Touches, OneEventCarriesEveryFingerDown) {
    std::vector<std::vector<int>> idsSeenByA;
    a->addEventListener(Event::TOUCH, [&](Event& e) {
        std::vector<int> ids;
        for (const Touch* t : static_cast<TouchEvent&>(e).getTouches(a.get())) ids.push_back(t->id);
        idsSeenByA.push_back(ids);
    });
    send(0, TouchPhase::Began, 20, 20);
    send(1, TouchPhase::Began, 40, 40);
    send(1, TouchPhase::Moved, 45, 45);
    // Both fingers are on `a`, and the log shows the first touch found, finger 0. That finger does
    // not move while finger 1 presses and drags, so it reads as stationary, with n=2 once both are
    // down.
    EXPECT_EQ(logA, (Log{"began@10,10 n=1", "stationary@10,10 n=2", "stationary@10,10 n=2"}));
    ASSERT_EQ(idsSeenByA.size(), 3u);
    EXPECT_EQ(idsSeenByA[2], (std::vector<int>{0, 1}));

    // The finger that moved is the one in the moved phase.
    int checked = 0;
    qp::ListenerId check = a->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        const Touch* moved = te.getTouch(a.get(), TouchPhase::Moved);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->id, 1);
        EXPECT_EQ(te.getTouches(a.get(), TouchPhase::Stationary).size(), 1u);
        ++checked;
    });
    send(1, TouchPhase::Moved, 46, 46);
    // Without this count the test would pass even if the listener had never run.
    EXPECT_EQ(checked, 1);
    // The listener expects finger 1 to be moving, which holds for that single move only, so it has
    // to go before the next events.
    a->removeEventListener(check);

    // A second finger on another object: each object hears about its own.
    send(2, TouchPhase::Began, 120, 20);
    EXPECT_EQ(logB, (Log{"began@10,10 n=3"}));
    EXPECT_EQ(touches.activeTouches(), 3u);
    // Cancelling reaches the objects as an ordinary ended phase. The event for `b` still carries
    // all three touches, although none is active afterwards.
    touches.cancelAll();
    EXPECT_EQ(touches.activeTouches(), 0u);
    EXPECT_EQ(logB.back(), "ended@10,10 n=3");
}

// The old target hears two things, in this order: a touch event that holds no touch on it, logged
// as "none", and then the hover-out notice. Moving to an empty part of the stage does the same,
// with no new target to tell.
TEST_F(Touches, HoverMovingOnTellsTheOldTargetItLeft) {
    send(0, TouchPhase::Hover, 20, 20);
    send(0, TouchPhase::Hover, 25, 20);  // still over a: no hover-out
    EXPECT_EQ(logA, (Log{"hover@10,10 n=1", "hover@15,10 n=1"}));
    send(0, TouchPhase::Hover, 130, 20);
    EXPECT_EQ(logA, (Log{"hover@10,10 n=1", "hover@15,10 n=1", "none", "hoverOut"}));
    EXPECT_EQ(logB, (Log{"hover@20,10 n=1"}));
    send(0, TouchPhase::Hover, 250, 250);  // empty stage
    EXPECT_EQ(logB, (Log{"hover@20,10 n=1", "none", "hoverOut"}));
}

// The press uses the same touch id as the hover, so `a` is told that the hover left before the
// press is given to `b`.
TEST_F(Touches, PressingElsewhereEndsTheHover) {
    send(0, TouchPhase::Hover, 20, 20);
    send(0, TouchPhase::Began, 130, 20);
    EXPECT_EQ(logA, (Log{"hover@10,10 n=1", "none", "hoverOut"}));
    EXPECT_EQ(logB, (Log{"began@20,10 n=1"}));
    // A hover while pressed is a move of the press.
    send(0, TouchPhase::Hover, 20, 20);
    // The press still belongs to `b`, whose origin is at stage x 110, so x 20 reads as -90.
    EXPECT_EQ(logB.back(), "moved@-90,10 n=1");
}

// The handler drops the last owner of `a` during dispatch. The object has to survive until its
// handlers return and be gone when send() does, so the processor may not go on owning its target.
TEST_F(Touches, ObjectMayLeaveTheTreeAndDieInItsOwnHandler) {
    std::weak_ptr<Quad> watch = a;
    int heard = 0;
    a->addEventListener(Event::TOUCH, [this, &heard](Event&) {
        ++heard;
        a->removeFromParent();
        a.reset();
    });
    send(0, TouchPhase::Began, 20, 20);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(watch.expired());
    // The rest of that press has no object to go to; nothing breaks.
    send(0, TouchPhase::Moved, 25, 25);
    send(0, TouchPhase::Ended, 25, 25);
    // The press is tracked to its end even without a target; otherwise it would be counted as
    // active for good.
    EXPECT_EQ(touches.activeTouches(), 0u);
    send(0, TouchPhase::Began, 20, 20);  // now lands on the panel's empty space
    EXPECT_EQ(heard, 1);
}

// No one is left to receive the hover-out, and `b` must still get its hover as usual.
TEST_F(Touches, HoverTargetMayDieBetweenEvents) {
    send(0, TouchPhase::Hover, 20, 20);
    a->removeFromParent();
    a.reset();
    send(0, TouchPhase::Hover, 130, 20);
    EXPECT_EQ(logB, (Log{"hover@20,10 n=1"}));
}

// The second tap comes 200 ms later and 4 by 2 away, so it counts as 2. The third is 400 ms after
// the last and starts again at 1. The fourth is soon enough at 100 ms, but 31 by 33 away, so it is
// 1 as well, although it still lands on `a`.
TEST_F(Touches, QuickSecondTapNearbyCountsAsADoubleTap) {
    std::vector<int> taps;
    a->addEventListener(Event::TOUCH, [&](Event& e) {
        if (const Touch* t = static_cast<TouchEvent&>(e).getTouch(a.get(), TouchPhase::Began))
            taps.push_back(t->tapCount);
    });
    send(0, TouchPhase::Began, 20, 20);
    send(0, TouchPhase::Ended, 20, 20);
    clock->advance(200);
    send(0, TouchPhase::Began, 24, 22);
    send(0, TouchPhase::Ended, 24, 22);
    clock->advance(400);  // too late
    send(0, TouchPhase::Began, 24, 22);
    send(0, TouchPhase::Ended, 24, 22);
    clock->advance(100);
    send(0, TouchPhase::Began, 55, 55);  // too far
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1, 1}));
}

// Queuing alone dispatches nothing. One advance() then handles both entries in order, so a quick
// tap between two frames keeps its press and is not reduced to its last phase.
TEST_F(Touches, QueuedPressAndReleaseArriveAsTwoEvents) {
    touches.enqueue(0, TouchPhase::Began, 20, 20);
    touches.enqueue(0, TouchPhase::Ended, 20, 20);
    EXPECT_TRUE(logA.empty());
    touches.advance();
    EXPECT_EQ(logA, (Log{"began@10,10 n=1", "ended@10,10 n=1"}));
}

}  // namespace
