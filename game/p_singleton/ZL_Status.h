#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "p_singleton/ZL_ActiveSkillBonus.h"
#include "p_singleton/ZL_BonusRoll.h"
#include "p_singleton/ZL_ComboPair.h"
#include "p_singleton/ZL_FoundItem.h"
#include "p_static/ZL_Table.h"
#include "p_static/ZL_XmlRecord.h"
#include "qp/storage/StoreWriteFault.h"

namespace qp {
class LocalStore;
}
class ZL_Achievement;
class ZL_ActiveSkill;
class ZL_Collectible;
class ZL_Upgrade;
struct ZL_SaveSections;

// The state of a run, all static, read and changed directly by every part of
// the game: the currencies, rates and multipliers, the current layer and the
// depth, the statistics, the collections, the tutorial step and the run
// flags, with the rules that live here (currency operations, the layer
// formulas, the equipped-artifact totals, lookups, the run resets and the
// per-frame active-skill tick).
//
// Quantities are doubles and arithmetic follows the written formulas in
// their order; every cut to an integer goes through qp::toInt32.
class ZL_Status {
public:
    // --- Currencies. The balances are read-only here; the operations below
    // change them. None of them tests the balance: a spender compares first,
    // and a decrease past the balance leaves it negative.
    static double gold() { return m_gold; }
    static double diamond() { return m_diamond; }
    static double derevevi() { return m_derevevi; }
    // Derevevi banked in this run, paid out (plus one) by New Game+.
    inline static double storedDerevevi = 0;
    // Everything ever gained; decreases leave them alone.
    inline static double goldCollected = 0, diamondCollected = 0, dereveviCollected = 0;

    // Add n to the balance and to its collected total. A NaN or infinite n is
    // refused and changes nothing (it would poison the balance for good).
    static void goldIncrease(double n);
    static void diamondIncrease(double n);
    static void dereveviIncrease(double n);
    // Subtract n from the balance only; a non-finite n is refused likewise.
    static void goldDecrease(double n);
    static void diamondDecrease(double n);
    static void dereveviDecrease(double n);

    // --- Layer, depth and run.
    static constexpr double hpInitial = 10;
    inline static double hp = 10;
    inline static double hpMax = 10;
    // The current layer's number (layers broken in this run); -1 after a
    // layer change made before the first tap.
    inline static double hpCounter = 0;
    static constexpr double gpdInitial = 20;
    static constexpr double gpdMultiplier = 2;
    // Gold paid when the current layer breaks.
    inline static double gpd = 20;
    static constexpr int32_t depthDistance = 50;
    // Ground bands labelled so far.
    inline static double depthCounter = 0;
    static constexpr double depthMaxInitial = 100000;
    static constexpr double depthIncrease = 50000;
    // The Earth's centre in this run, in metres.
    inline static double depthMax = 100000;
    // Depth in metres of the last ground band passed.
    inline static double arriveAt = 0;
    // Index of the next ground-level record to lay down.
    inline static int32_t groundCounter = 0;
    // The ground-level records of the bands on screen; [0] is the layer dug.
    inline static std::vector<ZL_XmlRecordPtr> levels;
    static constexpr int32_t increaseDereveviEvery = 40;
    static constexpr int32_t increaseDereveviBy = 1;
    // Runs finished through the portal.
    inline static int32_t finishedGame = 0;

    // --- Rates and multipliers. The recalculation of the play screen
    // rebuilds dpc, dps, dpm, critChanceClick and the all* fractions from
    // nothing every time.
    static constexpr double dpcInitial = 1;
    inline static double dpc = 1;
    inline static double dps = 0;
    inline static double dpm = 0;
    inline static double critChanceClick = 0;
    // Only reset() writes it.
    inline static double critDamageClickMult = 3;
    inline static double allDPSMult = 0;
    inline static double allDPCMult = 0;
    inline static double allDPCMultByDPS = 0;
    inline static double allGoldGainedMult = 0;
    inline static double allGPCChance = 0;
    // The bonus mole rat's factors on the two damage totals.
    inline static double dpsMultiplier = 1, dpcMultiplier = 1;
    // The equipment-idle penalty runs: no gold drips, no credit for time away.
    inline static bool inactive = false;
    // A bonus outcome is pending or running; no mole rat comes meanwhile.
    inline static bool bonusActive = false;
    // The last bonus outcome; null until a roll or a load sets it.
    inline static std::shared_ptr<ZL_BonusRoll> objBonus;
    // Tap damage summed since the in-game bar last took it.
    inline static double accumulatedClickDamage = 0;

    // --- Equipped-artifact totals, written only by calculateCollectibleStatus.
    inline static double collectibleDPSIncrease = 0;
    inline static double collectibleDPSMult = 0;
    inline static double collectibleDPCIncrease = 0;
    inline static double collectibleDPCMult = 0;
    inline static double collectibleCritClickChance = 0;
    inline static double collectibleGoldGainedMult = 0;
    inline static double collectibleGoldGainedPerClickMult = 0;
    // Active-skill id -> what the equipped artifacts boosting it add.
    inline static std::map<std::string, ZL_ActiveSkillBonus> collectibleBonusActiveSkill;

    // --- Statistics.
    // Taps ever made; also the save's damage test.
    inline static double clickTime = 0;
    // Taps in the current one-second window (the achievement checker clears
    // it every second) and the most in one window.
    inline static int32_t clickTimeInOneSecondCurrent = 0;
    inline static int32_t clickTimeInOneSecondBest = 0;
    inline static double criticalClickTime = 0;
    inline static double criticalClickDamage = 0;
    // Artifacts obtained from chests.
    inline static double cardCollected = 0;
    inline static double enhanceTime = 0, combineTime = 0;
    inline static bool likeOnFB = false, likeOnTwitter = false, likeOnFBPublisher = false,
                       likeOnTwitterPublisher = false;
    // Stashed chests of each kind.
    inline static int32_t chestBronzeNum = 0, chestSilverNum = 0, chestGoldNum = 0, chestPlatinumNum = 0;

    // clickTime and the current window += n; the best window follows the
    // current one up. Called with 1 for every tap of any kind.
    static void clickIncrease(double n);
    static void clickCriticalIncrease(double n);
    // A non-finite damage is refused and changes nothing.
    static void clickCriticalDamageIncrease(double n);
    static void setArriveAt(double m);

    // What one tap on the ground did; the screen shows it and takes the hit
    // off the layer.
    struct TapOutcome {
        // floor(dpc), times the critical multiplier on a critical hit.
        double damage = 0;
        // Paid already; 0 when the tap earned none.
        double gold = 0;
        bool critical = false;
    };
    // The rule of one tap, by the player or an auto-click skill: its damage
    // with the critical roll (counted in the critical statistics) and its
    // gold (the equipped artifacts' share of the gold per layer, plus a
    // running skill's chance of a tenth of what is left of the layer), paid
    // here. It draws the random source twice whatever the odds, so a seeded
    // run repeats. A non-finite damage or gold counts as 0.
    static TapOutcome resolveTap();
    // The critical roll of a tap: one draw of the random source; below
    // critChanceClick the damage is multiplied by critDamageClickMult and
    // counted in the critical statistics. True for a critical hit.
    static bool rollCritical(double& damage);

    // --- Collections.
    // The registry's worker objects in file order; filled by newGame.
    inline static std::vector<std::shared_ptr<ZL_Upgrade>> upgrades;
    // Each active-skill id once, in order of first registration; filled while
    // the registry builds the workers and never emptied.
    inline static std::vector<std::shared_ptr<ZL_ActiveSkill>> activeSkills;
    // In table order and by id; built by the first newGame, never rebuilt.
    inline static ZL_Table<ZL_Achievement> achievements;
    // The artifact stash, sorted best first; new artifacts enter through
    // ZL_Static::pushCollectibles.
    inline static std::vector<std::shared_ptr<ZL_Collectible>> collectibles;
    // Indexed by equip slot 0 to 3: a card of the stash or empty. Its length
    // is one more than the highest slot ever written (the save writes one
    // record per entry), never shrinks but by reset(), which makes it 0.
    // Write it through setEquippedCollectible, which keeps that rule.
    inline static std::vector<std::shared_ptr<ZL_Collectible>> equippedCollectibles;
    static constexpr int32_t EQUIP_SLOTS = 4;
    // Puts `card` (or empty, with null) into slot 0 to 3, growing the array to
    // slot + 1 when shorter; any other slot is ignored.
    static void setEquippedCollectible(int32_t slot, std::shared_ptr<ZL_Collectible> card);
    // The card in that slot; null for an empty slot or one past the array.
    static std::shared_ptr<ZL_Collectible> equippedCollectible(int32_t slot);
    // Found chests and diamonds, oldest first; the dialog takes the head.
    inline static std::vector<ZL_FoundItem> foundItems;
    // Combos in order of discovery, each ordered pair once.
    inline static std::vector<ZL_ComboPair> comboFound;

    // --- Flags and flow.
    // The tutorial step; 25 and 100 mean the tutorial is over.
    inline static int32_t tutorialCounter = 0;
    // Every worker skill is unlocked, so the portal is offered.
    inline static bool showPortal = false;
    // Help pictures may show; cleared for good by a load past step 3.
    inline static bool showTutorialImages = true;
    // Saving is allowed once the play screen has loaded the saved game, so an
    // early save can never write a fresh run over it; nothing is written
    // before that.
    inline static bool ableToSave = false;
    inline static bool nextFrameSave = false;
    // Milliseconds away, from the saved date; 0 once credited. 64-bit: it
    // can be weeks (or a year of a changed clock), past 32-bit milliseconds,
    // and negative when the device clock went back.
    inline static int64_t loadElapsedTime = 0;

    // --- Layer.
    // With true the next layer starts (hpCounter + 1); with false the current
    // one is refilled. Density 10 + 2n³ plus a whole 0 to 9 at random, then
    // calculateNewGPD().
    static void calculateNewHp(bool addHpCounter = true);
    // After a break: until a tap has been counted the first layer starts
    // over (false: no reward, no ad); otherwise the next layer (true).
    static bool startNextLayer();
    // Passes of a multi-layer run taken one after another with the layer's
    // figures held in registers: while passes and damage are left, a layer
    // with more density than the damage loses it all and the damage is
    // spent; otherwise the layer's density comes off the damage, the next
    // layer starts (as calculateNewHp()) and its gold is paid (goldIncrease)
    // and added to `gold`. Stops after the pass that starts the
    // `layersUntilStop`-th new layer, so that the caller rolls its rewards;
    // each pass gives the very figures, gold and random draws of those
    // steps taken one at a time.
    struct LayerPasses {
        double damage = 0;
        int32_t passesLeft = 0;
        int32_t layersUntilStop = 1;
        double gold = 0;
        // The last pass started a new layer.
        bool startedLayer = false;
    };
    static void runLayerPasses(LayerPasses& run);
    // A whole multi-layer run in stretches: while passes and damage are left,
    // runLayerPasses(), then `atStop` (which may roll the rewards of the
    // layer the stretch stopped at) gives the layers the next stretch may
    // start. The same figures, gold and draws as those calls one after
    // another; where a stop changes none of the run's figures, the next
    // stretch goes on from the registers the last one left.
    using StretchEnd = int32_t (*)(void* context, const LayerPasses& run);
    static void runLayerStretches(LayerPasses& run, StretchEnd atStop, void* context);
    // Gold of the current layer: 20 + 40n², raised by allGoldGainedMult (a
    // negative fraction is first made positive), never negative.
    static void calculateNewGPD();
    // Depth in metres of the next ground band (50, 100, 150, ...); takes one.
    static double calculateNextDepth();
    static double calculateDPM();
    // Every rate total rebuilt from nothing: the global fractions, the placed
    // workers' figures, the boosters between neighbouring slots, the equipped
    // artifacts and the bonus factors (ZL_StatusRates.cpp). The play screen's
    // recalculation runs it; nothing happens before the slots exist.
    static void recalcRates();
    // The same in its three parts, for a caller that refreshes its screens
    // between them: the global fractions of the placed workers, their running
    // skills and the equipped artifacts; the rates summed over the slots with
    // the neighbours' boosters; the artifact increases, the bonus factors and
    // the tap's share of the damage per second. Each does nothing before the
    // slots exist.
    static void recalcGlobalFractions();
    static void recalcSlotTotals();
    static void finishRates();

    // --- Artifacts.
    // Recomputes the equipped-artifact totals from the equip slots.
    static void calculateCollectibleStatus();
    // Empties every slot (the array keeps its length), recomputes the totals
    // and sends "recalcUpgrades" to the current game state.
    static void unEquipCollectibles();

    // --- Lookups and registration.
    // Null when no worker has that id.
    static std::shared_ptr<ZL_Upgrade> findUpgradeByID(const std::string& id);
    // The registered skill with that id; else the first registered one; null
    // when none is registered.
    static std::shared_ptr<ZL_ActiveSkill> findActiveSkill(const std::string& id);
    // Appends unless a skill with the same id is already registered: the
    // first registration wins.
    static void saveActiveSkill(const std::shared_ptr<ZL_ActiveSkill>& skill);
    // No worker, locked ones included, has a locked passive skill.
    static bool allUpgradeSkillsOpened();

    // --- Run.
    // A fresh run: builds the achievements once, takes the registry's workers
    // (reset, boosts not kept; the first shown), then reset().
    static void newGame();
    // The portal restart: one more finished run on a deeper Earth, gold 0,
    // the banked Derevevi plus one paid, workers reset keeping their boosts,
    // the tutorial done. Diamonds, artifacts, chests, found items,
    // statistics, achievements, combos and help flags carry over.
    static void newGamePlus();
    // Every run value back to its start; "recalcUpgrades" and "forceStopBonus"
    // to the current game state, when there is one. Leaves the workers, the
    // active skills, groundCounter, levels, showTutorialImages, the save
    // flags, loadElapsedTime and the achievements' progress alone.
    static void reset();
    // Every worker reset in order (New Game+ keeps boost level and stats
    // multiplier); then the first worker is shown.
    static void resetUpgrades(bool newGamePlus);

    // --- Per frame: every registered active skill, in registration order.
    static void update(int elapsedTime);

    // --- Found items (ZL_StatusFoundItems.cpp).
    // A chest record: of the given kind ("bronze", "silver", "gold",
    // "platinum"), or with "none" of a kind drawn by depth (any kind after a
    // New Game+). With show false it is queued in foundItems with "STASH IT";
    // with show true it is only returned, for a dialog shown at once, with
    // "CANCEL" and no Cancel command.
    static ZL_FoundItem createTreasureChest(const std::string& type = "none", bool show = false);
    // The same queued chest, with nothing returned; with no kind given, of a
    // kind drawn by depth, as "none" gives it (a long run queues hundreds).
    static void queueTreasureChest(const std::string& type);
    static void queueTreasureChest();
    // The kind a chest roll's value r (0 to 101) gives: up to 55 "bronze",
    // up to 85 "silver", up to 95 "gold", above that "platinum".
    static std::string chestTypeOf(double r);
    // Queues a find of `total` diamonds.
    static void createGem(int32_t total);
    // The artifact record a chest of that grade gives, drawn from its grade
    // list. The load checks make every grade hold an artifact; should a list
    // be empty all the same, the nearest lower grade with records gives it
    // (the nearest higher one when no lower grade has any). Null for an
    // unknown grade letter or a table without artifacts.
    static ZL_XmlRecordPtr drawCollectibleRecord(const std::string& grade);

    // --- Saving (ZL_StatusSave.cpp, ZL_StatusLoad.cpp; each section of the
    // saved game in a file of its own, see ZL_SaveSections.h). One saved game
    // in two local stores, opened in qp::storesDir() on first use: the main
    // copy, written by every save and read by every load, and the backup, a
    // copy of the main one's bytes that only the damage checks read.
    //
    // A save takes its snapshot on the calling (frame) thread and hands the
    // durable write to one writer thread (ZL_SaveWriter), which writes the
    // stores in the order asked: a backup copy asked after a save copies
    // that save. The functions that read a store wait for the writes asked
    // before them.
    inline static const std::string MAIN_STORE = "quarvellaunch1";
    inline static const std::string BACKUP_STORE = "quarvelbackup";
    // Asks for a save on the next frame: nextFrameSave and the saving label.
    static void saveGamePre();
    // Every saveGame and backupSave call gets one notice, on the frame
    // thread (through the main-thread queue), once its write is on the
    // device (ok) or has failed or was refused (not ok). A backup copies the
    // main write asked before it, so its success implies that write's.
    struct SaveNotice {
        uint64_t ticket;  // what the call returned
        bool ok;
    };
    // Writes the main store, unless saving is not allowed yet or the start
    // screen is current; a refused save leaves nextFrameSave and the label.
    // The ticket of its notice.
    static uint64_t saveGame();
    // Copies the main store into the backup store; the ticket of its notice.
    static uint64_t backupSave();
    // saveGame() then backupSave(), with the writer woken once for both.
    struct SaveTickets {
        uint64_t main = 0;
        uint64_t backup = 0;
    };
    static SaveTickets saveGameAndBackup();
    // The one receiver of the notices; empty for none. Calls made while there
    // is none are not told.
    static void setSaveNoticeListener(std::function<void(const SaveNotice&)> listener);
    // Further receivers, told after the one above, for as long as they are
    // registered (a screen that waits for its own writes).
    static uint64_t addSaveNoticeObserver(std::function<void(const SaveNotice&)> observer);
    static void removeSaveNoticeObserver(uint64_t id);
    // Makes the stores' next writes fail as `main` and `backup` say (Kind::None
    // for a sound write), once the writes asked so far are done.
    static void setStoreWriteFaultsForTesting(qp::StoreWriteFault main, qp::StoreWriteFault backup);
    // Copies the backup store into the main store, at once: the damage
    // checks load what it wrote.
    static void restoreBackup();
    // The damage checks (restoring the backup over a damaged main copy),
    // then the saved game laid over the current run. Time away, the rates and
    // the equipped-artifact totals are the caller's later steps.
    static void loadGame();
    // When the main store holds a save with a usable date: loadElapsedTime
    // from it and true; otherwise false, loadElapsedTime left alone.
    static bool loadTime();
    // The player's music and effect levels from the main store's volumeData,
    // 0 included; no damage check before it.
    static void loadVolume();
    // Returns once every write asked for so far is on the device or has
    // failed: the exits and the move to the background wait for it.
    static void finishSaves();
    // Finishes the writes and forgets both stores; the next use opens them
    // again, in the data folder then in force (tests, tools).
    static void closeStores();
    // Local notification 1 for the end of the longest running worker shift,
    // when the play screen's slots exist and a shift has time left
    // (ZL_StatusFoundItems.cpp).
    static void saveTheLongestActiveBuildingSchedule();

private:
    // The saved game's sections, which lay the saved values over the run.
    friend struct ZL_SaveSections;
    // The two stores, opened on first use, with no write running; null when
    // they cannot be opened (ZL_StatusSave.cpp).
    static qp::LocalStore* mainStore();
    static qp::LocalStore* backupStore();
    // The store keys as the next save writes them; the ticket of its notice.
    static uint64_t saveGameLocalFunc(int32_t saveValue);
    // The five damage tests; restores the backup when one fails and the
    // backup passes it (ZL_StatusLoad.cpp).
    static void checkCorruptedSharedObject();
    static void loadGameLocal();
    // Set when the main store's tree is not one the run was loaded from: the
    // load refused it, or a restore wrote the backup over it and no load has
    // taken that yet. A save then keeps nothing of that tree beyond the run
    // (its bonus record), so a refused file never brings a value back.
    // Cleared by a load that takes the store, and with the stores.
    inline static bool storeRefused = false;
    // The first stash card with that id and level not equipped yet; null
    // when none is left.
    static std::shared_ptr<ZL_Collectible> findCollectibleFromArray(const std::string& id, double level);

    // The pieces of reset(), in its order.
    static void resetTutorialAndRunMarks();
    static void resetLayerAndRates();
    static void resetStatistics();
    static void resetCurrencies();
    static void resetCollections();
    static void resetBonusMoleRat();

    inline static double m_gold = 0;
    inline static double m_diamond = 0;
    inline static double m_derevevi = 0;
};
