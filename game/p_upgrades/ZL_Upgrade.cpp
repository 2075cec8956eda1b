/*
 * Turns one worker's record into damage, gold and time figures and into prices, and carries out
 * its gold purchases. Construction reads the record, builds the neighbour boost lists and the
 * skills, then locks everything through reset. After that the figures are worked out on demand
 * from level, statsMultiplier and the unlocked skills. The damage formulas take the game-wide
 * bonuses from ZL_Status but leave this worker's own sums in members, so those totals have to be
 * current before damage is asked for. Purchases take their gold from ZL_Status and change nothing
 * on the worker except its lock and level.
 */
#include "p_upgrades/ZL_Upgrade.h"

#include <algorithm>
#include <cmath>

#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Numbers.h"

ZL_Upgrade::ZL_Upgrade(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) {
    init();
    // Has to follow init, because it walks the skills that init has just built.
    reset(false);
}

ZL_Upgrade::~ZL_Upgrade() = default;

// Each comma closes an entry, so n commas give n + 1 entries: "u1, u2," becomes "u1", "u2" and an
// empty third. Empty entries are kept because the booster lists are matched by position, and
// dropping one would shift those after it.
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

// Both parts are parsed into locals first, so x and y are written only on success. init ignores
// the result and relies on this: an unusable text leaves pivotX and pivotY at 0.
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

    // Works from id and the booster texts, so it must come after they are read.
    initAdjacentBuildingId();
    // initSkills appends, so running it over a filled list would give the worker each skill twice.
    if (skills.empty()) initSkills();
    maxNumOfBuilding = 1;
}

// Builds three lists that must stay equal in length, since one index reads all of them. They are
// cleared first, so a second run replaces the entries. The exceptions matter only for the "all"
// form; ids written out one by one are taken as they stand.
void ZL_Upgrade::initAdjacentBuildingId() {
    m_exceptionIds = splitBoosterText(adjacentBoosterBuildingExceptId);
    if (!isAnException(id)) m_exceptionIds.push_back(id);

    buildingBoosterId.clear();
    buildingBoosterName.clear();
    buildingBoosterValue.clear();
    std::vector<std::string> ids = splitBoosterText(adjacentBoosterBuildingId);
    std::vector<std::string> kinds = splitBoosterText(adjacentBoosterName);
    std::vector<std::string> values = splitBoosterText(adjacentBoosterValue);
    // A missing or unreadable amount counts as 0, so its neighbour keeps an entry but gains
    // nothing.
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
        // With ids "u2,u3", kinds "k1,k2" and values "0.1,0.2", index 1 gives u3 0.2 of k2.
        buildingBoosterId.push_back(ids[i]);
        buildingBoosterName.push_back(i < kinds.size() ? kinds[i] : std::string());
        buildingBoosterValue.push_back(valueAt(i));
    }
}

bool ZL_Upgrade::isAnException(const std::string& upgradeId) const {
    return std::find(m_exceptionIds.begin(), m_exceptionIds.end(), upgradeId) != m_exceptionIds.end();
}

// Keeps the order of the record's elements. That order counts, because the damage formulas apply
// flat and relative bonuses skill by skill.
void ZL_Upgrade::initSkills() {
    const ZL_XmlRecord* list = m_xml->child("skills");
    if (!list) return;
    for (const ZL_XmlRecord* element : list->children("skill")) {
        // The start-up checks guarantee the records; a miss is skipped, not a crash.
        ZL_XmlRecordPtr skillXml = ZL_Static::upgradeSkills.find(element->text());
        if (!skillXml) continue;
        auto skill = std::make_shared<ZL_UpgradeSkill>(skillXml);
        skill->locked = true;
        // The required level comes from the worker's own element, not from the skill's record.
        double requirement = 0;
        ZL_XmlRecord::parseNumber(element->attribute("requirement"), requirement);
        skill->requirement = qp::toInt32(requirement);
        skill->setUpgrade(this);
        skills.push_back(skill);

        // The skill is already in the list here, so one without an active skill still works as a
        // passive bonus.
        if (skill->activeSkillName.empty()) continue;
        ZL_XmlRecordPtr activeXml = ZL_Static::activeSkills.find(skill->activeSkillName);
        if (!activeXml) continue;
        auto active = std::make_shared<ZL_ActiveSkill>(activeXml);
        // The skill and activeSkills share one object, so unlocking it through the skill shows in
        // the worker's list too.
        skill->activeSkill = active;
        activeSkills.push_back(active);
        ZL_Status::saveActiveSkill(active);
    }
}

// The skill objects stay and are only locked again, so pointers to them remain good while bought
// bonuses drop out of the figures. statsMultiplier and boostLevel are cleared or kept together.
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

// Written out term by term, left to right, as the economy was tuned: a
// reordered or fused (multiply-add) expression shifts the floored prices by
// one in places, so keep the order and do not enable FP contraction.

double ZL_Upgrade::calculateDPS(double offsetLevel) {
    // Level 3 gives L = 2, so dps 10 with dpsMult 0.5 starts at 20. At level 0 with offset 0, L is
    // -1 and the result falls below the base, which is why a locked worker is shown with offset 1.
    const double L = level + offsetLevel - 1;
    double x = dps + dps * dpsMult * L;
    x = x + x * statsMultiplier;
    allDPSMult = 0;
    for (const auto& skill : skills) {
        if (skill->locked) continue;
        // Within a skill the flat bonus comes before the relative one: 20 with +5 and +50% gives
        // 37.5, where the other order would give 35. Later skills build on that result.
        if (skill->dpsIncrease > 0) x = x + skill->dpsIncrease;
        if (skill->dpsIncreaseMult > 0) x = x + skill->dpsIncreaseMult * x;
        if (skill->dpsIncreaseMultAll > 0) allDPSMult += skill->dpsIncreaseMultAll;
    }
    // ZL_Status::allDPSMult is the game-wide total, not the member summed in the loop. The
    // member's new value does not affect this result.
    x = x + x * ZL_Status::allDPSMult;
    return x;
}

double ZL_Upgrade::calculateDPC(double offsetLevel) {
    const double L = level + offsetLevel - 1;
    double x = dpc + dpc * dpcMult * L;
    x = x + x * statsMultiplier;
    allDPCMult = 0;
    allDPCMultByDPS = 0;
    for (const auto& skill : skills) {
        if (skill->locked) continue;
        if (skill->dpcIncrease > 0) x = x + skill->dpcIncrease;
        // Only collected, not applied to x. Whoever needs the share taken from damage per second
        // reads allDPCMultByDPS after the call.
        if (skill->dpcIncreaseMultByDps > 0) allDPCMultByDPS += skill->dpcIncreaseMultByDps;
        if (skill->dpcIncreaseMult > 0) x = x + skill->dpcIncreaseMult * x;
    }
    x = x + x * ZL_Status::allDPCMult;
    return x;
}

double ZL_Upgrade::calculateGoldGainedMult(double offsetLevel) const {
    // Whole levels only, unlike the damage figures.
    const double Li = static_cast<double>(qp::toInt32(level + offsetLevel)) - 1;
    // Comes to goldGainedMult times the whole level: 0.02 at level 5 gives 0.1, before the boost.
    double g = goldGainedMult + goldGainedMult * Li;
    g = g + g * statsMultiplier;
    return g;
}

double ZL_Upgrade::calculateGPS(double offsetLevel) {
    const double L = level + offsetLevel - 1;
    double x = gps + gps * gpsMult * L;
    // The boost counts twice here, once directly and once inside the gold-gained fraction. At
    // level 1 with gps 10, goldGainedMult 0.1 and statsMultiplier 1, x becomes 20, the fraction
    // 0.2 and the result 24.
    x = x + x * statsMultiplier;
    x = x + x * calculateGoldGainedMult(offsetLevel);
    return x;
}

double ZL_Upgrade::calculateBonusAfter(double offsetLevel) const {
    const double Li = static_cast<double>(qp::toInt32(level + offsetLevel)) - 1;
    // At level 3, a base of 100 with bonusGoldAfterMult 0.5 gives 200. A gold-gained fraction of
    // 0.3 then makes it 260.
    double b = bonusGoldAfter + bonusGoldAfter * bonusGoldAfterMult * Li;
    b = b + b * calculateGoldGainedMult(offsetLevel);
    return b;
}

double ZL_Upgrade::calculateActiveTime(double offsetLevel) const {
    const double Li = static_cast<double>(qp::toInt32(level + offsetLevel)) - 1;
    // For example, 60000 ms with activeTimeMult 0.5 is 90000 at level 2. A cap of 80000 cuts that,
    // and a statsMultiplier of 0.25 then brings it to 100000.
    double t = std::floor(activeTime + activeTime * activeTimeMult * Li);
    if (activeTimeMax > 0 && t > activeTimeMax) t = activeTimeMax;
    // The boost comes after the cap, and the result is not floored again.
    t = t + t * statsMultiplier;
    return t;
}

double ZL_Upgrade::calculateTreasureChance(double) const {
    double chance = treasureChance;
    for (const auto& skill : skills)
        if (!skill->locked && skill->treasureChance > 0) chance += skill->treasureChance;
    return chance;
}

void ZL_Upgrade::calculateCrit() {
    // Cleared first, so repeated calls do not pile up the same bonuses.
    critChanceClick = 0;
    for (const auto& skill : skills)
        if (!skill->locked && skill->critChanceClickIncrease > 0) critChanceClick += skill->critChanceClickIncrease;
}

ZL_Upgrade::Figures ZL_Upgrade::calculateFigures() {
    // Each figure and each sum takes its terms in the order its own formula
    // above does; only the walks over the skills are shared.
    const double offsetLevel = 0;
    // Must stay in step with calculateDPS, calculateDPC and calculateCrit: a term added to one of
    // them belongs here at the same place, or the two ways of asking give different numbers. One
    // walk can serve both figures because c and s never feed each other.
    const double L = level + offsetLevel - 1;
    double c = dpc + dpc * dpcMult * L;
    c = c + c * statsMultiplier;
    double s = dps + dps * dpsMult * L;
    s = s + s * statsMultiplier;
    critChanceClick = 0;
    allDPCMult = 0;
    allDPCMultByDPS = 0;
    allDPSMult = 0;
    for (const auto& skill : skills) {
        const ZL_UpgradeSkill& k = *skill;
        if (k.locked) continue;
        if (k.critChanceClickIncrease > 0) critChanceClick += k.critChanceClickIncrease;
        if (k.dpcIncrease > 0) c = c + k.dpcIncrease;
        if (k.dpcIncreaseMultByDps > 0) allDPCMultByDPS += k.dpcIncreaseMultByDps;
        if (k.dpcIncreaseMult > 0) c = c + k.dpcIncreaseMult * c;
        if (k.dpsIncrease > 0) s = s + k.dpsIncrease;
        if (k.dpsIncreaseMult > 0) s = s + k.dpsIncreaseMult * s;
        if (k.dpsIncreaseMultAll > 0) allDPSMult += k.dpsIncreaseMultAll;
    }
    c = c + c * ZL_Status::allDPCMult;
    s = s + s * ZL_Status::allDPSMult;
    return {c, s};
}

double ZL_Upgrade::calculatePrice(double offsetLevel) const {
    // The growth is quadratic in the level. With P = 10 and m = 0.1, level 2 costs (10 + 4) * 3 =
    // 42, while level 0 leaves just 3P as the unlock price.
    const double P = initialPrice, m = priceMult, v = level + offsetLevel;
    return std::floor((P + P * m * v * v) * 3);
}

// Each bulk price is the closed form of the sum of 3(P + P m k^2) over the
// next n levels k = v .. v + n - 1: n, 2v times the sum of 0..n-1, and the
// sum of the squares of 0..n-1.
double ZL_Upgrade::calculatePrice10() const {
    // With P = 10, m = 0.1 and v = 2 the bracket is 40 + 180 + 285 = 505, the sum of the squares
    // of 2 to 11, and the price is (100 + 505) * 3 = 1815.
    const double P = initialPrice, m = priceMult, v = level;
    return (10 * P + P * m * (10 * v * v + 90 * v + 285)) * 3;
}

double ZL_Upgrade::calculatePrice100() const {
    const double P = initialPrice, m = priceMult, v = level;
    return (100 * P + P * m * (100 * v * v + 9900 * v + 328350)) * 3;
}

double ZL_Upgrade::calculatePrice1000() const {
    const double P = initialPrice, m = priceMult, v = level;
    return (1000 * P + P * m * (1000 * v * v + 999000 * v + 332833500)) * 3;
}

double ZL_Upgrade::calculateBuildPrice(double offsetLevel) const {
    const double B = buildingPrice, bm = buildingPriceMult, v = level + offsetLevel;
    return std::floor((B + B * bm * v * v) * 3);
}

// Goes hand in hand with purchaseLevels: both must treat a locked worker and an unknown multiple
// as a single level, or the price would not fit the levels sold.
double ZL_Upgrade::purchasePrice(int32_t multiple) const {
    if (locked) return calculatePrice();
    switch (multiple) {
        case 1: return calculatePrice10();
        case 2: return calculatePrice100();
        case 3: return calculatePrice1000();
        default: return calculatePrice();
    }
}

int32_t ZL_Upgrade::purchaseLevels(int32_t multiple) const {
    if (locked) return 1;
    static constexpr int32_t LEVELS[MULTIPLES] = {1, 10, 100, 1000};
    return multiple >= 0 && multiple < MULTIPLES ? LEVELS[multiple] : 1;
}

bool ZL_Upgrade::buyLevels(int32_t multiple) {
    const double p = purchasePrice(multiple);
    // A NaN price fails the comparison by itself. The finite test also turns away an infinite
    // price, which infinite gold would otherwise cover.
    if (!(std::isfinite(p) && ZL_Status::gold() >= p)) return false;
    // Read before the lock is cleared, because purchaseLevels depends on it: a locked worker
    // bought with multiple 2 gets 1 level, but would get 100 once unlocked.
    const int32_t n = purchaseLevels(multiple);
    ZL_Status::goldDecrease(p);
    locked = false;
    level += n;
    return true;
}

// A maximum of 0 or less means no limit. Without the first test, 0 >= 0 would report an unplaced
// worker as built.
bool ZL_Upgrade::built() const { return maxNumOfBuilding > 0 && numOfBuilding >= maxNumOfBuilding; }

// Does not raise numOfBuilding, so a second call before the caller has placed the worker would pay
// again.
bool ZL_Upgrade::payBuild() {
    const double b = calculateBuildPrice();
    if (locked || built() || !(std::isfinite(b) && ZL_Status::gold() >= b)) return false;
    ZL_Status::goldDecrease(b);
    return true;
}

// The bulk prices are sums of 2k + 1 over the levels bought. From boostLevel 3, ten levels cost 20
// * 3 + 100 = 160, the same as 13 squared minus 3 squared.
double ZL_Upgrade::calculateBoostPrice() const { return 2 * boostLevel + 1; }
double ZL_Upgrade::calculateBoostPrice10() const { return 20 * boostLevel + 100; }
double ZL_Upgrade::calculateBoostPrice100() const { return 200 * boostLevel + 10000; }
double ZL_Upgrade::calculateBoostPrice1000() const { return 2000 * boostLevel + 1000000; }

double ZL_Upgrade::boostPriceFor(int32_t buyMethod) const {
    switch (buyMethod) {
        case 1: return calculateBoostPrice10();
        case 2: return calculateBoostPrice100();
        case 3: return calculateBoostPrice1000();
        default: return calculateBoostPrice();
    }
}

// Pairs with boostPriceFor, including the fallback to one level for an unknown buy method.
int32_t ZL_Upgrade::boostLevelsFor(int32_t buyMethod) {
    static constexpr int32_t LEVELS[] = {1, 10, 100, 1000};
    return buyMethod >= 0 && buyMethod < 4 ? LEVELS[buyMethod] : 1;
}
