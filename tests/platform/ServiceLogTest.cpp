// The service log's lines: their exact text, and the file they go to when
// the data folder changes under a logger that lives on.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServicesTestFixture.h"
#include "qp/services/ServiceLog.h"
#include "qp/storage/DataDir.h"

namespace {

using qp::services::ServiceLog;

// The data folder m_dir, the clock m_clock and the reader fileText all come from ServicesTest. The
// clock stands still until a test moves it, so most lines expected here carry ms 0.
class ServiceLogLines : public qtest::ServicesTest {};

TEST_F(ServiceLogLines, EachLineIsTheJsonTextOfItsKeysInOrder) {
    struct Case {
        const char* name;
        const char* kind;
        std::string request;
        ServiceLog::Fields fields;
        const char* line;
    };
    // A field that repeats a line key changes that key's value but not its position: with
    // {"service", "other"} the service stays second, between ms and asked. The byte 0xFF cannot
    // occur in UTF-8 and comes out as U+FFFD, the bytes EF BF BD.
    const std::vector<Case> cases = {
        {"no fields", "asked", "start", ServiceLog::Fields::object(), R"({"ms":250,"service":"probe","asked":"start"})"},
        {"fields in their order", "answered", "ready", {{"z", 1}, {"a", {"x", "y"}}, {"m", nullptr}},
         R"({"ms":250,"service":"probe","answered":"ready","z":1,"a":["x","y"],"m":null})"},
        {"a field named as a line key takes its place", "asked", "start", {{"service", "other"}, {"more", true}},
         R"({"ms":250,"service":"other","asked":"start","more":true})"},
        {"texts escaped, bad UTF-8 replaced", "note", "a\"b\xff", {{"text", "line\nbreak"}},
         "{\"ms\":250,\"service\":\"probe\",\"note\":\"a\\\"b\xEF\xBF\xBD\",\"text\":\"line\\nbreak\"}"},
    };
    m_clock->advance(250);
    ServiceLog log("probe");
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.write(c.kind, c.request, c.fields);
        // Lines are appended, so the whole file is compared with all the lines so far. A write
        // that disturbed an earlier line, or had not reached the file on return, would fail here.
        expected += std::string(c.line) + "\n";
        EXPECT_EQ(fileText(ServiceLog::path()), expected);
    }
}

// The line put together field by field is the tree's text, byte for byte,
// whatever the texts hold.
TEST_F(ServiceLogLines, ALinePutTogetherInPlaceIsTheTreesText) {
    const std::vector<std::string> texts = {
        "",
        "Successful Purchase of Sack of Diamonds 50% Off",
        "quote \" and backslash \\",
        "tab\tnew line\ncarriage\rbell\x07 delete\x7F",
        "caf\xC3\xA9 \xE2\x82\xAC",
        "bad \xff\xfe UTF-8 \xC3",
    };
    ServiceLog log("probe");
    for (const std::string& t : texts) {
        // flat holds only strings and mixed also a number, so both shapes of nested tree are
        // tried. The text serves as a key too, which includes the empty key.
        const ServiceLog::Fields flat = {{"k", t}, {t, "v"}}, mixed = {{"k", t}, {t, 1}};
        // Four lines per text, in two pairs: the first of a pair is given as a tree, the second is
        // built by chained calls. Nothing closes the chain, so its line has to be out when the
        // statement ends, or the order read back below would not hold.
        log.asked(t, ServiceLog::Fields{{"text", t}, {"on", true}, {"off", false}, {"flat", flat}, {"mixed", mixed}});
        log.askedLine(t).text("text", t).flag("on", true).flag("off", false).tree("flat", flat).tree("mixed", mixed);
        log.write(t, "n", ServiceLog::Fields{{"text", t}});
        log.line(t, "n").text("text", t);
    }
    std::vector<std::string> lines;
    std::istringstream in(fileText(ServiceLog::path()));
    // A newline inside a text is escaped in the JSON, so splitting at newlines gives whole log
    // lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4 * texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(lines[4 * i + 1], lines[4 * i]) << "text " << i;
        EXPECT_EQ(lines[4 * i + 3], lines[4 * i + 2]) << "text " << i << " as the line's kind";
    }
    // Index 16 is the first line of text 4 (4 * 4), the accented one. The pairs above would also
    // agree if both ways were wrong alike, so one line is held against a literal; it shows that
    // valid UTF-8 stays unescaped.
    EXPECT_EQ(lines[16], "{\"ms\":0,\"service\":\"probe\",\"asked\":\"caf\xC3\xA9 \xE2\x82\xAC\",\"text\":\"caf\xC3\xA9 "
                        "\xE2\x82\xAC\",\"on\":true,\"off\":false,\"flat\":{\"k\":\"caf\xC3\xA9 \xE2\x82\xAC\",\"caf\xC3\xA9 "
                        "\xE2\x82\xAC\":\"v\"},\"mixed\":{\"k\":\"caf\xC3\xA9 \xE2\x82\xAC\",\"caf\xC3\xA9 \xE2\x82\xAC\":1}}");
}

// A batch keeps the lines of every logger, in their order, until the
// outermost batch ends (or a logger that gave one ends), then appends them
// as they would have been written one by one.
TEST_F(ServiceLogLines, ABatchAppendsItsLinesInOrderWhenItEnds) {
    const std::string one = "{\"ms\":0,\"service\":\"first\",\"asked\":\"one\"}\n";
    const std::string two = "{\"ms\":0,\"service\":\"second\",\"answered\":\"two\",\"ok\":true}\n";
    const std::string three = "{\"ms\":0,\"service\":\"first\",\"asked\":\"three\",\"n\":3}\n";
    ServiceLog first("first");
    {
        ServiceLog::Batch outer;
        first.asked("one");
        {
            ServiceLog::Batch inner;
            // Declared after inner and therefore destroyed before it, so the write at the closing
            // brace comes from the logger's end. It takes along the line that first had given,
            // hence one + two.
            ServiceLog second("second");
            second.answeredLine("two").flag("ok", true);
            EXPECT_EQ(fileText(ServiceLog::path()), "") << "kept while the batch lives";
            // The second logger ends inside the batch: what is kept is written.
        }
        EXPECT_EQ(fileText(ServiceLog::path()), one + two);
        // outer still lives, so this line is kept even though inner has ended and the file has
        // been written once.
        first.asked("three", {{"n", 3}});
        EXPECT_EQ(fileText(ServiceLog::path()), one + two);
    }
    EXPECT_EQ(fileText(ServiceLog::path()), one + two + three);
    first.asked("four");
    EXPECT_EQ(fileText(ServiceLog::path()), one + two + three + "{\"ms\":0,\"service\":\"first\",\"asked\":\"four\"}\n")
        << "written at once after the batch";
}

TEST_F(ServiceLogLines, ALoggerFollowsTheDataFolderAndSharesTheFile) {
    ServiceLog first("first"), second("second");
    first.asked("one");
    second.asked("two");
    // Taken now, because path() gives the place in whatever folder is set when it is called.
    const std::string before = ServiceLog::path();
    const std::string other = m_dir + "/other";
    ASSERT_TRUE(qp::setDataDir(other));
    first.asked("three");
    EXPECT_EQ(fileText(before), "{\"ms\":0,\"service\":\"first\",\"asked\":\"one\"}\n"
                                "{\"ms\":0,\"service\":\"second\",\"asked\":\"two\"}\n");
    EXPECT_EQ(fileText(other + "/services.log"), "{\"ms\":0,\"service\":\"first\",\"asked\":\"three\"}\n");
    // Back to the first folder: the next line is appended there.
    ASSERT_TRUE(qp::setDataDir(m_dir));
    first.asked("four");
    // "three" is missing because it went to the other folder, and the line of second because
    // logTexts picks one service.
    EXPECT_EQ(logTexts("first"), (std::vector<std::string>{R"({"service":"first","asked":"one"})",
                                                           R"({"service":"first","asked":"four"})"}));
}

// With no folder set, the log follows the environment's folder as the data
// folder does, however many separators end its name.
TEST_F(ServiceLogLines, ALoggerFollowsTheEnvironmentsDataFolder) {
    const char* before = std::getenv("QUARVEL_DATA_DIR");
    // Copied, since the pointer from getenv may not survive a setenv. The optional keeps a
    // variable that was not set apart from one set to an empty text.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    const std::string env = m_dir + "/env";
    ServiceLog log("first");
    log.asked("one");
    // From here on no folder is set, and the environment variable decides where lines go.
    qp::setDataDir("");
    for (const std::string& name : {env + "//", env, env + "/"}) {
        ::setenv("QUARVEL_DATA_DIR", name.c_str(), 1);
        log.asked(name);
    }
    ::setenv("QUARVEL_DATA_DIR", m_dir.c_str(), 1);
    log.asked("last");
    // Put back before the checks, so a failing one cannot leave the changed variable to later
    // tests.
    if (saved) ::setenv("QUARVEL_DATA_DIR", saved->c_str(), 1);
    else
        ::unsetenv("QUARVEL_DATA_DIR");
    ASSERT_TRUE(qp::setDataDir(m_dir));

    const auto line = [](const std::string& request) {
        return "{\"ms\":0,\"service\":\"first\",\"asked\":\"" + request + "\"}\n";
    };
    EXPECT_EQ(fileText(m_dir + "/services.log"), line("one") + line("last"));
    // Three spellings of one folder name, one file: the lines stand together in call order.
    EXPECT_EQ(fileText(env + "/services.log"), line(env + "//") + line(env) + line(env + "/"));
}

}  // namespace
