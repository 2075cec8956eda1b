/*
 * Turns each call of the web analytics interface into a line of the service log. The one state it
 * keeps of its own is whether a tracker was created; together with the support flag, read anew on
 * each call, it decides whether a send is logged as ignored. createTracker() must therefore come
 * before the sends, and at a time when the flag is on.
 */
#include "qp/services/LocalWebAnalyticsService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/ServiceSettings.h"

namespace qp::services {

WebAnalyticsService& WebAnalyticsService::instance() {
    return InstalledService<WebAnalyticsService>::get<LocalWebAnalyticsService>();
}

void WebAnalyticsService::install(std::shared_ptr<WebAnalyticsService> service) {
    InstalledService<WebAnalyticsService>::install(std::move(service));
}

LocalWebAnalyticsService::LocalWebAnalyticsService()
    : m_config("standin.webAnalytics."), m_supported(m_config, "supported", true), m_log("webAnalytics") {}

bool LocalWebAnalyticsService::isSupported() const {
    const bool supported = m_supported.value();
    m_log.askedLine("isSupported").flag("supported", supported);
    return supported;
}

void LocalWebAnalyticsService::createTracker(const std::string& trackingId) {
    ServiceLog::Fields fields = {{"trackingId", ServiceSettings::describeCredential(trackingId)}};
    // An unsupported call leaves m_tracker as it was, so a tracker made earlier counts again once
    // support returns.
    if (!m_supported.value()) fields["ignored"] = "unsupported";
    else
        m_tracker = true;
    m_log.asked("createTracker", fields);
}

void LocalWebAnalyticsService::sendScreenView(const std::string& screenName) {
    const char* why = dropReason();
    // The destructor of this object ends the line, so the optional field can still be added last.
    ServiceLog::Line line = m_log.askedLine("screenView");
    line.text("screenName", screenName);
    if (why) line.text("ignored", why);
}

void LocalWebAnalyticsService::sendEvent(const std::string& category, const std::string& action) {
    const char* why = dropReason();
    ServiceLog::Line line = m_log.askedLine("event");
    line.text("category", category).text("action", action);
    if (why) line.text("ignored", why);
}

const char* LocalWebAnalyticsService::dropReason() const {
    // Support is tested first: with neither support nor tracker, the reason logged is
    // "unsupported".
    if (!m_supported.value()) return "unsupported";
    if (!m_tracker) return "no tracker";
    return nullptr;
}

}  // namespace qp::services
