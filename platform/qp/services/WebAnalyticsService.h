#pragma once
#include <memory>
#include <string>

namespace qp::services {

// A web analytics service: screen views and events sent to a tracker made
// with the game's tracking id. Fire-and-forget: nothing answers.
class WebAnalyticsService {
public:
    WebAnalyticsService() = default;
    WebAnalyticsService(const WebAnalyticsService&) = delete;
    WebAnalyticsService& operator=(const WebAnalyticsService&) = delete;
    virtual ~WebAnalyticsService() = default;

    // The installed service, else a LocalWebAnalyticsService made on first use.
    static WebAnalyticsService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<WebAnalyticsService> service);

    // Asked before anything else; on a device without the service nothing
    // else is called.
    virtual bool isSupported() const = 0;
    // Makes the default tracker that the sends below go to. The tracking id
    // is a credential: handed on, never logged or shown.
    virtual void createTracker(const std::string& trackingId) = 0;
    virtual void sendScreenView(const std::string& screenName) = 0;
    virtual void sendEvent(const std::string& category, const std::string& action) = 0;
};

}  // namespace qp::services
