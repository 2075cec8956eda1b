// The saved game's combo pairs, in the order found.
#include <set>
#include <utility>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"

namespace K = ZL_SaveKeys::combo;
using namespace ZL_SaveRead;

void ZL_SaveSections::writeCombos(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    for (const ZL_ComboPair& pair : s.combos) {
        out.beginObject();
        out.member(K::UPGRADE1_ID, pair.upgrade1ID);
        out.member(K::UPGRADE2_ID, pair.upgrade2ID);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::readCombos(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    if (!list) return;
    // The list is not cleared: loaded pairs are added behind those already in it.
    auto& found = ZL_Status::comboFound;
    std::set<std::pair<std::string, std::string>> known;
    // Starts from the pairs already found, so that neither they nor repeats within the save are
    // added twice. The order inside a pair counts: with (A, B) known, a save listing (A, B), (B,
    // A), (B, A) adds one pair, (B, A).
    for (const ZL_ComboPair& pair : found) known.emplace(pair.upgrade1ID, pair.upgrade2ID);
    for (const Tree& record : *list) {
        const std::string* first = textAt(&record, K::UPGRADE1_ID);
        const std::string* second = textAt(&record, K::UPGRADE2_ID);
        if (!first || !second || !ZL_Status::findUpgradeByID(*first) || !ZL_Status::findUpgradeByID(*second)) continue;
        if (!known.emplace(*first, *second).second) continue;
        found.push_back(ZL_ComboPair{*first, *second});
        // Called just for pairs newly added, once they are in the list; with no hook set the pair
        // is still kept.
        if (ZL_Hooks::addLoadedCombo) ZL_Hooks::addLoadedCombo(*first, *second);
    }
}
