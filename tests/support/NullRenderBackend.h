#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qp/render/RenderBackend.h"

namespace qtest {

// A renderer that draws nothing and makes no textures. Tests that only need
// a backend to exist (atlas-free asset managers, layout) use it as it is;
// tests that watch what the tree asks of the device derive from it and
// override only the calls they record.
class NullRenderBackend : public qp::RenderBackend {
public:
    explicit NullRenderBackend(int width = 0, int height = 0) : m_width(width), m_height(height) {}

    std::shared_ptr<qp::NativeTexture> createTexture(const qp::Bitmap&, const std::string&) override { return nullptr; }
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    void beginFrame(uint32_t) override {}
    void endFrame() override {}
    void setClip(const std::optional<qp::Rect>&) override {}
    void drawQuad(const qp::NativeTexture*, const qp::Rect&, const qp::Point[4], uint32_t, double, bool,
                  qp::BlendMode) override {}
    void fillQuad(const qp::Point[4], uint32_t, double, qp::BlendMode) override {}
    void drawTriangles(const qp::NativeTexture*, const qp::Vertex*, int, const int*, int, bool,
                       qp::BlendMode) override {}
    bool readPixels(qp::Bitmap&) override { return false; }
    std::string driverDescription() const override { return "null"; }

private:
    int m_width, m_height;
};

}  // namespace qtest
