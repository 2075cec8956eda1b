#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qapp {

// One line of a driver script, checked and with its numbers read.
struct DriverStep {
    enum class Kind {
        Frames, Wait, Touch, Tap, Key, Deactivate, Activate, Clock, Shot, CopyStores, Resize, Close, Dump, Kill,
        TapOn, ExpectVisible, ExpectHidden, SaveFaults
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int64_t count = 0;      // frames
    int64_t ms = 0;         // frames (per frame), wait, clock
    double x = 0, y = 0;    // touches
    int touchId = 0;        // 0 is the mouse
    int phase = 0;          // qp::TouchPhase of a touch
    int keyCode = 0;        // qp::keys
    bool on = false;        // save-faults
    int width = 0, height = 0;  // resize
    std::string path;       // shot, dump, copy-stores
    std::string name;       // tap-on, expect-visible, expect-hidden: a display name or a text
};

// A driver script: one step per line, '#' starts a comment, blank lines are
// skipped. The whole script is checked before anything runs, so a typo near
// the end does not waste a long run; every bad line is reported.
class DriverScript {
public:
    // The frame length when a step does not give one.
    static constexpr int64_t DEFAULT_FRAME_MS = 16;

    static DriverScript parse(const std::string& text, const std::string& name);

    const std::string& name() const { return m_name; }
    const std::vector<DriverStep>& steps() const { return m_steps; }
    // "NAME:LINE: message", one per bad line.
    const std::vector<std::string>& errors() const { return m_errors; }
    bool ok() const { return m_errors.empty(); }

private:
    std::string m_name;
    std::vector<DriverStep> m_steps;
    std::vector<std::string> m_errors;
};

}  // namespace qapp
