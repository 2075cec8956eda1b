#include "qp/storage/TreeReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qp {

namespace {

using Tree = nlohmann::ordered_json;

// One pass over the text, one recursion per level of nesting (bounded by
// the depth limit). Strings are copied a run of plain bytes at a time.
// An object's members are gathered where they can be moved, and go into
// the object once it is complete, with room made for exactly that many:
// the tree's object keeps its members in a vector whose keys are const, so
// each time it grew, the members already in it (subtrees included) would
// be copied. An array's elements are gathered alike, so that it is made
// once, to its size.
class Reader {
public:
    Reader(std::string_view text, int maxDepth)
        : m_p(text.data()), m_end(text.data() + text.size()), m_maxDepth(maxDepth) {}

    TreeReadOutcome read(Tree& tree) {
        // The byte order mark, allowed only as the very first bytes.
        if (m_p != m_end && static_cast<unsigned char>(*m_p) == 0xEF) {
            if (m_end - m_p < 3 || static_cast<unsigned char>(m_p[1]) != 0xBB ||
                static_cast<unsigned char>(m_p[2]) != 0xBF)
                return TreeReadOutcome::NotJson;
            m_p += 3;
        }
        Tree value;
        skipBlank();
        const bool ok = readValue(value, 0);
        if (m_tooDeep) return TreeReadOutcome::TooDeep;
        if (!ok) return TreeReadOutcome::NotJson;
        skipBlank();
        // The library takes a NUL byte where a token may start for the end
        // of the text.
        if (m_p != m_end && *m_p != '\0') return TreeReadOutcome::NotJson;
        tree = std::move(value);
        return TreeReadOutcome::Read;
    }

private:
    struct Frame {
        std::vector<std::pair<std::string, Tree>> members;
        std::vector<Tree> items;
    };

    void skipBlank() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    // `depth` containers are open around the value.
    bool readValue(Tree& out, int depth) {
        if (m_p == m_end) return false;
        switch (*m_p) {
        case '{': return readObject(out, depth);
        case '[': return readArray(out, depth);
        case '"': {
            std::string s;
            if (!readString(s)) return false;
            out = Tree(std::move(s));
            return true;
        }
        case 't':
            if (!literal("true")) return false;
            out = Tree(true);
            return true;
        case 'f':
            if (!literal("false")) return false;
            out = Tree(false);
            return true;
        case 'n':
            if (!literal("null")) return false;
            out = Tree(nullptr);
            return true;
        default: return readNumber(out);
        }
    }

    bool open(int depth) {
        if (depth >= m_maxDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_p;
        skipBlank();
        return true;
    }

    bool readArray(Tree& out, int depth) {
        if (!open(depth)) return false;
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            out = Tree::array();
            return true;
        }
        const auto items = [&]() -> auto& { return frame(depth).items; };
        const std::size_t first = items().size();
        for (;;) {
            Tree value;
            if (!readValue(value, depth + 1)) return dropFrom(items(), first);
            items().push_back(std::move(value));
            skipBlank();
            if (m_p == m_end) return dropFrom(items(), first);
            if (*m_p == ',') {
                ++m_p;
                skipBlank();
                continue;
            }
            if (*m_p != ']') return dropFrom(items(), first);
            ++m_p;
            break;
        }
        Tree array = Tree::array();
        auto& elements = array.get_ref<Tree::array_t&>();
        auto& gathered = items();
        elements.reserve(gathered.size() - first);
        for (std::size_t n = first; n < gathered.size(); ++n) elements.push_back(std::move(gathered[n]));
        gathered.resize(first);
        out = std::move(array);
        return true;
    }

    // The scratch of `depth`, which stays for the next container there with
    // its room; frames deeper than it may be added meanwhile, so it is
    // reached again by its depth each time.
    Frame& frame(int depth) {
        if (m_frames.size() <= static_cast<std::size_t>(depth)) m_frames.resize(static_cast<std::size_t>(depth) + 1);
        return m_frames[static_cast<std::size_t>(depth)];
    }

    bool readObject(Tree& out, int depth) {
        if (!open(depth)) return false;
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            out = Tree::object();
            return true;
        }
        const auto members = [&]() -> auto& { return frame(depth).members; };
        const std::size_t first = members().size();
        for (;;) {
            if (m_p == m_end || *m_p != '"') return dropFrom(members(), first);
            std::string key;
            if (!readString(key)) return dropFrom(members(), first);
            skipBlank();
            if (m_p == m_end || *m_p != ':') return dropFrom(members(), first);
            ++m_p;
            skipBlank();
            Tree value;
            if (!readValue(value, depth + 1)) return dropFrom(members(), first);
            members().emplace_back(std::move(key), std::move(value));
            skipBlank();
            if (m_p == m_end) return dropFrom(members(), first);
            if (*m_p == ',') {
                ++m_p;
                skipBlank();
                continue;
            }
            if (*m_p != '}') return dropFrom(members(), first);
            ++m_p;
            break;
        }
        out = objectOf(members(), first);
        return true;
    }

    template <class Gathered>
    static bool dropFrom(Gathered& gathered, std::size_t first) {
        gathered.resize(first);
        return false;
    }

    // The object of members[first...], which leave the frame.
    static Tree objectOf(std::vector<std::pair<std::string, Tree>>& gathered, std::size_t first) {
        Tree t = Tree::object();
        auto& members = t.get_ref<Tree::object_t&>();
        const std::size_t count = gathered.size() - first;
        members.reserve(count);
        // Past a few members a linear search for a repeated key would make a
        // file of many keys slow to read.
        constexpr std::size_t kLinear = 32;
        std::unordered_map<std::string_view, std::size_t> at;
        if (count > kLinear) at.reserve(count);
        for (std::size_t n = first; n < gathered.size(); ++n) {
            auto& [k, v] = gathered[n];
            std::size_t found = members.size();
            if (count > kLinear) {
                const auto it = at.find(k);
                if (it != at.end()) found = it->second;
            } else {
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == k) found = i;
            }
            if (found < members.size()) {
                members.begin()[static_cast<std::ptrdiff_t>(found)].second = std::move(v);
                continue;
            }
            members.emplace_back(std::move(k), std::move(v));
            // The key now lives in the object, whose room was made in advance.
            if (count > kLinear) at.emplace(members.back().first, found);
        }
        gathered.resize(first);
        return t;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The four hex digits after "\u"; -1 when they are not there.
    int codeUnit() {
        if (m_end - m_p < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(m_p[i]);
            if (d < 0) return -1;
            unit = unit * 16 + d;
        }
        m_p += 4;
        return unit;
    }

    static void appendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // After the backslash.
    bool readEscape(std::string& s) {
        if (m_p == m_end) return false;
        const char c = *m_p++;
        switch (c) {
        case '"': s += '"'; return true;
        case '\\': s += '\\'; return true;
        case '/': s += '/'; return true;
        case 'b': s += '\b'; return true;
        case 'f': s += '\f'; return true;
        case 'n': s += '\n'; return true;
        case 'r': s += '\r'; return true;
        case 't': s += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        const int unit = codeUnit();
        if (unit < 0) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
            appendUtf8(s, static_cast<std::uint32_t>(unit));
            return true;
        }
        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
        m_p += 2;
        const int low = codeUnit();
        if (low < 0xDC00 || low > 0xDFFF) return false;
        appendUtf8(s, 0x10000u + ((static_cast<std::uint32_t>(unit) - 0xD800u) << 10) +
                          (static_cast<std::uint32_t>(low) - 0xDC00u));
        return true;
    }

    // The length of the valid UTF-8 sequence of two to four bytes at m_p, or 0.
    std::size_t sequenceLength() const {
        const auto at = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        const auto in = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
            return m_end - m_p > i && at(i) >= lo && at(i) <= hi;
        };
        const unsigned lead = at(0);
        if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // At the opening quote; past the closing one after.
    bool readString(std::string& s) {
        ++m_p;
        const char* run = m_p;
        while (m_p != m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                s.append(run, m_p);
                ++m_p;
                return true;
            }
            if (c == '\\') {
                s.append(run, m_p);
                ++m_p;
                if (!readEscape(s)) return false;
                run = m_p;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++m_p;
            } else {
                const std::size_t n = sequenceLength();
                if (n == 0) return false;
                m_p += n;
            }
        }
        return false;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool readNumber(Tree& out) {
        const char* start = m_p;
        bool integer = true;
        if (m_p != m_end && *m_p == '-') ++m_p;
        if (m_p == m_end || !isDigit(*m_p)) return false;
        if (*m_p == '0') ++m_p;
        else
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        if (m_p != m_end && *m_p == '.') {
            integer = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integer = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
        }
        if (integer) {
            // Whole numbers that do not fit 64 bits become doubles.
            if (*start == '-') {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec == std::errc() && r.ptr == m_p) {
                    out = Tree(v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, m_p, v);
                if (r.ec == std::errc() && r.ptr == m_p) {
                    out = Tree(v);
                    return true;
                }
            }
        }
        double v = 0;
        const auto r = std::from_chars(start, m_p, v);
        if (r.ec != std::errc() || r.ptr != m_p) {
            // Out of range: an overflow, refused below, or an underflow to
            // zero, which is a value. As the library does, the C reader is
            // given the decimal point of the locale it reads in.
            std::string token(start, m_p);
            const char point = *std::localeconv()->decimal_point;
            if (point != '.')
                for (char& c : token)
                    if (c == '.') c = point;
            v = std::strtod(token.c_str(), nullptr);
        }
        if (!std::isfinite(v)) return false;
        out = Tree(v);
        return true;
    }

    const char* m_p;
    const char* const m_end;
    const int m_maxDepth;
    bool m_tooDeep = false;
    std::vector<Frame> m_frames;
};

}  // namespace

TreeReadOutcome readTree(std::string_view text, nlohmann::ordered_json& tree, int maxDepth) {
    return Reader(text, maxDepth).read(tree);
}

}  // namespace qp
