#include "p_upgrades/ZL_Upgrade.h"

#include <algorithm>

#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Numbers.h"

ZL_Upgrade::ZL_Upgrade(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) {
    init();
    reset(false);
}

ZL_Upgrade::~ZL_Upgrade() = default;

std::vector<std::string> ZL_Upgrade::splitBoosterText(const std::string& text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = clean.find(',', start);
        out.push_back(clean.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool ZL_Upgrade::parsePivot(const std::string& text, double& x, double& y) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    double px = 0, py = 0;
    if (!ZL_XmlRecord::parseNumber(std::string_view(text).substr(0, comma), px) ||
        !ZL_XmlRecord::parseNumber(std::string_view(text).substr(comma + 1), py))
        return false;
    x = px;
    y = py;
    return true;
}

void ZL_Upgrade::init() {
    const ZL_XmlRecord& r = *m_xml;
    id = r.text("id");
    name = r.text("name");
    desc = r.text("desc");
    textureName = r.text("textureName");
    pivot = r.text("pivot");
    parsePivot(pivot, pivotX, pivotY);

    level = 0;
    locked = true;
    shown = false;
    dps = r.number("dps");
    dpsMult = r.number("dpsMult");
    dpc = r.number("dpc");
    dpcMult = r.number("dpcMult");
    gps = r.number("gps");
    gpsMult = r.number("gpsMult");
    goldGainedMult = r.number("goldGainedMult");
    bonusGoldAfter = r.number("bonusGoldAfter");
    bonusGoldAfterMult = r.number("bonusGoldAfterMult");
    initialPrice = r.number("initialPrice");
    priceMult = r.number("priceMult");
    buildingPrice = r.number("buildingPrice");
    buildingPriceMult = r.number("buildingPriceMult");
    treasureChance = r.number("treasureChance");
    activeTime = r.number("activeTime");
    activeTimeMult = r.number("activeTimeMult");
    activeTimeMax = r.number("activeTimeMax");
    adjacentBoosterBuildingId = r.text("adjacentBoosterBuildingId");
    adjacentBoosterBuildingExceptId = r.text("adjacentBoosterBuildingExceptId");
    adjacentBoosterName = r.text("adjacentBoosterName");
    adjacentBoosterValue = r.text("adjacentBoosterValue");

    initAdjacentBuildingId();
    if (skills.empty()) initSkills();
    maxNumOfBuilding = 1;
}

void ZL_Upgrade::initAdjacentBuildingId() {
    m_exceptionIds = splitBoosterText(adjacentBoosterBuildingExceptId);
    if (!isAnException(id)) m_exceptionIds.push_back(id);

    buildingBoosterId.clear();
    buildingBoosterName.clear();
    buildingBoosterValue.clear();
    std::vector<std::string> ids = splitBoosterText(adjacentBoosterBuildingId);
    std::vector<std::string> kinds = splitBoosterText(adjacentBoosterName);
    std::vector<std::string> values = splitBoosterText(adjacentBoosterValue);
    auto valueAt = [&values](size_t i) {
        double v = 0;
        return i < values.size() && ZL_XmlRecord::parseNumber(values[i], v) ? v : 0.0;
    };

    if (ids.size() == 1 && ids[0] == "all") {
        // One kind and one amount for every other worker of the table; the
        // exceptions (and so the worker itself) are left out.
        const std::string kind = kinds.empty() ? std::string() : kinds[0];
        const double value = valueAt(0);
        for (const ZL_XmlRecordPtr& other : ZL_Static::upgradeXML) {
            const std::string& otherId = other->id();
            if (isAnException(otherId)) continue;
            buildingBoosterId.push_back(otherId);
            buildingBoosterName.push_back(kind);
            buildingBoosterValue.push_back(value);
        }
        return;
    }
    // Matched by position; the start-up checks make the three lists equal in
    // length. An empty text is one empty entry, which matches no worker.
    for (size_t i = 0; i < ids.size(); ++i) {
        buildingBoosterId.push_back(ids[i]);
        buildingBoosterName.push_back(i < kinds.size() ? kinds[i] : std::string());
        buildingBoosterValue.push_back(valueAt(i));
    }
}

bool ZL_Upgrade::isAnException(const std::string& upgradeId) const {
    return std::find(m_exceptionIds.begin(), m_exceptionIds.end(), upgradeId) != m_exceptionIds.end();
}

void ZL_Upgrade::initSkills() {
    const ZL_XmlRecord* list = m_xml->child("skills");
    if (!list) return;
    for (const ZL_XmlRecord* element : list->children("skill")) {
        // The start-up checks guarantee the records; a miss is skipped, not a crash.
        ZL_XmlRecordPtr skillXml = ZL_Static::upgradeSkills.find(element->text());
        if (!skillXml) continue;
        auto skill = std::make_shared<ZL_UpgradeSkill>(skillXml);
        skill->locked = true;
        double requirement = 0;
        ZL_XmlRecord::parseNumber(element->attribute("requirement"), requirement);
        skill->requirement = qp::toInt32(requirement);
        skill->setUpgrade(this);
        skills.push_back(skill);

        if (skill->activeSkillName.empty()) continue;
        ZL_XmlRecordPtr activeXml = ZL_Static::activeSkills.find(skill->activeSkillName);
        if (!activeXml) continue;
        auto active = std::make_shared<ZL_ActiveSkill>(activeXml);
        skill->activeSkill = active;
        activeSkills.push_back(active);
        ZL_Status::saveActiveSkill(active);
    }
}

void ZL_Upgrade::reset(bool newGamePlus) {
    if (!newGamePlus) {
        statsMultiplier = 0;
        boostLevel = 0;
    }
    allDPSMult = 0;
    allDPCMult = 0;
    allDPCMultByDPS = 0;
    critChanceClick = 0;
    level = 0;
    numOfBuilding = 0;
    shown = false;
    locked = true;
    for (const auto& skill : skills) {
        skill->locked = true;
        if (skill->activeSkill) skill->activeSkill->reset();
    }
}
