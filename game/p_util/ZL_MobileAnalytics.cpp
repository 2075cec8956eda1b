/*
 * Forwards session and event calls straight to the mobile analytics service, adding no check of
 * its own on whether a session is open.
 */
#include "p_util/ZL_MobileAnalytics.h"

#include <memory>

namespace {
std::unique_ptr<ZL_MobileAnalytics>& slot() {
    static std::unique_ptr<ZL_MobileAnalytics> instance;
    return instance;
}

// Looked up on every call instead of being stored, so the wrapper follows whichever instance the
// service class returns at that moment.
qp::services::MobileAnalyticsService& service() { return qp::services::MobileAnalyticsService::instance(); }
}  // namespace

ZL_MobileAnalytics& ZL_MobileAnalytics::getInstance() {
    if (!slot()) slot().reset(new ZL_MobileAnalytics());
    return *slot();
}

void ZL_MobileAnalytics::reset() { slot().reset(); }

void ZL_MobileAnalytics::startSession(const std::string& key) { service().startSession(key); }

void ZL_MobileAnalytics::endSession() { service().endSession(); }

void ZL_MobileAnalytics::logEvent(const std::string& eventName) { service().logEvent(eventName); }

void ZL_MobileAnalytics::logEvent(const std::string& eventName, const Record& object) {
    service().logEvent(eventName, object);
}
