#include <memory>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/NineSliceImage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/render/Texture.h"

namespace {

// Pixel-art boxes are drawn at the screen's fit scale, 1.125 on a 360-pixel
// wide phone, so their nine parts meet on fractional edges. They must still
// meet: no pixel of the background may show between two parts.
TEST(RenderSeams, NineSlicePartsMeetAtFractionalScales) {
    auto backend = qp::createSoftwareSurfaceBackend(120, 80);
    ASSERT_NE(backend, nullptr);
    const qp::Bitmap white(12, 12, 0xFFFFFFFF);
    auto texture = std::make_shared<qp::Texture>(backend->createTexture(white, "white"), qp::Rect{0, 0, 12, 12});

    for (double scale : {1.0, 1.125, 1.5, 2.25}) {
        SCOPED_TRACE(scale);
        qp::Sprite root;
        auto box = std::make_shared<qp::NineSliceImage>(texture, qp::Rect{3, 3, 6, 6});
        box->setSize(41, 23);
        box->setTextureScale(1.25);
        box->setScale(scale);
        box->setPosition(3.3, 2.6);
        root.addChild(box);

        backend->beginFrame(0x000000);
        qp::Painter painter(*backend);
        root.render(painter);
        backend->endFrame();
        qp::Bitmap out;
        ASSERT_TRUE(backend->readPixels(out));

        // Black pixels (0xRRGGBBAA) inside the drawn box, one pixel in from its edges.
        const qp::Rect r = box->bounds(nullptr);
        int gaps = 0;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) gaps += (out.pixel(x, y) >> 8) == 0;
        EXPECT_EQ(gaps, 0);
    }
}

}  // namespace
