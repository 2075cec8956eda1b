// The saved game's buildings: the ten slots, each with its worker, the
// shift time done and an uncollected sack.
#include <set>

#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_Upgrade.h"

namespace K = ZL_SaveKeys::buildings;
using namespace ZL_SaveRead;

void ZL_SaveSections::writeBuildings(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    for (const ZL_SaveSnapshot::Slot& slot : s.slots) {
        out.beginObject();
        out.member(K::UPGRADE_ID, slot.upgradeID);
        if (!slot.upgradeID.empty()) out.member(K::ACTIVE_TIME_COUNTER, slot.activeTimeCounter);
        // An uncollected sack outlives the process with its gold.
        if (slot.sack) out.member(K::BAG_OF_COIN, slot.sackGold);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

std::vector<ZL_SavedSlot> ZL_SaveSections::readBuildings(const ZL_SaveTree* slots, const std::vector<bool>& present) {
    std::vector<ZL_SavedSlot> out(present.size());
    if (!slots) return out;
    std::set<const ZL_Upgrade*> placed;
    for (size_t i = 0; i < present.size() && i < slots->size(); ++i) {
        if (!present[i]) continue;
        const Tree& record = (*slots)[i];
        const std::string* id = textAt(&record, K::UPGRADE_ID);
        std::shared_ptr<ZL_Upgrade> worker = id && !id->empty() ? ZL_Status::findUpgradeByID(*id) : nullptr;
        // One slot per worker, and only one that could have been built.
        if (worker && !worker->locked && worker->level >= 1 && placed.insert(worker.get()).second) {
            out[i].worker = std::move(worker);
            out[i].activeTimeCounter = millisAt(&record, K::ACTIVE_TIME_COUNTER).value_or(0);
        }
        out[i].bagOfCoin = numberAt(&record, K::BAG_OF_COIN, 0, DBL_MAX);
    }
    return out;
}
