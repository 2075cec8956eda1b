#pragma once
#include <any>
#include <map>
#include <string>

// The free-form property record of the property-bag display classes: what a
// touch handler reads to learn what was touched ("collectible", "skill",
// "upgradeId", "speed", "coin", "index", ...).
class ZL_PropertyBag {
public:
    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    void set(const std::string& key, std::any value) { m_values[key] = std::move(value); }
    void erase(const std::string& key) { m_values.erase(key); }
    // The entry as T, or null when it is missing or of another type.
    template <class T>
    T* get(const std::string& key) {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    const T* get(const std::string& key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T value(const std::string& key, T def = T{}) const {
        const T* v = get<T>(key);
        return v ? *v : def;
    }

private:
    std::map<std::string, std::any> m_values;
};
