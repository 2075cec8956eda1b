#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qp::services {

// A mobile analytics service: events logged inside a session opened with
// the game's session key. Fire-and-forget.
class MobileAnalyticsService {
public:
    // Field order is kept, as given.
    using Record = nlohmann::ordered_json;
    MobileAnalyticsService() = default;
    MobileAnalyticsService(const MobileAnalyticsService&) = delete;
    MobileAnalyticsService& operator=(const MobileAnalyticsService&) = delete;
    virtual ~MobileAnalyticsService() = default;

    // The installed service, else a LocalMobileAnalyticsService made on first use.
    static MobileAnalyticsService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<MobileAnalyticsService> service);

    // The session key is a credential: handed on, never logged or shown.
    virtual void startSession(const std::string& sessionKey) = 0;
    // Also called when no session was ever opened (a quit from the intro).
    virtual void endSession() = 0;
    virtual void logEvent(const std::string& name) = 0;
    // With a record of parameters (an object).
    virtual void logEvent(const std::string& name, const Record& parameters) = 0;
};

}  // namespace qp::services
