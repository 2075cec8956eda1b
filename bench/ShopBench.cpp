// The diamond shop of the real play screen at 720x1280: the per-frame pass
// while it is shown (the four values and the three gold amounts, which
// change nothing on screen from one frame to the next), and a press on the
// ten platinum chests, each of its ten openings drawn, stashed and queued
// for the pop-up; the saves it asks are written outside the timing.
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"

namespace {

class ShopScreen {
public:
    ShopScreen() : m_play(720, 1280) {
        if (!m_play.ok() || !ZL_Static::shopMenuBar) return;
        ZL_Status::hpCounter = 12;
        shop = ZL_Static::shopMenuBar;
        shop->show();
        m_play.frame(16);
        m_ok = true;
    }
    ~ShopScreen() { ZL_Status::finishSaves(); }
    bool ok() const { return m_ok; }
    std::shared_ptr<ZL_ShopMenuBar> shop;

private:
    qbench::BenchPlayScreen m_play;
    bool m_ok = false;
};

void BM_ShopFrame(benchmark::State& state) {
    ShopScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the shop did not start");
        return;
    }
    for (auto _ : state) screen.shop->update(16);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);

void BM_ShopTenChestPress(benchmark::State& state) {
    ShopScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the shop did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ZL_Status::finishSaves();
        ZL_Status::collectibles.clear();
        ZL_Status::diamondIncrease(180);
        state.ResumeTiming();
        screen.shop->buyItem(ZL_ShopMenuBar::NUM_ROWS - 1);
    }
}
BENCHMARK(BM_ShopTenChestPress)->Unit(benchmark::kMicrosecond);

}  // namespace
