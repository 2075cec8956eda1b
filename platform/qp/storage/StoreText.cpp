/*
 * Builds JSON text by appending to one string while a stack of frames tracks the open containers.
 * Each value or container goes through beforeValue() for its separator and indent and afterValue()
 * to advance the array index; inside an object key() writes the separator instead, so it must come
 * before each value. A refusal does not stop the writing: later calls still append, and take()
 * then gives nothing.
 */
#include "qp/storage/StoreText.h"

#include <cmath>
#include <exception>

#include "qp/storage/JsonText.h"

namespace qp {

StoreText::StoreText(std::size_t expectedBytes) {
    m_out.reserve(expectedBytes);
    m_frames.reserve(16);
}

void StoreText::indent(std::size_t depth) { m_out.append(depth, '\t'); }

void StoreText::beforeValue() {
    if (m_frames.empty() || m_frames.back().object) return;  // the root, or after its key
    Frame& f = m_frames.back();
    // The separator goes before an element, not after it, so the last one never leaves a trailing
    // comma.
    m_out += f.any ? ",\n" : "\n";
    f.any = true;
    indent(m_frames.size());
}

void StoreText::afterValue() {
    // Counts finished elements, so while an element is being written the index is its own, counted
    // from 0, as path() needs.
    if (!m_frames.empty() && !m_frames.back().object) ++m_frames.back().index;
}

StoreText& StoreText::key(std::string_view name) {
    Frame& f = m_frames.back();
    m_out += f.any ? ",\n" : "\n";
    f.any = true;
    // Only a view is kept: the name's characters must outlive the member's value, since path() may
    // read them.
    f.key = name;
    indent(m_frames.size());
    writeText(name);
    m_out += ": ";
    return *this;
}

void StoreText::open(bool object, char bracket) {
    beforeValue();
    m_out += bracket;
    m_frames.push_back(Frame{object});
}

void StoreText::close(char bracket) {
    // Read before the frame goes. An empty container closes on the same line; otherwise the
    // bracket takes the parent's indent. afterValue() must follow the pop, to count the container
    // in its parent.
    const bool any = m_frames.back().any;
    m_frames.pop_back();
    if (any) {
        m_out += '\n';
        indent(m_frames.size());
    }
    m_out += bracket;
    afterValue();
}

void StoreText::beginObject() { open(true, '{'); }
void StoreText::endObject() { close('}'); }
void StoreText::beginArray() { open(false, '['); }
void StoreText::endArray() { close(']'); }

void StoreText::value(bool v) {
    beforeValue();
    m_out += v ? "true" : "false";
    afterValue();
}

void StoreText::value(double v) {
    beforeValue();
    if (!std::isfinite(v)) {
        refuse("non-finite number at " + path());
    } else {
        // The library's own shortest round-trip form, as its serializer writes.
        char digits[64];
        m_out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, v));
    }
    afterValue();
}

void StoreText::writeInteger(const char* first, const char* last) {
    beforeValue();
    m_out.append(first, last);
    afterValue();
}

void StoreText::value(std::string_view text) {
    beforeValue();
    writeText(text);
    afterValue();
}

void StoreText::writeText(std::string_view text) {
    if (writesAsItStands(text)) {
        m_out += '"';
        m_out += text;
        m_out += '"';
        return;
    }
    try {
        // dump() adds the quotes and escapes, and throws on invalid UTF-8, which becomes a refusal
        // here.
        m_out += Tree(std::string(text)).dump();
    } catch (const std::exception& e) {
        refuse(e.what());
    }
}

void StoreText::value(const Tree& tree) {
    switch (tree.type()) {
    case Tree::value_t::object:
        beginObject();
        for (const auto& [name, member] : tree.get_ref<const Tree::object_t&>()) {
            key(name);
            value(member);
        }
        endObject();
        return;
    case Tree::value_t::array:
        beginArray();
        for (const Tree& element : tree.get_ref<const Tree::array_t&>()) value(element);
        endArray();
        return;
    case Tree::value_t::string: value(tree.get_ref<const std::string&>()); return;
    case Tree::value_t::boolean: value(tree.get<bool>()); return;
    case Tree::value_t::number_integer: value(tree.get<Tree::number_integer_t>()); return;
    case Tree::value_t::number_unsigned: value(tree.get<Tree::number_unsigned_t>()); return;
    case Tree::value_t::number_float: value(tree.get<double>()); return;
    case Tree::value_t::null:
        beforeValue();
        m_out += "null";
        afterValue();
        return;
    case Tree::value_t::binary:
    case Tree::value_t::discarded: break;
    }
    refuse("a value that is not JSON at " + path());
}

std::string StoreText::path() const {
    std::string out;
    // An object at key "games", an array at index 2 and an object at key "score" give
    // "games[2].score".
    for (const Frame& f : m_frames) {
        if (f.object) {
            if (!out.empty()) out += '.';
            out += f.key;
        } else {
            out += '[' + std::to_string(f.index) + ']';
        }
    }
    return out;
}

void StoreText::refuse(const std::string& why) {
    // The first reason is kept; later ones are dropped.
    if (m_refusal.empty()) m_refusal = why;
}

std::string StoreText::take() {
    if (!ok()) return {};
    m_out += '\n';
    // Moves the text out, so the writer is spent afterwards. Every container must have been closed
    // by then.
    return std::move(m_out);
}

}  // namespace qp
