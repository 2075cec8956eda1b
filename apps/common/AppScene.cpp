#include "common/AppScene.h"

#include <algorithm>

// The asset manager's inline constructor needs the parsed-document type complete.
#include <pugixml.hpp>

#include "ClickerGame.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"
#if __has_include("qp/gallery/DisplayGallery.h")  // TEMP until the gallery lands
#include "qp/gallery/DisplayGallery.h"
#define HAVE_GALLERY 1
#endif
#include "qp/runtime/Runtime.h"

namespace qapp {

AppScene::AppScene() = default;

AppScene::~AppScene() { reset(); }

bool AppScene::build(qp::Runtime& runtime, const AppOptions& options, std::string* error) {
    reset();
    if (options.scene == "gallery") return buildGallery(runtime, options, error);
    m_game = std::make_unique<ClickerGame>(runtime, options.assetDir);
    return true;
}

void AppScene::reset() {
    m_game.reset();
    if (m_gallery) m_gallery->removeFromParent();
    m_gallery.reset();
    m_assets.reset();
}

bool AppScene::buildGallery(qp::Runtime& runtime, const AppOptions& options, std::string* error) {
    m_assets = std::make_unique<qp::AssetManager>(runtime.backend());
    const std::string& dir = options.assetDir;
    m_assets->enqueueAtlas("textureatlas", dir + "/textureatlas.png", dir + "/textureatlasXML.xml");
    m_assets->enqueueXml("PixelFont", dir + "/PixelFont.fnt");
    m_assets->loadAll();
    // A gallery with missing pieces still shows what it has; the log names the rest.
    double scale = std::min(runtime.width() / ClickerGame::DESIGN_WIDTH, runtime.height() / ClickerGame::DESIGN_HEIGHT);
#ifdef HAVE_GALLERY
    m_gallery = qp::buildDisplayGallery(*m_assets, scale);
#endif
    if (!m_gallery) {
        if (error) *error = "the display gallery could not be built";
        return false;
    }
    runtime.stage().addChild(m_gallery);
    runtime.start();
    return true;
}

}  // namespace qapp
