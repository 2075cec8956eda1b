/*
 * Holds and edits RGBA pictures as one tightly packed byte array, and moves them to and from PNG
 * files through SDL surfaces. Single-pixel access is bounds-checked, and the simpler operations
 * are built on it; blit, the reductions and the resampling compute byte offsets themselves and so
 * clip or clamp their ranges first. Operations that change the size or mirror the picture return a
 * new Bitmap and leave the source alone. File errors come back as a false or empty result with an
 * optional message.
 */
#include "qp/image/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace qp {

namespace {

// Callers may pass null when they don't want the message.
void setErr(std::string* err, std::string msg) {
    if (err) *err = std::move(msg);
}

// Surfaces own SDL memory; this keeps every exit path from leaking one.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// The byte count is computed from m_width and m_height, which must therefore stay declared before
// m_bytes. Negative sizes become 0. The vector starts zeroed, so a fill of 0 needs no further
// work.
Bitmap::Bitmap(int width, int height, uint32_t fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_bytes(static_cast<size_t>(m_width) * m_height * 4) {
    if (fill != 0) this->fill(fill);
}

uint32_t Bitmap::pixel(int x, int y) const {
    if (!contains(x, y)) return 0;
    // The offset is row times width plus column, times 4: in a picture 10 wide, pixel (3, 2)
    // starts at byte 92. Widening to size_t comes before the multiplication so large pictures
    // don't overflow int.
    const uint8_t* p = &m_bytes[(static_cast<size_t>(y) * m_width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Bitmap::setPixel(int x, int y, uint32_t rgba) {
    if (!contains(x, y)) return;
    uint8_t* p = &m_bytes[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

// Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha. White at
// alpha 128 over opaque black gives 128 in each colour channel and alpha 255.
void Bitmap::blendPixel(int x, int y, uint32_t rgba) {
    if (!contains(x, y)) return;
    const uint32_t sa = rgba & 0xFF;
    // Leaving here on zero alpha also keeps oa above zero, which the division below relies on.
    if (sa == 0) return;
    if (sa == 255) {
        setPixel(x, y, rgba);
        return;
    }
    uint8_t* p = &m_bytes[(static_cast<size_t>(y) * m_width + x) * 4];
    const double a = sa / 255.0;
    const double da = p[3] / 255.0;
    const double oa = a + da * (1.0 - a);
    const uint8_t src[3] = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8)};
    for (int c = 0; c < 3; ++c) {
        const double v = (src[c] * a + p[c] * da * (1.0 - a)) / oa;
        p[c] = uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
    }
    p[3] = uint8_t(std::lround(oa * 255.0));
}

void Bitmap::fill(uint32_t rgba) { fillRect(0, 0, m_width, m_height, rgba); }

void Bitmap::fillRect(int x, int y, int w, int h, uint32_t rgba) {
    // The rectangle is cut to the picture first: x -2 with width 5 fills columns 0 to 2. A zero or
    // negative width or height leaves the loops with nothing to do.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, rgba);
}

void Bitmap::blit(const Bitmap& src, int dx, int dy) {
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(m_width, dx + src.m_width), y1 = std::min(m_height, dy + src.m_height);
    // Without this, a source lying wholly to one side would give the row copy below a negative
    // length. The vertical case needs no check, as the loop simply doesn't run.
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y) {
        // Skips the source columns cut off on the left: with dx -3, x0 is 0 and reading starts at
        // source column 3.
        const uint8_t* s = &src.m_bytes[(static_cast<size_t>(y - dy) * src.m_width + (x0 - dx)) * 4];
        uint8_t* d = &m_bytes[(static_cast<size_t>(y) * m_width + x0) * 4];
        std::copy(s, s + (x1 - x0) * 4, d);
    }
}

void Bitmap::blendBlit(const Bitmap& src, int dx, int dy) {
    // Walks the whole source and leaves clipping to blendPixel, which drops what falls outside.
    for (int y = 0; y < src.m_height; ++y)
        for (int x = 0; x < src.m_width; ++x) blendPixel(dx + x, dy + y, src.pixel(x, y));
}

Bitmap Bitmap::cropped(int x, int y, int w, int h) const {
    Bitmap out(w, h);
    // The negative offset brings source pixel (x, y) to (0, 0). Parts of the requested area
    // outside the source stay transparent black, and the result keeps the requested size.
    out.blit(*this, -x, -y);
    return out;
}

Bitmap Bitmap::scaledDown(int factor) const {
    if (factor <= 1) return *this;
    // Rounds up so that leftover pixels get a block of their own: width 10 with factor 4 gives 3
    // columns, the last averaging 2 source columns.
    const int ow = (m_width + factor - 1) / factor;
    const int oh = (m_height + factor - 1) / factor;
    Bitmap out(ow, oh);
    for (int oy = 0; oy < oh; ++oy) {
        for (int ox = 0; ox < ow; ++ox) {
            double sum[3] = {0, 0, 0};
            double alphaSum = 0;
            int count = 0;
            for (int y = oy * factor; y < std::min(m_height, (oy + 1) * factor); ++y) {
                for (int x = ox * factor; x < std::min(m_width, (ox + 1) * factor); ++x) {
                    const uint8_t* p = &m_bytes[(static_cast<size_t>(y) * m_width + x) * 4];
                    const double a = p[3];
                    // An opaque red pixel beside a transparent one averages to full red with alpha
                    // 128, not to a darker red.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    alphaSum += a;
                    ++count;
                }
            }
            uint8_t* d = &out.m_bytes[(static_cast<size_t>(oy) * ow + ox) * 4];
            // A fully transparent block has no colour weight to divide by; its colour stays at the
            // zeros the new bitmap started with.
            if (alphaSum > 0)
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(sum[c] / alphaSum));
            d[3] = uint8_t(std::lround(alphaSum / count));
        }
    }
    return out;
}

Bitmap Bitmap::scaledUp(int factor) const {
    if (factor <= 1) return *this;
    Bitmap out(m_width * factor, m_height * factor);
    for (int y = 0; y < out.m_height; ++y)
        for (int x = 0; x < out.m_width; ++x) out.setPixel(x, y, pixel(x / factor, y / factor));
    return out;
}

Bitmap Bitmap::resizedNearest(int width, int height) const {
    // With no source pixels or no destination area there is nothing to sample, so a blank picture
    // of the clamped size is returned.
    if (width <= 0 || height <= 0 || empty()) return Bitmap(std::max(0, width), std::max(0, height));
    if (width == m_width && height == m_height) return *this;
    // The source pixel under the centre of destination pixel i of n.
    auto under = [](int i, int n, int sourceSize) {
        // Doubling both sides keeps the half-pixel centre in whole numbers: going from 2 to 4
        // pixels picks 0, 0, 1, 1, and from 5 to 2 picks 1 and 3. The products are 64-bit to avoid
        // overflow.
        return std::min(sourceSize - 1, static_cast<int>((2 * int64_t{i} + 1) * sourceSize / (2 * int64_t{n})));
    };
    // The column choice is the same for every row, so it is worked out once.
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) columns[static_cast<size_t>(x)] = under(x, width, m_width);
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        const int sy = under(y, height, m_height);
        const uint8_t* from = &m_bytes[static_cast<size_t>(sy) * static_cast<size_t>(m_width) * 4];
        uint8_t* to = &out.m_bytes[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x) std::memcpy(to + 4 * x, from + 4 * columns[static_cast<size_t>(x)], 4);
    }
    return out;
}

Bitmap Bitmap::flippedHorizontally() const {
    Bitmap out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.setPixel(m_width - 1 - x, y, pixel(x, y));
    return out;
}

// Whatever pixel format the file decodes to is converted to RGBA32, whose bytes lie in R, G, B, A
// order on any machine, matching m_bytes.
std::optional<Bitmap> Bitmap::loadPng(const std::string& path, std::string* err) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        setErr(err, "cannot load " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        setErr(err, "cannot convert " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    Bitmap out(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) {
        setErr(err, std::string("cannot lock surface: ") + SDL_GetError());
        return std::nullopt;
    }
    // Copied row by row because an SDL surface may pad its rows, while a Bitmap has none.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + out.pitch(), out.m_bytes.begin() + static_cast<ptrdiff_t>(y) * out.pitch());
    }
    SDL_UnlockSurface(rgba.get());
    return out;
}

// Freeing the surface leaves m_bytes alone, since SDL doesn't own pixels handed to it this way.
// The bitmap only has to outlive the surface, which ends with this call.
bool Bitmap::savePng(const std::string& path, std::string* err) const {
    if (empty()) {
        setErr(err, "cannot save an empty bitmap to " + path);
        return false;
    }
    // The surface only borrows our bytes; SDL reads them through a const_cast
    // it never writes through while saving.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_bytes.data()), m_width,
                                                          m_height, 32, pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        setErr(err, std::string("cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        setErr(err, "cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

double Bitmap::maxChannelDiff(const Bitmap& a, const Bitmap& b) {
    if (a.m_width != b.m_width || a.m_height != b.m_height) return std::numeric_limits<double>::infinity();
    int worst = 0;
    // The bytes are widened to int first so that a difference can go below zero before abs.
    for (size_t i = 0; i < a.m_bytes.size(); ++i) worst = std::max(worst, std::abs(int(a.m_bytes[i]) - int(b.m_bytes[i])));
    return worst;
}

int Bitmap::countDiffPixels(const Bitmap& a, const Bitmap& b, int tolerance) {
    if (a.m_width != b.m_width || a.m_height != b.m_height)
        return std::max(a.m_width * a.m_height, b.m_width * b.m_height);
    int count = 0;
    for (size_t i = 0; i < a.m_bytes.size(); i += 4) {
        for (size_t c = 0; c < 4; ++c) {
            // The limit itself still passes: with tolerance 3, a difference of 3 is ignored and 4
            // counts. Leaving the loop at the first such channel counts each pixel once.
            if (std::abs(int(a.m_bytes[i + c]) - int(b.m_bytes[i + c])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace qp
