#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qp/core/Geom.h"
#include "qp/render/Texture.h"

namespace qp {

class Bitmap;

enum class BlendMode { Normal, Add, None };

struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;  // texture coordinates in 0..1 of the native texture
};

// The seam between the display tree and the device: the tree draws through
// this only, so it renders alike into a window or an offscreen surface.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::shared_ptr<NativeTexture> createTexture(const Bitmap& pixels, const std::string& debugName) = 0;
    // A picture made at the size it is shown at, drawn 1:1: the backend may
    // keep it in the output's own pixel layout, which it copies fastest.
    virtual std::shared_ptr<NativeTexture> createScreenTexture(const Bitmap& pixels, const std::string& debugName) {
        return createTexture(pixels, debugName);
    }

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    virtual void beginFrame(uint32_t clearRgb) = 0;
    virtual void endFrame() = 0;

    // Clip in output pixels; nullopt switches clipping off.
    virtual void setClip(const std::optional<Rect>& rect) = 0;

    // One textured quad: `src` in texture pixels, `corners` in output pixels
    // (top-left, top-right, bottom-left, bottom-right). tint is 0xRRGGBB.
    virtual void drawQuad(const NativeTexture* tex, const Rect& src, const Point corners[4], uint32_t tint,
                          double alpha, bool smoothing, BlendMode blend) = 0;
    // A solid quad (no texture).
    virtual void fillQuad(const Point corners[4], uint32_t rgb, double alpha, BlendMode blend) = 0;
    // Triangles; tex may be null for solid colour.
    virtual void drawTriangles(const NativeTexture* tex, const Vertex* vertices, int numVertices,
                               const int* indices, int numIndices, bool smoothing, BlendMode blend) = 0;

    // Offscreen pictures the tree draws into once and then draws as a
    // texture (flattened containers). A backend without them returns null.
    virtual std::shared_ptr<NativeTexture> createRenderTarget(int width, int height, const std::string& debugName) {
        (void)width, (void)height, (void)debugName;
        return nullptr;
    }
    // Later drawing goes into the target, cleared to transparent, with no
    // clip, until endTarget() turns back to the output.
    virtual bool beginTarget(NativeTexture* target) {
        (void)target;
        return false;
    }
    virtual void endTarget() {}
    // Grows whenever the device lost what was drawn into render targets.
    virtual uint64_t targetGeneration() const { return 0; }

    // The last finished frame's pixels.
    virtual bool readPixels(Bitmap& out) = 0;
    // Describes the device's driver in lower case (contains "software" for
    // the software rasteriser).
    virtual std::string driverDescription() const = 0;
};

}  // namespace qp
