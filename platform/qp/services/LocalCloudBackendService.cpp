/*
 * Ties the CloudBackendService interface to its local implementation and turns each request into a
 * service log entry. start() sets m_started, and the two log calls read that flag to decide
 * whether their entry is marked ignored; the entry is made either way. Nothing clears the flag, so
 * one start() holds for the life of the object.
 */
#include "qp/services/LocalCloudBackendService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/ServiceSettings.h"

namespace qp::services {

CloudBackendService& CloudBackendService::instance() {
    return InstalledService<CloudBackendService>::get<LocalCloudBackendService>();
}

void CloudBackendService::install(std::shared_ptr<CloudBackendService> service) {
    InstalledService<CloudBackendService>::install(std::move(service));
}

LocalCloudBackendService::LocalCloudBackendService() : m_log("cloudBackend") {}

void LocalCloudBackendService::start(const std::string& gameId, const std::string& gameKey,
                                     const std::string& version) {
    ServiceLog::Fields fields = {{"gameId", ServiceSettings::describeCredential(gameId)},
                                 {"gameKey", ServiceSettings::describeCredential(gameKey)},
                                 {"version", version}};
    // Tested before the flag is set: the other way round, the first start would be logged as
    // ignored too.
    if (m_started) fields["ignored"] = "already started";
    m_started = true;
    m_log.asked("start", fields);
}

void LocalCloudBackendService::logInfo(const std::string& text) {
    ServiceLog::Line line = m_log.askedLine("info");
    line.text("text", text);
    if (!m_started) line.text("ignored", "not started");
}

void LocalCloudBackendService::logEvent(const std::string& name) {
    ServiceLog::Line line = m_log.askedLine("event");
    line.text("name", name);
    if (!m_started) line.text("ignored", "not started");
}

}  // namespace qp::services
