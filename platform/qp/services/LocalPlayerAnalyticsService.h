#pragma once
#include <string>

#include "qp/services/PlayerAnalyticsService.h"
#include "qp/services/ServiceLog.h"

namespace qp::services {

// Records in the service log the client's initialisation (the names of its
// options only, each value as "set" or "unset") and every event tracked.
// Events before the initialisation, and a second initialisation, are
// logged as ignored.
class LocalPlayerAnalyticsService final : public PlayerAnalyticsService {
public:
    LocalPlayerAnalyticsService();

    void init(const Record& options) override;
    void track(const std::string& eventType, const Record& properties) override;

    bool isInitialised() const { return m_initialised; }

private:
    ServiceLog m_log;
    bool m_initialised = false;
};

}  // namespace qp::services
