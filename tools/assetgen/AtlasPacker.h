#pragma once
#include <string>
#include <vector>

#include "qp/image/Bitmap.h"

namespace assetgen {

struct AtlasRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Packs named pictures into one square sheet (MaxRects, best short side
// fit). Every picture gets a ring of `padding` pixels filled by repeating its
// own edge pixels, so that linear filtering at a region's border samples the
// region's colours and never its neighbour's.
class AtlasPacker {
public:
    explicit AtlasPacker(int padding = 2);
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    void add(std::string name, qp::Bitmap image);

    // Tries each sheet size in turn and keeps the first that takes every
    // picture; false (with a reason) if even the last does not.
    bool pack(const std::vector<int>& sheetSizes, std::string* err);

    const qp::Bitmap& sheet() const { return m_sheet; }
    // In name order.
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    const AtlasRegion* find(const std::string& name) const;

    // The Starling/Sparrow description of the packed sheet.
    std::string toXml(const std::string& imagePath) const;

private:
    struct Item {
        std::string name;
        qp::Bitmap image;
    };
    bool tryPack(int size, std::vector<AtlasRegion>& out) const;

    int m_padding;
    std::vector<Item> m_items;
    qp::Bitmap m_sheet;
    std::vector<AtlasRegion> m_regions;
};

}  // namespace assetgen
