#pragma once
#include <string>

#include "qp/services/MobileAnalyticsService.h"

// The mobile analytics service: named events logged inside a session.
// Creating the wrapper starts nothing, so a quit before the first report
// may close a session that was never opened.
class ZL_MobileAnalytics {
public:
    using Record = qp::services::MobileAnalyticsService::Record;

    static ZL_MobileAnalytics& getInstance();
    // Forgets the wrapper (tests); it holds no state of its own.
    static void reset();

    ZL_MobileAnalytics(const ZL_MobileAnalytics&) = delete;
    ZL_MobileAnalytics& operator=(const ZL_MobileAnalytics&) = delete;

    void startSession(const std::string& key);
    void endSession();
    // Without parameters.
    void logEvent(const std::string& eventName);
    // With the parameter record `object`.
    void logEvent(const std::string& eventName, const Record& object);

private:
    ZL_MobileAnalytics() = default;
};
