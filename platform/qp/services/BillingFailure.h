#pragma once
#include <string>

namespace qp::services {

// Why a store request did not succeed. UserCancelled is the player's own
// choice; the others are the store's.
enum class BillingResponse {
    UserCancelled,
    // Billing is not offered on this device or for this account.
    BillingUnavailable,
    // The service was not started, or has stopped; start it again.
    ServiceDisconnected,
    // The product id is not on sale.
    ItemUnavailable,
    // A consumable that is still owned cannot be bought again before it is consumed.
    ItemAlreadyOwned,
    ItemNotOwned,
    Error,
};

// "userCancelled", "billingUnavailable", ...
const char* billingResponseName(BillingResponse response);

// The record of every failure report. productId is empty for requests that
// name no product (details, owned items).
struct BillingFailure {
    std::string productId;
    BillingResponse response = BillingResponse::Error;
    std::string message;
};

}  // namespace qp::services
