#pragma once
#include <memory>
#include <string>

#include "common/AppOptions.h"

class ClickerGame;

namespace qp {
class AssetManager;
class Runtime;
class Sprite;
}  // namespace qp

namespace qapp {

// The scene a program shows on an initialised runtime: the game, or the
// gallery of display nodes. It holds textures, so it must be reset before
// the runtime shuts down.
class AppScene {
public:
    AppScene();
    ~AppScene();
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    // Builds the scene the options name and starts the runtime. False with a
    // message when the scene cannot be built.
    bool build(qp::Runtime& runtime, const AppOptions& options, std::string* error);
    void reset();

    ClickerGame* game() const { return m_game.get(); }

private:
    bool buildGallery(qp::Runtime& runtime, const AppOptions& options, std::string* error);

    std::unique_ptr<ClickerGame> m_game;
    std::unique_ptr<qp::AssetManager> m_assets;
    std::shared_ptr<qp::Sprite> m_gallery;
    bool m_registeredFont = false;
};

}  // namespace qapp
