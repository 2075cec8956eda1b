/*
 * Keeps one wrapper, made on first use, whose constructor creates the service's tracker if the
 * service is supported; screen views and events are then forwarded to that service.
 */
#include "p_util/ZL_WebAnalytics.h"

#include <memory>

#include "qp/services/ServiceSettings.h"
#include "qp/services/WebAnalyticsService.h"

namespace {
std::unique_ptr<ZL_WebAnalytics>& slot() {
    static std::unique_ptr<ZL_WebAnalytics> instance;
    return instance;
}
}  // namespace

ZL_WebAnalytics& ZL_WebAnalytics::getInstance() {
    // Plain new, since std::make_unique cannot reach the private constructor.
    if (!slot()) slot().reset(new ZL_WebAnalytics());
    return *slot();
}

// References taken from getInstance() dangle after this.
void ZL_WebAnalytics::reset() { slot().reset(); }

ZL_WebAnalytics::ZL_WebAnalytics() : analyticsID(qp::services::ServiceSettings::webTrackingId()) {
    auto& service = qp::services::WebAnalyticsService::instance();
    if (!service.isSupported()) return;
    supported = true;
    service.createTracker(analyticsID);
}

void ZL_WebAnalytics::trackScreen(const std::string& screenName) {
    qp::services::WebAnalyticsService::instance().sendScreenView(screenName);
}

void ZL_WebAnalytics::trackEvent(const std::string& eventCategory, const std::string& eventName) {
    qp::services::WebAnalyticsService::instance().sendEvent(eventCategory, eventName);
}
