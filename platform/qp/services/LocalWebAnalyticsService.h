#pragma once
#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"
#include "qp/services/WebAnalyticsService.h"

namespace qp::services {

// Records in the service log what the web analytics service is sent. Its
// support is the setting standin.webAnalytics.supported (default true),
// which applies from the next use on whenever it changes. Sends made while unsupported or before the tracker
// exists are logged as ignored, as the real service would drop them.
class LocalWebAnalyticsService final : public WebAnalyticsService {
public:
    LocalWebAnalyticsService();

    bool isSupported() const override;
    void createTracker(const std::string& trackingId) override;
    void sendScreenView(const std::string& screenName) override;
    void sendEvent(const std::string& category, const std::string& action) override;

    bool hasTracker() const { return m_tracker; }

private:
    // Why a send goes nowhere, or null when it reaches the tracker.
    const char* dropReason() const;
    StandInConfig m_config;
    StandInFlag m_supported;
    mutable ServiceLog m_log;
    bool m_tracker = false;
};

}  // namespace qp::services
