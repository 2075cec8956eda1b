#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "p_static/ZL_XmlRecord.h"

// One artifact card, built from a `collectible` record: its grade, level and
// experience, and its effects for its level (or a bonus to one active skill).
// Every artifact found is a fresh card built from its record.
class ZL_Collectible {
public:
    // A fresh level-1 card: reset().
    explicit ZL_Collectible(ZL_XmlRecordPtr xml);
    ZL_Collectible(const ZL_Collectible&) = delete;
    ZL_Collectible& operator=(const ZL_Collectible&) = delete;

    // Reads the record: level 1, no experience, level-1 effects, the maximum
    // level and card background of its grade.
    void reset();
    // The current values for the current level: each effect's level-1 value
    // plus its growth per level x (level - 1); the three skill bonuses only
    // for a card that boosts a skill (otherwise they stay 0); then getDesc().
    void calculateVariables();
    // The experience that ends the current level: T + T x m x (level - 1)^2.
    void calculateNextExp();
    // One level up, starting it with no experience (what went past the
    // target is dropped). A card at its maximum level stays there with a
    // full bar: exp and nextExp 1.
    void levelUp();
    // Puts the card at a level (at most its maximum), worth as material what
    // it takes to reach that level's target: T + T x m x (level - 1)^2.
    void changeLevel(double nextLevel);
    // A saved card: its saved level (at most the maximum) and experience
    // within that level, with that level's effects and target. Its worth as
    // material stays initialExp; the save restores collectedExp itself when
    // it kept it. A level or experience that is not a finite number, or a
    // level below 1, counts as a fresh card's.
    void restore(double savedLevel, double savedExp);
    // The record's description text, kept in `desc` and returned.
    const std::string& getDesc();

    // Grade letters, lowest to highest.
    inline static const std::array<std::string, 7> grades = {"F", "E", "D", "C", "B", "A", "S"};
    // Position of a grade letter in `grades`; -1 for anything else.
    static int gradeIndex(const std::string& grade);

    std::string id, idCombine, name, desc, type, textureName;
    std::string bgTextureName;
    int32_t fps = 12;

    // Current values for the current level.
    double dpsIncrease = 0, dpsIncreaseMult = 0, dpcIncrease = 0, dpcIncreaseMult = 0, critChanceClickIncrease = 0,
           goldGainedMult = 0, goldGainedPerClickMult = 0;
    double bonusDuration = 0, bonusCooldown = 0, bonusActiveSkillValue = 0;
    // The active skill this card boosts; "" for none.
    std::string bonusActiveSkillId;

    double level = 1;
    int32_t maxLevel = 0;
    double exp = 0, nextExp = 0;
    double initialExp = 0;
    // What the card is worth as enhance material (not saved).
    double collectedExp = 0;

    const ZL_XmlRecord& xml() const { return *m_xml; }

private:
    // A level-1 value and its growth per level.
    struct Effect {
        double initial = 0, perLevel = 0;
    };

    // T + T x m x (level - 1)^2, multiplied out left to right.
    double experienceTarget(double level) const;
    // The maximum level's full bar.
    void fillBar();

    ZL_XmlRecordPtr m_xml;
    Effect m_dpsIncrease, m_dpsIncreaseMult, m_dpcIncrease, m_dpcIncreaseMult, m_critChanceClickIncrease,
        m_goldGainedMult, m_goldGainedPerClickMult, m_bonusDuration, m_bonusCooldown, m_bonusActiveSkillValue;
    // The record's nextExp (T) and nextExpMult (m): the target of level L is
    // T + T x m x (L - 1)^2.
    double m_nextExpBase = 0, m_nextExpMult = 0;
};
