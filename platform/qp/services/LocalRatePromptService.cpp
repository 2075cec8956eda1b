/*
 * Ties RatePromptService to its local implementation, which logs requests and counts launches. A
 * create() has to be accepted before reportLaunch() counts anything. Both ask supported() again on
 * each call, so the answer can change during a run.
 */
#include "qp/services/LocalRatePromptService.h"

#include "qp/services/InstalledService.h"

namespace qp::services {

RatePromptService& RatePromptService::instance() {
    return InstalledService<RatePromptService>::get<LocalRatePromptService>();
}

void RatePromptService::install(std::shared_ptr<RatePromptService> service) {
    InstalledService<RatePromptService>::install(std::move(service));
}

LocalRatePromptService::LocalRatePromptService() : m_config("standin.ratePrompt."), m_log("ratePrompt") {}

bool LocalRatePromptService::isSupported() const {
    bool s = supported();
    m_log.asked("isSupported", {{"supported", s}});
    return s;
}

void LocalRatePromptService::create(const RatePromptSetup& setup) {
    ServiceLog::Fields numbers = ServiceLog::Fields::array();
    for (int n : setup.schedulingNumbers) numbers.push_back(n);
    ServiceLog::Fields fields = {{"appId", setup.appId},           {"title", setup.title},
                                 {"message", setup.message},       {"rateLabel", setup.rateLabel},
                                 {"laterLabel", setup.laterLabel}, {"neverLabel", setup.neverLabel},
                                 {"schedulingNumbers", numbers}};
    // Only the last branch sets m_created, so a create() refused as unsupported can be repeated
    // once support is on. After an accepted one, later calls leave the state alone.
    if (!supported()) fields["ignored"] = "unsupported";
    else if (m_created)
        fields["ignored"] = "already created";
    else
        m_created = true;
    m_log.asked("create", fields);
}

void LocalRatePromptService::reportLaunch() {
    if (!supported()) {
        m_log.asked("launch", {{"ignored", "unsupported"}});
        return;
    }
    // Launches reported before the prompt is created are logged but not counted, so they are not
    // made up for later.
    if (!m_created) {
        m_log.asked("launch", {{"ignored", "not created"}});
        return;
    }
    // Raised before it is logged, so the first launch counted appears as 1.
    m_log.asked("launch", {{"launches", ++m_launches}});
}

}  // namespace qp::services
