#pragma once
#include <memory>
#include <string>
#include <vector>

#include "qp/events/EventDispatcher.h"

namespace qp {
class Runtime;
class Image;
}  // namespace qp

// The game's document class: brings the game up on a running platform
// runtime and answers the runtime's life-cycle notices and hardware keys.
// It must be destroyed before the runtime shuts down (it holds textures).
class ClickerGame {
public:
    // The design frame the start-up picture and the game are fitted to.
    static constexpr double DESIGN_WIDTH = 320;
    static constexpr double DESIGN_HEIGHT = 480;

    ClickerGame(qp::Runtime& runtime, const std::string& assetDir);
    ~ClickerGame();
    ClickerGame(const ClickerGame&) = delete;
    ClickerGame& operator=(const ClickerGame&) = delete;

    // The start-up picture on the runtime's overlay; null when it could not be loaded.
    const std::shared_ptr<qp::Image>& startupPicture() const { return m_startup; }

private:
    void showStartupPicture(const std::string& path);
    void onKeyDown(int code);

    qp::Runtime& m_runtime;
    std::shared_ptr<qp::Image> m_startup;
    std::vector<qp::ListenerId> m_listeners;
};
