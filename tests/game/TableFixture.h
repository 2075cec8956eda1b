#pragma once
// Data tables for the registry's tests: written as files into a fresh folder
// and loaded through a real asset manager, so the tests take the same road
// (file, parser, loader, checks) as the game.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "support/NullRenderBackend.h"

namespace tablefixture {

// The asset manager wants a renderer for atlases only; tables need none.
using NullBackend = qtest::NullRenderBackend;

// "<root><record>...</record>...</root>" from record bodies.
inline std::string doc(const std::string& root, const std::string& record, const std::vector<std::string>& bodies) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n";
    for (const std::string& b : bodies) s += "  <" + record + ">" + b + "</" + record + ">\n";
    return s + "</" + root + ">\n";
}

// A small consistent set of the seven tables: two workers that both grant
// the active skill "as1" (through skills s1 and s2), one artifact per grade.
inline std::map<std::string, std::string> validTables() {
    std::map<std::string, std::string> t;
    t["grounds"] = doc("grounds", "ground",
                       {"<id>g1</id><dirtTexture>TileLayer01</dirtTexture><inGroundObjects>a</inGroundObjects>"
                        "<slotTexture>TileGround01</slotTexture><onGroundObjects>b</onGroundObjects>"});
    t["groundLevels"] =
        doc("groundLevels", "groundLevel", {"<id>l1</id><groundId>g1</groundId><densityMultiplier>1</densityMultiplier>"});
    t["upgradeSkills"] = doc("upgradeSkills", "upgradeSkill",
                             {"<id>s1</id><price>10</price><activeSkill>as1</activeSkill>",
                              "<id>s2</id><price>20</price><activeSkill>as1</activeSkill>",
                              "<id>s3</id><price>30</price><dpcIncreaseMult>0.5</dpcIncreaseMult><activeSkill/>"});
    t["activeSkills"] = doc("activeSkills", "activeSkill",
                            {"<id>as1</id><duration>30000</duration><coolDown>900000</coolDown>"
                             "<autoClick>1</autoClick><clicksPerSecond>8</clicksPerSecond>"});
    t["upgrades"] = doc("upgrades", "upgrade",
                        {"<id>w1</id><pivot>-3,5</pivot><dpc>1</dpc>"
                         "<adjacentBoosterBuildingId>all</adjacentBoosterBuildingId>"
                         "<adjacentBoosterName>dpcMult</adjacentBoosterName>"
                         "<adjacentBoosterValue>0.5</adjacentBoosterValue>"
                         "<skills><skill requirement=\"10\">s1</skill><skill requirement=\"25\">s3</skill></skills>",
                         "<id>w2</id><pivot>0,8</pivot><dps>5</dps>"
                         "<skills><skill requirement=\"10\">s2</skill></skills>"});
    std::vector<std::string> cards;
    const char* grades[] = {"F", "E", "D", "C", "B", "A", "S"};
    for (int i = 0; i < 7; ++i)
        cards.push_back("<id>c" + std::to_string(i + 1) + "</id><type>" + grades[i] + "</type><nextExp>50</nextExp>");
    t["collectibles"] = doc("collectibles", "collectible", cards);
    t["achievements"] = doc("achievements", "achievement", {"<id>a0</id><arriveAt>1000</arriveAt>"});
    return t;
}

// Empties what loading fills, so each test starts from nothing.
inline void clearRegistry() {
    ZL_Static::clearTables();
    ZL_Status::activeSkills.clear();
}

// Loads the tables the game ships through the start-up loaders and their
// checks: "" when they pass, else the first fault.
inline std::string loadShippedTables() {
    NullBackend backend;
    qp::AssetManager assets(backend);
    ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
    assets.loadAll();
    if (!assets.errors().empty()) return assets.errors().front();
    return ZL_Static::initTables(assets);
}

// Writes the given tables as <name>.xml into a fresh folder and loads them
// into an asset manager under their names. A table left out is not loaded.
class Tables {
public:
    explicit Tables(const std::map<std::string, std::string>& tables) {
        static int counter = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("quarvel_tables_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        for (const auto& [name, text] : tables) {
            std::ofstream(m_dir / (name + ".xml"), std::ios::binary) << text;
            m_assets.enqueueXml(name, (m_dir / (name + ".xml")).string());
        }
        m_assets.loadAll();
    }
    ~Tables() { std::filesystem::remove_all(m_dir); }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    const qp::AssetManager& assets() const { return m_assets; }

private:
    NullBackend m_backend;
    qp::AssetManager m_assets{m_backend};
    std::filesystem::path m_dir;
};

}  // namespace tablefixture
