// Loading of the data tables into the registry. The tables are our own files,
// so each one is checked as it loads; the first fault stops start-up with a
// message naming the table, the record and the field. A loader adds nothing
// to the registry from a table that fails.
#include <algorithm>
#include <string_view>

#include <pugixml.hpp>

#include "p_static/ZL_Static.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"

namespace {

struct TableSpec {
    std::string_view asset, root, record;
    // Fields that must read as numbers (an empty or missing one reads as 0).
    std::vector<std::string_view> numbers;
};

const TableSpec GROUNDS{"grounds", "grounds", "ground", {}};
const TableSpec GROUND_LEVELS{"groundLevels", "groundLevels", "groundLevel", {"densityMultiplier"}};
const TableSpec UPGRADE_SKILLS{"upgradeSkills",
                               "upgradeSkills",
                               "upgradeSkill",
                               {"price", "dpsIncrease", "dpsIncreaseMult", "dpsIncreaseMultAll", "dpcIncrease",
                                "dpcIncreaseMult", "dpcIncreaseMultByDps", "critChanceClickIncrease", "treasureChance",
                                "gpsIncrease", "gpsIncreaseMult", "gpsIncreaseMultAll", "gpcIncrease",
                                "gpcIncreaseMult", "critChanceIncrease", "critDamageIncrease",
                                "critDamageClickIncrease", "goldGainedMult"}};
const TableSpec ACTIVE_SKILLS{"activeSkills",
                              "activeSkills",
                              "activeSkill",
                              {"duration", "coolDown", "autoClick", "clicksPerSecond", "dpsIncreaseMult",
                               "dpcIncreaseMult", "critChanceClickIncrease", "goldGainedMult", "gpcIncreaseMult",
                               "gpsIncreaseMult", "treasureChance", "goldGainedDensityMult", "refreshCoolDown"}};
const TableSpec UPGRADES{"upgrades",
                         "upgrades",
                         "upgrade",
                         {"dps", "dpsMult", "dpc", "dpcMult", "gps", "gpsMult", "goldGainedMult", "bonusGoldAfter",
                          "bonusGoldAfterMult", "initialPrice", "priceMult", "buildingPrice", "buildingPriceMult",
                          "maxNumOfBuilding", "treasureChance", "activeTime", "activeTimeMult", "activeTimeMax"}};
const TableSpec COLLECTIBLES{
    "collectibles",
    "collectibles",
    "collectible",
    {"initialExp", "nextExp", "nextExpMult", "dpsIncrease", "dpsIncreasePerLevel", "dpsIncreaseMult",
     "dpsIncreaseMultPerLevel", "dpcIncrease", "dpcIncreasePerLevel", "dpcIncreaseMult", "dpcIncreaseMultPerLevel",
     "critChanceClickIncrease", "critChanceClickIncreasePerLevel", "goldGainedMult", "goldGainedMultPerLevel",
     "goldGainedPerClickMult", "goldGainedPerClickMultIncreasePerLevel", "bonusInitialDuration",
     "bonusDurationIncreasePerLevel", "bonusInitialCooldown", "bonusCooldownIncreasePerLevel",
     "bonusInitialActiveSkillValue", "bonusActiveSkillValueIncreasePerLevel"}};
const TableSpec ACHIEVEMENTS{
    "achievements",
    "achievements",
    "achievement",
    {"collectGold", "collectDiamond", "arriveAt", "reachDPS", "reachDPC", "clickTime", "clickTimeInOneSecond",
     "criticalClickTime", "criticalClickDamage", "levelUpUpgradeUntil", "finishedGame", "levelUpCollectibleUntil",
     "getCollectible", "enhanceTime", "combineTime", "likeOnFB", "likeOnTwitter", "likeOnFBPublisher",
     "likeOnTwitterPublisher", "unlockAllUpgrades", "rewardGold", "rewardDiamond"}};

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string tableFault(const TableSpec& t, const std::string& what) {
    return "Data table " + quoted(t.asset) + ": " + what;
}

// A record is named by its id, or by its position when it has none.
std::string fault(const TableSpec& t, const ZL_XmlRecord& r, size_t index, std::string_view field,
                  const std::string& what) {
    std::string record = r.id().empty() ? "#" + std::to_string(index + 1) : r.id();
    return "Data table " + quoted(t.asset) + ", record " + quoted(record) + ", field " + quoted(field) + ": " + what;
}

std::string notANumber(std::string_view text) { return quoted(text) + " is not a number"; }

// The table's records in document order: the root's direct children of the
// record element's name; comments, text and other elements are skipped.
// Every field of t.numbers is checked.
std::string readTable(const qp::AssetManager& assets, const TableSpec& t, std::vector<ZL_XmlRecordPtr>& out) {
    const pugi::xml_document* doc = assets.getXml(std::string(t.asset));
    if (!doc) return tableFault(t, "not loaded");
    pugi::xml_node root = doc->child(std::string(t.root).c_str());
    if (!root) return tableFault(t, "no <" + std::string(t.root) + "> root element");
    const std::string recordName(t.record);
    for (pugi::xml_node n = root.child(recordName.c_str()); n; n = n.next_sibling(recordName.c_str())) {
        auto record = std::make_shared<const ZL_XmlRecord>(ZL_XmlRecord::fromXml(n));
        for (std::string_view field : t.numbers) {
            double v = 0;
            if (!ZL_XmlRecord::parseNumber(record->text(field), v))
                return fault(t, *record, out.size(), field, notANumber(record->text(field)));
        }
        out.push_back(std::move(record));
    }
    return {};
}

void addAll(ZL_Table<const ZL_XmlRecord>& table, const std::vector<ZL_XmlRecordPtr>& records) {
    for (const ZL_XmlRecordPtr& r : records) table.add(r->id(), r);
}

std::string checkAboveZero(const TableSpec& t, const ZL_XmlRecord& r, size_t index, std::string_view field) {
    int32_t v = qp::toInt32(r.number(field));
    if (v > 0) return {};
    return fault(t, r, index, field, "must be a whole number above 0, is " + quoted(r.text(field)));
}

// The four booster texts of one worker: "all" carries one kind and one
// amount; a list carries one kind and one amount per id.
std::string checkBoosters(const ZL_XmlRecord& r, size_t index) {
    auto ids = ZL_Upgrade::splitBoosterText(r.text("adjacentBoosterBuildingId"));
    auto kinds = ZL_Upgrade::splitBoosterText(r.text("adjacentBoosterName"));
    auto values = ZL_Upgrade::splitBoosterText(r.text("adjacentBoosterValue"));
    const bool all = ids.size() == 1 && ids[0] == "all";
    const size_t expected = all ? 1 : ids.size();
    const std::string per = all ? " for \"all\", which takes one" : " for " + std::to_string(ids.size()) + " ids";
    if (kinds.size() != expected)
        return fault(UPGRADES, r, index, "adjacentBoosterName", std::to_string(kinds.size()) + " kinds" + per);
    if (values.size() != expected)
        return fault(UPGRADES, r, index, "adjacentBoosterValue", std::to_string(values.size()) + " values" + per);
    for (const std::string& v : values) {
        double d = 0;
        if (!ZL_XmlRecord::parseNumber(v, d)) return fault(UPGRADES, r, index, "adjacentBoosterValue", notANumber(v));
    }
    return {};
}

std::string checkUpgrade(const ZL_XmlRecord& r, size_t index) {
    const std::string& pivot = r.text("pivot");
    double x = 0, y = 0;
    if (pivot.find(',') == std::string::npos)
        return fault(UPGRADES, r, index, "pivot", quoted(pivot) + " has no comma between x and y");
    if (!ZL_Upgrade::parsePivot(pivot, x, y))
        return fault(UPGRADES, r, index, "pivot", quoted(pivot) + " is not two numbers");
    if (std::string err = checkBoosters(r, index); !err.empty()) return err;
    if (const ZL_XmlRecord* skills = r.child("skills")) {
        for (const ZL_XmlRecord* skill : skills->children("skill")) {
            if (!ZL_Static::upgradeSkills.contains(skill->text()))
                return fault(UPGRADES, r, index, "skill", quoted(skill->text()) + " names no upgradeSkill record");
            double requirement = 0;
            if (!ZL_XmlRecord::parseNumber(skill->attribute("requirement"), requirement))
                return fault(UPGRADES, r, index, "skill@requirement", notANumber(skill->attribute("requirement")));
        }
    }
    return {};
}

}  // namespace

std::string ZL_Static::initGroundType(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, GROUNDS, records); !err.empty()) return err;
    addAll(groundType, records);
    return {};
}

std::string ZL_Static::initGroundLevels(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, GROUND_LEVELS, records); !err.empty()) return err;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string& ground = records[i]->text("groundId");
        if (!groundType.contains(ground))
            return fault(GROUND_LEVELS, *records[i], i, "groundId", quoted(ground) + " names no ground type");
    }
    addAll(groundLevels, records);
    return {};
}

std::string ZL_Static::initUpgradeSkills(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, UPGRADE_SKILLS, records); !err.empty()) return err;
    addAll(upgradeSkills, records);
    return {};
}

std::string ZL_Static::initActiveSkills(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, ACTIVE_SKILLS, records); !err.empty()) return err;
    for (size_t i = 0; i < records.size(); ++i) {
        const ZL_XmlRecord& r = *records[i];
        // A zero duration would end the skill in the frame it starts; zero taps
        // per second has no tap interval.
        if (std::string err = checkAboveZero(ACTIVE_SKILLS, r, i, "duration"); !err.empty()) return err;
        if (qp::toInt32(r.number("autoClick")) == 1)
            if (std::string err = checkAboveZero(ACTIVE_SKILLS, r, i, "clicksPerSecond"); !err.empty()) return err;
    }
    addAll(activeSkills, records);
    return {};
}

std::string ZL_Static::initUpgrades(const qp::AssetManager& assets) {
    // Workers link skills to active skills, so the links are checked here,
    // where both tables are known.
    for (size_t i = 0; i < upgradeSkills.size(); ++i) {
        const ZL_XmlRecord& s = *upgradeSkills[i];
        const std::string& active = s.text("activeSkill");
        if (!active.empty() && !activeSkills.contains(active))
            return fault(UPGRADE_SKILLS, s, i, "activeSkill", quoted(active) + " names no activeSkill record");
    }
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, UPGRADES, records); !err.empty()) return err;
    for (size_t i = 0; i < records.size(); ++i)
        if (std::string err = checkUpgrade(*records[i], i); !err.empty()) return err;

    // Every record first: a worker boosting "all" walks the whole table.
    upgradeXML.insert(upgradeXML.end(), records.begin(), records.end());
    for (const ZL_XmlRecordPtr& r : records) {
        auto upgrade = std::make_shared<ZL_Upgrade>(r);
        upgrades.add(upgrade->id, upgrade);
    }
    return {};
}

std::string ZL_Static::initCollectibles(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, COLLECTIBLES, records); !err.empty()) return err;
    auto grades = collectibleClass;
    for (const std::string& g : ZL_Collectible::grades) grades[g];
    for (size_t i = 0; i < records.size(); ++i) {
        const ZL_XmlRecord& r = *records[i];
        const std::string& skill = r.text("bonusActiveSkillId");
        if (!skill.empty() && !activeSkills.contains(skill))
            return fault(COLLECTIBLES, r, i, "bonusActiveSkillId", quoted(skill) + " names no activeSkill record");
        // A type outside the seven letters is reachable by id only.
        if (auto it = grades.find(r.text("type")); it != grades.end()) it->second.push_back(records[i]);
    }
    for (const auto& [grade, list] : grades)
        if (list.empty()) return tableFault(COLLECTIBLES, "field \"type\": grade " + quoted(grade) + " has no artifact");
    addAll(collectibles, records);
    collectibleClass = std::move(grades);
    return {};
}

std::string ZL_Static::initAchievements(const qp::AssetManager& assets) {
    std::vector<ZL_XmlRecordPtr> records;
    if (std::string err = readTable(assets, ACHIEVEMENTS, records); !err.empty()) return err;
    achievementXML.insert(achievementXML.end(), records.begin(), records.end());
    return {};
}

std::string ZL_Static::initTables(const qp::AssetManager& assets) {
    // A second start-up in one process (a restarted game in the tests) reads
    // the tables afresh: appended, every worker would be listed twice, and a
    // save of both copies would load the later, locked one over the first.
    clearTables();
    // Levels name ground types; workers need both skill tables and artifacts
    // the active skills.
    for (auto loader : {initGroundType, initGroundLevels, initUpgradeSkills, initActiveSkills, initUpgrades,
                        initCollectibles, initAchievements})
        if (std::string err = loader(assets); !err.empty()) return err;
    return {};
}

void ZL_Static::enqueueTables(qp::AssetManager& assets, const std::string& dir) {
    for (const std::string& name : TABLE_NAMES) assets.enqueueXml(name, dir + "/" + name + ".xml");
}

void ZL_Static::clearTables() {
    groundType.clear();
    groundLevels.clear();
    upgradeSkills.clear();
    activeSkills.clear();
    upgradeXML.clear();
    upgrades.clear();
    collectibles.clear();
    collectibleClass.clear();
    achievementXML.clear();
}
