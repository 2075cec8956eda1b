#pragma once
#include <memory>
#include <string>

#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class AssetManager;
class TextField;
}  // namespace qp

// The root of the game's scene. Once on stage it loads the embedded assets,
// one per frame so the start-up picture shows meanwhile, and at 100 percent
// wires the world, the registry and the first game state.
class GameCore : public qp::Sprite {
public:
    explicit GameCore(std::string assetDir);

    void startUp();
    void onProgress(double ratio);

    // Set when start-up could not complete (a broken table, a missing
    // asset); the message is shown on screen and the game goes no further.
    const std::string& startupError() const { return m_startupError; }
    bool wired() const { return m_wired; }

private:
    void showStartupError(const std::string& message);

    std::string m_assetDir;
    std::shared_ptr<qp::AssetManager> m_assets;
    std::string m_startupError;
    bool m_wired = false;
    uint64_t m_frameListener = 0;
};
