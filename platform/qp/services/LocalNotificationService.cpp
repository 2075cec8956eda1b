/*
 * Keeps scheduled notifications as a list in a LocalStore and logs the requests made about them.
 * The object holds no copy of the list: schedule() reads it through pending(), changes it and
 * hands all of it to store(), while cancelAll() stores an empty one. Both check supported() first
 * and leave the store untouched when it is false. They return nothing, so a failed write shows
 * only as an error field in the log entry.
 */
#include "qp/services/LocalNotificationService.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/services/InstalledService.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/LocalStore.h"

namespace qp::services {

NotificationService& NotificationService::instance() {
    return InstalledService<NotificationService>::get<LocalNotificationService>();
}

void NotificationService::install(std::shared_ptr<NotificationService> service) {
    InstalledService<NotificationService>::install(std::move(service));
}

namespace {

using Tree = LocalStore::Tree;

// Beyond this a due time no longer fits the clock's milliseconds safely;
// no notification of the game is meant for centuries ahead.
constexpr double MAX_DELAY_SECONDS = 1e10;

std::optional<LocalStore> openStore(std::string* error) {
    return LocalStore::open(dataDir(), LocalNotificationService::STORE_NAME, error);
}

// Accepts an entry only if all five fields are there with the right type: a missing label, or a
// due time stored as 1.5, drops the whole entry. Other keys are ignored.
std::optional<ScheduledNotification> readEntry(const Tree& e) {
    if (!e.is_object()) return std::nullopt;
    auto text = [&](const char* key) -> const std::string* {
        auto it = e.find(key);
        // Points into e instead of copying, so the result is good only while the tree stands
        // unchanged; the return below makes the copies.
        return it != e.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    auto id = e.find("id");
    auto due = e.find("dueWallMillis");
    const std::string* title = text("title");
    const std::string* message = text("message");
    const std::string* label = text("actionLabel");
    if (id == e.end() || !id->is_number_integer() || due == e.end() || !due->is_number_integer() || !title ||
        !message || !label)
        return std::nullopt;
    return ScheduledNotification{id->get<int>(), due->get<int64_t>(), *title, *message, *label};
}

}  // namespace

LocalNotificationService::LocalNotificationService()
    : m_config("standin.notifications."), m_log("notifications") {}

std::string LocalNotificationService::path() { return dataDir() + "/" + STORE_NAME + ".json"; }

bool LocalNotificationService::isSupported() const {
    // schedule() and cancelAll() call supported() directly, so their own checks add no isSupported
    // entry to the log.
    bool s = supported();
    m_log.asked("isSupported", {{"supported", s}});
    return s;
}

void LocalNotificationService::schedule(int id, double seconds, const std::string& title, const std::string& message,
                                        const std::string& actionLabel) {
    ServiceLog::Fields fields = {{"id", id}};
    // JSON has no number for NaN or infinity, so the field is left out of the entry for a delay
    // that is refused below.
    if (std::isfinite(seconds)) fields["seconds"] = seconds;
    fields["title"] = title;
    fields["message"] = message;
    fields["actionLabel"] = actionLabel;
    if (!supported()) {
        fields["ignored"] = "unsupported";
        m_log.asked("schedule", fields);
        return;
    }
    // The finiteness test is needed beside the limit because NaN > MAX_DELAY_SECONDS is false. At
    // the limit, 1e10 seconds make 1e13 milliseconds, which int64_t holds easily.
    if (!std::isfinite(seconds) || seconds > MAX_DELAY_SECONDS) {
        fields["ignored"] = "delay out of range";
        m_log.asked("schedule", fields);
        return;
    }
    // A moment already past is due at once, as a device treats it.
    int64_t due = clock().wallMillis() + std::llround(std::max(0.0, seconds) * 1000.0);
    fields["dueWallMillis"] = due;

    std::vector<ScheduledNotification> list = pending();
    // Keeps ids unique. With 1, 2, 3 pending, scheduling 1 again leaves 2, 3, 1: the replacement
    // goes to the end.
    std::erase_if(list, [id](const ScheduledNotification& n) { return n.id == id; });
    list.push_back({id, due, title, message, actionLabel});
    std::string error;
    if (!store(list, &error)) fields["error"] = error;
    m_log.asked("schedule", fields);
}

void LocalNotificationService::cancelAll() {
    if (!supported()) {
        m_log.asked("cancelAll", {{"ignored", "unsupported"}});
        return;
    }
    // Counted before the list is emptied; afterwards it would be 0.
    ServiceLog::Fields fields = {{"cancelled", pending().size()}};
    std::string error;
    if (!store({}, &error)) fields["error"] = error;
    m_log.asked("cancelAll", fields);
}

std::vector<ScheduledNotification> LocalNotificationService::pending() const {
    std::vector<ScheduledNotification> list;
    std::string error;
    std::optional<LocalStore> store = openStore(&error);
    if (!store) {
        // The caller gets the same empty list as when nothing is pending, so the log is the only
        // sign of the failure.
        logError("notifications: " + error);
        return list;
    }
    const Tree& data = store->data();
    auto entries = data.find("pending");
    if (entries == data.end() || !entries->is_array()) return list;
    // Unreadable entries are skipped one by one. As schedule() writes back what it got from here,
    // they are gone from the store after its next successful write.
    for (const Tree& e : *entries)
        if (auto n = readEntry(e)) list.push_back(std::move(*n));
    return list;
}

bool LocalNotificationService::store(const std::vector<ScheduledNotification>& list, std::string* error) {
    std::optional<LocalStore> store = openStore(error);
    if (!store) return false;
    Tree entries = Tree::array();
    for (const ScheduledNotification& n : list)
        entries.push_back({{"id", n.id},
                           {"dueWallMillis", n.dueWallMillis},
                           {"title", n.title},
                           {"message", n.message},
                           {"actionLabel", n.actionLabel}});
    // Replaces the whole root, so the stored data holds nothing but the list written here.
    store->data() = Tree::object();
    store->data()["pending"] = std::move(entries);
    return store->flush(error);
}

}  // namespace qp::services
