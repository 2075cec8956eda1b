#pragma once
#include <string>

namespace qp::services {

// The game's three kinds of rewarded advertisement: a reward after a feat,
// an offer of free diamonds, and one asked for on demand.
enum class AdKind { Success, Helper, Neutral };

// ready: one of that kind is loaded; unavailable: there is none to load;
// failed: it could not be shown; dismissed: the player closed it before the
// reward; granted: the player watched enough to earn the reward.
enum class AdOutcome { Ready, Unavailable, Failed, Dismissed, Granted };

// "success", "helper", "neutral"
const char* adKindName(AdKind kind);
// "ready", "unavailable", "failed", "dismissed", "granted"
const char* adOutcomeName(AdOutcome outcome);

// What the advertisement service tells the game. `parameter` is the filter
// name on a ready notice, which the show request must pass back unchanged;
// on the others it is the filter of the advertisement concerned, or a short
// reason when there is none.
struct AdNotice {
    AdKind kind = AdKind::Success;
    AdOutcome outcome = AdOutcome::Ready;
    std::string parameter;

    bool operator==(const AdNotice&) const = default;
};

}  // namespace qp::services
