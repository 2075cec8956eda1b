/*
 * Exercises a store that keeps a JSON tree in a file named after it, checking what survives round
 * trips, failed writes, damaged files and killed writers. The tests share a fixture that gives
 * each one its own temporary folder; most fill the tree, flush it, then open the same name again
 * to see what reached the disk. Files are also read and written directly, so the checks do not
 * rest on the store's own view. The last part is compiled only when a writer program is
 * configured, and kills that program again and again while it saves.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/storage/LocalStore.h"
#include "tools/StoreWriterTree.h"

// The environment of the test process, handed on unchanged to the spawned writer.
extern char** environ;

namespace {

using qp::LocalStore;
using qp::StoreWriteFault;
using Tree = LocalStore::Tree;
using Kind = StoreWriteFault::Kind;

// A fresh folder per test, removed afterwards; the system clock comes back
// for tests that pinned a manual one.
class LocalStoreTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's inside the buffer it is given, so it needs the string's writable
    // data, and m_root is taken only afterwards. The stores folder below it is not created here,
    // so a test begins with the folder missing.
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "qp-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_root = tmpl;
        m_folder = m_root + "/stores";
    }
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Opens a store in the test's folder and moves it out of the optional. Each call makes a
    // separate store that reads the file anew, which is how the tests look at what another store
    // saved.
    LocalStore open(const std::string& name) {
        std::string err;
        auto store = LocalStore::open(m_folder, name, &err);
        EXPECT_TRUE(store) << err;
        return std::move(*store);
    }
    // Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
    // string.
    std::string fileText(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Puts bytes in place without going through a store, replacing what the file held. The folder
    // is created first, because a test may call this before any store has written.
    void writeText(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(m_folder);
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names in the store folder other than the stores themselves, sorted.
    std::vector<std::string> strayNames() const {
        // A missing folder gives an empty list, since the iterator reports through ec and starts
        // at its end. Temporaries and files moved aside both count as stray, because their names
        // do not end in .json.
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(m_folder, ec)) {
            std::string n = e.path().filename().string();
            // The length test must come first: for a name shorter than five characters, size() - 5
            // would wrap round and compare would throw.
            if (n.size() < 5 || n.compare(n.size() - 5, 5, ".json") != 0) out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string m_root;
    std::string m_folder;
};

// Lists the keys in the order the tree iterates them, so a test can check order apart from values.
std::vector<std::string> keysOf(const Tree& t) {
    std::vector<std::string> keys;
    for (auto it = t.begin(); it != t.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Saves a nested tree and reads it back through a second store. Integers must come back equal and
// doubles with the same bits, while keys keep the order they were added in.
TEST_F(LocalStoreTest, RoundTripKeepsKeyOrderAndExactNumbers) {
    struct NumberCase {
        const char* key;
        Tree value;
    };
    const NumberCase numbers[] = {
        {"zero", 0},
        {"minusOne", -1},
        {"int64Min", std::numeric_limits<int64_t>::min()},
        {"int64Max", std::numeric_limits<int64_t>::max()},
        {"uint64Max", std::numeric_limits<uint64_t>::max()},
        {"wholeDouble", 3.0},                   // stays a double, not 3
        {"minusZero", -0.0},
        {"tenth", 0.1},
        {"third", 1.0 / 3.0},
        {"sum", 0.1 + 0.2},
        {"big", 1e300},
        {"twoTo53PlusOne", 9007199254740993.0},  // rounds to 2^53 as a double
        {"maxDouble", std::numeric_limits<double>::max()},
        {"minNormal", std::numeric_limits<double>::min()},
        {"subnormal", 5e-324},
        {"negSmall", -1.2345678901234567e-300},
    };

    LocalStore store = open("round_trip");
    EXPECT_FALSE(store.lastRead().hasData);
    Tree& d = store.data();
    // Set out of alphabetical order, nested, so a sorting writer shows.
    d["zeta"] = 1;
    d["alpha"]["second"] = "b";
    d["alpha"]["first"] = "a";
    d["mid"] = Tree::array({true, false, nullptr, "text \"quoted\" \u00e9", Tree::object(), Tree::array()});
    // The table fills the tree here and is walked again after reading, so a new number case needs
    // only a new row.
    for (const auto& c : numbers) d["numbers"][c.key] = c.value;
    d["beta"] = Tree::object();
    std::string err;
    ASSERT_TRUE(store.flush(&err)) << err;
    EXPECT_TRUE(store.exists());

    LocalStore again = open("round_trip");
    const qp::StoreReadResult& r = again.lastRead();
    ASSERT_TRUE(r.hasData) << r.error;
    EXPECT_FALSE(r.movedAside);
    const Tree& back = again.data();
    EXPECT_EQ(keysOf(back), (std::vector<std::string>{"zeta", "alpha", "mid", "numbers", "beta"}));
    EXPECT_EQ(keysOf(back["alpha"]), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(back["mid"], d["mid"]);
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.key);
        const Tree& v = back["numbers"][c.key];
        // Signed and unsigned integers both read back as integers (a
        // non-negative one as unsigned); a double must stay a double.
        ASSERT_EQ(v.is_number_float(), c.value.is_number_float()) << v.dump();
        ASSERT_TRUE(v.is_number());
        if (c.value.is_number_float()) {
            double want = c.value.get<double>(), got = v.get<double>();
            // Comparing with == would not do here: 0.0 == -0.0 is true, so a lost sign would pass.
            EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << got;  // bit for bit, -0 included
        } else {
            EXPECT_EQ(v, c.value);
        }
    }
    // The loop above looks up only the expected keys; the count shows that no others came back.
    EXPECT_EQ(keysOf(back["numbers"]).size(), std::size(numbers));
}

// Follows one store from no file, through a save, to deletion. A missing file must look different
// from a damaged one: no data, but also no error and nothing moved aside.
TEST_F(LocalStoreTest, MissingFileIsNoDataAndClearDeletes) {
    LocalStore store = open("life");
    EXPECT_FALSE(store.lastRead().hasData);
    EXPECT_FALSE(store.lastRead().movedAside);
    EXPECT_EQ(store.lastRead().error, "");
    EXPECT_FALSE(store.exists());
    EXPECT_EQ(store.path(), m_folder + "/life.json");
    EXPECT_TRUE(store.data().is_object() && store.data().empty());

    store.data()["k"] = 1;
    ASSERT_TRUE(store.flush());  // creates the folder
    EXPECT_TRUE(store.exists());
    EXPECT_TRUE(store.load().hasData);

    ASSERT_TRUE(store.clear());
    EXPECT_FALSE(store.exists());
    EXPECT_TRUE(store.data().empty());
    // Loading again after the clear shows that the file is gone, and not just the tree in memory.
    EXPECT_FALSE(store.load().hasData);
    EXPECT_TRUE(store.clear());  // nothing to delete is not a failure
    EXPECT_EQ(strayNames(), std::vector<std::string>{});
}

// Every case starts from a good old file, makes one kind of write fail, and expects the old bytes
// untouched. Then the fault is lifted and the same store must save normally.
TEST_F(LocalStoreTest, FailedWriteReportsFailureAndKeepsOldFile) {
    struct FaultCase {
        const char* label;
        StoreWriteFault fault;
        bool leavesTemporary;
    };
    const FaultCase cases[] = {
        {"disk full at once", {Kind::DiskFullAfter, 0}, false},
        {"disk full midway", {Kind::DiskFullAfter, 7}, false},
        {"read-only folder", {Kind::ReadOnlyFolder, 0}, false},
        {"rename fails", {Kind::FailAtRename, 0}, false},
        {"interrupted before rename", {Kind::StopBeforeRename, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "fault";
        LocalStore store = open(name);
        // All cases use the same name, so the file left by the previous case is deleted first.
        ASSERT_TRUE(store.clear());
        store.data()["version"] = "old";
        ASSERT_TRUE(store.flush());
        const std::string oldBytes = fileText(store.path());

        // The fault stays set until it is replaced by an empty one below, so the backup attempt
        // further down also meets a source whose last write failed.
        store.setWriteFaultForTesting(c.fault);
        store.data()["version"] = "new";
        store.data()["extra"] = Tree::array({1, 2, 3});
        std::string err;
        EXPECT_FALSE(store.flush(&err));
        EXPECT_NE(err, "");
        // Compares the file itself, as the store's tree in memory already holds the new version.
        EXPECT_EQ(fileText(store.path()), oldBytes);
        LocalStore reader = open(name);  // stray temporaries are not read
        ASSERT_TRUE(reader.lastRead().hasData);
        EXPECT_EQ(reader.data()["version"], "old");
        // Only the interruption before the rename leaves its temporary behind; the other failures
        // must clean up after themselves.
        EXPECT_EQ(strayNames().size(), c.leavesTemporary ? 1u : 0u);

        // A failed write leaves nothing that a backup could be copied from.
        LocalStore backup = open("fault_copy");
        // The source's old file is still whole at this point, yet the copy is refused, because
        // what counts is the source's last write and that one failed.
        EXPECT_FALSE(backup.writeCopyOf(store, &err));
        EXPECT_FALSE(backup.exists());

        store.setWriteFaultForTesting({});
        // The tree still holds the changes that could not be saved, so flushing again is enough to
        // write the new version.
        ASSERT_TRUE(store.flush(&err)) << err;
        EXPECT_EQ(open(name).data()["version"], "new");
        EXPECT_EQ(strayNames(), std::vector<std::string>{});  // the next write sweeps up
    }
}

// A copy takes the bytes of the source's last successful write or load. It is refused when there
// are none, or when the latest write failed, and a refusal leaves the target's file as it was.
TEST_F(LocalStoreTest, CopyWritesTheSameBytesAsTheSourcesLastWrite) {
    LocalStore main = open("main");
    LocalStore backup = open("backup");
    std::string err;
    EXPECT_FALSE(backup.writeCopyOf(main, &err)) << "nothing written yet";
    // The message must name the source store, as that is the one with nothing to give.
    EXPECT_NE(err.find("main"), std::string::npos) << err;
    EXPECT_FALSE(backup.exists());

    main.data()["b"] = 0.1;
    main.data()["a"] = Tree::array({1, 2});
    ASSERT_TRUE(main.flush());
    main.data()["later"] = "not saved yet";  // a copy takes what was saved, not what is in memory
    ASSERT_TRUE(backup.writeCopyOf(main, &err)) << err;
    EXPECT_EQ(fileText(backup.path()), fileText(main.path()));
    // The copy also replaces the target's tree in memory. The key added after the flush is absent,
    // and b still comes before a.
    EXPECT_EQ(keysOf(backup.data()), (std::vector<std::string>{"b", "a"}));
    const std::string goodBackup = fileText(backup.path());

    // The source's next write fails: the backup keeps the last good copy.
    main.setWriteFaultForTesting({Kind::FailAtRename, 0});
    EXPECT_FALSE(main.flush());
    EXPECT_FALSE(backup.writeCopyOf(main, &err));
    EXPECT_EQ(fileText(backup.path()), goodBackup);

    // And the other way: a store that was only loaded copies its file's bytes.
    LocalStore restored = open("restored");
    // This store has written nothing itself; opening it read the file, and that alone makes it a
    // valid source.
    LocalStore backupReopened = open("backup");
    ASSERT_TRUE(restored.writeCopyOf(backupReopened, &err)) << err;
    EXPECT_EQ(fileText(restored.path()), goodBackup);
}

// The store's own reader builds the tree the JSON library's parser builds,
// repeated keys, deep nesting and numbers included.
TEST_F(LocalStoreTest, ReadsTheTreeTheLibraryParserBuilds) {
    std::string manyKeys = "{";
    // Numbers run to 199 but keys wrap at 150, so k0 to k49 appear twice. For example, k0 is first
    // 0 and later 150, and must end as 150 in its first place.
    for (int i = 0; i < 200; ++i) manyKeys += "\"k" + std::to_string(i % 150) + "\": " + std::to_string(i) + ",";
    manyKeys += "\"end\": [{}, [], null]}";
    // The last text nests 500 arrays inside one another, to take the reader well past ordinary
    // depth.
    const std::string texts[] = {
        R"({"b": 1, "a": {"x": [1, 2.5, -3, 18446744073709551615, "t", true, false, null], "y": {}}, "c": []})",
        R"({"a": 1, "b": 2, "a": 3})",  // a repeated key keeps its first place and its last value
        R"({"a": {"deep": 1}, "a": [2]})",
        manyKeys,
        "{\"n\": " + std::string(500, '[') + std::string(500, ']') + "}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::string path = m_folder + "/save.json";
        // Each text overwrites the same file, and the store opened next reads it from scratch.
        writeText(path, text);
        LocalStore store = open("save");
        ASSERT_TRUE(store.lastRead().hasData) << store.lastRead().error;
        const Tree expected = Tree::parse(text);
        EXPECT_EQ(store.data(), expected);
        // Comparing the dumped text as well makes the order of the keys part of the check.
        EXPECT_EQ(store.data().dump(), expected.dump()) << "the same keys in the same order";
    }
}

// A store opened beside its twin takes the twin's tree when it holds the same
// bytes, and reads its own file otherwise, damaged files included.
TEST_F(LocalStoreTest, AStoreOpenedBesideItsTwinReadsItsOwnFile) {
    LocalStore main = open("main");
    main.data()["saved"] = 1;
    main.data()["list"] = Tree::array({"a", "b"});
    ASSERT_TRUE(main.flush());
    LocalStore backup = open("backup");
    ASSERT_TRUE(backup.writeCopyOf(main));

    // Opened again so that the twin's tree comes from reading its file, not from having written
    // it.
    LocalStore mainAgain = open("main");
    std::string err;
    std::optional<LocalStore> same = LocalStore::openBeside(m_folder, "backup", mainAgain, &err);
    ASSERT_TRUE(same) << err;
    EXPECT_EQ(same->data(), main.data());
    EXPECT_TRUE(same->lastRead().hasData);
    // Its own bytes are known: a copy back from it writes them.
    LocalStore other = open("other");
    ASSERT_TRUE(other.writeCopyOf(*same));
    EXPECT_EQ(fileText(other.path()), fileText(main.path()));

    // Valid JSON with other bytes: the twin's tree must not be used here, though both share the
    // saved key.
    writeText(backup.path(), R"({"saved": 1, "other": true})");
    std::optional<LocalStore> differs = LocalStore::openBeside(m_folder, "backup", mainAgain, &err);
    ASSERT_TRUE(differs) << err;
    EXPECT_EQ(differs->data(), Tree::parse(R"({"saved": 1, "other": true})"));

    // Cut off inside a key. The whole twin beside it must not hide the damage, so the result is an
    // empty tree with the file moved aside.
    writeText(backup.path(), R"({"saved": 1, "oth)");
    std::optional<LocalStore> damaged = LocalStore::openBeside(m_folder, "backup", mainAgain, &err);
    ASSERT_TRUE(damaged) << err;
    EXPECT_FALSE(damaged->lastRead().hasData);
    EXPECT_TRUE(damaged->lastRead().movedAside);
    EXPECT_TRUE(damaged->data().empty());
}

TEST_F(LocalStoreTest, DamagedFileIsMovedAsideAndNeverWrittenOver) {
    // Pinning the clock makes the name of the moved file predictable, and makes later damage in
    // this test fall on the same millisecond.
    qp::setClock(std::make_shared<qp::ManualClock>(1767260415250LL));  // 2026-01-01T09:40:15.250Z
    const std::string stamp = "20260101T094015.250Z";
    struct DamageCase {
        const char* label;
        std::string bytes;
    };
    // The binary case passes its length because it begins with a zero byte, which would otherwise
    // end the string at once. Texts that parse but are not an object count as damaged too.
    const DamageCase cases[] = {
        {"empty", ""},
        {"truncated", "{\"a\": {\"b\": [1, 2"},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"trailing garbage", "{\"a\": 1} x"},
        {"binary", std::string("\x00\xff\x13{", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The clock stands still, so an aside left from the previous case would take the name this
        // case expects.
        std::filesystem::remove_all(m_folder);
        const std::string path = m_folder + "/save.json";
        writeText(path, c.bytes);

        LocalStore store = open("save");
        const qp::StoreReadResult& r = store.lastRead();
        EXPECT_FALSE(r.hasData);
        EXPECT_NE(r.error, "");
        ASSERT_TRUE(r.movedAside);
        EXPECT_EQ(r.asidePath, path + ".damaged-" + stamp);
        EXPECT_EQ(fileText(r.asidePath), c.bytes);
        EXPECT_FALSE(store.exists());
        EXPECT_TRUE(store.data().is_object() && store.data().empty());

        store.data()["fresh"] = 1;
        ASSERT_TRUE(store.flush());
        // The damaged bytes must outlive the save that puts a new file under the original name.
        EXPECT_EQ(fileText(r.asidePath), c.bytes);
        EXPECT_EQ(open("save").data()["fresh"], 1);
    }

    // Damaged again within the same millisecond, this time behind the back of
    // a store that had read it whole: its write moves the file aside under a
    // new name before replacing it, and the earlier aside stays.
    LocalStore store = open("save");
    // The last pass of the loop left a good file here, with its own aside, the binary one, beside
    // it.
    ASSERT_TRUE(store.lastRead().hasData);
    const std::string path = m_folder + "/save.json";
    writeText(path, "{\"half");
    store.data()["fresh"] = 2;
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fileText(path + ".damaged-" + stamp + "-2"), "{\"half");
    EXPECT_EQ(fileText(path + ".damaged-" + stamp), std::string("\x00\xff\x13{", 4));
    EXPECT_EQ(open("save").data()["fresh"], 2);

    // Clearing a damaged file keeps it too.
    writeText(path, "nonsense");
    ASSERT_TRUE(store.clear());
    // The plain name and -2 are both taken by now, so the next free suffix is -3.
    EXPECT_EQ(fileText(path + ".damaged-" + stamp + "-3"), "nonsense");
}

// JSON has no way to write NaN or infinity. The save must fail, name the place of the bad number,
// and leave the earlier file alone.
TEST_F(LocalStoreTest, NonFiniteNumbersAreRefusedNamingTheKeyPath) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* path;
        Tree tree;
    };
    // Paths join object keys with dots and give array positions in brackets, counted from 0. In
    // rows[1].cells[0].v the bad number sits in the second row's first cell.
    const Case cases[] = {
        {"top", Tree{{"ok", 1}, {"top", nan}}},
        {"records.totals.amount", Tree{{"records", {{"name", "x"}, {"totals", {{"count", 3}, {"amount", inf}}}}}}},
        {"list[2]", Tree{{"list", {1.5, 2, -inf}}}},
        {"rows[1].cells[0].v", Tree{{"rows", {{{"v", 1}}, {{"cells", {{{"v", nan}}}}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LocalStore store = open("numbers");
        ASSERT_TRUE(store.clear());
        store.data()["previous"] = true;
        ASSERT_TRUE(store.flush());
        const std::string oldBytes = fileText(store.path());

        store.data() = c.tree;
        std::string err;
        EXPECT_FALSE(store.flush(&err));
        // The leading space makes the match start at the beginning of the path, so a longer path
        // that merely ends in the same words would not pass.
        EXPECT_NE(err.find(std::string(" ") + c.path), std::string::npos) << err;
        EXPECT_EQ(fileText(store.path()), oldBytes);
        EXPECT_EQ(strayNames(), std::vector<std::string>{});
    }
}

// A name becomes part of a file path, so it is held to letters, digits, underscore and hyphen.
// Dots are refused everywhere, even in x.json, since the store adds that ending itself.
TEST_F(LocalStoreTest, StoreNamesCannotLeaveTheFolder) {
    const char* bad[] = {"", ".", "..", "../up", "a/b", "/abs", "a.b", "with space", "tab\t", "caf\u00e9",
                         "back\\slash", "x.json"};
    for (const char* n : bad) {
        std::string err;
        EXPECT_FALSE(LocalStore::open(m_folder, n, &err)) << n;
        EXPECT_NE(err, "") << n;
    }
    // The explicit length keeps the zero byte and the x after it in the name; without it the
    // string would be the acceptable name nul.
    EXPECT_FALSE(LocalStore::open(m_folder, std::string("nul\0x", 5)));
    // One character over the limit; the last check of this test accepts exactly 100.
    EXPECT_FALSE(LocalStore::open(m_folder, std::string(101, 'a')));
    EXPECT_FALSE(LocalStore::open("", "fine"));

    for (const char* n : {"main", "Slot_1", "back-up", "A9", "quite_long-name_0123456789"}) {
        // The folder is given with a slash at its end, and the path must still have just one.
        auto store = LocalStore::open(m_folder + "/", n);
        ASSERT_TRUE(store) << n;
        EXPECT_EQ(store->path(), m_folder + "/" + n + ".json");
    }
    EXPECT_TRUE(LocalStore::open(m_folder, std::string(100, 'a')));
}

#ifdef QUARVEL_STORE_WRITER

// Runs the writer on the store and returns its pid, or -1; `out` gets the
// read end of its standard output.
pid_t spawnWriter(const std::string& folder, const std::string& name, int64_t first, int& out) {
    int fds[2];
    // With O_CLOEXEC the writer does not inherit the pipe's own descriptors; only the copy that
    // dup2 makes as its standard output stays open in it.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string gen = std::to_string(first);
    char* argv[] = {const_cast<char*>(QUARVEL_STORE_WRITER), const_cast<char*>(folder.c_str()),
                    const_cast<char*>(name.c_str()), gen.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number directly, so rc is tested and not errno.
    int rc = ::posix_spawn(&pid, QUARVEL_STORE_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // By now the parent's write end is closed. If it stayed open, reading the pipe would never
    // reach its end after the writer dies.
    if (rc != 0) {
        ::close(fds[0]);
        return -1;
    }
    // The caller now owns this descriptor and must close it, and must also wait for the pid. On
    // failure `out` is left as it was.
    out = fds[0];
    return pid;
}

// The last generation the writer reported as saved, or `none`.
int64_t lastReported(int fd, int64_t none) {
    // Reads until the end of the pipe, which comes only once the writer is gone, so call this
    // after waitpid. A read broken off by a signal is tried again.
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    }
    // Only text up to the last newline counts, since a kill may cut a line short. From "5\n6\n7"
    // the last newline is at 3 and the one before it at 1, so the result is 6 and the unfinished 7
    // is ignored.
    auto end = text.find_last_of('\n');
    if (end == std::string::npos) return none;
    auto start = text.find_last_of('\n', end - 1);
    start = start == std::string::npos || end == 0 ? 0 : start + 1;
    return std::stoll(text.substr(start, end - start));
}

// A process saving a large store is killed at random moments. After every
// kill the store must read whole: the generation last reported saved, or the
// one being written when the kill came, never damaged.
TEST_F(LocalStoreTest, KilledWriterLeavesOldOrNewTreeNeverDamaged) {
    const std::string name = "big";
    constexpr int kKills = 200;
    LocalStore store = open(name);
    // Generation 0 is saved before any writer starts, so a kill during the first start-up still
    // finds a whole store.
    store.data() = qtest::storeWriterTree(0);
    ASSERT_TRUE(store.flush());

    // Time a writer from its start to its first save, so the kills spread over
    // start-up and a few saves on machines fast and slow.
    int64_t firstSaveMicros = 0;
    {
        int out = -1;
        auto t0 = std::chrono::steady_clock::now();
        pid_t pid = spawnWriter(m_folder, name, 1, out);
        ASSERT_GT(pid, 0) << "cannot run " << QUARVEL_STORE_WRITER;
        char c = 0;
        // Reads one byte at a time up to the first newline, the sign that a save has been
        // reported. If the writer ends early, c is something else and the check below fails.
        while (::read(out, &c, 1) == 1 && c != '\n') {}
        firstSaveMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(out);
        ASSERT_EQ(c, '\n') << "the writer saved nothing";
    }
    // A fixed seed repeats the sequence of draws, though where each kill lands still depends on
    // the machine.
    std::mt19937 rng(20260101);
    // From an immediate kill to one and a half times the first save: if that took 40000
    // microseconds, delays run from 0 to 60000.
    std::uniform_int_distribution<int64_t> delay(0, firstSaveMicros * 3 / 2);

    // The timed writer may have saved one generation or more before it was killed, so the starting
    // point is read from disk and not assumed.
    ASSERT_TRUE(store.load().hasData);
    std::string whyStart;
    int64_t saved = qtest::storeWriterGeneration(store.data(), &whyStart);
    ASSERT_GE(saved, 0) << whyStart;
    int keptOld = 0, gotNew = 0, interrupted = 0;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int out = -1;
        // Starting one above the generation on disk makes every new save distinguishable from the
        // tree already there.
        pid_t pid = spawnWriter(m_folder, name, saved + 1, out);
        ASSERT_GT(pid, 0) << "cannot run " << QUARVEL_STORE_WRITER;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The writer has to be still running when the signal comes; one that exited by itself
        // would test nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        // If the writer was killed before reporting any save, the generation from the previous
        // round still stands.
        const int64_t reported = lastReported(out, saved);
        ::close(out);

        // Looked at before the load, so it shows the folder as the kill left it.
        if (!strayNames().empty()) ++interrupted;
        const qp::StoreReadResult r = store.load();
        ASSERT_TRUE(r.hasData) << r.error;
        ASSERT_FALSE(r.movedAside) << r.asidePath;
        std::string why;
        const int64_t g = qtest::storeWriterGeneration(store.data(), &why);
        ASSERT_GE(g, 0) << why;
        // One more than reported is allowed because the kill can fall between the rename and the
        // report. If 8 and 9 were reported, the store must hold 9 or 10.
        ASSERT_TRUE(g == reported || g == reported + 1) << "read " << g << ", last reported " << reported;
        (g == saved ? keptOld : gotNew)++;
        saved = g;
    }
    std::printf("[          ] %d kills: %d kept the old tree, %d found a newer one, %d left a temporary file\n",
                kKills, keptOld, gotNew, interrupted);
    // Without kills that land mid-write the test proves nothing.
    EXPECT_GT(interrupted, 0);
    // Some kills must also come after a completed save, or only the survival of the old tree would
    // have been tested.
    EXPECT_GT(gotNew, 0);

    // One ordinary save must sweep away whatever temporaries the kills left.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(strayNames(), std::vector<std::string>{});
}

#endif  // QUARVEL_STORE_WRITER

}  // namespace
