#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "p_ground/ZL_SlotVariable.h"

// The ten building slots of the play screen, kept apart from the play screen
// itself so that the rules that read them (the shift-end notification, the
// bonus roll's destroy penalty, the idle-equipment banner) need not pull in
// the whole screen, and can be tested with slots and no screen at all. The
// play screen owns them: it fills the list when it starts and refers to it as
// its `buildingSlots`.
//
// Index = row x 5 + column: 0 to 4 the top row, 5 to 9 the bottom row. Empty
// until the play screen has been entered.
class ZL_InGameStateSlots {
public:
    static constexpr int32_t NUM_SLOTS = 10;

    inline static std::vector<std::shared_ptr<ZL_SlotVariable>> buildingSlots;

    // Ten new slots with buildingIndex 0 to 9, replacing any earlier ones.
    static void initSlotVariables() {
        buildingSlots.clear();
        for (int32_t i = 0; i < NUM_SLOTS; ++i) {
            auto slot = std::make_shared<ZL_SlotVariable>();
            slot->buildingIndex = i;
            buildingSlots.push_back(std::move(slot));
        }
    }
    static bool exist() { return !buildingSlots.empty(); }
};
