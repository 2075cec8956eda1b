#include "qp/services/LocalMobileAnalyticsService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/ServiceSettings.h"

namespace qp::services {

MobileAnalyticsService& MobileAnalyticsService::instance() {
    return InstalledService<MobileAnalyticsService>::get<LocalMobileAnalyticsService>();
}

void MobileAnalyticsService::install(std::shared_ptr<MobileAnalyticsService> service) {
    InstalledService<MobileAnalyticsService>::install(std::move(service));
}

LocalMobileAnalyticsService::LocalMobileAnalyticsService() : m_log("mobileAnalytics") {}

void LocalMobileAnalyticsService::startSession(const std::string& sessionKey) {
    ServiceLog::Fields fields = {{"sessionKey", ServiceSettings::describeCredential(sessionKey)}};
    if (m_session) fields["ignored"] = "session already open";
    m_session = true;
    m_log.asked("startSession", fields);
}

void LocalMobileAnalyticsService::endSession() {
    m_log.asked("endSession", {{"sessionWasOpen", m_session}});
    m_session = false;
}

void LocalMobileAnalyticsService::logEvent(const std::string& name) { event(ServiceLog::FieldText().text("name", name)); }

void LocalMobileAnalyticsService::logEvent(const std::string& name, const Record& parameters) {
    event(ServiceLog::FieldText().text("name", name).tree("parameters", parameters));
}

void LocalMobileAnalyticsService::event(ServiceLog::FieldText fields) {
    if (!m_session) fields.text("ignored", "no session");
    m_log.asked("logEvent", fields);
}

}  // namespace qp::services
