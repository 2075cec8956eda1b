// The real game, headless, played by a script (see DriverScript.h and the
// usage text): for tests, screenshots and reproducing reports.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <memory>

#include "common/AppOptions.h"
#include "common/AppScene.h"
#include "driver/Driver.h"
#include "driver/DriverScript.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/storage/FileSystem.h"

namespace {

// SCRIPT_HELP repeats these numbers in its Exit line, so the two have to change together.
constexpr int SCRIPT_FAILED = 1;
constexpr int BAD_COMMAND_LINE = 2;
constexpr int GAME_FAILED = 3;

constexpr const char* SCRIPT_HELP = R"(
SCRIPT: one step per line; '#' starts a comment. Touches are in window pixels,
ID 0 is the mouse, others are extra fingers.
  frames N [MS]        run N frames of MS ms (default 16)
  wait MS              16 ms frames until MS ms have passed
  down|move|up X Y [ID]  a touch, delivered before the next frame
  tap X Y [ID]         down, a frame, up, a frame
  hover X Y            the mouse moving with no button
  tap-on NAME          a tap on the top-most visible object named NAME, else
                       on the top-most visible text NAME (\n: a line break);
                       fails when none is visible or another object would
                       take the touch
  expect-visible NAME, expect-hidden NAME
                       the same lookup; fails when it does not hold
  key back|menu|search|home
  deactivate, activate the app leaves / comes back (no frames run while away)
  clock +MS            time passes with no frames
  shot FILE            PNG of the current frame
  dump FILE            the display tree as JSON
  copy-stores DIR      copy the saved stores out of the data folder
  save-faults on|off   every store write fails (as on a read-only disk), or not
  resize W H           the window changes size
  close                the window is closed
  kill                 the process ends at once, as a crash would (exit 137)
Settings read by the driver: driver.wallStart (ms since 1970, default
2026-01-01T00:00Z), driver.utcOffsetMinutes (default 0).
Exit: 0 ok, 1 bad script line or failed step, 2 bad command line, 3 game error.
)";

void reportGameError(const qapp::DriverScript& script, int line, const char* what) {
    if (line > 0) std::fprintf(stderr, "driver: %s:%d: game error: %s\n", script.name().c_str(), line, what);
    else
        std::fprintf(stderr, "driver: game error while starting: %s\n", what);
}

}  // namespace

int main(int argc, char** argv) {
    qapp::CommandLineRules rules{"quarvel-driver", false, {"SCRIPT"}, SCRIPT_HELP};
    qapp::AppOptions options;
    // A value here means the program ends now with that exit code; an empty one means options is
    // filled in and the run goes on.
    if (auto rc = qapp::prepareApp(argc, argv, rules, options)) return *rc;

    const std::string& scriptPath = options.positional.at(0);
    std::string text, why;
    if (qp::readWholeFile(scriptPath, text, &why) != qp::ReadFileStatus::Ok) {
        // A failed read that leaves no reason is reported as a missing file, so the message never
        // ends in a bare colon.
        if (why.empty()) why = "no such file";
        std::fprintf(stderr, "driver: cannot read the script %s: %s\n", scriptPath.c_str(), why.c_str());
        return BAD_COMMAND_LINE;
    }
    qapp::DriverScript script = qapp::DriverScript::parse(text, scriptPath);
    // Checked ahead of the clock and the runtime, so a script with three bad lines prints three
    // messages and costs no game start-up.
    if (!script.ok()) {
        for (const std::string& e : script.errors()) std::fprintf(stderr, "driver: %s\n", e.c_str());
        return SCRIPT_FAILED;
    }

    // The clock goes in before the runtime starts so that every stamp, from
    // the first frame on, comes from script time.
    const qp::Settings& settings = qp::settings();
    // The default is 1767225600 seconds after 1970 in milliseconds, the 2026-01-01T00:00Z that the
    // help text names. The pointer is kept here as well because the driver below works on this
    // same clock object.
    auto clock = std::make_shared<qp::ManualClock>(settings.getInt64("driver.wallStart", 1767225600000LL),
                                                   settings.getInt("driver.utcOffsetMinutes", 0));
    qp::setClock(clock);
    // Goes to stderr, which leaves stdout with nothing from main but the final result line.
    if (!options.seed)
        std::fprintf(stderr, "driver: random seed %" PRIu64 " (--seed repeats this run)\n", qp::Random::currentSeed());

    qp::Runtime runtime;
    qp::RuntimeOptions ro;
    ro.width = options.width;
    ro.height = options.height;
    ro.headless = true;
    std::string error;
    if (!runtime.init(ro, &error)) {
        std::fprintf(stderr, "driver: the game could not start: %s\n", error.c_str());
        return GAME_FAILED;
    }

    // Takes the runtime and the clock by reference, so both are declared before it and outlive it.
    // It sits outside the try because the handlers ask it for the current line.
    qapp::Driver driver(runtime, *clock);
    int rc = 0;
    bool ended = false;
    {
        // The scene has a block of its own so that it is destroyed before runtime.shutdown(),
        // while the runtime it was built on is still up.
        qapp::AppScene scene;
        try {
            // The order of the tests picks the exit code: a failed build gives 3 and the script
            // never runs, a failed step gives 1, and an exception from either call gives 3 in the
            // handlers below.
            if (!scene.build(runtime, options, &error)) {
                std::fprintf(stderr, "driver: the game could not start: %s\n", error.c_str());
                rc = GAME_FAILED;
            } else if (!driver.run(script, &error)) {
                std::fprintf(stderr, "driver: %s\n", error.c_str());
                rc = SCRIPT_FAILED;
            }
            ended = driver.ended();
        } catch (const std::exception& e) {
            reportGameError(script, driver.currentLine(), e.what());
            rc = GAME_FAILED;
        } catch (...) {
            // Something thrown that is not a std::exception has no what() to print, so a fixed
            // text stands in for it.
            reportGameError(script, driver.currentLine(), "unknown exception");
            rc = GAME_FAILED;
        }
    }
    // Read while the runtime is still up, since the result line is printed after the shutdown.
    int64_t frames = runtime.frameCount();
    runtime.shutdown();
    if (rc != 0) return rc;
    // A script that ran 120 frames prints "driver: ok, 120 frames", with ", ended" added when the
    // driver says the game ended.
    std::printf("driver: ok, %" PRId64 " frames%s\n", frames, ended ? ", ended" : "");
    return 0;
}
