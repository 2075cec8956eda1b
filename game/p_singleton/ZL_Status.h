#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ZL_ActiveSkill;
class ZL_Collectible;

// The all-static game state. Only the collections that the registry and the
// worker set-up need so far are here; currencies, rates, the rules and
// saving join them with the game-rules work.
class ZL_Status {
public:
    // Each active-skill id once, in order of first registration; filled while
    // the registry builds the workers and never emptied.
    inline static std::vector<std::shared_ptr<ZL_ActiveSkill>> activeSkills;
    // The artifact stash, sorted best first; new artifacts enter through
    // ZL_Static::pushCollectibles.
    inline static std::vector<std::shared_ptr<ZL_Collectible>> collectibles;
    // Indexed by equip slot 0 to 3: a card of the stash or empty; its length
    // is one more than the highest slot ever filled.
    inline static std::vector<std::shared_ptr<ZL_Collectible>> equippedCollectibles;

    // Appends unless a skill with the same id is already registered: the
    // first registration wins.
    static void saveActiveSkill(const std::shared_ptr<ZL_ActiveSkill>& skill);

    // Saving is allowed once the play screen has loaded the stored game;
    // nothing is written before that.
    inline static bool ableToSave = false;
    // Writes the main store (with the saved-game work; does nothing yet).
    static void saveGame() {}
    // Copies the main store into the backup store (with the saved-game work;
    // does nothing yet).
    static void backupSave() {}

    // Runs finished through the portal.
    inline static int32_t finishedGame = 0;
    // The tutorial step; 25 and 100 mean the tutorial is over.
    inline static int32_t tutorialCounter = 0;
    // Run restarts, as far as the fields above reach; the game-rules work
    // completes them (workers, achievements, currencies, rates).
    // A fresh run: reset().
    static void newGame();
    // The portal restart: one more finished run, the tutorial done;
    // artifacts and help flags carry over.
    static void newGamePlus();
    // Every run value back to its start: help flags, tutorial step, finished
    // runs, stash and equip slots; then "recalcUpgrades" and "forceStopBonus"
    // to the current game state, when there is one.
    static void reset();

    // Schedules the notification for the end of the longest worker shift
    // (with the worker-slot rules; does nothing yet).
    static void saveTheLongestActiveBuildingSchedule() {}
};
