// Which texts JSON writers copy straight between quotes: the check reads
// eight bytes at a time, so each byte value is tried at every place of a
// word and of the tail after the words.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qp/storage/JsonText.h"

namespace {

TEST(JsonText, OnlyPrintableAsciiWithoutQuoteOrBackslashStands) {
    for (int b = 0; b < 256; ++b) {
        const bool stands = b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
        for (size_t length = 1; length <= 19; ++length) {
            for (size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(b);
                ASSERT_EQ(qp::writesAsItStands(text), stands) << "byte " << b << " at " << at << " of " << length;
                if (stands) {
                    ASSERT_EQ(nlohmann::json(text).dump(), '"' + text + '"') << "byte " << b;
                }
            }
        }
    }
    EXPECT_TRUE(qp::writesAsItStands(""));
    // Bytes next to the refused ones, which a word's arithmetic could mistake for them.
    EXPECT_TRUE(qp::writesAsItStands("!#[]  ~\x7F!#[]  ~\x7F !"));
    EXPECT_FALSE(qp::writesAsItStands("\x1F!#[]  ~\x7F!#[]  ~\x7F !"));
}

}  // namespace
