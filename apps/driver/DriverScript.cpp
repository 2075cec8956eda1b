/*
 * Parses a driver script, one command per line, into checked steps. DriverScript::parse strips
 * comments and splits each line into words, and parseStep picks the command and uses LineParser's
 * helpers to check and convert its arguments. A helper that fails records a message and returns
 * false, which parseStep passes straight up. Bad lines become entries in the error list and
 * parsing goes on, so one pass reports them all. Values are range-checked here, so the driver can
 * use them as they are.
 */
#include "driver/DriverScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "qp/input/Touch.h"
#include "qp/runtime/Keys.h"

namespace qapp {

namespace {

// Far beyond any sensible run; catches a missing digit separator or a unit mix-up.
constexpr int64_t MAX_COUNT = 100'000'000;
// A hundred years of 365 days, 3,153,600,000,000 ms. That does not fit in 32 bits, so the first
// factor is made 64-bit to keep the whole product there.
constexpr int64_t MAX_MS = int64_t(1000) * 60 * 60 * 24 * 365 * 100;
constexpr int64_t MAX_SIDE = 16384;

// Dropping '\r' lets scripts with Windows line endings parse the same way. A blank string gives an
// empty one.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// One line of the script, split up. words[0] is the command, so words must not be empty when a
// helper is called.
struct LineParser {
    std::vector<std::string> words;
    std::string rest;  // everything after the command word
    std::string error;

    bool fail(std::string msg) {
        // The first message is kept, as it is closest to the cause.
        if (error.empty()) error = std::move(msg);
        return false;
    }
    bool args(size_t min, size_t max) {
        // Counts arguments without the command. "tap 5" has n = 1 against a minimum of 2 and
        // reports one missing; "tap 1 2 3 4" exceeds the maximum of 3 and reports words[4], the
        // "4".
        size_t n = words.size() - 1;
        if (n < min) return fail(words[0] + ": missing " + (min - n == 1 ? "an argument" : "arguments"));
        if (n > max) return fail(words[0] + ": unexpected \"" + words[max + 1] + "\"");
        return true;
    }
    // The caller must have checked with args() that word i exists. Both bounds are inclusive.
    bool integer(size_t i, const char* what, int64_t lo, int64_t hi, int64_t& out) {
        const std::string& w = words[i];
        const char* b = w.data();
        const char* e = b + w.size();
        // from_chars does not accept a leading '+', so it is skipped here: "+250" reads as 250. A
        // lone "+" leaves nothing to read and is refused.
        if (b != e && *b == '+') ++b;
        auto [p, ec] = std::from_chars(b, e, out);
        if (ec != std::errc() || p != e || b == e)
            return fail(words[0] + ": " + what + " must be a whole number, got \"" + w + "\"");
        if (out < lo || out > hi)
            return fail(words[0] + ": " + what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", got " + w);
        return true;
    }
    bool number(size_t i, const char* what, double& out) {
        const std::string& w = words[i];
        auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        // from_chars also reads "inf" and "nan", which are no use as coordinates, so only finite
        // values pass.
        if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(out))
            return fail(words[0] + ": " + what + " must be a number, got \"" + w + "\"");
        return true;
    }
    bool path(std::string& out) {
        if (rest.empty()) return fail(words[0] + ": missing the file or folder");
        // Taken from the rest of the line rather than from a word, so paths may contain spaces.
        out = rest;
        return true;
    }
    // X Y [ID]
    bool point(DriverStep& s, bool withId) {
        if (!args(2, withId ? 3 : 2)) return false;
        if (!number(1, "X", s.x) || !number(2, "Y", s.y)) return false;
        int64_t id = 0;
        // Without a third argument the id stays 0. The upper limit keeps the cast to int exact.
        if (words.size() > 3 && !integer(3, "the touch id", 0, 1000, id)) return false;
        s.touchId = static_cast<int>(id);
        return true;
    }
};

// Fills s as it goes, so after a false return the step may be half set and has to be thrown away,
// as parse does.
bool parseStep(LineParser& p, DriverStep& s) {
    const std::string& cmd = p.words[0];
    auto touch = [&](qp::TouchPhase phase, bool withId) {
        s.kind = DriverStep::Kind::Touch;
        s.phase = static_cast<int>(phase);
        return p.point(s, withId);
    };
    if (cmd == "frames") {
        s.kind = DriverStep::Kind::Frames;
        s.ms = DriverScript::DEFAULT_FRAME_MS;
        if (!p.args(1, 2) || !p.integer(1, "the frame count", 0, MAX_COUNT, s.count)) return false;
        // The default frame length set above stays unless a second argument replaces it.
        return p.words.size() < 3 || p.integer(2, "the frame length", 0, MAX_MS, s.ms);
    }
    if (cmd == "wait") {
        s.kind = DriverStep::Kind::Wait;
        return p.args(1, 1) && p.integer(1, "the time", 0, MAX_MS, s.ms);
    }
    if (cmd == "down") return touch(qp::TouchPhase::Began, true);
    if (cmd == "move") return touch(qp::TouchPhase::Moved, true);
    if (cmd == "up") return touch(qp::TouchPhase::Ended, true);
    // Hover takes no touch id, so a third argument is an error here.
    if (cmd == "hover") return touch(qp::TouchPhase::Hover, false);
    if (cmd == "tap") {
        s.kind = DriverStep::Kind::Tap;
        return p.point(s, true);
    }
    if (cmd == "key") {
        s.kind = DriverStep::Kind::Key;
        if (!p.args(1, 1)) return false;
        const std::string& k = p.words[1];
        if (k == "back") s.keyCode = qp::keys::BACK;
        else if (k == "menu") s.keyCode = qp::keys::MENU;
        else if (k == "search") s.keyCode = qp::keys::SEARCH;
        else if (k == "home") s.keyCode = qp::keys::HOME;
        else return p.fail("key: unknown key \"" + k + "\" (back, menu, search or home)");
        return true;
    }
    if (cmd == "deactivate" || cmd == "activate" || cmd == "close") {
        s.kind = cmd == "close"        ? DriverStep::Kind::Close
                 : cmd == "activate"   ? DriverStep::Kind::Activate
                                       : DriverStep::Kind::Deactivate;
        return p.args(0, 0);
    }
    if (cmd == "kill") {
        s.kind = DriverStep::Kind::Kill;
        return p.args(0, 0);
    }
    if (cmd == "clock") {
        s.kind = DriverStep::Kind::Clock;
        if (!p.args(1, 1)) return false;
        // The sign is required to show that the time is added to the clock and not set; integer()
        // then skips it.
        if (p.words[1][0] != '+') return p.fail("clock: write the time to skip as +MS, got \"" + p.words[1] + "\"");
        return p.integer(1, "the time", 0, MAX_MS, s.ms);
    }
    if (cmd == "save-faults") {
        s.kind = DriverStep::Kind::SaveFaults;
        if (!p.args(1, 1)) return false;
        const std::string& w = p.words[1];
        if (w != "on" && w != "off") return p.fail("save-faults: write on or off, got \"" + w + "\"");
        s.on = w == "on";
        return true;
    }
    if (cmd == "resize") {
        s.kind = DriverStep::Kind::Resize;
        int64_t w = 0, h = 0;
        // The order matters: args() proves that both words exist before they are read.
        if (!p.args(2, 2) || !p.integer(1, "the width", 1, MAX_SIDE, w) || !p.integer(2, "the height", 1, MAX_SIDE, h))
            return false;
        s.width = static_cast<int>(w);
        s.height = static_cast<int>(h);
        return true;
    }
    if (cmd == "tap-on" || cmd == "expect-visible" || cmd == "expect-hidden") {
        s.kind = cmd == "tap-on"           ? DriverStep::Kind::TapOn
                 : cmd == "expect-visible" ? DriverStep::Kind::ExpectVisible
                                           : DriverStep::Kind::ExpectHidden;
        // The rest of the line, spaces and all.
        if (p.rest.empty()) return p.fail(cmd + ": missing the name or text");
        s.name = p.rest;
        return true;
    }
    if (cmd == "shot" || cmd == "dump" || cmd == "copy-stores") {
        s.kind = cmd == "shot"   ? DriverStep::Kind::Shot
                 : cmd == "dump" ? DriverStep::Kind::Dump
                                 : DriverStep::Kind::CopyStores;
        return p.path(s.path);
    }
    return p.fail("unknown command \"" + cmd + "\"");
}

}  // namespace

DriverScript DriverScript::parse(const std::string& text, const std::string& name) {
    DriverScript script;
    script.m_name = name;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' anywhere starts a comment, even inside a name or path. Without one, find gives
        // npos and substr keeps the whole line.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        LineParser p;
        std::istringstream words(line);
        for (std::string w; words >> w;) p.words.push_back(w);
        size_t cmdEnd = line.find_first_of(" \t");
        // The words lose their spacing but rest keeps it: "tap-on Play  now" gives three words and
        // the rest "Play  now", with both spaces.
        p.rest = cmdEnd == std::string::npos ? std::string() : trim(line.substr(cmdEnd));
        DriverStep step;
        // Blank and comment lines are counted too, so the number matches the line in the script,
        // starting from 1.
        step.line = lineNo;
        if (parseStep(p, step)) script.m_steps.push_back(std::move(step));
        else
            script.m_errors.push_back(name + ":" + std::to_string(lineNo) + ": " + p.error);
    }
    return script;
}

}  // namespace qapp
