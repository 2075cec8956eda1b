#include "p_util/ZL_SharedText.h"

#include <ostream>

ZL_SharedText::ZL_SharedText(std::string text) {
    if (!text.empty()) m_text = std::make_shared<const std::string>(std::move(text));
}

ZL_SharedText ZL_SharedText::lasting(std::string_view text) {
    if (text.empty()) return {};
    // Never freed. An empty owner gives a pointer that no copy counts.
    const auto* kept = new const std::string(text);
    return ZL_SharedText(std::shared_ptr<const std::string>(std::shared_ptr<const std::string>(), kept));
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
