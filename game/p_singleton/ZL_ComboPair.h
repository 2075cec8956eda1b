#pragma once
#include <string>

// A combo found on the ground: the boosting worker's id and the boosted
// neighbour's id. Ordered: {u1, u3} and {u3, u1} are two combos.
struct ZL_ComboPair {
    std::string upgrade1ID;
    std::string upgrade2ID;

    bool operator==(const ZL_ComboPair&) const = default;
};
