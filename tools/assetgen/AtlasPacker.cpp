/*
 * Lays named bitmaps out on one square sheet, paints them with their padding and describes the
 * result as XML. Packing tries each candidate size with a fresh free-rectangle list, then draws
 * the first complete layout and stores its regions sorted by name. Lookup and XML export read
 * those stored regions, so they find nothing until a pack has succeeded. A failed pack leaves the
 * previous sheet and regions as they were.
 */
#include "assetgen/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include <pugixml.hpp>

namespace assetgen {

namespace {

struct Rect {
    int x, y, w, h;
};

// Shared edges count as inside, so two equal rectangles contain each other; split() breaks that
// tie by index.
bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Strict comparisons: rectangles that only touch along an edge do not intersect, so a free
// rectangle bordering a placement stays whole.
bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The free-rectangle bookkeeping of MaxRects: after a placement every free
// rectangle that overlaps it is split into up to four maximal remainders,
// then rectangles contained in others are dropped.
class MaxRects {
public:
    explicit MaxRects(int size) { m_free.push_back({0, 0, size, size}); }

    // Takes the free rectangle with the least smaller leftover, the larger leftover breaking ties.
    // With 44x64 and 64x54 free, a 30x8 request leaves 14 and 56 in the first, 34 and 46 in the
    // second, so the first wins. `placed` is written only when something fits.
    bool insert(int w, int h, Rect& placed) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        bool found = false;
        for (const Rect& f : m_free) {
            if (f.w < w || f.h < h) continue;
            const int leftW = f.w - w, leftH = f.h - h;
            const int s = std::min(leftW, leftH), l = std::max(leftW, leftH);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                placed = {f.x, f.y, w, h};
                found = true;
            }
        }
        if (!found) return false;
        split(placed);
        return true;
    }

private:
    // A 20x10 placement at the origin of an empty 64x64 sheet leaves 44x64 on the right and 64x54
    // below. These two overlap, so a placement must be cut out of every free rectangle it meets,
    // not just the one it was put in.
    void split(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : m_free) {
            if (!intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        m_free.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (size_t j = 0; j < next.size() && !redundant; ++j) {
                if (i == j) continue;
                // Of two equal rectangles keep the first.
                redundant = contains(next[j], next[i]) && !(contains(next[i], next[j]) && i < j);
            }
            if (!redundant) m_free.push_back(next[i]);
        }
    }

    std::vector<Rect> m_free;
};

}  // namespace

AtlasPacker::AtlasPacker(int padding) : m_padding(padding) {}

void AtlasPacker::add(std::string name, qp::Bitmap image) { m_items.push_back({std::move(name), std::move(image)}); }

const AtlasRegion* AtlasPacker::find(const std::string& name) const {
    // The binary search relies on pack() having sorted m_regions by name. The returned pointer
    // refers into that vector and does not outlast the next successful pack.
    auto it = std::lower_bound(m_regions.begin(), m_regions.end(), name,
                               [](const AtlasRegion& r, const std::string& n) { return r.name < n; });
    return it != m_regions.end() && it->name == name ? &*it : nullptr;
}

bool AtlasPacker::tryPack(int size, std::vector<AtlasRegion>& out) const {
    // Big pictures first, ties by name, so the layout never depends on the
    // order in which textures were registered.
    std::vector<size_t> order(m_items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& ia = m_items[a].image;
        const auto& ib = m_items[b].image;
        const int ka = std::max(ia.width(), ia.height()), kb = std::max(ib.width(), ib.height());
        if (ka != kb) return ka > kb;
        if (ia.width() * ia.height() != ib.width() * ib.height()) return ia.width() * ia.height() > ib.width() * ib.height();
        return m_items[a].name < m_items[b].name;
    });
    MaxRects bins(size);
    out.clear();
    for (size_t i : order) {
        const auto& item = m_items[i];
        Rect r{};
        // The slot includes padding on both sides, the region only the picture: with padding 2 a
        // 16x16 picture takes 20x20, and a slot at (0, 0) gives a region at (2, 2). On failure
        // `out` keeps a partial layout, which the caller must discard.
        if (!bins.insert(item.image.width() + 2 * m_padding, item.image.height() + 2 * m_padding, r)) return false;
        out.push_back({item.name, r.x + m_padding, r.y + m_padding, item.image.width(), item.image.height()});
    }
    return true;
}

bool AtlasPacker::pack(const std::vector<int>& sheetSizes, std::string* err) {
    // Names must be unique because the drawing loop below finds each region's picture by name.
    for (size_t i = 1; i < m_items.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (m_items[i].name == m_items[j].name) {
                if (err) *err = "texture name used twice: " + m_items[i].name;
                return false;
            }
        }
    }
    // Sizes are tried in the order given, so the caller should list them from small to large.
    for (int size : sheetSizes) {
        std::vector<AtlasRegion> regions;
        if (!tryPack(size, regions)) continue;
        m_sheet = qp::Bitmap(size, size);
        for (const auto& region : regions) {
            const auto& img = std::find_if(m_items.begin(), m_items.end(),
                                           [&](const Item& it) { return it.name == region.name; })->image;
            for (int y = -m_padding; y < img.height() + m_padding; ++y) {
                for (int x = -m_padding; x < img.width() + m_padding; ++x) {
                    // Coordinates in the padding ring are pulled back to the nearest edge pixel:
                    // with padding 2, columns -2 and -1 both read column 0.
                    const int sx = std::clamp(x, 0, img.width() - 1), sy = std::clamp(y, 0, img.height() - 1);
                    m_sheet.setPixel(region.x + x, region.y + y, img.pixel(sx, sy));
                }
            }
        }
        std::sort(regions.begin(), regions.end(), [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
        m_regions = std::move(regions);
        return true;
    }
    if (err) *err = "the textures do not fit in the largest atlas sheet";
    return false;
}

std::string AtlasPacker::toXml(const std::string& imagePath) const {
    pugi::xml_document doc;
    auto root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = imagePath.c_str();
    for (const auto& r : m_regions) {
        auto sub = root.append_child("SubTexture");
        sub.append_attribute("name") = r.name.c_str();
        sub.append_attribute("x") = r.x;
        sub.append_attribute("y") = r.y;
        sub.append_attribute("width") = r.width;
        sub.append_attribute("height") = r.height;
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

}  // namespace assetgen
