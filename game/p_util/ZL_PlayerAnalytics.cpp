/*
 * Initialises the player-analytics client once per wrapper and hands that client out on request.
 */
#include "p_util/ZL_PlayerAnalytics.h"

#include <memory>

#include "qp/services/ServiceSettings.h"

namespace {
std::unique_ptr<ZL_PlayerAnalytics>& slot() {
    static std::unique_ptr<ZL_PlayerAnalytics> instance;
    return instance;
}
}  // namespace

ZL_PlayerAnalytics& ZL_PlayerAnalytics::getInstance() {
    if (!slot()) slot().reset(new ZL_PlayerAnalytics());
    return *slot();
}

// Destroys the wrapper, so a reference obtained earlier from getInstance() dangles afterwards.
void ZL_PlayerAnalytics::reset() { slot().reset(); }

ZL_PlayerAnalytics::ZL_PlayerAnalytics() {
    using qp::services::PlayerAnalyticsService;
    // client() does not go through the slot, which is still empty while this constructor runs.
    client().init({{PlayerAnalyticsService::TOKEN, qp::services::ServiceSettings::playerProjectToken()}});
}

qp::services::PlayerAnalyticsService& ZL_PlayerAnalytics::client() const {
    return qp::services::PlayerAnalyticsService::instance();
}
