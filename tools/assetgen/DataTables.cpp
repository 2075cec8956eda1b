/*
 * Reads XML tables into records of trimmed strings and answers lookups by scanning them in file
 * order. load fills each vector through readTable, and numbers are parsed from the text on every
 * request. Pointers and references into the vectors do not outlive the next load.
 */
#include "assetgen/DataTables.h"

#include <cstdlib>

#include <pugixml.hpp>

namespace assetgen {

namespace {

std::string trimmed(const char* s) {
    std::string t = s;
    const auto b = t.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return t.substr(b, t.find_last_not_of(" \t\r\n") - b + 1);
}

bool readTable(const std::string& dir, const char* name, const char* record, std::vector<TableRecord>& out,
               std::string* err) {
    // Cleared before parsing, so a failed reload leaves the table empty, not stale.
    out.clear();
    pugi::xml_document doc;
    const std::string path = dir + "/" + name + ".xml";
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        if (err) *err += path + ": " + parsed.description() + "\n";
        return false;
    }
    for (pugi::xml_node rec : doc.child(name).children(record)) {
        TableRecord r;
        for (pugi::xml_node field : rec.children()) {
            if (field.type() != pugi::node_element) continue;
            if (std::string(field.name()) == "skills") {
                for (pugi::xml_node skill : field.children("skill")) r.skills.push_back(trimmed(skill.text().get()));
            } else {
                // A repeated element overwrites the earlier one, whereas ids from repeated skills
                // lists add up.
                r.fields[field.name()] = trimmed(field.text().get());
            }
        }
        out.push_back(std::move(r));
    }
    return true;
}

}  // namespace

const std::string& TableRecord::text(const std::string& key) const {
    static const std::string empty;
    const auto it = fields.find(key);
    return it == fields.end() ? empty : it->second;
}

double TableRecord::number(const std::string& key) const {
    const std::string& t = text(key);
    if (t.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must parse: "12" gives 12, but "12px" gives 0.
    return end && *end == '\0' ? v : 0;
}

bool DataTables::load(const std::string& dir, std::string* err) {
    bool ok = readTable(dir, "upgrades", "upgrade", m_upgrades, err);
    // The &= still makes the call after a failure; && would skip the remaining tables.
    ok &= readTable(dir, "upgradeSkills", "upgradeSkill", m_upgradeSkills, err);
    ok &= readTable(dir, "activeSkills", "activeSkill", m_activeSkills, err);
    ok &= readTable(dir, "collectibles", "collectible", m_collectibles, err);
    ok &= readTable(dir, "achievements", "achievement", m_achievements, err);
    return ok;
}

// The first worker naming the skill wins; on false, both outputs keep their old values.
bool DataTables::skillOwner(const std::string& skillId, int& workerIndex, int& position) const {
    for (size_t w = 0; w < m_upgrades.size(); ++w) {
        const auto& skills = m_upgrades[w].skills;
        for (size_t s = 0; s < skills.size(); ++s) {
            if (skills[s] == skillId) {
                workerIndex = int(w);
                position = int(s);
                return true;
            }
        }
    }
    return false;
}

const TableRecord* DataTables::activeSkill(const std::string& id) const {
    for (const TableRecord& r : m_activeSkills)
        if (r.text("id") == id) return &r;
    return nullptr;
}

}  // namespace assetgen
