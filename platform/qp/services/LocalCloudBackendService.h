#pragma once
#include <string>

#include "qp/services/CloudBackendService.h"
#include "qp/services/ServiceLog.h"

namespace qp::services {

// Records in the service log the backend's start and every entry of its
// event log. Entries before the start, and a second start, are logged as
// ignored.
class LocalCloudBackendService final : public CloudBackendService {
public:
    LocalCloudBackendService();

    void start(const std::string& gameId, const std::string& gameKey, const std::string& version) override;
    void logInfo(const std::string& text) override;
    void logEvent(const std::string& name) override;

    bool isStarted() const { return m_started; }

private:
    ServiceLog m_log;
    bool m_started = false;
};

}  // namespace qp::services
