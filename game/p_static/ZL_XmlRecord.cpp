/*
 * Copies a parsed XML element into a tree of records and answers lookups by name on it. fromXml()
 * builds the tree recursively, so nothing in it refers to the parsed document afterwards. Lookups
 * scan from the front, and a missing name gives an empty or null result, not an error. number()
 * goes through text() and parseNumber(), which relies on trim().
 */
#include "p_static/ZL_XmlRecord.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include <pugixml.hpp>

namespace {
// text() and attribute() return references, so a miss needs a string that outlives the call.
const std::string EMPTY;
}

ZL_XmlRecord ZL_XmlRecord::fromXml(const pugi::xml_node& element) {
    ZL_XmlRecord record;
    record.m_name = element.name();
    std::string text;
    for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata: text += n.value(); break;
            case pugi::node_element: record.m_children.push_back(fromXml(n)); break;
            default: break;
        }
    }
    // Trimmed only after the pieces are joined, so blanks next to a child element in the middle of
    // the text stay.
    record.m_text = std::string(trim(text));
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        record.m_attributes.emplace_back(a.name(), a.value());
    return record;
}

const std::string& ZL_XmlRecord::text(std::string_view field) const {
    const ZL_XmlRecord* c = child(field);
    return c ? c->m_text : EMPTY;
}

double ZL_XmlRecord::number(std::string_view field) const {
    double v = 0;
    if (!parseNumber(text(field), v)) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

const ZL_XmlRecord* ZL_XmlRecord::child(std::string_view name) const {
    for (const ZL_XmlRecord& c : m_children)
        if (c.m_name == name) return &c;
    return nullptr;
}

// The pointers lead into m_children, so a later addChild() on this record can leave them dangling.
std::vector<const ZL_XmlRecord*> ZL_XmlRecord::children(std::string_view name) const {
    std::vector<const ZL_XmlRecord*> out;
    for (const ZL_XmlRecord& c : m_children)
        if (c.m_name == name) out.push_back(&c);
    return out;
}

const std::string& ZL_XmlRecord::attribute(std::string_view name) const {
    for (const auto& [n, v] : m_attributes)
        if (n == name) return v;
    return EMPTY;
}

void ZL_XmlRecord::setAttribute(std::string name, std::string value) {
    for (auto& [n, v] : m_attributes)
        if (n == name) {
            v = std::move(value);
            return;
        }
    m_attributes.emplace_back(std::move(name), std::move(value));
}

std::string_view ZL_XmlRecord::trim(std::string_view text) {
    const char* ws = " \t\r\n";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

bool ZL_XmlRecord::parseNumber(std::string_view text, double& out) {
    text = trim(text);
    if (text.empty()) {
        out = 0;
        return true;
    }
    // The sign is taken off by hand because from_chars refuses a leading plus.
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars alone would also take "inf", "nan" and a second sign.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // "0x10" stops at the x and "1e999" is out of range; both return false before `out` is
    // written.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = negative ? -v : v;
    return true;
}
