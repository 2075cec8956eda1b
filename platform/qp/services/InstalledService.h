#pragma once
#include <memory>

namespace qp::services {

// The process-wide slot behind a service interface's instance() and
// install(): whatever was installed, else a stand-in made on first use and
// kept. Installing null drops the current one, so the next use makes a
// fresh stand-in (tests start each case that way).
template <class Service>
class InstalledService {
public:
    InstalledService() = delete;

    template <class StandIn>
    static Service& get() {
        auto& service = slot();
        if (!service) service = std::make_shared<StandIn>();
        return *service;
    }
    static void install(std::shared_ptr<Service> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<Service>& slot() {
        static std::shared_ptr<Service> service;
        return service;
    }
};

}  // namespace qp::services
