/*
 * Sends requests to the local billing service and compares the reports it dispatches, written as
 * short text lines. The fixture subscribes to the types in REPORTS, turns their events into text
 * with describe() and collects them in heard, while frame() moves touches, stage, clock and
 * animations by hand. Reports arrive on later frames, so a test makes a request, runs frames
 * through answers() or runFor(), and only then compares. Settings have to be in place before the
 * request they are meant to affect, and make() or makeStarted() has to run before service or
 * panel() is used.
 */
#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServicesPanelDrawing.h"
#include "platform/ServicesTestFixture.h"
#include "qp/anim/Juggler.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchProcessor.h"
#include "qp/runtime/Settings.h"
#include "qp/services/LocalBillingService.h"
#include "qp/services/PanelButton.h"
#include "qp/services/StorePurchasePanel.h"
#include "qp/storage/DataDir.h"
#include "support/Golden.h"

namespace {

using qp::services::BillingFailure;
using qp::services::BillingResponse;
using qp::services::BillingService;
using qp::services::LocalBillingService;
using qp::services::ProductDetails;
using qp::services::Purchase;

// describe() keeps only what follows the last dot, so these two ids appear in the expected lines
// as diamond01 and diamond02.
const std::string PILE = "com.hobnet.quarvel.diamond01";
const std::string BOX = "com.hobnet.quarvel.diamond02";

// make() subscribes to exactly these types. A report type left out here would not reach heard, and
// a test waiting for it would run answers() to its limit and get an empty log.
const char* const REPORTS[] = {
    BillingService::SERVICE_READY,       BillingService::SERVICE_NOT_SUPPORTED, BillingService::ITEM_DETAILS_LOADED,
    BillingService::ITEM_DETAILS_FAILED, BillingService::PURCHASE_SUCCEEDED,    BillingService::PURCHASE_FAILED,
    BillingService::OWNED_ITEMS_LOADED,  BillingService::OWNED_ITEMS_FAILED,    BillingService::CONSUME_SUCCEEDED,
    BillingService::CONSUME_FAILED,
};

// A report as a short line: its type, then what it carries that a caller
// acts on ("purchaseFailed diamond01 userCancelled", "ownedItemsLoaded [diamond01]").
std::string describe(const qp::Event& e) {
    // An id without a dot comes back whole: rfind gives npos, and npos + 1 wraps round to 0.
    auto shortId = [](const std::string& id) { return id.substr(id.rfind('.') + 1); };
    std::string out = e.type();
    // The type of the payload picks the branch, not the type of the event. A report with none of
    // these payloads, such as serviceReady, is described by its type alone.
    if (auto* f = e.dataAs<BillingFailure>()) {
        // A failure that concerns no single product has an empty id, which is skipped:
        // "itemDetailsFailed error" has two words, "consumeFailed diamond01 error" three.
        if (!f->productId.empty()) out += " " + shortId(f->productId);
        out += std::string(" ") + qp::services::billingResponseName(f->response);
    } else if (auto* list = e.dataAs<std::vector<Purchase>>()) {
        out += " [";
        // The space goes before each id but the first, so an empty list gives "[]" and two ids
        // give "[diamond01 diamond02]".
        for (size_t i = 0; i < list->size(); ++i) out += (i ? " " : "") + shortId((*list)[i].productId);
        out += "]";
    } else if (auto* p = e.dataAs<Purchase>()) {
        out += " " + shortId(p->productId);
    } else if (auto* details = e.dataAs<std::vector<ProductDetails>>()) {
        // Only the number of products goes into the line; their contents are compared through
        // lastDetails.
        out += " n=" + std::to_string(details->size());
    }
    return out;
}

// A stand-in drawing on a stage of the design size, with frames run by hand
// as the runtime runs them: touches, the frame event, the animation clock.
class BillingStandIn : public qtest::ServicesTest {
protected:
    using Log = std::vector<std::string>;

    // The default juggler is not owned by the fixture, so animations left in it by an earlier test
    // would run in this one unless purged. The game quad is the first child added and therefore
    // lies below whatever the service puts on the stage.
    void SetUp() override {
        ServicesTest::SetUp();
        qp::defaultJuggler().purge();
        game->setName("game");
        stage->addChild(game);
    }
    void TearDown() override {
        // The listeners write to heard and the last... fields, which are declared after service
        // and so would be destroyed before it. Ending the service here means it goes while
        // everything its listeners touch still exists.
        service.reset();
        qp::defaultJuggler().purge();
        ServicesTest::TearDown();
    }

    LocalBillingService& make() {
        // The old instance has to be gone before the new one is built. The assignment below would
        // by itself destroy it only after the new constructor had run, leaving two services alive
        // on the same data folder for a while.
        service.reset();
        qp::services::PanelHost host;
        // The stage is looked up when the service asks for it. No pictures are supplied by this
        // host, which is why the panel's box is a plain quad in these tests unless setHost() is
        // called.
        host.stage = [this] { return stage.get(); };
        service = std::make_unique<LocalBillingService>(host);
        for (const char* type : REPORTS)
            service->events().addEventListener(type, [this](qp::Event& e) {
                heard.push_back(describe(e));
                // The payload is copied, since the event's data need not outlive the call. A
                // single purchase, as a consumption reports it, becomes a list of one, so tests
                // can use lastPurchases.at(0) for both kinds. A failure carries neither and leaves
                // the previous value standing.
                if (auto* list = e.dataAs<std::vector<Purchase>>()) lastPurchases = *list;
                if (auto* p = e.dataAs<Purchase>()) lastPurchases = {*p};
                if (auto* d = e.dataAs<std::vector<ProductDetails>>()) lastDetails = *d;
            });
        return *service;
    }
    LocalBillingService& makeStarted() {
        make().start("KEY");
        // One second is 20 frames, which covers the default start delay. The serviceReady heard
        // meanwhile is cleared below, so a test begins with an empty log. A setting that holds up
        // the start must therefore be made after this call.
        runFor(1);
        EXPECT_TRUE(service->isRunning());
        heard.clear();
        return *service;
    }

    // The clock moves before the juggler, so an answer delivered by the juggler reads the time at
    // the end of the frame. With ms at 0 the frame still runs all four steps but no time passes.
    void frame(int ms = 50) {
        touches.advance();
        stage->advanceFrame(ms);
        m_clock->advance(ms);
        // The divisor is a double because an integer division would turn 50 ms into 0 seconds and
        // stop the animations.
        qp::defaultJuggler().advanceTime(ms / 1000.0);
    }
    // Frames of 50 ms for as long as asked, rounded to whole frames.
    void runFor(double seconds) {
        // A frame of 50 ms makes 20 to the second: 0.95 s is 19 frames and 0.1 s is 2. Rounding
        // matters because a product such as 0.95 * 20 may fall just below the whole number, and
        // truncation would then lose a frame.
        for (long i = std::lround(seconds * 20); i > 0; --i) frame(50);
    }
    // Runs frames until something is heard (at most 10 s); the reports heard.
    Log answers() {
        // 200 frames of 50 ms make the 10 s. The loop stops at the first frame that brings a
        // report, so one due later stays unheard until more frames run, and no frame runs at all
        // if heard already holds something.
        for (int i = 0; i < 200 && heard.empty(); ++i) frame();
        Log out = heard;
        heard.clear();
        return out;
    }
    void set(const std::string& key, const std::string& value) { qp::settings().set("standin.billing." + key, value); }

    qp::services::StorePurchasePanel* panel() const { return service->panel(); }
    // A press at (x, y) and a release `slide` pixels to the right, as a finger taps.
    void tapAt(double x, double y, double slide = 0) {
        // Both phases are queued before a single advance(), so the tap is handled without a frame
        // event or a step of the clock. That lets a test look at the state between a tap and the
        // report it leads to.
        touches.enqueue(0, qp::TouchPhase::Began, x, y);
        touches.enqueue(0, qp::TouchPhase::Ended, x + slide, y);
        touches.advance();
    }
    void tap(const qp::DisplayObject& obj, double slide = 0) {
        // The centre of the bounds is used as a stage position: an area at x 100 with width 60 is
        // pressed at x 130. With slide set, the press stays there and only the release moves.
        qp::Rect r = obj.bounds(nullptr);
        tapAt(r.x + r.width / 2, r.y + r.height / 2, slide);
    }

    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(360, 640);
    // Built from a reference to the stage, so it has to be declared after it: members are
    // initialised in the order of their declaration.
    qp::TouchProcessor touches{*stage};
    // What the game shows under the store; it must not hear taps on the panel.
    std::shared_ptr<qp::Quad> game = std::make_shared<qp::Quad>(360, 640);
    // Null until make() runs; make() replaces it, which is how the tests imitate a restart of the
    // program.
    std::unique_ptr<LocalBillingService> service;
    // Grows until answers() or a test clears it. A report left over here would make the next
    // answers() return at once with the old line.
    Log heard;
    std::vector<Purchase> lastPurchases;
    std::vector<ProductDetails> lastDetails;
};

// Runs a table of requests, each expected to give exactly one report, and that neither inside the
// call nor in the frame that makes it, but later.
TEST_F(BillingStandIn, EveryStepAnswersOnALaterFrameInItsMode) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        bool started;  // whether the service has answered ready before the request
        std::function<void(LocalBillingService&)> request;
        // The whole line from describe(). A successful purchase reports a list, hence the brackets
        // in "purchaseSucceeded [diamond01]"; failures name the bare id.
        const char* expected;
    };
    auto buy = [](LocalBillingService& s) { s.purchase(PILE); };
    const Case cases[] = {
        {"start", {}, false, [](auto& s) { s.start("KEY"); }, "serviceReady"},
        {"start, unsupported", {{"start", "unsupported"}}, false, [](auto& s) { s.start("KEY"); },
         "serviceNotSupported"},
        {"start, no billing", {{"available", "false"}}, false, [](auto& s) { s.start("KEY"); },
         "serviceNotSupported"},
        {"details", {}, true, [](auto& s) { s.requestProductDetails({PILE, BOX}); }, "itemDetailsLoaded n=2"},
        {"details, failing", {{"details", "fail"}}, true, [](auto& s) { s.requestProductDetails({PILE}); },
         "itemDetailsFailed error"},
        {"details, not started", {}, false, [](auto& s) { s.requestProductDetails({PILE}); },
         "itemDetailsFailed serviceDisconnected"},
        {"owned", {}, true, [](auto& s) { s.requestOwnedItems(); }, "ownedItemsLoaded []"},
        {"owned, failing", {{"owned", "fail"}}, true, [](auto& s) { s.requestOwnedItems(); },
         "ownedItemsFailed error"},
        {"purchase, bought", {{"panel.auto", "buy"}}, true, buy, "purchaseSucceeded [diamond01]"},
        {"purchase, cancelled", {{"panel.auto", "cancel"}}, true, buy, "purchaseFailed diamond01 userCancelled"},
        {"purchase, declined", {{"panel.auto", "buy"}, {"purchase", "fail"}}, true, buy,
         "purchaseFailed diamond01 error"},
        {"purchase, unknown product", {{"panel.auto", "buy"}}, true, [](auto& s) { s.purchase("com.other.gem"); },
         "purchaseFailed gem itemUnavailable"},
        {"purchase, not started", {{"panel.auto", "buy"}}, false, buy, "purchaseFailed diamond01 serviceDisconnected"},
        {"purchase, no billing", {{"panel.auto", "buy"}, {"available", "false"}}, true, buy,
         "purchaseFailed diamond01 billingUnavailable"},
        {"consume, not owned", {}, true, [](auto& s) { s.consume(PILE); }, "consumeFailed diamond01 itemNotOwned"},
        {"consume, failing", {{"consume", "fail"}}, true, [](auto& s) { s.consume(PILE); },
         "consumeFailed diamond01 error"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own per case, since purchases are kept on disk: after "purchase, bought"
        // the next purchase case would otherwise be refused as itemAlreadyOwned.
        ASSERT_TRUE(qp::setDataDir(m_dir + "/case" + std::to_string(++n)));
        qp::settings().clear();
        if (c.started) makeStarted();
        else
            make();
        // Applied only after the start, so that {"available", "false"} in "purchase, no billing"
        // strikes the purchase and not the connection makeStarted() relies on.
        for (auto& [k, v] : c.settings) set(k, v);
        c.request(*service);
        // The streamed heard.front() is evaluated only when the check fails, and then heard has a
        // first element.
        EXPECT_TRUE(heard.empty()) << "answered inside the call: " << heard.front();
        frame(0);  // the frame the request was made in ends
        EXPECT_TRUE(heard.empty()) << "answered before its delay: " << heard.front();
        EXPECT_EQ(answers(), Log{c.expected});
        // Two further seconds give a second report time to arrive; answers() above has emptied
        // heard, so whatever is in it now is one too many.
        runFor(2);
        EXPECT_EQ(heard, Log{}) << "answered twice";
    }
}

// The general delay applies to start, while details.delay takes precedence over it for details
// alone.
TEST_F(BillingStandIn, DelaysAreSetForAllStepsOrForOne) {
    set("delay", "0");
    set("details.delay", "1.0");
    make().start("KEY");
    EXPECT_EQ(heard, Log{});
    frame(0);  // no delay still waits for the next frame
    EXPECT_EQ(heard, Log{"serviceReady"});
    heard.clear();

    service->requestProductDetails({PILE});
    // 19 frames end at 0.95 s, before the 1.0 s set for details; the two frames below end at 1.05
    // s, after it. Stopping 50 ms to either side keeps the result free of floating-point rounding
    // at exactly 1.0.
    runFor(0.95);
    EXPECT_EQ(heard, Log{});
    runFor(0.1);
    EXPECT_EQ(heard, Log{"itemDetailsLoaded n=1"});
}

TEST_F(BillingStandIn, NeverStopsAtItsStepAndAnswersNothing) {
    struct Case {
        const char* step;
        std::function<void(LocalBillingService&)> request;
    };
    const Case cases[] = {
        {"start", [](auto& s) { s.start("KEY"); }},
        {"details", [](auto& s) { s.requestProductDetails({PILE}); }},
        {"owned", [](auto& s) { s.requestOwnedItems(); }},
        {"purchase", [](auto& s) { s.purchase(PILE); }},
        {"consume", [](auto& s) { s.consume(PILE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Has to come before makeStarted(): the "never" of the first case is set on the start step
        // and would keep the service of the next case from becoming ready.
        qp::settings().clear();
        makeStarted();
        set(c.step, "never");
        set("panel.auto", "buy");
        c.request(*service);
        runFor(10);
        EXPECT_EQ(heard, Log{});
        // panel.auto is "buy", so a panel shown at some point would have led to a report. Together
        // with the empty heard this shows that the purchase stops before its panel.
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(service->pendingAnswers(), 0u);
        // The last log line is still the request itself, so no "answered" line was written after
        // it. The mode records why.
        Line asked = logLines("billing").back();
        EXPECT_EQ(asked.value("asked", ""), c.step);
        EXPECT_EQ(asked.value("mode", ""), "never");
    }
}

TEST_F(BillingStandIn, ThePanelAsksAndTheTappedAreaAnswers) {
    struct Case {
        const char* area;
        const char* report;
        size_t ownedAfter;
    };
    const Case cases[] = {
        {"Buy", "purchaseSucceeded [diamond01]", 1},
        {"Cancel", "purchaseFailed diamond01 userCancelled", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // The Buy case leaves a purchase on disk; in the same folder the Cancel case would find
        // Pile owned and would get no panel.
        ASSERT_TRUE(qp::setDataDir(m_dir + "/" + c.area));
        int gameTouches = 0;
        // The listener from the previous round refers to that round's gameTouches, which no longer
        // exists, so it must go before another touch is sent.
        game->removeEventListeners(qp::Event::TOUCH);
        game->addEventListener(qp::Event::TOUCH, [&](qp::Event&) { ++gameTouches; });
        makeStarted().purchase(PILE);

        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->message(), "Simulated store: buy Pile of Diamonds for $0.99?");
        EXPECT_STREQ(panel()->getChildByName("box")->kind(), "quad") << "no pictures given: plain quads";
        // The last child is drawn on top, so this index tells whether the panel covers the game.
        EXPECT_EQ(stage->childAt(stage->numChildren() - 1), panel());
        // Something the game adds meanwhile goes under the panel at the next frame.
        stage->addChild(std::make_shared<qp::Quad>(10, 10));
        frame();
        EXPECT_EQ(stage->childAt(stage->numChildren() - 1), panel());

        // Without a tap the panel waits for ever.
        runFor(5);
        EXPECT_EQ(heard, Log{});
        // Touches that slide off an area, or land beside the box, answer nothing.
        auto& area = std::string(c.area) == "Buy" ? panel()->buyButton() : panel()->cancelButton();
        // The press lands on the area and the release 200 pixels to its right, outside it; the
        // second tap, at (5, 600), misses the box altogether.
        tap(area, 200);
        tapAt(5, 600);
        ASSERT_NE(panel(), nullptr);

        // The panel closes inside the tap, while the report waits for later frames. The checks
        // below therefore come before answers() runs any.
        tap(area);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(stage->getChildByName(qp::services::StorePurchasePanel::NAME), nullptr);
        EXPECT_EQ(heard, Log{}) << "the report comes on a later frame than the tap";
        EXPECT_EQ(answers(), Log{c.report});
        // The game quad fills the whole 360 by 640 stage, so a touch let through at either of the
        // places tapped above would have been counted.
        EXPECT_EQ(gameTouches, 0) << "the panel's backdrop takes every touch";
        EXPECT_EQ(service->ownedPurchases().size(), c.ownedAfter);
    }
}

TEST_F(BillingStandIn, ThePanelIsDrawnOverTheGameInTheAtlasBox) {
    qtest::ServicesPanelDrawing drawing(stage);
    game->setColor(0x3F7F4F);
    // The host with pictures has to be set before purchase(), which builds the panel. The child
    // named "box" is then a nineSlice where the plain host gives a quad.
    makeStarted().setHost(drawing.host());
    service->purchase("com.hobnet.quarvel.diamond05disc");
    ASSERT_NE(panel(), nullptr);
    EXPECT_STREQ(panel()->getChildByName("box")->kind(), "nineSlice");
    qtest::expectMatchesGolden(drawing.draw(), "services_store_panel");
}

TEST_F(BillingStandIn, BoughtItemsStayOwnedUntilConsumed) {
    set("panel.auto", "buy");
    makeStarted().purchase(PILE);
    EXPECT_EQ(answers(), Log{"purchaseSucceeded [diamond01]"});
    // Held by value, because later reports overwrite lastPurchases and this purchase is compared
    // with them further down.
    const Purchase bought = lastPurchases.at(0);
    // A newly made ManualClock shows the starting time, so the two checks place the purchase after
    // the start of the test and before the frame that brought the report.
    EXPECT_GT(bought.purchaseTimeMs, qp::ManualClock().wallMillis());
    EXPECT_LT(bought.purchaseTimeMs, m_clock->wallMillis()) << "bought at the panel's answer, before the report";

    // An owned item is refused without asking: the failure arrives and no panel is open
    // afterwards, although panel.auto would have bought it.
    service->purchase(PILE);
    EXPECT_EQ(answers(), Log{"purchaseFailed diamond01 itemAlreadyOwned"});
    EXPECT_EQ(panel(), nullptr);

    service->purchase(BOX);
    EXPECT_EQ(answers(), Log{"purchaseSucceeded [diamond02]"});
    service->requestOwnedItems();
    EXPECT_EQ(answers(), Log{"ownedItemsLoaded [diamond01 diamond02]"});
    EXPECT_EQ(lastPurchases.at(0), bought);

    // Requests are not merged: two consumptions of one item, two answers.
    service->consume(PILE);
    service->consume(PILE);
    // A fixed second is run here because answers() stops at the first frame with a report and
    // could miss the second. The first consumption takes the item, so the other finds it no longer
    // owned.
    runFor(1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(heard, (Log{"consumeSucceeded diamond01", "consumeFailed diamond01 itemNotOwned"}));
    // The failure that came second carries no purchase, so this is still the one reported by the
    // successful consumption.
    EXPECT_EQ(lastPurchases.at(0), bought);
    heard.clear();
    service->requestOwnedItems();
    EXPECT_EQ(answers(), Log{"ownedItemsLoaded [diamond02]"});
    service->purchase(PILE);
    EXPECT_EQ(answers(), Log{"purchaseSucceeded [diamond01]"});
}

TEST_F(BillingStandIn, APurchaseMadeJustBeforeACrashIsStillOwnedAfterARestart) {
    struct Case {
        const char* what;
        const char* purchaseMode;
    };
    // The app dies between the Buy and the report ("ok"), or the report is
    // lost for good ("unreported"); the next run lists the purchase either way.
    const Case cases[] = {{"killed before the report", "ok"}, {"report never sent", "unreported"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(qp::setDataDir(m_dir + "/" + c.purchaseMode));
        set("purchase", c.purchaseMode);
        makeStarted().purchase(PILE);
        tap(panel()->buyButton());
        // No frame has run since the tap, so the purchase is recorded at the moment of the answer
        // and does not depend on its report being delivered.
        ASSERT_EQ(service->ownedPurchases().size(), 1u);
        // A copy, since make() below destroys the service that holds the list.
        const Purchase bought = service->ownedPurchases()[0];
        make();  // the old instance goes with its pending report
        // Long enough for the lost report to show up if it had survived the instance that was to
        // send it.
        runFor(2);
        EXPECT_EQ(heard, Log{});

        // Settings outlive the service, so the mode has to be taken away for the next run to
        // behave normally. The key is written in full because only set() adds the prefix.
        qp::settings().remove("standin.billing.purchase");
        makeStarted().requestOwnedItems();
        EXPECT_EQ(answers(), Log{"ownedItemsLoaded [diamond01]"});
        EXPECT_EQ(lastPurchases, std::vector<Purchase>{bought});

        // Consumed, it is gone from the next run too.
        service->consume(PILE);
        EXPECT_EQ(answers(), Log{"consumeSucceeded diamond01"});
        // A third instance on the same folder, which can know of the consumption only from what
        // was stored.
        makeStarted().requestOwnedItems();
        EXPECT_EQ(answers(), Log{"ownedItemsLoaded []"});
    }
}

TEST_F(BillingStandIn, OrderIdsAreUniqueAcrossInstancesAndRuns) {
    // Two fresh data folders: a counter kept in the store file would give
    // both first purchases the same id.
    set("panel.auto", "buy");
    const std::regex format("SIM\\.[0-9a-f]{32}");
    std::vector<std::string> ids;
    // The first two rounds make the first purchase in a new folder; the last two return to folders
    // that already hold a store.
    for (const char* folder : {"/a", "/b", "/a", "/b"}) {
        ASSERT_TRUE(qp::setDataDir(m_dir + folder));
        // On the second visit to a folder the item is still owned and has to be consumed before it
        // can be bought again. On the first visit this merely fails with itemNotOwned, which is
        // why only heard.back() is checked below.
        makeStarted().consume(PILE);
        runFor(1);
        service->purchase(PILE);
        runFor(1);
        ASSERT_EQ(heard.back(), "purchaseSucceeded [diamond01]");
        ids.push_back(lastPurchases.at(0).orderId);
        EXPECT_TRUE(std::regex_match(ids.back(), format)) << ids.back();
    }
    // A set drops duplicates, so the sizes agree only if all ids differ.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(BillingStandIn, DetailsListTheKnownIdsAskedWithSettingsOverDefaults) {
    set("product.com.hobnet.quarvel.diamond02.price", "1,99 €");
    set("product.com.hobnet.quarvel.diamond02.currency", "EUR");
    set("product.com.hobnet.quarvel.diamond02.priceMicros", "1990000");
    set("product.com.test.extra.title", "Extra Pack");
    std::vector<std::string> asked = {"com.unknown.thing", "com.test.extra"};
    // Eleven ids are asked for: two by hand and nine defaults. The unknown one is left out of the
    // answer without making it fail, which gives n=10, and the rest keep the order in which they
    // were asked.
    for (const std::string& id : LocalBillingService::defaultProductIds()) asked.push_back(id);
    makeStarted().requestProductDetails(asked);
    EXPECT_EQ(answers(), Log{"itemDetailsLoaded n=10"});

    ASSERT_EQ(lastDetails.size(), 10u);
    // Setting a title is enough to make an id known. What is not set stays empty, apart from the
    // currency, which is USD, and the micros, which are 0.
    EXPECT_EQ(lastDetails[0], (ProductDetails{"com.test.extra", "Extra Pack", "", "", "USD", 0}));
    EXPECT_EQ(lastDetails[1], (ProductDetails{PILE, "Pile of Diamonds", "10 Diamonds", "$0.99", "USD", 990000}));
    // Settings replace single fields: price, currency and micros come from above, while title and
    // description remain the defaults.
    EXPECT_EQ(lastDetails[2], (ProductDetails{BOX, "Box of Diamonds", "35 Diamonds", "1,99 €", "EUR", 1990000}));
    // Index 0 is the extra product, so the nine defaults take 1 to 9 and this is the last of them.
    EXPECT_EQ(lastDetails[9].productId, "com.hobnet.quarvel.diamond06disc");
    EXPECT_EQ(lastDetails[9].title, "Chest of Diamonds 50% Off");
    EXPECT_EQ(lastDetails[9].price, "$49.99");
    EXPECT_EQ(LocalBillingService::defaultProductIds().size(), 9u);
}

TEST_F(BillingStandIn, APurchaseThatCannotBeRecordedFailsAndOwnsNothing) {
    makeStarted();
    // The stores folder is a file: no store can be written under it.
    std::ofstream(m_dir + "/stores") << "in the way";
    set("panel.auto", "buy");
    // The panel answers "buy", but the purchase counts only once it is stored. The write fails, so
    // the report is a failure and the list in memory stays empty too.
    service->purchase(PILE);
    EXPECT_EQ(answers(), Log{"purchaseFailed diamond01 error"});
    EXPECT_TRUE(service->ownedPurchases().empty());
}

TEST_F(BillingStandIn, OnePurchaseAtATimeAndNoneWithoutAConnection) {
    makeStarted().purchase(PILE);
    ASSERT_NE(panel(), nullptr);
    // A second purchase is refused while a panel is open; the first keeps its panel and can still
    // be answered.
    service->purchase(BOX);
    EXPECT_EQ(answers(), Log{"purchaseFailed diamond02 error"});
    ASSERT_NE(panel(), nullptr);
    panel()->answer(false);  // as a tap does, with nothing else holding the panel
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(answers(), Log{"purchaseFailed diamond01 userCancelled"});

    // After a disconnect, requests are still answered, but with serviceDisconnected, until start()
    // has brought serviceReady again.
    service->disconnect();
    EXPECT_FALSE(service->isRunning());
    service->requestOwnedItems();
    EXPECT_EQ(answers(), Log{"ownedItemsFailed serviceDisconnected"});
    service->start("KEY");
    EXPECT_EQ(answers(), Log{"serviceReady"});
    EXPECT_TRUE(service->isRunning());
}

TEST_F(BillingStandIn, LogsEveryRequestAndAnswerButNeverTheKey) {
    set("panel.auto", "buy");
    make().start("MIIBIjANBgkqhkiG9w0B-secret");
    runFor(1);
    // Both requests are made before another frame runs, so their answers are pending together and
    // the log below shows how they interleave.
    service->requestProductDetails({PILE});
    service->purchase(PILE);
    runFor(1);
    // The order id differs from run to run, so it is read from the report and put into the
    // expected line.
    const std::string order = lastPurchases.at(0).orderId;

    const std::vector<std::string> expected = {
        R"({"service":"billing","asked":"start","publicKey":"set","mode":"ready"})",
        R"({"service":"billing","answered":"serviceReady"})",
        R"({"service":"billing","asked":"details","productIds":[")" + PILE + R"("],"mode":"ok"})",
        R"({"service":"billing","asked":"purchase","productId":")" + PILE + R"(","mode":"ok"})",
        R"({"service":"billing","shown":"purchasePanel","productId":")" + PILE +
            R"(","message":"Simulated store: buy Pile of Diamonds for $0.99?","auto":"buy"})",
        // The panel answers by itself in the frame's display pass, which runs
        // before the animation clock that brings the details.
        R"({"service":"billing","panel":"buy","productId":")" + PILE + R"("})",
        R"({"service":"billing","answered":"itemDetailsLoaded","products":[{"productId":")" + PILE +
            R"(","price":"$0.99"}]})",
        R"({"service":"billing","answered":"purchaseSucceeded","productId":")" + PILE + R"(","orderId":")" + order +
            R"("})",
    };
    // The lines compared here carry no ms; those times are read from the raw file further down.
    EXPECT_EQ(logTexts("billing"), expected);
    const std::string text = fileText(qp::services::ServiceLog::path());
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // Times are the program clock's, in order.
    std::istringstream lines(text);
    // Starts below zero so that a first line at 0 ms passes. Equal times are allowed, since
    // several lines can be written within one frame.
    int64_t last = -1;
    for (std::string line; std::getline(lines, line);) {
        int64_t ms = Line::parse(line).at("ms").get<int64_t>();
        EXPECT_GE(ms, last);
        last = ms;
    }
    // Fails if the log was empty or the clock stood still, either of which the loop alone would
    // let pass.
    EXPECT_GT(last, 0);
}

}  // namespace
