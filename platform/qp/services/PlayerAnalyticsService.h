#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace qp::services {

// A player-analytics client: initialised once with a record of options
// (the project token under "token"), then given typed events, each with a
// record of properties. Fire-and-forget.
class PlayerAnalyticsService {
public:
    // Field order is kept, as given.
    using Record = nlohmann::ordered_json;
    static constexpr const char* TOKEN = "token";

    PlayerAnalyticsService() = default;
    PlayerAnalyticsService(const PlayerAnalyticsService&) = delete;
    PlayerAnalyticsService& operator=(const PlayerAnalyticsService&) = delete;
    virtual ~PlayerAnalyticsService() = default;

    // The installed service, else a LocalPlayerAnalyticsService made on first use.
    static PlayerAnalyticsService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<PlayerAnalyticsService> service);

    // Every value of the options is taken for a credential: handed on,
    // never logged or shown.
    virtual void init(const Record& options) = 0;
    virtual void track(const std::string& eventType, const Record& properties) = 0;
};

}  // namespace qp::services
