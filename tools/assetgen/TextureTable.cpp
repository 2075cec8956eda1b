#include "assetgen/TextureTable.h"

#include <cstdio>

#include "assetgen/Art.h"

namespace assetgen {

namespace {

using art::ButtonLook;

struct FixedTexture {
    const char* name;
    int frames;
    qp::Bitmap (*draw)(int frame, int frames);
    TextureGroup group = TextureGroup::Interface;
};

// The fixed pictures: interface, effects and the found things every game has.
constexpr FixedTexture kTextures[] = {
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

    // Found things: chests and diamond finds, the money sack and its coins.
    {"TreasureChest-Bronze", 0, [](int, int) { return art::treasureChest(art::ChestKind::Bronze); }, TextureGroup::Treasure},
    {"TreasureChest-Silver", 0, [](int, int) { return art::treasureChest(art::ChestKind::Silver); }, TextureGroup::Treasure},
    {"TreasureChest-Gold", 0, [](int, int) { return art::treasureChest(art::ChestKind::Gold); }, TextureGroup::Treasure},
    {"PlatinumChest", 0, [](int, int) { return art::treasureChest(art::ChestKind::Platinum); }, TextureGroup::Treasure},
    {"icon_Diamonds01", 0, [](int, int) { return art::diamondPile(); }, TextureGroup::Treasure},
    {"MoneySack", 0, [](int, int) { return art::moneySack(); }, TextureGroup::Treasure},
    {"objCoin", 0, [](int, int) { return art::smallCoin(); }, TextureGroup::Treasure},

    // Artifact card backs by grade, F to S, animated at the cards' 12 frames a second.
    {"bg_CardF", 12, [](int f, int n) { return art::cardBack(0, f, n); }, TextureGroup::CardBack},
    {"bg_CardE", 12, [](int f, int n) { return art::cardBack(1, f, n); }, TextureGroup::CardBack},
    {"bg_CardD", 12, [](int f, int n) { return art::cardBack(2, f, n); }, TextureGroup::CardBack},
    {"bg_CardC", 12, [](int f, int n) { return art::cardBack(3, f, n); }, TextureGroup::CardBack},
    {"bg_CardB", 12, [](int f, int n) { return art::cardBack(4, f, n); }, TextureGroup::CardBack},
    {"bg_CardA", 12, [](int f, int n) { return art::cardBack(5, f, n); }, TextureGroup::CardBack},
    {"bg_CardS", 12, [](int f, int n) { return art::cardBack(6, f, n); }, TextureGroup::CardBack},

    // The third picture of every skill icon: the worker's level is too low.
    {"icon_skillLock", 0, [](int, int) { return art::skillLock(); }, TextureGroup::Skill},

    // Intros.

    // Start screen.

    // Ground view.

    // Effects, help cards and menu frame.

    // In-game bar and HUD.
};

}  // namespace

std::vector<TextureDef> textureTable(const DataTables& tables) {
    std::vector<TextureDef> table;
    for (const FixedTexture& t : kTextures) table.push_back({t.name, t.frames, t.draw, t.group});
    appendTableTextures(tables, table);
    return table;
}

std::string frameName(const std::string& prefix, int frame) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frame + 1);
    return prefix + digits;
}

std::vector<std::string> textureNames(const std::vector<TextureDef>& table) {
    std::vector<std::string> names;
    for (const TextureDef& def : table) {
        if (def.frames == 0) {
            names.emplace_back(def.name);
        } else {
            for (int f = 0; f < def.frames; ++f) names.push_back(frameName(def.name, f));
        }
    }
    return names;
}

}  // namespace assetgen
