#pragma once
#include <cstdint>
#include <string>

namespace qp::services {

// One local notification waiting for its moment.
struct ScheduledNotification {
    int id = 0;
    // Wall clock (qp::clock().wallMillis()), milliseconds since the Unix epoch.
    int64_t dueWallMillis = 0;
    std::string title;
    std::string message;
    // The label of the action that opens the game from the notification.
    std::string actionLabel;

    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace qp::services
