#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class MovieClip;
class NineSliceImage;
class Quad;
class TweenValue;
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_CardSlot;
class ZL_Collectible;
class ZL_CustomSprite;
class ZL_InventoryCollectibleMenuBar;

// The artifact screen's Enhance tab: one target artifact in a card slot with
// its exp bar, the materials marked in the tab's own picker shown in an
// overlapping strip, and ENHANCE, which flies the material cards into the
// target and pours the sum of their worth (collectedExp) into it over 2000 ms
// of frame time, at most one level a frame. The materials then leave the
// stash; the target keeps its place in it.
//
// The picker serves both choices: opened from the slot (m_firstSpriteTouched)
// its USE sets the target and a tile tap only selects; opened by "Add
// Material" a tile tap also marks the artifact as material and USE copies the
// marks into the strip. The material list is the picker's
// collectiblesForEnchanced; the target never stands in it.
//
// ZL_Static::combiningCards is held from the fly-in until the closing
// "fx_Combine" clip has played (at once when the atlas has none): every
// control here does nothing meanwhile, and the artifact screen switches no
// tab. hide() always takes the target out of the slot, but a running enhance
// completes all the same: the target artifact and its tile are held here
// until the pour is over.
//
// A target or material that has left the stash (dropped by a full stash,
// discarded) is dropped from the slot or the strip at every refresh and
// before ENHANCE, so it is never enhanced nor poured.
class ZL_EnchanceCollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_EnchanceCollectibleMenuBar"; }
    inline static const std::string SCREEN_NAME = "Artifact Enhance Screen";
    inline static const std::string NO_TARGET = "You need a target Artifact to enhance";
    inline static const std::string NO_MATERIAL = "You need at least 1 material to Enhance";
    inline static const std::string AT_MAX_LEVEL = " Already at max level. You can't enhance max level Artifact";
    inline static const std::string ADD_MATERIAL = "Add Material", ENHANCE = "ENHANCE";
    inline static const std::string FX_ENHANCE = "fx_Enhance", FX_COMBINE = "fx_Combine";
    inline static const std::string FX_SPARKLE = "SparklingEffect";

    // Design units, drawn at ZL_World::SCALE_ROUNDED.
    static constexpr double TOP = 80;
    static constexpr double SLOT_TOP = 8;
    static constexpr double BAR_GAP = 4, BAR_HEIGHT = 10, BAR_INSET_X = 4, BAR_INSET_Y = 2;
    static constexpr double STRIP_GAP = 10, STRIP_MARGIN = 10, STRIP_PADDING = 6;
    // How far each strip card lies over the one before it.
    static constexpr double STRIP_OVERLAP = 8;
    static constexpr double ADD_GAP = 8, ADD_WIDTH = 120, ADD_HEIGHT = 28;
    static constexpr double ENHANCE_WIDTH = 132, ENHANCE_HEIGHT = 34, ENHANCE_BOTTOM = 14;
    static constexpr double DELETE_SIZE = 32;
    static constexpr uint32_t BACKGROUND_COLOR = 0x2B1D2E;

    // Seconds and milliseconds of the enhance.
    static constexpr double FLY_SECONDS = 0.5, FLY_STAGGER = 0.3, COMPLETE_SOUND_DELAY = 2.5;
    static constexpr double POUR_MS = 2000;
    static constexpr double FX_FPS = 12;

    ZL_EnchanceCollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_EnchanceCollectibleMenuBar() override;

    // Forgets the slot tapped last, drops what has left the stash and lays
    // the tab out; target and materials stay.
    void refresh();
    // Visible, and the screen reported.
    void show() override;
    // Invisible with the picker, the target out of the slot, the materials
    // cleared unless an enhance runs. No sound, no command.
    void hide() override;
    // Runs the exp pour, visible or not.
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // Empties the material list (marks off the picker's tiles) and the
    // strip; nothing while the lock is held.
    void deleteMaterials();

    // --- the controls' handlers, public for the screen's tests -----------------
    void onEquipSlotTouched();
    void onButtonXPressed();
    void onButtonAddMaterial();
    void onEquipTouched();
    void onDescCancel();
    void enchanceCollectible();

    // --- the pieces, for owners and tests ---------------------------------------
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar>& inventoryMenuBar() const { return m_inventoryMenuBar; }
    ZL_CardSlot& slot() const { return *m_slot; }
    // The slot's record: one entry, the target or null.
    const std::vector<std::shared_ptr<ZL_Collectible>>& collectibleArray() const { return m_collectibleArray; }
    const std::shared_ptr<qp::NineSliceImage>& expTrack() const { return m_expTrack; }
    const std::shared_ptr<qp::NineSliceImage>& expFill() const { return m_expFill; }
    const std::shared_ptr<qp::ui::ScrollContainer>& strip() const { return m_strip; }
    // The strip's cards in order.
    std::vector<ZL_CustomSprite*> stripCards() const;
    const std::shared_ptr<qp::ui::Button>& buttonAddMaterial() const { return m_buttonAddMaterial; }
    const std::shared_ptr<qp::ui::Button>& buttonEnhance() const { return m_buttonEnhance; }
    const std::shared_ptr<qp::ui::Button>& buttonDeleteMaterials() const { return m_buttonDelMaterial; }
    // Where lifted cards and the effects play, above everything else.
    const std::shared_ptr<qp::Sprite>& flyLayer() const { return m_flyLayer; }
    bool slotSelected() const { return m_selectedSprite != nullptr; }
    bool firstSpriteTouched() const { return m_firstSpriteTouched; }
    bool pouring() const { return m_startAddingExp; }
    // The target of the running enhance, until its pour ends.
    const std::shared_ptr<ZL_Collectible>& currentCollectible() const { return m_currentCollectible; }
    double currentExpAdd() const { return m_currentExpAdd; }
    double currentReductionExp() const { return m_currentReductionExp; }

protected:
    void initSprite() override;
    void initListeners() override;

private:
    struct Flight {
        std::shared_ptr<ZL_CustomSprite> card;
        std::shared_ptr<qp::TweenValue> progress;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
    };

    // The slot operations of the artifact tabs, with the exp bar.
    void pushSpriteToSlot(const std::shared_ptr<ZL_Collectible>& collectible);
    void removeSpriteFromSlot();
    void takeOffFromSlot();
    void showEmptyPlace();
    // One fresh card per material, in marking order.
    void createMaterialCards();
    void emptyStrip();
    // Drops a target and materials that have left the stash; true when the
    // material list changed.
    void dropGone();
    void redrawExpBar();

    void animate();
    void startFlight(size_t k);
    void landFlight(size_t k, bool last);
    void pourStep(double elapsedMs);
    void doneAnimating();
    void doneFxCombine(const qp::MovieClip* clip);
    // A one-shot clip of the atlas family on the fly layer, its centre at
    // (x, y), removed once it has played; null when the atlas has no frames.
    std::shared_ptr<qp::MovieClip> playClip(const std::string& family, double x, double y, double scale,
                                            bool notifyEnd);
    // The target card's centre on the fly layer.
    double cardCentreX() const;
    double cardCentreY() const;

    std::shared_ptr<qp::Quad> m_background;
    // Behind the slot while it is empty, where the atlas gives the slot no
    // empty-card picture of its own.
    std::shared_ptr<qp::NineSliceImage> m_emptyPlace;
    std::shared_ptr<ZL_CardSlot> m_slot;
    std::vector<std::shared_ptr<ZL_Collectible>> m_collectibleArray{nullptr};
    std::shared_ptr<qp::Sprite> m_barLayer;
    std::shared_ptr<qp::NineSliceImage> m_expTrack, m_expFill;
    std::shared_ptr<qp::NineSliceImage> m_stripBox, m_stripFrame;
    std::shared_ptr<qp::ui::ScrollContainer> m_strip;
    std::shared_ptr<qp::ui::Button> m_buttonDelMaterial, m_buttonAddMaterial, m_buttonEnhance;
    // The picker stands in a layer at the screen's top, so its own layout
    // (80 units down) puts it at the tab's top.
    std::shared_ptr<qp::Sprite> m_pickerLayer;
    std::shared_ptr<qp::Sprite> m_flyLayer;
    std::shared_ptr<ZL_InventoryCollectibleMenuBar> m_inventoryMenuBar;

    ZL_CardSlot* m_selectedSprite = nullptr;
    bool m_firstSpriteTouched = false;
    bool m_firstInventoryShown = true;
    bool m_startAddingExp = false;
    // From ENHANCE until the closing clip has played: this tab holds the lock.
    bool m_holdsLock = false;
    std::shared_ptr<ZL_Collectible> m_currentCollectible;
    std::shared_ptr<ZL_CustomSprite> m_currentCollectibleSprite;
    double m_currentExpAdd = 0, m_currentReductionExp = 0;
    std::vector<Flight> m_flights;
    std::vector<std::shared_ptr<qp::MovieClip>> m_clips;

};
