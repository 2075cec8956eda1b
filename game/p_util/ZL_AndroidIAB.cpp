/*
 * Sits between the game and the billing service: requests go down to the service, and its reports
 * come back up as events of this wrapper with its own record types. A ready service is asked for
 * product details, and each purchase report, good or bad, is followed by a listing of owned items.
 * Listeners credit the listed orders and call acknowledge, and only then are those orders
 * consumed. m_owned, m_acknowledged and m_consuming carry that state between reports.
 */
#include "p_util/ZL_AndroidIAB.h"

#include <algorithm>
#include <utility>

#include "p_util/ZL_IABInventory.h"
#include "p_util/ZL_IABItemDetails.h"
#include "p_util/ZL_IABPurchaseFailure.h"
#include "p_util/ZL_PurchaseKillPoint.h"
#include "qp/services/BillingService.h"

using qp::services::BillingFailure;
using qp::services::BillingService;
using qp::services::ProductDetails;
using qp::services::Purchase;

namespace {
std::shared_ptr<ZL_AndroidIAB>& slot() {
    static std::shared_ptr<ZL_AndroidIAB> instance;
    return instance;
}
}  // namespace

ZL_AndroidIAB& ZL_AndroidIAB::getInstance() {
    if (!slot()) {
        slot().reset(new ZL_AndroidIAB());
        // Done after construction because the listeners need a weak pointer to the wrapper, which
        // exists only once the slot owns it.
        slot()->setUp(slot());
    }
    return *slot();
}

void ZL_AndroidIAB::reset() { slot().reset(); }

ZL_AndroidIAB::ZL_AndroidIAB() = default;

void ZL_AndroidIAB::setUp(const std::weak_ptr<ZL_AndroidIAB>& self) {
    BillingService& service = BillingService::instance();
    // Leaves m_service unset, and the requests test for that and do nothing.
    if (!service.isSupported()) return;
    m_service = &service;
    listen(self, BillingService::SERVICE_READY, &ZL_AndroidIAB::onServiceReady);
    listen(self, BillingService::SERVICE_NOT_SUPPORTED, &ZL_AndroidIAB::onServiceNotSupported);
    listen(self, BillingService::ITEM_DETAILS_LOADED, &ZL_AndroidIAB::onItemDetailsLoaded);
    listen(self, BillingService::ITEM_DETAILS_FAILED, &ZL_AndroidIAB::onItemDetailsFailed);
    listen(self, BillingService::PURCHASE_SUCCEEDED, &ZL_AndroidIAB::onPurchaseSucceeded);
    listen(self, BillingService::PURCHASE_FAILED, &ZL_AndroidIAB::onPurchaseFailed);
    listen(self, BillingService::OWNED_ITEMS_LOADED, &ZL_AndroidIAB::onOwnedItemsLoaded);
    listen(self, BillingService::OWNED_ITEMS_FAILED, &ZL_AndroidIAB::onOwnedItemsFailed);
    listen(self, BillingService::CONSUME_SUCCEEDED, &ZL_AndroidIAB::onConsumeSucceeded);
    listen(self, BillingService::CONSUME_FAILED, &ZL_AndroidIAB::onConsumeFailed);
    isAvailable = true;
}

void ZL_AndroidIAB::listen(const std::weak_ptr<ZL_AndroidIAB>& self, const char* report,
                           void (ZL_AndroidIAB::*handler)(qp::Event&)) {
    // Weak: the service may outlive a wrapper that was reset, and its
    // listeners are never taken off.
    m_service->events().addEventListener(report, [self, handler](qp::Event& e) {
        // The locked pointer keeps the wrapper alive until the handler returns, even if a listener
        // calls reset meanwhile.
        if (auto wrapper = self.lock()) ((*wrapper).*handler)(e);
    });
}

void ZL_AndroidIAB::send(const char* type) { m_events->dispatchEventWith(type); }

template <class Record>
void ZL_AndroidIAB::send(const char* type, Record record) {
    m_events->dispatchEventWith(type, false, std::move(record));
}

// --- Requests

void ZL_AndroidIAB::startBillingService(const std::string& publicKey, const std::vector<std::string>& ids) {
    if (!m_service) return;
    m_publicKey = publicKey;
    // Only stored here. The details are requested when the service reports that it is ready.
    productIds = ids;
    m_service->start(m_publicKey);
}

void ZL_AndroidIAB::startBillingAgain() {
    if (m_service) m_service->start(m_publicKey);
}

bool ZL_AndroidIAB::isBillingRunning() const { return m_service && m_service->isRunning(); }

void ZL_AndroidIAB::loadProductIds(const std::vector<std::string>& ids) {
    if (!m_service) return;
    // loadProductAgain passes productIds itself, so this can be a self-assignment, which leaves
    // the list unchanged.
    productIds = ids;
    m_service->requestProductDetails(productIds);
}

void ZL_AndroidIAB::loadProductAgain() { loadProductIds(productIds); }

void ZL_AndroidIAB::loadInventory() {
    if (m_service) m_service->requestOwnedItems();
}

void ZL_AndroidIAB::purchaseItem(const std::string& id) {
    if (m_service) m_service->purchase(id);
}

// Asks without looking at acknowledgements or known products, unlike consumeAcknowledged.
void ZL_AndroidIAB::consumeItem(const std::string& id) {
    if (m_service) requestConsume(id);
}

void ZL_AndroidIAB::acknowledge(const std::string& orderId) {
    // An empty id is refused, since once stored it would match every owned order that has no id.
    if (!m_service || orderId.empty()) return;
    m_acknowledged.insert(orderId);
    // Inside the announcement the consumptions follow once every listener
    // has had its turn.
    if (!m_announcing) consumeAcknowledged();
}

void ZL_AndroidIAB::requestConsume(const std::string& productId) {
    // Marked before the call, so an answer that arrives during it finds the mark to erase.
    m_consuming.insert(productId);
    m_service->consume(productId);
}

bool ZL_AndroidIAB::isKnownProduct(const std::string& productId) const {
    return std::find(productIds.begin(), productIds.end(), productId) != productIds.end();
}

void ZL_AndroidIAB::consumeAcknowledged() {
    // An order is consumed only if it is acknowledged, its product is in productIds and no request
    // for that product is under way. Two orders of one product therefore go one at a time, the
    // second waiting for a later pass.
    for (const ZL_IABPurchase& order : m_owned)
        if (m_acknowledged.count(order.transactionID) && isKnownProduct(order.itemId) &&
            !m_consuming.count(order.itemId))
            requestConsume(order.itemId);
}

// --- Reports

void ZL_AndroidIAB::onServiceReady(qp::Event&) {
    // Set before the event is sent, so listeners already see the service as ready.
    serviceReady = true;
    send(SERVICE_READY);
    // Every ready report, also after a restart, asks for the details again.
    m_service->requestProductDetails(productIds);
}

void ZL_AndroidIAB::onServiceNotSupported(qp::Event&) { send(SERVICE_NOT_SUPPORTED); }

void ZL_AndroidIAB::onItemDetailsLoaded(qp::Event& e) {
    productLoaded = true;
    ZL_IABItemDetails record;
    if (const auto* details = e.dataAs<std::vector<ProductDetails>>()) {
        // Numbers the products from 0 in the order the service lists them.
        int32_t counter = 0;
        for (const ProductDetails& d : *details)
            record.products.push_back(ZL_IABProduct{d.productId, d.title, d.description, d.price, counter++});
    }
    // Copied first, because the send below moves the record away.
    purchaseObjects = record.products;
    send(ITEM_DETAILS_LOADED, std::move(record));
}

void ZL_AndroidIAB::onItemDetailsFailed(qp::Event&) { send(ITEM_DETAILS_FAILED); }

void ZL_AndroidIAB::onPurchaseSucceeded(qp::Event& e) {
    // Only the first purchase is announced from the report itself; the others reach listeners
    // through the listing.
    const auto* bought = e.dataAs<std::vector<Purchase>>();
    // A report naming no purchase says nothing to credit; the listing that
    // follows shows whatever was bought.
    if (bought && !bought->empty())
        send(PURCHASE_SUCCEEDED, ZL_IABPurchase{bought->front().productId, bought->front().orderId});
    loadInventory();
    ZL_PurchaseKillPoint::at("listingAsked");
}

void ZL_AndroidIAB::onPurchaseFailed(qp::Event& e) {
    const auto* failure = e.dataAs<BillingFailure>();
    // A report without details still goes out, with an empty product id.
    send(PURCHASE_FAILED, ZL_IABPurchaseFailure{failure ? failure->productId : std::string()});
    // Asked after a failure too, so orders that are still owned are announced, credited and
    // consumed.
    loadInventory();
}

void ZL_AndroidIAB::onOwnedItemsLoaded(qp::Event& e) {
    ZL_IABInventory record;
    if (const auto* owned = e.dataAs<std::vector<Purchase>>())
        for (const Purchase& p : *owned) {
            record.ids.push_back(p.productId);
            record.purchases.push_back(ZL_IABPurchase{p.productId, p.orderId});
        }
    // Replaces the previous listing, so orders no longer owned drop out. It must be taken before
    // the record is moved into the event.
    m_owned = record.purchases;
    // Consumption waits for the listeners: they credit, save and
    // acknowledge first, so a crash at any point leaves the order owned
    // or credited, never lost.
    m_announcing = true;
    send(INVENTORY_LOADED, std::move(record));
    // From here on acknowledge consumes at once, while acknowledgements made during the send are
    // handled by the call below.
    m_announcing = false;
    consumeAcknowledged();
}

void ZL_AndroidIAB::onOwnedItemsFailed(qp::Event&) { send(LOAD_INVENTORY_FAILED); }

void ZL_AndroidIAB::onConsumeSucceeded(qp::Event& e) {
    const auto* consumed = e.dataAs<Purchase>();
    ZL_IABPurchase record;
    if (consumed) {
        record = ZL_IABPurchase{consumed->productId, consumed->orderId};
        m_consuming.erase(consumed->productId);
        // Matched by order id, so another order of the same product stays listed. Once removed, a
        // late acknowledge of this order asks for nothing.
        std::erase_if(m_owned, [&](const ZL_IABPurchase& p) { return p.transactionID == consumed->orderId; });
    }
    send(CONSUME_SUCCEEDED, std::move(record));
}

void ZL_AndroidIAB::onConsumeFailed(qp::Event& e) {
    // Still owned: the next listing announces it and asks again.
    if (const auto* failure = e.dataAs<BillingFailure>()) m_consuming.erase(failure->productId);
    send(CONSUME_FAILED);
}
