/*
 * Ties MobileAnalyticsService to its local implementation, with m_session as the one piece of
 * state between requests. startSession() sets it, endSession() clears it, and both logEvent()
 * overloads read it to mark their entry ignored when no session is open.
 */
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
    // The flag still holds its old value here, so only a start without an endSession() since the
    // previous one is marked.
    if (m_session) fields["ignored"] = "session already open";
    m_session = true;
    m_log.asked("startSession", fields);
}

void LocalMobileAnalyticsService::endSession() {
    // Logged before the flag is cleared, so sessionWasOpen is true for an end that closes a
    // session.
    m_log.asked("endSession", {{"sessionWasOpen", m_session}});
    m_session = false;
}

void LocalMobileAnalyticsService::logEvent(const std::string& name) {
    ServiceLog::Line line = m_log.askedLine("logEvent");
    line.text("name", name);
    if (!m_session) line.text("ignored", "no session");
}

void LocalMobileAnalyticsService::logEvent(const std::string& name, const Record& parameters) {
    ServiceLog::Line line = m_log.askedLine("logEvent");
    line.text("name", name).tree("parameters", parameters);
    if (!m_session) line.text("ignored", "no session");
}

}  // namespace qp::services
