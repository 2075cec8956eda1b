#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace qp::services {

// A stand-in's settings, read from qp::settings() at each use, so a value
// set by --set, by a settings file or by a test between two requests
// applies to the next request. Every key is the prefix plus a name:
// StandInConfig("standin.billing.").delay("purchase") reads
// "standin.billing.purchase.delay", then "standin.billing.delay".
class StandInConfig {
public:
    // The answer delay when none is set: long enough to see a report come
    // later, short enough not to slow a scripted run.
    static constexpr double DEFAULT_DELAY = 0.1;

    explicit StandInConfig(std::string prefix) : m_prefix(std::move(prefix)) {}

    const std::string& prefix() const { return m_prefix; }

    // Seconds before a step's answer: <step>.delay, else delay, else
    // DEFAULT_DELAY; negative counts as 0.
    double delay(const std::string& step) const;
    // The first of `names` that is set to one of `allowed` (compared without
    // letter case), else `fallback`. A value outside `allowed` logs an error
    // naming the key and counts as unset.
    std::string mode(std::initializer_list<std::string> names, std::initializer_list<const char*> allowed,
                     const std::string& fallback) const;
    bool flag(const std::string& name, bool fallback) const;
    // Negative counts as 0.
    double seconds(const std::string& name, double fallback) const;
    std::string text(const std::string& name, const std::string& fallback) const;
    bool has(const std::string& name) const;

private:
    std::string m_prefix;
};

// A stand-in's flag asked on every request: kept as read, and read again
// only once the settings have changed since (any set, removal or load), so
// a change still applies to the next request.
class StandInFlag {
public:
    StandInFlag(const StandInConfig& config, const std::string& name, bool fallback)
        : m_key(config.prefix() + name), m_fallback(fallback) {}

    bool value() const;

private:
    std::string m_key;
    bool m_fallback;
    mutable bool m_value = false;
    // The settings' change count at the last read; none read yet.
    mutable uint64_t m_readAt = UINT64_MAX;
};

}  // namespace qp::services
