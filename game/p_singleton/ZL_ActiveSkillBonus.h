#pragma once

// What the equipped artifacts that boost one active skill add to it, summed
// over those artifacts: milliseconds of running time added, milliseconds of
// cool-down taken off, and the amount added to the skill's effect.
struct ZL_ActiveSkillBonus {
    double duration = 0;
    double cooldown = 0;
    double bonusValue = 0;
};
