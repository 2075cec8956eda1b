#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qp/anim/AnimSupport.h"
#include "qp/anim/Animatable.h"
#include "qp/anim/Finite.h"
#include "qp/anim/Transitions.h"

namespace qp {

class Juggler;
class Timeline;

// Moves numeric properties of one target from the values they hold when the
// tween starts to the values given with to().
//
// Lifetime and timing:
// - The target is held weakly. A tween whose target has died ends at its
//   next step without calling anything, so a screen may drop its objects
//   without first hunting down their tweens.
// - The tween starts on the step that takes it past its delay: only then are
//   the start values read, onStart runs, and (on a juggler) it takes over
//   the properties it shares with other running tweens of its target.
// - One step may span any length of time: the repetitions it covers are all
//   played, each with its callbacks, and the last one leaves the exact end
//   values (or, for a reversing tween ending backwards, the start values).
//   A step that lands within a nanosecond of a boundary counts as reaching
//   it, so frame times that add up to the duration only in decimal still end
//   the tween on the frame they should.
// - Callbacks may kill, remove or create tweens (this one included) and may
//   destroy the target; the tween stays alive until its own step is over.
//   Callbacks are released when the tween ends, which breaks cycles through
//   captures of the tween itself.
class Tween : public IAnimatable, public Finite, public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(std::shared_ptr<Tweenable> target, double seconds, Transition transition = DEFAULT_TRANSITION);
    // Throws std::invalid_argument for a name transitionFromName() does not know.
    Tween(std::shared_ptr<Tweenable> target, double seconds, std::string_view transitionName);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    ~Tween() override = default;

    // A property the target refuses when the tween starts is dropped. Named
    // again, a property only gets the new end value.
    Tween& to(std::string_view property, double endValue);
    Tween& animate(std::string_view property, double endValue) { return to(property, endValue); }
    Tween& scaleTo(double scale);  // scaleX and scaleY
    Tween& moveTo(double x, double y);
    Tween& fadeTo(double alpha);

    Tween& delay(double seconds);
    // 1 plays once, n plays n times, 0 repeats forever.
    Tween& repeatCount(int count);
    // When set, every other repetition runs backwards (yoyo).
    Tween& reverse(bool reverses);
    Tween& yoyo(bool reverses) { return reverse(reverses); }
    Tween& repeatDelay(double seconds);

    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);    // after every step that moved the values
    Tween& onRepeat(Callback fn);    // between two repetitions
    Tween& onComplete(Callback fn);  // once, after the last repetition

    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Ends the tween where it stands, without onComplete.
    void kill();

    bool isStarted() const { return m_started; }
    bool isComplete() const { return m_state == State::Complete; }
    // Ended early: kill(), a target that died, or every property taken over
    // by a newer tween.
    bool isKilled() const { return m_state == State::Killed; }
    bool hasEnded() const override { return m_state != State::Running; }

    double duration() const { return m_duration; }
    double delay() const { return m_delay; }
    int repeatCount() const { return m_repeatCount; }
    double repeatDelay() const { return m_repeatDelay; }
    Transition transition() const { return m_transition; }
    std::shared_ptr<Tweenable> target() const { return m_target.lock(); }
    bool animates(std::string_view property) const;

    // Share of the current repetition played, 0..1, before easing and
    // regardless of direction; 0 during the first delay, 1 once complete.
    double progress() const;
    // Seconds played so far, delays included, up to totalTime().
    double currentTime() const;
    // Delay, repetitions and the delays between them; infinite when endless.
    double totalTime() const;

    void advanceTime(double seconds) override;

private:
    friend class Juggler;
    friend class Timeline;

    enum class State { Running, Complete, Killed };
    struct Property {
        std::string name;
        double start = 0;
        double end = 0;
    };
    bool consume(double& seconds, double phaseLength);
    bool start();
    bool apply(bool endOfRun);
    bool fire(const CallbackSlot& slot);
    void end(State state);
    // Drops a property a newer tween took over; true if it had it.
    bool releaseProperty(std::string_view property);

    std::weak_ptr<Tweenable> m_target;
    // Identity of the target for a juggler's lookups; never dereferenced.
    const Tweenable* m_targetKey;
    double m_duration;
    Transition m_transition;
    std::vector<Property> m_properties;

    double m_delay = 0;
    double m_repeatDelay = 0;
    int m_repeatCount = 1;
    bool m_reverse = false;

    CallbackSlot m_onStart, m_onUpdate, m_onRepeat, m_onComplete;

    State m_state = State::Running;
    bool m_paused = false;
    bool m_started = false;
    bool m_inGap = true;      // in the first delay, or between two repetitions
    double m_phaseTime = 0;   // seconds into the current delay or run
    double m_elapsed = 0;     // seconds played in all
    int m_runsDone = 0;       // repetitions played to their end
    // The juggler that advances this tween directly, for taking over
    // properties; it sets and clears this itself.
    Juggler* m_juggler = nullptr;
};

}  // namespace qp
