#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "qp/anim/Animatable.h"
#include "qp/anim/Transitions.h"

namespace qp {

class DelayedCall;
class Finite;
class Tween;

// The animation clock: advances the objects added to it by the time it is
// given. It keeps them alive while they are on it.
//
// - An object added during advanceTime() is first advanced by the next one.
// - Removing objects during advanceTime() (from a callback, from an
//   object's own step) is safe: a removed object is not advanced again, and
//   one that is mid-step stays alive until its step returns.
// - Tweens, delayed calls and timelines leave by themselves once they have
//   ended (they implement Finite); a killed tween is no longer contained
//   even before that.
// - Adding an object that is already on this juggler does nothing. A tween
//   runs on one juggler at a time: adding it to another one moves it.
// - Owners group objects so that whoever made them can remove them all at
//   once (a screen that is destroyed); the owner is a key, never used.
//
// Taking over properties: when a tween on this juggler starts, every other
// started tween of the same target on this juggler loses the properties the
// new one animates, and one left with none ends as killed, without
// onComplete. Paused tweens count as running: a paused tween keeps no claim
// on a property a newer tween moves, or resuming it would make the object
// jump back. Tweens that have not started yet keep theirs; they take over in
// turn when they start. Tweens inside a timeline or on another juggler are
// not involved, and property names are compared as written ("scale" and
// "scaleX" are different names).
class Juggler : public IAnimatable {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;
    ~Juggler() override;

    void add(std::shared_ptr<IAnimatable> object, const void* owner = nullptr);
    void remove(const IAnimatable* object);
    bool contains(const IAnimatable* object) const;
    // Removes everything.
    void purge();
    // Kills (no onComplete) and removes the tweens of the target on this juggler.
    void removeTweens(const Tweenable* target);
    bool containsTweens(const Tweenable* target) const;
    // A null owner stands for "no owner" and removes nothing.
    void removeByOwner(const void* owner);
    // Objects on the juggler that have not ended.
    std::size_t numObjects() const;

    // Made and already added.
    std::shared_ptr<Tween> tween(std::shared_ptr<Tweenable> target, double seconds,
                                 Transition transition = DEFAULT_TRANSITION, const void* owner = nullptr);
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double seconds,
                                           const void* owner = nullptr);

    void advanceTime(double seconds) override;
    // Sum of all the time this juggler was given.
    double elapsedTime() const { return m_elapsed; }

private:
    friend class Tween;

    struct Entry {
        std::shared_ptr<IAnimatable> object;  // null once removed
        const void* owner;
        Tween* tween;         // the object as a tween, if it is one
        const Finite* finite; // the object as something that ends, if it is
    };
    class Walk;

    void takeOverProperties(Tween& newer);
    std::size_t indexOf(const IAnimatable* object) const;
    bool isLive(const Entry& e) const;
    void detach(std::size_t index);
    void compact();
    // Fills in the entry's tween and finite views of its object.
    void classify(Entry& e);

    std::vector<Entry> m_items;
    // Removed objects wait here until no walk over m_items is going on, so
    // that whatever their destructors do finds the list in order.
    std::vector<std::shared_ptr<IAnimatable>> m_dropped;
    int m_walks = 0;
    // The lowest index detached since the last compaction (SIZE_MAX: none),
    // how many entries have been emptied since, and whether the walk going
    // on is a step, after which they go in any case.
    std::size_t m_firstDetached = SIZE_MAX;
    std::size_t m_emptied = 0;
    bool m_compactAfterStep = false;
    // A type found to be neither a tween nor finite, so that more of it
    // need not be asked again.
    const std::type_info* m_plainType = nullptr;
    double m_elapsed = 0;
};

// The shared clock. The runtime advances it by each frame's elapsed time, so
// it stands still while the application is in the background.
Juggler& defaultJuggler();

}  // namespace qp
