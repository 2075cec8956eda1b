#pragma once
#include <functional>
#include <string>
#include <vector>

#include "qp/image/Bitmap.h"

namespace assetgen {

class DataTables;

// Which part of the game a texture belongs to; the previews sort by it.
enum class TextureGroup { Interface, Worker, Skill, ActiveSkill, Artifact, CardBack, Achievement, Treasure };

// One row per texture the game asks the atlas for. A row with frames > 0 is
// a frame animation: it yields the textures prefix0001 .. prefixNNNN (four
// digits, from 1), so sorting the names sorts the frames.
struct TextureDef {
    std::string name;
    int frames;
    std::function<qp::Bitmap(int frame, int frames)> draw;
    TextureGroup group = TextureGroup::Interface;
};

// The one list of the atlas's pictures: the fixed textures of the interface
// and the effects, then every family and picture that the data tables name.
// Add a fixed texture in TextureTable.cpp and nowhere else; the tables'
// pictures follow the tables.
std::vector<TextureDef> textureTable(const DataTables& tables);

// The rows for the data tables' pictures (TableArt.cpp). A name that two
// tables ask for is drawn once, by the first row that names it.
void appendTableTextures(const DataTables& tables, std::vector<TextureDef>& out);

// "SparklingEffect", 0 -> "SparklingEffect0001".
std::string frameName(const std::string& prefix, int frame);

// Every atlas name the table yields, frames expanded, in table order. The
// font's sheet ("PixelFont") is not in the table: the font builder adds it.
std::vector<std::string> textureNames(const std::vector<TextureDef>& table);

}  // namespace assetgen
