#include "driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "driver/DisplayDump.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/Clock.h"
#include "qp/input/Touch.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"

namespace qapp {

namespace fs = std::filesystem;

namespace {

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
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    return !ec;
}

}  // namespace

Driver::Driver(qp::Runtime& runtime, qp::ManualClock& clock) : m_runtime(runtime), m_clock(clock) {}

bool Driver::ended() const { return m_runtime.exitRequested(); }

void Driver::frame(int64_t ms) {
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
        m_line = step.line;
        std::string why;
        if (!execute(step, &why)) {
            if (error) *error = script.name() + ":" + std::to_string(step.line) + ": " + why;
            return false;
        }
    }
    return true;
}

bool Driver::execute(const DriverStep& s, std::string* error) {
    using Kind = DriverStep::Kind;
    switch (s.kind) {
        case Kind::Frames: frames(s.count, s.ms); return true;
        case Kind::Wait:
            for (int64_t left = s.ms; left > 0 && !ended(); left -= DriverScript::DEFAULT_FRAME_MS)
                frame(std::min(left, DriverScript::DEFAULT_FRAME_MS));
            return true;
        case Kind::Touch: m_runtime.injectTouch(s.touchId, s.phase, s.x, s.y); return true;
        case Kind::Tap:
            m_runtime.injectTouch(s.touchId, static_cast<int>(qp::TouchPhase::Began), s.x, s.y);
            frame(DriverScript::DEFAULT_FRAME_MS);
            if (ended()) return true;
            m_runtime.injectTouch(s.touchId, static_cast<int>(qp::TouchPhase::Ended), s.x, s.y);
            frame(DriverScript::DEFAULT_FRAME_MS);
            return true;
        case Kind::Key: m_runtime.injectKey(s.keyCode); return true;
        case Kind::Deactivate: m_runtime.injectDeactivate(); return true;
        case Kind::Activate: m_runtime.injectActivate(); return true;
        case Kind::Clock: m_clock.advance(s.ms); return true;
        case Kind::Shot: {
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
