#pragma once
#include <functional>

class ZL_ActiveSkill;

// Where the active skills reach the play screen (ZL_InGameState), which is
// built on top of the rules and so cannot be called from them directly. The
// play screen fills these slots when it is set up; tests put fakes here. An
// empty slot stands for "no play screen".
struct ZL_ActiveSkillHooks {
    // True while the skill's icon is in the play screen's active-skill row,
    // that is while the skill is unlocked and one of its workers stands on a
    // slot. Empty: there is no row, so no skill advances.
    inline static std::function<bool(const ZL_ActiveSkill& skill)> isIconInRow;
    // Sets or clears the play screen's automatic-tap request, its
    // `clickTheGround` flag, when the current game state is the play screen;
    // otherwise it does nothing.
    inline static std::function<void(bool request)> setClickTheGround;

    // Empties every slot (tests; the play screen going away).
    static void clear() {
        isIconInRow = nullptr;
        setClickTheGround = nullptr;
    }
};
