// The shared text of found-item records: copies that stay apart when one is
// changed, and comparisons by content whether a text owns its string or
// refers to a lasting one.
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "p_util/ZL_SharedText.h"

namespace {

// Runs each change on a copy of an owned text and of a lasting one. The original and a second copy
// must keep the old content, so a changed text has to let go of the shared string before it is
// altered.
TEST(SharedText, ACopyKeepsItsTextWhenTheOtherIsChanged) {
    struct Case {
        const char* change;
        std::function<void(ZL_SharedText&)> apply;
        const char* after;
    };
    const Case cases[] = {
        {"assigned a string", [](ZL_SharedText& t) { t = std::string("other"); }, "other"},
        {"assigned a literal", [](ZL_SharedText& t) { t = "other"; }, "other"},
        {"appended to", [](ZL_SharedText& t) { t += " (older)"; }, "A GOLD TREASURE CHEST! (older)"},
        {"cleared", [](ZL_SharedText& t) { t.clear(); }, ""},
    };
    for (const bool lasting : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(lasting ? "lasting, " : "owned, ") + c.change);
            const std::string text = "A GOLD TREASURE CHEST!";
            // A lasting text refers to the string instead of holding it, so that string is
            // declared first and outlives the three texts made from it.
            const ZL_SharedText original = lasting ? ZL_SharedText::lasting(text) : ZL_SharedText(text);
            ZL_SharedText changed = original;
            ZL_SharedText untouched = original;
            c.apply(changed);
            EXPECT_EQ(changed, c.after);
            EXPECT_EQ(original, text);
            EXPECT_EQ(untouched, text);
            // Compares addresses, not content: making a copy must not duplicate the string.
            EXPECT_EQ(&untouched.str(), &original.str()) << "a copy shares its string";
        }
    }
}

TEST(SharedText, ComparesAndReadsByContentWhateverHoldsIt) {
    const std::string text = "OPEN\n4 DIAMOND";
    // The braces matter: with parentheses the last declarator would be read as the declaration of
    // a function.
    const ZL_SharedText owned(text), lasting = ZL_SharedText::lasting(text), view{std::string_view(text)};
    for (const ZL_SharedText* t : {&owned, &lasting, &view}) {
        EXPECT_EQ(*t, owned);
        EXPECT_EQ(*t, lasting);
        EXPECT_EQ(*t, text);
        // The same comparison with the plain string on the left, which needs its own support.
        EXPECT_EQ(text, *t);
        EXPECT_EQ(*t, "OPEN\n4 DIAMOND");
        EXPECT_NE(*t, "OPEN\n4 DIAMONDS");
        EXPECT_NE(*t, ZL_SharedText("OPEN"));
        EXPECT_EQ(t->size(), text.size());
        EXPECT_FALSE(t->empty());
        EXPECT_EQ("[" + *t + "]", "[" + text + "]");
        std::ostringstream printed;
        printed << *t;
        EXPECT_EQ(printed.str(), text);
    }
    // A text made from nothing must act like one made from an empty literal, down to str() and
    // c_str() giving an empty string.
    for (const ZL_SharedText& empty : {ZL_SharedText(), ZL_SharedText(""), ZL_SharedText::lasting("")}) {
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(empty.size(), 0u);
        EXPECT_EQ(empty, "");
        EXPECT_EQ(empty, ZL_SharedText());
        EXPECT_EQ(empty.str(), std::string());
        EXPECT_STREQ(empty.c_str(), "");
    }
}

}  // namespace
