#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace qp {

// Process-wide key/value settings: service keys, link addresses, stand-in
// modes, driver options. Values are kept as text and converted on reading,
// so a setting given on the command line and one read from a file behave
// alike. Keys of nested JSON objects are joined with dots ("ads.mode").
class Settings {
public:
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The one instance the whole program reads.
    static Settings& instance();

    void set(const std::string& key, std::string value);
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    void clear();
    const std::map<std::string, std::string>& values() const { return m_values; }
    // Counts the calls that may have changed a value (set, remove, clear,
    // a load, an assignment), so a reader that keeps what it read can tell
    // when to read again.
    uint64_t changes() const { return m_changes.load(std::memory_order_relaxed); }

    // A value that is missing, or cannot be read as the asked type, gives the
    // default; an unreadable one also logs an error naming the key.
    std::string getString(const std::string& key, const std::string& def = {}) const;
    int getInt(const std::string& key, int def = 0) const;
    int64_t getInt64(const std::string& key, int64_t def = 0) const;
    double getDouble(const std::string& key, double def = 0) const;
    // true/false, 1/0, yes/no, on/off, in any letter case.
    bool getBool(const std::string& key, bool def = false) const;

    // Merges a JSON object over the current values. Strings are taken as they
    // are, numbers and booleans as their JSON text, null as an empty string,
    // arrays as their JSON text. False, with a message, when the text is not
    // a JSON object; nothing is changed then.
    bool loadJson(const std::string& text, std::string* error);
    bool loadFile(const std::string& path, std::string* error);
    // "KEY=VALUE" as given to --set; the value may be empty, the key not.
    bool applyAssignment(const std::string& assignment, std::string* error);

private:
    void changed() { m_changes.fetch_add(1, std::memory_order_relaxed); }

    std::map<std::string, std::string> m_values;
    std::atomic<uint64_t> m_changes{0};
};

inline Settings& settings() { return Settings::instance(); }

}  // namespace qp
