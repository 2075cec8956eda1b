#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"

namespace {

constexpr int32_t kSlots = ZL_BuildingSlot::NUM_SLOTS;

ZL_Upgrade* workerOn(int32_t i) {
    const auto& slots = ZL_BuildingSlot::slots;
    if (i < 0 || static_cast<size_t>(i) >= slots.size() || !slots[static_cast<size_t>(i)]) return nullptr;
    return slots[static_cast<size_t>(i)]->upgrade.get();
}

// The lengths are compared first: most words differ there, and the ids of
// neighbours that are the same length mostly differ in their last letter.
// The words are short: a loop over their letters costs less than a call.
bool same(const std::string& a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n == 0) return true;
    if (a[n - 1] != b[n - 1]) return false;
    for (size_t k = 0; k + 1 < n; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// Entry k of the source's list, which names the boosted worker's id.
void addBoosterEntry(const ZL_Upgrade& source, size_t k, ZL_BuildingSlot& target, const ZL_Upgrade& boosted) {
    // The load checks keep the lists of one length; a short one adds nothing.
    if (k >= source.buildingBoosterName.size() || k >= source.buildingBoosterValue.size()) return;
    const std::string& kind = source.buildingBoosterName[k];
    const double v = source.buildingBoosterValue[k];
    if (same(kind, "dps")) target.boosterDPS += v;
    else if (same(kind, "dpc")) target.boosterDPC += v;
    // A multiplier on a figure the record does not have would do nothing.
    else if (same(kind, "dpsMult")) { if (boosted.dps > 0) target.boosterDPSMult += v; }
    else if (same(kind, "dpcMult")) { if (boosted.dpc > 0) target.boosterDPCMult += v; }
    else if (same(kind, "critClickChance")) target.boosterCritClickChance += v;
    else if (same(kind, "treasureChance")) target.boosterTreasureChance += v;
    else if (same(kind, "goldGainedMult")) target.boosterGoldGainedMult += v;
    else if (same(kind, "bonusGoldAfterMult")) target.boosterBonusGoldAfterMult += v;
}

// Neighbour by neighbour, each taking the whole list in turn.
void checkForComboSlotBySlot(const ZL_Upgrade& source, int32_t i) {
    for (int32_t j : ZL_BuildingSlot::neighboursOf(i)) {
        if (j < 0) continue;
        ZL_Upgrade* boosted = workerOn(j);
        if (!boosted) continue;
        ZL_BuildingSlot& target = *ZL_BuildingSlot::slots[static_cast<size_t>(j)];
        for (size_t k = 0; k < source.buildingBoosterId.size(); ++k)
            if (same(source.buildingBoosterId[k], boosted->id)) addBoosterEntry(source, k, target, *boosted);
    }
}

void checkForCombo(int32_t i) {
    ZL_Upgrade* source = workerOn(i);
    if (!source || source->buildingBoosterId.empty()) return;
    // A neighbour the source does not boost gets nothing from its list.
    std::array<ZL_Upgrade*, 4> boosted{};
    std::array<ZL_BuildingSlot*, 4> targets{};
    size_t m = 0;
    for (int32_t j : ZL_BuildingSlot::neighboursOf(i)) {
        if (j < 0) continue;
        ZL_Upgrade* w = workerOn(j);
        if (!w) continue;
        ZL_BuildingSlot* target = ZL_BuildingSlot::slots[static_cast<size_t>(j)].get();
        // One slot twice would take its entries in another order.
        for (size_t t = 0; t < m; ++t)
            if (targets[t] == target) return checkForComboSlotBySlot(*source, i);
        boosted[m] = w;
        targets[m++] = target;
    }
    // One walk over the list for all the neighbours: each neighbour still
    // takes its entries in list order, and no neighbour's sums are another's.
    // A word's length and its first and last letters, in one number, pass
    // over the many entries that name someone else with one test each.
    const auto sketch = [](const std::string& w) -> uint32_t {
        const size_t n = w.size();
        if (n == 0) return 0;
        return static_cast<uint32_t>(n < 255 ? n : 255) | static_cast<uint32_t>(static_cast<unsigned char>(w[n - 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(w[0])) << 16;
    };
    std::array<uint32_t, 4> sketches{};
    for (size_t t = 0; t < m; ++t) sketches[t] = sketch(boosted[t]->id);
    const size_t n = source->buildingBoosterId.size();
    for (size_t k = 0; k < n; ++k) {
        const std::string& id = source->buildingBoosterId[k];
        const uint32_t s = sketch(id);
        for (size_t t = 0; t < m; ++t)
            if (s == sketches[t] && same(id, boosted[t]->id)) addBoosterEntry(*source, k, *targets[t], *boosted[t]);
    }
}

void resetStats() {
    ZL_Status::dpc = ZL_Status::dpcInitial;
    ZL_Status::dps = 0;
    ZL_Status::dpm = 0;
}

void calculateGlobalMult() {
    ZL_Status::allDPCMult = 0;
    ZL_Status::allDPSMult = 0;
    ZL_Status::allDPCMultByDPS = 0;
    ZL_Status::allGoldGainedMult = 0;
    ZL_Status::critChanceClick = 0;
    ZL_Status::allGPCChance = 0;
    resetStats();
    std::array<const ZL_Upgrade*, kSlots> counted{};
    size_t numCounted = 0;
    for (int32_t i = 0; i < kSlots; ++i) {
        ZL_Upgrade* w = workerOn(i);
        if (!w) continue;
        bool seen = false;
        for (size_t k = 0; k < numCounted; ++k) seen = seen || counted[k] == w;
        if (seen) continue;
        counted[numCounted++] = w;
        // Only the sums they leave on the worker matter here.
        w->calculateFigures();
        ZL_Status::allDPSMult += w->allDPSMult;
        ZL_Status::allDPCMultByDPS += w->allDPCMultByDPS;
        ZL_Status::critChanceClick += w->critChanceClick;
        ZL_Status::allGoldGainedMult += w->calculateGoldGainedMult();
        for (const auto& skill : w->activeSkills) {
            if (!skill || !skill->active) continue;
            if (skill->dpsIncreaseMult > 0) ZL_Status::allDPSMult += skill->dpsIncreaseMult;
            if (skill->dpcIncreaseMult > 0) ZL_Status::allDPCMult += skill->dpcIncreaseMult;
            if (skill->critChanceClick > 0) ZL_Status::critChanceClick += skill->critChanceClick;
            if (skill->goldGainedMult > 0) ZL_Status::allGoldGainedMult += skill->goldGainedMult;
            if (skill->gpcIncreaseMult > 0) ZL_Status::allGPCChance += skill->gpcIncreaseMult;
        }
    }
    ZL_Status::allDPSMult += ZL_Status::collectibleDPSMult;
    ZL_Status::allDPCMult += ZL_Status::collectibleDPCMult;
    ZL_Status::allGoldGainedMult += ZL_Status::collectibleGoldGainedMult;
    ZL_Status::critChanceClick += ZL_Status::collectibleCritClickChance;
}

int32_t slotCount() {
    const auto& slots = ZL_BuildingSlot::slots;
    return static_cast<int32_t>(slots.size()) < kSlots ? static_cast<int32_t>(slots.size()) : kSlots;
}

}  // namespace

void ZL_Status::recalcRates() {
    if (ZL_BuildingSlot::slots.empty()) return;
    recalcGlobalFractions();
    recalcSlotTotals();
    finishRates();
}

void ZL_Status::recalcGlobalFractions() {
    if (ZL_BuildingSlot::slots.empty()) return;
    calculateGlobalMult();
}

void ZL_Status::recalcSlotTotals() {
    auto& slots = ZL_BuildingSlot::slots;
    if (slots.empty()) return;
    const int32_t n = slotCount();
    resetStats();
    // Each worker's own figures, read once: the boosters summed between the
    // two passes do not enter them.
    std::array<double, kSlots> ownDPS{}, ownDPC{};
    bool anyWorker = false;
    for (int32_t i = 0; i < n; ++i) {
        if (!slots[static_cast<size_t>(i)]) continue;
        ZL_BuildingSlot& slot = *slots[static_cast<size_t>(i)];
        slot.resetBooster();
        ZL_Upgrade* w = slot.upgrade.get();
        if (!w) continue;
        const ZL_Upgrade::Figures own = w->calculateFigures();
        ownDPC[static_cast<size_t>(i)] = own.dpc;
        ownDPS[static_cast<size_t>(i)] = own.dps;
        dpc += ownDPC[static_cast<size_t>(i)];
        dps += ownDPS[static_cast<size_t>(i)];
        anyWorker = true;
    }
    // As the running total left it after the last worker.
    if (anyWorker) dpm = dps / 1000;
    for (int32_t i = 0; i < n; ++i) checkForCombo(i);
    for (int32_t i = 0; i < n; ++i) {
        if (!slots[static_cast<size_t>(i)]) continue;
        ZL_BuildingSlot& slot = *slots[static_cast<size_t>(i)];
        ZL_Upgrade* w = slot.upgrade.get();
        if (!w) continue;
        dpc += slot.boosterDPC;
        dps += slot.boosterDPS;
        dps += ownDPS[static_cast<size_t>(i)] * slot.boosterDPSMult;
        dpc += ownDPC[static_cast<size_t>(i)] * slot.boosterDPCMult;
        critChanceClick += slot.boosterCritClickChance;
        allGoldGainedMult += slot.boosterGoldGainedMult;
        slot.activeTime = w->calculateActiveTime();
    }
}

void ZL_Status::finishRates() {
    if (ZL_BuildingSlot::slots.empty()) return;
    dpc += collectibleDPCIncrease;
    dpc += collectibleDPCIncrease * allDPCMult;
    dps += collectibleDPSIncrease;
    dps += collectibleDPSIncrease * allDPSMult;
    dps *= dpsMultiplier;
    dpm = dps / 1000;
    // The tap takes its share of the damage per second after the bonus factor.
    dpc += dps * allDPCMultByDPS;
    dpc *= dpcMultiplier;
}
