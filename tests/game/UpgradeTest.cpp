// Worker figures and prices over the shipped tables (the first three rows
// are the economy's reference rows), skill effects and their order, the
// shift cap, Derevevi boost prices, booster lists, the two resets, the
// passive-skill unlock rule, and the gold purchases that the screens and the
// balance simulation share.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/assets/AssetManager.h"
#include "support/GameReset.h"

namespace {

void clearGlobalFractions() {
    ZL_Status::allDPSMult = 0;
    ZL_Status::allDPCMult = 0;
}

// The registry loaded from the tables the game ships.
class Upgrade : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
        clearGlobalFractions();
        tablefixture::NullBackend backend;
        qp::AssetManager assets(backend);
        ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
        assets.loadAll();
        ASSERT_TRUE(assets.errors().empty()) << assets.errors().front();
        ASSERT_EQ(ZL_Static::initTables(assets), "");
    }
    void TearDown() override {
        tablefixture::clearRegistry();
        clearGlobalFractions();
        qtest::resetGameSingletons();
    }

    static ZL_Upgrade& worker(const std::string& id) {
        auto u = ZL_Static::upgrades.find(id);
        EXPECT_NE(u, nullptr) << id;
        return *u;
    }
    static ZL_UpgradeSkill& skill(ZL_Upgrade& u, const std::string& id) {
        for (auto& s : u.skills)
            if (s->id == id) return *s;
        ADD_FAILURE() << "no skill " << id << " on " << u.id;
        return *u.skills.at(0);
    }
};

struct WorkedRow {
    const char* id;
    double unlock, priceAt1, priceAt10, next10At1, buildAt1, buildAt10;
    double dpsAt10, dpcAt10, gpsAt10, sackAt10, shiftAt10;
};

// Exact comparisons throughout: these are the values that left-to-right
// evaluation in doubles produces; a reordered formula misses some by one.
TEST_F(Upgrade, WorkedValuesOfTheFirstRows) {
    const WorkedRow rows[] = {
        {"u1", 30, 34, 480, 2032.5, 6, 66, 0, 10, 10, 55, 705000},
        {"u2", 231, 265, 3695, 15650.25, 39, 396, 27.5, 0, 27.5, 140, 1410000},
        {"u3", 1779, 2045, 28464, 120527.25, 293, 2937, 0, 182.5, 137.5, 333, 2820000},
    };
    for (const WorkedRow& r : rows) {
        SCOPED_TRACE(r.id);
        ZL_Upgrade& u = worker(r.id);
        ASSERT_EQ(u.level, 0);
        EXPECT_EQ(u.calculatePrice(), r.unlock);

        u.level = 1;
        u.locked = false;
        EXPECT_EQ(u.calculatePrice(), r.priceAt1);
        EXPECT_EQ(u.calculatePrice10(), r.next10At1);
        EXPECT_EQ(u.calculateBuildPrice(), r.buildAt1);

        u.level = 10;
        EXPECT_EQ(u.calculatePrice(), r.priceAt10);
        EXPECT_EQ(u.calculateBuildPrice(), r.buildAt10);
        EXPECT_EQ(u.calculateDPS(0), r.dpsAt10);
        EXPECT_EQ(u.calculateDPC(0), r.dpcAt10);
        EXPECT_EQ(u.calculateGPS(0), r.gpsAt10);
        EXPECT_EQ(u.calculateBonusAfter(), r.sackAt10);
        EXPECT_EQ(u.calculateActiveTime(), r.shiftAt10);

        // The offset stands in for levels: level 9 asked one level ahead.
        u.level = 9;
        EXPECT_EQ(u.calculatePrice(1), r.priceAt10);
        EXPECT_EQ(u.calculateBuildPrice(1), r.buildAt10);
        EXPECT_EQ(u.calculateDPS(1), r.dpsAt10);
        EXPECT_EQ(u.calculateDPC(1), r.dpcAt10);
        EXPECT_EQ(u.calculateGPS(1), r.gpsAt10);
        EXPECT_EQ(u.calculateBonusAfter(1), r.sackAt10);
        EXPECT_EQ(u.calculateActiveTime(1), r.shiftAt10);
    }
}

// Each bulk price is the unfloored sum of the single prices it replaces, at
// any level; rounding of the closed form stays far below a gold piece.
TEST_F(Upgrade, BulkPricesSumTheUnflooredSinglePrices) {
    ZL_Upgrade& u2 = worker("u2");
    const double P = u2.initialPrice, m = u2.priceMult;
    for (double v : {0.0, 1.0, 10.0, 137.0, 2000.0}) {
        SCOPED_TRACE(v);
        u2.level = v;
        auto sum = [&](int n) {
            double s = 0;
            for (int k = 0; k < n; ++k) s += 3 * (P + P * m * (v + k) * (v + k));
            return s;
        };
        EXPECT_NEAR(u2.calculatePrice10(), sum(10), sum(10) * 1e-10);
        EXPECT_NEAR(u2.calculatePrice100(), sum(100), sum(100) * 1e-10);
        EXPECT_NEAR(u2.calculatePrice1000(), sum(1000), sum(1000) * 1e-10);
    }
    // Not floored: Digger's next hundred at level 1 keeps its fraction.
    u2.level = 1;
    EXPECT_EQ(u2.calculatePrice100(), 11746927.499999998);
    ZL_Upgrade& u1 = worker("u1");
    EXPECT_EQ(u1.calculatePrice1000(), 1497780750);  // at level 0
    u1.level = 1;
    EXPECT_EQ(u1.calculatePrice1000(), 1502280750);
}

// A locked worker asked without an offset sits one level below the base;
// the lists pass 1 to show its level-1 figures.
TEST_F(Upgrade, LockedWorkerFiguresWithAndWithoutTheListOffset) {
    ZL_Upgrade& u2 = worker("u2");
    ASSERT_TRUE(u2.locked);
    EXPECT_EQ(u2.calculateDPS(0), 2.5);
    EXPECT_EQ(u2.calculateGPS(0), 2.5);
    EXPECT_EQ(u2.calculateBonusAfter(0), 40);
    EXPECT_EQ(u2.calculateActiveTime(0), 510000);
    EXPECT_EQ(u2.calculateDPS(1), 5);
    EXPECT_EQ(u2.calculateGPS(1), 5);
    EXPECT_EQ(u2.calculateBonusAfter(1), 50);
    EXPECT_EQ(u2.calculateActiveTime(1), 600000);
    EXPECT_EQ(worker("u3").calculateDPC(1), 25);
}

// Mole Rats at level 100: each unlocked dpcIncreaseMult compounds on the
// running value in skill order; skills without a DPC effect change nothing;
// the global fraction comes last.
TEST_F(Upgrade, SkillFractionsCompoundInSkillOrder) {
    ZL_Upgrade& u1 = worker("u1");
    u1.level = 100;
    u1.locked = false;
    struct Case {
        std::vector<std::string> unlocked;
        double globalFraction;
        double dpc;
    };
    const Case cases[] = {
        {{}, 0, 100},
        {{"u1a"}, 0, 150},
        {{"u1a", "u1d"}, 0, 300},
        {{"u1a", "u1d", "u1e"}, 0, 750},
        {{"u1a", "u1b", "u1c", "u1d", "u1e"}, 0, 750},
        {{"u1e"}, 0, 250},
        {{"u1a", "u1d", "u1e"}, 0.5, 1125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.unlocked) + " global " + std::to_string(c.globalFraction));
        for (auto& s : u1.skills) s->locked = true;
        for (const auto& id : c.unlocked) skill(u1, id).locked = false;
        ZL_Status::allDPCMult = c.globalFraction;
        EXPECT_EQ(u1.calculateDPC(0), c.dpc);
        EXPECT_EQ(u1.allDPCMult, 0);
        EXPECT_EQ(u1.allDPCMultByDPS, 0);
    }
}

TEST_F(Upgrade, DiggersDpsSkillsAndTheGlobalFraction) {
    ZL_Upgrade& u2 = worker("u2");
    u2.level = 100;  // 5 + 5 x 0.5 x 99 = 252.5
    EXPECT_EQ(u2.calculateDPS(0), 252.5);
    skill(u2, "u2a").locked = false;
    skill(u2, "u2b").locked = false;
    double x = 252.5;
    x = x + 0.3 * x;
    x = x + 0.6 * x;
    EXPECT_EQ(u2.calculateDPS(0), x);
    EXPECT_EQ(u2.allDPSMult, 0);
    ZL_Status::allDPSMult = 1;
    EXPECT_EQ(u2.calculateDPS(0), x + x);
}

// The one-pass figures are the three formulas' own, bit for bit, with the
// same sums left on the worker: every shipped worker, its skills unlocked in
// several patterns, at whole and broken levels, boosted, with global
// fractions.
TEST_F(Upgrade, OnePassFiguresMatchTheSeparateFormulas) {
    for (int n = 1; n <= 21; ++n) {
        ZL_Upgrade& u = worker("u" + std::to_string(n));
        for (int pattern = 0; pattern < 4; ++pattern) {
            for (size_t k = 0; k < u.skills.size(); ++k)
                u.skills[k]->locked = pattern == 0 || (pattern == 2 && k % 2 == 0) || (pattern == 3 && k % 3 == 1);
            for (const double level : {1.0, 37.5, 1000.0}) {
                SCOPED_TRACE(u.id + " pattern " + std::to_string(pattern) + " level " + std::to_string(level));
                u.level = level;
                u.statsMultiplier = level / 7;
                ZL_Status::allDPSMult = pattern * 0.3;
                ZL_Status::allDPCMult = 0.1 / (pattern + 1);
                u.calculateCrit();
                const double dpc = u.calculateDPC(0), dps = u.calculateDPS(0);
                const double crit = u.critChanceClick, multAll = u.allDPSMult, byDps = u.allDPCMultByDPS;
                u.critChanceClick = u.allDPSMult = u.allDPCMultByDPS = u.allDPCMult = -1;
                const ZL_Upgrade::Figures f = u.calculateFigures();
                EXPECT_EQ(f.dpc, dpc);
                EXPECT_EQ(f.dps, dps);
                EXPECT_EQ(u.critChanceClick, crit);
                EXPECT_EQ(u.allDPSMult, multAll);
                EXPECT_EQ(u.allDPCMultByDPS, byDps);
                EXPECT_EQ(u.allDPCMult, 0);
            }
        }
    }
}

// The shift grows until the cap (Mole Rats reach it at level 3835); the
// boost applies after the cap and may pass it.
TEST_F(Upgrade, ShiftCapIsReachedAtLevel3835AndTheBoostPassesIt) {
    ZL_Upgrade& u1 = worker("u1");
    u1.locked = false;
    struct Case {
        double level, statsMultiplier, activeTimeMax, shift;
    };
    const Case cases[] = {
        {3834, 0, 172800000, 172785000}, {3835, 0, 172800000, 172800000}, {100000, 0, 172800000, 172800000},
        {3835, 0.5, 172800000, 259200000}, {3834, 0.5, 172800000, 259177500},
        {3835, 0, 0, 172830000},  // 0: no cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " s " << c.statsMultiplier << " max "
                                        << c.activeTimeMax);
        u1.level = c.level;
        u1.statsMultiplier = c.statsMultiplier;
        u1.activeTimeMax = c.activeTimeMax;
        EXPECT_EQ(u1.calculateActiveTime(), c.shift);
    }
}

// The boost fraction raises damage, drips and the shift directly; the money
// sack only through the gold-gained fraction, which grows with the level.
TEST_F(Upgrade, TheBoostAndTheGoldGainedFraction) {
    ZL_Upgrade& u2 = worker("u2");
    u2.level = 10;
    u2.locked = false;
    struct Case {
        double statsMultiplier, goldGainedMult;
        double dps, gps, gold, sack, shift;
    };
    const Case cases[] = {
        {0, 0, 27.5, 27.5, 0, 140, 1410000},
        {0.5, 0, 41.25, 41.25, 0, 140, 2115000},
        {0, 0.1, 27.5, 55, 1, 280, 1410000},
        {0.5, 0.1, 41.25, 103.125, 1.5, 350, 2115000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.statsMultiplier << " g " << c.goldGainedMult);
        u2.statsMultiplier = c.statsMultiplier;
        u2.goldGainedMult = c.goldGainedMult;
        EXPECT_EQ(u2.calculateDPS(0), c.dps);
        EXPECT_EQ(u2.calculateGPS(0), c.gps);
        EXPECT_EQ(u2.calculateGoldGainedMult(), c.gold);
        EXPECT_EQ(u2.calculateBonusAfter(), c.sack);
        EXPECT_EQ(u2.calculateActiveTime(), c.shift);
    }
    // Boosts add up as a plain sum of reals, and the figures take it as is.
    u2.statsMultiplier = 0;
    u2.goldGainedMult = 0;
    for (int i = 0; i < 3; ++i) u2.statsMultiplier += u2.statsIncreaseBy;
    EXPECT_EQ(u2.statsMultiplier, 0.30000000000000004);
    EXPECT_EQ(u2.calculateDPS(0), 27.5 + 27.5 * 0.30000000000000004);
}

TEST_F(Upgrade, BoostPricesInDerevevi) {
    ZL_Upgrade& u1 = worker("u1");
    struct Case {
        double boostLevel, one, ten, hundred, thousand;
    };
    const Case cases[] = {{0, 1, 100, 10000, 1000000}, {5, 11, 200, 11000, 1010000}, {1234, 2469, 24780, 256800, 3468000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boostLevel);
        u1.boostLevel = c.boostLevel;
        EXPECT_EQ(u1.calculateBoostPrice(), c.one);
        EXPECT_EQ(u1.calculateBoostPrice10(), c.ten);
        EXPECT_EQ(u1.calculateBoostPrice100(), c.hundred);
        EXPECT_EQ(u1.calculateBoostPrice1000(), c.thousand);
        // Each is the sum of 2k + 1 over the levels it buys.
        double sum = 0;
        for (int k = 0; k < 1000; ++k) {
            sum += 2 * (c.boostLevel + k) + 1;
            if (k == 9) {
                EXPECT_EQ(sum, c.ten);
            }
            if (k == 99) {
                EXPECT_EQ(sum, c.hundred);
            }
        }
        EXPECT_EQ(sum, c.thousand);
    }
}

TEST_F(Upgrade, TreasureChanceAndCritTakeOnlyUnlockedSkills) {
    ZL_Upgrade& u1 = worker("u1");
    for (double level : {1.0, 50.0, 3000.0}) {
        u1.level = level;
        skill(u1, "u1c").locked = true;
        EXPECT_EQ(u1.calculateTreasureChance(), 0.1) << level;
        skill(u1, "u1c").locked = false;
        EXPECT_EQ(u1.calculateTreasureChance(), 0.2) << level;
    }
    u1.calculateCrit();
    EXPECT_EQ(u1.critChanceClick, 0);
}

// "all" names every other worker of the table in file order, with the one
// kind and amount; a list is taken by position, the worker's own id
// included; no texts give one empty entry.
TEST_F(Upgrade, BoosterListsOfTheFirstRows) {
    std::vector<std::string> allButU1;
    for (const auto& u : ZL_Static::upgrades)
        if (u->id != "u1") allButU1.push_back(u->id);
    ASSERT_FALSE(allButU1.empty());
    const ZL_Upgrade& u1 = worker("u1");
    EXPECT_EQ(u1.buildingBoosterId, allButU1);
    EXPECT_EQ(u1.buildingBoosterName, std::vector<std::string>(allButU1.size(), "dpcMult"));
    EXPECT_EQ(u1.buildingBoosterValue, std::vector<double>(allButU1.size(), 0.5));

    const ZL_Upgrade& u2 = worker("u2");
    EXPECT_EQ(u2.buildingBoosterId, std::vector<std::string>{""});
    EXPECT_EQ(u2.buildingBoosterName, std::vector<std::string>{""});
    EXPECT_EQ(u2.buildingBoosterValue, std::vector<double>{0});

    const ZL_Upgrade& u3 = worker("u3");
    EXPECT_EQ(u3.buildingBoosterId, (std::vector<std::string>{"u1", "u3", "u11", "u18", "u21"}));
    EXPECT_EQ(u3.buildingBoosterName, std::vector<std::string>(5, "dpcMult"));
    EXPECT_EQ(u3.buildingBoosterValue, std::vector<double>(5, 0.2));
}

// A new game clears the boost; New Game+ keeps it. Everything else goes
// back to a locked worker with locked skills and reset active skills.
TEST_F(Upgrade, ResetForANewGameAndForNewGamePlus) {
    for (bool newGamePlus : {false, true}) {
        SCOPED_TRACE(newGamePlus ? "New Game+" : "new game");
        ZL_Upgrade& u1 = worker("u1");
        u1.level = 120;
        u1.locked = false;
        u1.shown = true;
        u1.numOfBuilding = 1;
        u1.statsMultiplier = 0.30000000000000004;
        u1.boostLevel = 3;
        u1.skills[2]->dpcIncreaseMultByDps = 0.1;  // give the sums something to hold
        u1.skills[2]->critChanceClickIncrease = 0.05;
        u1.skills[2]->dpsIncreaseMultAll = 0.2;
        for (auto& s : u1.skills) s->unlock();
        u1.calculateDPS(0);
        u1.calculateDPC(0);
        u1.calculateCrit();
        ASSERT_NE(u1.allDPSMult, 0);
        ASSERT_NE(u1.allDPCMultByDPS, 0);
        ASSERT_NE(u1.critChanceClick, 0);
        ZL_ActiveSkill& granted = *skill(u1, "u1b").activeSkill;
        ASSERT_FALSE(granted.locked);
        granted.active = true;
        granted.durationCounter = 500;

        u1.reset(newGamePlus);

        EXPECT_EQ(u1.statsMultiplier, newGamePlus ? 0.30000000000000004 : 0);
        EXPECT_EQ(u1.boostLevel, newGamePlus ? 3 : 0);
        EXPECT_EQ(u1.level, 0);
        EXPECT_TRUE(u1.locked);
        EXPECT_FALSE(u1.shown);
        EXPECT_EQ(u1.numOfBuilding, 0);
        EXPECT_EQ(u1.allDPSMult, 0);
        EXPECT_EQ(u1.allDPCMult, 0);
        EXPECT_EQ(u1.allDPCMultByDPS, 0);
        EXPECT_EQ(u1.critChanceClick, 0);
        for (const auto& s : u1.skills) EXPECT_TRUE(s->locked) << s->id;
        EXPECT_TRUE(granted.locked);
        EXPECT_FALSE(granted.active);
        EXPECT_EQ(granted.durationCounter, 0);
        // The record values survive: the same objects serve every run.
        EXPECT_EQ(u1.calculatePrice(), 30);
    }
}

// The skill dialog's UNLOCK: locked, level reached and gold enough, all
// three; buying grants the active skill with it.
TEST_F(Upgrade, SkillUnlockNeedsTheLevelAndTheGold) {
    ZL_Upgrade& u1 = worker("u1");
    ZL_UpgradeSkill& u1a = skill(u1, "u1a");
    ASSERT_EQ(u1a.requirement, 10);
    ASSERT_EQ(u1a.price, 348);
    struct Case {
        double level, gold;
        bool alreadyBought, can;
    };
    const Case cases[] = {
        {9, 1e12, false, false}, {10, 347, false, false}, {10, 348, false, true},
        {500, 348, false, true}, {10, 1e12, true, false}, {0, 348, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " gold " << c.gold << " bought " << c.alreadyBought);
        u1.level = c.level;
        u1a.locked = !c.alreadyBought;
        EXPECT_EQ(u1a.canUnlock(c.gold), c.can);
    }

    u1.level = 25;
    ZL_UpgradeSkill& u1b = skill(u1, "u1b");
    ASSERT_NE(u1b.activeSkill, nullptr);
    EXPECT_EQ(u1b.activeSkill->id, "as1a");
    EXPECT_TRUE(u1b.activeSkill->locked);
    ASSERT_TRUE(u1b.canUnlock(1360));
    u1b.unlock();
    EXPECT_FALSE(u1b.locked);
    EXPECT_FALSE(u1b.activeSkill->locked);
    EXPECT_FALSE(u1b.canUnlock(1e12));
    // A skill without an active skill just unlocks.
    ASSERT_EQ(u1a.activeSkill, nullptr);
    u1a.locked = true;
    u1a.unlock();
    EXPECT_FALSE(u1a.locked);
}

// Every effect field of a skill, on one small worker (dps 10, dpc 10 at
// level 1): where each goes, flat before fraction, only positive amounts,
// and the display-only fields change nothing.
class SkillEffects : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
        clearGlobalFractions();
        auto t = tablefixture::validTables();
        t["upgradeSkills"] = tablefixture::doc(
            "upgradeSkills", "upgradeSkill",
            {"<id>flat</id><dpsIncrease>10</dpsIncrease><dpsIncreaseMult>0.5</dpsIncreaseMult>"
             "<dpcIncrease>5</dpcIncrease><dpcIncreaseMult>1</dpcIncreaseMult>",
             "<id>both</id><dpsIncreaseMult>1</dpsIncreaseMult><activeSkill>as1</activeSkill>",
             "<id>sums</id><dpsIncreaseMultAll>0.25</dpsIncreaseMultAll><dpcIncreaseMultByDps>0.1</dpcIncreaseMultByDps>"
             "<critChanceClickIncrease>0.05</critChanceClickIncrease><treasureChance>0.1</treasureChance>",
             "<id>shown</id><gpsIncrease>7</gpsIncrease><gpsIncreaseMult>7</gpsIncreaseMult>"
             "<gpsIncreaseMultAll>7</gpsIncreaseMultAll><gpcIncrease>7</gpcIncrease><gpcIncreaseMult>7</gpcIncreaseMult>"
             "<critChanceIncrease>7</critChanceIncrease><critDamageIncrease>7</critDamageIncrease>"
             "<critDamageClickIncrease>7</critDamageClickIncrease><goldGainedMult>7</goldGainedMult>",
             "<id>negative</id><dpsIncrease>-100</dpsIncrease><dpsIncreaseMult>-0.5</dpsIncreaseMult>"
             "<dpsIncreaseMultAll>-1</dpsIncreaseMultAll><dpcIncrease>-100</dpcIncrease>"
             "<dpcIncreaseMult>-0.5</dpcIncreaseMult><dpcIncreaseMultByDps>-1</dpcIncreaseMultByDps>"
             "<critChanceClickIncrease>-1</critChanceClickIncrease><treasureChance>-1</treasureChance>"});
        t["upgrades"] = tablefixture::doc(
            "upgrades", "upgrade",
            {"<id>w1</id><pivot>0,0</pivot><dps>10</dps><dpc>10</dpc><gps>4</gps><bonusGoldAfter>20</bonusGoldAfter>"
             "<treasureChance>0.05</treasureChance><activeTime>1000</activeTime><initialPrice>10</initialPrice>"
             "<skills><skill requirement=\"1\">flat</skill><skill requirement=\"2\">both</skill>"
             "<skill requirement=\"3\">sums</skill><skill requirement=\"4\">shown</skill>"
             "<skill requirement=\"5\">negative</skill></skills>"});
        tablefixture::Tables files(t);
        ASSERT_EQ(ZL_Static::initTables(files.assets()), "");
        m_worker = ZL_Static::upgrades.find("w1");
        ASSERT_NE(m_worker, nullptr);
        m_worker->level = 1;
        m_worker->locked = false;
    }
    void TearDown() override {
        tablefixture::clearRegistry();
        clearGlobalFractions();
        qtest::resetGameSingletons();
    }

    std::shared_ptr<ZL_Upgrade> m_worker;
};

TEST_F(SkillEffects, EachFieldLandsWhereTheRulesSay) {
    struct Case {
        std::vector<std::string> unlocked;
        double dps, dpc, allDPSMult, allDPCMultByDPS, crit, treasure;
    };
    const Case cases[] = {
        {{}, 10, 10, 0, 0, 0, 0.05},
        // Flat first, then the fraction of the running value: (10 + 10) x 1.5.
        {{"flat"}, 30, 30, 0, 0, 0, 0.05},
        // And in skill order across skills: 30 x 2, not (10 x 2 + 10) x 1.5.
        {{"flat", "both"}, 60, 30, 0, 0, 0, 0.05},
        {{"sums"}, 10, 10, 0.25, 0.1, 0.05, 0.15000000000000002},
        {{"shown"}, 10, 10, 0, 0, 0, 0.05},
        {{"negative"}, 10, 10, 0, 0, 0, 0.05},
        {{"flat", "both", "sums", "shown", "negative"}, 60, 30, 0.25, 0.1, 0.05, 0.15000000000000002},
    };
    ZL_Upgrade& w = *m_worker;
    const double gps = w.calculateGPS(0), sack = w.calculateBonusAfter(), shift = w.calculateActiveTime();
    const double price = w.calculatePrice(), build = w.calculateBuildPrice();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.unlocked));
        for (auto& s : w.skills) s->locked = true;
        for (const auto& id : c.unlocked)
            for (auto& s : w.skills)
                if (s->id == id) s->locked = false;
        EXPECT_EQ(w.calculateDPS(0), c.dps);
        EXPECT_EQ(w.calculateDPC(0), c.dpc);
        w.calculateCrit();
        EXPECT_EQ(w.allDPSMult, c.allDPSMult);
        EXPECT_EQ(w.allDPCMultByDPS, c.allDPCMultByDPS);
        EXPECT_EQ(w.critChanceClick, c.crit);
        EXPECT_EQ(w.calculateTreasureChance(), c.treasure);
        // No skill field reaches drips, sacks, shifts or prices.
        EXPECT_EQ(w.calculateGPS(0), gps);
        EXPECT_EQ(w.calculateBonusAfter(), sack);
        EXPECT_EQ(w.calculateActiveTime(), shift);
        EXPECT_EQ(w.calculatePrice(), price);
        EXPECT_EQ(w.calculateBuildPrice(), build);
    }
}

// The worker's own sum is not applied to itself: the aggregation adds it to
// the global fraction, which then raises every worker, this one included.
TEST_F(SkillEffects, GlobalFractionsApplyAfterTheSkills) {
    ZL_Upgrade& w = *m_worker;
    for (auto& s : w.skills) s->locked = s->id != "flat" && s->id != "sums";
    ZL_Status::allDPSMult = 0.25;
    ZL_Status::allDPCMult = 0.5;
    EXPECT_EQ(w.calculateDPS(0), 37.5);
    EXPECT_EQ(w.calculateDPC(0), 45);
    EXPECT_EQ(w.allDPCMult, 0);
}

TEST_F(SkillEffects, ASkillWithAnEffectAndAnActiveSkillDoesBoth) {
    ZL_Upgrade& w = *m_worker;
    ZL_UpgradeSkill& both = *w.skills[1];
    ASSERT_EQ(both.id, "both");
    ASSERT_NE(both.activeSkill, nullptr);
    w.level = 2;
    ASSERT_TRUE(both.canUnlock(0));  // price 0
    both.unlock();
    EXPECT_FALSE(both.activeSkill->locked);
    EXPECT_EQ(w.calculateDPS(0), 20);  // 10 + 1 x 10
}

// ------------------------------------------------------------ purchases

void setGold(double gold) {
    ZL_Status::goldDecrease(ZL_Status::gold());
    ZL_Status::goldIncrease(gold);
}

// The one purchase the worker list (for its multiple) and the slot panel's
// LVL UP (x1) both make: paid and counted only when the gold covers the
// multiple's price, a locked worker one unlock whatever the multiple.
TEST_F(Upgrade, BuyingLevelsForEachMultiple) {
    const double nan = std::nan("");
    struct Case {
        const char* situation;
        double level;
        int32_t multiple;
        // The gold is the price plus this.
        double goldOverPrice;
        double initialPrice;  // 0 keeps the table's
        bool bought;
        double levelAfter;
    };
    const Case cases[] = {
        {"unlock at x1", 0, 0, 0, 0, true, 1},
        {"unlock at x1000 is one unlock", 0, 3, 0, 0, true, 1},
        {"unlock one gold short", 0, 0, -1, 0, false, 0},
        {"one level", 1, 0, 0, 0, true, 2},
        {"ten levels", 1, 1, 0, 0, true, 11},
        {"ten levels, short by their fraction", 1, 1, -0.25, 0, false, 1},
        {"a hundred levels", 7, 2, 0, 0, true, 107},
        {"a thousand levels", 1, 3, 5, 0, true, 1001},
        {"no such multiple: one level", 1, 9, 0, 0, true, 2},
        {"a price that is no number", 1, 0, 0, nan, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Upgrade& u = worker("u1");
        const double tablePrice = u.initialPrice;
        if (c.initialPrice != 0) u.initialPrice = c.initialPrice;
        u.level = c.level;
        u.locked = c.level <= 0;
        const double price = u.purchasePrice(c.multiple);
        const double gold = std::isfinite(price) ? price + c.goldOverPrice : 1e15;
        setGold(gold);

        EXPECT_EQ(u.buyLevels(c.multiple), c.bought);
        EXPECT_EQ(u.level, c.levelAfter);
        EXPECT_EQ(u.locked, c.levelAfter <= 0);
        EXPECT_EQ(ZL_Status::gold(), c.bought ? c.goldOverPrice : gold);
        u.initialPrice = tablePrice;
    }
    // The published figures behind the rows: 30 to unlock, 34 for level 2,
    // 2032.5 for ten levels from level 1.
    ZL_Upgrade& u1 = worker("u1");
    u1.level = 0;
    u1.locked = true;
    EXPECT_EQ(u1.purchasePrice(3), 30);
    u1.level = 1;
    u1.locked = false;
    EXPECT_EQ(u1.purchasePrice(0), 34);
    EXPECT_EQ(u1.purchasePrice(1), 2032.5);
    setGold(0);
}

// BUILD pays the build price only for an unlocked worker on no slot yet;
// placing it stays with the play screen.
TEST_F(Upgrade, PayingForABuild) {
    struct Case {
        const char* situation;
        bool locked;
        int32_t numOfBuilding;
        double gold, buildingPrice;  // a price of 0 keeps the table's
        bool paid;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"exact gold", false, 0, 6, 0, true},
        {"one gold short", false, 0, 5, 0, false},
        {"locked", true, 0, 1e12, 0, false},
        {"already on a slot", false, 1, 1e12, 0, false},
        {"a price that is no number", false, 0, 1e12, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Upgrade& u = worker("u1");
        const double tablePrice = u.buildingPrice;
        if (c.buildingPrice != 0) u.buildingPrice = c.buildingPrice;
        u.locked = c.locked;
        u.level = 1;
        u.numOfBuilding = c.numOfBuilding;
        setGold(c.gold);

        EXPECT_EQ(u.payBuild(), c.paid);
        EXPECT_EQ(ZL_Status::gold(), c.paid ? 0 : c.gold);
        EXPECT_EQ(u.numOfBuilding, c.numOfBuilding);
        u.buildingPrice = tablePrice;
        u.numOfBuilding = 0;
    }
    setGold(0);
}

// The skill dialog's OK: a locked skill whose price the gold covers is paid
// once and unlocked with the active skill it grants.
TEST_F(Upgrade, BuyingASkill) {
    struct Case {
        const char* situation;
        const char* skillId;
        bool alreadyBought;
        double gold;
        bool bought;
    };
    const Case cases[] = {
        {"exact gold", "u1a", false, 348, true},
        {"with its active skill", "u1b", false, 1360, true},
        {"one gold short", "u1a", false, 347, false},
        {"bought before", "u1b", true, 1e12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Upgrade& u1 = worker("u1");
        u1.locked = false;
        u1.level = 25;
        ZL_UpgradeSkill& s = skill(u1, c.skillId);
        s.locked = !c.alreadyBought;
        if (s.activeSkill) s.activeSkill->locked = !c.alreadyBought;
        setGold(c.gold);

        EXPECT_EQ(s.buy(), c.bought);
        EXPECT_EQ(ZL_Status::gold(), c.bought ? 0 : c.gold);
        EXPECT_EQ(s.locked, !c.bought && !c.alreadyBought);
        if (s.activeSkill) {
            EXPECT_EQ(s.activeSkill->locked, s.locked);
        }
    }
    setGold(0);
}

}  // namespace
