#pragma once
#include <string>
#include <vector>

#include "qp/services/NotificationService.h"
#include "qp/services/ScheduledNotification.h"
#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"

namespace qp::services {

// Keeps the pending notifications in <dataDir>/notifications.json, as a
// device keeps them across runs of the game, and records every request in
// the service log. It never shows one: a notification stays pending until it
// is replaced or cancelled, whatever its due time.
//
// File: {"pending": [{"id", "dueWallMillis", "title", "message",
// "actionLabel"}, ...]} in scheduling order, written atomically (a
// LocalStore), so a crash leaves the previous list whole. The file is read
// at each request, so it follows the data folder and survives the stand-in.
//
// Support is the setting standin.notifications.supported (default true),
// read at each use; while unsupported, requests are logged as ignored and
// the file is left alone.
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* STORE_NAME = "notifications";

    LocalNotificationService();

    bool isSupported() const override;
    void schedule(int id, double seconds, const std::string& title, const std::string& message,
                  const std::string& actionLabel) override;
    void cancelAll() override;

    // What the file holds now; entries that cannot be read are left out.
    std::vector<ScheduledNotification> pending() const;
    // <dataDir>/notifications.json
    static std::string path();

private:
    bool supported() const { return m_config.flag("supported", true); }
    // False, with the reason, when the file could not be written.
    bool store(const std::vector<ScheduledNotification>& list, std::string* error);

    StandInConfig m_config;
    mutable ServiceLog m_log;
};

}  // namespace qp::services
