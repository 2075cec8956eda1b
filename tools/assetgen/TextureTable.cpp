#include "assetgen/TextureTable.h"

#include <cstdio>

#include "assetgen/Art.h"

namespace assetgen {

namespace {

using art::ButtonLook;

// The one list of the atlas's pictures. Add a texture here and nowhere else.
constexpr TextureDef kTextures[] = {
    // Panels and buttons (nine-slice: bg06_Box border 12, bg05_Box2 border 8, buttons border 6).
    {"bg06_Box", 0, [](int, int) { return art::dialogPanel(); }},
    {"bg05_Box2", 0, [](int, int) { return art::buttonWell(); }},
    {"btn_Default", 0, [](int, int) { return art::button(ButtonLook::Up); }},
    {"btn_DefaultDown", 0, [](int, int) { return art::button(ButtonLook::Down); }},
    {"btn_DefaultDisabled", 0, [](int, int) { return art::button(ButtonLook::Disabled); }},
    {"white", 0, [](int, int) { return art::whiteQuad(); }},

    // Icons.
    {"icon_AttribGold", 0, [](int, int) { return art::goldCoin(); }},
    {"icon_AttribDiamond", 0, [](int, int) { return art::diamond(); }},
    {"icon_AttribDmgsec", 0, [](int, int) { return art::damagePerSecondIcon(); }},
    {"icon_AttribDmgclick", 0, [](int, int) { return art::damagePerClickIcon(); }},
    {"icon_Back", 0, [](int, int) { return art::backArrow(); }},
    {"IconBack", 0, [](int, int) { return art::backArrow(); }},

    // Particles and effects.
    {"objParticleRock01", 0, [](int, int) { return art::rock(0); }},
    {"objParticleRock02", 0, [](int, int) { return art::rock(1); }},
    {"SparklingEffect", 8, art::sparkle},

    // Characters and ground.
    {"demo_Miner", 6, art::miner},
    {"bg_DirtBand", 0, [](int, int) { return art::dirtBand(); }},
};

}  // namespace

std::span<const TextureDef> textureTable() { return kTextures; }

std::string frameName(const std::string& prefix, int frame) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frame + 1);
    return prefix + digits;
}

std::vector<std::string> textureNames() {
    std::vector<std::string> names;
    for (const TextureDef& def : kTextures) {
        if (def.frames == 0) {
            names.emplace_back(def.name);
        } else {
            for (int f = 0; f < def.frames; ++f) names.push_back(frameName(def.name, f));
        }
    }
    return names;
}

}  // namespace assetgen
