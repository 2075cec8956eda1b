#include "qp/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "qp/core/Log.h"
#include "qp/image/Bitmap.h"

namespace qp {

namespace {

class SdlBackend;

// A region of a texture scaled once to a size it is drawn at again and
// again (pixel art at the screen scale), so the draw is a 1:1 copy rather
// than SDL's per-pixel stepping through the source.
struct ScaledKey {
    int sx, sy, sw, sh, dw, dh;
    // Made the way SDL scales a copy that reaches past the output's edge:
    // it steps through the source with another phase there.
    bool edge;
    // Mirrored (SDL_RendererFlip bits): SDL scales the whole picture first
    // and then mirrors it, wherever it lands.
    int flip = 0;
    bool operator==(const ScaledKey&) const = default;
};

struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, static_cast<int>(k.edge), k.flip})
            h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

struct ScaledCopy {
    SDL_Texture* tex = nullptr;  // null until the size has been asked for twice
    int requests = 0;
    uint64_t lastFrame = 0;
    size_t bytes = 0;
    bool opaque = false;
};

class SdlTexture final : public NativeTexture {
public:
    SdlTexture(SdlBackend* owner, Bitmap pixels, std::string name)
        : m_owner(owner), m_pixels(std::move(pixels)), m_name(std::move(name)) {}
    ~SdlTexture() override;

    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }
    const Bitmap* pixels() const override { return m_target ? nullptr : &m_pixels; }

    bool upload(SDL_Renderer* r) {
        release();
        // A target takes the output's channel order, so drawing it is the
        // plain copy SDL does fastest.
        // So does a picture made for 1:1 copies.
        const Uint32 format = m_target || m_outputLayout ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
        m_tex = SDL_CreateTexture(r, format, m_target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                  std::max(1, width()), std::max(1, height()));
        if (!m_tex) {
            logError("cannot create texture '" + m_name + "': " + SDL_GetError());
            return false;
        }
        if (!m_target && !m_pixels.empty()) {
            if (format == SDL_PIXELFORMAT_RGBA32) {
                SDL_UpdateTexture(m_tex, nullptr, m_pixels.bytes(), m_pixels.pitch());
            } else {
                std::vector<Uint32> converted(static_cast<size_t>(width()) * static_cast<size_t>(height()));
                SDL_ConvertPixels(width(), height(), SDL_PIXELFORMAT_RGBA32, m_pixels.bytes(), m_pixels.pitch(), format,
                                  converted.data(), width() * 4);
                SDL_UpdateTexture(m_tex, nullptr, converted.data(), width() * 4);
            }
        }
        SDL_SetTextureBlendMode(m_tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_tex, SDL_ScaleModeNearest);
        m_smooth = false;
        return true;
    }
    void release() {
        releaseScaledCopies();
        if (m_tex) SDL_DestroyTexture(m_tex);
        m_tex = nullptr;
    }
    void releaseScaledCopies();

    SdlBackend* m_owner;
    Bitmap m_pixels;  // kept to upload again after a lost device; a target's only give its size
    bool m_target = false;
    bool m_outputLayout = false;  // kept in the output's channel order
    bool m_opaque = false;  // every pixel opaque (known for targets once drawn)
    // A target whose rows from m_solidTop to m_solidBottom are opaque and
    // the others wholly transparent (a picture drawn at a fraction of a
    // pixel gets an empty row at its edge): shown 1:1, it is those rows
    // copied. Empty (top == bottom) while unknown.
    int m_solidTop = 0, m_solidBottom = 0;
    std::string m_name;
    SDL_Texture* m_tex = nullptr;
    bool m_smooth = false;
    uint32_t m_mod = 0xFFFFFFFF;  // colour and alpha modulation last set
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
};

SDL_BlendMode toSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

uint8_t alphaByte(double a) { return static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

class SdlBackend final : public RenderBackend {
public:
    SdlBackend(SDL_Renderer* r, SDL_Surface* ownedSurface) : m_renderer(r), m_surface(ownedSurface) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0 && info.name) m_driver = info.name;
        std::transform(m_driver.begin(), m_driver.end(), m_driver.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    ~SdlBackend() override {
        for (SdlTexture* t : m_textures) {
            t->release();
            t->m_owner = nullptr;
        }
        if (m_surface) {
            SDL_DestroyRenderer(m_renderer);
            SDL_FreeSurface(m_surface);
        }
    }

    std::shared_ptr<NativeTexture> createTexture(const Bitmap& pixels, const std::string& name) override {
        auto t = std::make_shared<SdlTexture>(this, pixels, name);
        t->upload(m_renderer);
        m_textures.insert(t.get());
        return t;
    }

    std::shared_ptr<NativeTexture> createScreenTexture(const Bitmap& pixels, const std::string& name) override {
        auto t = std::make_shared<SdlTexture>(this, pixels, name);
        t->m_outputLayout = true;
        t->upload(m_renderer);
        m_textures.insert(t.get());
        return t;
    }

    void forget(SdlTexture* t) {
        m_textures.erase(t);
        if (m_inTarget == t) {
            SDL_SetRenderTarget(m_renderer, nullptr);
            m_inTarget = nullptr;
        }
    }

    void deviceReset() {
        for (SdlTexture* t : m_textures) {
            t->upload(m_renderer);
            t->m_opaque = false;
            t->m_solidTop = t->m_solidBottom = 0;
        }
        ++m_targetGeneration;
    }

    std::shared_ptr<NativeTexture> createRenderTarget(int w, int h, const std::string& name) override {
        if (w <= 0 || h <= 0) return nullptr;
        auto t = std::make_shared<SdlTexture>(this, Bitmap(w, h), name);
        t->m_target = true;
        if (!t->upload(m_renderer)) return nullptr;
        m_textures.insert(t.get());
        return t;
    }

    bool beginTarget(NativeTexture* native) override {
        auto* t = static_cast<SdlTexture*>(native);
        if (!t || !t->m_target || !t->m_tex || m_inTarget) return false;
        clearIfPending();
        if (SDL_SetRenderTarget(m_renderer, t->m_tex) != 0) return false;
        m_inTarget = t;
        setClip(std::nullopt);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        return true;
    }

    void endTarget() override {
        SdlTexture* t = m_inTarget;
        if (!t) return;
        // Read back once per drawing: an opaque picture is then copied
        // rather than blended every frame it is shown.
        const int w = t->width(), h = t->height();
        std::vector<Uint32>& px = m_readScratch;
        px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        t->m_opaque = false;
        t->m_solidTop = t->m_solidBottom = 0;
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0) {
            // Each row: 1 wholly opaque, 0 wholly transparent, -1 mixed.
            auto rowKind = [&](int j) {
                const Uint32* row = px.data() + static_cast<size_t>(j) * static_cast<size_t>(w);
                const Uint32 first = row[0] >> 24;
                if (first != 0xFF && first != 0) return -1;
                for (int i = 1; i < w; ++i)
                    if ((row[i] >> 24) != first) return -1;
                return first ? 1 : 0;
            };
            int top = 0, bottom = h;
            while (top < h && rowKind(top) == 0) ++top;
            while (bottom > top && rowKind(bottom - 1) == 0) --bottom;
            bool solid = true;
            for (int j = top; j < bottom && solid; ++j) solid = rowKind(j) == 1;
            if (solid) {
                t->m_opaque = top == 0 && bottom == h;
                t->m_solidTop = top;
                t->m_solidBottom = bottom;
            }
        }
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_inTarget = nullptr;
        setClip(std::nullopt);
    }

    uint64_t targetGeneration() const override { return m_targetGeneration; }

    int outputWidth() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        return w;
    }
    int outputHeight() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        return h;
    }

    void beginFrame(uint32_t rgb) override {
        ++m_frame;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        // Cleared when the first drawing comes: a screen whose first
        // drawing is an opaque fill of all of it (a background) is cleared
        // to that colour instead, one pass over the screen rather than two.
        m_pendingClear = rgb;
    }
    void clearIfPending() {
        if (!m_pendingClear) return;
        const uint32_t rgb = *m_pendingClear;
        m_pendingClear.reset();
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
        // SDL clears the whole output whatever the clip.
        SDL_RenderClear(m_renderer);
    }
    void endFrame() override {
        clearIfPending();
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_RenderFlush(m_renderer);
    }

    void setClip(const std::optional<Rect>& r) override {
        if (!r) {
            m_clip.reset();
            SDL_RenderSetClipRect(m_renderer, nullptr);
            return;
        }
        SDL_Rect c{static_cast<int>(r->x), static_cast<int>(r->y), static_cast<int>(r->width),
                   static_cast<int>(r->height)};
        if (c.w <= 0 || c.h <= 0) c = SDL_Rect{-1, -1, 1, 1};  // clips everything
        m_clip = c;
        SDL_RenderSetClipRect(m_renderer, &c);
    }

    void setScaledCopies(bool on) {
        m_scaledCopiesOn = on;
        if (!on)
            for (SdlTexture* t : m_textures) t->releaseScaledCopies();
    }
    size_t scaledCopyBytes() const { return m_scaledBytes; }
    void forgetScaledBytes(size_t n) { m_scaledBytes -= std::min(n, m_scaledBytes); }

    // The copy to draw in place of scaling `src` to a dw x dh box at (x, y),
    // or null to scale as usual. It must give the pixels the scaled draw
    // gives: SDL scales a copy inside the output in one pass with one phase,
    // and one that reaches past the output's edge through a picture of the
    // source's format with another, so the copy is made the same way for
    // each; a copy cut by a clip rectangle is scaled from the cut source
    // rectangle by SDL, which no prepared copy reproduces.
    //
    // A mirrored draw goes through SDL's turning path, which scales the
    // whole source rectangle into a picture of the output's format (as a
    // copy inside the output is scaled), mirrors that and blends it 1:1:
    // its copy is the same picture mirrored, good at any place and clip.
    const ScaledCopy* scaledCopy(SdlTexture* t, const SDL_Rect& src, int x, int y, int dw, int dh, int flip = 0) {
        if (!m_scaledCopiesOn || dw <= 0 || dh <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
        if (dw == src.w && dh == src.h && !flip) return nullptr;  // already a plain copy
        if (src.x < 0 || src.y < 0 || src.x + src.w > t->width() || src.y + src.h > t->height()) return nullptr;
        bool edge = false;
        if (!flip) {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
            edge = x < 0 || y < 0 || x + dw > ow || y + dh > oh;
            if (!edge && m_clip) {
                const SDL_Rect& c = *m_clip;
                if (x < c.x || y < c.y || x + dw > c.x + c.w || y + dh > c.y + c.h) return nullptr;
            }
        }
        ScaledCopy& copy = t->m_scaled[ScaledKey{src.x, src.y, src.w, src.h, dw, dh, edge, flip}];
        copy.lastFrame = m_frame;
        if (copy.tex) return &copy;
        // A size asked for once is likely a tween passing through it.
        if (++copy.requests < 2) {
            if (t->m_scaled.size() > MAX_PENDING_SIZES) prunePending(*t);
            return nullptr;
        }
        const size_t bytes = static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4;
        if (m_scaledBytes + bytes > SCALED_BUDGET) evictUnused();
        if (m_scaledBytes + bytes > SCALED_BUDGET) return nullptr;
        if (!makeScaledCopy(*t, src, dw, dh, edge, flip, copy)) return nullptr;
        m_scaledBytes += copy.bytes;
        return &copy;
    }

    bool makeScaledCopy(SdlTexture& t, const SDL_Rect& src, int dw, int dh, bool edge, int flip, ScaledCopy& copy) {
        if (t.m_pixels.empty()) return false;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.m_pixels.bytes()), t.width(),
                                                               t.height(), 32, t.m_pixels.pitch(),
                                                               SDL_PIXELFORMAT_RGBA32);
        // Inside the output SDL scales straight into it, which never matches
        // the source's format: a picture of another format gets that pass.
        const Uint32 format = edge ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, format);
        bool ok = from && to;
        if (ok) {
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_Rect s = src, d{0, 0, dw, dh};
            ok = SDL_BlitScaled(from, &s, to, &d) == 0;
        }
        if (ok && flip) mirror(*to, flip);
        if (ok) {
            copy.opaque = true;
            for (int j = 0; j < dh && copy.opaque; ++j) {
                const auto* row = static_cast<const Uint32*>(to->pixels) + static_cast<ptrdiff_t>(j) * (to->pitch / 4);
                for (int i = 0; i < dw; ++i)
                    if ((row[i] & to->format->Amask) != to->format->Amask) {
                        copy.opaque = false;
                        break;
                    }
            }
            copy.tex = SDL_CreateTextureFromSurface(m_renderer, to);
            ok = copy.tex != nullptr;
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        if (!ok) return false;
        SDL_SetTextureScaleMode(copy.tex, SDL_ScaleModeNearest);
        copy.bytes = static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4;
        return true;
    }

    static void mirror(SDL_Surface& s, int flip) {
        auto* px = static_cast<Uint32*>(s.pixels);
        const ptrdiff_t stride = s.pitch / 4;
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int j = 0; j < s.h; ++j) std::reverse(px + j * stride, px + j * stride + s.w);
        if (flip & SDL_FLIP_VERTICAL)
            for (int j = 0; j < s.h / 2; ++j) std::swap_ranges(px + j * stride, px + j * stride + s.w, px + (s.h - 1 - j) * stride);
    }

    void drawScaledCopy(const ScaledCopy& copy, uint32_t tint, uint8_t a, SDL_BlendMode bm, const SDL_FRect& d) {
        // Over an opaque copy, blending gives the copy's own pixels: copying
        // them is the same picture for less work.
        if (bm == SDL_BLENDMODE_BLEND && a == 255 && copy.opaque) bm = SDL_BLENDMODE_NONE;
        SDL_SetTextureColorMod(copy.tex, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF);
        SDL_SetTextureAlphaMod(copy.tex, a);
        SDL_SetTextureBlendMode(copy.tex, bm);
        SDL_RenderCopyF(m_renderer, copy.tex, nullptr, &d);
    }

    // Sizes asked for once and not since: a tween's passing sizes.
    void prunePending(SdlTexture& t) {
        std::erase_if(t.m_scaled, [](const auto& kv) { return !kv.second.tex; });
    }

    void evictUnused() {
        for (SdlTexture* t : m_textures)
            std::erase_if(t->m_scaled, [&](const auto& kv) {
                const ScaledCopy& c = kv.second;
                if (!c.tex || c.lastFrame + 1 >= m_frame) return false;
                SDL_DestroyTexture(c.tex);
                forgetScaledBytes(c.bytes);
                return true;
            });
    }

    void prepare(SdlTexture* t, uint32_t tint, uint8_t a, bool smoothing, SDL_BlendMode blend) {
        if (t->m_smooth != smoothing) {
            // Scale mode is applied when queued draws run: flush first so
            // earlier draws keep the mode they were issued with.
            SDL_RenderFlush(m_renderer);
            SDL_SetTextureScaleMode(t->m_tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            t->m_smooth = smoothing;
        }
        uint32_t mod = (tint << 8) | a;
        if (t->m_mod != mod) {
            SDL_SetTextureColorMod(t->m_tex, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF);
            SDL_SetTextureAlphaMod(t->m_tex, a);
            t->m_mod = mod;
        }
        if (t->m_blend != blend) {
            SDL_SetTextureBlendMode(t->m_tex, blend);
            t->m_blend = blend;
        }
    }

    void drawQuad(const NativeTexture* native, const Rect& src, const Point c[4], uint32_t tint, double alpha,
                  bool smoothing, BlendMode blend) override {
        auto* t = static_cast<SdlTexture*>(const_cast<NativeTexture*>(native));
        if (!t || !t->m_tex) return;
        uint8_t a = alphaByte(alpha);
        if (a == 0) return;
        clearIfPending();
        SDL_BlendMode bm = toSdl(blend);
        if (near(c[0].y, c[1].y) && near(c[0].x, c[2].x)) {
            // Axis-aligned (possibly mirrored): a plain copy, the fast path.
            // An opaque picture blended at full alpha gives its own pixels:
            // copied, they cost a fraction of the blend.
            if (t->m_opaque && bm == SDL_BLENDMODE_BLEND && a == 255) bm = SDL_BLENDMODE_NONE;
            int flip = SDL_FLIP_NONE;
            double x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[2].y;
            if (x1 < x0) { std::swap(x0, x1); flip |= SDL_FLIP_HORIZONTAL; }
            if (y1 < y0) { std::swap(y0, y1); flip |= SDL_FLIP_VERTICAL; }
            SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                       static_cast<int>(src.height)};
            const int w = t->width(), h = t->height();
            if (t->m_target && !t->m_opaque && t->m_solidTop < t->m_solidBottom && bm == SDL_BLENDMODE_BLEND &&
                a == 255 && flip == SDL_FLIP_NONE && s.x == 0 && s.y == 0 && s.w == w && s.h == h &&
                std::floor(x1) - std::floor(x0) == w && std::floor(y1) - std::floor(y0) == h) {
                // Its transparent rows leave the screen as it is; the rest
                // is an opaque copy.
                s.y = t->m_solidTop;
                s.h = t->m_solidBottom - t->m_solidTop;
                y0 = std::floor(y0) + t->m_solidTop;
                y1 = y0 + s.h;
                x0 = std::floor(x0);
                x1 = x0 + w;
                bm = SDL_BLENDMODE_NONE;
            }
            prepare(t, tint, a, smoothing, bm);
            // Edges snapped to whole pixels: SDL's software renderer cuts the
            // position and the size to integers separately, which opens a
            // one-pixel gap between pieces that meet on a fractional edge (a
            // nine-slice drawn at a scale of 1.125).
            x0 = std::floor(x0);
            x1 = std::floor(x1);
            y0 = std::floor(y0);
            y1 = std::floor(y1);
            SDL_FRect d{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0)};
            // A mirrored plain copy (NONE) is blended by SDL's turning path
            // through a mask of its own; only blended ones take the copy.
            if (!smoothing && !t->m_target && (flip == SDL_FLIP_NONE || bm != SDL_BLENDMODE_NONE))
                if (const ScaledCopy* copy = scaledCopy(t, s, static_cast<int>(x0), static_cast<int>(y0),
                                                        static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), flip)) {
                    drawScaledCopy(*copy, tint, a, bm, d);
                    return;
                }
            if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(m_renderer, t->m_tex, &s, &d);
            else
                SDL_RenderCopyExF(m_renderer, t->m_tex, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                   static_cast<int>(src.height)};
        // A turned rectangle (rotation and scale, no shear) goes as a turned
        // copy. SDL's software renderer draws that several times faster than
        // two textured triangles, and it takes triangles that happen to form
        // an upright rectangle for a plain copy, which lays a quarter-turned
        // picture down transposed.
        double ex = c[1].x - c[0].x, ey = c[1].y - c[0].y;  // along the top edge
        double fx = c[2].x - c[0].x, fy = c[2].y - c[0].y;  // down the left edge
        double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        if (w > 0 && h > 0 && std::fabs(ex * fx + ey * fy) <= 1e-9 * w * h && near(c[3].x, c[1].x + fx) &&
            near(c[3].y, c[1].y + fy)) {
            prepare(t, tint, a, smoothing, bm);
            double cx = (c[0].x + c[3].x) / 2, cy = (c[0].y + c[3].y) / 2;
            SDL_FRect d{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                        static_cast<float>(h)};
            double degrees = std::atan2(ey, ex) * 180.0 / std::numbers::pi;
            // Left edge turned the other way round from the top edge: mirrored.
            SDL_RendererFlip flip = ex * fy - ey * fx < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            SDL_RenderCopyExF(m_renderer, t->m_tex, &s, &d, degrees, nullptr, flip);
            return;
        }
        prepare(t, 0xFFFFFF, 255, smoothing, bm);
        float iw = 1.0f / static_cast<float>(std::max(1, t->width()));
        float ih = 1.0f / static_cast<float>(std::max(1, t->height()));
        float u0 = static_cast<float>(src.x) * iw, u1 = static_cast<float>(src.right()) * iw;
        float v0 = static_cast<float>(src.y) * ih, v1 = static_cast<float>(src.bottom()) * ih;
        SDL_Color col{static_cast<Uint8>((tint >> 16) & 0xFF), static_cast<Uint8>((tint >> 8) & 0xFF),
                      static_cast<Uint8>(tint & 0xFF), a};
        SDL_Vertex v[4] = {
            {{static_cast<float>(c[0].x), static_cast<float>(c[0].y)}, col, {u0, v0}},
            {{static_cast<float>(c[1].x), static_cast<float>(c[1].y)}, col, {u1, v0}},
            {{static_cast<float>(c[2].x), static_cast<float>(c[2].y)}, col, {u0, v1}},
            {{static_cast<float>(c[3].x), static_cast<float>(c[3].y)}, col, {u1, v1}},
        };
        static const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(m_renderer, t->m_tex, v, 4, idx, 6);
    }

    void fillQuad(const Point c[4], uint32_t rgb, double alpha, BlendMode blend) override {
        uint8_t a = alphaByte(alpha);
        if (a == 0) return;
        Uint8 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        if (m_pendingClear && a == 255 && blend != BlendMode::Add && coversOutput(c)) {
            m_pendingClear = rgb & 0xFFFFFF;
            return;
        }
        clearIfPending();
        if (near(c[0].y, c[1].y) && near(c[0].x, c[2].x)) {
            // An opaque colour blended over anything is that colour: SDL
            // fills it as a plain store, many times faster than its
            // per-pixel blend, which at full alpha gives the same bytes.
            const SDL_BlendMode bm = blend == BlendMode::Normal && a == 255 ? SDL_BLENDMODE_NONE : toSdl(blend);
            SDL_SetRenderDrawBlendMode(m_renderer, bm);
            SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
            double x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
            double y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            SDL_FRect d{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                        static_cast<float>(y1 - y0)};
            SDL_RenderFillRectF(m_renderer, &d);
            return;
        }
        // Untextured geometry blends with the renderer's draw mode, not a texture's.
        SDL_SetRenderDrawBlendMode(m_renderer, toSdl(blend));
        SDL_Color col{r, g, b, a};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{static_cast<float>(c[i].x), static_cast<float>(c[i].y)}, col, {0, 0}};
        static const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(m_renderer, nullptr, v, 4, idx, 6);
    }

    // An upright opaque fill over every output pixel, with nothing cutting it.
    bool coversOutput(const Point c[4]) const {
        if (!near(c[0].y, c[1].y) || !near(c[0].x, c[2].x)) return false;
        const double x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
        const double y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
        if (m_clip && (m_clip->x > 0 || m_clip->y > 0 || m_clip->x + m_clip->w < ow || m_clip->y + m_clip->h < oh))
            return false;
        return x0 <= 0 && y0 <= 0 && x1 >= ow && y1 >= oh;
    }

    void drawTriangles(const NativeTexture* native, const Vertex* vs, int n, const int* idx, int ni, bool smoothing,
                       BlendMode blend) override {
        auto* t = static_cast<SdlTexture*>(const_cast<NativeTexture*>(native));
        clearIfPending();
        SDL_Texture* tex = nullptr;
        if (t && t->m_tex) {
            prepare(t, 0xFFFFFF, 255, smoothing, toSdl(blend));
            tex = t->m_tex;
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, toSdl(blend));
        }
        m_vertexScratch.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            m_vertexScratch[static_cast<size_t>(i)] = {{vs[i].x, vs[i].y}, {vs[i].r, vs[i].g, vs[i].b, vs[i].a},
                                                       {vs[i].u, vs[i].v}};
        SDL_RenderGeometry(m_renderer, tex, m_vertexScratch.data(), n, idx, ni);
    }

    bool readPixels(Bitmap& out) override {
        clearIfPending();
        SDL_RenderFlush(m_renderer);
        int w = outputWidth(), h = outputHeight();
        Bitmap b(w, h);
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, b.bytes(), b.pitch()) != 0) {
            logError(std::string("cannot read pixels: ") + SDL_GetError());
            return false;
        }
        out = std::move(b);
        return true;
    }

    std::string driverDescription() const override { return m_driver; }

    SDL_Renderer* renderer() const { return m_renderer; }

private:
    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;
    std::string m_driver;
    std::unordered_set<SdlTexture*> m_textures;
    std::vector<SDL_Vertex> m_vertexScratch;
    std::vector<Uint32> m_readScratch;
    std::optional<SDL_Rect> m_clip;
    std::optional<uint32_t> m_pendingClear;  // the frame's clear, until its first drawing
    SdlTexture* m_inTarget = nullptr;
    uint64_t m_targetGeneration = 0;
    bool m_scaledCopiesOn = true;
    uint64_t m_frame = 0;
    size_t m_scaledBytes = 0;
    // Scaled copies of the pictures of one screen take a few megabytes; the
    // cap only stops a run of ever new sizes from growing without end.
    static constexpr size_t SCALED_BUDGET = size_t{96} << 20;
    static constexpr size_t MAX_PENDING_SIZES = 512;
};

SdlTexture::~SdlTexture() {
    if (m_owner) m_owner->forget(this);
    release();
}

void SdlTexture::releaseScaledCopies() {
    for (auto& [key, copy] : m_scaled) {
        if (!copy.tex) continue;
        SDL_DestroyTexture(copy.tex);
        if (m_owner) m_owner->forgetScaledBytes(copy.bytes);
    }
    m_scaled.clear();
}

}  // namespace

std::unique_ptr<RenderBackend> createSdlRenderBackend(void* sdlRenderer) {
    return std::make_unique<SdlBackend>(static_cast<SDL_Renderer*>(sdlRenderer), nullptr);
}

std::unique_ptr<RenderBackend> createSoftwareSurfaceBackend(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        logError(std::string("cannot create surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        logError(std::string("cannot create software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(r, s);
}

bool initVideoSubsystem(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

void sdlBackendDeviceReset(RenderBackend& backend) {
    if (auto* b = dynamic_cast<SdlBackend*>(&backend)) b->deviceReset();
}

void sdlBackendSetScaledCopies(RenderBackend& backend, bool on) {
    if (auto* b = dynamic_cast<SdlBackend*>(&backend)) b->setScaledCopies(on);
}

size_t sdlBackendScaledCopyBytes(RenderBackend& backend) {
    if (auto* b = dynamic_cast<SdlBackend*>(&backend)) return b->scaledCopyBytes();
    return 0;
}

void* sdlBackendRenderer(RenderBackend& backend) {
    if (auto* b = dynamic_cast<SdlBackend*>(&backend)) return b->renderer();
    return nullptr;
}

}  // namespace qp
