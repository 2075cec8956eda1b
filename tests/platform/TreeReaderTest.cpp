// The stores' reader must accept exactly what the JSON library's strict
// parser accepts and build the very tree it builds: every damaged save is
// judged by it, and a save read differently would load differently.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "qp/storage/TreeReader.h"

namespace {

using Tree = nlohmann::ordered_json;
using qp::readTree;
using qp::TreeReadOutcome;

constexpr int kDepth = 512;

// Same types all the way down (the library's == takes 1 and 1.0 as equal),
// same keys in the same order, same values; a double bit for bit.
bool sameTree(const Tree& a, const Tree& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Tree::value_t::object: {
        if (a.size() != b.size()) return false;
        auto i = a.begin(), j = b.begin();
        for (; i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !sameTree(i.value(), j.value())) return false;
        return true;
    }
    case Tree::value_t::array:
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameTree(a[i], b[i])) return false;
        return true;
    case Tree::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: return a == b;
    }
}

// Empty when the reader and the library agree on `text`, else what differs.
std::string disagreement(std::string_view text) {
    const Tree expected = Tree::parse(text.begin(), text.end(), nullptr, false);
    Tree got = Tree::object();
    got["untouched"] = true;
    const Tree before = got;
    const TreeReadOutcome outcome = readTree(text, got, kDepth);
    if (expected.is_discarded()) {
        if (outcome == TreeReadOutcome::Read) return "the library refuses it, the reader read " + got.dump();
        if (!sameTree(got, before)) return "a refused text changed the tree";
        return {};
    }
    if (outcome != TreeReadOutcome::Read) return "the library reads " + expected.dump() + ", the reader refused it";
    if (!sameTree(got, expected)) return "the library reads " + expected.dump() + ", the reader " + got.dump();
    return {};
}

std::string shown(std::string_view text) {
    std::string s;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) s += static_cast<char>(c);
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        }
    }
    return s;
}

TEST(TreeReader, AcceptsAndRefusesWhatTheLibraryDoes) {
    using namespace std::string_literals;
    const std::vector<std::string> cases = {
        // Structure and blanks.
        "{}", " \t\r\n{ } \n", "[]", "[ ]", R"({"a":{"b":[1,[2,[3]],{}]}})", "", " ", "{", "}", "[", "[1,]",
        R"({"a":1,})", R"({,"a":1})", R"({"a" 1})", R"({"a":})", R"({1:2})", "{}{}", "{} x", "[1 2]", "{}\v",
        "{}\f", "\f{}", "{}\0"s, "\0{}"s, "{} \0 x"s, "{}\0}"s, "[1,\0]"s, "[1\0]"s, "{\"a\"\0:1}"s, "[\"a\0\"]"s, R"({"a":1}})",
        // Scalars at the top level are JSON, not objects: the store judges those.
        "1", "\"x\"", "true", "null",
        // Literals.
        "[true,false,null]", "[tru]", "[True]", "[nul]", "[falsey]", "[nulll]", "[NaN]", "[Infinity]", "[-Infinity]",
        // Numbers: forms.
        "[0]", "[-0]", "[-0.0]", "[01]", "[-01]", "[+1]", "[.5]", "[1.]", "[1.e5]", "[1e]", "[1e+]", "[1E-2]",
        "[1e+2]", "[-]", "[--1]", "[0x10]", "[1_000]", "[0.5e-3]", "[2.50]", "[1e2.5]", "[00]",
        // Numbers: ranges.
        "[9223372036854775807]", "[9223372036854775808]", "[-9223372036854775808]", "[-9223372036854775809]",
        "[18446744073709551615]", "[18446744073709551616]", "[-18446744073709551616]",
        "[123456789012345678901234567890]", "[1.7976931348623157e308]", "[1.7976931348623159e308]", "[1e309]",
        "[-1e309]", "[4.9e-324]", "[2e-324]", "[1e-400]", "[-1e-400]", "[2.2250738585072011e-308]",
        "[0.1]", "[0.30000000000000004]", "[1" + std::string(400, '0') + "]", "[0." + std::string(400, '0') + "1]",
        // Strings: escapes.
        R"(["\"\\\/\b\f\n\r\t"])", R"(["\a"])", R"(["\x41"])", R"(["\'"])", R"(["\u0041\u00e9\u4e2d"])",
        R"(["\u0000"])", R"(["\u00"])", R"(["\u00G0"])", R"(["\uD83D\uDE00"])", R"(["\uD83D"])",
        R"(["\uD83Dx"])", R"(["\uD83D\u0041"])", R"(["\uDE00"])", R"(["\uDBFF\uDFFF"])", R"(["\ud83d\ude00"])",
        R"(["\uD83D\uD83D"])", R"(["abc)", R"(["abc\)", R"(["\u12)",
        // Strings: raw bytes.
        "[\"a\tb\"]", "[\"a\nb\"]", "[\"\x1f\"]", "[\"\x7f\"]", "[\"\x01\"]",
        "[\"\xc3\xa9\"]", "[\"\xc3\"]", "[\"\xc3x\"]", "[\"\xc0\x80\"]", "[\"\xc1\xbf\"]", "[\"\xc2\x80\"]",
        "[\"\xe0\xa0\x80\"]", "[\"\xe0\x9f\xbf\"]", "[\"\xed\x9f\xbf\"]", "[\"\xed\xa0\x80\"]",
        "[\"\xef\xbf\xbf\"]", "[\"\xe4\xb8\"]", "[\"\xf0\x90\x80\x80\"]", "[\"\xf0\x8f\xbf\xbf\"]",
        "[\"\xf4\x8f\xbf\xbf\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xf5\x80\x80\x80\"]", "[\"\xff\"]", "[\"\x80\"]",
        "[\"\xf3\xbf\xbf\"]", "\xc3\xa9",
        // Byte order marks: only a whole one, only first.
        "\xef\xbb\xbf{}", "\xef\xbb\xbf", "\xef\xbb{}", "\xef{}", " \xef\xbb\xbf{}", "\xef\xbb\xbf\xef\xbb\xbf{}",
        "\xef\xbb\xbf 1",
        // Keys: order kept, a repeated key keeps its first place and its last value.
        R"({"b":1,"a":2,"c":3})", R"({"a":1,"b":2,"a":3})", R"({"a":{"x":1},"a":[2]})", R"({"":1,"":2})",
        R"({"k\u0041":1,"kA":2})",
    };
    for (const std::string& text : cases) EXPECT_EQ(disagreement(text), "") << shown(text);
}

TEST(TreeReader, ARepeatedKeyAmongManyKeepsItsFirstPlace) {
    // Past a few members the repeats are found another way.
    for (int count : {5, 32, 33, 200}) {
        std::string text = "{";
        for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k0\":\"last\",\"k" + std::to_string(count - 1) + "\":{\"again\":[]}}";
        EXPECT_EQ(disagreement(text), "") << count;
    }
}

TEST(TreeReader, TooDeepOnlyWhenTheDeepOpeningComesBeforeAnyFault) {
    const auto nested = [](int depth, const std::string& inside) {
        return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
    };
    const auto objects = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "{\"a\":";
        s += "1";
        return s + std::string(static_cast<std::size_t>(depth), '}');
    };
    struct Case {
        std::string text;
        TreeReadOutcome outcome;
    } cases[] = {
        {nested(kDepth, ""), TreeReadOutcome::Read},
        {nested(kDepth + 1, ""), TreeReadOutcome::TooDeep},
        {objects(kDepth), TreeReadOutcome::Read},
        {objects(kDepth + 1), TreeReadOutcome::TooDeep},
        // The fault after the opening one too many.
        {std::string(kDepth + 1, '[') + "x", TreeReadOutcome::TooDeep},
        {nested(kDepth + 1, "") + "x", TreeReadOutcome::TooDeep},
        // The fault before it.
        {std::string(kDepth - 1, '[') + "x" + std::string(10, '['), TreeReadOutcome::NotJson},
        {"x" + nested(kDepth + 1, ""), TreeReadOutcome::NotJson},
        {"\xef" + nested(kDepth + 1, ""), TreeReadOutcome::NotJson},
    };
    for (const Case& c : cases) {
        Tree tree = Tree::object();
        EXPECT_EQ(readTree(c.text, tree, kDepth), c.outcome) << c.text.substr(0, 40) << "... " << c.text.size();
        if (c.outcome == TreeReadOutcome::Read) EXPECT_EQ(disagreement(c.text), "");
        else EXPECT_TRUE(tree.empty());
    }
}

// A document with every kind of value, damaged at every byte in the ways
// damage takes (a byte replaced by a character that matters to JSON or by
// one that is not valid UTF-8, a byte lost, the text cut short): the reader
// and the library agree on each.
TEST(TreeReader, AgreesWithTheLibraryOnEveryDamagedCopyOfADocument) {
    const std::string document =
        "\xef\xbb\xbf{\"saved\": 1, \"allData\": {\"statistic\": {\"clickTime\": 1234.5, \"gold\": -2.5e-3,"
        " \"big\": 18446744073709551615, \"neg\": -42, \"zero\": 0},\n\t\"list\": [true, false, null, [], {},"
        " [1, [2, {\"x\": \"y\"}]]], \"text\": \"Gold \\\"Chest\\\" \\u00e9\\ud83d\\ude00 \xc3\xa9\xe4\xb8\xad"
        "\xf0\x9f\x98\x80 \\n\\t\\\\\\/\", \"e\": 1E+2, \"a\": 1, \"a\": 2}}\r\n";
    ASSERT_EQ(disagreement(document), "");
    const std::string swaps = std::string("\"\\{}[],:0-+.eEu /ntf") + '\0' + "\x7f\x80\xbf\xc3\xed\xef\xf4\xff\x1f";
    int checked = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        for (char c : swaps) {
            if (document[i] == c) continue;
            std::string damaged = document;
            damaged[i] = c;
            const std::string why = disagreement(damaged);
            ASSERT_EQ(why, "") << "byte " << i << " made " << shown(std::string(1, c)) << ": " << shown(damaged);
            ++checked;
        }
        std::string lost = document;
        lost.erase(i, 1);
        ASSERT_EQ(disagreement(lost), "") << "byte " << i << " lost: " << shown(lost);
        ASSERT_EQ(disagreement(std::string_view(document).substr(0, i)), "") << "cut at " << i;
        checked += 2;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
