/*
 * Checks a flat store of text settings and the lookup of the data folder. Settings arrive as JSON
 * text, a JSON file, KEY=VALUE assignments or direct sets, all landing in the same key space, and
 * typed getters parse the text on reading, falling back to the caller's default. The folder test
 * changes environment variables and a process-wide folder choice, so it restores the first through
 * guards and resets the second at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "qp/runtime/Settings.h"
#include "qp/storage/DataDir.h"

namespace qp {
namespace {

namespace fs = std::filesystem;

// Puts an environment variable back as it was.
class EnvGuard {
public:
    // The name is kept as a pointer, not copied, so it must outlive the guard; the string literals
    // used here do.
    explicit EnvGuard(const char* name) : m_name(name) {
        if (const char* v = std::getenv(name)) m_old = v;
    }
    ~EnvGuard() {
        // An absent variable is unset again rather than set to empty text, since code reading the
        // environment can tell the two apart.
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time when it is destroyed, possibly over a later
    // change.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* m_name;
    // Holds its own copy of the text, because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    std::optional<std::string> m_old;
};

// Nested objects are flattened by joining their keys with dots, so delayMs inside stub inside ads
// becomes "ads.stub.delayMs". An array is not flattened: it stays one value, as compact JSON text.
TEST(RuntimeSettings, FlattensAJsonObjectIntoTextValues) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.loadJson(R"({"name": "quarvel", "count": 42, "ratio": 1.5, "on": true, "none": null,
                              "list": [1, "a"], "ads": {"mode": "fill", "stub": {"delayMs": 250}}})",
                           &error))
        << error;
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"name", "quarvel"}, {"count", "42"},        {"ratio", "1.5"},          {"on", "true"},
        {"none", ""},        {"list", "[1,\"a\"]"}, {"ads.mode", "fill"},      {"ads.stub.delayMs", "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(s.has(c.key));
        EXPECT_EQ(s.getString(c.key), c.text);
    }
    EXPECT_FALSE(s.has("ads")) << "an object is not a value of its own";
    EXPECT_FALSE(s.has("ads.stub"));
    // Matching the count as well shows that no key was stored beyond those in the table.
    EXPECT_EQ(s.values().size(), std::size(cases));
}

TEST(RuntimeSettings, TypedGettersFallBackToTheDefault) {
    Settings s;
    s.set("int", "-12");
    s.set("plus", "+7");
    s.set("big", "1767225600000");
    s.set("real", "2.5");
    s.set("word", "fast");
    s.set("padded", " 3");
    s.set("empty", "");

    EXPECT_EQ(s.getInt("int", 0), -12);
    EXPECT_EQ(s.getInt("plus", 0), 7);
    EXPECT_EQ(s.getInt64("big", 0), 1767225600000LL);
    // 1767225600000 is far above the int maximum of 2147483647, so the default comes back instead
    // of a truncated number, while the 64-bit getter above reads the same text in full.
    EXPECT_EQ(s.getInt("big", 5), 5) << "out of range for int";
    EXPECT_EQ(s.getInt("real", 9), 9) << "not a whole number";
    // The leading space alone makes the text unacceptable as a number; it is not trimmed.
    EXPECT_EQ(s.getInt("padded", 9), 9);
    EXPECT_EQ(s.getInt("empty", 9), 9);
    EXPECT_EQ(s.getInt("missing", 9), 9);
    EXPECT_DOUBLE_EQ(s.getDouble("real", 0), 2.5);
    EXPECT_DOUBLE_EQ(s.getDouble("int", 0), -12);
    EXPECT_DOUBLE_EQ(s.getDouble("word", 0.25), 0.25);
    EXPECT_EQ(s.getString("word", "x"), "fast");
    EXPECT_EQ(s.getString("empty", "x"), "") << "an empty value is still a value";
    EXPECT_EQ(s.getString("missing", "x"), "x");

    struct BoolCase {
        const char* text;
        bool def;
        bool expected;
    };
    // Words are matched without regard to case. "maybe" appears with both defaults to show that an
    // unknown word yields the default and not a fixed false.
    const BoolCase bools[] = {
        {"true", false, true}, {"TRUE", false, true}, {"1", false, true},  {"yes", false, true}, {"on", false, true},
        {"false", true, false}, {"0", true, false},   {"No", true, false}, {"off", true, false},
        {"maybe", true, true},  {"maybe", false, false}, {"", true, true},
    };
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.text);
        s.set("flag", c.text);
        EXPECT_EQ(s.getBool("flag", c.def), c.expected);
    }
    EXPECT_TRUE(s.getBool("missing", true));
}

TEST(RuntimeSettings, RejectsWhatIsNotAJsonObjectAndKeepsTheValues) {
    // With the enclosing object, these 65 arrays make the text 66 levels deep. The brackets
    // balance, so depth is the only reason to refuse it.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const std::string bad[] = {"[1, 2]", "\"text\"", "12", "{\"a\": 1,}", "", "{\"a\": ",
                               // Beyond a double's range: the JSON reader throws another kind of error.
                               "{\"a\": 1e999}", "{\"a\": -1e400}",
                               // Nested deeper than any settings file is.
                               "{\"a\": " + deep + "}"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        Settings s;
        s.set("kept", "yes");
        std::string error;
        EXPECT_FALSE(s.loadJson(text, &error));
        EXPECT_FALSE(error.empty());
        // A failed load must be all or nothing: the one value set beforehand is still there and no
        // part of the bad text has been added.
        EXPECT_EQ(s.values().size(), 1u);
        EXPECT_EQ(s.getString("kept"), "yes");
    }
}

TEST(RuntimeSettings, AssignmentsOverrideTheFileWhateverTheOrder) {
    fs::path dir = fs::path(QUARVEL_TEST_OUTPUT_DIR) / "settings";
    fs::create_directories(dir);
    fs::path file = dir / "settings.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile reads it.
    std::ofstream(file) << R"({"driver": {"wallStart": 1000, "utcOffsetMinutes": 60}, "mode": "live"})";

    Settings s;
    std::string error;
    ASSERT_TRUE(s.applyAssignment("mode=stub", &error));
    ASSERT_TRUE(s.loadFile(file.string(), &error)) << error;
    EXPECT_EQ(s.getString("mode"), "live") << "a later file wins over an earlier assignment";
    // The last write to a key wins, and it replaces that key alone: wallStart goes from 1000 to
    // 2000 while utcOffsetMinutes, from the same JSON object, stays 60.
    ASSERT_TRUE(s.applyAssignment("driver.wallStart=2000", &error));
    ASSERT_TRUE(s.applyAssignment("url=https://example.test/a?b=c", &error));
    ASSERT_TRUE(s.applyAssignment("blank=", &error));
    EXPECT_EQ(s.getInt64("driver.wallStart"), 2000);
    EXPECT_EQ(s.getInt("driver.utcOffsetMinutes"), 60);
    EXPECT_EQ(s.getString("url"), "https://example.test/a?b=c") << "only the first '=' splits";
    EXPECT_TRUE(s.has("blank"));

    // A missing '=' and a missing key are both refused, although a missing value, as in "blank="
    // above, is accepted.
    for (const char* bad : {"novalue", "=value", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(s.applyAssignment(bad, &error));
        EXPECT_NE(error.find("KEY=VALUE"), std::string::npos) << error;
    }

    error.clear();
    EXPECT_FALSE(s.loadFile((dir / "missing.json").string(), &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

// The data folder's precedence: --data-dir, then QUARVEL_DATA_DIR, then the
// per-user preferences folder (pointed into the test output here).
TEST(RuntimeSettings, DataDirFollowsOptionThenEnvironmentThenPreferences) {
    fs::path root = fs::path(QUARVEL_TEST_OUTPUT_DIR) / "datadir";
    // Starting without the folder gives the is_directory checks below their meaning: only the code
    // under test can have created it.
    fs::remove_all(root);
    const std::string env = (root / "from-env").string();
    const std::string chosen = (root / "chosen" / "deeper").string();
    // Both guards come before the first setenv so that they capture the original values, and they
    // restore them even when an ASSERT leaves the test early.
    EnvGuard keepDataEnv("QUARVEL_DATA_DIR"), keepXdg("XDG_DATA_HOME");

    setenv("QUARVEL_DATA_DIR", (env + "/").c_str(), 1);
    ASSERT_TRUE(setDataDir(""));
    EXPECT_EQ(dataDir(), env) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(env)) << "created when first asked for";
    EXPECT_EQ(storesDir(), env + "/stores");

    std::string error;
    ASSERT_TRUE(setDataDir(chosen, &error)) << error;
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(dataDir(), chosen) << "the option wins over the environment";

    ASSERT_TRUE(setDataDir(""));
    // The environment's folder returns once the option is dropped, so choosing a folder does not
    // overwrite the lower-ranked sources.
    EXPECT_EQ(dataDir(), env);

    setenv("XDG_DATA_HOME", (root / "xdg").string().c_str(), 1);
    unsetenv("QUARVEL_DATA_DIR");
    // The changed variables take effect on this call without another setDataDir, so the earlier
    // environment folder is not remembered.
    std::string pref = dataDir();
    EXPECT_EQ(pref, (root / "xdg" / "hobnet" / "quarvel").string());
    EXPECT_TRUE(fs::is_directory(pref));

    // A path through a plain file cannot become a folder.
    std::ofstream(root / "file") << "x";
    error.clear();
    // "file" is a regular file, so creating "sub" beneath it must fail, and the message has to
    // name the path.
    EXPECT_FALSE(setDataDir((root / "file" / "sub").string(), &error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_EQ(dataDir(), pref) << "a failed change leaves the folder as it was";
    // The folder choice lasts for the whole process, so it is reset for later tests.
    ASSERT_TRUE(setDataDir(""));
}

}  // namespace
}  // namespace qp
