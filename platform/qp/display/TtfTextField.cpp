/*
 * Breaks, measures and rasterises text with SDL_ttf and draws it as a single texture. Faces are
 * shared by the fields through one process-wide cache keyed by file and point size, which starts
 * the library on first use. measure() fills the line list and the size that localBounds() and
 * render() read; render() then paints those lines in white into one bitmap, uploads it and leaves
 * the colour to the draw call. invalidate() discards both the measurements and the texture after a
 * change that affects them.
 */
#include "qp/display/TtfTextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "qp/core/Log.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/text/TextLine.h"
#include "qp/text/Utf8.h"

namespace qp {

namespace {

std::map<std::string, std::string>& fontFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// Faces stay open until closeFaces() or the end of the process: labels come
// and go every frame, and the handful of sizes the game uses is small. A
// file that failed to open is remembered too, so it is reported once, not
// per label.
struct FaceCache {
    // startedHere is set only when this cache called TTF_Init itself, so close() leaves a library
    // started elsewhere running.
    bool initTried = false, initOk = false, startedHere = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;

    // Faces must be closed before TTF_Quit. Resetting the flags lets openFont() start the library
    // again, and makes a second close(), such as the destructor's after closeFaces(), do nothing.
    // `reported` is kept, so a file already logged is not logged again.
    void close() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        if (startedHere) TTF_Quit();
        initTried = initOk = startedHere = false;
    }
    ~FaceCache() { close(); }
};

FaceCache& faceCache() {
    static FaceCache cache;
    return cache;
}

TTF_Font* openFont(const std::string& path, int pointSize) {
    FaceCache& cache = faceCache();
    if (!cache.initTried) {
        cache.initTried = true;
        if (TTF_WasInit() > 0) {
            cache.initOk = true;
        } else {
            cache.initOk = cache.startedHere = TTF_Init() == 0;
            if (!cache.initOk) logError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        }
    }
    if (!cache.initOk) return nullptr;
    // Each point size of a file is a separate face. A failed open is stored as null and returned
    // from here on, without another attempt, until close() empties the map.
    auto key = std::make_pair(path, pointSize);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
    if (!f && cache.reported.insert(path).second)
        logError("text: cannot open font file '" + path + "': " + TTF_GetError());
    cache.fonts[key] = f;
    return f;
}

TTF_Font* fontFor(const TextFormat& format) {
    // Whole points only, at least 1: 12.5 rounds to 13 and 0.3 is raised to 1.
    int points = std::max(1, static_cast<int>(std::lround(format.size)));
    return openFont(TtfTextField::fontFile(format.font), points);
}

double utf8Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One line rendered white on transparent, as straight-alpha RGBA.
Bitmap renderLine(TTF_Font* font, const std::string& s) {
    // White lets the tint at draw time produce any text colour from the same picture.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return {};
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding that the bitmap's rows do
    // not have.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    out.pitch(), out.bytes() + static_cast<ptrdiff_t>(y) * out.pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

TtfTextField::TtfTextField(std::string text, TextFormat format)
    : m_text(std::move(text)), m_format(std::move(format)) {
    setTouchable(false);
}

TtfTextField::~TtfTextField() = default;

void TtfTextField::mapFont(const std::string& name, const std::string& path) { fontFiles()[name] = path; }

void TtfTextField::closeFaces() { faceCache().close(); }

std::string TtfTextField::fontFile(const std::string& name) {
    auto it = fontFiles().find(name);
    return it == fontFiles().end() ? std::string(QP_DEFAULT_TTF) : it->second;
}

// Clearing m_textureTried matters as much as dropping the texture: without it render() would not
// build a new one.
void TtfTextField::invalidate() {
    m_measured = false;
    m_texture.reset();
    m_textureBackend = nullptr;
    m_textureTried = false;
}

void TtfTextField::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    invalidate();
}

void TtfTextField::setFormat(const TextFormat& format) {
    if (format == m_format) return;
    // Any difference outside these three fields is treated as colour, which the white texture does
    // not depend on. A format field that affects the layout has to be compared here as well.
    bool onlyColour = format.font == m_format.font && format.size == m_format.size && format.align == m_format.align;
    m_format = format;
    if (!onlyColour) invalidate();
}

void TtfTextField::setWrapWidth(double width) {
    if (width <= 0) width = 0;
    if (width == m_wrapWidth) return;
    m_wrapWidth = width;
    invalidate();
}

// Lines are broken here rather than by TTF_RenderUTF8_Blended_Wrapped so
// that the measured size, the alignment and the picture agree exactly, and
// so that measuring works before any renderer exists.
void TtfTextField::measure() const {
    if (m_measured) return;
    // Set before the work, so a font that cannot be opened leaves no lines and a zero size instead
    // of being tried on every call.
    m_measured = true;
    m_lines.clear();
    m_size = {};
    TTF_Font* font = fontFor(m_format);
    m_fontOk = font != nullptr;
    if (!font) return;

    std::u32string text = decodeUtf8(m_text);
    std::vector<TextLine> lines =
        breakLines(text, m_wrapWidth, [&](std::u32string_view run) { return utf8Width(font, encodeUtf8(run)); });
    if (lines.empty()) return;
    double widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    // Lines are aligned within the wrap width, or within the widest line when there is no
    // wrapping.
    const double box = m_wrapWidth > 0 ? m_wrapWidth : widest;
    const double skip = TTF_FontLineSkip(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        // Cutting happens on decoded code points and the piece is encoded afterwards, so a
        // multi-byte character is never split.
        m_lines.push_back({encodeUtf8(std::u32string_view(text).substr(l.begin, l.end - l.begin)),
                           alignedLineX(m_format.align, box, l.width), static_cast<double>(i) * skip});
    }
    // The last line counts with its full height, not the line skip: three lines with skip 20 and
    // height 18 give 2 * 20 + 18 = 58.
    m_size = {widest, static_cast<double>(lines.size() - 1) * skip + TTF_FontHeight(font)};
}

double TtfTextField::textWidth() const {
    measure();
    return m_size.width;
}

double TtfTextField::textHeight() const {
    measure();
    return m_size.height;
}

Rect TtfTextField::localBounds() const {
    measure();
    return {0, 0, m_wrapWidth > 0 ? m_wrapWidth : m_size.width, m_size.height};
}

void TtfTextField::render(Painter& painter) {
    measure();
    if (!m_fontOk || m_lines.empty()) return;
    // A texture belongs to the backend that made it, so drawing on another one builds it anew.
    if (m_textureBackend != &painter.backend()) {
        m_texture.reset();
        m_textureTried = false;
    }
    if (!m_textureTried) {
        // Marked before the attempt, so a failed upload is not repeated every frame; invalidate()
        // or a new backend allows another.
        m_textureTried = true;
        m_textureBackend = &painter.backend();
        Rect box = localBounds();
        // Rounded up so a fractional box is not cut: 100.5 wide needs 101 pixels.
        Bitmap pixels(static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height)));
        // Fetched again rather than kept from measure(), since closeFaces() may have closed that
        // face in between.
        TTF_Font* font = fontFor(m_format);
        for (const Line& l : m_lines) {
            // SDL_ttf reports an error for empty text. A blank line needs no pixels; the y of the
            // lines after it already leaves the gap.
            if (l.utf8.empty()) continue;
            Bitmap line = renderLine(font, l.utf8);
            if (line.empty()) logError(std::string("text: cannot render '") + l.utf8 + "': " + TTF_GetError());
            else pixels.blendBlit(line, static_cast<int>(l.x), static_cast<int>(l.y));
        }
        if (!pixels.empty()) m_texture = painter.backend().createTexture(pixels, "ttf:" + m_text);
    }
    if (!m_texture) return;
    Rect r{0, 0, static_cast<double>(m_texture->width()), static_cast<double>(m_texture->height())};
    painter.drawTextureRegion(m_texture.get(), r, r, m_format.color, true);
}

}  // namespace qp
