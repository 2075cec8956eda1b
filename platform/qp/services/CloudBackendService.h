#pragma once
#include <memory>
#include <string>

namespace qp::services {

// A cloud game backend, of which the game uses the event log: information
// entries (free text) and event entries (a name). Fire-and-forget.
class CloudBackendService {
public:
    CloudBackendService() = default;
    CloudBackendService(const CloudBackendService&) = delete;
    CloudBackendService& operator=(const CloudBackendService&) = delete;
    virtual ~CloudBackendService() = default;

    // The installed service, else a LocalCloudBackendService made on first use.
    static CloudBackendService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<CloudBackendService> service);

    // Starts the backend for this game and build. The id and the key are
    // credentials: handed on, never logged or shown.
    virtual void start(const std::string& gameId, const std::string& gameKey, const std::string& version) = 0;
    virtual void logInfo(const std::string& text) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

}  // namespace qp::services
