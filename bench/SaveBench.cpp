// The saved game of a rich late game (every worker levelled, ten slots mid-
// shift, 100 artifacts with 4 equipped, 3000 found items, combos, a running
// bonus). Goals: under 2 ms of work on the frame thread per save, under
// 20 ms for the whole durable save of both stores, a store file under
// 512 KB. The stores are written into a temporary folder of the machine's
// own disk, since the device's syncs are most of a durable save.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/TableFixture.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "qp/storage/DataDir.h"
#include "save/SaveFixture.h"

namespace {

// The shipped tables, a rich run and a fresh data folder; false with a
// message when the tables do not load.
bool richRunInFreshFolder(benchmark::State& state, std::string& dir) {
    ZL_Status::closeStores();
    ZL_Static::clearTables();
    ZL_Status::activeSkills.clear();
    ZL_Status::upgrades.clear();
    ZL_Status::achievements.clear();
    const std::string tables = tablefixture::loadShippedTables();
    if (!tables.empty()) {
        state.SkipWithError(("tables: " + tables).c_str());
        return false;
    }
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/quarvel-save-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data()) || !qp::setDataDir(tmpl)) {
        state.SkipWithError("no data folder");
        return false;
    }
    dir = tmpl;
    savefixture::freshRun();
    savefixture::buildRichRun(20260101);
    ZL_Status::ableToSave = true;
    return true;
}

void finish(benchmark::State& state, const std::string& dir) {
    ZL_Status::finishSaves();
    const std::string main = qp::storesDir() + "/" + ZL_Status::MAIN_STORE + ".json";
    if (std::filesystem::exists(main))
        state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(main)) / 1024;
    state.counters["foundItems"] = static_cast<double>(ZL_Status::foundItems.size());
    ZL_Status::closeStores();
    qp::setDataDir("");
    std::filesystem::remove_all(dir);
}

// The frame thread's part of the periodic save (saveGame then backupSave):
// the snapshot of the run and its hand-over to the writer.
void BM_SaveFrameThread(benchmark::State& state) {
    std::string dir;
    if (!richRunInFreshFolder(state, dir)) return;
    for (auto _ : state) {
        ZL_Status::saveGame();
        ZL_Status::backupSave();
        state.PauseTiming();
        ZL_Status::finishSaves();
        state.ResumeTiming();
    }
    finish(state, dir);
}
// A fixed count: each iteration also waits (untimed) for the durable write.
BENCHMARK(BM_SaveFrameThread)->Unit(benchmark::kMillisecond)->Iterations(60);

// The snapshot of the sections that change seldom (the workers and their
// skills, the active skills, the achievements, the artifacts), as a save
// takes it after a frame's other work has pushed the run's records out of
// the caches. Argument 0: nothing changed since the last save; 1: one
// worker's level raised before each.
void BM_SaveSnapshotSeldomChanged(benchmark::State& state) {
    std::string dir;
    if (!richRunInFreshFolder(state, dir)) return;
    const bool change = state.range(0) != 0;
    std::vector<char> otherWork(16 << 20);
    ZL_SaveSnapshot s;
    for (auto _ : state) {
        state.PauseTiming();
        s = ZL_SaveSnapshot();
        for (size_t i = 0; i < otherWork.size(); i += 64) ++otherWork[i];
        if (change) ZL_Status::upgrades.front()->level += 1;
        state.ResumeTiming();
        ZL_SaveSections::captureUpgrades(s);
        ZL_SaveSections::captureActiveSkills(s);
        ZL_SaveSections::captureAchievements(s);
        ZL_SaveSections::captureCollectibles(s);
        benchmark::DoNotOptimize(s);
    }
    benchmark::DoNotOptimize(otherWork.data());
    finish(state, dir);
}
BENCHMARK(BM_SaveSnapshotSeldomChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole durable save: snapshot, the store's tree and bytes, written
// atomically and synced. Argument 1: both stores, the backup after the main
// copy (the periodic save, waited for by nothing); 0: the main store alone,
// as going to the background and the exits write it, waiting for it.
void BM_SaveDurable(benchmark::State& state) {
    std::string dir;
    if (!richRunInFreshFolder(state, dir)) return;
    const bool withBackup = state.range(0) != 0;
    for (auto _ : state) {
        ZL_Status::saveGame();
        if (withBackup) ZL_Status::backupSave();
        ZL_Status::finishSaves();
    }
    finish(state, dir);
}
BENCHMARK(BM_SaveDurable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

// Loading back as a new process does: both stores opened and read, the
// damage checks, the load over a fresh run.
void BM_Load(benchmark::State& state) {
    std::string dir;
    if (!richRunInFreshFolder(state, dir)) return;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    for (auto _ : state) {
        state.PauseTiming();
        ZL_Status::closeStores();
        savefixture::freshRun();
        state.ResumeTiming();
        ZL_Status::loadGame();
    }
    if (ZL_Status::foundItems.size() != 3000) state.SkipWithError("the load did not give the rich run back");
    finish(state, dir);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
