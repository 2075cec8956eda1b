#pragma once
#include <memory>

#include "qp/services/RatePromptSetup.h"

namespace qp::services {

// The platform's rate-this-app prompt: created once, told of every launch,
// and alone in deciding when to show itself.
class RatePromptService {
public:
    RatePromptService() = default;
    RatePromptService(const RatePromptService&) = delete;
    RatePromptService& operator=(const RatePromptService&) = delete;
    virtual ~RatePromptService() = default;

    // The installed service, else a LocalRatePromptService made on first use.
    static RatePromptService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<RatePromptService> service);

    // Asked before anything else; without the prompt nothing else is called.
    virtual bool isSupported() const = 0;
    virtual void create(const RatePromptSetup& setup) = 0;
    virtual bool isCreated() const = 0;
    virtual void reportLaunch() = 0;
};

}  // namespace qp::services
