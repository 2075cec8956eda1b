#pragma once
#include "qp/services/ImmersiveModeService.h"
#include "qp/services/ServiceLog.h"

namespace qp::services {

// A desktop window has no system bars to hide: the facility is unsupported,
// and a request to enter it is logged as ignored.
class LocalImmersiveModeService final : public ImmersiveModeService {
public:
    LocalImmersiveModeService();

    bool isSupported() const override { return false; }
    bool enter() override;
    int width() const override { return 0; }
    int height() const override { return 0; }

private:
    ServiceLog m_log;
};

}  // namespace qp::services
