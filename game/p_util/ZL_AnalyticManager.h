#pragma once
#include <string>

#include "qp/services/PlayerAnalyticsService.h"

// The analytics hub: every screen and button reports here, and the hub
// forwards each report to the four analytics services. Reports are
// fire-and-forget; nothing comes back and nothing in play depends on them.
class ZL_AnalyticManager {
public:
    // Creating the hub starts the services (on the first report of a run).
    static ZL_AnalyticManager& getInstance();
    // Forgets the hub and the four service wrappers, so the next report
    // starts everything again. For tests, which share one process.
    static void reset();

    ZL_AnalyticManager(const ZL_AnalyticManager&) = delete;
    ZL_AnalyticManager& operator=(const ZL_AnalyticManager&) = delete;

    void trackEvent(const std::string& eventCategory, const std::string& eventName);
    void trackScreen(const std::string& screenName);

private:
    ZL_AnalyticManager();

    // An event's and a screen's properties for the player analytics, in
    // this key order; kept so each report only copies its texts into theirs.
    qp::services::PlayerAnalyticsService::Record m_eventProperties = {{"eventCategory", ""}, {"eventName", ""}};
    qp::services::PlayerAnalyticsService::Record m_screenProperties = {{"screenName", ""}};
    std::string& m_eventCategory;
    std::string& m_eventName;
    std::string& m_screenName;
    // "<category>::<name>" or "Screen::<name>", put together again in the
    // same buffer for each report.
    std::string m_joined;
};
