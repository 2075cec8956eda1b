/*
 * Plays a parsed script against the runtime, one step at a time. run hands each step to execute,
 * which injects input, advances the manual clock, checks the screen or writes files. Frames run
 * only through frame, which steps such as frames, wait and tap share, so input injected by a bare
 * touch or key step needs a later step of that sort before a frame is drawn. Steps that name an
 * object take a fresh list of visible objects each time, since earlier frames may have changed the
 * tree.
 */
#include "driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "driver/DisplayDump.h"
#include "driver/DisplayLookup.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/Clock.h"
#include "qp/display/Stage.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Runtime.h"
#include "qp/storage/DataDir.h"

namespace qapp {

namespace fs = std::filesystem;

namespace {

// Copies the regular files of the stores folder, without its subfolders. Files of the same name
// are replaced and others in the target stay. The target is created first, so it exists even when
// nothing has been saved.
bool copyStores(const std::string& target, std::string* error) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) {
        if (error) *error = "cannot create " + target + ": " + ec.message();
        return false;
    }
    fs::path source = qp::storesDir();
    if (!fs::is_directory(source, ec)) return true;  // nothing saved yet
    for (const fs::directory_entry& e : fs::directory_iterator(source, ec)) {
        if (!e.is_regular_file()) continue;
        fs::copy_file(e.path(), fs::path(target) / e.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            if (error) *error = "cannot copy " + e.path().string() + " to " + target + ": " + ec.message();
            return false;
        }
    }
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, so the failure shows up only here.
    if (ec) {
        if (error) *error = "cannot list " + source.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Output files may name folders that do not exist yet.
bool ensureParent(const std::string& file) {
    fs::path p(file);
    std::error_code ec;
    // A bare file name such as "a.png" has no parent, and counts as success.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    return !ec;
}

}  // namespace

// Both are kept by reference and must outlive the driver.
Driver::Driver(qp::Runtime& runtime, qp::ManualClock& clock) : m_runtime(runtime), m_clock(clock) {}

bool Driver::ended() const { return m_runtime.exitRequested(); }

void Driver::frame(int64_t ms) {
    // The clock moves first, so events and the frame both see the new time. Polling can itself
    // bring an exit request, which is why that is checked again before the frame.
    m_clock.advance(ms);
    m_runtime.pollEvents();
    if (m_runtime.exitRequested()) return;
    if (m_runtime.isActive()) m_runtime.runFrame();
}

void Driver::frames(int64_t count, int64_t ms) {
    for (int64_t i = 0; i < count && !ended(); ++i) frame(ms);
}

bool Driver::run(const DriverScript& script, std::string* error) {
    for (const DriverStep& step : script.steps()) {
        if (ended()) break;
        // Set before the step runs, so that currentLine() names the right line if the game throws.
        m_line = step.line;
        std::string why;
        if (!execute(step, &why)) {
            if (error) *error = script.name() + ":" + std::to_string(step.line) + ": " + why;
            return false;
        }
    }
    // A script cut short by the game's exit also counts as success; ended() tells the two apart.
    return true;
}

void Driver::tap(int touchId, double x, double y) {
    m_runtime.injectTouch(touchId, static_cast<int>(qp::TouchPhase::Began), x, y);
    frame(DriverScript::DEFAULT_FRAME_MS);
    // The game may exit during the frame with the finger down, and then no release is sent.
    if (ended()) return;
    m_runtime.injectTouch(touchId, static_cast<int>(qp::TouchPhase::Ended), x, y);
    frame(DriverScript::DEFAULT_FRAME_MS);
}

std::vector<VisibleObject> Driver::visibleObjects() {
    std::vector<VisibleObject> visible;
    // findVisible searches from the end, so this order lets overlay objects win over scene objects
    // of the same name.
    collectVisible(m_runtime.stage(), visible);
    // The overlay is drawn above the scene.
    collectVisible(m_runtime.overlay(), visible);
    return visible;
}

bool Driver::tapOn(const DriverStep& s, std::string* error) {
    const std::vector<VisibleObject> visible = visibleObjects();
    const VisibleObject* found = findVisible(visible, s.name);
    if (!found) {
        if (error) *error = "tap-on " + s.name + ": nothing visible has this name or text; " + listVisible(visible);
        return false;
    }
    // The stage's own hit test, in stage pixels, says who would take the touch.
    const qp::Point at = found->centre();
    const qp::DisplayObject* hit = m_runtime.stage().hitTest(at);
    if (!touchReaches(*found->object, hit)) {
        // Drawn above it, the other object covers it; drawn below it (or the
        // stage itself), the touch went through an object that takes none.
        const auto drawnAt = [&](const qp::DisplayObject* o) {
            // Counting down inside the condition lets the unsigned index reach 0 without wrapping.
            // An object that is not in the list, or a null hit, gives -1.
            for (size_t i = visible.size(); i-- > 0;)
                if (visible[i].object == o) return static_cast<std::ptrdiff_t>(i);
            return std::ptrdiff_t(-1);
        };
        // The subtraction gives the index of the found object. If that is 4, a hit at 7 was drawn
        // later and covers it, while a hit at 2 or -1 means the object itself takes no touches.
        const bool covered = drawnAt(hit) > found - visible.data();
        if (error)
            *error = "tap-on " + s.name + ": " + (covered ? "covered" : "takes no touches") + ": the touch at " +
                     formatPoint(at) + " would go to " + describeObject(hit) + ", not to " +
                     describeObject(found->object);
        return false;
    }
    // Lookup and hit test work in stage pixels, but injected touches are in window pixels.
    const qp::Point window = m_runtime.stageToWindow(at.x, at.y);
    tap(0, window.x, window.y);
    return true;
}

// Looks at the screen as it is now and does not wait, so a script has to run enough frames before
// it.
bool Driver::expectShown(const DriverStep& s, bool shown, std::string* error) {
    const std::vector<VisibleObject> visible = visibleObjects();
    const VisibleObject* found = findVisible(visible, s.name);
    if (shown && !found) {
        if (error) *error = "expect-visible " + s.name + ": not visible; " + listVisible(visible);
        return false;
    }
    if (!shown && found) {
        if (error)
            *error = "expect-hidden " + s.name + ": " + describeObject(found->object) + " is visible at " +
                     formatRect(found->area);
        return false;
    }
    return true;
}

bool Driver::execute(const DriverStep& s, std::string* error) {
    using Kind = DriverStep::Kind;
    switch (s.kind) {
        case Kind::Frames: frames(s.count, s.ms); return true;
        case Kind::Wait:
            // The last frame is cut to the time left, so the total is exactly s.ms: with frames of
            // 16 ms, a wait of 40 would run 16, 16 and 8.
            for (int64_t left = s.ms; left > 0 && !ended(); left -= DriverScript::DEFAULT_FRAME_MS)
                frame(std::min(left, DriverScript::DEFAULT_FRAME_MS));
            return true;
        case Kind::Touch: m_runtime.injectTouch(s.touchId, s.phase, s.x, s.y); return true;
        case Kind::Tap: tap(s.touchId, s.x, s.y); return true;
        case Kind::TapOn: return tapOn(s, error);
        case Kind::ExpectVisible: return expectShown(s, true, error);
        case Kind::ExpectHidden: return expectShown(s, false, error);
        case Kind::Key: m_runtime.injectKey(s.keyCode); return true;
        case Kind::Deactivate: m_runtime.injectDeactivate(); return true;
        case Kind::Activate: m_runtime.injectActivate(); return true;
        // Skips time without polling events or running a frame, unlike wait.
        case Kind::Clock: m_clock.advance(s.ms); return true;
        case Kind::Shot: {
            // The result is not needed: if the folder could not be made, saving the file fails and
            // reports it.
            ensureParent(s.path);
            std::string why;
            if (m_runtime.saveScreenshot(s.path, &why)) return true;
            if (error) *error = "shot: cannot save " + s.path + (why.empty() ? "" : ": " + why);
            return false;
        }
        case Kind::Dump: ensureParent(s.path); return writeDisplayDump(m_runtime, s.path, error);
        case Kind::CopyStores:
            // The saves run on a writer thread: a save asked for a frame ago
            // may not be on the disk yet.
            ZL_Status::finishSaves();
            return copyStores(s.path, error);
        case Kind::SaveFaults: {
            // As a full or read-only disk would: every store write fails
            // until the step turns it off.
            qp::StoreWriteFault fault;
            // For "off" the fault keeps its default kind, and passing that on replaces the earlier
            // one.
            if (s.on) fault.kind = qp::StoreWriteFault::Kind::ReadOnlyFolder;
            ZL_Status::setStoreWriteFaultsForTesting(fault, fault);
            return true;
        }
        case Kind::Resize: m_runtime.injectResize(s.width, s.height); return true;
        case Kind::Close: m_runtime.injectClose(); return true;
        case Kind::Kill:
            // As a crash or the system would end it: no exit path, no save.
            std::fflush(nullptr);
            std::_Exit(137);
    }
    return true;
}

}  // namespace qapp
