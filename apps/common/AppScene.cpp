/*
 * Puts one of two scenes on a runtime: the game, or a gallery of display nodes built from an atlas
 * and a font. build clears the previous scene first, so it can be called again to switch. The
 * gallery path also records whether the font name was free beforehand, which tells reset what it
 * has to take back.
 */
#include "common/AppScene.h"

#include <algorithm>

#include "ClickerGame.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"
#include "qp/gallery/DisplayGallery.h"
#include "qp/runtime/Runtime.h"
#include "qp/text/BitmapFont.h"

namespace qapp {

namespace {
// The font the gallery registers for its labels when nobody has yet.
const char* const GALLERY_FONT = "PixelFont";
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares ClickerGame
// and AssetManager, and unique_ptr needs the full types to delete them.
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
    // The stage shares ownership of the gallery, so dropping m_gallery alone would leave it on
    // display.
    if (m_gallery) m_gallery->removeFromParent();
    m_gallery.reset();
    if (m_registeredFont) qp::BitmapFont::registerFont(GALLERY_FONT, nullptr);
    m_registeredFont = false;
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
    // Has to be read before the gallery is built, since building may register the font.
    m_registeredFont = !qp::BitmapFont::get(GALLERY_FONT);
    m_gallery = qp::buildDisplayGallery(*m_assets, scale);
    if (!m_gallery) {
        if (error) *error = "the display gallery could not be built";
        return false;
    }
    runtime.stage().addChild(m_gallery);
    runtime.start();
    return true;
}

}  // namespace qapp
