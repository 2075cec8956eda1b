#include "p_util/ZL_SharedText.h"

#include <deque>
#include <mutex>
#include <ostream>

ZL_SharedText::ZL_SharedText(std::string text) {
    static_assert(alignof(Rep) > LASTING);
    if (!text.empty()) m_rep = reinterpret_cast<uintptr_t>(new Rep(1, std::move(text)));
}

ZL_SharedText ZL_SharedText::lasting(std::string_view text) {
    if (text.empty()) return {};
    // Kept for the whole run in one list the process always holds (a deque
    // never moves what it holds), so a leak check sees them as held. Marked
    // lasting, no copy counts them.
    static std::mutex guard;
    static auto* const kept = new std::deque<Rep>();
    Rep* held = nullptr;
    {
        std::lock_guard<std::mutex> lock(guard);
        held = &kept->emplace_back(0u, std::string(text));
    }
    ZL_SharedText out;
    out.m_rep = reinterpret_cast<uintptr_t>(held) | LASTING;
    return out;
}

ZL_SharedText& ZL_SharedText::operator+=(std::string_view more) {
    if (!more.empty()) *this = ZL_SharedText(str() + std::string(more));
    return *this;
}

const std::string& ZL_SharedText::emptyText() {
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const ZL_SharedText& text) { return out << text.str(); }
