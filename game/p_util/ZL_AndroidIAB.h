#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "p_util/ZL_IABProduct.h"
#include "p_util/ZL_IABPurchase.h"
#include "qp/events/EventDispatcher.h"

namespace qp::services {
class BillingService;
}

// The game's one way to the store's billing service for its consumable
// diamond packs. It turns each report of the service into an event of its
// own on events(), carrying a small plain record (read with
// event.dataAs<T>()):
//
//   SERVICE_READY          "serviceReady"          no record
//   SERVICE_NOT_SUPPORTED  "serviceNotSupported"   no record
//   ITEM_DETAILS_LOADED    "itemDetailsLoaded"     ZL_IABItemDetails {products}
//   ITEM_DETAILS_FAILED    "itemDetailsFailed"     no record
//   PURCHASE_SUCCEEDED     "purchaseSucceeded"     ZL_IABPurchase {itemId, transactionID}
//   PURCHASE_FAILED        "purchaseFailed"        ZL_IABPurchaseFailure {productID}
//   INVENTORY_LOADED       "inventoryLoaded"       ZL_IABInventory {ids, purchases}
//   LOAD_INVENTORY_FAILED  "loadInventoryFailed"   no record
//   CONSUME_SUCCEEDED      "consumeSucceeded"      ZL_IABPurchase {itemId, transactionID}
//   CONSUME_FAILED         "consumeFailed"         no record
//
// Every outcome arrives later, between frames, never inside the call that
// asked. After each purchase result, success or failure, the wrapper asks
// for the owned-items listing itself, after the listeners of the result
// have run.
//
// Crediting: a paid purchase must be credited exactly once whatever the
// moment the app dies, so nothing is consumed that the game has not
// credited and saved. "inventoryLoaded" announces every owned order with
// its order id; a listener that has credited an order and saved its id in
// its ledger (or finds it there from an earlier run) calls
// acknowledge(orderId). Once the listeners have returned, the wrapper asks
// the store to consume each acknowledged order of one of `productIds`
// listed; an order nobody acknowledged stays owned and is announced again
// by the next listing, in this run or the next one. A failed consumption is
// asked again at the next listing that still lists the order, with no new
// acknowledgement needed; an acknowledgement given outside a listing
// consumes at once when the last listing held the order. Only one
// consumption per product is asked at a time: the store consumes by product
// id, and a second request could otherwise consume a newer purchase of the
// same pack before it is credited.
class ZL_AndroidIAB {
public:
    static constexpr const char* SERVICE_READY = "serviceReady";
    static constexpr const char* SERVICE_NOT_SUPPORTED = "serviceNotSupported";
    static constexpr const char* ITEM_DETAILS_LOADED = "itemDetailsLoaded";
    static constexpr const char* ITEM_DETAILS_FAILED = "itemDetailsFailed";
    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";
    static constexpr const char* INVENTORY_LOADED = "inventoryLoaded";
    static constexpr const char* LOAD_INVENTORY_FAILED = "loadInventoryFailed";
    static constexpr const char* CONSUME_SUCCEEDED = "consumeSucceeded";
    static constexpr const char* CONSUME_FAILED = "consumeFailed";

    // The one instance; the first call makes it and sets it up on
    // qp::services::BillingService::instance(). Where billing is not
    // supported on the device it stops there: isAvailable stays false, the
    // service hears nothing from it and every operation below does nothing.
    static ZL_AndroidIAB& getInstance();
    // Forgets the instance, so the next getInstance() sets up anew on the
    // service installed then (tests; a restart of the app). The old one's
    // listeners stay on its service but do nothing any more.
    static void reset();

    ZL_AndroidIAB(const ZL_AndroidIAB&) = delete;
    ZL_AndroidIAB& operator=(const ZL_AndroidIAB&) = delete;

    // Listeners of the events above register here.
    qp::EventDispatcher& events() { return *m_events; }

    void startBillingService(const std::string& publicKey, const std::vector<std::string>& productIds);
    void startBillingAgain();
    // Asks the service now; the live test before a purchase.
    bool isBillingRunning() const;
    void loadProductIds(const std::vector<std::string>& ids);
    void loadProductAgain();
    void loadInventory();
    void purchaseItem(const std::string& id);
    // Consumes the owned product straight away, acknowledged or not.
    void consumeItem(const std::string& id);
    // The order has been credited and saved: it may be consumed (see above).
    void acknowledge(const std::string& orderId);

    // Null until the first details report; replaced whole by each one.
    std::optional<std::vector<ZL_IABProduct>> purchaseObjects;
    // None of the flags ever goes back to false.
    bool productLoaded = false;
    bool isAvailable = false;
    bool serviceReady = false;
    // The products whose details are asked, and the only ones consumed.
    std::vector<std::string> productIds;

private:
    ZL_AndroidIAB();
    void setUp(const std::weak_ptr<ZL_AndroidIAB>& self);
    void listen(const std::weak_ptr<ZL_AndroidIAB>& self, const char* report, void (ZL_AndroidIAB::*handler)(qp::Event&));
    void send(const char* type);
    template <class Record>
    void send(const char* type, Record record);

    void onServiceReady(qp::Event&);
    void onServiceNotSupported(qp::Event&);
    void onItemDetailsLoaded(qp::Event& e);
    void onItemDetailsFailed(qp::Event&);
    void onPurchaseSucceeded(qp::Event& e);
    void onPurchaseFailed(qp::Event& e);
    void onOwnedItemsLoaded(qp::Event& e);
    void onOwnedItemsFailed(qp::Event&);
    void onConsumeSucceeded(qp::Event& e);
    void onConsumeFailed(qp::Event& e);

    // Asks to consume every acknowledged order of the last listing that is
    // one of productIds and has no consumption of its product under way.
    void consumeAcknowledged();
    void requestConsume(const std::string& productId);
    bool isKnownProduct(const std::string& productId) const;

    qp::services::BillingService* m_service = nullptr;
    std::shared_ptr<qp::EventDispatcher> m_events = std::make_shared<qp::EventDispatcher>();
    std::string m_publicKey;
    // Order ids that a listener has credited and saved.
    std::set<std::string> m_acknowledged;
    // The owned orders of the last listing, in its order, less those
    // consumed since.
    std::vector<ZL_IABPurchase> m_owned;
    // Products with a consumption asked and not answered yet.
    std::set<std::string> m_consuming;
    bool m_announcing = false;
};
