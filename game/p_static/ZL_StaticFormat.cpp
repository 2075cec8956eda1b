#include <algorithm>
#include <cmath>
#include <limits>

#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"

namespace {

// The doubles nearest to 10^(3k); literals, so no pow() rounding creeps in.
constexpr double POWERS[22] = {1,    1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                               1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60, 1e63};

// How far from a whole number a value may land and still count as it:
// four units in the last place of the value (4 x 2^-52, relative). A product
// such as 1.15 x 100 misses its whole number by one or two units; a value
// with a real fraction misses by far more, even near 1e15.
constexpr double WHOLE_TOLERANCE = 4 * std::numeric_limits<double>::epsilon();

// The whole number nearest to v when v lies within the tolerance of it.
// NaN and infinities never qualify.
bool nearWhole(double v, double& whole) {
    whole = std::round(v);
    return std::fabs(whole - v) <= WHOLE_TOLERANCE * std::fabs(v);
}

}  // namespace

double ZL_Static::floorDecimal(double v) {
    double whole;
    return nearWhole(v, whole) ? whole : std::floor(v);
}

double ZL_Static::truncateDecimal(double v) {
    double whole;
    return nearWhole(v, whole) ? whole : std::trunc(v);
}

std::string ZL_Static::convertNum(double num) {
    for (int k = 21; k >= 1; --k) {
        if (num >= POWERS[k]) return qp::numberToString(floorDecimal(num / POWERS[k] * 100) / 100) + units[k];
    }
    return qp::numberToString(floorDecimal(num * 100) / 100);
}

void ZL_Static::pushCollectibles(std::shared_ptr<ZL_Collectible> collectible) {
    auto& stash = ZL_Status::collectibles;
    const auto& equipped = ZL_Status::equippedCollectibles;
    const std::string limit = std::to_string(STASH_LIMIT);
    bool discarded = false;
    if (stash.size() >= static_cast<size_t>(STASH_LIMIT)) {
        // With at most four equipped there is always one to drop; the stash is
        // sorted, so this is normally the lowest grade at its lowest level.
        for (size_t i = stash.size(); i-- > 0;) {
            if (std::find(equipped.begin(), equipped.end(), stash[i]) == equipped.end()) {
                stash.erase(stash.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        showWarning("You have more than " + limit + " artifacts, we discarded one of them to give room to the new one",
                    "", "", "OK", "CANCEL", false);
        discarded = true;
    }
    stash.push_back(std::move(collectible));
    sortCollectibles();
    if (stash.size() >= static_cast<size_t>(STASH_LIMIT) && !discarded)
        showWarning("You can only keep " + limit +
                        " artifacts at a time, next artifact you get will discard the last one in your stash",
                    "", "", "OK", "CANCEL", false);
}

void ZL_Static::sortCollectibles() {
    auto& stash = ZL_Status::collectibles;
    // Stable, so that cards which tie keep their order through a reload.
    std::stable_sort(stash.begin(), stash.end(), [](const auto& a, const auto& b) {
        int ga = ZL_Collectible::gradeIndex(a->type), gb = ZL_Collectible::gradeIndex(b->type);
        if (ga != gb) return ga > gb;
        return a->level > b->level;
    });
}
