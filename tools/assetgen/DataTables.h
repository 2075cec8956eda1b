#pragma once
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One record of a data table: the text of each child element, and for a
// worker the skill ids of its <skills> list in order.
struct TableRecord {
    std::map<std::string, std::string> fields;
    std::vector<std::string> skills;

    // "" when the element is missing.
    const std::string& text(const std::string& key) const;
    // 0 when the element is missing, empty or not a number.
    double number(const std::string& key) const;
};

// The game's data tables, read only for the pictures they name: which
// frame families and pictures to draw, and what each stands for (a skill's
// effect, an achievement's goal, an artifact's grade), so that the icons say
// what the records do and follow the tables when they are retuned.
class DataTables {
public:
    DataTables() = default;
    DataTables(const DataTables&) = delete;
    DataTables& operator=(const DataTables&) = delete;

    // Reads upgrades, upgradeSkills, activeSkills, collectibles and
    // achievements from dir. A missing or broken table is left empty and
    // named in *err; the others are still read.
    bool load(const std::string& dir, std::string* err);

    const std::vector<TableRecord>& upgrades() const { return m_upgrades; }
    const std::vector<TableRecord>& upgradeSkills() const { return m_upgradeSkills; }
    const std::vector<TableRecord>& activeSkills() const { return m_activeSkills; }
    const std::vector<TableRecord>& collectibles() const { return m_collectibles; }
    const std::vector<TableRecord>& achievements() const { return m_achievements; }

    // The worker whose skill list names the skill id, and the skill's place
    // in that list; false when no worker names it.
    bool skillOwner(const std::string& skillId, int& workerIndex, int& position) const;
    const TableRecord* activeSkill(const std::string& id) const;

private:
    std::vector<TableRecord> m_upgrades;
    std::vector<TableRecord> m_upgradeSkills;
    std::vector<TableRecord> m_activeSkills;
    std::vector<TableRecord> m_collectibles;
    std::vector<TableRecord> m_achievements;
};

}  // namespace assetgen
