#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_gameState/ZL_BreakCycle.h"
#include "p_gameState/ZL_ComboHighlight.h"
#include "p_gameState/ZL_DensityBar.h"
#include "p_gameState/ZL_PlayPanels.h"
#include "p_gameState/ZL_RisingLabels.h"
#include "p_gameState/ZL_ScreenShake.h"
#include "p_gameState/ZL_Sky.h"
#include "p_gameState/ZL_TutorialOverlay.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_static/ZL_Static.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Event;
class Image;
class NineSliceImage;
class MovieClip;
class Quad;
class TouchEvent;
}  // namespace qp

class ZL_Filler;
class ZL_Grounds;
class ZL_GroundSlot;
class ZL_ActiveSkillRow;
class ZL_BuyUpgradeSkillBar;
class ZL_InGameMenuBar;
class ZL_MoleRat;
class ZL_NewItemFoundBar;
class ZL_ShowBuildMenuBar;
class ZL_UpgradesMenuBar;
class ZL_TutorialPicBar;
class ZL_Upgrade;

// The play screen: the state in which the game is played, from the start
// screen's PLAY to the end of the run. It owns the layers of the dig (sky,
// ground bands, the grid of ten slots with its buildings), turns taps
// and the workers' damage into wear on the layer being dug, and drives every
// other part of the play screen once a frame in a fixed order. Breaking a
// layer (explosions, descent and rise, the next layer's rewards) is the
// break cycle's, ZL_BreakCycle, which this state owns and calls.
//
// Its methods are spread over several files by concern: set-up and the frame
// here, taps in ZL_InGameStateTaps.cpp, HUD handlers in ZL_InGameStateHud.cpp,
// panels and commands in ZL_InGameStateCommands.cpp, the tutorial overlay's
// entry points and the play screen's own tutorial targets in
// ZL_InGameStateTutorial.cpp (the overlay is ZL_TutorialOverlay). The rising
// labels, the combination highlight, the screen shake, the density bar and
// the sky are classes of their own, which this state owns and calls.
//
// Every further screen or on-screen thing of the play screen (the worker
// list, the slot panel, the skill dialog, the active-skill row, the mole rat
// in p_entity, the zoom-out, the artifact screens) is a class of its own in
// its own package, owned by this state and called in its frame order, as the
// break cycle is; none becomes another ZL_InGameStateXxx.cpp.
class ZL_InGameState : public ZL_GameState {
public:
    const char* className() const override { return "ZL_InGameState"; }
    explicit ZL_InGameState(std::shared_ptr<qp::DisplayObjectContainer> parent);
    ~ZL_InGameState() override;

    // --- Shared with the rest of the play screen --------------------------
    // The ten slots' displays (ZL_InGameStateSlots, beside the ground); the
    // rules read the same slots as ZL_BuildingSlot::slots, without the screen.
    static ZL_InGameStateSlots::List& buildingSlots() { return ZL_InGameStateSlots::buildingSlots; }
    // The selection the building commands act on. Its one copy lives in the
    // registry, where the worker screens (which cannot see this state) set it.
    inline static int32_t& selectedSlotIndex = ZL_Static::selectedSlotIndex;
    inline static std::shared_ptr<ZL_Upgrade>& selectedUpgrade = ZL_Static::selectedUpgrade;
    // One automatic tap requested by a running auto-click skill, served by
    // the next frame.
    bool clickTheGround = false;

    // The state that is current, when it is the play screen; null otherwise.
    static ZL_InGameState* current();

    void init() override;
    void update(int elapsedTime) override;
    void resize() override;
    void doSomething(const std::string& str) override;
    void destroy() override;

    void initGrounds();
    void destroyGrounds();

    // --- Taps -------------------------------------------------------------
    void doClickDamage(qp::TouchEvent& e);
    void onSlotTouched(qp::TouchEvent& e);
    void doRandomClick();
    void reduceHP(int elapsedTime);

    // --- Break cycle ------------------------------------------------------
    ZL_BreakCycle& breakCycle() { return m_breakCycle; }
    // The multi-layer run of one hit above the full density.
    void destroyGroundsUntilDamage(double dmg) { m_breakCycle.destroyGroundsUntilDamage(dmg); }
    // The density bar refreshed from the layer's density.
    void updateBar() { m_densityBar.update(); }
    // The grid of the next layer, made by the ground view, which takes the
    // slot taps from then on.
    void takeNextGroundSlot();
    // The 20-layer ad's reward; a failed or missing ad changes nothing.
    void rewardAdSuccess();
    void rewardAdFailed() {}
    void rewardAdUnavailable() {}

    // --- Time away, restarts ----------------------------------------------
    void loadGame();
    void simulateAll();
    // The credit of `t` milliseconds away, when t > 0 and the idle-equipment
    // penalty does not run: the workers' turns, the layers they break, one
    // ground rebuild and the message.
    void simulate(int64_t t);
    // The wall-clock time up to which the run is accounted for, played or
    // credited; a later return credits only the time after it.
    int64_t creditedUpTo() const { return m_creditedUpTo; }
    void newGamePre();
    void newGame(bool newGamePlus);

    // --- HUD --------------------------------------------------------------
    void showUpgradeMenu(qp::TouchEvent& e);
    void showOtherMenu(qp::TouchEvent& e);
    void showBoostMenu(qp::TouchEvent& e);
    void showZoomMenu(qp::TouchEvent& e);
    void showShopMenu(qp::TouchEvent& e);
    void showCollectibleMenu(qp::TouchEvent& e);
    void showPremiumMenu(qp::TouchEvent& e);
    void showPortalMenu(qp::TouchEvent& e);

    // --- Workers on the slots, rates and the slot highlight ----------------
    // Every rate total rebuilt, with the screens that show them refreshed
    // between the rules' steps.
    void recalcUpgrades();
    // Places selectedUpgrade on the selected slot, in a new building
    // container; false keeps the slot's restored shift counter. Nothing
    // without a selected slot. The caller recalculates.
    void buildBuilding(bool resetTimeCounter = true);
    // Takes the worker and its animation off slot `index`, with COMBO BREAK
    // over the neighbours it boosted; the building container stays for its
    // sack. The caller recalculates.
    void destroyBuildingIndex(int32_t index);
    // Every slot the load filled built again, in slot order, keeping its
    // shift; the last one stays selected.
    void loadBuildings();
    // Records the ordered pair once and gives the combo list its row.
    void addNewComboToList(const ZL_Upgrade& booster, const ZL_Upgrade& boosted);
    void fromWhereDoIGetBoost(int32_t index);
    // The slot panel filled for the selected slot (a worker, or the empty
    // form) and shown; nothing without a selection.
    void showBuildMenuBar();
    // The slot panel slides down (a parked one stays).
    void hideBuildDesc();
    // The worker list with its BUILD buttons usable.
    void showUpgradeMenuWithBuild();

    // --- Parts of the play screen ------------------------------------------
    // The labels that rise over the ground and go.
    ZL_RisingLabels& risingLabels() { return m_risingLabels; }
    // The ground and the slot grid shaken after a tap or a break.
    ZL_ScreenShake& screenShake() { return m_screenShake; }
    // The density left in the layer being dug, under the slot grid.
    ZL_DensityBar& densityBar() { return m_densityBar; }
    const ZL_DensityBar& densityBar() const { return m_densityBar; }
    // The sky and its clouds, behind the ground.
    const ZL_Sky& sky() const { return m_sky; }

    // --- Tutorial overlay -------------------------------------------------
    // The overlay, its help card and the play screen's own tutorial targets.
    void createTutorialBox();
    void makeTutorialVisible(bool visible);
    void putTutorial0();
    void putTutorial1();
    void putTutorial1b();
    void putTutorial2();
    // Asked for when the found-item dialog opens on the tutorial's chests.
    void putTutorial3();
    void putTutorial9();
    ZL_TutorialOverlay& tutorialOverlay() { return m_tutorialOverlay; }

    // --- For tests and the driver -------------------------------------------
    const std::shared_ptr<ZL_Grounds>& grounds() const { return m_grounds; }
    const std::shared_ptr<ZL_GroundSlot>& groundSlot() const { return m_groundSlot; }
    const std::shared_ptr<qp::Sprite>& groundLayer() const { return m_layerObject; }
    const std::shared_ptr<qp::Sprite>& slotLayer() const { return m_layerSlot; }
    const std::shared_ptr<qp::Sprite>& slotGroup() const { return m_slotGroup; }
    const std::shared_ptr<qp::Sprite>& buildingLayer() const { return m_layerBuilding; }
    const std::shared_ptr<qp::Sprite>& foregroundLayer() const { return m_layerForeground; }
    const std::shared_ptr<qp::Quad>& background() const { return m_background; }
    const std::shared_ptr<ZL_InGameMenuBar>& inGameMenuBar() const { return m_inGameMenuBar; }
    const std::shared_ptr<ZL_NewItemFoundBar>& newItemFoundBar() const { return m_newItemFoundBar; }
    const std::shared_ptr<ZL_ShowBuildMenuBar>& showBuildMenu() const { return m_showBuildMenuBar; }
    const std::shared_ptr<ZL_UpgradesMenuBar>& upgradesMenuBar() const { return m_upgradesMenuBar; }
    const ZL_PlayPanels& panels() const { return m_panels; }
    const std::shared_ptr<qp::Sprite>& activeSkillLayer() const { return m_activeSkillLayer; }
    ZL_ActiveSkillRow* activeSkillRow() const { return m_activeSkillRow.get(); }
    ZL_MoleRat* moleRat() const { return m_moleRat.get(); }
    const std::shared_ptr<qp::Sprite>& comboSprite() const { return m_comboHighlight.sprite(); }
    const std::shared_ptr<qp::Sprite>& tutorialBox() const { return m_tutorialOverlay.box(); }
    const std::shared_ptr<qp::MovieClip>& handTap() const { return m_tutorialOverlay.hand(); }
    bool isExploding() const { return m_breakCycle.isExploding(); }
    bool groundIsGoingDown() const { return m_breakCycle.groundIsGoingDown(); }
    bool groundIsGoingUp() const { return m_breakCycle.groundIsGoingUp(); }
    size_t explosionCount() const { return m_breakCycle.explosionCount(); }
    int32_t saveCounter() const { return m_saveCounter; }
    int32_t timeInDiffExplosion() const { return m_breakCycle.timeInDiffExplosion(); }
    double totalDamage() const { return m_breakCycle.totalDamage(); }
    double totalReceivedGold() const { return m_breakCycle.totalReceivedGold(); }
    int groundRebuilds() const { return m_groundRebuilds; }
    bool shakeRunning() const { return m_screenShake.running(); }

    static constexpr int32_t MAX_RUN_PASSES = ZL_BreakCycle::MAX_RUN_PASSES;
    static constexpr int32_t SAVE_DELAY = 60000;
    static constexpr int32_t AD_RELOAD_DELAY = 3600000;

protected:
    void initSprite() override;
    void initMenuBars() override;
    void initListeners() override;
    void destroyListeners() override;
    void initEverythingElse() override;

private:
    // Set-up pieces.
    void clearSelection();
    void showFirstTutorialStep();
    void destroyTutorialBox();
    void restoreSoundLevels();
    void startLayerAtFullDensity();

    // Pieces of the frame.
    void countDigSoundGap(int elapsedTime);
    void loadOwnedItems();
    void copyStorePrices();
    void writeDueSave();
    void countAutosave(int elapsedTime);
    void serveAutomaticTap();
    void riseGround(int elapsedTime);
    void updateSlots(int elapsedTime);
    void updateRewardAds(int elapsedTime);

    void attachSlotHandlers();
    void detachSlotHandlers();
    void placeSlotDisplays();

    // A hit of damage d: a multi-layer run above the full density.
    void applyHit(double d);
    // One tap's rule, then its floating label at (x, y); returns the damage.
    double tapHit(double x, double y);

    void clickGate(const std::function<void()>& open, bool tutorialBlocked, const char* analytics,
                   bool clickFirst);

    // No descent or rise runs and no break is due: the ground may be
    // rebuilt. A credit found otherwise waits for it (runHeldCredit).
    bool groundAtRest() const;
    void runHeldCredit();

    // --- Layers -----------------------------------------------------------
    std::shared_ptr<qp::Sprite> m_layerBackground, m_layerObject, m_layerSlot, m_layerMoleRat, m_layerForeground,
        m_layerMenu;
    std::shared_ptr<qp::Sprite> m_slotGroup, m_groundSlotHolder, m_layerBuilding;
    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<ZL_Grounds> m_grounds;
    std::shared_ptr<ZL_GroundSlot> m_groundSlot;
    std::shared_ptr<ZL_Filler> m_filler;
    std::shared_ptr<qp::Sprite> m_activeSkillLayer;
    std::unique_ptr<ZL_ActiveSkillRow> m_activeSkillRow;
    std::unique_ptr<ZL_MoleRat> m_moleRat;

    // Panels.
    std::shared_ptr<ZL_InGameMenuBar> m_inGameMenuBar;
    std::shared_ptr<ZL_NewItemFoundBar> m_newItemFoundBar;
    std::shared_ptr<ZL_ShowBuildMenuBar> m_showBuildMenuBar;
    std::shared_ptr<ZL_UpgradesMenuBar> m_upgradesMenuBar;
    ZL_PlayPanels m_panels;
    std::shared_ptr<ZL_BuyUpgradeSkillBar> m_buyUpgradeSkillBar;

    // Tutorial overlay.
    ZL_TutorialOverlay m_tutorialOverlay;
    bool m_tutorial1Shown = false;

    // --- Counters of the frame ----------------------------------------------
    int32_t m_saveCounter = 0;
    int32_t m_saveDelay = SAVE_DELAY;
    int32_t m_delayClickSound = 100;
    int32_t m_delayClickSoundCounter = 0;
    bool m_androidIABInventoryLoaded = false;
    bool m_priceLoaded = false;
    bool m_ableToLoadAd = true;
    int64_t m_loadAdCounter = 0;
    std::shared_ptr<qp::Image> m_prevImageSlotHovered;

    // Ground views built so far, the first included.
    int m_groundRebuilds = 0;

    // Time away: the wall-clock time accounted for, and a credit waiting for
    // the ground to come to rest.
    int64_t m_creditedUpTo = 0;
    int64_t m_heldCredit = 0;

    // The parts of the play screen that are classes of their own.
    ZL_BreakCycle m_breakCycle;
    ZL_RisingLabels m_risingLabels;
    ZL_ComboHighlight m_comboHighlight;
    ZL_ScreenShake m_screenShake;
    ZL_DensityBar m_densityBar;
    ZL_Sky m_sky;

    // Listeners to remove.
    std::vector<std::pair<std::weak_ptr<qp::EventDispatcher>, qp::ListenerId>> m_listeners;
    std::vector<std::pair<std::weak_ptr<qp::EventDispatcher>, qp::ListenerId>> m_slotListeners;
    bool m_setUpDone = false;
};
