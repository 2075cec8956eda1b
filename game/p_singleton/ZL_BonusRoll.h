#pragma once
#include <cstdint>
#include <string>

// The bonus mole rat's last outcome. The pop-up fills one object in place and
// ZL_Status::objBonus refers to it, so a later change (a doubled caption, the
// time set to 0) reaches the stores with the next save. A roll writes `type`
// and only the fields its type uses; the others keep what an earlier roll left.
struct ZL_BonusRoll {
    // False in the empty record the pop-up makes; nothing reads it.
    bool active = false;
    std::string type;
    // Diamonds, gold, a factor or a percentage, by type.
    double quantity = 0;
    // Milliseconds of a timed outcome; 0 once it has ended or was skipped.
    int32_t time = 0;
    // The banner's caption.
    std::string stringText;
    // "Silver", "Gold" or "Platinum" (chest bonus only).
    std::string typeChest;
};
