/*
 * Ties the billing interface to its process-wide slot, naming LocalBillingService here so that the
 * interface header need not include it.
 */
#include "qp/services/BillingService.h"

#include "qp/services/InstalledService.h"
#include "qp/services/LocalBillingService.h"

namespace qp::services {

BillingService& BillingService::instance() { return InstalledService<BillingService>::get<LocalBillingService>(); }

void BillingService::install(std::shared_ptr<BillingService> service) {
    InstalledService<BillingService>::install(std::move(service));
}

}  // namespace qp::services
