#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_BuildingSlot.h"

// The ten building slots of the play screen as the screens see them: their
// displays. The slots themselves are the rules' list ZL_BuildingSlot::slots,
// so the rules that read them (the rate totals, the shift-end notification,
// the save) need neither the screen nor the display, and can be tested with
// slots and no screen at all. The play screen owns them: it fills the list
// when it starts and refers to it as its `buildingSlots`.
//
// Index = row x 5 + column: 0 to 4 the top row, 5 to 9 the bottom row. Empty
// until the play screen has been entered.
class ZL_InGameStateSlots {
public:
    static constexpr int32_t NUM_SLOTS = ZL_BuildingSlot::NUM_SLOTS;

    // ZL_BuildingSlot::slots seen as their displays. Every slot in that list
    // is made by initSlotVariables, so each one is a ZL_SlotVariable. The
    // list owns them: what it hands out are plain pointers, which the frame
    // loops read without touching a reference count.
    class List {
    public:
        using Base = std::vector<std::shared_ptr<ZL_BuildingSlot>>;
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = ZL_SlotVariable*;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = value_type;

            iterator() = default;
            explicit iterator(Base::const_iterator at) : m_at(at) {}
            value_type operator*() const { return static_cast<ZL_SlotVariable*>(m_at->get()); }
            iterator& operator++() {
                ++m_at;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++m_at;
                return before;
            }
            bool operator==(const iterator& other) const = default;

        private:
            Base::const_iterator m_at;
        };

        size_t size() const { return ZL_BuildingSlot::slots.size(); }
        bool empty() const { return ZL_BuildingSlot::slots.empty(); }
        void clear() const { ZL_BuildingSlot::slots.clear(); }
        ZL_SlotVariable* operator[](size_t i) const {
            return static_cast<ZL_SlotVariable*>(ZL_BuildingSlot::slots[i].get());
        }
        // A share of the slot, for a caller that may take it off the list.
        std::shared_ptr<ZL_SlotVariable> shared(size_t i) const {
            return std::static_pointer_cast<ZL_SlotVariable>(ZL_BuildingSlot::slots[i]);
        }
        iterator begin() const { return iterator(ZL_BuildingSlot::slots.cbegin()); }
        iterator end() const { return iterator(ZL_BuildingSlot::slots.cend()); }
    };

    inline static List buildingSlots;

    // Ten new slots with buildingIndex 0 to 9, replacing any earlier ones.
    static void initSlotVariables() {
        ZL_BuildingSlot::slots.clear();
        for (int32_t i = 0; i < NUM_SLOTS; ++i) {
            auto slot = std::make_shared<ZL_SlotVariable>();
            slot->buildingIndex = i;
            ZL_BuildingSlot::slots.push_back(std::move(slot));
        }
    }
    static bool exist() { return !ZL_BuildingSlot::slots.empty(); }
};
