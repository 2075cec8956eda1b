#pragma once
#include <string>

#include "qp/services/MobileAnalyticsService.h"
#include "qp/services/ServiceLog.h"

namespace qp::services {

// Records in the service log the session's start and end and every event.
// Events outside a session, and a start while one is open, are logged as
// ignored; an end with no session open is logged as such and is harmless.
class LocalMobileAnalyticsService final : public MobileAnalyticsService {
public:
    LocalMobileAnalyticsService();

    void startSession(const std::string& sessionKey) override;
    void endSession() override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const Record& parameters) override;

    bool isSessionOpen() const { return m_session; }

private:
    ServiceLog m_log;
    bool m_session = false;
};

}  // namespace qp::services
