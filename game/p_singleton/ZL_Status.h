#pragma once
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
};
