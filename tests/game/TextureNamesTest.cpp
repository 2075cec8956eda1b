// The pictures the shipped tables and the rules ask the atlas for: every
// named texture exists, and every frame family runs 0001..N with no gap, no
// stray name under its prefix and one size for all its frames, so the frame
// animations the game builds by prefix play what the tables mean.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/image/Bitmap.h"
#include "support/GameReset.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = QUARVEL_ASSET_DIR;

struct Region {
    int x, y, w, h;
};

class AtlasNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pugi::xml_document doc;
        s_loaded = bool(doc.load_file((kAssets / "textureatlasXML.xml").c_str()));
        for (auto sub : doc.child("TextureAtlas").children("SubTexture"))
            s_regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                            sub.attribute("width").as_int(), sub.attribute("height").as_int()};
        if (auto img = qp::Bitmap::loadPng((kAssets / "textureatlas.png").string())) s_sheet = std::move(*img);
    }

    void SetUp() override {
        qtest::resetGameSingletons();
        ASSERT_TRUE(s_loaded) << "textureatlasXML.xml does not parse";
        ASSERT_FALSE(s_sheet.empty()) << "textureatlas.png does not load";
    }

    // The text of one field of every record of a shipped table.
    static std::vector<std::string> fieldOfEach(const std::string& table, const char* record, const char* field) {
        pugi::xml_document doc;
        const auto parsed = doc.load_file((kAssets / "tables" / (table + ".xml")).c_str());
        EXPECT_TRUE(parsed) << table << ": " << parsed.description();
        std::vector<std::string> out;
        for (auto r : doc.child(table.c_str()).children(record)) out.push_back(r.child(field).text().get());
        return out;
    }

    // The frames of a family in frame order, or a failure naming what is wrong.
    static std::vector<std::string> frames(const std::string& prefix) {
        std::vector<std::string> names;
        for (auto it = s_regions.lower_bound(prefix); it != s_regions.end() && it->first.rfind(prefix, 0) == 0; ++it)
            names.push_back(it->first);
        for (size_t i = 0; i < names.size(); ++i) {
            char want[24];
            std::snprintf(want, sizeof want, "%04zu", i + 1);
            // Anything else under the prefix would join the animation.
            EXPECT_EQ(names[i], prefix + want) << "frame " << i + 1 << " of " << prefix;
        }
        return names;
    }

    static qp::Bitmap picture(const std::string& name) {
        const Region& r = s_regions.at(name);
        return s_sheet.cropped(r.x, r.y, r.w, r.h);
    }

    static inline bool s_loaded = false;
    static inline std::map<std::string, Region> s_regions;
    static inline qp::Bitmap s_sheet;
};

TEST_F(AtlasNames, EveryPictureTheTablesNameIsThere) {
    struct Field {
        const char* table;
        const char* record;
        const char* field;
    };
    const Field pictures[] = {
        {"collectibles", "collectible", "textureName"},
        {"achievements", "achievement", "textureName"},
    };
    for (const Field& f : pictures) {
        const auto names = fieldOfEach(f.table, f.record, f.field);
        EXPECT_FALSE(names.empty()) << f.table;
        // Artifacts of one combine chain share a picture: name each once.
        for (const std::string& n : std::set<std::string>(names.begin(), names.end())) {
            EXPECT_FALSE(n.empty()) << f.table << " has a record without " << f.field;
            EXPECT_TRUE(s_regions.count(n)) << f.table << " names " << n;
        }
    }
    // And the pictures the rules name themselves: the found things, the
    // money sack and its coin, the lock of the skill icons.
    for (const char* n : {"TreasureChest-Bronze", "TreasureChest-Silver", "TreasureChest-Gold", "PlatinumChest",
                          "icon_Diamonds01", "MoneySack", "objCoin", "icon_skillLock"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The worker screens: the list's rows, the slot panel, the skill dialog
    // and the new-item notice.
    for (const char* n : {"bg_IconBuild", "bg_TitleBuild", "bg_LevelBuild", "icon_btnUpgrades", "icon_btnBuild",
                          "icon_btnDestroy", "btn_SlideDown0001", "bg06_Box", "bg06_Box2", "IconDel",
                          "icon_AttribDuration", "icon_AttribChestChance", "icon_AttribDmgclick", "icon_AttribDmgsec",
                          "objOnGroundTreasureChest1", "TextUpgrades", "btn_Default", "btn_DefaultDown",
                          "btn_DefaultDisabled"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The zoomed-out view: sky, planet, depth pointer and text plate, props, haze.
    for (const char* n : {"bg_sky2", "bg_planet", "DepthPointer", "bg_DepthLabel", "bg_ufo", "bg_bird",
                          "bg_SkyCloud01", "bg_SkyCloud02", "bg_grad01", "icon_AttribDensity", "IconBack"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The boost list: its title, the Derevevi cell and BOOST UP.
    for (const char* n : {"TextBoosts", "icon_AttribDerevevi", "icon_btnBoost"}) EXPECT_TRUE(s_regions.count(n)) << n;
    // The bonus mole rat's holes, its sack shut and open and its HOLD tag.
    for (const char* n : {"BlackHole", "icon_MoleBagClosed", "icon_MoleBagOpen", "bg_MoleHoldTag"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The found-item dialog and the help card its first bronze chest opens.
    for (const char* n : {"bg06_Box", "bg05_Box2", "tutorialRandomArtifact"}) EXPECT_TRUE(s_regions.count(n)) << n;
    // The artifact cards: the description panel and pop-up, the card tile
    // and the stash's marks.
    for (const char* n : {"icon_btnEquip", "pt_CardSelected", "Bg_CardMaterialSelected", "Icon_EquipCheck",
                          "icon_btnCancel", "bar_Empty", "bar_Fill", "icon_AttribGold"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The journal's tiles, the achievement list and the achievement pop-up.
    for (const char* n : {"icon_MenuArtifacts", "icon_MenuAchievement", "icon_MenuStatistic", "icon_MenuShopPremium",
                          "icon_MenuShop", "icon_MenuOptions", "icon_MenuCredits", "icon_MenuCombo", "icon_MenuHelp",
                          "TextJournal", "TextAchievements", "bg05_Box", "bg05_Box2", "bar_Empty", "bar_Fill",
                          "bg06_Box2", "IconDel"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The combo list: its title, the row boxes and the two arrows.
    for (const char* n : {"TextCombolist", "bg05_Box", "bg05_Box2", "icon_ArrowDown", "icon_ArrowUp"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The help pages and the credits sheet.
    for (const char* n : {"TextHelp", "TextCredit", "Logo-Zelo", "new_logo512"}) EXPECT_TRUE(s_regions.count(n)) << n;
    // The publisher's logo is drawn at a quarter of a 512-pixel picture.
    if (s_regions.count("new_logo512")) {
        EXPECT_EQ(s_regions.at("new_logo512").w, 512);
        EXPECT_EQ(s_regions.at("new_logo512").h, 512);
    }
    // The options screen's social buttons and the statistics and options titles.
    for (const char* n : {"icon_btnFBLike", "icon_btnTwitter", "TextStatistics", "TextOption"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The shop: its title, row boxes, gold and chest icons and the buy picture.
    for (const char* n : {"TextShop", "bg05_Box", "bg05_Box2", "icon_ItemShopGold01", "icon_ItemShopGold02",
                          "icon_ItemShopGold03", "icon_ItemShopChest01", "icon_ItemShopChest02",
                          "icon_ItemShopChest03", "icon_ItemShopChest04", "icon_btnBuy"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The bonus mole rat's pop-up: its box and the pictures of its outcomes.
    for (const char* n : {"bg06_Box", "icon_Diamonds01", "icon_TreasureChest", "icon_DPC_Increase",
                          "icon_DPS_Increase", "TreasureChest-Silver", "TreasureChest-Gold", "PlatinumChest",
                          "icon_Equip_Inactive", "icon_Equip_Destroy", "icon_DPC_Decrease", "icon_DPS_Decrease"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The Combine tab's button.
    EXPECT_TRUE(s_regions.count("icon_btnCombine"));
    // The Enhance tab: ENHANCE's picture, the slot's and the strip's boxes.
    for (const char* n : {"icon_btnEnhance", "IconDel", "bar_Empty", "bar_Fill", "bg05_Box2", "pt_CardSelected"})
        EXPECT_TRUE(s_regions.count(n)) << n;
    // The artifact screen: its header and the empty card place of a slot,
    // a card's size so a card tile covers it (named off every card-back
    // family, which would take it in as a frame).
    for (const char* n : {"bg_TitleHeader", "IconBack", "IconDel", "bg_EmptyCardSlot"}) EXPECT_TRUE(s_regions.count(n)) << n;
    if (s_regions.count("bg_EmptyCardSlot")) {
        EXPECT_EQ(s_regions.at("bg_EmptyCardSlot").w, 32);
        EXPECT_EQ(s_regions.at("bg_EmptyCardSlot").h, 40);
    }
}

TEST_F(AtlasNames, EveryFamilyRunsFromOneWithoutGapsInOneSize) {
    // A skill icon is exactly its two looks (the lists append the lock as a
    // third), an active skill's cooling and ready; a worker needs a loop.
    struct Family {
        const char* table;
        const char* record;
        size_t minFrames, maxFrames;
        int maxSize;  // 0: any
    };
    const Family families[] = {
        {"upgrades", "upgrade", 4, 12, 64},
        {"upgradeSkills", "upgradeSkill", 2, 2, 0},
        {"activeSkills", "activeSkill", 2, 2, 0},
    };
    std::vector<std::pair<std::string, Family>> prefixes;
    for (const Family& f : families)
        for (const std::string& p : fieldOfEach(f.table, f.record, "textureName")) {
            EXPECT_FALSE(p.empty()) << f.table << " has a record without textureName";
            if (!p.empty()) prefixes.push_back({p, f});
        }
    // The card backs by grade and the sparkle over a money sack.
    for (const char* g : {"F", "E", "D", "C", "B", "A", "S"})
        prefixes.push_back({std::string("bg_Card") + g, {"rules", "", 2, 60, 0}});
    prefixes.push_back({"SparklingEffect", {"rules", "", 2, 60, 0}});
    // The bonus mole rat's walk.
    prefixes.push_back({"GiftRat", {"rules", "", 2, 60, 0}});
    // The merge flash of the Combine and Enhance tabs: about a second at 12
    // frames a second.
    prefixes.push_back({"fx_Combine", {"rules", "", 10, 14, 0}});
    // The burst on an enhanced card: about a second at 12 frames a second.
    prefixes.push_back({"fx_Enhance", {"rules", "", 10, 14, 0}});

    for (const auto& [prefix, f] : prefixes) {
        SCOPED_TRACE(prefix);
        const auto names = frames(prefix);
        EXPECT_GE(names.size(), f.minFrames) << f.table;
        EXPECT_LE(names.size(), f.maxFrames) << f.table;
        if (names.empty()) continue;
        const Region& first = s_regions.at(names[0]);
        bool moves = false;
        for (const std::string& n : names) {
            const Region& r = s_regions.at(n);
            EXPECT_EQ(r.w, first.w) << n;
            EXPECT_EQ(r.h, first.h) << n;
            if (f.maxSize) {
                EXPECT_LE(r.w, f.maxSize) << n << " is wider than its slot";
                EXPECT_LE(r.h, f.maxSize) << n << " is taller than its slot";
            }
            if (r.w == first.w && r.h == first.h)
                moves = moves || qp::Bitmap::countDiffPixels(picture(n), picture(names[0]), 0) > 0;
        }
        // Two looks that are the same picture, or a loop that stands still,
        // would show the player nothing.
        EXPECT_TRUE(moves) << "every frame is the same picture";
    }
}

TEST_F(AtlasNames, EveryWorkerHasItsOwnAnimation) {
    const auto prefixes = fieldOfEach("upgrades", "upgrade", "textureName");
    EXPECT_FALSE(prefixes.empty());
    // (A prefix that starts another's, "B1" and "B10", shows up above as
    // stray frames under the shorter one.)
    std::set<std::string> seen;
    for (const std::string& p : prefixes) EXPECT_TRUE(seen.insert(p).second) << p << " is used by two workers";
}

}  // namespace
