/*
 * Keeps settings as a flat map from key to text and converts a value each time it is read. JSON
 * comes in through loadFile and loadJson, which check the text, flatten nested objects into dotted
 * keys and merge the result; single assignments go through set. The number getters share
 * readNumber, which falls back to the caller's default when the text doesn't convert. Every method
 * that can alter the map calls changed() afterwards, so a reader can compare counts instead of
 * values.
 */
#include "qp/runtime/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "qp/core/Log.h"
#include "qp/core/TextDepth.h"
#include "qp/storage/FileSystem.h"

namespace qp {

namespace {

// Walks the object depth first, carrying the dotted path down in prefix.
// {"ads":{"mode":"log","ids":[1,2]}} gives ads.mode = log and ads.ids = [1,2]. An object with no
// members leaves no key at all.
void flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const nlohmann::json& v = it.value();
        if (v.is_object()) flatten(v, key, out);
        else if (v.is_string())
            out[key] = v.get<std::string>();
        else if (v.is_null())
            out[key] = "";
        else
            out[key] = v.dump();
    }
}

// A settings file nests a few levels; the flattening and the JSON text of
// arrays recurse once per level, so a file nested far deeper is refused
// before it is parsed rather than left to exhaust the stack.
constexpr int kMaxSettingsDepth = 64;

bool nestedTooDeep(const std::string& text) { return qp::jsonNestedDeeperThan(text, kMaxSettingsDepth); }

// Succeeds only when the conversion uses up the whole text, so "12px" fails, and so does "3.5"
// read as an integer, where parsing stops at the point. Empty text and a lone "+" fail too.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

void reportUnreadable(const std::string& key, const std::string& value, const char* type) {
    logError("setting " + key + " = \"" + value + "\" is not " + type + "; using the default");
}

// T comes from the default's type and sets the accepted range: 3000000000 reads through getInt64,
// but getInt, with a 32-bit int, logs it and returns the default.
template <class T>
T readNumber(const std::map<std::string, std::string>& values, const std::string& key, T def, const char* what) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    T v{};
    // from_chars accepts "inf" and "nan" for a double, so the finite check turns those away.
    if (parseWhole(it->second, v) && std::isfinite(static_cast<double>(v))) return v;
    reportUnreadable(key, it->second, what);
    return def;
}

}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

void Settings::set(const std::string& key, std::string value) {
    m_values[key] = std::move(value);
    changed();
}

bool Settings::has(const std::string& key) const { return m_values.count(key) != 0; }

// Counts as a change even when the key was absent.
void Settings::remove(const std::string& key) {
    m_values.erase(key);
    changed();
}

void Settings::clear() {
    m_values.clear();
    changed();
}

// A key stored with an empty value returns that empty string, not def.
std::string Settings::getString(const std::string& key, const std::string& def) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? def : it->second;
}

int64_t Settings::getInt64(const std::string& key, int64_t def) const {
    return readNumber(m_values, key, def, "a whole number in range");
}

int Settings::getInt(const std::string& key, int def) const {
    return readNumber(m_values, key, def, "a whole number in range");
}

double Settings::getDouble(const std::string& key, double def) const {
    return readNumber(m_values, key, def, "a number");
}

bool Settings::getBool(const std::string& key, bool def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    std::string v = it->second;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    // Logs the text as stored, not the lower-cased copy. An empty value ends up here too.
    reportUnreadable(key, it->second, "true or false");
    return def;
}

bool Settings::loadJson(const std::string& text, std::string* error) {
    if (nestedTooDeep(text)) {
        if (error) *error = "the settings are nested more than " + std::to_string(kMaxSettingsDepth) + " levels deep";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Malformed text, and numbers beyond a double's range too.
        if (error) *error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "the settings must be a JSON object";
        return false;
    }
    // Flattened into a separate map first, so m_values is touched only after every check has
    // passed. Keys the document doesn't name keep their values, and the whole load counts as one
    // change.
    std::map<std::string, std::string> loaded;
    flatten(doc, "", loaded);
    for (auto& [k, v] : loaded) m_values[k] = std::move(v);
    changed();
    return true;
}

bool Settings::loadFile(const std::string& path, std::string* error) {
    std::string text, why;
    switch (readWholeFile(path, text, &why)) {
        case ReadFileStatus::Ok: break;
        case ReadFileStatus::Missing:
            if (error) *error = "cannot read settings file " + path + ": no such file";
            return false;
        case ReadFileStatus::Failed:
            if (error) *error = "cannot read settings file " + path + ": " + why;
            return false;
    }
    // The reason is collected in why rather than in error, so the path can be put in front of it.
    if (!loadJson(text, &why)) {
        if (error) *error = "settings file " + path + ": " + why;
        return false;
    }
    return true;
}

bool Settings::applyAssignment(const std::string& assignment, std::string* error) {
    // Splits at the first equals sign, so "a=b=c" sets a to "b=c".
    size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        if (error) *error = "expected KEY=VALUE, got \"" + assignment + "\"";
        return false;
    }
    set(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

}  // namespace qp
