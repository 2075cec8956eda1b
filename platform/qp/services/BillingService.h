#pragma once
#include <memory>
#include <string>
#include <vector>

#include "qp/events/EventDispatcher.h"
#include "qp/services/BillingFailure.h"
#include "qp/services/ProductDetails.h"
#include "qp/services/Purchase.h"

namespace qp::services {

// The store's billing service for consumable in-app products, as the game
// reaches it. Only isSupported() and isRunning() answer at once; every
// request is answered later, on a later frame and never inside the call,
// by one report on events():
//
//   SERVICE_READY          start() succeeded                 no data
//   SERVICE_NOT_SUPPORTED  billing cannot start here         no data
//   ITEM_DETAILS_LOADED    details of the known ids asked,   std::vector<ProductDetails>
//                          in the order asked (unknown ids
//                          are left out)
//   ITEM_DETAILS_FAILED                                      BillingFailure
//   PURCHASE_SUCCEEDED     the purchase just made, first     std::vector<Purchase>
//   PURCHASE_FAILED        also when the player cancelled    BillingFailure (productId set)
//   OWNED_ITEMS_LOADED     every owned, unconsumed purchase  std::vector<Purchase>
//   OWNED_ITEMS_FAILED                                       BillingFailure
//   CONSUME_SUCCEEDED      the purchase that was consumed    Purchase
//   CONSUME_FAILED                                           BillingFailure (productId set)
//
// Read the data with event.dataAs<T>(). Requests are not merged: each one
// gets its own report. A bought product stays owned until it is consumed,
// and cannot be bought again before that (ItemAlreadyOwned).
class BillingService {
public:
    static constexpr const char* SERVICE_READY = "serviceReady";
    static constexpr const char* SERVICE_NOT_SUPPORTED = "serviceNotSupported";
    static constexpr const char* ITEM_DETAILS_LOADED = "itemDetailsLoaded";
    static constexpr const char* ITEM_DETAILS_FAILED = "itemDetailsFailed";
    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";
    static constexpr const char* OWNED_ITEMS_LOADED = "ownedItemsLoaded";
    static constexpr const char* OWNED_ITEMS_FAILED = "ownedItemsFailed";
    static constexpr const char* CONSUME_SUCCEEDED = "consumeSucceeded";
    static constexpr const char* CONSUME_FAILED = "consumeFailed";

    BillingService() = default;
    BillingService(const BillingService&) = delete;
    BillingService& operator=(const BillingService&) = delete;
    virtual ~BillingService() = default;

    // The service the whole program uses: the one installed, else a
    // LocalBillingService made on first use (panels on the runtime's stage,
    // drawn without atlas pictures).
    static BillingService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<BillingService> service);

    // Whether billing exists on this device at all; asked before anything else.
    virtual bool isSupported() const = 0;
    // Starts (or restarts) the service. The licence key is a secret: it is
    // handed on, never logged or shown.
    virtual void start(const std::string& publicKey) = 0;
    // Whether the service is running now: true from a ready report until the
    // connection drops.
    virtual bool isRunning() const = 0;
    virtual void requestProductDetails(const std::vector<std::string>& productIds) = 0;
    virtual void requestOwnedItems() = 0;
    // Opens the store's purchase flow for one product id.
    virtual void purchase(const std::string& productId) = 0;
    // Consumes the owned purchase of that product id, so it can be bought again.
    virtual void consume(const std::string& productId) = 0;

    EventDispatcher& events() { return m_events; }

private:
    EventDispatcher m_events;
};

}  // namespace qp::services
