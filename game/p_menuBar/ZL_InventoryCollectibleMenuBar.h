#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class NineSliceImage;
class Quad;
class TouchEvent;
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_Collectible;
class ZL_CustomSprite;
class ZL_FoundItemMenuBar;
class ZL_ShowCollectibleDescMenuBar;

// The stash: the player's stored chests and artifacts as a scrolling grid of
// tiles, with the description panel docked under it. One class serves four
// owners: the artifact screen's Stash tab (stored chest stacks first, then
// every artifact; a stack opens its chest through this stash's own found-item
// dialog; the panel offers DISCARD) and the card pickers of the Equip,
// Enhance and Combine tabs (no chests, narrowed by the public flags; the
// panel offers USE, relabelled by showUseButton, and CANCEL).
//
// The grid is rebuilt from nothing at every refresh(): artifact tiles come
// from the shared pool per artifact id and go back to it at the next
// rebuild or hide, chest stacks are made anew. Artifacts are the stash's own
// shared entries, compared by identity everywhere (the filter list, the
// material list, the equip slots).
//
// The selection follows the list: while none exists only the artifact at
// stash position 0 takes it; once one exists every listed artifact tile
// takes it in turn, so after a rebuild the last listed one is selected and
// described. It is never cleared and may name a tile already released.
class ZL_InventoryCollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_InventoryCollectibleMenuBar"; }
    inline static const std::string STACK_IMAGE = "image", STACK_LABEL = "labelQuantity";
    inline static const std::string SCREEN_NAME = "Artifact Stash Screen";
    inline static const std::string EQUIPPED_MATERIAL = "You can't put an equipped card as material";
    inline static const std::string EQUIPPED_DISCARD = "You cannot discard an equipped artifact";
    inline static const std::string DISCARD_QUESTION = "Are you sure you want to discard ";
    // Design units, drawn at ZL_World::SCALE_ROUNDED.
    static constexpr double TOP = 80;
    static constexpr double TILE_SCALE = 2;
    static constexpr double ROW_GAP = 5, TOP_MARGIN = 5;
    // Unscaled pixels, given up where a full row would not fit with it.
    static constexpr double LEFT_MARGIN = 1;
    static constexpr uint32_t BACKGROUND_COLOR = 0x2B1D2E;

    ZL_InventoryCollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_InventoryCollectibleMenuBar() override;

    // --- set by the owner after construction ---------------------------------
    // List the stored chest stacks (platinum, gold, silver, bronze) first.
    bool showChest = true;
    // Only artifacts at their maximum level with a combine id, and of
    // showOnlyThisId's id when that is not empty.
    bool showOnlyMaxLevel = false;
    std::string showOnlyThisId;
    // Artifacts in this list are not listed; the owner keeps it current.
    const std::vector<std::shared_ptr<ZL_Collectible>>* dontShowThisArray = nullptr;
    bool showCancelButton = true;
    // A tap on an artifact also marks it as enhance material, or unmarks it.
    bool enhance = false;
    // The artifacts marked as material, in marking order, each once.
    std::vector<std::shared_ptr<ZL_Collectible>> collectiblesForEnchanced;

    // Rebuilds the grid from the stash, describes the selection, places.
    void refresh();
    // Visible; describes the grid's first child; CANCEL by showCancelButton;
    // reports the screen. Owners refresh first.
    void show() override;
    // Visible; the combine hint when nothing is listed, else the first
    // child described. CANCEL left as it is, nothing reported.
    void showCombine();
    // Refused at tutorial steps 8 and 24. Otherwise invisible, the tiles
    // back in the pool and the click, also when already hidden.
    void hide() override;
    // Below the artifact screen's header, across the screen; tiles placed.
    void resize() override;
    // Only the tiles within half a row of the viewport are drawn.
    void update(int elapsedTime) override;
    void destroy() override;

    // The panel shows USE (labelled `text`) rather than DISCARD, and CANCEL.
    void showUseButton(const std::string& text);
    // The material toggle, and its undoing, for the tile's artifact.
    void selectCard(ZL_CustomSprite& tile);
    void deselectCard(ZL_CustomSprite& tile);
    // Takes every material out of the stash and its tile out of the grid
    // (not pooled: it is used up); the list ends empty.
    void removeAllCardsInArray();
    void hideSelectionImage();

    // A touch that ended on a grid child: an artifact tile is selected and
    // described, a chest stack opens its chest in the own dialog.
    void tileTapped(ZL_CustomSprite& tile);

    const std::shared_ptr<ZL_CustomSprite>& selectedSprite() const { return m_selectedSprite; }
    const std::shared_ptr<qp::ui::Button>& buttonUse() const;
    const std::shared_ptr<qp::ui::Button>& buttonCancel() const;
    const std::shared_ptr<qp::ui::Button>& buttonDiscard() const;

    // The pieces, for owners and tests.
    const std::shared_ptr<ZL_ShowCollectibleDescMenuBar>& panel() const { return m_panel; }
    const std::shared_ptr<ZL_FoundItemMenuBar>& foundItemMenuBar() const { return m_foundItem; }
    // Null until the first refresh.
    const std::shared_ptr<qp::ui::ScrollContainer>& grid() const { return m_grid; }
    const std::shared_ptr<qp::NineSliceImage>& selectionImage() const { return m_selectionImage; }
    // The grid's children in order.
    std::vector<ZL_CustomSprite*> gridChildren() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void buildGrid();
    void emptyGrid();
    void addStacks();
    bool listed(const ZL_Collectible& collectible) const;
    void placeTiles();
    void cullTiles();
    void describe(const std::shared_ptr<ZL_CustomSprite>& tile);
    void select(const std::shared_ptr<ZL_CustomSprite>& tile);
    void putFrameOn(ZL_CustomSprite& tile);
    void detachFrame();
    void openStack(ZL_CustomSprite& stack);
    void discard();
    void onChestOpened(int32_t& storedCount);
    void onGridTouched(const qp::TouchEvent& event);
    bool inMaterial(const ZL_Collectible& collectible) const;
    void publishTutorialTarget();

    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::Sprite> m_panelLayer;
    std::shared_ptr<qp::ui::ScrollContainer> m_grid;
    std::shared_ptr<qp::NineSliceImage> m_selectionImage;
    std::shared_ptr<ZL_ShowCollectibleDescMenuBar> m_panel;
    std::shared_ptr<ZL_FoundItemMenuBar> m_foundItem;
    std::shared_ptr<ZL_CustomSprite> m_selectedSprite;
    qp::ListenerId m_touchListener = 0, m_touchCancelListener = 0;
    // Touches a drag of the grid took over: their end is no tap.
    std::vector<int> m_cancelledTouches;
};
