// Crediting one owned-items listing of nine orders on the play screen: the
// credits, the ledger entries, the message and the saves' snapshots on the
// frame thread. The durable writes run on the writer thread, outside the
// measured time (waited for between listings).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPlayScreen.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_IABInventory.h"

namespace {

void BM_PremiumCreditNineOrders(benchmark::State& state) {
    qbench::BenchPlayScreen play(360, 640);
    if (!play.ok() || !ZL_Static::premiumMenuBar) {
        state.SkipWithError("the play screen did not start");
        return;
    }
    uint64_t serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZL_IABInventory inventory;
        for (int i = 0; i < ZL_PremiumMenuBar::NUM_PRODUCTS; ++i) {
            const std::string id = ZL_PremiumMenuBar::products()[static_cast<size_t>(i)].id;
            inventory.ids.push_back(id);
            inventory.purchases.push_back({id, "SIM.bench" + std::to_string(++serial)});
        }
        // Each listing on a writer that has finished the last one's writes,
        // and on a ledger of a player's size: every save's snapshot copies
        // the whole ledger, which would otherwise grow by nine orders an
        // iteration to tens of thousands.
        ZL_Status::finishSaves();
        ZL_PurchaseLedger::getInstance().clear();
        state.ResumeTiming();
        qp::Event e(ZL_AndroidIAB::INVENTORY_LOADED, false, inventory);
        ZL_AndroidIAB::getInstance().events().dispatchEvent(e);
    }
    ZL_Status::finishSaves();
    ZL_PurchaseLedger::getInstance().clear();
}
BENCHMARK(BM_PremiumCreditNineOrders)->Unit(benchmark::kMicrosecond);

}  // namespace
