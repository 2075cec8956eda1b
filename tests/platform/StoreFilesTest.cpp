/*
 * Runs one fixed sequence of store operations twice, first over real files and then over files in
 * memory, and requires the same record from both. storeStory does the steps through whatever files
 * are installed process-wide and writes down what it saw, one line a step. The test fixes the
 * clock first, because the names of damaged files contain the time, and uses the same folder path
 * for both runs so that their lines can be compared.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/storage/LocalStore.h"
#include "qp/storage/StoreFiles.h"

namespace {

using qp::LocalStore;
using qp::StoreWriteFault;
using Kind = StoreWriteFault::Kind;

// What a run of store operations was seen to do, one line a step: the same
// run over the device and over files in memory must read the same.
std::vector<std::string> storeStory(const std::string& folder) {
    // Looked up once for the whole run, so the files to be tested have to be installed before this
    // function is called.
    qp::StoreFiles& files = qp::storeFiles();
    std::vector<std::string> story;
    auto see = [&story](const std::string& line) { story.push_back(line); };
    auto fileText = [&files](const std::string& path) {
        std::string bytes;
        const qp::ReadFileStatus st = files.read(path, bytes, nullptr);
        return st == qp::ReadFileStatus::Missing ? std::string("<missing>") : bytes;
    };

    // Each step is taken before its line is put together.
    auto line = [](std::initializer_list<std::pair<const char*, std::string>> parts) {
        std::string out;
        for (const auto& [label, value] : parts) out += std::string(out.empty() ? "" : " ") + label + " " + value;
        return out;
    };
    auto yes = [](bool b) { return std::string(b ? "yes" : "no"); };

    auto store = LocalStore::open(folder, "save");
    if (!store) return {"cannot open"};
    see(line({{"fresh: exists", yes(store->exists())}, {"data", yes(store->lastRead().hasData)}}));
    store->data()["v"] = 1;
    const bool flushed = store->flush();
    const std::string first = fileText(store->path());
    see(line({{"flush", yes(flushed)}, {"file", first}}));

    // None of these writes should replace the file, so `first` stays the text to compare with
    // throughout. The one stopped before its rename comes last, so what it leaves behind is still
    // there for the next good write.
    for (const StoreWriteFault fault : {StoreWriteFault{Kind::DiskFullAfter, 3}, StoreWriteFault{Kind::ReadOnlyFolder, 0},
                                        StoreWriteFault{Kind::FailAtRename, 0}, StoreWriteFault{Kind::StopBeforeRename, 0}}) {
        store->setWriteFaultForTesting(fault);
        store->data()["v"] = 2;
        std::string err;
        const bool ok = store->flush(&err);
        see(line({{"faulty flush", yes(ok)}, {"kept", yes(fileText(store->path()) == first)}, {"message", yes(!err.empty())}}));
        store->setWriteFaultForTesting({});
    }
    // The interrupted write left its temporary file, which the next write
    // sweeps away.
    const std::string prefix = qp::temporaryFilePrefix("save.json");
    auto reopened = LocalStore::open(folder, "save");
    // Opened from the file, not from `store`, whose data in memory already holds 2 from the failed
    // writes.
    see(line({{"reopened", reopened->data().dump()}}));
    store->data()["v"] = 3;
    const bool third = store->flush();
    // The flush has to come before this removal, which deletes what it counts and would hide a
    // temporary file that the flush failed to sweep.
    see(line({{"flush", yes(third)}, {"temporaries left", std::to_string(files.removeWithPrefix(folder, prefix))}}));

    // A copy takes the very bytes; a damaged file is moved aside, twice in
    // the same millisecond under two names, and never written over.
    auto backup = LocalStore::openBeside(folder, "backup", *store);
    const bool copied = backup->writeCopyOf(*store);
    see(line({{"copy", yes(copied)}, {"same", yes(fileText(backup->path()) == fileText(store->path()))}}));
    // The first text is cut off and does not parse; the second is valid JSON, but an array where
    // the store keeps an object.
    for (const char* damage : {"{\"half", "[1, 2]"}) {
        files.writeAtomically(folder, "save.json", damage, {}, nullptr);
        auto reader = LocalStore::open(folder, "save");
        const qp::StoreReadResult& r = reader->lastRead();
        see(line({{"damaged", damage}, {"data", yes(r.hasData)}, {"aside", r.asidePath.substr(folder.size())},
                  {"holds", fileText(r.asidePath)}, {"exists", yes(reader->exists())}}));
    }
    files.writeAtomically(folder, "save.json", "nonsense", {}, nullptr);
    const bool cleared = store->clear();
    see(line({{"clear damaged", yes(cleared)}, {"exists", yes(store->exists())}}));
    const bool clearedAgain = store->clear();
    // The clock stands still, so the name can be written out in full; the 3 at its end stands for
    // the third damaged file of that millisecond, after the two above.
    see(line({{"clear absent", yes(clearedAgain)}, {"aside kept", fileText(folder + "/save.json.damaged-20260101T094015.250Z-3")}}));
    return story;
}

TEST(StoreFiles, StoresInMemoryBehaveAsOnTheDevice) {
    qp::setClock(std::make_shared<qp::ManualClock>(1767260415250LL));  // 2026-01-01T09:40:15.250Z
    // mkdtemp overwrites the X characters in place, so it needs a string of its own to write to,
    // and `tmpl` holds the real folder name afterwards.
    std::string tmpl = ::testing::TempDir() + "qp-store-files-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);

    const std::vector<std::string> onDevice = storeStory(tmpl + "/stores");
    // The second run must also start without a store, and the last check on this folder would fail
    // if the files of the first were still there.
    std::filesystem::remove_all(tmpl + "/stores");
    auto memory = std::make_shared<qp::MemoryStoreFiles>();
    qp::setStoreFiles(memory);
    const std::vector<std::string> inMemory = storeStory(tmpl + "/stores");
    // The real files and clock are put back before the first assertion on the results, so a
    // failure there cannot leave them replaced.
    qp::setStoreFiles(nullptr);
    qp::setClock(std::make_shared<qp::SystemClock>());

    ASSERT_EQ(onDevice.size(), 13u);
    EXPECT_EQ(onDevice[11], "clear damaged yes exists no");
    EXPECT_EQ(inMemory, onDevice);
    // The memory run left its files in memory only.
    EXPECT_TRUE(memory->exists(tmpl + "/stores/backup.json"));
    EXPECT_FALSE(std::filesystem::exists(tmpl + "/stores"));
    std::filesystem::remove_all(tmpl);
}

}  // namespace
