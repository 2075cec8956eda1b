// writeCopyOf: the copy of a store takes the source's bytes, its tree
// made from them only when asked for, over whatever the copy held before.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "qp/storage/LocalStore.h"

namespace {

using qp::LocalStore;
using Tree = LocalStore::Tree;

// Gives each test its own temporary directory. The stores live in a subfolder that is not created
// here, so a test can wipe them without losing the root.
class LocalStoreCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "qp-store-copy-XXXXXX";
        // mkdtemp overwrites the trailing X characters in place, which is why it gets the string's
        // writable buffer and why tmpl holds the real path afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_root = tmpl;
        m_folder = m_root + "/stores";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        std::filesystem::remove_all(m_root, ec);
    }
    LocalStore open(const std::string& name) {
        std::string err;
        auto store = LocalStore::open(m_folder, name, &err);
        EXPECT_TRUE(store) << err;
        return std::move(*store);
    }
    // Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives
    // an empty string.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The bytes a flush of `tree` writes; types count (1 and 1.0 differ).
    static std::string bytesOf(const Tree& tree) { return tree.dump(1, '\t') + "\n"; }

    std::string m_root, m_folder;
};

// Records of the kind a saved game holds thousands of.
Tree source() {
    // Mixes whole, negative and fractional numbers, booleans, strings and nested arrays, so a
    // change of type or order shows up in the dumped bytes.
    return Tree::parse(R"({"saved": 1, "all": {"items": [
        {"name": "a", "on": true, "n": 1},
        {"name": "b", "on": false, "n": 2.5},
        {"name": "c", "on": true, "n": -3}]}, "tail": [0, 0, 7]})");
}

TEST_F(LocalStoreCopyTest, TheCopysFileAndTreeAreTheSourcesWhateverTheCopyHeldBefore) {
    struct Case {
        const char* label;
        const char* previous;  // the copy's file before; nullptr for none
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"the same tree", R"({"saved": 1, "all": {"items": [{"name": "a", "on": true, "n": 1},
            {"name": "b", "on": false, "n": 2.5}, {"name": "c", "on": true, "n": -3}]}, "tail": [0, 0, 7]})"},
        {"values changed, types too", R"({"saved": 1.0, "all": {"items": [{"name": "z", "on": 1, "n": "1"},
            {"name": "bb", "on": true, "n": 2}, {"name": "c", "on": true, "n": -3}]}, "tail": [0, null, 7]})"},
        {"longer arrays", R"({"saved": 1, "all": {"items": [{"name": "a", "on": true, "n": 1},
            {"name": "b", "on": false, "n": 2.5}, {"name": "c", "on": true, "n": -3}, {"name": "d"}, 5]},
            "tail": [0, 0, 7, 8]})"},
        {"shorter arrays", R"({"saved": 1, "all": {"items": [{"name": "a", "on": true, "n": 1}]}, "tail": []})"},
        {"keys in another order, missing, added",
         R"({"all": {"items": [{"on": true, "name": "a", "n": 1}, {"name": "b", "on": false}],
            "more": 1}, "saved": 1, "tail": [0, 0, 7], "extra": {}})"},
        {"another shape", R"({"saved": [1], "all": "items", "tail": {"0": 0}})"},
        {"a damaged file", "{\"saved\": 1, \"all\": {\"items\": [tru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from nothing; otherwise the stores and set-aside files of the previous
        // case would affect this one and the count below.
        std::filesystem::remove_all(m_folder);
        if (c.previous) {
            std::filesystem::create_directories(m_folder);
            // The temporary stream closes at the end of this statement, so the content is on file
            // before the copy is opened.
            std::ofstream(m_folder + "/copy.json", std::ios::binary) << c.previous;
        }
        LocalStore main = open("main");
        LocalStore copy = open("copy");
        main.data() = source();
        // The source has to be flushed first: writeCopyOf refuses a store with nothing written
        // yet, as the next test shows.
        ASSERT_TRUE(main.flush());

        std::string err;
        ASSERT_TRUE(copy.writeCopyOf(main, &err)) << err;
        EXPECT_EQ(fileText(copy.path()), fileText(main.path()));
        // Compares dumped text because tree equality is looser: the JSON library treats 1 and 1.0
        // as equal, so a 1.0 left over from the "types too" case would pass the check below but
        // not this one.
        EXPECT_EQ(bytesOf(copy.data()), fileText(main.path()));
        // Opens the store anew, so this tree comes from the file and not from the memory of copy.
        EXPECT_EQ(open("copy").data(), main.data()) << "the copy reads back as the source";
        // Only the damaged case contains "[tru"; in the others, true never directly follows a
        // bracket.
        const bool damagedKept = c.previous && std::string(c.previous).find("[tru") != std::string::npos;
        size_t aside = 0;
        // Counts names that begin with the prefix, as find returns 0 only for a match at the
        // start. The damaged file must be kept aside exactly once, and readable files never.
        for (const auto& e : std::filesystem::directory_iterator(m_folder))
            aside += e.path().filename().string().find("copy.json.damaged-") == 0;
        EXPECT_EQ(aside, damagedKept ? 1u : 0u);
    }
}

TEST_F(LocalStoreCopyTest, NothingIsCopiedFromAStoreWithoutSavedContent) {
    LocalStore main = open("main");
    LocalStore copy = open("copy");
    std::string err;
    EXPECT_FALSE(copy.writeCopyOf(main, &err)) << "nothing written yet";
    // The message has to name the source store, not just report a failure.
    EXPECT_NE(err.find("main"), std::string::npos) << err;
    EXPECT_FALSE(copy.exists());

    main.data() = source();
    ASSERT_TRUE(main.flush());
    ASSERT_TRUE(copy.writeCopyOf(main));
    // Serves as the reference for the rest of the test: the bytes with "saved" at 1.
    const std::string good = fileText(copy.path());

    // A failed write of the source leaves the copy's last good content, in
    // its file and in its tree.
    main.data()["saved"] = 2;
    // Makes the flush fail at its rename step, so main holds "saved" as 2 in memory without having
    // saved it. The copy must then be refused, and must not pick up the 2.
    main.setWriteFaultForTesting({qp::StoreWriteFault::Kind::FailAtRename, 0});
    EXPECT_FALSE(main.flush());
    EXPECT_FALSE(copy.writeCopyOf(main, &err));
    EXPECT_EQ(fileText(copy.path()), good);
    // Asks for the copy's tree only after the refused copy, to show that the attempt did not
    // disturb it.
    EXPECT_EQ(bytesOf(copy.data()), good);

    // A store that was only loaded copies its file.
    LocalStore loaded = open("copy");
    // A copy of a copy: the bytes must come through a second time unchanged, though loaded was
    // never flushed itself.
    LocalStore again = open("again");
    ASSERT_TRUE(again.writeCopyOf(loaded, &err)) << err;
    EXPECT_EQ(fileText(again.path()), good);
    EXPECT_EQ(bytesOf(again.data()), good);
}

}  // namespace
