#pragma once
#include <memory>
#include <string>

namespace qp::services {

// The device's local notifications: shown by the system at their moment,
// also (above all) while the game is in the background or closed.
class NotificationService {
public:
    NotificationService() = default;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;
    virtual ~NotificationService() = default;

    // The installed service, else a LocalNotificationService made on first use.
    static NotificationService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<NotificationService> service);

    // Asked before anything else; on a device without local notifications
    // the operations below do nothing.
    virtual bool isSupported() const = 0;
    // Notification `id`, due `seconds` from now; replaces an earlier one of
    // the same id.
    virtual void schedule(int id, double seconds, const std::string& title, const std::string& message,
                          const std::string& actionLabel) = 0;
    // Every notification of the game that has not been shown yet.
    virtual void cancelAll() = 0;
};

}  // namespace qp::services
