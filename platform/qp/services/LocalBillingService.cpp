/*
 * Plays the store on this machine: requests are logged, checked against the settings and, except
 * for start, the running state, then answered by a callback that AnswerScheduler runs on a later
 * frame. A purchase goes by way of a panel on the stage, whose answer comes back to answerPanel().
 * What is owned lives in m_owned, filled from the store file by the first ownedPurchases() call. A
 * purchase or consumption is written with saveOwned() before it is reported, and undone in memory
 * when that write fails.
 */
#include "qp/services/LocalBillingService.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Settings.h"
#include "qp/runtime/TestKillPoint.h"
#include "qp/services/ServiceSettings.h"
#include "qp/services/StorePurchasePanel.h"

namespace qp::services {

namespace {

// The price is held twice, as shown text and in millionths of the currency unit: $0.99 goes with
// 990000. Neither is derived from the other, so both must be changed together.
struct DefaultProduct {
    const char* id;
    const char* title;
    const char* description;
    const char* price;
    int64_t priceMicros;
};

// The store's own price texts, deliberately unlike the game's built-in
// defaults ("$ 0.99"), so a screen that shows the store's prices is seen to.
const DefaultProduct DEFAULT_PRODUCTS[] = {
    {"com.hobnet.quarvel.diamond01", "Pile of Diamonds", "10 Diamonds", "$0.99", 990000},
    {"com.hobnet.quarvel.diamond02", "Box of Diamonds", "35 Diamonds", "$2.99", 2990000},
    {"com.hobnet.quarvel.diamond03", "Bag of Diamonds", "150 Diamonds", "$9.99", 9990000},
    {"com.hobnet.quarvel.diamond04", "Sack of Diamonds", "350 Diamonds", "$19.99", 19990000},
    {"com.hobnet.quarvel.diamond05", "Pot of Diamonds", "1,000 Diamonds", "$49.99", 49990000},
    {"com.hobnet.quarvel.diamond06", "Chest of Diamonds", "2,500 Diamonds", "$99.99", 99990000},
    {"com.hobnet.quarvel.diamond04disc", "Sack of Diamonds 50% Off", "350 Diamonds at half price", "$9.99", 9990000},
    {"com.hobnet.quarvel.diamond05disc", "Pot of Diamonds 50% Off", "1,000 Diamonds at half price", "$24.99",
     24990000},
    {"com.hobnet.quarvel.diamond06disc", "Chest of Diamonds 50% Off", "2,500 Diamonds at half price", "$49.99",
     49990000},
};

const char* const PRODUCT_FIELDS[] = {"title", "description", "price", "currency", "priceMicros"};

ServiceLog::Fields purchaseFields(const Purchase& p) {
    return {{"productId", p.productId}, {"orderId", p.orderId}};
}

ServiceLog::Fields purchaseList(const std::vector<Purchase>& list) {
    auto out = ServiceLog::Fields::array();
    for (const Purchase& p : list) out.push_back(purchaseFields(p));
    return out;
}

}  // namespace

LocalBillingService::LocalBillingService(PanelHost host) : m_host(std::move(host)) {}

// Pending answers and the panel's callback capture this, so both are put out of reach before the
// members go.
LocalBillingService::~LocalBillingService() {
    m_answers.cancelAll();
    if (m_panel) m_panel->removeFromParent();
}

const std::vector<std::string>& LocalBillingService::defaultProductIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const DefaultProduct& d : DEFAULT_PRODUCTS) v.push_back(d.id);
        return v;
    }();
    return ids;
}

// Fills the fields from the built-in table first, then lets each setting replace its own field.
// Setting only the price of a default product keeps its title and its priceMicros; an id known
// only by a price setting gets USD and otherwise what ProductDetails starts with.
std::optional<ProductDetails> LocalBillingService::productFor(const std::string& productId) {
    StandInConfig product(std::string(SETTINGS_PREFIX) + "product." + productId + ".");
    ProductDetails out;
    out.productId = productId;
    out.currencyCode = "USD";
    bool known = false;
    for (const DefaultProduct& d : DEFAULT_PRODUCTS) {
        if (productId != d.id) continue;
        out.title = d.title;
        out.description = d.description;
        out.price = d.price;
        out.priceMicros = d.priceMicros;
        known = true;
    }
    for (const char* field : PRODUCT_FIELDS) known = known || product.has(field);
    if (!known) return std::nullopt;
    out.title = product.text("title", out.title);
    out.description = product.text("description", out.description);
    out.price = product.text("price", out.price);
    out.currencyCode = product.text("currency", out.currencyCode);
    out.priceMicros = settings().getInt64(product.prefix() + "priceMicros", out.priceMicros);
    return out;
}

std::string LocalBillingService::newOrderId() {
    std::random_device device;
    std::string id = "SIM.";
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the terminating zero. The padding keeps every id the same length: a
        // draw of 0x2A adds 0000002a.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

bool LocalBillingService::isSupported() const { return m_config.flag("available", true); }

// Availability comes first, so with billing switched off the answer is BillingUnavailable even
// after a successful start.
std::optional<std::pair<BillingResponse, std::string>> LocalBillingService::serviceProblem() const {
    if (!isSupported())
        return std::pair{BillingResponse::BillingUnavailable, std::string("billing is not available")};
    if (!m_running)
        return std::pair{BillingResponse::ServiceDisconnected, std::string("the billing service is not running")};
    return std::nullopt;
}

// The data is fixed now, before the delay; an answer that must reflect the state at its own moment
// schedules its own callback, as consume() does. The type is kept as a bare pointer, so it must be
// one of the BillingService constants and not the text of a temporary string.
void LocalBillingService::answerLater(const std::string& step, const char* type, std::any data, Fields fields) {
    m_answers.after(m_config.delay(step), [this, type, data = std::move(data), fields = std::move(fields)] {
        m_log.answered(type, fields);
        events().dispatchEventWith(type, false, data);
    });
}

void LocalBillingService::failLater(const std::string& step, const char* type, const std::string& productId,
                                    BillingResponse response, const std::string& message) {
    Fields fields = Fields::object();
    if (!productId.empty()) fields["productId"] = productId;
    fields["response"] = billingResponseName(response);
    fields["message"] = message;
    answerLater(step, type, BillingFailure{productId, response, message}, std::move(fields));
}

void LocalBillingService::start(const std::string& publicKey) {
    std::string mode = m_config.mode({"start"}, {"ready", "unsupported", "never"}, "ready");
    m_log.asked("start", {{"publicKey", ServiceSettings::describeCredential(publicKey)}, {"mode", mode}});
    if (mode == "never") return;
    // Decided at the request, so a setting changed during the delay does not alter this answer.
    // Until it comes, m_running keeps its old value: restarting a running service leaves it
    // serving requests meanwhile.
    const bool ready = isSupported() && mode == "ready";
    m_answers.after(m_config.delay("start"), [this, ready] {
        // Set before the event goes out, so that a listener can make its first request from inside
        // the ready report and have it served.
        m_running = ready;
        const char* type = ready ? SERVICE_READY : SERVICE_NOT_SUPPORTED;
        m_log.answered(type);
        events().dispatchEventWith(type);
    });
}

// No event is sent. Answers already scheduled still go out, and a start still pending can set the
// service running again.
void LocalBillingService::disconnect() {
    m_running = false;
    m_log.write("note", "disconnected");
}

void LocalBillingService::requestProductDetails(const std::vector<std::string>& productIds) {
    std::string mode = m_config.mode({"details"}, {"ok", "fail", "never"}, "ok");
    m_log.asked("details", {{"productIds", productIds}, {"mode", mode}});
    if (mode == "never") return;
    // Checked before the simulated failure, so a service that is not running reports
    // ServiceDisconnected even when the mode is fail.
    if (auto problem = serviceProblem())
        return failLater("details", ITEM_DETAILS_FAILED, "", problem->first, problem->second);
    if (mode == "fail")
        return failLater("details", ITEM_DETAILS_FAILED, "", BillingResponse::Error, "item details failed (simulated)");
    std::vector<ProductDetails> products;
    Fields listed = Fields::array();
    // Unknown ids are no failure: two ids of which one is on sale give a list of one, and unknown
    // ids alone give ITEM_DETAILS_LOADED with an empty list.
    for (const std::string& id : productIds) {
        if (auto p = productFor(id)) {
            products.push_back(*p);
            listed.push_back({{"productId", p->productId}, {"price", p->price}});
        }
    }
    answerLater("details", ITEM_DETAILS_LOADED, std::move(products), {{"products", listed}});
}

void LocalBillingService::requestOwnedItems() {
    std::string mode = m_config.mode({"owned"}, {"ok", "fail", "never"}, "ok");
    m_log.asked("owned", {{"mode", mode}});
    if (mode == "never") return;
    if (auto problem = serviceProblem())
        return failLater("owned", OWNED_ITEMS_FAILED, "", problem->first, problem->second);
    if (mode == "fail")
        return failLater("owned", OWNED_ITEMS_FAILED, "", BillingResponse::Error, "owned items failed (simulated)");
    // The listing is taken when it is answered, so it holds what was bought meanwhile.
    m_answers.after(m_config.delay("owned"), [this] {
        std::vector<Purchase> owned = ownedPurchases();
        m_log.answered(OWNED_ITEMS_LOADED, {{"purchases", purchaseList(owned)}});
        events().dispatchEventWith(OWNED_ITEMS_LOADED, false, owned);
    });
}

// Goes as far as putting the panel on the stage; answerPanel() does the rest. The checks that can
// refuse come before the panel is made, so a refused purchase shows nothing. The mode is read here
// and carried along, so a setting changed while the panel is up does not affect this purchase.
void LocalBillingService::purchase(const std::string& productId) {
    std::string mode = m_config.mode({"purchase"}, {"ok", "fail", "never", "unreported"}, "ok");
    m_log.asked("purchase", {{"productId", productId}, {"mode", mode}});
    if (mode == "never") return;
    auto fail = [&](BillingResponse response, const std::string& message) {
        failLater("purchase", PURCHASE_FAILED, productId, response, message);
    };
    if (auto problem = serviceProblem()) return fail(problem->first, problem->second);
    std::optional<ProductDetails> product = productFor(productId);
    if (!product) return fail(BillingResponse::ItemUnavailable, "no such product");
    const auto& owned = ownedPurchases();
    if (std::any_of(owned.begin(), owned.end(), [&](const Purchase& p) { return p.productId == productId; }))
        return fail(BillingResponse::ItemAlreadyOwned, "owned and not consumed yet");
    // A set m_panel marks a purchase in progress. Replacing it here would lose track of the first
    // panel while its request is unanswered.
    if (m_panel) return fail(BillingResponse::Error, "another purchase is in progress");
    Stage* stage = m_host.findStage();
    if (!stage) return fail(BillingResponse::Error, "no window to show the store in");

    m_panel = std::make_shared<StorePurchasePanel>(product->title, product->price, stage->stageWidth(),
                                                   stage->stageHeight(), m_host.findTexture("bg06_Box"));
    // In place before the panel is told to answer by itself and before the player can reach it.
    m_panel->setOnAnswer([this, productId, mode](bool buy) { answerPanel(productId, mode, buy); });
    std::string autoAnswer = m_config.mode({"panel.auto"}, {"off", "buy", "cancel"}, "off");
    if (autoAnswer != "off")
        m_panel->answerByItself(autoAnswer == "buy",
                                m_config.seconds("panel.autoDelay", StandInConfig::DEFAULT_DELAY));
    stage->addChild(m_panel);
    m_log.write("shown", "purchasePanel",
                {{"productId", productId}, {"message", m_panel->message()}, {"auto", autoAnswer}});
}

// Turns the panel's answer into a report. The panel is closed whatever the answer, so the next
// purchase is not refused as one in progress. A purchase that cannot be written is taken out again
// and reported as failed.
void LocalBillingService::answerPanel(const std::string& productId, const std::string& mode, bool buy) {
    closePanel();
    m_log.write("panel", buy ? "buy" : "cancel", {{"productId", productId}});
    auto fail = [&](BillingResponse response, const std::string& message) {
        failLater("purchase", PURCHASE_FAILED, productId, response, message);
    };
    if (!buy) return fail(BillingResponse::UserCancelled, "cancelled by the user");
    if (mode == "fail") return fail(BillingResponse::Error, "payment declined (simulated)");

    Purchase bought{productId, newOrderId(), clock().wallMillis()};
    // Called only to have the file read before the purchase is added: loading clears m_owned, so a
    // first load after this point would drop it.
    ownedPurchases();
    m_owned.push_back(bought);
    std::string err;
    if (!saveOwned(&err)) {
        m_owned.pop_back();
        return fail(BillingResponse::Error, "the purchase could not be recorded: " + err);
    }
    // The purchase is already on file here, so it turns up in the next owned items answer although
    // no success was reported.
    if (mode == "unreported") {
        m_log.write("held", PURCHASE_SUCCEEDED, purchaseFields(bought));
        return;
    }
    answerLater("purchase", PURCHASE_SUCCEEDED, std::vector<Purchase>{bought}, purchaseFields(bought));
}

void LocalBillingService::closePanel() {
    if (!m_panel) return;
    m_panel->removeFromParent();
    m_panel.reset();
}

void LocalBillingService::consume(const std::string& productId) {
    std::string mode = m_config.mode({"consume"}, {"ok", "fail", "never"}, "ok");
    m_log.asked("consume", {{"productId", productId}, {"mode", mode}});
    if (mode == "never") return;
    if (auto problem = serviceProblem())
        return failLater("consume", CONSUME_FAILED, productId, problem->first, problem->second);
    if (mode == "fail")
        return failLater("consume", CONSUME_FAILED, productId, BillingResponse::Error,
                         "consumption failed (simulated)");
    // Decided when answered: the item is owned, or not, at that moment.
    m_answers.after(m_config.delay("consume"), [this, productId] {
        // Reports at once instead of through failLater(), which would wait out the step's delay a
        // second time.
        auto fail = [&](BillingResponse response, const std::string& message) {
            Fields fields{
                {"productId", productId}, {"response", billingResponseName(response)}, {"message", message}};
            m_log.answered(CONSUME_FAILED, fields);
            events().dispatchEventWith(CONSUME_FAILED, false, BillingFailure{productId, response, message});
        };
        ownedPurchases();
        auto it = std::find_if(m_owned.begin(), m_owned.end(),
                               [&](const Purchase& p) { return p.productId == productId; });
        if (it == m_owned.end()) return fail(BillingResponse::ItemNotOwned, "not owned");
        // Taken before the erase, which invalidates the iterator. If the write fails, the purchase
        // returns to its old place: the second of three goes back in at index 1, between the same
        // neighbours.
        const auto index = it - m_owned.begin();
        Purchase consumed = *it;
        m_owned.erase(it);
        std::string err;
        if (!saveOwned(&err)) {
            m_owned.insert(m_owned.begin() + index, consumed);
            return fail(BillingResponse::Error, "the consumption could not be recorded: " + err);
        }
        // Test-only: a crash test may stop the process once the consumption
        // is recorded and before it is reported.
        testKillPoint(PURCHASE_KILL_SETTING, "purchase", "consumed");
        m_log.answered(CONSUME_SUCCEEDED, purchaseFields(consumed));
        events().dispatchEventWith(CONSUME_SUCCEEDED, false, consumed);
    });
}

const std::vector<Purchase>& LocalBillingService::ownedPurchases() {
    if (!m_storeTried) loadOwned();
    return m_owned;
}

// Tried once per instance, since the flag is set before the outcome is known. If the store cannot
// be opened, the list stays empty and saveOwned() fails, so a purchase is then reported as failed.
bool LocalBillingService::loadOwned() {
    m_storeTried = true;
    std::string err;
    m_store = LocalStore::openInDataDir(STORE_NAME, &err);
    if (!m_store) {
        logError("billing stand-in: " + err);
        return false;
    }
    m_owned.clear();
    const auto& tree = m_store->data();
    if (!tree.contains("owned") || !tree["owned"].is_array()) return true;
    for (const auto& entry : tree["owned"]) {
        // An entry without both ids as text is skipped and the rest still load. The next save
        // writes the list without it.
        if (!entry.is_object() || !entry.contains("productId") || !entry["productId"].is_string() ||
            !entry.contains("orderId") || !entry["orderId"].is_string())
            continue;
        Purchase p;
        p.productId = entry["productId"].get<std::string>();
        p.orderId = entry["orderId"].get<std::string>();
        if (entry.contains("purchaseTime") && entry["purchaseTime"].is_number_integer())
            p.purchaseTimeMs = entry["purchaseTime"].get<int64_t>();
        m_owned.push_back(p);
    }
    return true;
}

bool LocalBillingService::saveOwned(std::string* err) {
    if (!m_store) {
        if (err) *err = "no store file";
        return false;
    }
    auto owned = LocalStore::Tree::array();
    for (const Purchase& p : m_owned)
        owned.push_back({{"productId", p.productId}, {"orderId", p.orderId}, {"purchaseTime", p.purchaseTimeMs}});
    // Replaces the whole list with m_owned and leaves other keys of the tree alone, so callers
    // change m_owned first and then save.
    m_store->data()["owned"] = owned;
    return m_store->flush(err);
}

}  // namespace qp::services
