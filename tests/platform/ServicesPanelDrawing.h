#pragma once
#include <memory>

#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/services/PanelHost.h"
#include "support/GeneratedAssets.h"
#include "support/RenderStage.h"

namespace qtest {

// The stand-ins' panels drawn as the game shows them: the generated atlas
// (for bg06_Box) and PixelFont loaded, and a stage rendered on a software
// surface of its size the way the runtime renders a frame.
class ServicesPanelDrawing {
public:
    explicit ServicesPanelDrawing(std::shared_ptr<qp::Stage> stage)
        : m_stage(std::move(stage)),
          m_backend(qp::createSoftwareSurfaceBackend(m_stage->stageWidth(), m_stage->stageHeight())),
          m_assets(*m_backend) {
        // This drawing's own font for its lifetime, whatever was registered.
        m_assets.load(GeneratedAssets::Font::Registered);
    }
    ServicesPanelDrawing(const ServicesPanelDrawing&) = delete;
    ServicesPanelDrawing& operator=(const ServicesPanelDrawing&) = delete;

    // Panels on this drawing's stage, boxed with the atlas's pictures.
    qp::services::PanelHost host() const {
        qp::services::PanelHost h;
        h.stage = [stage = m_stage.get()] { return stage; };
        h.texture = qp::services::PanelHost::fromAssets(m_assets.manager());
        return h;
    }

    qp::Bitmap draw() { return qtest::renderStage(*m_backend, *m_stage); }

private:
    std::shared_ptr<qp::Stage> m_stage;
    std::unique_ptr<qp::RenderBackend> m_backend;
    GeneratedAssets m_assets;
};

}  // namespace qtest
