/*
 * Turns a span of time away into gold, damage and finds, gathered in one Totals that passes from
 * step to step. creditWorkers must run first, because creditLayers spends the damage it counted,
 * and message reads the sums last. Worker gold goes to ZL_Status as it is earned, while
 * creditLayers only adds up what the cycle's run returns. Slots are changed in place, so a second
 * call starts from the shifts the first one left.
 */
#include "p_gameState/ZL_TimeAwayCredit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"

namespace {

// A shift length cut to whole milliseconds; one that is not a number counts
// as none, one past 64 bits as the longest there is.
int64_t wholeMillis(double ms) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(ms > 0)) return 0;
    // The limit lies just under 2^63 (about 9.223e18), since casting a larger double to int64_t is
    // undefined.
    if (ms >= 9.2e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(ms);
}

// The worker's share of gold and its damage for `span` milliseconds, paid
// and counted.
void earn(ZL_TimeAwayCredit::Totals& totals, ZL_Upgrade& worker, double damagePerMs, int64_t span) {
    const double ms = static_cast<double>(span);
    // For example, 50 gold per second over 60000 ms gives 50 * 60 * 0.2 = 600.
    const double gold = worker.calculateGPS(0) * ms / 1000 * ZL_TimeAwayCredit::GOLD_SHARE;
    if (std::isfinite(gold)) {
        ZL_Status::goldIncrease(gold);
        totals.gold += gold;
    }
    const double damage = damagePerMs * ms;
    if (std::isfinite(damage)) totals.damage += damage;
}

}  // namespace

bool ZL_TimeAwayCredit::credits(int64_t t) { return t > 0 && !ZL_Status::inactive; }

int64_t ZL_TimeAwayCredit::remainingShift(const ZL_BuildingSlot& slot) {
    const int64_t shift = wholeMillis(slot.activeTime);
    // A counter below 0 never comes from a save, but must not overflow.
    if (slot.activeTimeCounter < 0 && shift > std::numeric_limits<int64_t>::max() + slot.activeTimeCounter)
        return std::numeric_limits<int64_t>::max();
    // Negative when the counter has already passed the shift length; creditWorkers floors that at
    // 0.
    return shift - slot.activeTimeCounter;
}

int ZL_TimeAwayCredit::sortSlotByActiveTime(const ZL_BuildingSlot& a, const ZL_BuildingSlot& b) {
    const int64_t ra = remainingShift(a), rb = remainingShift(b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

ZL_TimeAwayCredit::Totals ZL_TimeAwayCredit::creditWorkers(int64_t t, const Screen& screen) {
    Totals totals;
    if (!credits(t)) return totals;
    ZL_Status::calculateNewHp(false);
    if (screen.recalc) screen.recalc();

    // The order is taken once, before any turn changes a shift.
    std::array<ZL_BuildingSlot*, ZL_BuildingSlot::NUM_SLOTS> order{};
    size_t n = 0;
    for (const auto& slot : ZL_BuildingSlot::slots)
        if (slot && n < order.size()) order[n++] = slot.get();
    // Sorted in place, equal shifts keeping the slots' order: ten at most,
    // with no buffer to take.
    for (size_t k = 1; k < n; ++k) {
        ZL_BuildingSlot* slot = order[k];
        size_t j = k;
        // The strict comparison stops at an equal shift, which is what keeps ties in slot order.
        for (; j > 0 && sortSlotByActiveTime(*slot, *order[j - 1]) < 0; --j) order[j] = order[j - 1];
        order[j] = slot;
    }

    for (size_t k = 0; k < n; ++k) {
        ZL_BuildingSlot& slot = *order[k];
        // This copy keeps the worker alive while endShift takes it off the slot.
        const std::shared_ptr<ZL_Upgrade> worker = slot.upgrade;
        if (!worker) continue;
        const double damagePerMs =
            (worker->calculateDPS(0) * (1 + slot.boosterDPSMult) + slot.boosterDPS) / 1000;
        const int64_t r = remainingShift(slot);
        for (const auto& skill : worker->activeSkills)
            if (skill) skill->creditTimeAway(t);
        // A shift of 600000 ms with 540000 used has 60000 left: 50000 away moves the counter to
        // 590000, while exactly 60000 ends the shift.
        if (r > t) {
            slot.activeTimeCounter += t;
            earn(totals, *worker, damagePerMs, t);
        } else {
            earn(totals, *worker, damagePerMs, std::max<int64_t>(r, 0));
            // The counter is filled before endShift runs, so the callback sees a finished shift.
            slot.activeTimeCounter = wholeMillis(slot.activeTime);
            if (screen.endShift) screen.endShift(slot.buildingIndex);
            if (screen.recalc) screen.recalc();
        }
    }
    return totals;
}

void ZL_TimeAwayCredit::creditLayers(Totals& totals, ZL_BreakCycle& cycle) {
    const ZL_BreakCycle::LayerRun run = cycle.runThroughLayers(totals.damage);
    totals.gold += run.gold;
    totals.diamonds += run.found.gem;
    totals.chests += run.found.chest;
}

std::string ZL_TimeAwayCredit::message(const Totals& totals) {
    const bool gold = totals.gold > 0, diamonds = totals.diamonds > 0, chests = totals.chests > 0;
    if (!gold && !diamonds && !chests) return "";
    std::string text = "While you away, you've";
    if (gold) text += " earned " + ZL_Static::convertNum(totals.gold) + " Gold";
    if (diamonds) {
        // The joint depends on the neighbours: gold and diamonds alone are linked by "and", but
        // with chests following, a comma leaves the "and" to the last clause.
        const char* joint = gold && !chests ? " and found " : (gold && chests ? ", found " : " found ");
        text += joint + std::to_string(totals.diamonds) + " Diamond";
    }
    if (chests) text += " and dug " + std::to_string(totals.chests) + " Chest";
    return text;
}
