#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/assets/AssetManager.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/services/PanelHost.h"
#include "qp/text/BitmapFont.h"

namespace qtest {

// The stand-ins' panels drawn as the game shows them: the generated atlas
// (for bg06_Box) and PixelFont loaded, and a stage rendered on a software
// surface of its size the way the runtime renders a frame.
class ServicesPanelDrawing {
public:
    explicit ServicesPanelDrawing(std::shared_ptr<qp::Stage> stage) : m_stage(std::move(stage)) {
        m_backend = qp::createSoftwareSurfaceBackend(m_stage->stageWidth(), m_stage->stageHeight());
        m_assets = std::make_unique<qp::AssetManager>(*m_backend);
        const std::string dir = QUARVEL_ASSET_DIR;
        m_assets->enqueueAtlas("atlas", dir + "/textureatlas.png", dir + "/textureatlasXML.xml");
        m_assets->enqueueXml("PixelFont", dir + "/PixelFont.fnt");
        m_assets->loadAll();
        EXPECT_TRUE(m_assets->errors().empty()) << m_assets->errors().front();
        // A font registered earlier holds another renderer's glyph pictures,
        // which draw nothing here: this drawing registers its own for its
        // lifetime and puts the earlier one back afterwards.
        m_previousFont = qp::BitmapFont::get("PixelFont");
        std::string err;
        if (const pugi::xml_document* fnt = m_assets->getXml("PixelFont"))
            qp::BitmapFont::registerFont("PixelFont",
                                         qp::BitmapFont::load(*fnt, m_assets->getTexture("PixelFont"), &err));
        EXPECT_NE(qp::BitmapFont::get("PixelFont"), m_previousFont) << err;
    }
    ~ServicesPanelDrawing() { qp::BitmapFont::registerFont("PixelFont", m_previousFont); }
    ServicesPanelDrawing(const ServicesPanelDrawing&) = delete;
    ServicesPanelDrawing& operator=(const ServicesPanelDrawing&) = delete;

    // Panels on this drawing's stage, boxed with the atlas's pictures.
    qp::services::PanelHost host() const {
        qp::services::PanelHost h;
        h.stage = [stage = m_stage.get()] { return stage; };
        h.texture = qp::services::PanelHost::fromAssets(*m_assets);
        return h;
    }

    qp::Bitmap draw() {
        m_backend->beginFrame(m_stage->color());
        qp::Painter painter(*m_backend);
        m_stage->render(painter);
        m_backend->endFrame();
        qp::Bitmap out;
        EXPECT_TRUE(m_backend->readPixels(out));
        return out;
    }

private:
    std::shared_ptr<qp::Stage> m_stage;
    std::unique_ptr<qp::RenderBackend> m_backend;
    std::unique_ptr<qp::AssetManager> m_assets;
    std::shared_ptr<qp::BitmapFont> m_previousFont;
};

}  // namespace qtest
