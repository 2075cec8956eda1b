#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ZL_Upgrade;

// What the rules know of one of the ten building slots: the worker placed on
// it, its shift, the boosters it receives from neighbouring workers and the
// money sack it may hold. The rate totals, the found-item rules and the save
// read and write this; the slot's display (ZL_SlotVariable, beside the
// ground) derives from it and draws it.
//
// Shift times are 64-bit milliseconds: a boosted shift, or a counter grown
// by time away, can pass what 32 bits hold.
class ZL_BuildingSlot {
public:
    static constexpr int32_t NUM_SLOTS = 10;

    // The ten slots, index = row x 5 + column: 0 to 4 the top row, 5 to 9
    // the bottom row. Filled by ZL_InGameStateSlots::initSlotVariables;
    // empty until the play screen has been entered.
    inline static std::vector<std::shared_ptr<ZL_BuildingSlot>> slots;

    ZL_BuildingSlot() = default;
    virtual ~ZL_BuildingSlot() = default;
    ZL_BuildingSlot(const ZL_BuildingSlot&) = delete;
    ZL_BuildingSlot& operator=(const ZL_BuildingSlot&) = delete;

    void resetBooster();

    // The worker leaves the slot (a destroy, a replacing build, the end of
    // its shift): it stands on no slot any more. Nothing on an empty slot.
    void removeWorker();

    // The neighbours of slot i in the order every rule scans them: right,
    // left, above, below; -1 where there is none. The two rows do not wrap
    // into each other, so 4 and 5 are no neighbours.
    static constexpr std::array<int32_t, 4> neighboursOf(int32_t i) {
        constexpr int32_t row = 5;
        std::array<int32_t, 4> n{-1, -1, -1, -1};
        if (i < 0 || i >= NUM_SLOTS) return n;
        if (i % row != row - 1 && i + 1 < NUM_SLOTS) n[0] = i + 1;
        if (i % row != 0) n[1] = i - 1;
        if (i - row >= 0) n[2] = i - row;
        if (i + row < NUM_SLOTS) n[3] = i + row;
        return n;
    }

    // Whether a money sack waits on the slot; the gold of the waiting sack,
    // 0 without one; and the sack put back at load, with no treasure roll
    // (that was rolled when the sack was left).
    virtual bool hasBagOfCoin() const = 0;
    virtual double bagOfCoinGold() const = 0;
    virtual void restoreBagOfCoin(double coin) = 0;

    // 0 to 9, index = row x 5 + column; -1 until the play screen sets it.
    int32_t buildingIndex = -1;
    std::shared_ptr<ZL_Upgrade> upgrade;
    // Shift length, the worker's calculateActiveTime() at placement and at
    // every recalculation.
    double activeTime = 0;
    // Milliseconds worked in the current shift (saved).
    int64_t activeTimeCounter = 0;
    bool deactivate = false;

    // Received from neighbours; summed by the recalculation after resetBooster.
    double boosterDPS = 0, boosterDPC = 0, boosterDPSMult = 0, boosterDPCMult = 0, boosterCritClickChance = 0,
           boosterTreasureChance = 0, boosterGoldGainedMult = 0, boosterBonusGoldAfterMult = 0;
};
