/*
 * Keeps one card's level, experience and the effect values that follow from its level. A reset
 * reads the record and puts the card at level 1; levelUp, changeLevel and restore then set the
 * level, hold it to maxLevel and have the values recomputed. Each effect is its initial value plus
 * a fixed amount per level above the first, worked out afresh from the record's numbers, so
 * repeated recalculation does not add up. At the highest level the experience bar is pinned to
 * full.
 */
#include "p_initclass/ZL_Collectible.h"

#include <algorithm>
#include <cmath>

// The record must not be null: reset dereferences it at once, and getDesc reads it again later.
ZL_Collectible::ZL_Collectible(ZL_XmlRecordPtr xml) : m_xml(std::move(xml)) { reset(); }

// The position in grades is the rank that reset turns into maxLevel, so reordering that table
// changes the level caps. An unknown letter gives -1.
int ZL_Collectible::gradeIndex(const std::string& grade) {
    for (size_t i = 0; i < grades.size(); ++i)
        if (grades[i] == grade) return static_cast<int>(i);
    return -1;
}

void ZL_Collectible::reset() {
    const ZL_XmlRecord& r = *m_xml;
    id = r.text("id");
    idCombine = r.text("idCombine");
    name = r.text("name");
    desc = r.text("desc");
    type = r.text("type");
    textureName = r.text("textureName");
    bonusActiveSkillId = r.text("bonusActiveSkillId");

    auto effect = [&r](const char* initial, const char* perLevel) {
        return Effect{r.number(initial), r.number(perLevel)};
    };
    m_dpsIncrease = effect("dpsIncrease", "dpsIncreasePerLevel");
    m_dpsIncreaseMult = effect("dpsIncreaseMult", "dpsIncreaseMultPerLevel");
    m_dpcIncrease = effect("dpcIncrease", "dpcIncreasePerLevel");
    m_dpcIncreaseMult = effect("dpcIncreaseMult", "dpcIncreaseMultPerLevel");
    m_critChanceClickIncrease = effect("critChanceClickIncrease", "critChanceClickIncreasePerLevel");
    m_goldGainedMult = effect("goldGainedMult", "goldGainedMultPerLevel");
    // The record's per-level field names follow no single pattern (some have "Increase" before
    // "PerLevel"), so both names are spelled out for each effect.
    m_goldGainedPerClickMult = effect("goldGainedPerClickMult", "goldGainedPerClickMultIncreasePerLevel");
    m_bonusDuration = effect("bonusInitialDuration", "bonusDurationIncreasePerLevel");
    m_bonusCooldown = effect("bonusInitialCooldown", "bonusCooldownIncreasePerLevel");
    m_bonusActiveSkillValue = effect("bonusInitialActiveSkillValue", "bonusActiveSkillValueIncreasePerLevel");
    initialExp = r.number("initialExp");
    m_nextExpBase = r.number("nextExp");
    m_nextExpMult = r.number("nextExpMult");

    level = 1;
    exp = 0;
    collectedExp = initialExp;
    // Equals experienceTarget(1), whose growth term is zero at level 1.
    nextExp = m_nextExpBase;
    dpsIncrease = m_dpsIncrease.initial;
    dpsIncreaseMult = m_dpsIncreaseMult.initial;
    dpcIncrease = m_dpcIncrease.initial;
    dpcIncreaseMult = m_dpcIncreaseMult.initial;
    critChanceClickIncrease = m_critChanceClickIncrease.initial;
    goldGainedMult = m_goldGainedMult.initial;
    goldGainedPerClickMult = m_goldGainedPerClickMult.initial;
    // A card without a boosted skill gives no skill bonus, whatever its record says.
    const bool boostsSkill = !bonusActiveSkillId.empty();
    bonusDuration = boostsSkill ? m_bonusDuration.initial : 0;
    bonusCooldown = boostsSkill ? m_bonusCooldown.initial : 0;
    bonusActiveSkillValue = boostsSkill ? m_bonusActiveSkillValue.initial : 0;

    // A letter outside the seven is a table fault the start-up lets through
    // (such a card is reachable by id only); it levels like the lowest grade
    // rather than having no level at all.
    const int grade = std::max(gradeIndex(type), 0);
    // The lowest grade, index 0, stops at level 5, and index 6 at 35. An unknown letter counts as
    // index 0.
    maxLevel = 5 * (grade + 1);
    bgTextureName = "bg_Card" + type;
}

void ZL_Collectible::calculateVariables() {
    // Level 1 carries the plain initial value: with initial 10 and 2 per level, level 4 gives 10 +
    // 2 * 3 = 16.
    const double steps = level - 1;
    auto at = [steps](const Effect& e) { return e.initial + e.perLevel * steps; };
    dpsIncrease = at(m_dpsIncrease);
    dpsIncreaseMult = at(m_dpsIncreaseMult);
    dpcIncrease = at(m_dpcIncrease);
    dpcIncreaseMult = at(m_dpcIncreaseMult);
    critChanceClickIncrease = at(m_critChanceClickIncrease);
    goldGainedMult = at(m_goldGainedMult);
    goldGainedPerClickMult = at(m_goldGainedPerClickMult);
    // Without a boosted skill the three values keep the zeros that reset gave them.
    if (!bonusActiveSkillId.empty()) {
        bonusDuration = at(m_bonusDuration);
        bonusCooldown = at(m_bonusCooldown);
        bonusActiveSkillValue = at(m_bonusActiveSkillValue);
    }
    getDesc();
}

double ZL_Collectible::experienceTarget(double level) const {
    // Grows with the square of the levels gained: base 100 and multiplier 0.5 give 100 at level 1,
    // 150 at level 2 and 300 at level 3. The parameter hides the member of the same name.
    return m_nextExpBase + m_nextExpBase * m_nextExpMult * (level - 1) * (level - 1);
}

void ZL_Collectible::calculateNextExp() { nextExp = experienceTarget(level); }

// Makes exp / nextExp equal 1. At the highest level these two are therefore not real experience
// amounts.
void ZL_Collectible::fillBar() {
    exp = 1;
    nextExp = 1;
}

void ZL_Collectible::levelUp() {
    if (level < maxLevel) {
        level += 1;
        exp = 0;
        calculateVariables();
        calculateNextExp();
    }
    // Not an else: a step from 4 to 5 with maxLevel 5 runs both blocks, and this one replaces the
    // fresh target with the full bar. A call at the highest level changes no level.
    if (level >= maxLevel) {
        level = maxLevel;
        calculateVariables();
        fillBar();
    }
}

void ZL_Collectible::changeLevel(double nextLevel) {
    if (nextLevel < maxLevel) {
        level = nextLevel;
        collectedExp = experienceTarget(level);
        exp = 0;
        calculateVariables();
        calculateNextExp();
    } else {
        // Any request at or beyond the cap lands here, so asking for 12 with maxLevel 5 gives
        // level 5.
        level = maxLevel;
        collectedExp = experienceTarget(level);
        calculateVariables();
        fillBar();
    }
}

void ZL_Collectible::restore(double savedLevel, double savedExp) {
    // A damaged save must not put NaN into the stash's sort or the totals.
    const bool levelValid = std::isfinite(savedLevel) && savedLevel >= 1;
    level = levelValid ? std::min<double>(savedLevel, maxLevel) : 1;
    // Experience saved with an unusable level is dropped too, as it would belong to an unknown
    // level.
    exp = levelValid && std::isfinite(savedExp) ? savedExp : 0;
    calculateVariables();
    calculateNextExp();
    // Must come after calculateNextExp, which would otherwise overwrite the pinned target.
    if (level >= maxLevel) fillBar();
}

// Overwrites desc from the record, so text assigned to it elsewhere lasts until the next
// recalculation. The returned reference is to the member, not to a copy.
const std::string& ZL_Collectible::getDesc() {
    desc = m_xml->text("desc");
    return desc;
}
