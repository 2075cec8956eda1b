// The fuzz target judges each written store from its text as it streams by:
// it must report what the tree walk reports for the same text, and refuse
// what is not one whole object.
#include <string>

#include <gtest/gtest.h>

#include "save/SaveFixture.h"

namespace {

using Tree = nlohmann::ordered_json;

TEST(SaveTextCheck, ReportsWhatTheTreeWalkReports) {
    const char* const whole[] = {
        R"({})",
        R"({"saved": 1, "allData": {"gold": 2.5, "list": [1, "x", true]}})",
        R"({"a": null})",
        R"({"a": [1, {"b": null}, [null, 2]], "c": {"d": [null]}, "e": null})",
        R"({"list": [{"k": [[], {}]}, {"k": null}]})",
    };
    for (const char* text : whole) {
        std::string streamed, walked;
        EXPECT_TRUE(savefixture::storeTextProblems(text, streamed)) << text;
        savefixture::storeProblems(Tree::parse(text), "", walked);
        EXPECT_EQ(streamed, walked) << text;
    }
    std::string problems;
    ASSERT_TRUE(savefixture::storeTextProblems(R"({"a": [1, {"b": null}], "c": {"d": [null]}})", problems));
    EXPECT_EQ(problems, ".a[1].b is null\n.c.d[0] is null\n");
}

TEST(SaveTextCheck, RefusesWhatIsNotOneWholeObject) {
    const char* const refused[] = {
        "", "[1, 2]", "\"text\"", "3", "null", R"({"a": 1)", R"({"a": 1} {})", R"({"a": 1e400})", R"({"a": 1,})",
    };
    for (const char* text : refused) {
        std::string problems;
        EXPECT_FALSE(savefixture::storeTextProblems(text, problems)) << text;
    }
}

}  // namespace
