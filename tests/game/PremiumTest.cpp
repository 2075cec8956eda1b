// The premium screen on the play screen, with the store's stand-in behind
// the billing wrapper: prices, the BUY gate, the helper ad, and above all the
// crediting of the owned-items listing, once per store order whatever the
// listings, consumptions and writes do.
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/PlayScreenFixture.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/display/TtfTextField.h"
#include "qp/runtime/Settings.h"
#include "qp/services/BillingService.h"
#include "qp/services/LocalBillingService.h"
#include "qp/services/ServiceLog.h"
#include "qp/storage/DataDir.h"
#include "qp/ui/Button.h"

namespace {

using playscreen::PlayScreenTest;
using Json = nlohmann::json;

// In the cases below PILE pays 10 diamonds, PILE and BOX together 45, so BOX pays 35, and SACK_OFF
// pays 350.
const std::string PILE = "com.hobnet.quarvel.diamond01";
const std::string BOX = "com.hobnet.quarvel.diamond02";
const std::string SACK_OFF = "com.hobnet.quarvel.diamond04disc";
// An id outside the product table, so a listing of it must neither credit nor consume.
const std::string GEM = "com.other.gem";

// Searches depth first. A hidden object ends the search of its whole branch, so a text under a
// hidden parent counts as not shown. The text must match in full, not in part.
bool showsText(const qp::DisplayObject& root, const std::string& text) {
    if (!root.visible()) return false;
    if (auto* t = dynamic_cast<const qp::TextField*>(&root); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const qp::DisplayObjectContainer*>(&root))
        for (const auto& child : c->children())
            if (showsText(*child, text)) return true;
    return false;
}

class Premium : public PlayScreenTest {
public:
    void SetUp() override {
        // A store stand-in of its own, reading what is owned from this
        // test's data folder.
        qp::services::BillingService::install(nullptr);
        PlayScreenTest::SetUp();
        prepare();
    }
    // The settings go before the base tears down, so a test's store behaviour cannot reach the
    // next one. Clearing the list lets a test call this itself and the framework call it again at
    // the end.
    void TearDown() override {
        for (const std::string& key : m_keys) qp::settings().remove(key);
        m_keys.clear();
        PlayScreenTest::TearDown();
    }
    // The asserts here return from this method alone. When a test body calls it, directly or
    // through restartFresh, that body goes on after a failure.
    void prepare() {
        ZL_Status::tutorialCounter = 30;
        settle();
        ASSERT_TRUE(ZL_AndroidIAB::getInstance().productLoaded);
        ASSERT_NE(premium(), nullptr);
    }
    // A new process on a new data folder, the store's stand-in included.
    void restartFresh() {
        // TearDown also drops the settings made through set(), so a "fail" left by one case is
        // gone in the next. restartSameFolder leaves those settings in place.
        TearDown();
        SetUp();
    }
    // A new process on the same data folder: only the stores and the store
    // stand-in's file remain.
    void restartSameFolder() {
        ZL_Status::closeStores();
        // The ledger and the game's status are reached through a singleton and statics, which
        // outlast a screen. They are emptied by hand so that what is found after the restart was
        // read from the stores.
        ZL_PurchaseLedger::getInstance().clear();
        ZL_Status::newGame();
        restart();
        settle();
    }

    ZL_PremiumMenuBar* premium() const { return ZL_Static::premiumMenuBar.get(); }
    // Remembers the key so that TearDown removes it. Once a key has passed through here, later
    // changes may go straight to qp::settings(), since its removal is already arranged.
    void set(const std::string& key, const std::string& value) {
        qp::settings().set(key, value);
        m_keys.push_back(key);
    }
    // Frames until every stand-in answer and save notice has come.
    void settle(int ms = 1500) {
        // With the default 1500 this runs 94 frames, t going from 0 to 1488 in steps of 16. The
        // two rounds of finishSaves and drain that follow are both needed: the second picks up
        // saves started during the 40 frames between them.
        for (int t = 0; t < ms; t += 16) frame(16);
        // The writes' notices come through the main-thread queue (the
        // runtime's event poll, which a headless frame skips), and a
        // consumption they allow is answered later again.
        ZL_Status::finishSaves();
        qp::drainMainThreadQueue();
        frames(40);
        ZL_Status::finishSaves();
        qp::drainMainThreadQueue();
    }
    // A purchase the store takes and keeps without telling the game, as
    // when the app dies right after paying.
    void buyUnreported(const std::string& id) {
        set("standin.billing.panel.auto", "buy");
        set("standin.billing.purchase", "unreported");
        // The purchase must settle while "unreported" is still set. Afterwards the setting returns
        // to "ok", so that later purchases report normally, while the panel's automatic "buy"
        // stays until TearDown.
        ZL_AndroidIAB::getInstance().purchaseItem(id);
        settle();
        qp::settings().set("standin.billing.purchase", "ok");
    }
    // Asks for one listing and waits it out. On return the credit, its save and the consumption
    // that follows have had their frames, so callers can check balance and ownership at once.
    void list() {
        ZL_AndroidIAB::getInstance().loadInventory();
        settle();
    }
    std::vector<std::string> owned() const {
        std::vector<std::string> out;
        auto* store = dynamic_cast<qp::services::LocalBillingService*>(&qp::services::BillingService::instance());
        if (store)
            for (const auto& p : store->ownedPurchases()) out.push_back(p.productId);
        return out;
    }
    std::vector<std::string> successEvents() const {
        std::vector<std::string> out;
        std::ifstream in(qp::services::ServiceLog::path());
        for (std::string text; std::getline(in, text);) {
            // Parsing with exceptions turned off gives a discarded value for a malformed line,
            // which is then skipped instead of ending the test. A missing field reads as an empty
            // text and so does not match.
            const Json line = Json::parse(text, nullptr, false);
            if (!line.is_discarded() && line.value("service", "") == "webAnalytics" &&
                line.value("category", "") == "Android Successful Purchase")
                out.push_back(line.value("action", ""));
        }
        return out;
    }
    bool messageShows(const std::string& text) const {
        return ZL_Static::warningTextMenuBar && showsText(*ZL_Static::warningTextMenuBar->sprite(), text);
    }
    // The diamonds of the saved main copy.
    double savedDiamonds() const {
        // Pending writes are finished first, or the file could still hold the balance from before
        // the last credit. An unreadable file, or one without the nested value, gives -1, which
        // cannot be taken for a real balance of 0.
        ZL_Status::finishSaves();
        std::ifstream in(qp::storesDir() + "/" + ZL_Status::MAIN_STORE + ".json");
        std::stringstream text;
        text << in.rdbuf();
        const Json tree = Json::parse(text.str(), nullptr, false);
        if (tree.is_discarded()) return -1;
        return tree.value("allData", Json::object()).value("statistic", Json::object()).value("diamond", -1.0);
    }

    // May hold the same key several times, as set() does not look for duplicates.
    std::vector<std::string> m_keys;
};

// ------------------------------------------------------------ crediting

TEST_F(Premium, EachListedOrderIsCreditedOnceAndConsumedAfterItsSave) {
    struct Case {
        const char* name;
        std::function<void(Premium&)> run;
        // The gain over the balance at the case's start, not a total. A credit undone by a data
        // reset therefore counts as 0.
        double diamonds;
        std::vector<std::string> events;
        const char* message;  // "" for none
        std::vector<std::string> ownedAfter;
    };
    const std::vector<Case> cases = {
        {"an empty listing", [](Premium& t) { t.list(); }, 0, {}, "", {}},
        {"packs 0 and 1 in one listing",
         [](Premium& t) {
             // Both orders are bought before the single listing, so they are credited together: 10
             // + 35 = 45 in one message, but with one event for each pack.
             t.buyUnreported(PILE);
             t.buyUnreported(BOX);
             t.list();
         },
         45,
         {"Successful Purchase of Pile of Diamonds", "Successful Purchase of Box of Diamonds"},
         "45 Diamonds have been added",
         {}},
        {"a half-price sack",
         [](Premium& t) {
             t.buyUnreported(SACK_OFF);
             t.list();
         },
         350,
         {"Successful Purchase of Sack of Diamonds 50% Off"},
         "350 Diamonds have been added",
         {}},
        {"a product that is none of the nine stays owned",
         [](Premium& t) {
             t.set("standin.billing.product." + GEM + ".price", "$1.00");
             t.buyUnreported(GEM);
             t.list();
         },
         0,
         {},
         "",
         {GEM}},
        {"one order in two overlapping listings",
         [](Premium& t) {
             // No frame runs between this call and the one inside list(), so both requests are out
             // before either answer is handled. The order must still pay 10, not 20.
             t.buyUnreported(PILE);
             ZL_AndroidIAB::getInstance().loadInventory();
             t.list();
         },
         10,
         {"Successful Purchase of Pile of Diamonds"},
         "10 Diamonds have been added",
         {}},
        {"a failed consumption, then listed again",
         [](Premium& t) {
             // The first listing credits the order and records it, but the store keeps it. The
             // second finds it in the ledger, adds nothing and gets it consumed, so the case ends
             // at 10 with one event.
             t.set("standin.billing.consume", "fail");
             t.buyUnreported(PILE);
             t.list();
             EXPECT_EQ(t.owned(), std::vector<std::string>{PILE});
             qp::settings().set("standin.billing.consume", "ok");
             t.list();
         },
         10,
         {"Successful Purchase of Pile of Diamonds"},
         "10 Diamonds have been added",
         {}},
        {"a listing before saving is allowed credits nothing until a later one",
         [](Premium& t) {
             t.buyUnreported(PILE);
             // While saving is off, the order must be neither credited nor consumed. A credit that
             // cannot be saved would be lost with the run, and a consumed order would not be
             // listed again.
             ZL_Status::ableToSave = false;
             t.list();
             EXPECT_EQ(ZL_Status::diamond(), 0);
             EXPECT_EQ(t.owned(), std::vector<std::string>{PILE});
             ZL_Status::ableToSave = true;
             t.list();
         },
         10,
         {"Successful Purchase of Pile of Diamonds"},
         "10 Diamonds have been added",
         {}},
        {"a failing write acknowledges nothing and the next listing credits nothing more",
         [](Premium& t) {
             t.buyUnreported(PILE);
             // The first argument is the main copy's fault, the second the backup's. The credit is
             // made in memory, but its write fails, so the order stays owned. The next listing
             // adds nothing, saves the 10 and lets the order be consumed.
             ZL_Status::setStoreWriteFaultsForTesting(qp::StoreWriteFault{qp::StoreWriteFault::Kind::FailAtRename, 0},
                                                      qp::StoreWriteFault{});
             t.list();
             EXPECT_EQ(t.owned(), std::vector<std::string>{PILE});
             ZL_Status::setStoreWriteFaultsForTesting(qp::StoreWriteFault{}, qp::StoreWriteFault{});
             t.list();
         },
         10,
         {"Successful Purchase of Pile of Diamonds"},
         "10 Diamonds have been added",
         {}},
        {"a data reset keeps the ledger: the order still owned is not credited again",
         [](Premium& t) {
             t.set("standin.billing.consume", "fail");
             t.buyUnreported(PILE);
             t.list();
             EXPECT_EQ(ZL_Status::diamond(), 10);
             ZL_Static::warningTextMenuBar->showWarning("Reset?", "resetData", "");
             qp::Event ok(qp::Event::TRIGGERED);
             // Pressing OK runs the "resetData" action named in showWarning. The balance goes from
             // 0 to 10 and back to 0, while the ledger keeps the order, so the last listing
             // consumes it without a credit or a message.
             ZL_Static::warningTextMenuBar->okButton()->dispatchEvent(ok);
             t.settle();
             qp::settings().set("standin.billing.consume", "ok");
             t.list();
         },
         0,
         {"Successful Purchase of Pile of Diamonds"},
         "",
         {}},
        {"a main copy written without its backup, then damaged: the backup's game credits the order once",
         [](Premium& t) {
             t.buyUnreported(PILE);
             // Here the main copy gets the credit and the backup does not, so the backup still
             // describes the game before the order, with neither its diamonds nor its ledger
             // entry.
             ZL_Status::setStoreWriteFaultsForTesting(qp::StoreWriteFault{},
                                                      qp::StoreWriteFault{qp::StoreWriteFault::Kind::FailAtRename, 0});
             t.list();
             // Not both copies hold the credit: the order stays owned.
             EXPECT_EQ(t.owned(), std::vector<std::string>{PILE});
             ZL_Status::setStoreWriteFaultsForTesting(qp::StoreWriteFault{}, qp::StoreWriteFault{});
             // The stores are closed before the file is overwritten by hand, so that the truncated
             // text is what the restart finds in the main copy.
             ZL_Status::closeStores();
             std::ofstream(qp::storesDir() + "/" + ZL_Status::MAIN_STORE + ".json") << "{\"allData\":";
             // The restart falls back to the backup and lists the owned order again without a call
             // to list(). It is credited a second time, hence two events, but onto the older
             // balance, so the player ends with 10, not 20.
             t.restartSameFolder();
         },
         10,
         {"Successful Purchase of Pile of Diamonds", "Successful Purchase of Pile of Diamonds"},
         "10 Diamonds have been added",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own data folder and settings. The starting balance and event count
        // must be read after this, since it replaces the game they belong to.
        restartFresh();
        const double before = ZL_Status::diamond();
        const size_t eventsBefore = successEvents().size();
        c.run(*this);
        EXPECT_EQ(ZL_Status::diamond() - before, c.diamonds);
        const std::vector<std::string> events = successEvents();
        // Compares just the events added by the case. The min keeps the start iterator within the
        // list should the log have become shorter, as stepping past the end would be undefined.
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(std::min(eventsBefore, events.size())),
                                           events.end()),
                  c.events);
        // Tests the first character, so "" means that no message is expected. The whole warning
        // bar must then be hidden, not merely show another text.
        if (*c.message) EXPECT_TRUE(messageShows(c.message));
        else EXPECT_FALSE(ZL_Static::warningTextMenuBar->sprite()->visible());
        EXPECT_EQ(owned(), c.ownedAfter);
        // Whatever was credited is in the saved game.
        EXPECT_EQ(savedDiamonds(), ZL_Status::diamond());
    }
}

// ------------------------------------------------------------ the screen

TEST_F(Premium, BeforeTheDetailsArriveTheRowsShowDefaultPricesAndBuyOnlyClicks) {
    // The setting has to follow this call, which would remove it. The base SetUp is then used in
    // place of the fixture's own, because prepare() asserts that the products are loaded, the very
    // thing this test prevents.
    TearDown();
    set("standin.billing.details", "never");
    qp::services::BillingService::install(nullptr);
    PlayScreenTest::SetUp();
    settle();
    ASSERT_FALSE(ZL_AndroidIAB::getInstance().productLoaded);
    premium()->show();
    // The screen's flag is separate from the billing wrapper's: it is true here while the
    // wrapper's is still false.
    EXPECT_TRUE(premium()->productLoaded);
    // The default texts have a space after the dollar sign and the store's do not, so "$ 0.99"
    // against "$0.99" tells which source a row shows.
    EXPECT_EQ(premium()->priceText(0), "$ 0.99");
    EXPECT_EQ(premium()->priceText(5), "$ 99.99");
    const double before = ZL_Status::diamond();
    set("standin.billing.panel.auto", "buy");
    premium()->buyRow(0);
    settle();
    std::ifstream in(qp::services::ServiceLog::path());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The log is searched as raw text, so the pattern must match its spacing exactly. Finding
    // nothing means that the BUY press stopped before a purchase was asked of the store.
    EXPECT_EQ(log.find("\"asked\":\"purchase\""), std::string::npos);
    EXPECT_EQ(ZL_Status::diamond(), before);
}

TEST_F(Premium, AnOpeningPricesTheSixRowsAndWritesOnlyTheirPrices) {
    // Emptied so that entries found later were written by this opening and are not left from the
    // set-up.
    ZL_Static::premiumPriceList.clear();
    premium()->show();
    const std::vector<std::string> shown = {"$0.99", "$2.99", "$9.99", "$19.99", "$49.99", "$99.99"};
    for (int i = 0; i < ZL_PremiumMenuBar::NUM_ROWS; ++i) {
        const std::string id = ZL_PremiumMenuBar::products()[static_cast<size_t>(i)].id;
        EXPECT_EQ(premium()->priceText(i), shown[static_cast<size_t>(i)]) << id;
        EXPECT_EQ(ZL_Static::premiumPriceList[id], shown[static_cast<size_t>(i)]) << id;
        // The price is centred in the room right of the dollar icon.
        const qp::TtfTextField* price = premium()->priceField(i);
        EXPECT_LE(price->x() + price->textWidth(), ZL_PremiumMenuBar::BUY_WIDTH) << id;
    }
    // Uses count() because operator[] would insert an empty entry for a missing id and so create
    // what is being ruled out.
    for (int i = ZL_PremiumMenuBar::NUM_ROWS; i < ZL_PremiumMenuBar::NUM_PRODUCTS; ++i)
        EXPECT_EQ(ZL_Static::premiumPriceList.count(ZL_PremiumMenuBar::products()[static_cast<size_t>(i)].id), 0u);
    // The product table names the ids in the order the store list has them.
    for (int i = 0; i < ZL_PremiumMenuBar::NUM_PRODUCTS; ++i)
        EXPECT_EQ(ZL_Static::inAppIds.at(static_cast<size_t>(i)), ZL_PremiumMenuBar::products()[static_cast<size_t>(i)].id);
}

TEST_F(Premium, TheSalePacksPricesComeOnlyFromThePlayScreensOneCopy) {
    const auto& products = ZL_PremiumMenuBar::products();
    auto id = [&](int i) { return std::string(products[static_cast<size_t>(i)].id); };
    auto priceKey = [&](int i) { return "standin.billing.product." + id(i) + ".price"; };
    // Prices set before this would be removed by it. They must also be in place before the base
    // SetUp, so that the first product load already sees them.
    TearDown();
    ZL_Static::premiumPriceList.clear();
    const std::vector<std::string> first = {"$4.46", "$4.47", "$4.48"};
    for (int i = 6; i < 9; ++i) set(priceKey(i), first[static_cast<size_t>(i - 6)]);
    qp::services::BillingService::install(nullptr);
    PlayScreenTest::SetUp();
    prepare();
    for (int i = 6; i < 9; ++i) EXPECT_EQ(ZL_Static::premiumPriceList[id(i)], first[static_cast<size_t>(i - 6)]);

    // The store's later prices reach the six rows and their entries, never
    // the sale packs' entries: the premium screen does not write those.
    set(priceKey(0), "$1.11");
    // The store now says "$7.77" for products 6 to 8, while their entries must keep "$4.46",
    // "$4.47" and "$4.48". Had the premium screen written them, the new price would show there.
    for (int i = 6; i < 9; ++i) set(priceKey(i), "$7.77");
    ZL_AndroidIAB::getInstance().loadProductAgain();
    settle();
    premium()->show();
    settle();
    EXPECT_EQ(premium()->priceText(0), "$1.11");
    EXPECT_EQ(ZL_Static::premiumPriceList[id(0)], "$1.11");
    for (int i = 6; i < 9; ++i) EXPECT_EQ(ZL_Static::premiumPriceList[id(i)], first[static_cast<size_t>(i - 6)]);
}

TEST_F(Premium, TheHelperAdIsOfferedOnlyAfterTenSecondsAndAGrantPaysTenEvenWhenClosed) {
    // A screen of its own, updated by hand only: the play screen's one has
    // counted the set-up's frames.
    auto screen = ZL_MenuBar::create<ZL_PremiumMenuBar>(ZL_Static::layerMenuBar, play());
    // Set to a known value so that FREE_DIAMOND, when it is found below, must have come from
    // showing this screen.
    ZL_Static::adType = 0;
    EXPECT_FALSE(screen->adAbleToShowUp());
    // One millisecond short of the limit: 9999 offers no ad, and the later update(1) brings the
    // sum to 10000, which does. Hiding the screen in between does not restart the count.
    screen->update(9999);
    screen->show();
    EXPECT_NE(ZL_Static::adType, ZL_Static::FREE_DIAMOND);
    screen->hide();
    screen->update(1);
    screen->show();
    EXPECT_EQ(ZL_Static::adType, ZL_Static::FREE_DIAMOND);
    screen->hide();
    screen->destroy();
    const double before = ZL_Status::diamond();
    // Sent after the screen has been destroyed, so the payment cannot depend on it being open. A
    // gain of exactly 10 also shows that the grant is paid once.
    qp::Event granted(ZL_RewardAds::HELPER_AD_GRANTED);
    ZL_RewardAds::getInstance().events().dispatchEvent(granted);
    EXPECT_EQ(ZL_Status::diamond() - before, 10);
    EXPECT_TRUE(messageShows("10 Diamonds have been added"));
}

// ------------------------------------------------------------ the ledger in the saved game

TEST_F(Premium, TheLedgerIsSavedWithTheDiamondsAndReadBackTyped) {
    buyUnreported(PILE);
    list();
    ASSERT_EQ(ZL_PurchaseLedger::getInstance().orders().size(), 1u);
    const std::string order = ZL_PurchaseLedger::getInstance().orders()[0];
    const double diamonds = ZL_Status::diamond();
    // A restart reads it back, and the order is not credited again.
    ZL_PurchaseLedger::getInstance().clear();
    // The ledger and the status are emptied in memory first, so that the order and the diamonds
    // checked below must come from the saved game.
    ZL_Status::newGame();
    restart();
    settle();
    EXPECT_EQ(ZL_PurchaseLedger::getInstance().orders(), std::vector<std::string>{order});
    EXPECT_EQ(ZL_Status::diamond(), diamonds);

    // Entries that are not texts are skipped; a save without the key has
    // an empty ledger.
    struct Case {
        const char* name;
        Json orders;  // null: the key is taken out
        // The texts in their saved order with repeats dropped: "SIM.a", 3, null, {}, "SIM.b",
        // "SIM.a" reads as "SIM.a", "SIM.b".
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {"mixed entries", Json::array({"SIM.a", 3, nullptr, Json::object(), "SIM.b", "SIM.a"}), {"SIM.a", "SIM.b"}},
        {"not a list", Json("SIM.a"), {}},
        {"an older save without the key", Json(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZL_Status::closeStores();
        const std::string path = qp::storesDir() + "/" + ZL_Status::MAIN_STORE + ".json";
        std::ifstream in(path);
        Json tree = Json::parse(in);
        in.close();
        // The ledger is a key at the top of the saved tree, beside "allData" and not inside it.
        if (c.orders.is_null()) tree.erase("creditedOrders");
        else tree["creditedOrders"] = c.orders;
        // The temporary stream is closed at the end of this statement, so the text is fully
        // written before loadGame reads the file.
        std::ofstream(path) << tree.dump();
        // An entry that is not in the file. It must be gone after loadGame, which shows that
        // loading replaces the ledger instead of adding to it, even when the key is missing or not
        // a list.
        ZL_PurchaseLedger::getInstance().add("SIM.left-from-the-run");
        ZL_Status::loadGame();
        EXPECT_EQ(ZL_PurchaseLedger::getInstance().orders(), c.read);
    }
}

TEST_F(Premium, ACreditAndItsOrderStayTogetherThroughADataResetAndABackupRestore) {
    // The store keeps failing to consume, so every listing announces the
    // order again.
    set("standin.billing.consume", "fail");
    buyUnreported(PILE);
    list();
    ASSERT_EQ(ZL_PurchaseLedger::getInstance().orders().size(), 1u);
    const std::string order = ZL_PurchaseLedger::getInstance().orders()[0];
    const double credited = ZL_Status::diamond();

    // A damaged main copy: the backup, written with the credit, comes back
    // with its order, so a listing credits nothing more.
    ZL_Status::finishSaves();
    // The saves are finished before this so that the backup holds the credit too. The main copy is
    // then replaced by "{}", which parses but has no game in it, so the backup has to be used.
    ZL_Status::closeStores();
    std::ofstream(qp::storesDir() + "/" + ZL_Status::MAIN_STORE + ".json") << "{}";
    // Nothing of the run survives a restart but what the stores hold.
    ZL_PurchaseLedger::getInstance().clear();
    ZL_Status::newGame();
    restart();
    settle();
    EXPECT_EQ(ZL_PurchaseLedger::getInstance().orders(), std::vector<std::string>{order});
    EXPECT_EQ(ZL_Status::diamond(), credited);
    // Still owned because consumption keeps failing, so the restored ledger alone prevents a
    // second credit.
    EXPECT_EQ(owned(), std::vector<std::string>{PILE});

    // A data reset starts a fresh game but keeps the ledger.
    ZL_Static::warningTextMenuBar->showWarning("Reset?", "resetData", "");
    qp::Event ok(qp::Event::TRIGGERED);
    ZL_Static::warningTextMenuBar->okButton()->dispatchEvent(ok);
    settle();
    // Taken after the reset, as the balance has started over. The listing that follows announces
    // the same order again, and an unchanged balance means that the kept ledger entry stopped the
    // credit.
    const double fresh = ZL_Status::diamond();
    list();
    EXPECT_EQ(ZL_PurchaseLedger::getInstance().orders(), std::vector<std::string>{order});
    EXPECT_EQ(ZL_Status::diamond(), fresh);
    restart();
    settle();
    EXPECT_EQ(ZL_PurchaseLedger::getInstance().orders(), std::vector<std::string>{order});
}

}  // namespace
