#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qp/services/AnswerScheduler.h"
#include "qp/services/BillingService.h"
#include "qp/services/PanelHost.h"
#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"
#include "qp/storage/LocalStore.h"

namespace qp::services {

class StorePurchasePanel;

// The store as this desktop has it: a local stand-in that answers like the
// real billing service (see BillingService), after a delay on the shared
// animation clock, so everything built on it can be run and tested here.
//
// A purchase opens a confirmation panel on the stage ("Simulated store: buy
// X for $Y?", Buy / Cancel). What was bought stays owned, in the store file
// <dataDir>/stores/standin_billing.json, until it is consumed: it is written
// before the success is reported, so a purchase made just before a crash is
// still owned after a restart. One instance per data folder at a time.
//
// Settings (keys under "standin.billing.", read at each request; see also
// docs/services.md):
//   available       true | false      billing exists on this device (isSupported)   true
//   delay           seconds           answer delay of every step                     0.1
//   <step>.delay    seconds           the delay of one step (start, details,
//                                     purchase, owned, consume)                     delay
//   start           ready | unsupported | never                                     ready
//   details         ok | fail | never                                               ok
//   purchase        ok | fail | never | unreported                                  ok
//                   ok: Buy buys, Cancel cancels; fail: Buy is declined;
//                   never: no panel, no answer; unreported: Buy buys but the
//                   success report never comes, as when the app dies right after paying
//   owned           ok | fail | never                                               ok
//   consume         ok | fail | never                                               ok
//   panel.auto      off | buy | cancel the panel answers by itself                   off
//   panel.autoDelay seconds           frame time before it does                      0.1
//   product.<id>.title, .description, .price, .currency, .priceMicros
//                                     what the store sells under <id>; any of them
//                                     puts an unknown id on sale
// "never" stops at that step: the request is logged and nothing is answered.
// Requests other than start fail with ServiceDisconnected until a start has
// answered ready, and with BillingUnavailable while billing is not available.
//
// Every request and every answer is a line of <dataDir>/services.log
// (service "billing"); the licence key never is.
class LocalBillingService : public BillingService {
public:
    static constexpr const char* SETTINGS_PREFIX = "standin.billing.";
    static constexpr const char* STORE_NAME = "standin_billing";
    // Test-only: the crash tests' setting naming where the purchase flow
    // ends the process; this stand-in's point is "consumed" (see
    // TestKillPoint.h).
    inline static const std::string PURCHASE_KILL_SETTING = "test.purchase.killAt";

    explicit LocalBillingService(PanelHost host = {});
    ~LocalBillingService() override;

    bool isSupported() const override;
    void start(const std::string& publicKey) override;
    bool isRunning() const override { return m_running; }
    void requestProductDetails(const std::vector<std::string>& productIds) override;
    void requestOwnedItems() override;
    void purchase(const std::string& productId) override;
    void consume(const std::string& productId) override;

    // As when the connection to the store drops: not running until the next
    // start answers ready.
    void disconnect();
    void setHost(PanelHost host) { m_host = std::move(host); }

    // What is owned now, as the store file holds it.
    const std::vector<Purchase>& ownedPurchases();
    // The confirmation panel while it is up, else null.
    StorePurchasePanel* panel() const { return m_panel.get(); }
    // Answers scheduled and not yet given.
    std::size_t pendingAnswers() const { return m_answers.pending(); }

    // The nine products of the game, in the store's order.
    static const std::vector<std::string>& defaultProductIds();
    // What is on sale under an id, with the settings applied; nothing for an
    // id that is neither a default nor named in the settings.
    static std::optional<ProductDetails> productFor(const std::string& productId);
    // "SIM." and 32 hex digits: 128 bits from the operating system's random
    // source, never from the program's seeded one, so no two purchases share
    // an id, whatever the instance, the run or a wiped data folder.
    static std::string newOrderId();

private:
    using Fields = ServiceLog::Fields;

    bool loadOwned();
    bool saveOwned(std::string* err);
    // Sends a report `delay(step)` seconds from now, logging it as it goes.
    void answerLater(const std::string& step, const char* type, std::any data, Fields fields);
    void failLater(const std::string& step, const char* type, const std::string& productId,
                   BillingResponse response, const std::string& message);
    // Why a request cannot be served at all, or nothing.
    std::optional<std::pair<BillingResponse, std::string>> serviceProblem() const;
    void answerPanel(const std::string& productId, const std::string& mode, bool buy);
    void closePanel();

    PanelHost m_host;
    StandInConfig m_config{SETTINGS_PREFIX};
    ServiceLog m_log{"billing"};
    std::optional<LocalStore> m_store;
    bool m_storeTried = false;
    std::vector<Purchase> m_owned;
    bool m_running = false;
    std::shared_ptr<StorePurchasePanel> m_panel;
    // Last, so destroyed first: pending answers are cancelled before anything
    // they use goes.
    AnswerScheduler m_answers;
};

}  // namespace qp::services
