// Opening the message dialog on the play screen, as the two credits do: the
// time-away message on a 720x1280 screen after the player comes back, the
// store's "Diamonds have been added" on a 360x640 one after a purchase. Each
// iteration opens the closed dialog and closes it again (closing only hides
// it). The same message every time, as a credit of the same size gives;
// and the two messages in turn, so every opening lays out a new text. The
// credits open it after work that has pushed the dialog out of the caches:
// the "cold" variants run over 8 MB of other memory between openings
// (outside the measured time, each opening timed on its own).
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Static.h"

namespace {

const std::string TIME_AWAY_TEXT =
    "While you away, you've earned 1.52M Gold, found 37 Diamond and dug 12 Chest";
const std::string STORE_TEXT = "3600 Diamonds have been added";

void openAndClose(ZL_WarningTextMenuBar& dialog, const std::string& text) {
    dialog.showWarning(text, "", "", "NICE!", "CANCEL", false);
    dialog.hide();
}

// Touches every cache line of a buffer larger than the per-core caches.
void evictCaches() {
    static std::vector<unsigned char> other(8u << 20);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<unsigned char>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
}

// One opening after the caches were emptied, timed by itself (pausing the
// benchmark's own timer would cost more than the opening).
void openCold(benchmark::State& state, ZL_WarningTextMenuBar& dialog, const std::string& text) {
    evictCaches();
    const auto start = std::chrono::steady_clock::now();
    openAndClose(dialog, text);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Arg 0: the time-away message at 720x1280; 1: the store's at 360x640.
// Second arg 1: the caches emptied before each opening.
void BM_MessageDialogOpen(benchmark::State& state) {
    const bool timeAway = state.range(0) == 0, cold = state.range(1) == 1;
    qbench::BenchPlayScreen play(timeAway ? 720 : 360, timeAway ? 1280 : 640);
    const std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar;
    if (!play.ok() || !dialog) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const std::string& text = timeAway ? TIME_AWAY_TEXT : STORE_TEXT;
    openAndClose(*dialog, text);
    for (auto _ : state) {
        if (cold) openCold(state, *dialog, text);
        else
            openAndClose(*dialog, text);
    }
    state.SetLabel(std::string(timeAway ? "time away, 720x1280" : "store, 360x640") + (cold ? ", cold" : ""));
}
// Emptying the caches takes far longer than an opening: the cold runs
// are held to a fixed count.
constexpr int COLD_RUNS = 3000;
BENCHMARK(BM_MessageDialogOpen)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageDialogOpen)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(COLD_RUNS)
    ->UseManualTime();

void BM_MessageDialogOpenNewText(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    qbench::BenchPlayScreen play(720, 1280);
    const std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar;
    if (!play.ok() || !dialog) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    bool store = false;
    for (auto _ : state) {
        const std::string& text = store ? STORE_TEXT : TIME_AWAY_TEXT;
        if (cold) openCold(state, *dialog, text);
        else
            openAndClose(*dialog, text);
        store = !store;
    }
}
BENCHMARK(BM_MessageDialogOpenNewText)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageDialogOpenNewText)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(COLD_RUNS)->UseManualTime();

}  // namespace
