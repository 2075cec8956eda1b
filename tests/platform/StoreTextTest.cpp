// A store's text written member by member must be, byte for byte, what a
// flush writes for the same tree, and refuse what a flush refuses.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "qp/storage/LocalStore.h"
#include "qp/storage/StoreText.h"

namespace {

using qp::LocalStore;
using qp::StoreText;
using Tree = LocalStore::Tree;

// Takes the route of a whole tree handed to value() at once. A refusal is a non-fatal failure
// here, so the test goes on and compares whatever take() returns.
std::string streamed(const Tree& tree) {
    StoreText out;
    out.value(tree);
    EXPECT_TRUE(out.ok()) << out.refusal();
    return out.take();
}

TEST(StoreText, WritesTheTextAFlushWritesForTheSameTree) {
    const char* const cases[] = {
        R"({})",
        R"({"a": {}, "b": [], "c": [[]], "d": [{}], "e": {"f": {"g": []}}})",
        // Numbers keep the type they were read as: 3.0 stays a double, 3 an integer.
        R"({"int": 3, "neg": -12, "big": 18446744073709551615, "min": -9223372036854775808,
            "dbl": 3.0, "frac": 0.1, "tiny": 5e-324, "huge": 1.7976931348623157e308, "exp": 1e21,
            "negzero": -0.0, "third": 0.3333333333333333, "money": 8.75e21})",
        R"({"t": true, "f": false, "n": null, "list": [1, 2.5, "x", false, null, {"k": [0]}]})",
        // Texts: escapes, control characters, quotes, multi-byte UTF-8, DEL.
        R"({"plain": "Gold Chest", "empty": "", "quote": "say \"hi\"", "slash": "a\\b/c",
            "ctl": "\b\f\n\r\t\u0001\u001f", "utf8": "Derevevi \u00e9\u4e2d\ud83d\ude00", "del": "\u007f",
            "key \"quoted\"\n": 1, "é": "ü"})",
    };
    for (const char* text : cases) {
        const Tree tree = Tree::parse(text);
        // dump() puts one tab per level and ends without a newline, while a flushed file ends with
        // one, so it is added to the expected text.
        EXPECT_EQ(streamed(tree), tree.dump(1, '\t') + "\n") << text;
    }
}

TEST(StoreText, MembersWrittenOneByOneMatchTheTreeTheyDescribe) {
    StoreText out;
    out.beginObject();
    out.member("saved", int32_t{1});
    // key() only names what comes next. The value has to follow at once, here an array opened on
    // the same expression.
    out.key("list").beginArray();
    for (int i = 0; i < 3; ++i) {
        out.beginObject();
        out.member("id", std::string("w") + std::to_string(i));
        // The cast keeps the level a double, so 0 must come out as 0.0. Without it the member
        // would be written as an integer and the texts would differ.
        out.member("level", static_cast<double>(i));
        // 2 to the 40th needs more than 32 bits, so a writer that narrowed its integers would show
        // here.
        out.member("counter", int64_t{1} << 40);
        out.member("locked", i == 1);
        out.endObject();
    }
    out.endArray();
    out.key("none").beginArray();
    out.endArray();
    out.member("label", "");
    out.endObject();
    ASSERT_TRUE(out.ok());

    // Keys are added in the order they were streamed above. Texts are compared, not trees, so the
    // order of members counts as much as their values.
    Tree tree = Tree::object();
    tree["saved"] = int32_t{1};
    tree["list"] = Tree::array();
    for (int i = 0; i < 3; ++i)
        tree["list"].push_back(
            {{"id", "w" + std::to_string(i)}, {"level", static_cast<double>(i)}, {"counter", int64_t{1} << 40}, {"locked", i == 1}});
    tree["none"] = Tree::array();
    tree["label"] = "";
    EXPECT_EQ(out.take(), tree.dump(1, '\t') + "\n");
}

TEST(StoreText, RefusesWhatAFlushRefusesNamingWhere) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // writer it is to spoil.
        void (*write)(StoreText&);
        const char* refusal;  // a part of it
    };
    const Case cases[] = {
        {"NaN in a list of records",
         [](StoreText& o) {
             o.beginObject();
             o.key("allData").beginObject();
             o.key("list").beginArray();
             o.beginObject();
             // The first record is sound, so the bad number sits in the second one and the path
             // must say list[1]. A writer that did not count finished elements would say list[0].
             o.member("v", 1.0);
             o.endObject();
             o.beginObject();
             o.member("v", std::nan(""));
             o.endObject();
             o.endArray();
             o.endObject();
             o.endObject();
         },
         "non-finite number at allData.list[1].v"},
        {"infinity at the top",
         [](StoreText& o) {
             o.beginObject();
             o.member("gold", -std::numeric_limits<double>::infinity());
             o.endObject();
         },
         "non-finite number at gold"},
        {"a text that is not UTF-8",
         [](StoreText& o) {
             o.beginObject();
             // The byte 0xFF occurs nowhere in valid UTF-8.
             o.member("title", std::string("ab\xff"));
             o.endObject();
         },
         "invalid UTF-8"},
    };
    for (const Case& c : cases) {
        StoreText out;
        c.write(out);
        EXPECT_FALSE(out.ok()) << c.name;
        EXPECT_NE(out.refusal().find(c.refusal), std::string::npos) << c.name << ": " << out.refusal();
        // Members were already written before the refusal, yet take() must hand out nothing, so
        // that half a text cannot end up in a file.
        EXPECT_EQ(out.take(), "") << c.name;
    }
}

class StoreTextFlush : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "qp-storetext-XXXXXX";
        // mkdtemp writes the real name over the X's in place, which is why it gets the string's
        // own writable buffer. m_root is set only once the directory exists.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_root = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }
    std::string fileText(const std::string& path) const {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string m_root;
};

TEST_F(StoreTextFlush, TheTextIsTheFileAndItsTreeTheData) {
    auto store = LocalStore::open(m_root + "/stores", "game");
    ASSERT_TRUE(store);
    // This member is absent from the text written next, so the later comparison of data() also
    // proves that flushText replaces the tree and does not merge into it.
    store->data()["old"] = 1;
    ASSERT_TRUE(store->flush());

    const Tree tree = Tree::parse(R"({"saved": 1, "allData": {"gold": 2.5, "list": [{"id": "a"}]}})");
    ASSERT_TRUE(store->flushText(streamed(tree)));
    EXPECT_EQ(fileText(store->path()), tree.dump(1, '\t') + "\n");
    EXPECT_EQ(store->data(), tree);
    // Copied as the bytes written.
    auto copy = LocalStore::open(m_root + "/stores", "copy");
    ASSERT_TRUE(copy && copy->writeCopyOf(*store));
    EXPECT_EQ(fileText(copy->path()), fileText(store->path()));

    // A refused text writes nothing and leaves nothing to copy.
    const std::string before = fileText(store->path());
    // The second argument carries the reason for the refusal, as refusal() gives it, next to the
    // empty text that take() returns with it.
    EXPECT_FALSE(store->flushText("", "non-finite number at gold"));
    EXPECT_EQ(fileText(store->path()), before);
    // The file still holds the earlier good text, but the copy must fail all the same. The store's
    // data also stays the tree of the last accepted text.
    EXPECT_FALSE(copy->writeCopyOf(*store));
    EXPECT_EQ(store->data(), tree);
}

}  // namespace
