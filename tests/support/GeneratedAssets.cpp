/*
 * Loads the generated atlas and, if asked, the font through an asset manager bound to one
 * renderer. The load step notes in two flags what it did to the font registry, and the destructor
 * reads them to undo exactly that. The suite helpers create the renderer before the assets and
 * release them in reverse.
 */
#include "support/GeneratedAssets.h"

#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"

namespace qtest {

namespace {
const char* const FONT = "PixelFont";
}

GeneratedAssets::GeneratedAssets(qp::RenderBackend& backend)
    : m_manager(std::make_shared<qp::AssetManager>(backend)) {}

GeneratedAssets::~GeneratedAssets() {
    // The earlier font may be null, in which case this removes the entry, as the branch below
    // does.
    if (m_restorePrevious) qp::BitmapFont::registerFont(FONT, m_previousFont);
    else if (m_registered) qp::BitmapFont::registerFont(FONT, nullptr);
}

void GeneratedAssets::load(Font font) {
    const std::string dir = QUARVEL_ASSET_DIR;
    m_manager->enqueueAtlas("atlas", dir + "/textureatlas.png", dir + "/textureatlasXML.xml");
    if (font != Font::Skipped) m_manager->enqueueXml(FONT, dir + "/PixelFont.fnt");
    m_manager->loadAll();
    ASSERT_TRUE(m_manager->errors().empty()) << m_manager->errors().front();
    if (font == Font::Skipped || font == Font::Loaded) return;
    // Leaving here keeps both flags false, so the destructor does not touch a font that somebody
    // else registered.
    if (font == Font::RegisteredIfMissing && qp::BitmapFont::get(FONT)) return;

    const pugi::xml_document* description = m_manager->getXml(FONT);
    ASSERT_NE(description, nullptr);
    std::string err;
    auto loaded = qp::BitmapFont::load(*description, m_manager->getTexture(FONT), &err);
    ASSERT_NE(loaded, nullptr) << err;
    if (font == Font::Registered) {
        // Must be read before registerFont below replaces the entry, or there would be nothing to
        // put back.
        m_previousFont = qp::BitmapFont::get(FONT);
        m_restorePrevious = true;
    } else {
        m_registered = true;
    }
    qp::BitmapFont::registerFont(FONT, loaded);
}

void openSuiteScreen(int width, int height, GeneratedAssets::Font font, std::unique_ptr<qp::RenderBackend>& backend,
                     std::unique_ptr<GeneratedAssets>& assets) {
    backend = qp::createSoftwareSurfaceBackend(width, height);
    ASSERT_NE(backend, nullptr) << "no software renderer";
    assets = std::make_unique<GeneratedAssets>(*backend);
    ASSERT_NO_FATAL_FAILURE(assets->load(font));
}

void closeSuiteScreen(std::unique_ptr<qp::RenderBackend>& backend, std::unique_ptr<GeneratedAssets>& assets) {
    assets.reset();
    backend.reset();
}

}  // namespace qtest
