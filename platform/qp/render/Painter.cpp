/*
 * Turns local geometry into output pixels with the current matrix and passes it to the backend
 * together with the current alpha and blend mode. Drawing is skipped, and not counted, when alpha
 * is zero or the clip is empty. State and clips sit on two separate stacks, so each push needs its
 * own matching pop. An offscreen target sets both stacks aside and endTarget brings them back.
 */
#include "qp/render/Painter.h"

#include <cmath>

namespace qp {

void Painter::pushState() { m_stack.push_back(m_state); }

void Painter::popState() {
    if (m_stack.empty()) return;
    m_state = m_stack.back();
    m_stack.pop_back();
}

void Painter::pushClip(const Rect& local) {
    Rect screen = m_state.matrix.transformRect(local);
    if (!m_clips.empty() && m_clips.back()) screen = m_clips.back()->intersection(screen);
    // Device clips are whole pixels: each edge goes to the nearest pixel
    // boundary, so a pixel is kept when its centre lies inside the clip.
    double l = std::floor(screen.x + 0.5), t = std::floor(screen.y + 0.5);
    // Rounding edges rather than the width lets neighbouring clips meet: 10.4 to 20.6 becomes 10
    // to 21, and a clip starting at 20.6 starts at 21 too.
    double r = std::floor(screen.right() + 0.5), b = std::floor(screen.bottom() + 0.5);
    Rect px{l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    // An empty rectangle is pushed as well: it keeps popClip balanced and is what clippedAway
    // looks for.
    m_clips.push_back(px);
    m_backend.setClip(px);
}

void Painter::popClip() {
    if (m_clips.empty()) return;
    m_clips.pop_back();
    m_backend.setClip(m_clips.empty() ? std::nullopt : m_clips.back());
}

bool Painter::beginTarget(NativeTexture* target, const Matrix& m) {
    // One target at a time: a flattened container inside another is drawn
    // as it is into the outer one's picture.
    if (!m_targets.empty() || !m_backend.beginTarget(target)) return false;
    m_targets.push_back(Saved{m_state, std::move(m_stack), std::move(m_clips)});
    // Moved-from vectors have no guaranteed contents. Starting empty also keeps pops inside the
    // target from reaching the output's entries.
    m_stack.clear();
    m_clips.clear();
    m_state = State{m, 1, BlendMode::Normal};
    return true;
}

void Painter::endTarget() {
    if (m_targets.empty()) return;
    m_backend.endTarget();
    Saved& saved = m_targets.back();
    m_state = saved.state;
    m_stack = std::move(saved.stack);
    m_clips = std::move(saved.clips);
    // Only now, since `saved` refers to this element.
    m_targets.pop_back();
    // The clip has to be set again after the backend is back on the output, as the backend may
    // have dropped it while switching.
    m_backend.setClip(m_clips.empty() ? std::nullopt : m_clips.back());
}

bool Painter::clippedAway() const { return !m_clips.empty() && m_clips.back() && m_clips.back()->empty(); }

bool Painter::outsideClip(const Rect& output) const {
    if (m_clips.empty() || !m_clips.back()) return false;
    const Rect& c = *m_clips.back();
    // With a clip starting at x = 100, a right edge of 98.9 counts as outside, but 99.5 does not.
    return output.right() + 1 <= c.x || output.x - 1 >= c.right() || output.bottom() + 1 <= c.y ||
           output.y - 1 >= c.bottom();
}

void Painter::drawTexture(const Texture& tex, const Rect& localDest, uint32_t tint, bool smoothing) {
    // Trimmed atlas entries: the region covers only part of the frame box.
    double sx = tex.width() > 0 ? localDest.width / tex.width() : 0;
    double sy = tex.height() > 0 ? localDest.height / tex.height() : 0;
    // A 100-wide frame drawn 200 wide has a scale of 2: a region 60 wide at offset 10 lands 20 in
    // and 120 wide. A frame of zero size gives an empty box instead of a division by zero.
    Rect dest{localDest.x + tex.offsetX() * sx, localDest.y + tex.offsetY() * sy, tex.region().width * sx,
              tex.region().height * sy};
    drawTextureRegion(tex.native().get(), tex.region(), dest, tint, smoothing);
}

void Painter::drawTextureRegion(const NativeTexture* native, const Rect& src, const Rect& d, uint32_t tint,
                                bool smoothing) {
    if (!native || m_state.alpha <= 0 || clippedAway()) return;
    const Matrix& m = m_state.matrix;
    // Top-left, top-right, bottom-left, bottom-right: the order the backend expects, not a walk
    // round the outline.
    Point corners[4] = {m.apply(d.x, d.y), m.apply(d.right(), d.y), m.apply(d.x, d.bottom()),
                        m.apply(d.right(), d.bottom())};
    m_backend.drawQuad(native, src, corners, tint, m_state.alpha, smoothing, m_state.blend);
    ++m_drawCount;
}

void Painter::fillRect(const Rect& d, uint32_t rgb) {
    if (m_state.alpha <= 0 || clippedAway()) return;
    const Matrix& m = m_state.matrix;
    Point corners[4] = {m.apply(d.x, d.y), m.apply(d.right(), d.y), m.apply(d.x, d.bottom()),
                        m.apply(d.right(), d.bottom())};
    m_backend.fillQuad(corners, rgb, m_state.alpha, m_state.blend);
    ++m_drawCount;
}

void Painter::drawTriangles(const NativeTexture* tex, std::vector<Vertex> vertices, const std::vector<int>& indices,
                            bool smoothing) {
    // A null texture is allowed here, unlike in drawTextureRegion: it means solid colour.
    if (vertices.empty() || indices.empty() || m_state.alpha <= 0 || clippedAway()) return;
    const Matrix& m = m_state.matrix;
    // The vertices were taken by value, so the caller's mesh stays in local space.
    for (Vertex& v : vertices) {
        Point p = m.apply(v.x, v.y);
        v.x = static_cast<float>(p.x);
        v.y = static_cast<float>(p.y);
        // The backend call has no alpha parameter, so alpha goes into each vertex: 200 at 0.5
        // becomes 100. The clamp keeps the product within a byte.
        v.a = static_cast<uint8_t>(std::lround(v.a * std::clamp(m_state.alpha, 0.0, 1.0)));
    }
    m_backend.drawTriangles(tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), smoothing, m_state.blend);
    ++m_drawCount;
}

}  // namespace qp
