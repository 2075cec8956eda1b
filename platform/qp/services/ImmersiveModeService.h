#pragma once
#include <memory>

namespace qp::services {

// Immersive full screen: the system bars hidden and the whole screen given
// to the game, with a size of its own.
class ImmersiveModeService {
public:
    ImmersiveModeService() = default;
    ImmersiveModeService(const ImmersiveModeService&) = delete;
    ImmersiveModeService& operator=(const ImmersiveModeService&) = delete;
    virtual ~ImmersiveModeService() = default;

    // The installed service, else a LocalImmersiveModeService made on first use.
    static ImmersiveModeService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<ImmersiveModeService> service);

    virtual bool isSupported() const = 0;
    // Hides the system bars and enters immersive mode; whether it did.
    virtual bool enter() = 0;
    // The screen's size in immersive mode; 0 where unsupported.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace qp::services
