/*
 * Ties the process-wide access to the rewarded advertisement service to InstalledService, naming
 * LocalRewardedAdService as the default type.
 */
#include "qp/services/RewardedAdService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/LocalRewardedAdService.h"

namespace qp::services {

RewardedAdService& RewardedAdService::instance() {
    return InstalledService<RewardedAdService>::get<LocalRewardedAdService>();
}

void RewardedAdService::install(std::shared_ptr<RewardedAdService> service) {
    InstalledService<RewardedAdService>::install(std::move(service));
}

}  // namespace qp::services
