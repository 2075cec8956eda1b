#pragma once
#include <array>
#include <string>

// The assets delivered with the program, by the names the asset manager
// knows them by. The texture atlas is one image with its description; the
// seven data tables are XML documents.
class ZL_EmbeddedAssets {
public:
    inline static const std::string textureatlas = "textureatlas";
    inline static const std::string textureatlasXML = "textureatlasXML";
    inline static const std::array<std::string, 7> tables = {"achievements", "collectibles", "upgrades", "upgradeSkills",
                                                             "activeSkills", "grounds",      "groundLevels"};
    // The bitmap font the text formats use; its glyphs live in the atlas.
    inline static const std::string fontName = "PixelFont";

    static std::string atlasImagePath(const std::string& assetDir) { return assetDir + "/textureatlas.png"; }
    static std::string atlasXmlPath(const std::string& assetDir) { return assetDir + "/textureatlasXML.xml"; }
    static std::string tablePath(const std::string& assetDir, const std::string& name) {
        return assetDir + "/tables/" + name + ".xml";
    }
    static std::string fontPath(const std::string& assetDir) { return assetDir + "/PixelFont.fnt"; }
    static std::string startupPicturePath(const std::string& assetDir) { return assetDir + "/startup.png"; }
};
