/*
 * Plays tweens and calls from one list sorted by start time. advanceTime() cuts a step at the item
 * edges nextBoundary() finds, and stepItems() hands each item that is due the time it has not had
 * yet. While m_stepping is set, place() parks new items in m_incoming and finish() leaves the
 * lists alone, so callbacks may add items or kill the timeline during the walk.
 */
#include "qp/anim/Timeline.h"

#include <algorithm>
#include <utility>

#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"

namespace qp {
Timeline& Timeline::append(std::shared_ptr<Tween> tween) { return insert(std::move(tween), duration()); }

Timeline& Timeline::insert(std::shared_ptr<Tween> tween, double atSeconds) {
    if (!tween || hasEnded()) return *this;
    if (tween->m_juggler) tween->m_juggler->remove(tween.get());
    place(Item{animTime(atSeconds), std::move(tween), nullptr});
    return *this;
}

Timeline& Timeline::appendCall(Callback fn) { return insertCall(std::move(fn), duration()); }

Timeline& Timeline::insertCall(Callback fn, double atSeconds) {
    if (!fn || hasEnded()) return *this;
    place(Item{animTime(atSeconds), nullptr, makeCallbackSlot(std::move(fn))});
    return *this;
}

Timeline& Timeline::appendDelay(double seconds) {
    // Fixes the end in m_tail: with items ending at 2, a delay of 0.5 makes it 2.5, and the next
    // append starts there.
    m_tail = duration() + animTime(seconds);
    return *this;
}

Timeline& Timeline::onComplete(Callback fn) {
    m_onComplete = makeCallbackSlot(std::move(fn));
    return *this;
}

void Timeline::kill() {
    if (hasEnded()) return;
    for (const auto* list : {&m_items, &m_incoming})
        for (const Item& item : *list)
            if (item.tween) item.tween->kill();
    finish(State::Killed);
}

double Timeline::duration() const {
    double end = m_tail;
    for (const auto* list : {&m_items, &m_incoming})
        for (const Item& item : *list)
            end = std::max(end, item.start + span(item));
    return end;
}

double Timeline::currentTime() const { return std::min(m_time, duration()); }

void Timeline::advanceTime(double seconds) {
    if (hasEnded() || m_paused) return;
    // A callback may drop the last owner of this timeline.
    auto self = weak_from_this().lock();
    const double until = m_time + animTime(seconds);
    m_stepping = true;
    // Runs at least once, so a step of zero seconds still fires a call placed at time 0. With
    // tweens on 0..1 and 1..2, a step of 3 from 0 stops at 1, 2 and 3. A pause drops the rest of
    // the step.
    do {
        m_time = nextBoundary(until);
        stepItems();
    } while (!hasEnded() && !m_paused && m_time < until);
    m_stepping = false;
    for (Item& item : m_incoming) place(std::move(item));
    m_incoming.clear();
    if (hasEnded()) {
        finish(m_state);  // a callback killed it: let go of the items now
        return;
    }
    // Checked again because a callback may have ended a tween after its turn. Calls keep the flag
    // stepItems() gave them.
    for (Item& item : m_items) item.done = item.done || itemDone(item);
    bool allDone = std::all_of(m_items.begin(), m_items.end(), [](const Item& i) { return i.done; });
    if (!m_paused && allDone && m_time + kAnimTimeEpsilon >= duration()) {
        // Copied first, since finish() clears the member.
        CallbackSlot onComplete = m_onComplete;
        finish(State::Complete);
        if (onComplete) (*onComplete)();
    }
}

double Timeline::nextBoundary(double until) const {
    double next = until;
    for (const Item& item : m_items) {
        if (item.done) continue;
        // An edge within the epsilon of m_time counts as passed; returning it again would stall
        // the loop in advanceTime().
        for (double edge : {item.start, item.start + span(item)})
            if (edge > m_time + kAnimTimeEpsilon && edge < next) next = edge;
    }
    return next;
}

void Timeline::stepItems() {
    for (Item& item : m_items) {
        if (item.done) continue;
        double due = m_time - item.start;
        if (due + kAnimTimeEpsilon < 0) break;  // sorted: nothing later is due either
        due = animTime(due);
        if (item.tween) {
            // Passes on the difference only: a tween starting at 1 that was given 0.5 gets 0.25
            // when m_time reaches 1.75.
            item.tween->advanceTime(due - item.given);
            item.given = due;
            item.done = itemDone(item);
        } else {
            item.done = true;
            CallbackSlot call = item.call;
            (*call)();
        }
        if (hasEnded() || m_paused) return;
    }
}

void Timeline::place(Item item) {
    if (m_stepping) {
        m_incoming.push_back(std::move(item));
        return;
    }
    // upper_bound goes past equal starts, which keeps items that start together in the order they
    // were added.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double start, const Item& i) { return start < i.start; });
    m_items.insert(at, std::move(item));
}

void Timeline::finish(State state) {
    // Must come before the lists are cleared, because duration() reads them.
    m_tail = duration();  // the length outlives the items
    m_state = state;
    m_onComplete = nullptr;
    // Items (and the callbacks they capture) go as soon as nobody walks them.
    if (!m_stepping) {
        m_items.clear();
        m_incoming.clear();
    }
}

bool Timeline::itemDone(const Item& item) const {
    return item.tween && (item.tween->hasEnded() || item.given + kAnimTimeEpsilon >= span(item));
}

double Timeline::span(const Item& item) { return item.tween ? item.tween->totalTime() : 0.0; }

}  // namespace qp
