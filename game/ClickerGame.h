#pragma once
#include <memory>
#include <string>

namespace qp {
class Runtime;
class Image;
}  // namespace qp
class ZL_Engine;

// The game's document class: loads the sounds, prepares the start-up
// picture and creates the engine, whose scene root (GameCore) loads the
// embedded assets and wires the game. Destroy it before the runtime.
class ClickerGame {
public:
    // The design frame the game is fitted to.
    static constexpr double DESIGN_WIDTH = 320;
    static constexpr double DESIGN_HEIGHT = 480;

    // The start-up picture, until the first game state has been built.
    inline static std::shared_ptr<qp::Image> Background;

    ClickerGame(qp::Runtime& runtime, const std::string& assetDir);
    ~ClickerGame();
    ClickerGame(const ClickerGame&) = delete;
    ClickerGame& operator=(const ClickerGame&) = delete;

    ZL_Engine& engine() { return *m_engine; }

private:
    void loadSounds(const std::string& assetDir);
    std::shared_ptr<qp::Image> loadStartupPicture(const std::string& path);

    qp::Runtime& m_runtime;
    std::unique_ptr<ZL_Engine> m_engine;
};
