#pragma once
#include <span>
#include <string>
#include <vector>

#include "qp/image/Bitmap.h"

namespace assetgen {

// One row per texture the game asks the atlas for. A row with frames > 0 is
// a frame animation: it yields the textures prefix0001 .. prefixNNNN (four
// digits, from 1), so sorting the names sorts the frames.
struct TextureDef {
    const char* name;
    int frames;
    qp::Bitmap (*draw)(int frame, int frames);
};

std::span<const TextureDef> textureTable();

// "SparklingEffect", 0 -> "SparklingEffect0001".
std::string frameName(const std::string& prefix, int frame);

// Every atlas name the table yields, frames expanded, in table order. The
// font's sheet ("PixelFont") is not in the table: the font builder adds it.
std::vector<std::string> textureNames();

}  // namespace assetgen
