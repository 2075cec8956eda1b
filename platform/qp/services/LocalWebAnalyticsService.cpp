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

LocalWebAnalyticsService::LocalWebAnalyticsService() : m_config("standin.webAnalytics."), m_log("webAnalytics") {}

bool LocalWebAnalyticsService::isSupported() const {
    bool supported = m_config.flag("supported", true);
    m_log.asked("isSupported", {{"supported", supported}});
    return supported;
}

void LocalWebAnalyticsService::createTracker(const std::string& trackingId) {
    ServiceLog::Fields fields = {{"trackingId", ServiceSettings::describeCredential(trackingId)}};
    if (!m_config.flag("supported", true)) fields["ignored"] = "unsupported";
    else
        m_tracker = true;
    m_log.asked("createTracker", fields);
}

void LocalWebAnalyticsService::sendScreenView(const std::string& screenName) {
    send("screenView", ServiceLog::FieldText().text("screenName", screenName));
}

void LocalWebAnalyticsService::sendEvent(const std::string& category, const std::string& action) {
    send("event", ServiceLog::FieldText().text("category", category).text("action", action));
}

const char* LocalWebAnalyticsService::dropReason() const {
    if (!m_config.flag("supported", true)) return "unsupported";
    if (!m_tracker) return "no tracker";
    return nullptr;
}

void LocalWebAnalyticsService::send(const char* request, ServiceLog::FieldText fields) {
    if (const char* why = dropReason()) fields.text("ignored", why);
    m_log.asked(request, fields);
}

}  // namespace qp::services
