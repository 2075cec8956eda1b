// Opening the message dialog on the play screen, as the two credits do: the
// time-away message on a 720x1280 screen after the player comes back, the
// store's "Diamonds have been added" on a 360x640 one after a purchase. Each
// iteration opens the closed dialog and closes it again (closing only hides
// it). The same message every time, as a credit of the same size gives;
// and the two messages in turn, so every opening lays out a new text.
#include <string>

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

void BM_MessageDialogOpen(benchmark::State& state) {
    const bool timeAway = state.range(0) == 0;
    qbench::BenchPlayScreen play(timeAway ? 720 : 360, timeAway ? 1280 : 640);
    const std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar;
    if (!play.ok() || !dialog) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    const std::string& text = timeAway ? TIME_AWAY_TEXT : STORE_TEXT;
    openAndClose(*dialog, text);
    for (auto _ : state) openAndClose(*dialog, text);
    state.SetLabel(timeAway ? "time away, 720x1280" : "store, 360x640");
}
BENCHMARK(BM_MessageDialogOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MessageDialogOpenNewText(benchmark::State& state) {
    qbench::BenchPlayScreen play(720, 1280);
    const std::shared_ptr<ZL_WarningTextMenuBar> dialog = ZL_Static::warningTextMenuBar;
    if (!play.ok() || !dialog) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    bool store = false;
    for (auto _ : state) {
        openAndClose(*dialog, store ? STORE_TEXT : TIME_AWAY_TEXT);
        store = !store;
    }
}
BENCHMARK(BM_MessageDialogOpenNewText)->Unit(benchmark::kMicrosecond);

}  // namespace
