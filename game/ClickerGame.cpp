/*
 * Brings the game up on a runtime and takes it down again. The constructor installs sound and the
 * link opener, then loads the start-up picture before building the engine, which is handed it.
 * Failed sounds or a failed picture are logged and the start goes on.
 */
#include "ClickerGame.h"

#include <optional>

#include "GameCore.h"
#include "p_asset/ZL_EmbeddedAssets.h"
#include "p_engine/ZL_Engine.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "qp/core/Log.h"
#include "qp/display/Image.h"
#include "qp/image/Bitmap.h"
#include "qp/overlay/StartupPicture.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/SoundSetup.h"
#include "qp/services/LinkOpener.h"

ClickerGame::ClickerGame(qp::Runtime& runtime, const std::string& assetDir) : m_runtime(runtime) {
    // The desktop scales nothing itself and has no immersive mode: the
    // drawable size is the screen the engine fits to.
    loadSounds(assetDir);
    qp::services::LinkOpener::instance().installOn(runtime);
    Background = loadStartupPicture(ZL_EmbeddedAssets::startupPicturePath(assetDir));
    // The factory holds its own copy of assetDir, so it stays valid if called after the
    // constructor has returned.
    m_engine = std::make_unique<ZL_Engine>(
        runtime, [assetDir] { return std::make_shared<GameCore>(assetDir); }, DESIGN_WIDTH, DESIGN_HEIGHT,
        Background);
}

ClickerGame::~ClickerGame() {
    ZL_GameManager::reset();
    ZL_World::reset();
    // These statics would outlive this object, so they are released by hand, while the engine
    // still exists.
    ZL_World::sceneStage.reset();
    ZL_World::assetManager.reset();
    m_engine.reset();
    Background.reset();
    qp::installSoundSystem(nullptr);
}

void ClickerGame::loadSounds(const std::string& assetDir) {
    auto sound = qp::createSoundSystem(m_runtime.options().headless);
    std::string err;
    if (!qp::loadSoundAssets(*sound, assetDir, &err)) qp::logError("sounds: " + err);
    // Installed even after a load error, so one bad sound does not stop the start.
    qp::installSoundSystem(sound);
}

std::shared_ptr<qp::Image> ClickerGame::loadStartupPicture(const std::string& path) {
    std::string error;
    std::optional<qp::Bitmap> pixels = qp::Bitmap::loadPng(path, &error);
    // A picture that decodes to no pixels counts as failed too; error may then be empty.
    if (!pixels || pixels->empty()) {
        qp::logError("start-up picture " + path + " could not be loaded" + (error.empty() ? "" : ": " + error) +
                     "; starting without it");
        return nullptr;
    }
    auto image = qp::makeStartupImage(m_runtime.backend(), *pixels);
    if (image) image->setName("startup");
    return image;
}
