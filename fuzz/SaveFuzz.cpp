// libFuzzer over the saved game's load path, from the bytes of the store
// files: the input is the main store's file, then optionally the line of
// savefixture::BACKUP_SEPARATOR and the backup store's file.
//
// Each input is put into the stores' files, which this target keeps in
// memory (qp::MemoryStoreFiles: the stores behave as on the device, without
// a system call), loaded as a new process loads it (damage checks, restore,
// load over a fresh run), and then must hold:
// - the loaded run is sound (savefixture::runProblems);
// - it saves whole, with no null and no number that is not finite;
// - what it saved loads back to the very same run.
// Any failure aborts, which libFuzzer reports with the input.
//
// Most inputs are refused or hold little, so the run they leave saves bytes
// an earlier input saved already: a store's bytes always reload to the same
// run (the tables, the clock and the fresh run under them are the same for
// every input), so the checks of a save's bytes and their reload are made
// once for each pair of stores written, and their outcome kept for the
// inputs that write that pair again.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/TableFixture.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/Clock.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/StoreFiles.h"
#include "save/SaveFixture.h"

namespace {

std::shared_ptr<qp::MemoryStoreFiles> g_files;

// What the stores written by a save reload to (packed facts), by their
// bytes (main, a NUL, backup). Past KEPT_RELOADS one is forgotten for each
// one kept, so that an input makes as many allocations as it frees.
constexpr size_t KEPT_RELOADS = 256;
std::unordered_map<std::string, std::string> g_reloaded;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
    std::abort();
}

std::string readFile(const std::string& path) {
    std::string bytes;
    g_files->read(path, bytes, nullptr);
    return bytes;
}

// The stores' folder and files, named once: finding the data folder asks
// the device for it each time.
std::string g_storesDir, g_mainPath, g_backupPath;

void loadInNewRun() {
    ZL_Status::closeStores();
    savefixture::freshRun();
    ZL_Status::loadGame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    // A private data folder, which stays empty: its stores live in memory.
    std::string dir = std::filesystem::temp_directory_path().string() + "/quarvel-save-fuzz-XXXXXX";
    if (!::mkdtemp(dir.data())) fail("cannot make a data folder in " + std::filesystem::temp_directory_path().string());
    static const std::string made = dir;
    std::atexit([] { std::filesystem::remove_all(made); });
    if (!qp::setDataDir(dir)) fail("cannot use the data folder " + dir);
    g_files = std::make_shared<qp::MemoryStoreFiles>();
    qp::setStoreFiles(g_files);
    qp::setClock(std::make_shared<qp::ManualClock>());
    const std::string tables = tablefixture::loadShippedTables();
    if (!tables.empty()) fail("tables: " + tables);
    g_storesDir = qp::storesDir();
    g_mainPath = g_storesDir + "/" + ZL_Status::MAIN_STORE + ".json";
    g_backupPath = g_storesDir + "/" + ZL_Status::BACKUP_STORE + ".json";
    g_reloaded.reserve(KEPT_RELOADS + 1);
    // Each input starts from a fresh run, which the one before leaves.
    savefixture::freshRun();
    if (savefixture::unpackedFacts(savefixture::packedFacts()) != savefixture::facts()) fail("the facts do not pack back");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(savefixture::BACKUP_SEPARATOR);
    const std::string_view main = input.substr(0, cut);

    g_files->makeFolders(g_storesDir, nullptr);
    if (!main.empty()) g_files->put(g_mainPath, main);
    if (cut != std::string_view::npos)
        g_files->put(g_backupPath, input.substr(cut + savefixture::BACKUP_SEPARATOR.size()));

    // The stores are closed and the run fresh, as the previous input left them.
    ZL_Status::loadGame();
    const std::string problems = savefixture::runProblems();
    if (!problems.empty()) fail("the loaded run is not sound:\n" + problems);
    const std::string loaded = savefixture::packedFacts();

    ZL_Status::ableToSave = true;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    std::string written = readFile(g_mainPath);
    const size_t mainSize = written.size();
    written += '\0';
    written += readFile(g_backupPath);
    auto reloaded = g_reloaded.find(written);
    if (reloaded == g_reloaded.end()) {
        std::string values;
        if (!savefixture::storeTextProblems(std::string_view(written).substr(0, mainSize), values))
            fail("the save did not write a whole store");
        if (!values.empty()) fail("the written store holds:\n" + values);
        loadInNewRun();
        if (g_reloaded.size() >= KEPT_RELOADS) g_reloaded.erase(g_reloaded.begin());
        reloaded = g_reloaded.emplace(std::move(written), savefixture::packedFacts()).first;
    }
    if (loaded != reloaded->second)
        fail("what was saved loads back differently:\n" +
             savefixture::difference(savefixture::unpackedFacts(loaded), savefixture::unpackedFacts(reloaded->second)));

    // Nothing of this input outlives it: an input that leaves more
    // allocations than it found makes libFuzzer run it again and search the
    // whole heap for a leak.
    ZL_Status::closeStores();
    g_files->clear();
    savefixture::freshRun();
    return 0;
}
