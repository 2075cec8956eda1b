#pragma once
#include <string>

// The analytics hub: every screen and button reports here, and the hub
// forwards each report to the four analytics services.
class ZL_AnalyticManager {
public:
    // Creating the hub starts the services (on the first report of a run).
    static ZL_AnalyticManager& getInstance();
    void trackEvent(const std::string& eventCategory, const std::string& eventName);
    void trackScreen(const std::string& screenName);
};
