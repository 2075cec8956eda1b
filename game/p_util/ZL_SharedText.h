#pragma once
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

// An immutable text whose copies share one string, so copying it never
// allocates. Records that are copied many times a frame (a found item is
// copied from its kind's record at every find) hold their texts as these.
//
// A text made from a string owns it under a shared count (atomic, as the
// process has threads). A lasting() text refers to a string that is never
// freed and counts nothing, so copying it costs one word's copy; keep it
// for the few texts made once for the whole run. A text is one word, so a
// record of many texts stays small.
//
// Changing a text (assignment, +=, clear) replaces the string, never edits
// it, so the other copies keep what they had.
class ZL_SharedText {
public:
    ZL_SharedText() = default;
    ZL_SharedText(std::string text);
    ZL_SharedText(const ZL_SharedText& other) : m_rep(other.m_rep) { hold(); }
    ZL_SharedText(ZL_SharedText&& other) noexcept : m_rep(other.m_rep) { other.m_rep = 0; }
    ZL_SharedText& operator=(const ZL_SharedText& other) {
        ZL_SharedText copy(other);
        swap(copy);
        return *this;
    }
    ZL_SharedText& operator=(ZL_SharedText&& other) noexcept {
        ZL_SharedText moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~ZL_SharedText() { release(); }
    void swap(ZL_SharedText& other) noexcept {
        const uintptr_t rep = m_rep;
        m_rep = other.m_rep;
        other.m_rep = rep;
    }
    ZL_SharedText(const char* text) : ZL_SharedText(std::string(text)) {}
    ZL_SharedText(std::string_view text) : ZL_SharedText(std::string(text)) {}

    static ZL_SharedText lasting(std::string_view text);

    const std::string& str() const { return m_rep ? rep()->text : emptyText(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !m_rep || rep()->text.empty(); }
    size_t size() const { return m_rep ? rep()->text.size() : 0; }

    void clear() {
        release();
        m_rep = 0;
    }
    ZL_SharedText& operator+=(std::string_view more);

    friend bool operator==(const ZL_SharedText& a, const ZL_SharedText& b) {
        return a.m_rep == b.m_rep || a.str() == b.str();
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
    // The string and the count of the texts that share it (atomic, as the
    // process has threads); a lasting text's count is never read.
    struct Rep {
        Rep(uint32_t holders, std::string string) : count(holders), text(std::move(string)) {}
        std::atomic<uint32_t> count;
        std::string text;
    };
    // The low bit marks a lasting text.
    static constexpr uintptr_t LASTING = 1;
    Rep* rep() const { return reinterpret_cast<Rep*>(m_rep & ~LASTING); }
    void hold() const {
        if (m_rep && !(m_rep & LASTING)) rep()->count.fetch_add(1, std::memory_order_relaxed);
    }
    void release() const {
        if (m_rep && !(m_rep & LASTING) && rep()->count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep();
    }
    static const std::string& emptyText();
    // 0 for the empty text, so a default record holds no string at all.
    uintptr_t m_rep = 0;
};
