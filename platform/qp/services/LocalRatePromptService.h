#pragma once
#include "qp/services/RatePromptService.h"
#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"

namespace qp::services {

// A desktop has no store to rate the game in, so by default the prompt is
// unsupported. With the setting standin.ratePrompt.supported on (read at
// each use) it records in the service log the texts and numbers it is
// created with and every launch reported to it; it never shows itself.
// Requests it cannot take (unsupported, not created yet, created twice) are
// logged as ignored.
class LocalRatePromptService final : public RatePromptService {
public:
    LocalRatePromptService();

    bool isSupported() const override;
    void create(const RatePromptSetup& setup) override;
    bool isCreated() const override { return m_created; }
    void reportLaunch() override;

    // Launches reported since the prompt was created.
    int launchCount() const { return m_launches; }

private:
    bool supported() const { return m_config.flag("supported", false); }

    StandInConfig m_config;
    mutable ServiceLog m_log;
    bool m_created = false;
    int m_launches = 0;
};

}  // namespace qp::services
