#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// An immutable text whose copies share one string, so copying it never
// allocates. Records that are copied many times a frame (a found item is
// copied from its kind's record at every find) hold their texts as these.
//
// A text made from a string owns it under a shared count (atomic, as the
// process has threads). A lasting() text refers to a string that is never
// freed and counts nothing, so copying it costs two pointer copies; keep it
// for the few texts made once for the whole run.
//
// Changing a text (assignment, +=, clear) replaces the string, never edits
// it, so the other copies keep what they had.
class ZL_SharedText {
public:
    ZL_SharedText() = default;
    ZL_SharedText(std::string text);
    ZL_SharedText(const char* text) : ZL_SharedText(std::string(text)) {}
    ZL_SharedText(std::string_view text) : ZL_SharedText(std::string(text)) {}

    static ZL_SharedText lasting(std::string_view text);

    const std::string& str() const { return m_text ? *m_text : emptyText(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !m_text || m_text->empty(); }
    size_t size() const { return m_text ? m_text->size() : 0; }

    void clear() { m_text.reset(); }
    ZL_SharedText& operator+=(std::string_view more);

    friend bool operator==(const ZL_SharedText& a, const ZL_SharedText& b) {
        return a.m_text == b.m_text || a.str() == b.str();
    }
    friend bool operator==(const ZL_SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const ZL_SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const ZL_SharedText& a, const char* b) { return a.str() == b; }

    friend std::string operator+(const ZL_SharedText& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(const ZL_SharedText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const ZL_SharedText& b) { return a + b.str(); }
    friend std::string operator+(const std::string& a, const ZL_SharedText& b) { return a + b.str(); }
    friend std::string operator+(std::string&& a, const ZL_SharedText& b) { return std::move(a) + b.str(); }

    friend std::ostream& operator<<(std::ostream& out, const ZL_SharedText& text);

private:
    explicit ZL_SharedText(std::shared_ptr<const std::string> text) : m_text(std::move(text)) {}
    static const std::string& emptyText();

    // Null for the empty text, so a default record holds no string at all.
    std::shared_ptr<const std::string> m_text;
};
