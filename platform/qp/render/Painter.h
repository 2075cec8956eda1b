#pragma once
#include <optional>
#include <vector>

#include "qp/core/Geom.h"
#include "qp/render/RenderBackend.h"

namespace qp {

// Walks with the display tree while it renders: keeps the current transform,
// the accumulated alpha and the nested clip rectangles, and hands the
// transformed geometry to the backend.
class Painter {
public:
    explicit Painter(RenderBackend& backend) : m_backend(backend) {}

    RenderBackend& backend() { return m_backend; }

    const Matrix& matrix() const { return m_state.matrix; }
    double alpha() const { return m_state.alpha; }
    BlendMode blendMode() const { return m_state.blend; }

    void pushState();
    void popState();
    // Prepends an object's local transform: later drawing is in its space.
    void concat(const Matrix& local) { m_state.matrix = m_state.matrix * local; }
    void setMatrix(const Matrix& m) { m_state.matrix = m; }
    void multiplyAlpha(double a) { m_state.alpha *= a; }
    void setBlendMode(BlendMode b) { m_state.blend = b; }

    // Clips to a rectangle of the current local space (its bounds on screen,
    // intersected with any outer clip). Balanced by popClip.
    void pushClip(const Rect& local);
    void popClip();
    // True when the current clip leaves nothing visible.
    bool clippedAway() const;
    // True when a rectangle of the output (in pixels, as boundsIn with
    // matrix() gives it) lies wholly outside the current clip, by more than
    // a pixel: nothing drawn inside it could show.
    bool outsideClip(const Rect& output) const;

    // A texture region drawn into a local rectangle.
    void drawTexture(const Texture& tex, const Rect& localDest, uint32_t tint, bool smoothing);
    void drawTextureRegion(const NativeTexture* native, const Rect& src, const Rect& localDest, uint32_t tint,
                           bool smoothing);
    void fillRect(const Rect& local, uint32_t rgb);
    // Local-space triangles with per-vertex colour; alpha is multiplied in.
    void drawTriangles(const NativeTexture* tex, std::vector<Vertex> vertices, const std::vector<int>& indices,
                       bool smoothing);

    // Draws into an offscreen target from here to endTarget(): the
    // transform becomes `m`, alpha 1, normal blending, and no clip of the
    // output applies. False (and nothing changed) when the backend cannot.
    bool beginTarget(NativeTexture* target, const Matrix& m);
    void endTarget();

    int drawCount() const { return m_drawCount; }

    // An object that hides everything drawn before it: until it is reached,
    // the display tree draws only what leads to it (see Quad::setBackdrop).
    void setHiddenUntil(const void* cover) { m_hiddenUntil = cover; }
    const void* hiddenUntil() const { return m_hiddenUntil; }

private:
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
    };
    RenderBackend& m_backend;
    State m_state;
    std::vector<State> m_stack;
    std::vector<std::optional<Rect>> m_clips;  // in output pixels
    struct Saved {
        State state;
        std::vector<State> stack;
        std::vector<std::optional<Rect>> clips;
    };
    std::vector<Saved> m_targets;  // what the output had, per target begun
    int m_drawCount = 0;
    const void* m_hiddenUntil = nullptr;
};

}  // namespace qp
