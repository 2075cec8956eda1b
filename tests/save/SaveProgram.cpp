// The saved game across processes.
//
//   quarvel-save-check write DIR         a rich late-game run saved into both
//                                        stores of the data folder DIR
//   quarvel-save-check check DIR         a new process loads DIR's stores into
//                                        a fresh run and compares it field for
//                                        field with the same rich run; checks
//                                        the files' shape and values
//   quarvel-save-check crash-child DIR G saves generation G, G+1, ... of the
//                                        rich run with 300 found items (the
//                                        generation is its clickTime) until killed,
//                                        printing each once both copies are on
//                                        the device
//   quarvel-save-check seeds DIR         the fuzz target's first inputs: valid,
//                                        refused, truncated and bit-flipped
//                                        saves
//
// Exit 0 when all is well, 1 with the reasons on standard error otherwise,
// 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/TableFixture.h"
#include "p_singleton/ZL_Status.h"
#include "qp/storage/DataDir.h"
#include "save/SaveFixture.h"

namespace {

constexpr uint64_t RICH_SEED = 20260101;
constexpr int CRASH_FOUND_ITEMS = 300;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool start(const std::string& dir) {
    std::string err;
    if (!qp::setDataDir(dir, &err)) {
        std::fprintf(stderr, "cannot use the data folder %s: %s\n", dir.c_str(), err.c_str());
        return false;
    }
    const std::string tables = tablefixture::loadShippedTables();
    if (!tables.empty()) {
        std::fprintf(stderr, "tables: %s\n", tables.c_str());
        return false;
    }
    savefixture::freshRun();
    return true;
}

std::string storePath(const std::string& name) { return qp::storesDir() + "/" + name + ".json"; }

int write(const std::string& dir) {
    std::filesystem::remove_all(dir);
    if (!start(dir)) return 1;
    savefixture::buildRichRun(RICH_SEED);
    ZL_Status::ableToSave = true;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    const std::string main = storePath(ZL_Status::MAIN_STORE);
    std::printf("wrote %s, %ju bytes\n", main.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(main)));
    return 0;
}

// The key names of an object, in order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& node) {
    std::vector<std::string> keys;
    if (node.is_object())
        for (const auto& [k, v] : node.items()) keys.push_back(k);
    return keys;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

// The written files: whole, the same bytes in both, the keys and sections in
// their order, no null and no number that is not finite.
std::string fileProblems(const std::string& dir) {
    std::string out;
    const std::string mainBytes = readFile(storePath(ZL_Status::MAIN_STORE));
    if (mainBytes != readFile(storePath(ZL_Status::BACKUP_STORE))) out += "the backup is not a copy of the main store\n";
    const auto tree = nlohmann::ordered_json::parse(mainBytes, nullptr, false);
    if (tree.is_discarded()) return out + "the main store does not parse\n";
    savefixture::storeProblems(tree, "", out);
    const auto expect = [&out](const std::string& what, const std::vector<std::string>& got, const std::string& want) {
        if (joined(got) != want) out += what + ": " + joined(got) + ", expected " + want + "\n";
    };
    expect("store keys", keysOf(tree), "saved allData volumeData objBonus helpTutorialArray creditedOrders");
    const auto& all = tree.value("allData", nlohmann::ordered_json::object());
    expect("allData", keysOf(all),
           "saved date buildings upgrades activeSkills statistic achievement collectible equippedCollectible foundItems "
           "comboFound");
    expect("statistic", keysOf(all.value("statistic", nlohmann::ordered_json::object())),
           "gold diamond derevevi depthCounter groundCounter goldCollected diamondCollected dereveviCollected "
           "storedDerevevi arriveAt clickTime clickTimeInOneSecondBest criticalClickTime criticalClickDamage "
           "cardCollected enhanceTime combineTime likeOnFB likeOnTwitter likeOnFBPublisher likeOnTwitterPublisher "
           "chestBronzeNum chestSilverNum chestGoldNum chestPlatinumNum hp hpCounter hpMax finishedGame musicLevel "
           "sfxLevel tutorialCounter");
    expect("date", keysOf(all.value("date", nlohmann::ordered_json::object())),
           "date month year hours minutes seconds milliseconds epochMs");
    return out;
}

int check(const std::string& dir) {
    if (!start(dir)) return 1;
    savefixture::buildRichRun(RICH_SEED);
    const savefixture::Facts expected = savefixture::facts();
    savefixture::freshRun();
    if (savefixture::facts() == expected) {
        std::fprintf(stderr, "the fresh run already equals the rich one: the check would prove nothing\n");
        return 1;
    }
    ZL_Status::loadGame();
    std::string problems = savefixture::difference(expected, savefixture::facts());
    problems += savefixture::runProblems();
    problems += fileProblems(dir);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s", problems.c_str());
        return 1;
    }
    std::printf("loaded %zu facts equal to the saved run\n", expected.size());
    return 0;
}

int crashChild(const std::string& dir, int64_t first) {
    if (!start(dir)) return 2;
    // A tenth of the found items: each of the many starts stays short, and
    // the writes still wait for the device as long.
    savefixture::buildRichRun(RICH_SEED, 100, CRASH_FOUND_ITEMS);
    ZL_Status::ableToSave = true;
    for (int64_t g = first;; ++g) {
        ZL_Status::clickTime = static_cast<double>(g);
        ZL_Status::saveGame();
        ZL_Status::backupSave();
        ZL_Status::finishSaves();
        const std::string line = std::to_string(g) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}

void put(const std::filesystem::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The saves of a run: its main store's bytes and the backup's.
std::string savedRun(const std::string& dir, uint64_t seed, int cards, int foundItems) {
    ZL_Status::closeStores();
    std::filesystem::remove_all(qp::storesDir());
    savefixture::freshRun();
    savefixture::buildRichRun(seed, cards, foundItems);
    ZL_Status::ableToSave = true;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    return readFile(storePath(ZL_Status::MAIN_STORE));
}

int seeds(const std::string& dir) {
    const std::string work = dir + "/work";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!start(work)) return 1;
    const std::string small = savedRun(work, 7, 6, 12);
    const std::string rich = savedRun(work, RICH_SEED, 100, 3000);
    ZL_Status::closeStores();
    std::filesystem::remove_all(work);
    const std::string& sep = savefixture::BACKUP_SEPARATOR;
    int n = 0;
    auto seed = [&](const std::string& bytes) { put(dir + "/seed-" + std::to_string(++n), bytes); };
    seed(small);
    seed(small + sep + small);
    seed(rich);
    // A main copy that fails the damage tests, over a good backup.
    seed("{\"saved\": 0}" + sep + small);
    // Valid saves that the load refuses, with a bonus record the next save
    // must not carry: the top-level "saved" renamed (alone, and over a
    // backup), and no allData.
    std::string renamed = small;
    renamed.replace(renamed.find("\"saved\""), 7, "\"savex\"");
    seed(renamed);
    seed(renamed + sep + small);
    nlohmann::ordered_json noAllData = nlohmann::ordered_json::parse(small);
    noAllData.erase("allData");
    seed(noAllData.dump(1, '\t'));
    for (size_t cut : {small.size() / 4, small.size() / 2, small.size() * 3 / 4, small.size() - 2})
        seed(small.substr(0, cut));
    seed(small.substr(0, small.size() / 3) + sep + small);
    qp::Random::seed(99);
    for (int k = 0; k < 12; ++k) {
        std::string flipped = small;
        for (int b = 0; b < 1 + k % 4; ++b) {
            const size_t at = static_cast<size_t>(qp::Random::next() * static_cast<double>(flipped.size()));
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << static_cast<int>(qp::Random::next() * 8)));
        }
        seed(k % 2 ? flipped : flipped + sep + small);
    }
    std::printf("%d seeds in %s\n", n, dir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "write") return write(argv[2]);
    if (argc == 3 && mode == "check") return check(argv[2]);
    if (argc == 3 && mode == "seeds") return seeds(argv[2]);
    if (argc == 4 && mode == "crash-child") return crashChild(argv[2], std::strtoll(argv[3], nullptr, 10));
    std::fprintf(stderr, "usage: %s write|check|seeds DIR, or crash-child DIR FIRST_GENERATION\n", argv[0]);
    return 2;
}
