// Artifact cards: grades and their maximum levels, experience targets,
// levelling up, cards put at a level, saved cards restored, and the
// per-level effects and skill bonuses.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_initclass/ZL_Collectible.h"
#include "p_static/ZL_XmlRecord.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Makes a card from the named fields alone. A field left out keeps the card's own default, which
// the tests use for effects that must stay at zero.
std::shared_ptr<ZL_Collectible> card(const Fields& fields) {
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    for (const auto& [name, value] : fields) record->addChild(ZL_XmlRecord(name, value));
    return std::make_shared<ZL_Collectible>(record);
}

// Takes the base by value, so the shared tables stay unchanged. A field in changes replaces the
// one of that name or is added.
Fields with(Fields base, const Fields& changes) {
    for (const auto& [k, v] : changes) base[k] = v;
    return base;
}

// The first rows of the shipped table.
const Fields CF1 = {{"id", "cf1"},         {"idCombine", "cf2"},    {"name", "Rusty Pickaxe"},
                    {"desc", "Digs."},     {"type", "F"},           {"textureName", "cardPickaxe01"},
                    {"initialExp", "20"},  {"nextExp", "50"},       {"nextExpMult", "0.2"},
                    {"dpcIncrease", "10"}, {"dpcIncreasePerLevel", "5"}};
// Built from CF1, which therefore has to be defined above it: constants in one source file are
// initialized in the order they are written.
const Fields CF2 = with(CF1, {{"id", "cf2"},
                              {"idCombine", "cf3"},
                              {"type", "E"},
                              {"initialExp", "60"},
                              {"nextExp", "150"},
                              {"nextExpMult", "0.25"},
                              {"dpcIncrease", "60"},
                              {"dpcIncreasePerLevel", "25"}});

TEST(Collectible, FreshCardIsLevelOneOfItsGrade) {
    auto c = card(CF1);
    EXPECT_EQ(c->id, "cf1");
    EXPECT_EQ(c->idCombine, "cf2");
    EXPECT_EQ(c->type, "F");
    EXPECT_EQ(c->bgTextureName, "bg_CardF");
    EXPECT_EQ(c->fps, 12);
    EXPECT_EQ(c->level, 1);
    EXPECT_EQ(c->exp, 0);
    EXPECT_EQ(c->nextExp, 50);
    EXPECT_EQ(c->collectedExp, 20) << "worth its initialExp as material";
    EXPECT_EQ(c->dpcIncrease, 10);
    EXPECT_EQ(c->getDesc(), "Digs.");
}

// maxLevel = 5 x (grade index + 1); each grade's card backing.
TEST(Collectible, GradeSetsMaximumLevelAndCardBack) {
    const std::pair<const char*, int> grades[] = {{"F", 5},  {"E", 10}, {"D", 15}, {"C", 20},
                                                  {"B", 25}, {"A", 30}, {"S", 35}};
    ASSERT_EQ(ZL_Collectible::grades.size(), 7u);
    int index = 0;
    for (const auto& [grade, maxLevel] : grades) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(ZL_Collectible::grades[static_cast<size_t>(index)], grade);
        // The index moves on inside this check, after the line above has used it, so each grade is
        // tested against its own place from F = 0 to S = 6.
        EXPECT_EQ(ZL_Collectible::gradeIndex(grade), index++);
        auto c = card(with(CF1, {{"type", grade}}));
        EXPECT_EQ(c->maxLevel, maxLevel);
        EXPECT_EQ(c->bgTextureName, std::string("bg_Card") + grade);
        // Levelled all the way, it stops at its maximum.
        for (int i = 0; i < 50; ++i) c->levelUp();
        EXPECT_EQ(c->level, maxLevel);
    }
    // The formula would give an unknown letter 5 x (-1 + 1) = 0 levels, so the card has to treat
    // the -1 as a case of its own.
    EXPECT_EQ(ZL_Collectible::gradeIndex("X"), -1);
    EXPECT_EQ(card(with(CF1, {{"type", "X"}}))->maxLevel, 5) << "an unknown letter levels like the lowest grade";
}

// Targets T + T x m x (level - 1)^2 and the level's effects, one level up at
// a time; at the maximum level a full bar of 1 / 1.
TEST(Collectible, LevellingFollowsTheTargetsAndEffects) {
    // What the card must show on reaching each level. The first row is the fresh card, before any
    // level up.
    struct Row {
        double level, nextExp, exp, dpcIncrease;
    };
    struct Case {
        const char* id;
        Fields record;
        std::vector<Row> rows;
    };
    // For cf1 at level 3 the target is 50 + 50 x 0.2 x 4 = 90 and the effect 10 + 2 x 5 = 20. cf1
    // ends at level 5 with a full bar, while cf2 of grade E goes on past it.
    const Case cases[] = {
        {"cf1",
         CF1,
         {{1, 50, 0, 10}, {2, 60, 0, 15}, {3, 90, 0, 20}, {4, 140, 0, 25}, {5, 1, 1, 30}}},
        {"cf2",
         CF2,
         {{1, 150, 0, 60}, {2, 187.5, 0, 85}, {3, 300, 0, 110}, {4, 487.5, 0, 135}, {5, 750, 0, 160}, {6, 1087.5, 0, 185}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto a = card(c.record);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            SCOPED_TRACE("level " + std::to_string(i + 1));
            if (i > 0) {
                a->exp = a->nextExp + 7;  // experience beyond the target is dropped
                a->levelUp();
            }
            EXPECT_EQ(a->level, r.level);
            EXPECT_EQ(a->nextExp, r.nextExp);
            EXPECT_EQ(a->exp, r.exp);
            EXPECT_EQ(a->dpcIncrease, r.dpcIncrease);
        }
    }
}

// A fresh cf1 needs 50 + 60 + 90 + 140 = 340 experience, poured the way
// enhancing does: into exp and collectedExp, a level up whenever the bar fills.
TEST(Collectible, ThreeHundredFortyExperienceTakesAFreshCf1ToItsMaximum) {
    auto a = card(CF1);
    // All four targets are multiples of 10, so each bar fills exactly and no experience is lost.
    // With larger steps the surplus would be dropped at a level up and 340 would not be enough.
    for (int poured = 0; poured < 340; poured += 10) {
        ASSERT_LT(a->level, 5) << "after " << poured;
        a->exp += 10;
        a->collectedExp += 10;
        // levelUp does not ask whether the bar is full, so the caller has to check before calling
        // it.
        if (a->exp >= a->nextExp) a->levelUp();
    }
    EXPECT_EQ(a->level, 5);
    EXPECT_EQ(a->exp, 1);
    EXPECT_EQ(a->nextExp, 1);
    // The 340 poured in come on top of the 20 the card was worth when fresh.
    EXPECT_EQ(a->collectedExp, 360);
}

TEST(Collectible, LevelUpAtTheMaximumChangesNothing) {
    auto a = card(CF1);
    // changeLevel brings the card straight to the top, where levelUp has nothing left to raise.
    a->changeLevel(5);
    const double dpc = a->dpcIncrease;
    a->levelUp();
    EXPECT_EQ(a->level, 5);
    EXPECT_EQ(a->exp, 1);
    EXPECT_EQ(a->nextExp, 1);
    EXPECT_EQ(a->dpcIncrease, dpc);
}

// The tutorial's free artifact is made at its maximum level.
TEST(Collectible, ChangeLevelSetsLevelWorthAndTarget) {
    struct Case {
        double to, level, collectedExp, exp, nextExp, dpcIncrease;
    };
    // The worth becomes the target of the level reached: 50 + 10 x 4 = 90 at level 3, and 50 + 10
    // x 16 = 210 at level 5, although nextExp reads 1 there. A wish for level 9 stops at 5. Even
    // level 1 sets the worth to 50, where a fresh card has 20.
    const Case cases[] = {
        {5, 5, 210, 1, 1, 30},  {9, 5, 210, 1, 1, 30}, {3, 3, 90, 0, 90, 20},
        {4, 4, 140, 0, 140, 25}, {1, 1, 50, 0, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("to level " + std::to_string(c.to));
        auto a = card(CF1);
        a->changeLevel(c.to);
        EXPECT_EQ(a->level, c.level);
        EXPECT_EQ(a->collectedExp, c.collectedExp);
        EXPECT_EQ(a->exp, c.exp);
        EXPECT_EQ(a->nextExp, c.nextExp);
        EXPECT_EQ(a->dpcIncrease, c.dpcIncrease);
    }
}

// A saved level that cannot be used takes the saved experience with it, and the card starts again
// at level 1 with 0. Experience that is not finite loses only itself, so the level stays.
TEST(Collectible, RestoredCardHasItsLevelsEffectsAndTarget) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double savedLevel, savedExp;
        double level, exp, nextExp, dpcIncrease;
    };
    const Case cases[] = {
        {"level 3 with 40", 3, 40, 3, 40, 90, 20},
        {"at the maximum", 5, 0, 5, 1, 1, 30},
        {"past the maximum", 8, 12, 5, 1, 1, 30},
        {"a level that is no number", NaN, 40, 1, 0, 50, 10},
        {"a level below 1", 0, 40, 1, 0, 50, 10},
        {"experience that is no number", 2, INF, 2, 0, 60, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = card(CF1);
        a->restore(c.savedLevel, c.savedExp);
        EXPECT_EQ(a->level, c.level);
        EXPECT_EQ(a->exp, c.exp);
        EXPECT_EQ(a->nextExp, c.nextExp);
        EXPECT_EQ(a->dpcIncrease, c.dpcIncrease);
        // Unlike changeLevel, restore leaves the worth alone.
        EXPECT_EQ(a->collectedExp, 20) << "a reloaded card is worth its initialExp";
    }
}

// Every effect grows by its own step per level; the skill bonus only on a
// card that names a skill.
TEST(Collectible, EffectsGrowPerLevel) {
    // Nearly all values are sums of powers of two, so the results are exact and can be compared
    // with ==. Grade B allows 25 levels, so levels 3 and 5 are within reach.
    const Fields all = {{"type", "B"},
                        {"dpsIncrease", "100"},
                        {"dpsIncreasePerLevel", "20"},
                        {"dpsIncreaseMult", "0.5"},
                        {"dpsIncreaseMultPerLevel", "0.25"},
                        {"dpcIncreaseMult", "0.25"},
                        {"dpcIncreaseMultPerLevel", "0.125"},
                        {"critChanceClickIncrease", "0.0625"},
                        {"critChanceClickIncreasePerLevel", "0.03125"},
                        {"goldGainedMult", "1"},
                        {"goldGainedMultPerLevel", "0.5"},
                        {"goldGainedPerClickMult", "0.5"},
                        {"goldGainedPerClickMultIncreasePerLevel", "-0.25"},
                        {"bonusInitialDuration", "2000"},
                        {"bonusDurationIncreasePerLevel", "500"},
                        {"bonusInitialCooldown", "60000"},
                        {"bonusCooldownIncreasePerLevel", "10000"},
                        {"bonusInitialActiveSkillValue", "0.1"},
                        {"bonusActiveSkillValueIncreasePerLevel", "0.5"}};
    auto plain = card(all);
    // Setting the level directly leaves the effects as they were, so they have to be calculated by
    // hand. changeLevel, used further down, does this itself.
    plain->level = 5;
    plain->calculateVariables();
    // Level 5 is four steps above the first: 100 + 4 x 20 = 180.
    EXPECT_EQ(plain->dpsIncrease, 180);
    EXPECT_EQ(plain->dpsIncreaseMult, 1.5);
    // The record has no such field, so the effect stays at zero.
    EXPECT_EQ(plain->dpcIncrease, 0);
    EXPECT_EQ(plain->dpcIncreaseMult, 0.75);
    EXPECT_EQ(plain->critChanceClickIncrease, 0.1875);
    EXPECT_EQ(plain->goldGainedMult, 3);
    // A negative step may carry an effect below zero, and it is not held there: 0.5 - 4 x 0.25 =
    // -0.5.
    EXPECT_EQ(plain->goldGainedPerClickMult, -0.5);
    // No skill named: no skill bonus, whatever the record says.
    EXPECT_EQ(plain->bonusDuration, 0);
    EXPECT_EQ(plain->bonusCooldown, 0);
    EXPECT_EQ(plain->bonusActiveSkillValue, 0);

    // The same fields with a skill named. At level 1 the bonuses are the initial values, with no
    // step added yet.
    auto booster = card(with(all, {{"bonusActiveSkillId", "as4a"}}));
    EXPECT_EQ(booster->bonusDuration, 2000);
    EXPECT_EQ(booster->bonusCooldown, 60000);
    EXPECT_EQ(booster->bonusActiveSkillValue, 0.1);
    booster->changeLevel(3);
    // Two steps above level 1: 2000 + 2 x 500 = 3000, and the cooldown grows the same way to
    // 80000.
    EXPECT_EQ(booster->bonusDuration, 3000);
    EXPECT_EQ(booster->bonusCooldown, 80000);
    EXPECT_EQ(booster->bonusActiveSkillValue, 1.1);
}

}  // namespace
