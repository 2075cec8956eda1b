// The worker list at 720x1280 on the software renderer with all 21 workers
// listed: opening it (refresh, layout, show and the first frame drawn), and
// scrolling it by drag and momentum, median and 99th percentile of update
// plus drawing per frame, presenting apart.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFrameLoop.h"
#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/storage/DataDir.h"

namespace {

// The real game on its play screen, with a worker list of its own on the
// menu layer listing every worker, a few of them unlocked.
class ListScreen {
public:
    ListScreen() : m_play(720, 1280) {
        ZL_InGameState* play = ZL_InGameState::current();
        if (!m_play.ok() || !play) return;
        for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i) {
            ZL_Upgrade& w = *ZL_Status::upgrades[i];
            w.shown = true;
            if (i < 8) {
                w.locked = false;
                w.level = 25 - static_cast<double>(i);
            }
        }
        list = ZL_MenuBar::create<ZL_UpgradesMenuBar>(ZL_Static::layerMenuBar, play);
        list->refreshContent();
        list->hide();
        m_ok = list->numRows() == static_cast<int>(ZL_Status::upgrades.size());
    }
    ~ListScreen() {
        if (list) list->destroy();
        list.reset();
    }
    bool ok() const { return m_ok; }
    void frame(int ms) { m_play.frame(ms); }
    qp::Runtime& runtime() { return m_play.runtime(); }
    std::shared_ptr<ZL_UpgradesMenuBar> list;

private:
    qbench::BenchPlayScreen m_play;
    bool m_ok = false;
};

void BM_WorkerListOpen(benchmark::State& state) {
    ListScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the worker list did not start");
        return;
    }
    std::vector<double> opening;
    for (auto _ : state) {
        state.PauseTiming();
        screen.list->hide();
        screen.frame(16);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        screen.list->showUpgrade(false);
        const double showMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        screen.frame(16);
        const qp::Runtime::FrameTiming& t = screen.runtime().lastFrameTiming();
        opening.push_back(showMs + t.updateMs + t.renderMs);
    }
    qbench::reportFrames(state, opening);
}
BENCHMARK(BM_WorkerListOpen)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_WorkerListScroll(benchmark::State& state) {
    ListScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the worker list did not start");
        return;
    }
    screen.list->showUpgrade(false);
    screen.frame(16);
    qp::Runtime& rt = screen.runtime();
    const std::vector<double> updateDraw = qbench::timedFrames(state, screen, [&](int frameNo) {
        // A flick up every 90 frames: 12 frames of drag, then momentum.
        const int phase = frameNo % 90;
        const double x = 200, y = 1100 - phase * 40;
        const int direction = (frameNo / 90) % 4 < 2 ? 1 : -1;
        const double dragY = direction > 0 ? y : 240 + phase * 40;
        qbench::dragFrame(rt, phase, 12, x, dragY);
    });
    qbench::reportFrames(state, updateDraw);
}
BENCHMARK(BM_WorkerListScroll)->Unit(benchmark::kMillisecond)->Iterations(720);

}  // namespace

namespace {

// The row refresh every recalculation of the totals asks of the list, shown
// (range 1) or hidden (0, the common case while digging); nothing changed
// since the last one, as in most recalculations.
void BM_WorkerListRowRefresh(benchmark::State& state) {
    ListScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the worker list did not start");
        return;
    }
    if (state.range(0)) screen.list->showUpgrade(false);
    screen.list->refreshScrollContainer();
    for (auto _ : state) screen.list->refreshScrollContainer();
}
BENCHMARK(BM_WorkerListRowRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
