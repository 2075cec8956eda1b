#pragma once
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qp {

// A store's file written out member by member, with no tree in between: the
// text is, byte for byte, the one LocalStore::flush writes for the tree that
// the same calls would build (tab-indented, keys in call order, "{}" and "[]"
// for empty ones, each number as the type it is given as). A writer that
// knows its document from its own records streams it here and hands the
// text to LocalStore::flushText, and neither builds nor frees the tree.
//
// As flush does, it refuses a document holding NaN or an infinity, naming
// the key path, and one holding a text that is not UTF-8: ok() is then false
// and refusal() says why. The caller keeps the keys of an object distinct.
class StoreText {
public:
    using Tree = nlohmann::ordered_json;

    explicit StoreText(std::size_t expectedBytes = 0);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The key of the next value or container, in the object being written.
    StoreText& key(std::string_view name);

    void value(bool v);
    void value(double v);
    template <std::integral Int>
        requires(!std::same_as<Int, bool>)
    void value(Int v) {
        char digits[24];
        writeInteger(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    }
    void value(std::string_view text);
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(const char* text) { value(std::string_view(text)); }
    // A tree as a value, written as flush writes it.
    void value(const Tree& tree);

    template <class Value>
    void member(std::string_view name, const Value& v) {
        key(name);
        value(v);
    }

    bool ok() const { return m_refusal.empty(); }
    const std::string& refusal() const { return m_refusal; }
    // The whole document, with flush's closing newline. Empty when refused.
    std::string take();

private:
    struct Frame {
        bool object;
        bool any = false;
        std::string_view key = {};  // the current member's, in an object
        std::size_t index = 0;  // the current element's, in an array
    };
    // Before any value: its separator and indent, or its key.
    void beforeValue();
    void afterValue();
    void indent(std::size_t depth);
    void open(bool object, char bracket);
    void close(char bracket);
    void writeInteger(const char* first, const char* last);
    void writeText(std::string_view text);
    std::string path() const;
    void refuse(const std::string& why);

    std::string m_out;
    std::vector<Frame> m_frames;
    std::string m_refusal;
};

}  // namespace qp
