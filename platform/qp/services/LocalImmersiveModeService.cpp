/*
 * Binds the ImmersiveModeService interface to a local class that turns down every enter(): the
 * request is logged as ignored and the caller gets false, in keeping with isSupported().
 */
#include "qp/services/LocalImmersiveModeService.h"

#include "qp/services/InstalledService.h"

namespace qp::services {

ImmersiveModeService& ImmersiveModeService::instance() {
    return InstalledService<ImmersiveModeService>::get<LocalImmersiveModeService>();
}

void ImmersiveModeService::install(std::shared_ptr<ImmersiveModeService> service) {
    InstalledService<ImmersiveModeService>::install(std::move(service));
}

LocalImmersiveModeService::LocalImmersiveModeService() : m_log("immersiveMode") {}

bool LocalImmersiveModeService::enter() {
    m_log.asked("enter", {{"ignored", "unsupported"}});
    return false;
}

}  // namespace qp::services
