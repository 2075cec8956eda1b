/*
 * Ties PlayerAnalyticsService to its local implementation, which logs the initialisation and the
 * tracked events. init() sets m_initialised for the life of the object, and track() reads it to
 * mark early events as ignored. Option values go through describeCredential() before they are
 * logged, while event properties are handed to the log as they are.
 */
#include "qp/services/LocalPlayerAnalyticsService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/ServiceSettings.h"

namespace qp::services {

PlayerAnalyticsService& PlayerAnalyticsService::instance() {
    return InstalledService<PlayerAnalyticsService>::get<LocalPlayerAnalyticsService>();
}

void PlayerAnalyticsService::install(std::shared_ptr<PlayerAnalyticsService> service) {
    InstalledService<PlayerAnalyticsService>::install(std::move(service));
}

LocalPlayerAnalyticsService::LocalPlayerAnalyticsService() : m_log("playerAnalytics") {}

void LocalPlayerAnalyticsService::init(const Record& options) {
    ServiceLog::Fields shown = ServiceLog::Fields::object();
    // Options that are not an object are logged as an empty set, and the call still counts as the
    // initialisation.
    if (options.is_object()) {
        for (auto it = options.begin(); it != options.end(); ++it) {
            const Record& v = it.value();
            // A string is taken bare because dump() would add quotes, and null becomes empty text
            // instead of the word null. A number such as 5 is described from the text 5.
            std::string text = v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
            shown[it.key()] = ServiceSettings::describeCredential(text);
        }
    }
    ServiceLog::Fields fields = {{"options", shown}};
    if (m_initialised) fields["ignored"] = "already initialised";
    m_initialised = true;
    m_log.asked("init", fields);
}

void LocalPlayerAnalyticsService::track(const std::string& eventType, const Record& properties) {
    ServiceLog::Line line = m_log.askedLine("track");
    line.text("eventType", eventType).tree("properties", properties);
    if (!m_initialised) line.text("ignored", "not initialised");
}

}  // namespace qp::services
