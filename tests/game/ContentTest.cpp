// The game's content: the shipped data tables load through the start-up
// checks and hold together as a game. Ids that the records name exist, the
// lists a record keeps in parallel match, every grade has its artifacts in
// combine chains, skills unlock at rising levels and only use effects the
// rules apply, every kind of active skill, booster and achievement goal is
// there, no goal is met by a fresh game, and every fraction a text shows as a
// percentage is a whole percentage in binary arithmetic (texts join numbers
// in their shortest form, so 0.07 would read 7.000000000000001).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "support/GameReset.h"

namespace {

using Condition = ZL_Achievement::Condition;

// p x 100 is a whole number: the percentage prints without a fraction.
bool wholePercent(double p) {
    const double v = p * 100;
    return v == std::floor(v);
}

// A computed fraction shows the percentage it stands for: its hundredfold
// lands neither just below a whole number nor just below a hundredth
// (1.15 x 100 = 114.99999999999999 would show as 114.99 % or as 114 %).
bool showsAsIntended(double p) {
    const double q = p * 100;
    const double whole = std::round(q);
    if (std::abs(q - whole) < 1e-9) return q >= whole;
    return std::floor(q * 100) == std::round(q * 100);
}

const std::set<std::string> BOOSTER_KINDS = {
    "dps", "dpsMult", "dpc", "dpcMult", "critClickChance", "treasureChance", "goldGainedMult", "bonusGoldAfterMult"};
// Booster kinds whose amount the slot panel and the combo list show as "+N%".
const std::set<std::string> PERCENT_BOOSTERS = {"dpsMult",        "dpcMult",        "critClickChance",
                                                "treasureChance", "goldGainedMult", "bonusGoldAfterMult"};

// The fields of an active skill that hold fractions; the skill dialog, the
// tooltip, the activation label and the artifact panels show them as
// percentages, record value plus artifact bonus.
const std::vector<std::string> ACTIVE_FRACTIONS = {"dpsIncreaseMult", "dpcIncreaseMult",      "critChanceClickIncrease",
                                                   "goldGainedMult",  "gpcIncreaseMult",      "gpsIncreaseMult",
                                                   "treasureChance",  "goldGainedDensityMult"};
// Active-skill fields that change play (the rest only choose texts).
const std::vector<std::string> ACTIVE_EFFECTS = {
    "autoClick",      "dpsIncreaseMult", "dpcIncreaseMult", "critChanceClickIncrease",
    "goldGainedMult", "gpcIncreaseMult", "refreshCoolDown"};
// Artifact fractions, each with its growth per level.
const std::vector<std::pair<std::string, std::string>> ARTIFACT_FRACTIONS = {
    {"dpsIncreaseMult", "dpsIncreaseMultPerLevel"},
    {"dpcIncreaseMult", "dpcIncreaseMultPerLevel"},
    {"critChanceClickIncrease", "critChanceClickIncreasePerLevel"},
    {"goldGainedMult", "goldGainedMultPerLevel"},
    {"goldGainedPerClickMult", "goldGainedPerClickMultIncreasePerLevel"}};

const Condition ALL_CONDITIONS[] = {
    Condition::CollectGold,
    Condition::CollectDiamond,
    Condition::ArriveAt,
    Condition::ReachDPS,
    Condition::ReachDPC,
    Condition::ClickTime,
    Condition::ClickTimeInOneSecond,
    Condition::CriticalClickTime,
    Condition::CriticalClickDamage,
    Condition::LevelUpUpgradeID,
    Condition::LevelUpAnyUpgrade,
    Condition::GetCollectibleID,
    Condition::GetCollectibleClass,
    Condition::LevelUpCollectibleID,
    Condition::LevelUpAnyCollectible,
    Condition::GetCollectible,
    Condition::EnhanceTime,
    Condition::CombineTime,
    Condition::LikeOnFB,
    Condition::LikeOnTwitter,
    Condition::LikeOnFBPublisher,
    Condition::LikeOnTwitterPublisher,
    Condition::UnlockAllUpgrades,
    Condition::FinishedGame,
};

// The given first rows, whose values the design fixes.
const std::set<std::string> GIVEN_WORKERS = {"u1", "u2", "u3"};

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        // The start-up checks: numbers, ids of skills, active skills and
        // grounds, booster list lengths, pivots, grades, durations.
        ASSERT_EQ(tablefixture::loadShippedTables(), "");
    }
    void TearDown() override { clear(); }

    static void clear() {
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
        ZL_Status::upgrades.clear();
        ZL_Status::achievements.clear();
        ZL_Status::reset();
    }

    static const ZL_XmlRecord& activeRecord(const std::string& id) { return *ZL_Static::activeSkills.find(id); }

    // The active skill that a skill of some worker grants -> that worker.
    static std::map<std::string, std::vector<std::string>> grantingWorkers() {
        std::map<std::string, std::vector<std::string>> granted;
        for (const auto& u : ZL_Static::upgrades)
            for (const auto& s : u->skills)
                if (!s->activeSkillName.empty()) granted[s->activeSkillName].push_back(u->id);
        return granted;
    }
};

// ------------------------------------------------------------ sizes and ids

TEST_F(Content, TablesAreFullSizedWithUniqueIds) {
    EXPECT_GE(ZL_Static::upgrades.size(), 21u);
    EXPECT_GE(ZL_Static::upgradeSkills.size(), 105u);
    EXPECT_GE(ZL_Static::achievementXML.size(), 40u);

    struct Sized {
        const char* table;
        size_t records, ids;
    };
    std::set<std::string> achievementIds;
    for (const auto& r : ZL_Static::achievementXML) achievementIds.insert(r->id());
    for (const Sized& t : {Sized{"upgrades", ZL_Static::upgrades.size(), ZL_Static::upgrades.numIds()},
                           Sized{"upgradeSkills", ZL_Static::upgradeSkills.size(), ZL_Static::upgradeSkills.numIds()},
                           Sized{"activeSkills", ZL_Static::activeSkills.size(), ZL_Static::activeSkills.numIds()},
                           Sized{"collectibles", ZL_Static::collectibles.size(), ZL_Static::collectibles.numIds()},
                           Sized{"achievements", ZL_Static::achievementXML.size(), achievementIds.size()}}) {
        EXPECT_EQ(t.records, t.ids) << t.table << ": an id used twice";
    }
}

TEST_F(Content, WorkersHaveFiveSkillsAtRisingLevelsAndEachSkillOneOwner) {
    std::map<std::string, int> owners;
    for (const auto& u : ZL_Static::upgrades) {
        SCOPED_TRACE(u->id);
        EXPECT_FALSE(u->name.empty());
        EXPECT_FALSE(u->desc.empty());
        ASSERT_EQ(u->skills.size(), 5u);
        for (size_t i = 0; i < u->skills.size(); ++i) {
            ++owners[u->skills[i]->id];
            EXPECT_GT(u->skills[i]->requirement, 0);
            if (i > 0) {
                EXPECT_GT(u->skills[i]->requirement, u->skills[i - 1]->requirement) << u->skills[i]->id;
            }
        }
        // The booster lists run in parallel.
        EXPECT_EQ(u->buildingBoosterName.size(), u->buildingBoosterId.size());
        EXPECT_EQ(u->buildingBoosterValue.size(), u->buildingBoosterId.size());
    }
    // A skill record no worker names would never be offered; one named twice
    // would be bought twice.
    for (const auto& s : ZL_Static::upgradeSkills) EXPECT_EQ(owners[s->id()], 1) << s->id();
}

TEST_F(Content, EveryIdARecordNamesExists) {
    for (const auto& u : ZL_Static::upgrades) {
        for (const std::string& id : u->buildingBoosterId)
            if (!id.empty()) {
                EXPECT_TRUE(ZL_Static::upgrades.contains(id)) << u->id << " boosts " << id;
            }
        for (const std::string& id : ZL_Upgrade::splitBoosterText(u->adjacentBoosterBuildingExceptId))
            if (!id.empty()) {
                EXPECT_TRUE(ZL_Static::upgrades.contains(id)) << u->id << " excepts " << id;
            }
    }
    for (const auto& c : ZL_Static::collectibles) {
        const std::string& combine = c->text("idCombine");
        if (!combine.empty()) {
            EXPECT_TRUE(ZL_Static::collectibles.contains(combine)) << c->id();
        }
        const std::string& skill = c->text("bonusActiveSkillId");
        if (!skill.empty()) {
            EXPECT_TRUE(ZL_Static::activeSkills.contains(skill)) << c->id();
        }
    }
    for (const auto& r : ZL_Static::achievementXML) {
        const ZL_Achievement a(*r);
        SCOPED_TRACE(a.id);
        if (!a.levelUpUpgradeID.empty()) {
            EXPECT_TRUE(ZL_Static::upgrades.contains(a.levelUpUpgradeID));
        }
        for (const std::string* card : {&a.getCollectibleID, &a.levelUpCollectibleID})
            if (!card->empty()) {
                EXPECT_TRUE(ZL_Static::collectibles.contains(*card)) << *card;
            }
        if (!a.getCollectibleClass.empty()) {
            EXPECT_GE(ZL_Collectible::gradeIndex(a.getCollectibleClass), 0);
        }
    }
    // The Dog's given boosters name three workers further down the table.
    for (const char* id : {"u11", "u18", "u21"}) EXPECT_TRUE(ZL_Static::upgrades.contains(id)) << id;
}

// Animations and icons are the atlas textures whose names begin with the
// record's prefix, so one prefix inside another would pull a second family's
// frames into an animation.
TEST_F(Content, TexturePrefixesAreTheirOwn) {
    struct Family {
        const char* table;
        std::vector<std::string> prefixes;
    };
    Family workers{"upgrades", {}}, skills{"upgradeSkills", {}}, active{"activeSkills", {}};
    for (const auto& u : ZL_Static::upgrades) workers.prefixes.push_back(u->textureName);
    for (const auto& s : ZL_Static::upgradeSkills) skills.prefixes.push_back(s->text("textureName"));
    for (const auto& a : ZL_Static::activeSkills) active.prefixes.push_back(a->text("textureName"));
    std::vector<std::string> all;
    for (const Family* f : {&workers, &skills, &active}) {
        for (const std::string& p : f->prefixes) {
            EXPECT_FALSE(p.empty()) << f->table;
            all.push_back(p);
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < all.size(); ++j)
            if (i != j) {
                EXPECT_NE(all[j].rfind(all[i], 0), 0u) << all[i] << " is a prefix of " << all[j];
            }
    for (const auto& c : ZL_Static::collectibles) EXPECT_FALSE(c->text("textureName").empty()) << c->id();
    for (const auto& r : ZL_Static::achievementXML) EXPECT_FALSE(r->text("textureName").empty()) << r->id();
}

// ------------------------------------------------------------ workers

TEST_F(Content, BoostersUseEveryKindAndOnlyWhatTheNeighbourCanTake) {
    std::set<std::string> used;
    for (const auto& u : ZL_Static::upgrades) {
        SCOPED_TRACE(u->id);
        // From the fourth worker on, every worker boosts some neighbours.
        if (!GIVEN_WORKERS.count(u->id)) {
            EXPECT_FALSE(u->buildingBoosterId.empty() || u->buildingBoosterId[0].empty());
        }
        for (size_t i = 0; i < u->buildingBoosterId.size(); ++i) {
            const std::string& kind = u->buildingBoosterName[i];
            const double value = u->buildingBoosterValue[i];
            if (u->buildingBoosterId[i].empty()) continue;
            used.insert(kind);
            EXPECT_TRUE(BOOSTER_KINDS.count(kind)) << kind;
            EXPECT_GT(value, 0) << kind;
            if (PERCENT_BOOSTERS.count(kind)) {
                EXPECT_TRUE(wholePercent(value)) << kind << " " << value;
            } else {
                EXPECT_EQ(value, std::floor(value)) << kind << ": the slot panel shows whole amounts";
            }
            // A fraction of the neighbour's own DPS or DPC does nothing to a
            // neighbour whose record has none. Mole Rats' given "all" reaches
            // every worker by design.
            if (u->id == "u1") continue;
            const auto target = ZL_Static::upgrades.find(u->buildingBoosterId[i]);
            ASSERT_NE(target, nullptr);
            if (kind == "dpsMult") {
                EXPECT_GT(target->dps, 0) << "dpsMult for " << target->id;
            }
            if (kind == "dpcMult") {
                EXPECT_GT(target->dpc, 0) << "dpcMult for " << target->id;
            }
        }
    }
    EXPECT_EQ(used, BOOSTER_KINDS);
}

TEST_F(Content, SkillsUseOnlyTheEffectsTheRulesApply) {
    for (const auto& u : ZL_Static::upgrades) {
        bool hasDps = u->dps > 0, hasDpc = u->dpc > 0;
        for (const auto& s : u->skills) {
            SCOPED_TRACE(s->id);
            // Listed in the skill dialog, but no rule reads them.
            for (double shown :
                 {s->gpsIncrease, s->gpsIncreaseMult, s->gpsIncreaseMultAll, s->gpcIncrease, s->gpcIncreaseMult,
                  s->critChanceIncrease, s->critDamageIncrease, s->critDamageClickIncrease, s->goldGainedMult})
                EXPECT_EQ(shown, 0);
            const std::vector<double> effects = {
                s->dpsIncrease,     s->dpsIncreaseMult,      s->dpsIncreaseMultAll,      s->dpcIncrease,
                s->dpcIncreaseMult, s->dpcIncreaseMultByDps, s->critChanceClickIncrease, s->treasureChance};
            int present = 0;
            for (double e : effects) {
                EXPECT_GE(e, 0);
                present += e > 0;
            }
            // An effect or an active skill, as the first rows do.
            EXPECT_EQ(present + !s->activeSkillName.empty(), 1);
            for (double fraction : {s->dpsIncreaseMult, s->dpsIncreaseMultAll, s->dpcIncreaseMult,
                                    s->dpcIncreaseMultByDps, s->critChanceClickIncrease, s->treasureChance})
                EXPECT_TRUE(wholePercent(fraction)) << fraction;
            // A fraction of the worker's own damage needs damage to work on.
            hasDps = hasDps || s->dpsIncrease > 0;
            hasDpc = hasDpc || s->dpcIncrease > 0;
            if (s->dpsIncreaseMult > 0) {
                EXPECT_TRUE(hasDps);
            }
            if (s->dpcIncreaseMult > 0) {
                EXPECT_TRUE(hasDpc);
            }
            EXPECT_GT(s->price, 0);
        }
    }
}

// The lists show floor(chance x 100) "%" for the worker's own chance plus its
// bought treasure skills, in any combination.
TEST_F(Content, TreasureChancesShowTheirPercentage) {
    for (const auto& u : ZL_Static::upgrades) {
        EXPECT_TRUE(wholePercent(u->treasureChance)) << u->id;
        std::vector<double> extra;
        for (const auto& s : u->skills)
            if (s->treasureChance > 0) extra.push_back(s->treasureChance);
        for (unsigned mask = 0; mask < (1u << extra.size()); ++mask) {
            double chance = u->treasureChance;
            for (size_t i = 0; i < extra.size(); ++i)
                if (mask & (1u << i)) chance += extra[i];
            EXPECT_EQ(std::floor(chance * 100), std::round(chance * 100)) << u->id << " " << chance;
        }
    }
}

// ------------------------------------------------------------ active skills

TEST_F(Content, OneActiveSkillOfEachKindFromDifferentWorkers) {
    // The kinds the tooltip and the activation label tell apart.
    std::map<std::string, std::vector<std::string>> kinds;
    for (const auto& a : ZL_Static::activeSkills) {
        const ZL_XmlRecord& r = *a;
        SCOPED_TRACE(r.id());
        EXPECT_GT(r.number("duration"), 0);
        EXPECT_GT(r.number("coolDown"), 0);
        const bool autoClick = r.number("autoClick") == 1;
        const double dps = r.number("dpsIncreaseMult"), dpc = r.number("dpcIncreaseMult");
        std::string kind = autoClick                                 ? "auto-click"
                           : dps > 0 && dpc > 0                      ? "damage per tap and per second"
                           : dps > 0                                 ? "damage per second"
                           : dpc > 0                                 ? "damage per tap"
                           : r.number("critChanceClickIncrease") > 0 ? "critical chance"
                           : r.number("gpcIncreaseMult") > 0         ? "gold per tap"
                           : r.number("refreshCoolDown") == 1        ? "cool-down refresh"
                                                                     : "none";
        kinds[kind].push_back(r.id());
        // Something that changes play, not only a text.
        bool acts = false;
        for (const std::string& f : ACTIVE_EFFECTS) acts = acts || r.number(f) > 0;
        EXPECT_TRUE(acts);
        if (autoClick) {
            EXPECT_GT(r.number("clicksPerSecond"), 0);
        }
        for (const std::string& f : ACTIVE_FRACTIONS) EXPECT_TRUE(wholePercent(r.number(f))) << f;
    }
    for (const char* kind : {"auto-click", "critical chance", "damage per tap", "damage per second",
                             "damage per tap and per second", "gold per tap", "cool-down refresh"})
        EXPECT_FALSE(kinds[kind].empty()) << kind;
    EXPECT_TRUE(kinds["none"].empty());

    // Each active skill comes from one skill of one worker, a different
    // worker for each.
    std::set<std::string> workers;
    const auto granted = grantingWorkers();
    for (const auto& a : ZL_Static::activeSkills) {
        auto it = granted.find(a->id());
        ASSERT_NE(it, granted.end()) << a->id() << " is granted by no skill";
        ASSERT_EQ(it->second.size(), 1u) << a->id();
        EXPECT_TRUE(workers.insert(it->second[0]).second) << it->second[0] << " grants two active skills";
    }
}

// ------------------------------------------------------------ artifacts

TEST_F(Content, ArtifactsFormCombineChainsOverEveryGrade) {
    for (const std::string& grade : ZL_Collectible::grades)
        EXPECT_FALSE(ZL_Static::collectibleClass[grade].empty()) << grade;
    for (const auto& c : ZL_Static::collectibles) {
        SCOPED_TRACE(c->id());
        const int grade = ZL_Collectible::gradeIndex(c->text("type"));
        ASSERT_GE(grade, 0);
        const std::string& combine = c->text("idCombine");
        if (grade == 6) {
            EXPECT_EQ(combine, "") << "grade S combines into nothing";
            continue;
        }
        const auto next = ZL_Static::collectibles.find(combine);
        ASSERT_NE(next, nullptr) << "combines into " << combine;
        EXPECT_EQ(ZL_Collectible::gradeIndex(next->text("type")), grade + 1) << combine;
        EXPECT_GT(c->number("nextExp"), 0);
    }
    // The tutorial hands out two cf1 and has them combined.
    const auto cf1 = ZL_Static::collectibles.find("cf1");
    ASSERT_NE(cf1, nullptr);
    EXPECT_EQ(cf1->text("type"), "F");
    EXPECT_NE(cf1->text("idCombine"), "");
}

// Every level of every card shows its fractions as intended, and an
// active-skill card's bonus makes whole percentages with the skill's own
// values (the tooltip shows their sum in shortest form).
TEST_F(Content, ArtifactPercentagesAtEveryLevel) {
    int feedsSkills = 0;
    for (const auto& record : ZL_Static::collectibles) {
        SCOPED_TRACE(record->id());
        for (const auto& [value, growth] : ARTIFACT_FRACTIONS) {
            EXPECT_TRUE(wholePercent(record->number(value))) << value;
            EXPECT_TRUE(wholePercent(record->number(growth))) << growth;
        }
        const std::string& skillId = record->text("bonusActiveSkillId");
        const ZL_XmlRecord* skill = skillId.empty() ? nullptr : &activeRecord(skillId);
        if (skill) ++feedsSkills;
        ZL_Collectible card(record);
        for (int level = 1; level <= card.maxLevel; ++level) {
            SCOPED_TRACE(level);
            card.changeLevel(level);
            for (double v : {card.dpsIncreaseMult, card.dpcIncreaseMult, card.critChanceClickIncrease,
                             card.goldGainedMult, card.goldGainedPerClickMult})
                EXPECT_TRUE(showsAsIntended(v)) << v;
            if (!skill) continue;
            const double bonus = card.bonusActiveSkillValue;
            if (skill->number("autoClick") == 1) {
                EXPECT_EQ(bonus, std::floor(bonus)) << "whole taps per second";
                continue;
            }
            bool boostsSomething = false;
            for (const std::string& f : ACTIVE_FRACTIONS) {
                if (skill->number(f) <= 0) continue;
                boostsSomething = true;
                EXPECT_TRUE(wholePercent(skill->number(f) + bonus)) << f << " " << skill->number(f) << " + " << bonus;
            }
            EXPECT_TRUE(showsAsIntended(bonus)) << bonus;
            // A value bonus only reaches fields the skill has.
            if (bonus > 0) {
                EXPECT_TRUE(boostsSomething);
            }
        }
        if (skill) {
            // Four such cards at their best never take a cool-down to nothing.
            card.changeLevel(card.maxLevel);
            EXPECT_LT(4 * card.bonusCooldown, skill->number("coolDown"));
        }
    }
    EXPECT_GT(feedsSkills, 0);
}

// ------------------------------------------------------------ achievements

TEST_F(Content, AchievementsHaveOneGoalAndOneRewardAndCoverEveryGoal) {
    std::set<Condition> kinds;
    for (const auto& r : ZL_Static::achievementXML) {
        const ZL_Achievement a(*r);
        SCOPED_TRACE(a.id);
        EXPECT_FALSE(a.name.empty());
        int present = 0;
        for (Condition c : ALL_CONDITIONS) {
            if (!a.hasCondition(c)) continue;
            ++present;
            kinds.insert(c);
        }
        EXPECT_EQ(present, 1);
        EXPECT_NE(a.desc(), "");
        EXPECT_EQ((a.rewardGold > 0) + (a.rewardDiamond > 0), 1);
        EXPECT_NE(a.reward(), "");
        // Chests and artifacts of a reward are never given.
        EXPECT_EQ(a.rewardChest, "");
        EXPECT_EQ(a.rewardCollectible, "");
        // A level goal an artifact can reach.
        if (!a.levelUpCollectibleID.empty()) {
            ZL_Collectible card(ZL_Static::collectibles.find(a.levelUpCollectibleID));
            EXPECT_LE(a.levelUpCollectibleUntil, card.maxLevel);
        } else if (a.levelUpCollectibleUntil > 0) {
            EXPECT_LE(a.levelUpCollectibleUntil, 35);
        }
    }
    EXPECT_EQ(kinds.size(), std::size(ALL_CONDITIONS));
}

// The options screen's social buttons promise one diamond each.
TEST_F(Content, LikingOrFollowingAPagePaysTheOneDiamondItsButtonPromises) {
    int social = 0;
    for (const auto& r : ZL_Static::achievementXML) {
        const ZL_Achievement a(*r);
        if (!a.hasCondition(Condition::LikeOnFB) && !a.hasCondition(Condition::LikeOnTwitter) &&
            !a.hasCondition(Condition::LikeOnFBPublisher) && !a.hasCondition(Condition::LikeOnTwitterPublisher))
            continue;
        ++social;
        EXPECT_EQ(a.rewardDiamond, 1) << a.id;
        EXPECT_EQ(a.reward(), "1 Diamond") << a.id;
    }
    EXPECT_EQ(social, 4);
}

// Every goal against the values a new game starts from.
TEST_F(Content, NoAchievementIsMetByAFreshGame) {
    ZL_Status::newGame();
    ASSERT_FALSE(ZL_Status::upgrades.empty());
    auto maxLevel = [] {
        double best = 0;
        for (const auto& u : ZL_Status::upgrades) best = std::max(best, u->level);
        return best;
    };
    bool allUnlocked = true;
    for (const auto& u : ZL_Status::upgrades) allUnlocked = allUnlocked && !u->locked;
    for (const auto& r : ZL_Static::achievementXML) {
        const ZL_Achievement a(*r);
        for (Condition c : ALL_CONDITIONS) {
            if (!a.hasCondition(c)) continue;
            bool met = false;
            switch (c) {
                case Condition::CollectGold:
                    met = ZL_Status::goldCollected >= a.collectGold;
                    break;
                case Condition::CollectDiamond:
                    met = ZL_Status::diamondCollected >= a.collectDiamond;
                    break;
                case Condition::ArriveAt:
                    met = ZL_Status::arriveAt >= a.arriveAt;
                    break;
                case Condition::ReachDPS:
                    met = ZL_Status::dps >= a.reachDPS;
                    break;
                case Condition::ReachDPC:
                    met = ZL_Status::dpc >= a.reachDPC;
                    break;
                case Condition::ClickTime:
                    met = ZL_Status::clickTime >= a.clickTime;
                    break;
                case Condition::ClickTimeInOneSecond:
                    met = ZL_Status::clickTimeInOneSecondBest >= a.clickTimeInOneSecond;
                    break;
                case Condition::CriticalClickTime:
                    met = ZL_Status::criticalClickTime >= a.criticalClickTime;
                    break;
                case Condition::CriticalClickDamage:
                    met = ZL_Status::criticalClickDamage >= a.criticalClickDamage;
                    break;
                case Condition::LevelUpUpgradeID:
                    met = ZL_Status::findUpgradeByID(a.levelUpUpgradeID)->level >= a.levelUpUpgradeUntil;
                    break;
                case Condition::LevelUpAnyUpgrade:
                    met = maxLevel() >= a.levelUpUpgradeUntil;
                    break;
                // A fresh game owns no artifact at all.
                case Condition::GetCollectibleID:
                case Condition::GetCollectibleClass:
                case Condition::LevelUpCollectibleID:
                case Condition::LevelUpAnyCollectible:
                    met = !ZL_Status::collectibles.empty();
                    break;
                case Condition::GetCollectible:
                    met = ZL_Status::cardCollected >= a.getCollectible;
                    break;
                case Condition::EnhanceTime:
                    met = ZL_Status::enhanceTime >= a.enhanceTime;
                    break;
                case Condition::CombineTime:
                    met = ZL_Status::combineTime >= a.combineTime;
                    break;
                case Condition::LikeOnFB:
                    met = ZL_Status::likeOnFB;
                    break;
                case Condition::LikeOnTwitter:
                    met = ZL_Status::likeOnTwitter;
                    break;
                case Condition::LikeOnFBPublisher:
                    met = ZL_Status::likeOnFBPublisher;
                    break;
                case Condition::LikeOnTwitterPublisher:
                    met = ZL_Status::likeOnTwitterPublisher;
                    break;
                case Condition::UnlockAllUpgrades:
                    met = allUnlocked;
                    break;
                case Condition::FinishedGame:
                    met = ZL_Status::finishedGame >= a.finishedGame;
                    break;
                case Condition::None:
                    break;
            }
            EXPECT_FALSE(met) << a.id << " " << a.desc();
        }
    }
}

}  // namespace
