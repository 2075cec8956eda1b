/*
 * Takes the game from an empty scene root to its first state. Being added to the stage queues the
 * atlas, the tables and the font; a frame listener then steps the queue, and the queue's progress
 * callback does the wiring once it reports 1. The wiring runs in a fixed order: font, engine,
 * layers, tables, first state. An error on the way stops it there and puts a message on screen in
 * place of the game.
 */
#include "GameCore.h"

#include "p_asset/ZL_EmbeddedAssets.h"
#include "p_engine/ZL_Engine.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_IntroWendleMedia.h"
#include "p_singleton/ZL_CollisionDetector.h"
#include "p_singleton/ZL_Updater.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Log.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TtfTextField.h"
#include "qp/runtime/Runtime.h"
#include "qp/text/BitmapFont.h"

GameCore::GameCore(std::string assetDir) : m_assetDir(std::move(assetDir)) {
    // Only this object's own arrival counts, and once m_assets is set a second arrival does not
    // load everything again.
    addEventListener(qp::Event::ADDED_TO_STAGE, [this](qp::Event& e) {
        if (e.target() == this && !m_assets) startUp();
    });
}

void GameCore::startUp() {
    qp::Runtime* runtime = qp::Runtime::current();
    // Returning before m_assets is set leaves start-up open to another try the next time the root
    // is added to a stage.
    if (!runtime) return;
    m_assets = std::make_shared<qp::AssetManager>(runtime->backend());
    ZL_World::assetManager = m_assets;
    m_assets->enqueueAtlas(ZL_EmbeddedAssets::textureatlas, ZL_EmbeddedAssets::atlasImagePath(m_assetDir),
                           ZL_EmbeddedAssets::atlasXmlPath(m_assetDir));
    for (const std::string& table : ZL_EmbeddedAssets::tables)
        m_assets->enqueueXml(table, ZL_EmbeddedAssets::tablePath(m_assetDir, table));
    m_assets->enqueueXml(ZL_EmbeddedAssets::fontName, ZL_EmbeddedAssets::fontPath(m_assetDir));
    m_assets->loadQueue([this](double ratio) { onProgress(ratio); });
    // One asset per frame: the start-up picture stays up while they load.
    m_frameListener = addEventListener(qp::Event::ENTER_FRAME, [this](qp::Event&) {
        if (!m_assets->step()) {
            removeEventListener(m_frameListener);
            m_frameListener = 0;
        }
    });
}

void GameCore::onProgress(double ratio) {
    // m_wired is set before the checks below, so a second report of 1 does nothing, even after a
    // failure. wired() therefore says that the wiring was attempted; startupError() tells whether
    // it stopped.
    if (ratio < 1 || m_wired) return;
    m_wired = true;
    if (!m_assets->errors().empty()) {
        showStartupError(m_assets->errors().front());
        return;
    }
    // The font is the display engine's before the registry makes its formats.
    std::string err;
    const pugi::xml_document* fnt = m_assets->getXml(ZL_EmbeddedAssets::fontName);
    auto font = fnt ? qp::BitmapFont::load(*fnt, m_assets->getTexture(ZL_EmbeddedAssets::fontName), &err) : nullptr;
    if (!font) {
        showStartupError("the bitmap font " + ZL_EmbeddedAssets::fontName + " could not be loaded" +
                         (err.empty() ? "" : ": " + err));
        return;
    }
    qp::BitmapFont::registerFont(ZL_EmbeddedAssets::fontName, font);

    ZL_Engine* engine = ZL_Engine::current();
    // Static because its address is passed on as a raw pointer and must stay valid after this
    // function returns.
    static ZL_CollisionDetector collisionDetector;
    if (engine) engine->initialize(stage() ? stage()->sharedAs<qp::Stage>() : nullptr, &ZL_Updater::getInstance(),
                                   &collisionDetector);
    ZL_Static::initLayers(*this);
    std::string tableError = ZL_Static::init(*m_assets);
    if (!tableError.empty()) {
        showStartupError(tableError);
        return;
    }
    ZL_GameManager::getInstance().changeGameStateInstant<ZL_IntroWendleMedia>(ZL_Static::layerInGame);
    // The picture goes only after the first state has been built, so it covers the scene through
    // all the work above.
    if (engine) engine->removeStartupPicture();
}

void GameCore::showStartupError(const std::string& message) {
    m_startupError = message;
    qp::logError("start-up stopped: " + message);
    if (ZL_Engine* engine = ZL_Engine::current()) engine->removeStartupPicture();
    qp::Runtime* runtime = qp::Runtime::current();
    // Without a runtime the design frame's size is used. At 320 x 480 the text starts at (20, 144)
    // and wraps at 280, which leaves 20 units free on either side.
    const double w = runtime ? runtime->width() : 320, h = runtime ? runtime->height() : 480;
    auto back = std::make_shared<qp::Quad>(w, h, 0x2A1A2B);
    addChild(back);
    // The device font, not the bitmap font: that may be what failed.
    qp::TextFormat format{"Verdana", 14, 0xFFFFFF, qp::TextFormat::Align::Left};
    auto text = std::make_shared<qp::TtfTextField>("The game could not start:\n" + message, format);
    text->setWrapWidth(w - 40);
    text->setPosition(20, h * 0.3);
    addChild(text);
}
