#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "driver/DisplayLookup.h"
#include "driver/DriverScript.h"

namespace qp {
class ManualClock;
class Runtime;
}  // namespace qp

namespace qapp {

// Plays a checked script against an initialised headless runtime whose
// clock is `clock`. Time moves only through the script, so a seeded run
// repeats exactly.
class Driver {
public:
    Driver(qp::Runtime& runtime, qp::ManualClock& clock);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs the steps in order until the last one or until the game asks to
    // exit. False with "NAME:LINE: message" when a step fails; exceptions
    // from the game pass through (currentLine() tells where).
    bool run(const DriverScript& script, std::string* error);

    // The game asked to exit; the steps after that were not run.
    bool ended() const;
    int currentLine() const { return m_line; }

private:
    bool execute(const DriverStep& step, std::string* error);
    // One frame of `ms` milliseconds. While the app is in the background the
    // time passes but no frame runs.
    void frame(int64_t ms);
    void frames(int64_t count, int64_t ms);
    // Down, a frame, up, a frame, at a point in window pixels.
    void tap(int touchId, double x, double y);
    // Finds what tap-on, expect-visible and expect-hidden name, and acts.
    bool tapOn(const DriverStep& step, std::string* error);
    bool expectShown(const DriverStep& step, bool shown, std::string* error);
    // The scene, then the overlay drawn above it.
    std::vector<VisibleObject> visibleObjects();

    qp::Runtime& m_runtime;
    qp::ManualClock& m_clock;
    int m_line = 0;
};

}  // namespace qapp
