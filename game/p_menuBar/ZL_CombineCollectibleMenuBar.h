#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class MovieClip;
class Quad;
class Sprite;
class Tween;
namespace ui {
class Button;
}
}  // namespace qp
class ZL_CardSlot;
class ZL_Collectible;
class ZL_CustomSprite;
class ZL_InventoryCollectibleMenuBar;

// The artifact screen's Combine tab: two card slots side by side near the
// top and COMBINE near the bottom. Two maxed artifacts of one id, put into
// the slots through the tab's own card picker, slide into each other, flash
// ("fx_Combine") and become one new artifact of their combine id at level 1.
//
// The slots' record is m_collectibleArray (entry i: the artifact in slot i,
// or null). The picker gets that very array as the list it must not show, so
// an artifact already in a slot is never offered again, and it only lists
// maxed artifacts with a combine id, of the other slot's id when that slot is
// filled: both cards always share one id.
//
// ZL_Static::combiningCards is held from COMBINE until the merge has ended;
// while it is set every control here does nothing, hide() does nothing and
// the artifact screen refuses its tabs and its close button, so a combine
// always runs to its end with the tab shown.
//
// The slots hold stash artifacts by identity. One that has left the stash
// meanwhile (dropped by a full-stash push while the tab was not looked at,
// discarded) is taken out of its slot at every refresh() and before COMBINE,
// so it neither blocks the tab nor is combined a second time. When a combine
// ends, the two sources leave the stash before the new artifact enters it,
// so a full stash makes room by losing the sources, not a third artifact.
//
// Its display stands 80 units (times the screen scale) below the top, under
// the screen's header; the picker's display is its child and covers it from
// the same top while open.
class ZL_CombineCollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_CombineCollectibleMenuBar"; }
    inline static const std::string SCREEN_NAME = "Artifact Combine Screen";
    inline static const std::string EQUIPPED_REFUSAL = "You can't combine an equipped card";
    inline static const std::string NEED_TWO = "You need 2 Artifacts to Combine";
    inline static const std::string COMBINE_LABEL = "COMBINE";
    inline static const std::string RESULT_TILE = "collectible2";
    inline static const std::string EFFECT = "fx_Combine";
    // Design units, drawn at ZL_World::SCALE_ROUNDED.
    static constexpr double TOP = 80;
    static constexpr double SLOT_TOP = 28, SLOT_GAP = 28;
    static constexpr double BUTTON_WIDTH = 112, BUTTON_HEIGHT = 30, BUTTON_BOTTOM = 28;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double EFFECT_FPS = 12;
    static constexpr int SLOT_COUNT = 2;

    ZL_CombineCollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_CombineCollectibleMenuBar() override;

    // Forgets the slot tapped last, drops slots whose artifact has left the
    // stash and lays the tab out; the slots keep their cards.
    void refresh();
    // Visible; reports the screen.
    void show() override;
    // Nothing while a combine runs. Otherwise the tab and the picker's
    // display become invisible (without the picker's own hide: no sound) and
    // both slots are emptied; their artifacts stay in the stash.
    void hide() override;
    // The tab below the header, its slots in their places (not while a
    // combine moves them), COMBINE near the bottom.
    void resize() override;
    // The picker first, then the tab; a combine cut short gives up the lock.
    void destroy() override;

    // The controls' handlers, also reached by the touches on them.
    void onEquipSlotTouched(int slot);
    void onButtonXPressed(int slot);
    void onEquipTouched();
    void combineCollectible();

    // The pieces, for the artifact screen and tests.
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar>& picker() const { return m_inventoryMenuBar; }
    const std::shared_ptr<ZL_CardSlot>& slot(int i) const { return m_slots.at(static_cast<size_t>(i)); }
    const std::vector<std::shared_ptr<ZL_Collectible>>& collectibleArray() const { return m_collectibleArray; }
    const std::shared_ptr<qp::ui::Button>& combineButton() const { return m_combineButton; }
    // The slot tapped last, or -1.
    int selectedSlot() const { return m_selectedSprite; }
    // The flash while the merge plays; null otherwise.
    const std::shared_ptr<qp::MovieClip>& effect() const { return m_effect; }

protected:
    void initSprite() override;
    void initListeners() override;

private:
    // The slot operations, with the slot array kept alongside.
    void pushSpriteToSlot(int slot, const std::shared_ptr<ZL_Collectible>& collectible);
    void removeSpriteFromSlot(int slot);
    void removeCollectibleFromOtherSlot(const std::shared_ptr<ZL_Collectible>& collectible);
    void takeOffFromSlot();
    // Empties the slots whose artifact is no longer in the stash.
    void dropSlotsGoneFromStash();
    int filledSlots() const;

    void placeSlots();
    void animate();
    void onSlideArrived();
    void onClipComplete();
    void doneAnimating();
    void disposeFromSlots();
    void removeEffect();
    void publishTutorialTargets();

    std::shared_ptr<qp::Quad> m_background;
    std::array<std::shared_ptr<ZL_CardSlot>, SLOT_COUNT> m_slots;
    std::vector<std::shared_ptr<ZL_Collectible>> m_collectibleArray;
    std::shared_ptr<qp::ui::Button> m_combineButton;
    // Holds the picker one header height up, so that the picker, which
    // places itself below the header on its own, stands at the tab's top.
    std::shared_ptr<qp::Sprite> m_pickerLayer;
    std::shared_ptr<ZL_InventoryCollectibleMenuBar> m_inventoryMenuBar;
    int m_selectedSprite = -1;

    // The running combine: the tweens of the slide, how many slots have
    // arrived, the result tile and the flash.
    bool m_combining = false;
    std::vector<std::shared_ptr<qp::Tween>> m_slides;
    int m_arrived = 0;
    std::shared_ptr<ZL_CustomSprite> m_resultTile;
    std::shared_ptr<qp::MovieClip> m_effect;

    qp::ListenerId m_effectListener = 0;
};
