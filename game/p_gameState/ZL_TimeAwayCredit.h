#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "p_gameState/ZL_BreakCycle.h"

class ZL_BuildingSlot;

// The arithmetic of the time-away credit, apart from the screen: the placed
// workers dig and earn for what is left of their shifts, shortest shift
// first, their cooling skills cool, and the damage they did breaks layers as
// a multi-layer run does, without its forced last break. The play screen
// runs the pieces in order, rebuilds the ground after them and shows the
// message; the benchmarks and tests drive them on their own.
class ZL_TimeAwayCredit {
public:
    // Workers away earn this share of their gold per second.
    static constexpr double GOLD_SHARE = 0.2;
    // A credit of more than this many milliseconds says what it brought.
    static constexpr int64_t MESSAGE_AFTER = 60000;

    // What one credit brought, for its message. The money sacks of ended
    // shifts and the finds they queue are not in it.
    struct Totals {
        double gold = 0;
        double damage = 0;
        int32_t diamonds = 0;
        int32_t chests = 0;
    };

    // What the play screen does between the workers' turns.
    struct Screen {
        // Every rate total rebuilt.
        std::function<void()> recalc;
        // The shift on that slot ended away: its money sack left and its
        // worker taken off the slot.
        std::function<void(int32_t slot)> endShift;
    };

    // Time away is credited only when it is positive and the idle-equipment
    // penalty does not run.
    static bool credits(int64_t t);

    // The current layer back at its full density and the totals rebuilt;
    // then each placed worker in order of remaining shift, shortest first,
    // its figures read when its turn comes: its cooling skills credited `t`
    // (never past their cool-downs), and for the whole of `t`, or only what
    // was left of its shift, its share of gold paid and its damage counted.
    // A shift that ends away leaves its sack and frees its slot, and the
    // totals are rebuilt before the next worker, so the boosts it gave no
    // longer count. Gold or damage that is not finite is dropped.
    static Totals creditWorkers(int64_t t, const Screen& screen);
    // The counted damage through the layers (the break cycle's run, at most
    // its pass limit); their gold and finds added to the totals. Damage left
    // after the last pass is dropped.
    static void creditLayers(Totals& totals, ZL_BreakCycle& cycle);

    // "While you away, you've earned ... Gold and found ... Diamond and dug
    // ... Chest", each clause only when it has something; "" with nothing.
    static std::string message(const Totals& totals);

    // The order of two slots by remaining shift: -1, 1, or 0 when equal.
    static int sortSlotByActiveTime(const ZL_BuildingSlot& a, const ZL_BuildingSlot& b);
    // The remaining shift of a slot in whole milliseconds (64-bit).
    static int64_t remainingShift(const ZL_BuildingSlot& slot);
};
