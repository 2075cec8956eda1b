// One analytics event's fan-out to the four stand-in services, as a listing's
// credits make it: each stand-in puts its line of the service log together
// inside one batch. The batch's one write runs outside the measured time,
// every 256 events; the count of allocations per event is reported.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Clock.h"
#include "qp/services/ServiceLog.h"
#include "qp/storage/DataDir.h"

namespace {

void BM_AnalyticsEventFanOut(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "quarvel-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no data folder");
        return;
    }
    qp::setDataDir(dir);
    qp::setClock(std::make_shared<qp::ManualClock>());
    ZL_AnalyticManager::reset();
    ZL_AnalyticManager& hub = ZL_AnalyticManager::getInstance();
    const std::string category = "Android Successful Purchase";
    const std::string name = "Successful Purchase of Sack of Diamonds 50% Off";

    std::optional<qp::services::ServiceLog::Batch> batch;
    batch.emplace();
    // The batch's buffer grown to its size once, as the game's would be.
    for (int i = 0; i < 256; ++i) hub.trackEvent(category, name);
    batch.reset();
    batch.emplace();

    uint64_t allocations = 0;
    int64_t events = 0, inBatch = 0;
    for (auto _ : state) {
        const uint64_t before = qbench::allocations();
        hub.trackEvent(category, name);
        allocations += qbench::allocations() - before;
        ++events;
        if (++inBatch == 256) {
            state.PauseTiming();
            batch.reset();
            batch.emplace();
            inBatch = 0;
            state.ResumeTiming();
        }
    }
    batch.reset();
    state.counters["allocations_per_event"] = events ? static_cast<double>(allocations) / events : 0.0;

    ZL_AnalyticManager::reset();
    qp::setClock(std::make_shared<qp::SystemClock>());
    qp::setDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AnalyticsEventFanOut)->Unit(benchmark::kNanosecond);

}  // namespace
