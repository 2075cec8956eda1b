#include "support/RenderStage.h"

#include <gtest/gtest.h>

#include "qp/display/Stage.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"

namespace qtest {

qp::Bitmap renderStage(qp::RenderBackend& backend, qp::Stage& stage) {
    backend.beginFrame(stage.color());
    qp::Painter painter(backend);
    stage.render(painter);
    backend.endFrame();
    qp::Bitmap out;
    // ASSERT needs a function returning void; the lambda makes the failure
    // fatal without ending this one early, so `out` is returned either way.
    [&] { ASSERT_TRUE(backend.readPixels(out)); }();
    return out;
}

}  // namespace qtest
