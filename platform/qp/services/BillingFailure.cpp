/*
 * Gives each store response the fixed word that stands for it in the billing log.
 */
#include "qp/services/BillingFailure.h"

namespace qp::services {

const char* billingResponseName(BillingResponse response) {
    switch (response) {
        case BillingResponse::UserCancelled: return "userCancelled";
        case BillingResponse::BillingUnavailable: return "billingUnavailable";
        case BillingResponse::ServiceDisconnected: return "serviceDisconnected";
        case BillingResponse::ItemUnavailable: return "itemUnavailable";
        case BillingResponse::ItemAlreadyOwned: return "itemAlreadyOwned";
        case BillingResponse::ItemNotOwned: return "itemNotOwned";
        case BillingResponse::Error: return "error";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which then reads as
    // a plain error.
    return "error";
}

}  // namespace qp::services
