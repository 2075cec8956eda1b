#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_IABInventory.h"
#include "p_util/ZL_IABItemDetails.h"
#include "p_util/ZL_IABPurchase.h"
#include "p_util/ZL_IABPurchaseFailure.h"
#include "game/StandInTest.h"
#include "qp/runtime/Settings.h"
#include "qp/storage/DataDir.h"
#include "qp/services/LocalBillingService.h"

namespace {

using qp::services::BillingService;
using qp::services::LocalBillingService;
using qp::services::Purchase;

const std::string PILE = "com.hobnet.quarvel.diamond01";
const std::string BOX = "com.hobnet.quarvel.diamond02";
const std::string BAG = "com.hobnet.quarvel.diamond03";
// On sale in the store, but none of the game's products.
const std::string GEM = "com.other.gem";

// launch() puts the recording listener on these types, so an event type left out of this list
// would go unnoticed in the expected logs.
const char* const EVENTS[] = {
    ZL_AndroidIAB::SERVICE_READY,        ZL_AndroidIAB::SERVICE_NOT_SUPPORTED, ZL_AndroidIAB::ITEM_DETAILS_LOADED,
    ZL_AndroidIAB::ITEM_DETAILS_FAILED,  ZL_AndroidIAB::PURCHASE_SUCCEEDED,    ZL_AndroidIAB::PURCHASE_FAILED,
    ZL_AndroidIAB::INVENTORY_LOADED,     ZL_AndroidIAB::LOAD_INVENTORY_FAILED, ZL_AndroidIAB::CONSUME_SUCCEEDED,
    ZL_AndroidIAB::CONSUME_FAILED,
};

// With no dot in the id, rfind gives npos, and npos + 1 wraps to 0, so the id comes back whole; an
// empty id stays empty.
std::string shortId(const std::string& id) { return id.substr(id.rfind('.') + 1); }

// An event as a short line: its type and the product ids it carries
// ("purchaseSucceeded diamond01", "inventoryLoaded [diamond01 gem]").
std::string describe(const qp::Event& e) {
    // The payload decides what follows the type, so an event carrying none of these four is just
    // its type, as "consumeFailed" is.
    std::string out = e.type();
    if (auto* p = e.dataAs<ZL_IABPurchase>()) out += " " + shortId(p->itemId);
    if (auto* f = e.dataAs<ZL_IABPurchaseFailure>()) out += " " + shortId(f->productID);
    if (auto* d = e.dataAs<ZL_IABItemDetails>()) out += " n=" + std::to_string(d->products.size());
    if (auto* inv = e.dataAs<ZL_IABInventory>()) {
        out += " [";
        // The space goes before every id but the first, so an empty inventory reads "[]" and two
        // ids read "[diamond01 gem]".
        for (size_t i = 0; i < inv->ids.size(); ++i) out += (i ? " " : "") + shortId(inv->ids[i]);
        out += "]";
    }
    return out;
}

// The wrapper on a billing stand-in that draws on a stage of its own, with
// frames run by hand as the runtime runs them. `credit` plays the premium
// screen: it sees each announced order and says whether to acknowledge it,
// noting how many consumptions the store had been asked for by then.
class AndroidIAB : public qtest::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // The wrapper outlives a single test, so state left by an earlier one has to be dropped
        // before this one begins.
        ZL_AndroidIAB::reset();
    }
    void TearDown() override {
        // Taken down in the reverse of the order used at launch: the wrapper first, then the
        // service under it, and last the base fixture that owns the stage.
        ZL_AndroidIAB::reset();
        BillingService::install(nullptr);
        StandInTest::TearDown();
    }

    // As the app starts: a new stand-in reading what is owned from its file,
    // and a new wrapper set up on it.
    ZL_AndroidIAB& launch() {
        // The old wrapper goes before its service is replaced. Stored listings go too, so that an
        // empty `announced` means nothing was listed since this launch.
        ZL_AndroidIAB::reset();
        announced.clear();
        qp::services::PanelHost host;
        host.stage = [this] { return stage.get(); };
        auto service = std::make_shared<LocalBillingService>(host);
        store = service.get();
        BillingService::install(service);
        // This must come after install(): the wrapper hooks on to the installed service as it is
        // created, and the first test looks for its listeners straight after launch().
        ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
        for (const char* type : EVENTS)
            iab.events().addEventListener(type, [this](qp::Event& e) { heard.push_back(describe(e)); });
        iab.events().addEventListener(ZL_AndroidIAB::INVENTORY_LOADED, [this](qp::Event& e) {
            const auto* inv = e.dataAs<ZL_IABInventory>();
            // A failed ASSERT here leaves only this listener, not the test that is running, which
            // goes on with `announced` unchanged.
            ASSERT_NE(inv, nullptr);
            ASSERT_EQ(inv->ids.size(), inv->purchases.size());
            announced = inv->purchases;
            // Counted before the loop below acknowledges anything, so a consumption already in the
            // count was asked for ahead of this listener's chance to credit the order.
            consumesAskedWhenAnnounced = consumesAsked().size();
            for (const ZL_IABPurchase& p : inv->purchases)
                if (credit && credit(p)) ZL_AndroidIAB::getInstance().acknowledge(p.transactionID);
        });
        return iab;
    }
    ZL_AndroidIAB& launchStarted() {
        ZL_AndroidIAB& iab = launch();
        iab.startBillingService("KEY", LocalBillingService::defaultProductIds());
        // Takes the two start events out of the record, so a test's next settle() shows only its
        // own. Settings that make the start or the details fail must therefore be set after this
        // call, or this check fails.
        EXPECT_EQ(settle(), (Log{"serviceReady", "itemDetailsLoaded n=9"}));
        return iab;
    }
    // Buys one product, the store's panel answering by itself; what is heard.
    Log buy(const std::string& id) {
        set("panel.auto", "buy");
        // The automatic answer stays set after this returns, so later purchases on the same
        // settings are bought without a panel tap as well.
        ZL_AndroidIAB::getInstance().purchaseItem(id);
        return settle();
    }

    void set(const std::string& key, const std::string& value) { qp::settings().set("standin.billing." + key, value); }
    // The products whose consumption the store was asked for, in order.
    Log consumesAsked() const { return asked("consume"); }
    Log asked(const std::string& request) const {
        Log out;
        for (const auto& line : logLines("billing"))
            if (line.value("asked", "") == request) out.push_back(shortId(line.value("productId", "")));
        return out;
    }
    Log owned() {
        Log out;
        for (const Purchase& p : store->ownedPurchases()) out.push_back(shortId(p.productId));
        return out;
    }
    std::string ownedOrder(const std::string& id) {
        for (const Purchase& p : store->ownedPurchases())
            if (p.productId == id) return p.orderId;
        // An empty order id means that the product is not owned.
        return {};
    }

    // Not owned here: the installed service is held by BillingService, and launch() points this at
    // the new one.
    LocalBillingService* store = nullptr;
    // Looked up at each announcement, so a test may change it after launching. Unset, it
    // acknowledges nothing; launch() does not clear it.
    std::function<bool(const ZL_IABPurchase&)> credit;
    // The latest listing only, since each one overwrites the last. A failed listing leaves it as
    // it was.
    std::vector<ZL_IABPurchase> announced;
    size_t consumesAskedWhenAnnounced = 0;
};

TEST_F(AndroidIAB, SetsUpOnlyWhereTheDeviceHasBilling) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "billing" : "no billing");
        // A directory for each case keeps their logs apart; the second case needs an empty log to
        // show that no request reached the store.
        ASSERT_TRUE(qp::setDataDir(m_dir + (available ? "/with" : "/without")));
        set("available", available ? "true" : "false");
        ZL_AndroidIAB& iab = launch();
        EXPECT_EQ(&iab, &ZL_AndroidIAB::getInstance());
        EXPECT_EQ(iab.isAvailable, available);
        for (const char* report :
             {BillingService::SERVICE_READY, BillingService::SERVICE_NOT_SUPPORTED, BillingService::ITEM_DETAILS_LOADED,
              BillingService::ITEM_DETAILS_FAILED, BillingService::PURCHASE_SUCCEEDED, BillingService::PURCHASE_FAILED,
              BillingService::OWNED_ITEMS_LOADED, BillingService::OWNED_ITEMS_FAILED,
              BillingService::CONSUME_SUCCEEDED, BillingService::CONSUME_FAILED})
            EXPECT_EQ(store->events().hasEventListener(report), available) << report;
        if (available) continue;
        // A caller that forgets to test isAvailable reaches nothing.
        iab.startBillingService("KEY", {PILE});
        // This and the calls below must be harmless without a service: no event, no logged
        // request, and no product ids remembered from the arguments.
        iab.startBillingAgain();
        iab.loadProductIds({PILE});
        iab.loadInventory();
        iab.purchaseItem(PILE);
        iab.consumeItem(PILE);
        iab.acknowledge("SIM.0");
        EXPECT_FALSE(iab.isBillingRunning());
        EXPECT_EQ(settle(), Log{});
        EXPECT_TRUE(logLines("billing").empty());
        EXPECT_TRUE(iab.productIds.empty());
    }
}

TEST_F(AndroidIAB, StartAnswersOnALaterFrameInEachMode) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        Log expected;
        bool ready, loaded;
    };
    const Case cases[] = {
        {"ready", {}, {"serviceReady", "itemDetailsLoaded n=9"}, true, true},
        {"unsupported", {{"start", "unsupported"}}, {"serviceNotSupported"}, false, false},
        {"details fail", {{"details", "fail"}}, {"serviceReady", "itemDetailsFailed"}, true, false},
        {"never answered", {{"start", "never"}}, {}, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qp::setDataDir(m_dir + "/case" + std::to_string(++n)));
        // Drops the previous row's settings, so a failure mode set there cannot leak into this
        // one.
        qp::settings().clear();
        for (auto& [k, v] : c.settings) set(k, v);
        ZL_AndroidIAB& iab = launch();
        iab.startBillingService("KEY", LocalBillingService::defaultProductIds());
        // Runs one frame with no time passing. An answer given within the call or in this frame
        // would show in `heard` and fail the check; settle() then lets the answers through.
        frame(0);
        EXPECT_EQ(heard, Log{}) << "answered inside the frame of the call";
        EXPECT_EQ(settle(), c.expected);
        EXPECT_EQ(iab.serviceReady, c.ready);
        // Readiness and loaded details are separate: in the "details fail" row billing runs
        // although no product list arrived.
        EXPECT_EQ(iab.isBillingRunning(), c.ready);
        EXPECT_EQ(iab.productLoaded, c.loaded);
        // The list has no value at all until details have loaded. Being an ASSERT, this also
        // guards the dereference further down.
        ASSERT_EQ(iab.purchaseObjects.has_value(), c.loaded);
        if (!c.loaded) continue;
        const auto& products = *iab.purchaseObjects;
        ASSERT_EQ(products.size(), 9u);
        for (size_t i = 0; i < products.size(); ++i) {
            EXPECT_EQ(products[i].id, LocalBillingService::defaultProductIds()[i]);
            // The counter is the product's place in the requested list, from 0 to 8 here.
            EXPECT_EQ(products[i].counter, static_cast<int32_t>(i));
        }
        EXPECT_EQ(products[0], (ZL_IABProduct{PILE, "Pile of Diamonds", "10 Diamonds", "$0.99", 0}));
    }
}

TEST_F(AndroidIAB, EachDetailsReportReplacesTheProductListWhole) {
    ZL_AndroidIAB& iab = launchStarted();
    std::vector<ZL_IABProduct> carried;
    iab.events().addEventListener(ZL_AndroidIAB::ITEM_DETAILS_LOADED,
                                  [&](qp::Event& e) { carried = e.dataAs<ZL_IABItemDetails>()->products; });
    // Two ids in an order unlike the default one, so a merge with the nine loaded before, or a
    // list kept in the old order, would show. The counters start again: the bag gets 0 and the
    // pile 1.
    iab.loadProductIds({BAG, PILE});
    EXPECT_EQ(settle(), Log{"itemDetailsLoaded n=2"});
    EXPECT_EQ(iab.productIds, (std::vector<std::string>{BAG, PILE}));
    ASSERT_EQ(iab.purchaseObjects->size(), 2u);
    EXPECT_EQ((*iab.purchaseObjects)[0].id, BAG);
    EXPECT_EQ((*iab.purchaseObjects)[0].counter, 0);
    EXPECT_EQ((*iab.purchaseObjects)[1].id, PILE);
    EXPECT_EQ((*iab.purchaseObjects)[1].counter, 1);
    EXPECT_EQ(carried, *iab.purchaseObjects);

    // A failed report keeps what the last good one brought.
    set("details", "fail");
    iab.loadProductAgain();
    EXPECT_EQ(settle(), Log{"itemDetailsFailed"});
    EXPECT_EQ(iab.purchaseObjects->size(), 2u);
    EXPECT_TRUE(iab.productLoaded);
}

TEST_F(AndroidIAB, ARestartWithTheRememberedKeyAsksForTheDetailsAgain) {
    ZL_AndroidIAB& iab = launchStarted();
    // Cutting the connection tells the two flags apart: isBillingRunning() follows the live
    // connection, while serviceReady stays true.
    store->disconnect();
    EXPECT_FALSE(iab.isBillingRunning());
    EXPECT_TRUE(iab.serviceReady) << "only records that it was ready once";
    iab.startBillingAgain();
    EXPECT_EQ(settle(), (Log{"serviceReady", "itemDetailsLoaded n=9"}));
    EXPECT_TRUE(iab.isBillingRunning());
    Log keys;
    for (const auto& line : logLines("billing"))
        if (line.value("asked", "") == "start") keys.push_back(line.value("publicKey", ""));
    // The log holds "set" where a key was passed, not the key itself. The second entry shows that
    // the restart supplied one without being given it again.
    EXPECT_EQ(keys, (Log{"set", "set"}));
}

TEST_F(AndroidIAB, EveryPurchaseResultIsHeardBeforeTheListingItAsksFor) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        Log expected;
        Log ownedAfter;
    };
    const Case cases[] = {
        {"bought", {{"panel.auto", "buy"}}, {"purchaseSucceeded diamond01", "inventoryLoaded [diamond01]"},
         {"diamond01"}},
        {"cancelled", {{"panel.auto", "cancel"}}, {"purchaseFailed diamond01", "inventoryLoaded []"}, {}},
        {"declined", {{"panel.auto", "buy"}, {"purchase", "fail"}}, {"purchaseFailed diamond01", "inventoryLoaded []"},
         {}},
        {"bought, listing fails", {{"panel.auto", "buy"}, {"owned", "fail"}},
         {"purchaseSucceeded diamond01", "loadInventoryFailed"}, {"diamond01"}},
        {"never answered", {{"panel.auto", "buy"}, {"purchase", "never"}}, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qp::setDataDir(m_dir + "/case" + std::to_string(++n)));
        qp::settings().clear();
        ZL_AndroidIAB& iab = launchStarted();
        std::string transaction;
        std::vector<size_t> listingsAskedAtResult;
        for (const char* type : {ZL_AndroidIAB::PURCHASE_SUCCEEDED, ZL_AndroidIAB::PURCHASE_FAILED})
            iab.events().addEventListener(type, [&](qp::Event& e) {
                // Notes how many listings the store had been asked for when the result was heard.
                // A single 0 afterwards means one result, heard before the wrapper asked for its
                // listing.
                listingsAskedAtResult.push_back(asked("owned").size());
                if (auto* p = e.dataAs<ZL_IABPurchase>()) transaction = p->transactionID;
            });
        // Applied only now because launchStarted() needs an undisturbed start.
        for (auto& [k, v] : c.settings) set(k, v);
        iab.purchaseItem(PILE);
        frame(0);
        EXPECT_EQ(heard, Log{});
        EXPECT_EQ(settle(), c.expected);
        EXPECT_EQ(owned(), c.ownedAfter);
        // Without a purchase result there is nothing to trigger a listing, so none may have been
        // asked for.
        if (c.expected.empty()) {
            EXPECT_TRUE(asked("owned").empty());
            continue;
        }
        EXPECT_EQ(listingsAskedAtResult, std::vector<size_t>{0});
        EXPECT_EQ(asked("owned").size(), 1u);
        if (c.ownedAfter.empty()) continue;
        EXPECT_TRUE(std::regex_match(transaction, std::regex("SIM\\.[0-9a-f]{32}"))) << transaction;
        EXPECT_EQ(transaction, ownedOrder(PILE));
        // In the "listing fails" row nothing was announced, and launch() had emptied the list, so
        // there is no order to compare.
        if (!announced.empty()) {
            EXPECT_EQ(announced, (std::vector<ZL_IABPurchase>{{PILE, transaction}}));
        }
        // Nobody acknowledged it, so it is still the store's to announce.
        EXPECT_EQ(consumesAsked(), Log{});
    }
}

TEST_F(AndroidIAB, OnlyAcknowledgedOrdersOfKnownProductsAreConsumedAfterTheAnnouncement) {
    set("product." + GEM + ".title", "Gem");
    launchStarted();
    // `credit` is unset, so the listing after each purchase acknowledges nothing and all four
    // products pile up in the store.
    for (const std::string& id : {PILE, BOX, BAG, GEM}) buy(id);
    EXPECT_EQ(consumesAsked(), Log{});
    EXPECT_EQ(owned(), (Log{"diamond01", "diamond02", "diamond03", "gem"}));

    // Everything but the box is credited; the foreign product is
    // acknowledged too, yet the game never consumes what it does not sell.
    credit = [](const ZL_IABPurchase& p) { return p.itemId != BOX; };
    ZL_AndroidIAB::getInstance().loadInventory();
    EXPECT_EQ(settle(), (Log{"inventoryLoaded [diamond01 diamond02 diamond03 gem]", "consumeSucceeded diamond01",
                             "consumeSucceeded diamond03"}));
    // The count stays 0 although the listener acknowledges during the event: the wrapper holds the
    // consumptions back until the announcement has gone round.
    EXPECT_EQ(consumesAskedWhenAnnounced, 0u) << "consumed before the listeners could credit and save";
    EXPECT_EQ(consumesAsked(), (Log{"diamond01", "diamond03"}));
    EXPECT_EQ(owned(), (Log{"diamond02", "gem"}));

    credit = nullptr;
    ZL_AndroidIAB::getInstance().loadInventory();
    // Two reasons for staying owned meet here: the box was not acknowledged, and the gem was, but
    // is not among the game's product ids.
    EXPECT_EQ(settle(), Log{"inventoryLoaded [diamond02 gem]"});
}

TEST_F(AndroidIAB, AnOrderNobodyAcknowledgedIsAnnouncedAgainAfterARestart) {
    struct Case {
        const char* what;
        const char* purchaseMode;
        Log heardAtPurchase;
    };
    // The app dies after the listing that nobody heard, or right after
    // paying, before any report.
    const Case cases[] = {
        {"announced, not acknowledged", "ok", {"purchaseSucceeded diamond01", "inventoryLoaded [diamond01]"}},
        {"never reported", "unreported", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qp::setDataDir(m_dir + "/case" + std::to_string(++n)));
        qp::settings().clear();
        // The previous row left a function that accepts every order; with it, this purchase would
        // be consumed before the restart.
        credit = nullptr;
        launchStarted();
        set("purchase", c.purchaseMode);
        EXPECT_EQ(buy(PILE), c.heardAtPurchase);
        const std::string order = ownedOrder(PILE);
        ASSERT_FALSE(order.empty());

        ZL_AndroidIAB& iab = launchStarted();
        credit = [](const ZL_IABPurchase&) { return true; };
        iab.loadInventory();
        EXPECT_EQ(settle(), (Log{"inventoryLoaded [diamond01]", "consumeSucceeded diamond01"}));
        EXPECT_EQ(announced, (std::vector<ZL_IABPurchase>{{PILE, order}}));

        launchStarted().loadInventory();
        EXPECT_EQ(settle(), Log{"inventoryLoaded []"});
    }
}

TEST_F(AndroidIAB, AFailedConsumptionIsAskedAgainAtTheNextListing) {
    launchStarted();
    credit = [](const ZL_IABPurchase&) { return true; };
    set("consume", "fail");
    EXPECT_EQ(buy(PILE), (Log{"purchaseSucceeded diamond01", "inventoryLoaded [diamond01]", "consumeFailed"}));
    EXPECT_EQ(owned(), Log{"diamond01"});

    // The order is announced again; it was acknowledged once, which is enough.
    set("consume", "ok");
    // With nobody acknowledging now, the second consumption can only come from the wrapper
    // remembering the first acknowledgement.
    credit = nullptr;
    ZL_AndroidIAB::getInstance().loadInventory();
    EXPECT_EQ(settle(), (Log{"inventoryLoaded [diamond01]", "consumeSucceeded diamond01"}));
    EXPECT_EQ(consumesAsked(), (Log{"diamond01", "diamond01"}));
    EXPECT_EQ(owned(), Log{});
}

TEST_F(AndroidIAB, OverlappingListingsAskOneConsumptionPerProduct) {
    ZL_AndroidIAB& iab = launchStarted();
    buy(PILE);
    credit = [](const ZL_IABPurchase&) { return true; };
    // Both listings are requested before either is answered, so the second still contains the pile
    // and its order is acknowledged twice. The wrapper must see that a consumption is already
    // under way and not ask again.
    iab.loadInventory();
    iab.loadInventory();
    EXPECT_EQ(settle(),
              (Log{"inventoryLoaded [diamond01]", "inventoryLoaded [diamond01]", "consumeSucceeded diamond01"}));
    EXPECT_EQ(consumesAsked(), Log{"diamond01"});
}

TEST_F(AndroidIAB, AnAcknowledgementAfterTheAnnouncementConsumesAtOnce) {
    ZL_AndroidIAB& iab = launchStarted();
    buy(PILE);
    const std::string order = ownedOrder(PILE);
    // An order id that was not announced must not consume anything, even while another order is
    // waiting.
    iab.acknowledge("SIM.unknown");
    EXPECT_EQ(consumesAsked(), Log{});
    iab.acknowledge(order);
    // No frame has run since the call, so the request was made inside acknowledge() itself. Only
    // the store's answer waits for later frames, which is why `heard` is still empty.
    EXPECT_EQ(consumesAsked(), Log{"diamond01"});
    EXPECT_EQ(heard, Log{});
    EXPECT_EQ(settle(), Log{"consumeSucceeded diamond01"});
}

}  // namespace
