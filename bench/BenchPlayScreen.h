#pragma once
// The real game on its play screen for the benchmarks: a headless runtime at
// a given size on a manual clock, a private data folder, a fixed seed, the
// tutorial over. And the percentile the benchmarks report.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Clock.h"
#include "qp/core/Random.h"
#include "qp/runtime/Runtime.h"
#include "qp/storage/DataDir.h"

namespace qbench {

class BenchPlayScreen {
public:
    BenchPlayScreen(int width, int height) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quarvel-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) m_dataDir = tmpl;
        qp::setDataDir(m_dataDir);
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
        qp::Random::seed(3);
        qp::RuntimeOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        std::string err;
        if (!m_runtime.init(options, &err)) return;
        // The game loads the tables into the registry at start-up; one
        // screen's game after another's would list every worker twice.
        ZL_Static::clearTables();
        m_game = std::make_unique<ClickerGame>(m_runtime, QUARVEL_ASSET_DIR);
        for (int i = 0; i < 100 && !ZL_GameManager::getInstance().currentGameState(); ++i) frame(16);
        frame(16);
        frame(16);
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_InGameState>(ZL_Static::layerInGame);
        m_ok = ZL_InGameState::current() != nullptr;
        ZL_Status::tutorialCounter = 100;
    }
    ~BenchPlayScreen() {
        m_game.reset();
        m_runtime.shutdown();
        qp::setDataDir("");
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    BenchPlayScreen(const BenchPlayScreen&) = delete;
    BenchPlayScreen& operator=(const BenchPlayScreen&) = delete;

    bool ok() const { return m_ok; }
    void frame(int ms) {
        m_clock->advance(ms);
        m_runtime.runFrame();
    }
    qp::Runtime& runtime() { return m_runtime; }

private:
    std::string m_dataDir;
    std::shared_ptr<qp::ManualClock> m_clock;
    qp::Runtime m_runtime;
    std::unique_ptr<ClickerGame> m_game;
    bool m_ok = false;
};

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace qbench
