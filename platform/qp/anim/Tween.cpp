/*
 * Plays a tween as alternating phases: a gap (the first delay or a repeat delay), then a run.
 * advanceTime() loops over the phases a step covers, with consume() taking each one's share of the
 * time, apply() writing the values and fire() running callbacks. start() reads the start values
 * once the first delay is used up. Callbacks can end the tween or destroy its target, so start(),
 * apply() and fire() return false when the loop must stop.
 */
#include "qp/anim/Tween.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "qp/anim/Juggler.h"
#include "qp/core/Log.h"

namespace qp {
namespace {

// Called while the delegating constructor's arguments are evaluated, so an unknown name throws
// before any member is set up.
Transition transitionNamed(std::string_view name) {
    if (auto t = transitionFromName(name)) return *t;
    throw std::invalid_argument("unknown transition: " + std::string(name));
}

}  // namespace

Tween::Tween(std::shared_ptr<Tweenable> target, double seconds, Transition transition)
    : m_target(target), m_targetKey(target.get()), m_duration(animTime(seconds)), m_transition(transition) {}

Tween::Tween(std::shared_ptr<Tweenable> target, double seconds, std::string_view transitionName)
    : Tween(std::move(target), seconds, transitionNamed(transitionName)) {}

Tween& Tween::to(std::string_view property, double endValue) {
    auto it = std::find_if(m_properties.begin(), m_properties.end(),
                           [&](const Property& p) { return p.name == property; });
    if (it != m_properties.end()) {
        // The start value is kept, so later steps still interpolate from the value read at the
        // start.
        it->end = endValue;
        return *this;
    }
    Property p{std::string(property), 0, endValue};
    if (m_started) {
        // Joining a tween already under way: it starts from where it is now.
        auto target = m_target.lock();
        if (!target || !target->getTweenProperty(p.name, p.start)) return *this;
    }
    m_properties.push_back(std::move(p));
    return *this;
}

Tween& Tween::scaleTo(double scale) { return to("scaleX", scale).to("scaleY", scale); }
Tween& Tween::moveTo(double x, double y) { return to("x", x).to("y", y); }
Tween& Tween::fadeTo(double alpha) { return to("alpha", alpha); }

Tween& Tween::delay(double seconds) { m_delay = animTime(seconds); return *this; }
// Negative counts become 0, which means endless: -1 repeats forever.
Tween& Tween::repeatCount(int count) { m_repeatCount = std::max(count, 0); return *this; }
Tween& Tween::reverse(bool reverses) { m_reverse = reverses; return *this; }
Tween& Tween::repeatDelay(double seconds) { m_repeatDelay = animTime(seconds); return *this; }

Tween& Tween::onStart(Callback fn) { m_onStart = makeCallbackSlot(std::move(fn)); return *this; }
Tween& Tween::onUpdate(Callback fn) { m_onUpdate = makeCallbackSlot(std::move(fn)); return *this; }
Tween& Tween::onRepeat(Callback fn) { m_onRepeat = makeCallbackSlot(std::move(fn)); return *this; }
Tween& Tween::onComplete(Callback fn) { m_onComplete = makeCallbackSlot(std::move(fn)); return *this; }

void Tween::kill() {
    if (!hasEnded()) end(State::Killed);
}

bool Tween::animates(std::string_view property) const {
    return std::any_of(m_properties.begin(), m_properties.end(),
                       [&](const Property& p) { return p.name == property; });
}

double Tween::progress() const {
    if (isComplete()) return 1;
    // Between repetitions the finished run still counts as 1; before the first run there is
    // nothing to show yet.
    if (m_inGap) return m_runsDone > 0 ? 1 : 0;
    return m_duration > 0 ? m_phaseTime / m_duration : 1;
}

double Tween::currentTime() const { return std::min(m_elapsed, totalTime()); }

double Tween::totalTime() const {
    // Endless tweens must leave here, as the sum below would count -1 repeat delays. For a delay
    // of 0.5 and three runs of 1 with gaps of 0.2 it gives 0.5 + 3 + 0.4 = 3.9.
    if (m_repeatCount == 0) return std::numeric_limits<double>::infinity();
    return m_delay + m_repeatCount * m_duration + (m_repeatCount - 1) * m_repeatDelay;
}

void Tween::advanceTime(double seconds) {
    if (hasEnded() || m_paused) return;
    if (m_target.expired()) {
        end(State::Killed);
        return;
    }
    // A callback may drop the last owner of this tween.
    auto self = weak_from_this().lock();
    double left = animTime(seconds);
    // With a delay of 0.5, two runs of 1 and a repeat delay of 0.25, a first step of 2 uses 0.5
    // for the delay, 1 for the first run and 0.25 for the gap, then leaves the second run at 0.25.
    for (;;) {
        if (m_inGap) {
            if (!consume(left, m_started ? m_repeatDelay : m_delay)) return;
            m_inGap = false;
            m_phaseTime = 0;
            if (!m_started && (!start() || m_paused)) return;
        }
        bool endOfRun = consume(left, m_duration);
        // A pause made in onUpdate does not stop the loop here, so a run that has just ended is
        // still counted, and completes the tween if it was the last.
        if (!apply(endOfRun) || !fire(m_onUpdate) || !endOfRun) return;

        ++m_runsDone;
        if (m_repeatCount > 0 && m_runsDone >= m_repeatCount) {
            // end() clears the slots, so the callback is copied first; it then runs with
            // isComplete() already true.
            CallbackSlot onComplete = m_onComplete;
            end(State::Complete);
            fire(onComplete);
            return;
        }
        // Set before onRepeat runs, so a pause made there resumes at the beginning of the gap.
        m_inGap = true;
        m_phaseTime = 0;
        if (!fire(m_onRepeat) || m_paused) return;
        // An endless tween with no length would otherwise spin here forever:
        // it plays one repetition per step.
        bool zeroCycle = m_duration + m_repeatDelay <= 0;
        // With no time left the next gap waits for the next step, which leaves the end values in
        // place for this one. A finite tween of zero length goes on regardless and plays all its
        // repetitions in one step.
        if (zeroCycle ? m_repeatCount == 0 : left <= 0) return;
    }
}

bool Tween::consume(double& seconds, double phaseLength) {
    double needed = phaseLength - m_phaseTime;
    // At 0.75 of a phase of 1, a step of 0.5 needs 0.25, leaves 0.25 and returns true. Within the
    // epsilon the phase counts as full, and m_elapsed grows by what was needed rather than by what
    // was given, so rounding does not build up.
    if (seconds + kAnimTimeEpsilon >= needed) {
        needed = animTime(needed);
        seconds = animTime(seconds - needed);
        m_elapsed += needed;
        m_phaseTime = phaseLength;
        return true;
    }
    m_phaseTime += seconds;
    m_elapsed += seconds;
    seconds = 0;
    return false;
}

namespace {

// A property the target does not have is dropped; the first time a name is
// dropped it is logged, so a misspelt name shows without flooding the log.
void reportUnknownProperty(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(name).second) logError("tween: the target has no property '" + name + "'; it is not animated");
}

}  // namespace

bool Tween::start() {
    if (auto target = m_target.lock()) {
        // Properties the target refuses go, but the tween runs on even with none left, still
        // firing its callbacks.
        std::erase_if(m_properties, [&](Property& p) {
            if (target->getTweenProperty(p.name, p.start)) return false;
            reportUnknownProperty(p.name);
            return true;
        });
    } else {
        end(State::Killed);
        return false;
    }
    // Set before onStart, so a to() called from that callback reads its start value at once.
    m_started = true;
    if (m_juggler) m_juggler->takeOverProperties(*this);
    return fire(m_onStart);
}

bool Tween::apply(bool endOfRun) {
    auto target = m_target.lock();
    if (!target) {
        end(State::Killed);
        return false;
    }
    double t = endOfRun || m_duration <= 0 ? 1.0 : m_phaseTime / m_duration;
    // Odd repetitions mirror the ratio before easing, so the way back retraces the same values: a
    // quarter into the second run the ratio is 0.75.
    double ratio = m_reverse && m_runsDone % 2 == 1 ? 1 - t : t;
    double eased = ease(m_transition, ratio);
    for (const Property& p : m_properties) {
        // At the ends the stored values are used as they are, since the interpolation could round
        // to something slightly different.
        double v = ratio >= 1 ? p.end : ratio <= 0 ? p.start : p.start + (p.end - p.start) * eased;
        target->setTweenProperty(p.name, v);
    }
    return true;
}

bool Tween::fire(const CallbackSlot& slot) {
    if (slot) {
        // The callback may kill this tween, which clears the member that slot refers to; the local
        // copy keeps the function alive until it returns.
        CallbackSlot running = slot;
        (*running)();
    }
    if (m_state == State::Running && m_target.expired()) end(State::Killed);
    return m_state == State::Running;
}

void Tween::end(State state) {
    m_state = state;
    m_onStart = m_onUpdate = m_onRepeat = m_onComplete = nullptr;
}

bool Tween::releaseProperty(std::string_view property) {
    // Leaves m_state alone even when the last property goes; ending the tween is up to the caller.
    return std::erase_if(m_properties, [&](const Property& p) { return p.name == property; }) > 0;
}

}  // namespace qp
