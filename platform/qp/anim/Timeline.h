#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "qp/anim/AnimSupport.h"
#include "qp/anim/Animatable.h"
#include "qp/anim/Finite.h"

namespace qp {

class Tween;

// A sequence of tweens and calls on one time line, advanced as one item
// (put the timeline on a juggler, not its tweens).
//
// - append() places an item at the current end of the timeline, so it runs
//   once everything added before it has ended; insert() places it at a time
//   of its own and leaves the end where it is unless the item reaches past it.
// - A tween's span is its totalTime() (its own delay and repetitions
//   included), read when the timeline needs it; an endless tween makes the
//   timeline endless.
// - A tween given to a timeline is taken off the juggler it was on, so it is
//   not advanced twice. Tweens in a timeline do not take over properties
//   from tweens on jugglers.
// - One step may span the whole timeline: it is cut at every start and end
//   of an item it covers, so callbacks come in the order of time (items
//   starting together in the order they were added), as they would frame by
//   frame.
// - Items added while the timeline is stepping join at the end of that step
//   and catch up on the time they missed on the next one.
// - It completes once its time has reached the end and every item has had
//   its full span (a tween paused on its own does not hold it up).
class Timeline : public IAnimatable, public Finite, public std::enable_shared_from_this<Timeline> {
public:
    using Callback = std::function<void()>;

    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    ~Timeline() override = default;

    Timeline& append(std::shared_ptr<Tween> tween);
    Timeline& insert(std::shared_ptr<Tween> tween, double atSeconds);
    Timeline& appendCall(Callback fn);
    Timeline& insertCall(Callback fn, double atSeconds);
    // Moves the end of the timeline on, so the next append waits this long.
    Timeline& appendDelay(double seconds);
    Timeline& onComplete(Callback fn);

    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Ends the timeline and kills its tweens, without any onComplete.
    void kill();

    bool isComplete() const { return m_state == State::Complete; }
    bool isKilled() const { return m_state == State::Killed; }
    bool hasEnded() const override { return m_state != State::Running; }

    double duration() const;
    // Seconds played so far, up to duration().
    double currentTime() const;

    void advanceTime(double seconds) override;

private:
    enum class State { Running, Complete, Killed };
    struct Item {
        double start;
        std::shared_ptr<Tween> tween;  // or else a call
        CallbackSlot call;
        double given = 0;              // seconds handed to the tween so far
        bool done = false;
    };

    double nextBoundary(double until) const;
    void stepItems();
    void place(Item item);
    void finish(State state);
    bool itemDone(const Item& item) const;
    static double span(const Item& item);

    std::vector<Item> m_items;     // by start time
    std::vector<Item> m_incoming;  // added while stepping
    double m_tail = 0;             // end set by appended delays
    double m_time = 0;
    bool m_stepping = false;
    bool m_paused = false;
    State m_state = State::Running;
    CallbackSlot m_onComplete;
};

}  // namespace qp
