#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "assetgen/ColourKey.h"
#include "qp/image/Bitmap.h"

namespace assetgen {

struct Point {
    double x;
    double y;
};

// The drawing kit for the game's pixel art: hard-edged shapes (no
// anti-aliasing, a pixel is in when its centre is), ordered dithering for
// gradients, and the outline and shading passes that give every sprite the
// same look. Coordinates are pixels, y down.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);
    explicit PixelCanvas(qp::Bitmap bitmap);

    int width() const { return m_bitmap.width(); }
    int height() const { return m_bitmap.height(); }
    const qp::Bitmap& bitmap() const { return m_bitmap; }
    qp::Bitmap& bitmap() { return m_bitmap; }
    qp::Bitmap take() { return std::move(m_bitmap); }

    uint32_t at(int x, int y) const { return m_bitmap.pixel(x, y); }
    bool opaque(int x, int y) const { return (at(x, y) & 0xFF) != 0; }
    void plot(int x, int y, uint32_t c) { m_bitmap.setPixel(x, y, c); }

    void rect(int x, int y, int w, int h, uint32_t c) { m_bitmap.fillRect(x, y, w, h, c); }
    void frame(int x, int y, int w, int h, uint32_t c);
    void hline(int x0, int x1, int y, uint32_t c);
    void vline(int x, int y0, int y1, uint32_t c);
    void line(int x0, int y0, int x1, int y1, uint32_t c);
    // A line drawn with a square pen of the given width.
    void thickLine(double x0, double y0, double x1, double y1, double width, uint32_t c);

    void disc(double cx, double cy, double r, uint32_t c);
    void ellipse(double cx, double cy, double rx, double ry, uint32_t c);
    void ring(double cx, double cy, double r, double thickness, uint32_t c);
    void polygon(const std::vector<Point>& pts, uint32_t c);

    // Fills with a mix of two colours: level 0 is all a, 1 all b, in between
    // the 4x4 Bayer pattern decides each pixel.
    void dither(int x, int y, int w, int h, uint32_t a, uint32_t b, double level);
    // Vertical gradient through the ramp, top to bottom, dithered between stops.
    void gradientV(int x, int y, int w, int h, const std::vector<uint32_t>& ramp);
    // Horizontal bands of flat colour with a dithered seam of the given
    // height between each pair; band heights are given per band.
    void bands(int x, int y, int w, const std::vector<std::pair<uint32_t, int>>& bandList, int seam);

    // Puts a pattern of characters at (x, y); rows are strings of equal length.
    void stamp(int x, int y, std::initializer_list<std::string_view> rows, const ColourKey& key);

    // Rings every opaque area with colour c in the transparent pixels around
    // it; with diagonals the ring also fills the corners.
    void outline(uint32_t c, bool diagonals = false);
    // Top-left lighting for an area of one flat colour: pixels whose upper or
    // left neighbour is outside the area take light, pixels whose lower or
    // right neighbour is outside take shadow. Depth widens the shadow rim.
    void shade(uint32_t base, uint32_t light, uint32_t shadow, int depth = 1);
    // Replaces one colour by another everywhere.
    void recolour(uint32_t from, uint32_t to);

    // The Bayer threshold of a pixel, in (0, 1).
    static double bayer(int x, int y);

private:
    qp::Bitmap m_bitmap;
};

}  // namespace assetgen
