/*
 * Turns a prefix plus a name into lookups in the shared settings, falling back where nothing
 * usable is set. StandInConfig looks up on each call, while StandInFlag keeps its last reading
 * beside the settings' change count.
 */
#include "qp/services/StandInConfig.h"

#include <algorithm>
#include <cctype>

#include "qp/core/Log.h"
#include "qp/runtime/Settings.h"

namespace qp::services {

namespace {
// The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
// char may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

double StandInConfig::delay(const std::string& step) const {
    // With "delay" at 2 and no "purchase.delay", a purchase waits 2 seconds. A "purchase.delay" of
    // -1 gives 0, not 2.
    double all = seconds("delay", DEFAULT_DELAY);
    return seconds(step + ".delay", all);
}

std::string StandInConfig::mode(std::initializer_list<std::string> names, std::initializer_list<const char*> allowed,
                                const std::string& fallback) const {
    for (const std::string& name : names) {
        const std::string key = m_prefix + name;
        if (!settings().has(key)) continue;
        // Only the setting is lowered, so the entries of allowed must be lower case to match.
        std::string value = lower(settings().getString(key));
        for (const char* a : allowed)
            if (value == a) return value;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        logError("setting " + key + " = \"" + value + "\" is not one of " + list + "; ignored");
    }
    return fallback;
}

bool StandInConfig::flag(const std::string& name, bool fallback) const {
    return settings().getBool(m_prefix + name, fallback);
}

double StandInConfig::seconds(const std::string& name, double fallback) const {
    double v = settings().getDouble(m_prefix + name, fallback);
    return v > 0 ? v : 0;
}

std::string StandInConfig::text(const std::string& name, const std::string& fallback) const {
    return settings().getString(m_prefix + name, fallback);
}

bool StandInFlag::value() const {
    // m_readAt starts at UINT64_MAX, so the first call reads the setting.
    const uint64_t changes = settings().changes();
    if (changes != m_readAt) {
        m_value = settings().getBool(m_key, m_fallback);
        m_readAt = changes;
    }
    return m_value;
}

bool StandInConfig::has(const std::string& name) const { return settings().has(m_prefix + name); }

}  // namespace qp::services
