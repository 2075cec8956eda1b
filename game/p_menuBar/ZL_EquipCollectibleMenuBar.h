#pragma once
#include <array>
#include <memory>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Quad;
class Sprite;
}  // namespace qp
class ZL_CardSlot;
class ZL_Collectible;
class ZL_InventoryCollectibleMenuBar;

// The artifact screen's Equip tab: the four equip slots, whose artifacts
// are the ones whose bonuses count, and a card picker to fill them.
//
// Slot i mirrors entry i of ZL_Status::equippedCollectibles. Every change of
// a slot (a put, a remove, and the redraws that leave the record alone) is
// followed by the bookkeeping: the equipped totals recomputed and
// "recalcUpgrades" sent, so the rates always match the slots. A redraw of
// the four slots therefore recomputes the totals even when nothing changed;
// after a load that redraw is what computes them.
//
// An empty slot opens the picker (every artifact of the stash, equipped ones
// with their mark; USE labelled "EQUIP"); a filled one queues its artifact
// on the artifact pop-up. EQUIP takes the artifact out of any other slot
// first, so one artifact never stands in two slots; two artifacts with the
// same id are two artifacts and may.
//
// Layout: the tab stands 80 units (times the screen scale) below the top;
// the slots are drawn at ZL_CardSlot::SCALE in a 2 x 2 grid centred at its
// top; the picker, while open, covers the whole tab.
class ZL_EquipCollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_EquipCollectibleMenuBar"; }
    inline static const std::string SCREEN_NAME = "Artifact Equip Screen";
    static constexpr int NUM_SLOTS = 4;
    // Design units.
    static constexpr double TOP = 80;
    static constexpr double SLOT_GAP = 12, GRID_TOP = 16;
    static constexpr uint32_t BACKGROUND_COLOR = 0x2B1D2E;

    ZL_EquipCollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_EquipCollectibleMenuBar() override;

    // Redraws the four slots from the equip record, with the bookkeeping
    // after each slot change; clears the selected slot; lays out.
    void refresh();
    // Visible; reports the screen.
    void show() override;
    // The tab and its picker invisible, at any step; the picker's display is
    // hidden directly, so none of its own hide's refusals, sound or pooling.
    void hide() override;
    // The picker closed in the same direct way.
    void hideMenuBar();
    void resize() override;
    // The picker first, then the tab.
    void destroy() override;

    // --- the slot operations -------------------------------------------------
    // Empties the slot (bookkeeping), builds the artifact's tile in it,
    // writes the record, clears the selected slot (bookkeeping).
    void pushSpriteToSlot(ZL_CardSlot& slot, const std::shared_ptr<ZL_Collectible>& collectible);
    // Takes the tile out, writes the record empty (bookkeeping), also on an
    // empty slot.
    void removeSpriteFromSlot(ZL_CardSlot& slot);
    // The first slot holding this very artifact is emptied.
    void removeCollectibleFromOtherSlot(const std::shared_ptr<ZL_Collectible>& collectible);
    // As the three above without writing the record: the redraw.
    void pushSpriteToSlotOnly(ZL_CardSlot& slot, const std::shared_ptr<ZL_Collectible>& collectible);
    void removeSpriteFromSlotOnly(ZL_CardSlot& slot);
    void takeOffFromSlotOnly();

    // --- the handlers, public for the screen's tests ------------------------
    // A touch ended on the slot's card place.
    void onEquipSlotTouched(ZL_CardSlot& slot);
    // The slot's delete button.
    void onButtonXPressed(ZL_CardSlot& slot);
    // The picker's USE, labelled EQUIP.
    void onEquipTouched();

    ZL_CardSlot& slot(int index) const { return *m_equipSlots.at(static_cast<size_t>(index)); }
    ZL_CardSlot* selectedSlot() const { return m_selectedSprite; }
    ZL_CardSlot* rememberedSlot() const { return m_selectedStoreSprite; }
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar>& picker() const { return m_inventoryMenuBar; }
    bool pickerOpen() const;

protected:
    void initSprite() override;
    void initListeners() override;

private:
    void bookkeeping();

    std::shared_ptr<qp::Quad> m_background;
    std::array<std::shared_ptr<ZL_CardSlot>, NUM_SLOTS> m_equipSlots;
    // Holds the picker's display so that it stands at the tab's top, since
    // the picker places itself one header's height down in its parent.
    std::shared_ptr<qp::Sprite> m_pickerLayer;
    std::shared_ptr<ZL_InventoryCollectibleMenuBar> m_inventoryMenuBar;
    // The slot the picker was opened for: cleared by refresh, by every put
    // and by the delete buttons.
    ZL_CardSlot* m_selectedSprite = nullptr;
    // The last slot tapped, never cleared: EQUIP's target when a refresh
    // cleared the selected slot under an open picker.
    ZL_CardSlot* m_selectedStoreSprite = nullptr;
};
