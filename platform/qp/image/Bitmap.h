#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qp {

// An RGBA8 picture in memory, bytes in R, G, B, A order, rows top to bottom
// with no padding. Pixels are passed around as 0xRRGGBBAA so that a colour
// literal reads the way it is stored. A plain value: copying copies pixels.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fill = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Reads outside the picture give transparent black; writes outside are dropped.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba);
    // Source-over compositing of one straight-alpha pixel.
    void blendPixel(int x, int y, uint32_t rgba);

    void fill(uint32_t rgba);
    void fillRect(int x, int y, int w, int h, uint32_t rgba);
    // Copies src over this picture with its top-left at (dx, dy), replacing
    // pixels (alpha included); the parts that fall outside are clipped.
    void blit(const Bitmap& src, int dx, int dy);
    // Same placement, but composited source-over.
    void blendBlit(const Bitmap& src, int dx, int dy);

    Bitmap cropped(int x, int y, int w, int h) const;
    // Box-filter reduction by a whole factor; colour is weighted by alpha so
    // transparent neighbours do not darken the edges. A partial last block
    // averages the pixels it has.
    Bitmap scaledDown(int factor) const;
    // Nearest-neighbour enlargement, for looking at pixel art.
    Bitmap scaledUp(int factor) const;
    // Nearest-neighbour resampling to width x height: each pixel takes the
    // source pixel under its centre. Not smaller than the source, it keeps
    // every source row and column (each at least once).
    Bitmap resizedNearest(int width, int height) const;
    Bitmap flippedHorizontally() const;

    const uint8_t* bytes() const { return m_bytes.data(); }
    uint8_t* bytes() { return m_bytes.data(); }
    int pitch() const { return m_width * 4; }

    static std::optional<Bitmap> loadPng(const std::string& path, std::string* err = nullptr);
    bool savePng(const std::string& path, std::string* err = nullptr) const;

    // Largest difference of any channel of any pixel; infinity when the sizes differ.
    static double maxChannelDiff(const Bitmap& a, const Bitmap& b);
    // Pixels where some channel differs by more than tolerance; when the sizes
    // differ every pixel of the larger picture counts.
    static int countDiffPixels(const Bitmap& a, const Bitmap& b, int tolerance);

    bool operator==(const Bitmap& o) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bytes;
};

}  // namespace qp
