// libFuzzer over the saved game's load path, from the bytes of the store
// files: the input is the main store's file, then optionally the line of
// savefixture::BACKUP_SEPARATOR and the backup store's file.
//
// Each input is written into a private data folder (in /dev/shm when there
// is one, so the stores' syncs cost nothing), loaded as a new process loads
// it (damage checks, restore, load over a fresh run), and then must hold:
// - the loaded run is sound (savefixture::runProblems);
// - it saves whole, with no null and no number that is not finite;
// - what it saved loads back to the very same run.
// Any failure aborts, which libFuzzer reports with the input.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/TableFixture.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/Clock.h"
#include "qp/storage/DataDir.h"
#include "save/SaveFixture.h"

namespace {

std::string g_dir;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
    std::abort();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string storePath(const std::string& name) { return qp::storesDir() + "/" + name + ".json"; }

void loadInNewRun() {
    ZL_Status::closeStores();
    savefixture::freshRun();
    ZL_Status::loadGame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    const std::string base = std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                                 ? "/dev/shm"
                                 : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/quarvel-save-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl.data())) fail("cannot make a data folder in " + base);
    g_dir = tmpl;
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    if (!qp::setDataDir(g_dir)) fail("cannot use the data folder " + g_dir);
    qp::setClock(std::make_shared<qp::ManualClock>());
    const std::string tables = tablefixture::loadShippedTables();
    if (!tables.empty()) fail("tables: " + tables);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find(savefixture::BACKUP_SEPARATOR);
    const std::string_view main = input.substr(0, cut);

    ZL_Status::closeStores();
    std::filesystem::remove_all(qp::storesDir());
    std::filesystem::create_directories(qp::storesDir());
    if (!main.empty()) writeFile(storePath(ZL_Status::MAIN_STORE), main);
    if (cut != std::string_view::npos)
        writeFile(storePath(ZL_Status::BACKUP_STORE), input.substr(cut + savefixture::BACKUP_SEPARATOR.size()));

    loadInNewRun();
    const std::string problems = savefixture::runProblems();
    if (!problems.empty()) fail("the loaded run is not sound:\n" + problems);
    const savefixture::Facts loaded = savefixture::facts();

    ZL_Status::ableToSave = true;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    const auto written = nlohmann::ordered_json::parse(readFile(storePath(ZL_Status::MAIN_STORE)), nullptr, false);
    if (!written.is_object()) fail("the save did not write a whole store");
    std::string values;
    savefixture::storeProblems(written, "", values);
    if (!values.empty()) fail("the written store holds:\n" + values);

    loadInNewRun();
    const std::string changed = savefixture::difference(loaded, savefixture::facts());
    if (!changed.empty()) fail("what was saved loads back differently:\n" + changed);
    return 0;
}
