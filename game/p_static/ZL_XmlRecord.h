#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

// One element of a data table, copied out of the parsed document so that it
// outlives the asset manager: its name, its own text, its attributes and its
// child elements. A record is an element whose children are its fields, one
// element per field ("<dps>5</dps>"); comments and processing instructions
// are not kept.
//
// Text is the element's direct character data, trimmed of blanks, tabs and
// line breaks at both ends (so "<id> u1 </id>" is "u1"). A missing field
// reads as the empty text, and as the number 0.
class ZL_XmlRecord {
public:
    ZL_XmlRecord() = default;
    ZL_XmlRecord(std::string name, std::string text) : m_name(std::move(name)), m_text(std::move(text)) {}

    static ZL_XmlRecord fromXml(const pugi::xml_node& element);

    const std::string& name() const { return m_name; }
    const std::string& text() const { return m_text; }
    // Text of the first field of that name; "" when there is none.
    const std::string& text(std::string_view field) const;
    // The field as a number: 0 when missing or empty, NaN when its text is
    // not a number (the table checks reject such records at start-up).
    double number(std::string_view field) const;
    bool has(std::string_view field) const { return child(field) != nullptr; }
    // The record's key, the text of its "id" field.
    const std::string& id() const { return text("id"); }

    // First child element of that name, or nullptr.
    const ZL_XmlRecord* child(std::string_view name) const;
    // Every child element of that name, in document order.
    std::vector<const ZL_XmlRecord*> children(std::string_view name) const;
    const std::vector<ZL_XmlRecord>& children() const { return m_children; }
    // "" when the element has no such attribute.
    const std::string& attribute(std::string_view name) const;

    void addChild(ZL_XmlRecord child) { m_children.push_back(std::move(child)); }
    void setAttribute(std::string name, std::string value);

    // Reads a table number: surrounding whitespace is ignored, the empty text
    // is 0, otherwise a decimal with optional sign, point and exponent
    // ("-3", "0.15", "1e6", ".5"). Anything else (words, "0x10", "inf",
    // trailing characters) gives false and leaves `out` alone.
    static bool parseNumber(std::string_view text, double& out);
    // Blanks, tabs, carriage returns and line feeds cut from both ends.
    static std::string_view trim(std::string_view text);

private:
    std::string m_name;
    std::string m_text;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::vector<ZL_XmlRecord> m_children;
};

using ZL_XmlRecordPtr = std::shared_ptr<const ZL_XmlRecord>;
