/*
 * Turns a program's arguments into an AppOptions, then puts the process-wide ones into effect.
 * prepareApp drives this: parseAppOptions fills the struct without changing global state, --help
 * ends the run there, and applyAppOptions then changes the shared settings, the data folder and
 * the random seed. A malformed command line is therefore reported before any of those change.
 * Window size, scene and asset folder are only stored for the caller.
 */
#include "common/AppOptions.h"

#include <charconv>
#include <cstdio>

#include "qp/core/Random.h"
#include "qp/runtime/Settings.h"
#include "qp/storage/DataDir.h"

#ifndef QUARVEL_ASSET_DIR
// Must be a string literal, because appUsage pastes it between two other literals. This fallback
// is relative, so it is looked up from the working directory.
#define QUARVEL_ASSET_DIR "assets"
#endif

namespace qapp {

namespace {

// The whole text has to be the number: for "12ab" from_chars stops at 'a', so the result is false
// although out already holds 12. Leading spaces and '+' are refused too, and '-' for unsigned
// types.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Window sizes beyond this are typos, not screens.
constexpr int MAX_SIDE = 16384;

bool parseSize(const std::string& text, int& w, int& h) {
    // For "360x640" the split is at index 3, giving "360" and "640". "360x" leaves an empty second
    // part and "360x640x2" leaves "640x2"; parseNumber refuses both.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    std::string_view s(text);
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= MAX_SIDE &&
           h <= MAX_SIDE;
}

}  // namespace

bool parseAppOptions(int argc, const char* const* argv, const CommandLineRules& rules, AppOptions& out,
                     std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = msg;
        return false;
    };
    // Set before the loop so that --assets can replace it; a value the caller had put there is
    // lost.
    out.assetDir = QUARVEL_ASSET_DIR;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An empty argument and a lone "-" count as positional. Something like "-5" is taken for
        // an option unless "--" comes before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg, inlineValue;
        bool hasInline = false;
        // Only long options are split, and at the first '=', so "--set=volume=3" gives the name
        // "--set" and the value "volume=3".
        if (size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        auto flag = [&]() {
            if (hasInline) return fail("option " + name + " takes no value");
            return true;
        };
        auto value = [&](std::string& v) {
            if (hasInline) {
                v = inlineValue;
                return true;
            }
            if (i + 1 >= argc) return fail("option " + name + " needs a value");
            // Advancing the loop's own i keeps the value from being read again as an argument. The
            // value may start with '-': in "--seed --help" the seed gets "--help" and fails.
            v = argv[++i];
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (name == "--fullscreen" && rules.allowFullscreen) {
            if (!flag()) return false;
            out.fullscreen = true;
        } else if (name == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height))
                return fail("option --size wants WIDTHxHEIGHT in pixels (like 360x640), got \"" + v + "\"");
        } else if (name == "--data-dir") {
            if (!value(v)) return false;
            // An inline "--data-dir=" gets through value() with an empty string, so emptiness is
            // checked here.
            if (v.empty()) return fail("option --data-dir needs a folder");
            out.dataDir = v;
        } else if (name == "--seed") {
            if (!value(v)) return false;
            uint64_t seed = 0;
            if (!parseNumber(std::string_view(v), seed))
                return fail("option --seed wants a whole number from 0 up, got \"" + v + "\"");
            // Stored only after a full parse. Being optional, it keeps an explicit seed of 0 apart
            // from no seed at all.
            out.seed = seed;
        } else if (name == "--set") {
            if (!value(v)) return false;
            size_t eq = v.find('=');
            // The key may not be empty but the value may: "volume=" passes, "=3" does not.
            if (eq == std::string::npos || eq == 0) return fail("option --set wants KEY=VALUE, got \"" + v + "\"");
            out.assignments.push_back(v);
        } else if (name == "--settings") {
            if (!value(v)) return false;
            out.settingsFiles.push_back(v);
        } else if (name == "--assets") {
            if (!value(v)) return false;
            if (v.empty()) return fail("option --assets needs a folder");
            out.assetDir = v;
        } else if (name == "--scene") {
            if (!value(v)) return false;
            if (v != "game" && v != "gallery") return fail("option --scene wants game or gallery, got \"" + v + "\"");
            out.scene = v;
        } else {
            return fail("unknown option " + name);
        }
    }
    // Help skips the count of positional arguments, so it works without them. A bad option
    // anywhere on the line has already failed in the loop.
    if (out.help) return true;
    size_t want = rules.positionalNames.size();
    // The number of arguments given is also the index of the first missing name: with one name,
    // "SCRIPT", and no arguments, the message is "missing SCRIPT".
    if (out.positional.size() < want) return fail("missing " + rules.positionalNames[out.positional.size()]);
    if (out.positional.size() > want) return fail("unexpected argument \"" + out.positional[want] + "\"");
    return true;
}

// The default size and scene are written out here by hand and must be kept equal to the initial
// values in AppOptions.
std::string appUsage(const CommandLineRules& rules) {
    std::string u = "usage: " + rules.program + " [options]";
    for (const std::string& p : rules.positionalNames) u += " " + p;
    u += "\n\noptions:\n";
    u += "  --size WxH          window size in pixels (default 360x640)\n";
    if (rules.allowFullscreen) u += "  --fullscreen        fill the screen\n";
    u += "  --data-dir DIR      folder for saved games (default: $QUARVEL_DATA_DIR, else the user's data folder)\n";
    u += "  --seed N            seed the random numbers, so a run can be repeated\n";
    u += "  --set KEY=VALUE     set one setting (repeatable; wins over --settings)\n";
    u += "  --settings FILE     read settings from a JSON object\n";
    u += "  --assets DIR        folder with the generated assets (default " QUARVEL_ASSET_DIR ")\n";
    u += "  --scene game|gallery  what to show (default game)\n";
    u += "  --help              show this text\n";
    return u + rules.moreHelp;
}

// Stops at the first failure without undoing the steps before it, so settings already loaded stay
// in force.
bool applyAppOptions(const AppOptions& options, std::string* error) {
    qp::Settings& settings = qp::settings();
    for (const std::string& file : options.settingsFiles)
        if (!settings.loadFile(file, error)) return false;
    for (const std::string& a : options.assignments)
        if (!settings.applyAssignment(a, error)) return false;
    if (options.dataDir && !qp::setDataDir(*options.dataDir, error)) return false;
    // Without a seed the random source seeds itself from the clock.
    if (options.seed) qp::Random::seed(*options.seed);
    return true;
}

// An empty result means the program should carry on, with out filled and applied.
std::optional<int> prepareApp(int argc, const char* const* argv, const CommandLineRules& rules, AppOptions& out) {
    std::string error;
    if (!parseAppOptions(argc, argv, rules, out, &error)) {
        std::fprintf(stderr, "%s: %s\n(%s --help lists the options)\n", rules.program.c_str(), error.c_str(),
                     rules.program.c_str());
        return 2;
    }
    if (out.help) {
        std::fputs(appUsage(rules).c_str(), stdout);
        return 0;
    }
    if (!applyAppOptions(out, &error)) {
        std::fprintf(stderr, "%s: %s\n", rules.program.c_str(), error.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace qapp
