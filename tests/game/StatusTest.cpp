// The static game state: layer formulas, currencies and counters, the
// equipped-artifact totals and the equip array, lookups, and the run resets
// (new game, reset, New Game+) over the shipped tables.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/DisplayObjectContainer.h"
#include "support/GameReset.h"

namespace {

// A current game state that keeps the commands it is sent.
class RecorderState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // Only records the command and does not pass it to the base class, so a test sees what the
    // game state was told without the effects of it.
    void doSomething(const std::string& command) override { commands.push_back(command); }
    // Kept in order of arrival, since the tests compare the whole list and so also catch an extra
    // or misplaced command.
    std::vector<std::string> commands;
};

// ZL_Status is a set of static fields and functions, so there is no object to create afresh for
// each test. The fixture brings the fields back to their starting values instead, and offers
// helpers for the shipped tables and for a recording game state.
class Status : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override { clearAll(); }

    // reset() leaves some fields alone by design; the tests start from their
    // process-start values too.
    static void clearAll() {
        // The sequence works from the outside in: singletons and registry first, then the lists
        // and the record that reset() keeps, then reset() itself, and last the plain fields that
        // it does not touch.
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
        ZL_Status::upgrades.clear();
        ZL_Status::achievements.clear();
        // reset() keeps this record and only sets its time to 0, so it has to be dropped
        // separately.
        ZL_Status::objBonus.reset();
        ZL_Status::reset();
        // From here on come fields such as groundCounter, the save flags and allGPCChance, which a
        // reset leaves as they are. Without these lines a value set by one test would still be
        // there in the next. A new field that reset() skips belongs here too.
        ZL_Status::levels.clear();
        ZL_Status::groundCounter = 0;
        ZL_Status::showTutorialImages = true;
        ZL_Status::ableToSave = false;
        ZL_Status::nextFrameSave = false;
        ZL_Status::loadElapsedTime = 0;
        ZL_Status::allDPCMultByDPS = 0;
        ZL_Status::allGPCChance = 0;
        ZL_Status::accumulatedClickDamage = 0;
    }

    // The function returns void because the ASSERT macros need that. A failed one leaves only this
    // helper, and the calling test goes on.
    static void loadShippedTables() {
        tablefixture::NullBackend backend;
        qp::AssetManager assets(backend);
        ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
        assets.loadAll();
        ASSERT_TRUE(assets.errors().empty()) << assets.errors().front();
        // The manager is local to this helper, so the registry must own what it needs once this
        // call has returned.
        ASSERT_EQ(ZL_Static::initTables(assets), "");
    }

    // Makes a recording state the current one, for tests of functions that send commands. The
    // manager owns it, so the reference is good only while the state stays current.
    RecorderState& makeCurrentState() {
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<RecorderState>(p); }, m_layer);
        // The cast is sound because the factory just above makes nothing but a RecorderState.
        return *static_cast<RecorderState*>(ZL_GameManager::getInstance().currentGameState());
    }

    // The display parent that is handed to the manager for the new state. As a member it lives as
    // long as the test does.
    std::shared_ptr<qp::Sprite> m_layer = std::make_shared<qp::Sprite>();
};

// A card from a record of the given fields (numbers and texts as written).
std::shared_ptr<ZL_Collectible> card(const std::map<std::string, std::string>& fields, double level = 1) {
    // The record is put together by hand in the form a table row would have, so cards go through
    // the same constructor as shipped ones.
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    // Every card gets grade F, so the tests need to state only the fields they are about.
    record->addChild(ZL_XmlRecord("type", "F"));
    for (const auto& [name, value] : fields) record->addChild(ZL_XmlRecord(name, value));
    auto c = std::make_shared<ZL_Collectible>(record);
    // Set after construction, because the constructor gives the card its own starting level.
    c->level = level;
    return c;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// ------------------------------------------------------------ layer formulas

// Density 10 + 2n³ plus the random 0 to 9, gold 20 + 40n².
TEST_F(Status, LayerDensityAndGoldFollowTheLayerNumber) {
    // counterBefore is the layer number going in and n the one expected afterwards. They differ
    // only in the rows that ask for the next layer.
    struct Case {
        double counterBefore;
        bool addHpCounter;
        double n, density, gold;
    };
    // For n = 2 the density is 10 + 2 * 8 = 26 and the gold 20 + 40 * 4 = 180; for n = 5 they are
    // 260 and 1020. The rows with -1 show the difference between the powers: the cube takes the
    // density down to 8, while the square still raises the gold to 60.
    const Case cases[] = {
        {0, false, 0, 10, 20},   {0, true, 1, 12, 60},      {1, true, 2, 26, 180}, {3, false, 3, 64, 380},
        {4, true, 5, 260, 1020}, {7, false, 7, 696, 1980}, {-1, false, -1, 8, 60}, {-2, true, -1, 8, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + qp::numberToString(c.n) + (c.addHpCounter ? ", next layer" : ", refill"));
        ZL_Status::hpCounter = c.counterBefore;
        // The same draw the formula takes.
        qp::Random::seed(1234);
        // Takes the first draw after the seed. The next line seeds again, so that calculateNewHp
        // meets the same draw and its random part can be predicted.
        const double r = qp::Random::next();
        qp::Random::seed(1234);
        // With true the counter goes up by one before the formulas use it, so 4 becomes 5. With
        // false the same layer is filled again.
        ZL_Status::calculateNewHp(c.addHpCounter);
        EXPECT_EQ(ZL_Status::hpCounter, c.n);
        // The random part is the whole part of r * 1000 modulo 10. With r = 0.4567 that is 456.7,
        // then 6.7, then 6.
        EXPECT_EQ(ZL_Status::hp, c.density + qp::toInt32(std::fmod(r * 1000, 10)));
        EXPECT_EQ(ZL_Status::hpMax, ZL_Status::hp);
        EXPECT_EQ(ZL_Status::gpd, c.gold);
    }
}

// Looks at the random part alone: it must be whole, stay within 0 to 9, and reach each of the ten
// values.
TEST_F(Status, DensityAddendIsEveryWholeNumberFromZeroToNine) {
    // A fixed seed makes the 2000 draws the same on each run, so the check that all ten values
    // turn up cannot fail by chance.
    qp::Random::seed(99);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 2000; ++i) {
        // The counter is held at 0, where the density without its random part is 10. Taking off 10
        // leaves exactly that part.
        ZL_Status::hpCounter = 0;
        ZL_Status::calculateNewHp(false);
        const double addend = ZL_Status::hp - 10;
        ASSERT_EQ(addend, std::floor(addend));
        // These bounds are ASSERTs because the value is used as an index into seen right after
        // them.
        ASSERT_GE(addend, 0);
        ASSERT_LE(addend, 9);
        ++seen[static_cast<size_t>(addend)];
    }
    for (int d = 0; d < 10; ++d) EXPECT_GT(seen[static_cast<size_t>(d)], 0) << d;
}

// The gold of a layer is multiplied by 1 plus the gold fraction, and a negative fraction is used
// by its size.
TEST_F(Status, GoldPerLayerTakesTheGoldFractionAndTurnsANegativeOnePositive) {
    struct Case {
        double n, mult, gold, multAfter;
    };
    // Layer 4 gives 20 + 40 * 16 = 660, and with a fraction of 0.5 it gives 660 * 1.5 = 990. For
    // layer 0 with -0.2 the result is 20 * 1.2 = 24, not 16.
    const Case cases[] = {{4, 0, 660, 0}, {4, 0.5, 990, 0.5}, {0, -0.2, 24, 0.2}, {1, -1, 120, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + qp::numberToString(c.n) + ", fraction " + qp::numberToString(c.mult));
        ZL_Status::hpCounter = c.n;
        ZL_Status::allGoldGainedMult = c.mult;
        ZL_Status::calculateNewGPD();
        EXPECT_EQ(ZL_Status::gpd, c.gold);
        // The change of sign is written back to the field itself, so later readers of
        // allGoldGainedMult see the positive value too.
        EXPECT_EQ(ZL_Status::allGoldGainedMult, c.multAfter);
    }
}

TEST_F(Status, EachGroundBandLiesFiftyMetresBelowTheLast) {
    std::vector<double> depths;
    // Each call counts depthCounter up by one and returns 50 times the new count. It is a step and
    // not a plain query: calling it once more moves the next band.
    for (int i = 0; i < 4; ++i) depths.push_back(ZL_Status::calculateNextDepth());
    EXPECT_EQ(depths, (std::vector<double>{50, 100, 150, 200}));
    EXPECT_EQ(ZL_Status::depthCounter, 4);

    ZL_Status::dps = 2500;
    // The rate is the damage per second divided by 1000.
    EXPECT_EQ(ZL_Status::calculateDPM(), 2.5);
}

// ------------------------------------------------------------ currencies and counters

struct Currency {
    const char* name;
    // Plain function pointers and a pointer to the counter let one loop put the three currencies
    // through the same steps.
    void (*increase)(double);
    void (*decrease)(double);
    double (*balance)();
    // Points at the running total of what was gained. It is read afresh at each check, so it shows
    // changes made after the table was set up.
    double* collected;
};
const Currency CURRENCIES[] = {
    {"gold", ZL_Status::goldIncrease, ZL_Status::goldDecrease, ZL_Status::gold, &ZL_Status::goldCollected},
    {"diamond", ZL_Status::diamondIncrease, ZL_Status::diamondDecrease, ZL_Status::diamond,
     &ZL_Status::diamondCollected},
    {"derevevi", ZL_Status::dereveviIncrease, ZL_Status::dereveviDecrease, ZL_Status::derevevi,
     &ZL_Status::dereveviCollected},
};

// Spenders compare first; the operations themselves never refuse a spend.
TEST_F(Status, CurrenciesNeverTestTheBalance) {
    // The steps give 0 - 5 = -5, then -5 + 12.5 = 7.5, then 7.5 - 10 = -2.5. The collected total
    // moves only with the gain and stays at 12.5.
    for (const Currency& c : CURRENCIES) {
        SCOPED_TRACE(c.name);
        // Spending from nothing gives a negative balance and no error, so a caller must compare
        // the price with the balance before it spends.
        c.decrease(5);
        EXPECT_EQ(c.balance(), -5);
        EXPECT_EQ(*c.collected, 0);
        c.increase(12.5);
        EXPECT_EQ(c.balance(), 7.5);
        EXPECT_EQ(*c.collected, 12.5);
        c.decrease(10);
        EXPECT_EQ(c.balance(), -2.5);
        EXPECT_EQ(*c.collected, 12.5);
    }
}

// A single NaN or infinity would spoil a total for good, since adding to it never gives a finite
// number again. Both directions and the tap counters therefore have to ignore such amounts.
TEST_F(Status, NonFiniteAmountsChangeNothing) {
    for (const Currency& c : CURRENCIES) {
        // A gain of 40 and a cost of 15 leave a balance of 25 and a total of 40, two different
        // numbers to watch.
        c.increase(40);
        c.decrease(15);
        // Minus infinity is included because an amount that only failed a test for being too large
        // would let it through.
        for (double bad : {NaN, INF, -INF}) {
            SCOPED_TRACE(std::string(c.name) + " " + qp::numberToString(bad));
            c.increase(bad);
            c.decrease(bad);
            EXPECT_EQ(c.balance(), 25);
            EXPECT_EQ(*c.collected, 40);
        }
    }
    // Gives each counter a known value first, so that both a change and a wrong return to 0 would
    // show up.
    ZL_Status::clickIncrease(1);
    ZL_Status::clickCriticalIncrease(1);
    ZL_Status::clickCriticalDamageIncrease(300);
    for (double bad : {NaN, INF, -INF}) {
        SCOPED_TRACE(qp::numberToString(bad));
        ZL_Status::clickIncrease(bad);
        ZL_Status::clickCriticalIncrease(bad);
        ZL_Status::clickCriticalDamageIncrease(bad);
        EXPECT_EQ(ZL_Status::clickTime, 1);
        EXPECT_EQ(ZL_Status::clickTimeInOneSecondCurrent, 1);
        EXPECT_EQ(ZL_Status::clickTimeInOneSecondBest, 1);
        EXPECT_EQ(ZL_Status::criticalClickTime, 1);
        EXPECT_EQ(ZL_Status::criticalClickDamage, 300);
    }
}

// One call of clickIncrease moves the total, the current window and, if need be, the best window.
// The best starts at 2, so the first two taps leave it and the third lifts it to 3.
TEST_F(Status, TheBestOneSecondWindowFollowsTheCurrentOneUp) {
    ZL_Status::clickTimeInOneSecondBest = 2;
    ZL_Status::clickIncrease(1);
    ZL_Status::clickIncrease(1);
    EXPECT_EQ(ZL_Status::clickTimeInOneSecondBest, 2);
    ZL_Status::clickIncrease(1);
    EXPECT_EQ(ZL_Status::clickTimeInOneSecondBest, 3);
    EXPECT_EQ(ZL_Status::clickTimeInOneSecondCurrent, 3);
    EXPECT_EQ(ZL_Status::clickTime, 3);

    // A new window below the best leaves the best.
    ZL_Status::clickTimeInOneSecondCurrent = 0;
    // The current window was set back to 0 and now reads 1, which is below the best of 3. The
    // total is not tied to windows and goes on to 4.
    ZL_Status::clickIncrease(1);
    EXPECT_EQ(ZL_Status::clickTimeInOneSecondBest, 3);
    EXPECT_EQ(ZL_Status::clickTime, 4);
}

// ------------------------------------------------------------ taps

struct TapCase {
    const char* name;
    // What the tap starts from: damage per tap, chance of a critical, the artifacts' share of the
    // layer gold, that gold, the chance of skill gold, and the density that is left.
    double dpc, critChance, goldPerTapShare, gpd, gpcChance, hp;
    // What the tap must report. Both are whole numbers, with damage cut down and gold rounded up.
    double damage, gold;
    // Stated apart from the damage, because a critical tap can still deal 0 when its damage is not
    // a finite number.
    bool critical;
};

// Chances of 0 and 1 decide every roll whatever the draw; the draws
// themselves are tested below.
const TapCase TAP_CASES[] = {
    {"plain tap, damage whole", 7.9, 0, 0, 100, 0, 50, 7, 0, false},
    {"critical tap", 7.9, 1, 0, 100, 0, 50, 21, 0, true},
    {"artifact share of the layer gold, rounded up", 1, 0, 0.025, 100, 0, 50, 1, 3, false},
    {"skill gold, a tenth of what is left, rounded up", 1, 0, 0, 100, 1, 95, 1, 10, false},
    {"both golds add up", 1, 1, 0.025, 100, 1, 95, 3, 13, true},
    {"infinite damage per tap", INF, 0, 0, 100, 0, 50, 0, 0, false},
    {"NaN damage per tap, critical", NaN, 1, 0, 100, 0, 50, 0, 0, true},
    {"infinite layer gold", 1, 0, 0.5, INF, 0, 50, 1, 0, false},
    {"NaN density", 1, 0, 0, 100, 1, NaN, 1, 0, false},
};

// Runs the table above. The damage 7.9 is first cut to 7 and then tripled to 21; tripling first
// would give 23. The artifact share is 0.025 * 100 = 2.5 and pays 3, the skill gold for a density
// of 95 is 9.5 and pays 10, and with both the tap pays 13. Where a value is not finite, that
// damage or gold becomes 0.
TEST_F(Status, ATapDealsWholeDamageRollsItsCriticalAndPaysItsGold) {
    for (const TapCase& c : TAP_CASES) {
        SCOPED_TRACE(c.name);
        // Gold and the critical statistics add up over taps, so each row has to begin from cleared
        // state.
        clearAll();
        ZL_Status::dpc = c.dpc;
        ZL_Status::critChanceClick = c.critChance;
        ZL_Status::collectibleGoldGainedPerClickMult = c.goldPerTapShare;
        ZL_Status::gpd = c.gpd;
        ZL_Status::allGPCChance = c.gpcChance;
        ZL_Status::hp = c.hp;
        // Kept for the check below that resolveTap does not lower the density itself.
        const double hp = ZL_Status::hp;

        const ZL_Status::TapOutcome tap = ZL_Status::resolveTap();
        EXPECT_EQ(tap.damage, c.damage);
        EXPECT_EQ(tap.gold, c.gold);
        EXPECT_EQ(tap.critical, c.critical);
        // resolveTap reports the gold and has already paid it in. A caller that passed tap.gold on
        // to goldIncrease would pay it twice.
        EXPECT_EQ(ZL_Status::gold(), c.gold) << "the tap's gold is paid";
        // The statistics of critical taps are written by resolveTap as well, so the caller must
        // not count them again.
        EXPECT_EQ(ZL_Status::criticalClickTime, c.critical ? 1 : 0);
        EXPECT_EQ(ZL_Status::criticalClickDamage, c.critical ? c.damage : 0);
        // The hit is the screen's to apply; the rule counts no tap either.
        if (std::isfinite(hp)) {
            EXPECT_EQ(ZL_Status::hp, hp);
        }
        EXPECT_EQ(ZL_Status::clickTime, 0);
    }
}

// The two chances are compared differently at the edge: the critical needs a draw below its
// chance, while the skill gold also accepts a draw equal to it. So a critical chance of 0 can
// never hit.
TEST_F(Status, ATapDrawsTwiceTheCriticalBelowItsChanceTheGoldUpToIt) {
    qp::Random::seed(2024);
    // The draws are taken in the order in which the tap uses them, critical first. The third is
    // what the generator has to give once the tap is over.
    const double critDraw = qp::Random::next();
    const double goldDraw = qp::Random::next();
    const double afterTap = qp::Random::next();
    struct Odds {
        const char* name;
        double critChance, gpcChance;
        bool critical, skillGold;
    };
    // nextafter gives the neighbouring double, the smallest step there is. The first row thus
    // tells "below" from "up to", and the other two fix the result on either side.
    const Odds odds[] = {
        {"chances equal to the draws", critDraw, goldDraw, false, true},
        {"chances just above the draws", std::nextafter(critDraw, 1.0), std::nextafter(goldDraw, 1.0), true, true},
        {"chances just below the draws", std::nextafter(critDraw, 0.0), std::nextafter(goldDraw, 0.0), false, false},
    };
    for (const Odds& o : odds) {
        SCOPED_TRACE(o.name);
        clearAll();
        ZL_Status::dpc = 4;
        ZL_Status::hp = 100;
        ZL_Status::critChanceClick = o.critChance;
        ZL_Status::allGPCChance = o.gpcChance;
        // Seeded directly before the tap, so that the two draws it takes are critDraw and
        // goldDraw.
        qp::Random::seed(2024);
        const ZL_Status::TapOutcome tap = ZL_Status::resolveTap();
        EXPECT_EQ(tap.critical, o.critical);
        // The critical damage is the damage per tap times critDamageClickMult, which clearAll()
        // has set back to 3: 4 * 3 = 12.
        EXPECT_EQ(tap.damage, o.critical ? 12 : 4);
        // A tenth of the density of 100.
        EXPECT_EQ(tap.gold, o.skillGold ? 10 : 0);
        // Both draws are taken whatever the outcome. Skipping the gold draw in some cases would
        // shift the random numbers of everything after it.
        EXPECT_EQ(qp::Random::next(), afterTap) << "two draws per tap, so a seeded run repeats";
    }
}

// ------------------------------------------------------------ equipped artifacts

TEST_F(Status, EquippedTotalsSumPositiveEffectsAndSkillBonusesApart) {
    // The expected values of the plain totals, in the order in which the rows list them.
    struct Totals {
        double dps, dpsMult, dpc, dpcMult, crit, gold, goldPerClick;
    };
    // One set of equipped cards with its totals and its bonuses by skill. A null slot stands for
    // an empty one.
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ZL_Collectible>> slots;
        Totals totals;
        std::map<std::string, std::vector<double>> bonuses;  // id -> duration, cooldown, value
    };
    // An effect is its base plus the increase for each level above the first: 10 + 5 * 2 = 20 at
    // level 3. Negative effects are left out, so -0.5 and 0.25 give 0.25. A card that names a
    // skill adds nothing to the plain totals, not even its dpsIncrease of 100. Two cards for
    // "as1a" add up field by field: the duration is 1000 + 500 = 1500 and the value 1 + 2 = 3.
    const Case cases[] = {
        {"the card's level counts, empty slots are skipped",
         {nullptr, card({{"dpcIncrease", "10"}, {"dpcIncreasePerLevel", "5"}, {"critChanceClickIncrease", "0.1"}}, 3)},
         {0, 0, 20, 0, 0.1, 0, 0},
         {}},
        {"two cards add up",
         {card({{"dpsIncrease", "7"}, {"goldGainedMult", "0.25"}}),
          card({{"dpsIncrease", "3"}, {"dpsIncreaseMult", "0.5"}, {"goldGainedPerClickMult", "0.01"}})},
         {10, 0.5, 0, 0, 0, 0.25, 0.01},
         {}},
        {"a negative effect counts for nothing",
         {card({{"dpcIncreaseMult", "-0.5"}, {"dpcIncrease", "4"}}), card({{"dpcIncreaseMult", "0.25"}})},
         {0, 0, 4, 0.25, 0, 0, 0},
         {}},
        {"a skill booster adds only to its skill",
         {card({{"bonusActiveSkillId", "as4a"},
                {"dpsIncrease", "100"},
                {"critChanceClickIncrease", "0.3"},
                {"bonusInitialDuration", "2000"},
                {"bonusInitialCooldown", "60000"},
                {"bonusInitialActiveSkillValue", "0.1"}})},
         {0, 0, 0, 0, 0, 0, 0},
         {{"as4a", {2000, 60000, 0.1}}}},
        {"two boosters of one skill share its entry",
         {card({{"bonusActiveSkillId", "as1a"},
                {"bonusInitialDuration", "1000"},
                {"bonusDurationIncreasePerLevel", "500"},
                {"bonusInitialActiveSkillValue", "1"}},
               2),
          card({{"dpcIncrease", "6"}}),
          card({{"bonusActiveSkillId", "as1a"}, {"bonusInitialCooldown", "30000"}, {"bonusInitialActiveSkillValue", "2"}}),
          card({{"bonusActiveSkillId", "as6a"}, {"bonusInitialDuration", "5"}})},
         {0, 0, 6, 0, 0, 0, 0},
         {{"as1a", {1500, 30000, 3}}, {"as6a", {5, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left-overs of the previous case must go.
        ZL_Status::collectibleDPCIncrease = 999;
        // The map has to be rebuilt and not just added to, or a skill would keep the bonus of a
        // card that is no longer equipped.
        ZL_Status::collectibleBonusActiveSkill["stale"] = {1, 1, 1};
        ZL_Status::equippedCollectibles = c.slots;
        ZL_Status::calculateCollectibleStatus();
        EXPECT_EQ(ZL_Status::collectibleDPSIncrease, c.totals.dps);
        EXPECT_EQ(ZL_Status::collectibleDPSMult, c.totals.dpsMult);
        EXPECT_EQ(ZL_Status::collectibleDPCIncrease, c.totals.dpc);
        EXPECT_EQ(ZL_Status::collectibleDPCMult, c.totals.dpcMult);
        EXPECT_EQ(ZL_Status::collectibleCritClickChance, c.totals.crit);
        EXPECT_EQ(ZL_Status::collectibleGoldGainedMult, c.totals.gold);
        EXPECT_EQ(ZL_Status::collectibleGoldGainedPerClickMult, c.totals.goldPerClick);
        // Copying the entries into a plain map lets one comparison also catch a leftover or extra
        // skill id.
        std::map<std::string, std::vector<double>> bonuses;
        for (const auto& [id, b] : ZL_Status::collectibleBonusActiveSkill)
            bonuses[id] = {b.duration, b.cooldown, b.bonusValue};
        EXPECT_EQ(bonuses, c.bonuses);
    }
}

// One entry per slot up to the highest written; only a reset shortens it.
TEST_F(Status, TheEquipArrayGrowsToTheHighestSlotAndOnlyAResetEmptiesIt) {
    // unEquipCollectibles sends a command to the current game state, so there has to be one that
    // records it.
    RecorderState& state = makeCurrentState();
    auto a = card({{"dpcIncrease", "10"}});
    auto b = card({{"dpcIncrease", "1"}});

    // Writing slot 2 first makes an array of three, with null in the two slots before it. Code
    // that walks the array must expect nulls.
    ZL_Status::setEquippedCollectible(2, a);
    ASSERT_EQ(ZL_Status::equippedCollectibles.size(), 3u);
    EXPECT_EQ(ZL_Status::equippedCollectibles[0], nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectibles[1], nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectible(2), a);

    ZL_Status::setEquippedCollectible(0, b);
    // Emptying the highest slot leaves a null there and does not shorten the array.
    ZL_Status::setEquippedCollectible(2, nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectibles.size(), 3u);
    EXPECT_EQ(ZL_Status::equippedCollectible(0), b);
    EXPECT_EQ(ZL_Status::equippedCollectible(2), nullptr);

    // Four slots only.
    for (int32_t slot : {4, -1, 100}) ZL_Status::setEquippedCollectible(slot, a);
    // Slots 4, -1 and 100 lie outside the valid range of 0 to 3 and are ignored, without growing
    // the array.
    EXPECT_EQ(ZL_Status::equippedCollectibles.size(), 3u);
    // Slot 3 is valid but not yet in the array. Reading it gives null, just as reading an invalid
    // slot does, so callers need no check of the size.
    EXPECT_EQ(ZL_Status::equippedCollectible(3), nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectible(-1), nullptr);
    ZL_Status::setEquippedCollectible(3, a);
    EXPECT_EQ(ZL_Status::equippedCollectibles.size(), 4u);

    ZL_Status::calculateCollectibleStatus();
    // Slot 0 gives 1 and slot 3 gives 10, while the emptied slot 2 adds nothing.
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, 11);
    ZL_Status::unEquipCollectibles();
    // The slots become null but the length stays at four. Only reset() below brings it back to 0.
    EXPECT_EQ(ZL_Status::equippedCollectibles, std::vector<std::shared_ptr<ZL_Collectible>>(4));
    // unEquipCollectibles works the totals out again by itself, so no call of
    // calculateCollectibleStatus is needed after it.
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, 0);
    // A single command, which also shows that equipping and calculating send none. Whoever equips
    // a card has to ask for the recalculation.
    EXPECT_EQ(state.commands, std::vector<std::string>{"recalcUpgrades"});

    ZL_Status::reset();
    EXPECT_TRUE(ZL_Status::equippedCollectibles.empty());
}

// ------------------------------------------------------------ lookups

TEST_F(Status, LookupsOfWorkersAndActiveSkills) {
    // Only with nothing registered does this lookup give null, so this check must come before the
    // tables are loaded.
    EXPECT_EQ(ZL_Status::findActiveSkill("as1a"), nullptr);

    loadShippedTables();
    ZL_Status::newGame();
    ASSERT_GE(ZL_Status::activeSkills.size(), 1u);
    // Held as a shared pointer, to compare with the results of the lookups further down.
    const auto first = ZL_Status::activeSkills[0];
    ASSERT_EQ(first->id, "as1a");
    // Only the first worker's skill stays registered, so the ids below are new.
    ZL_Status::activeSkills.resize(1);
    // Makes a new instance on each call, so a lookup can be matched to the object that was
    // registered and not only to its id.
    auto skill = [](const char* id) { return std::make_shared<ZL_ActiveSkill>(ZL_Static::activeSkills.find(id)); };
    auto as6a = skill("as6a");
    ZL_Status::saveActiveSkill(skill("as4a"));
    ZL_Status::saveActiveSkill(as6a);
    // The first registration of an id wins.
    ZL_Status::saveActiveSkill(skill("as1a"));
    // A null is ignored and leaves no empty entry in the list.
    ZL_Status::saveActiveSkill(nullptr);
    // The one that was kept plus "as4a" and "as6a"; the second "as1a" and the null were not added.
    ASSERT_EQ(ZL_Status::activeSkills.size(), 3u);

    struct Case {
        const char* id;
        std::shared_ptr<ZL_ActiveSkill> found;
    };
    // An id that is not registered gives the first skill and not null. A caller cannot tell from
    // the result alone that the id was unknown, and has to compare the id.
    for (const Case& c : {Case{"as6a", as6a}, Case{"as1a", first}, Case{"nope", first}, Case{"", first}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ZL_Status::findActiveSkill(c.id), c.found);
    }

    EXPECT_EQ(ZL_Status::findUpgradeByID("u2"), ZL_Static::upgrades.find("u2"));
    // The lookup of workers has no such fallback: an unknown id gives null.
    EXPECT_EQ(ZL_Status::findUpgradeByID("u99"), nullptr);
}

// The question covers each worker of the run, whether or not it has been bought, so one closed
// skill on a locked worker is enough for the answer no.
TEST_F(Status, AllSkillsOpenedCountsLockedWorkersToo) {
    loadShippedTables();
    ZL_Status::newGame();
    ASSERT_GE(ZL_Status::upgrades.size(), 2u);
    EXPECT_FALSE(ZL_Status::allUpgradeSkillsOpened());

    for (const auto& u : ZL_Status::upgrades)
        for (const auto& s : u->skills) s->locked = false;
    // The last worker is still locked, with one skill locked.
    ZL_Upgrade& last = *ZL_Status::upgrades.back();
    // Makes sure that the worker used here really is locked; otherwise the test would not show
    // what it is for.
    ASSERT_TRUE(last.locked);
    last.skills.back()->locked = true;
    EXPECT_FALSE(ZL_Status::allUpgradeSkillsOpened());

    last.skills.back()->locked = false;
    EXPECT_TRUE(ZL_Status::allUpgradeSkillsOpened());
}

// ------------------------------------------------------------ run resets

TEST_F(Status, NewGameBuildsTheAchievementsOnceAndTakesTheRegistrysWorkers) {
    loadShippedTables();
    // Marks the registry's workers as if a run had been played with them. They are shared with
    // ZL_Status, so such values would otherwise carry over into the new game.
    for (const auto& u : ZL_Static::upgrades) {
        u->level = 12;
        u->locked = false;
        u->boostLevel = 3;
        u->statsMultiplier = 0.3;
    }
    // The second worker is made visible, so that newGame has to hide it again and not only show
    // the first.
    ZL_Static::upgrades[1]->shown = true;

    ZL_Status::newGame();
    ASSERT_EQ(ZL_Status::upgrades.size(), ZL_Static::upgrades.size());
    for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i) {
        const ZL_Upgrade& u = *ZL_Status::upgrades[i];
        SCOPED_TRACE(u.id);
        // The same objects and not copies: a change to a worker during the run is a change to the
        // registry's worker.
        EXPECT_EQ(ZL_Status::upgrades[i], ZL_Static::upgrades[i]);
        EXPECT_EQ(u.level, 0);
        EXPECT_TRUE(u.locked);
        // A new game also drops the boosts, which New Game+ keeps.
        EXPECT_EQ(u.boostLevel, 0);
        EXPECT_EQ(u.statsMultiplier, 0);
        EXPECT_EQ(u.shown, i == 0);
    }

    ASSERT_EQ(ZL_Status::achievements.size(), ZL_Static::achievementXML.size());
    ASSERT_FALSE(ZL_Status::achievements.empty());
    EXPECT_EQ(ZL_Status::achievements[0]->id, "a0");
    EXPECT_EQ(ZL_Status::achievements.find("a0"), ZL_Status::achievements[0]);
    // Kept to show that the second newGame goes on with this object instead of building a new one.
    const auto a0 = ZL_Status::achievements[0];
    a0->achieved = true;
    a0->setPercentage(0.75);

    ZL_Status::newGame();
    EXPECT_EQ(ZL_Status::achievements.size(), ZL_Static::achievementXML.size());
    EXPECT_EQ(ZL_Status::achievements[0], a0);
    EXPECT_FALSE(a0->achieved);
    // The achieved flag is cleared but the progress is not, so the percentage may be above 0 on a
    // fresh run until something sets it again.
    EXPECT_EQ(a0->percentage, 0.75);
}

// Fills the state with values that differ from the starting ones, calls reset() once, and checks
// three groups: fields set back, fields kept inside records that stay, and fields left alone. A
// new field of ZL_Status should be added to the set-up and to one of these groups.
TEST_F(Status, ResetStartsTheRunAgainAndLeavesWhatItLeaves) {
    loadShippedTables();
    ZL_Status::newGame();
    // Made current only after newGame(), so the list of commands holds just what comes later.
    RecorderState& state = makeCurrentState();

    // A run in full swing.
    ZL_Status::goldIncrease(5000);
    ZL_Status::diamondIncrease(40);
    ZL_Status::dereveviIncrease(6);
    ZL_Status::storedDerevevi = 2;
    ZL_Status::finishedGame = 2;
    ZL_Status::depthMax = 200000;
    ZL_Status::hp = 77;
    ZL_Status::hpMax = 90;
    ZL_Status::hpCounter = 33;
    ZL_Status::depthCounter = 35;
    ZL_Status::gpd = 44000;
    ZL_Status::dpc = 80;
    ZL_Status::dps = 120;
    ZL_Status::dpm = 0.12;
    ZL_Status::critChanceClick = 0.2;
    ZL_Status::critDamageClickMult = 5;
    ZL_Status::allDPSMult = ZL_Status::allDPCMult = ZL_Status::allGoldGainedMult = 0.4;
    ZL_Status::allDPCMultByDPS = 0.05;
    ZL_Status::allGPCChance = 0.1;
    ZL_Status::arriveAt = 1650;
    for (int i = 0; i < 3; ++i) ZL_Status::clickIncrease(1);
    ZL_Status::clickCriticalIncrease(2);
    ZL_Status::clickCriticalDamageIncrease(900);
    ZL_Status::cardCollected = 4;
    ZL_Status::enhanceTime = ZL_Status::combineTime = 1;
    ZL_Status::likeOnFB = ZL_Status::likeOnTwitter = ZL_Status::likeOnFBPublisher =
        ZL_Status::likeOnTwitterPublisher = true;
    ZL_Status::chestBronzeNum = ZL_Status::chestSilverNum = ZL_Status::chestGoldNum = ZL_Status::chestPlatinumNum = 1;
    ZL_Status::tutorialCounter = 25;
    ZL_Status::showPortal = true;
    ZL_Static::markHelpShown(ZL_Static::HELP_COMBO);
    ZL_Status::comboFound.push_back({"u1", "u2"});
    ZL_Status::foundItems.push_back({});
    auto equipped = card({{"dpcIncrease", "10"}});
    ZL_Status::collectibles = {equipped, card({})};
    ZL_Status::setEquippedCollectible(1, equipped);
    // Puts the total at 10 first, or the check for 0 after the reset would prove nothing.
    ZL_Status::calculateCollectibleStatus();
    ZL_Status::dpsMultiplier = 0;
    ZL_Status::dpcMultiplier = 0.5;
    ZL_Status::inactive = true;
    ZL_Status::bonusActive = true;
    auto roll = std::make_shared<ZL_BonusRoll>();
    // A bonus in progress, with its flags, its multipliers and a record that still has time to
    // run.
    roll->type = "inactive";
    roll->time = 60000;
    ZL_Status::objBonus = roll;
    for (const auto& a : ZL_Status::achievements) {
        a->achieved = true;
        a->setPercentage(0.5);
    }
    // What the reset leaves.
    ZL_Status::groundCounter = 9;
    auto band = ZL_Static::groundLevels[0];
    ZL_Status::levels = {band};
    ZL_Status::showTutorialImages = false;
    ZL_Status::ableToSave = true;
    ZL_Status::nextFrameSave = true;
    // This is more than a 32-bit integer can hold, so it also shows that the field keeps such a
    // value intact.
    ZL_Status::loadElapsedTime = 3'000'000'000;
    ZL_Upgrade& u1 = *ZL_Status::upgrades[0];
    // The first worker is given progress because reset() does not touch the workers. Setting them
    // back is done by newGame and newGamePlus.
    u1.level = 30;
    u1.locked = false;

    ZL_Status::reset();

    // Both commands arrive once and in this order, the recalculation before the stop of the bonus.
    EXPECT_EQ(state.commands, (std::vector<std::string>{"recalcUpgrades", "forceStopBonus"}));
    // Currencies and the run.
    for (double v : {ZL_Status::gold(), ZL_Status::diamond(), ZL_Status::derevevi(), ZL_Status::storedDerevevi,
                     ZL_Status::goldCollected, ZL_Status::diamondCollected, ZL_Status::dereveviCollected})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(ZL_Status::finishedGame, 0);
    // The starting depth is 100000, and each New Game+ adds 50000 to it.
    EXPECT_EQ(ZL_Status::depthMax, 100000);
    // Layer and rates.
    EXPECT_EQ(ZL_Status::hp, 10);
    EXPECT_EQ(ZL_Status::hpMax, 10);
    EXPECT_EQ(ZL_Status::hpCounter, 0);
    EXPECT_EQ(ZL_Status::depthCounter, 0);
    EXPECT_EQ(ZL_Status::gpd, 20);
    EXPECT_EQ(ZL_Status::dpc, 1);
    for (double v : {ZL_Status::dps, ZL_Status::dpm, ZL_Status::critChanceClick, ZL_Status::allDPSMult,
                     ZL_Status::allDPCMult, ZL_Status::allGoldGainedMult})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(ZL_Status::critDamageClickMult, 3);
    // Statistics.
    for (double v : {ZL_Status::arriveAt, ZL_Status::clickTime, ZL_Status::criticalClickTime,
                     ZL_Status::criticalClickDamage, ZL_Status::cardCollected, ZL_Status::enhanceTime,
                     ZL_Status::combineTime})
        EXPECT_EQ(v, 0);
    for (int32_t v : {ZL_Status::clickTimeInOneSecondCurrent, ZL_Status::clickTimeInOneSecondBest,
                      ZL_Status::chestBronzeNum, ZL_Status::chestSilverNum, ZL_Status::chestGoldNum,
                      ZL_Status::chestPlatinumNum})
        EXPECT_EQ(v, 0);
    for (bool v : {ZL_Status::likeOnFB, ZL_Status::likeOnTwitter, ZL_Status::likeOnFBPublisher,
                   ZL_Status::likeOnTwitterPublisher})
        EXPECT_FALSE(v);
    // Collections and flow.
    EXPECT_EQ(ZL_Status::tutorialCounter, 0);
    EXPECT_FALSE(ZL_Status::showPortal);
    EXPECT_TRUE(ZL_Static::helpTutorialArray.empty());
    EXPECT_TRUE(ZL_Status::comboFound.empty());
    EXPECT_TRUE(ZL_Status::foundItems.empty());
    EXPECT_TRUE(ZL_Status::collectibles.empty());
    EXPECT_TRUE(ZL_Status::equippedCollectibles.empty());
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, 0);
    EXPECT_TRUE(ZL_Status::collectibleBonusActiveSkill.empty());
    // The bonus: ended, the record kept.
    EXPECT_EQ(ZL_Status::dpsMultiplier, 1);
    // The multipliers go back to 1 and not to 0, since a factor of 0 would cancel all damage.
    EXPECT_EQ(ZL_Status::dpcMultiplier, 1);
    EXPECT_FALSE(ZL_Status::inactive);
    EXPECT_FALSE(ZL_Status::bonusActive);
    // The same record stays in place with its type, and only its time is set to 0. Code that holds
    // the pointer therefore sees the bonus end.
    EXPECT_EQ(ZL_Status::objBonus, roll);
    EXPECT_EQ(roll->time, 0);
    EXPECT_EQ(roll->type, "inactive");
    // Achievements: none achieved, progress kept.
    for (const auto& a : ZL_Status::achievements) {
        SCOPED_TRACE(a->id);
        EXPECT_FALSE(a->achieved);
        // As with newGame, the progress of an achievement outlives the reset even though the flag
        // does not.
        EXPECT_EQ(a->percentage, 0.5);
    }
    // Left alone.
    EXPECT_EQ(ZL_Status::groundCounter, 9);
    EXPECT_EQ(ZL_Status::levels, std::vector<ZL_XmlRecordPtr>{band});
    EXPECT_FALSE(ZL_Status::showTutorialImages);
    EXPECT_TRUE(ZL_Status::ableToSave);
    EXPECT_TRUE(ZL_Status::nextFrameSave);
    EXPECT_EQ(ZL_Status::loadElapsedTime, 3'000'000'000);
    // These two fields are not cleared with the other rates above, so their old values hold until
    // something sets them again.
    EXPECT_EQ(ZL_Status::allDPCMultByDPS, 0.05);
    EXPECT_EQ(ZL_Status::allGPCChance, 0.1);
    EXPECT_EQ(u1.level, 30);
    EXPECT_FALSE(u1.locked);
}

// The second kind of restart: gold, depth and the workers' levels begin again, while diamonds,
// cards, statistics and boosts stay.
TEST_F(Status, NewGamePlusPaysTheBankedDereveviAndKeepsWhatCarriesOver) {
    loadShippedTables();
    ZL_Status::newGame();
    ZL_Status::goldIncrease(1e9);
    ZL_Status::diamondIncrease(12);
    ZL_Status::dereveviIncrease(2);
    ZL_Status::storedDerevevi = 3;
    // The values of a deep layer according to the formulas, with the small constants left out: 2 *
    // 2000³ is 16e9 and 40 * 2000² is 160e6.
    ZL_Status::hpCounter = 2000;
    ZL_Status::hp = ZL_Status::hpMax = 16e9;
    ZL_Status::gpd = 160e6;
    ZL_Status::depthCounter = 2002;
    ZL_Status::showPortal = true;
    ZL_Status::tutorialCounter = 25;
    ZL_Status::clickTime = 800;
    ZL_Status::chestGoldNum = 2;
    auto artifact = card({{"dpcIncrease", "10"}});
    ZL_Status::collectibles = {artifact};
    ZL_Status::setEquippedCollectible(0, artifact);
    ZL_Status::foundItems.push_back({});
    ZL_Status::comboFound.push_back({"u1", "u3"});
    ZL_Static::markHelpShown(ZL_Static::HELP_TAP);
    // Each worker gets progress that has to go, in its level and first skill, and a boost that has
    // to stay.
    for (const auto& u : ZL_Status::upgrades) {
        u->level = 50;
        u->locked = false;
        u->boostLevel = 2;
        u->statsMultiplier = 0.2;
        u->skills[0]->locked = false;
    }
    // Hidden on purpose, so that the restart must show the first worker again and cannot merely
    // leave it visible.
    ZL_Status::upgrades[0]->shown = false;

    ZL_Status::newGamePlus();

    EXPECT_EQ(ZL_Status::finishedGame, 1);
    EXPECT_EQ(ZL_Status::depthMax, 150000);
    // The three banked ones and one more for the restart itself are added to the two already
    // owned.
    EXPECT_EQ(ZL_Status::derevevi(), 2 + 4);
    // The payment counts as a gain, so the collected total rises with the balance.
    EXPECT_EQ(ZL_Status::dereveviCollected, 2 + 4);
    // The bank is emptied once it has been paid out, or the next restart would pay it again.
    EXPECT_EQ(ZL_Status::storedDerevevi, 0);
    EXPECT_EQ(ZL_Status::gold(), 0);
    // Only the balance is lost. The total of gold ever collected stays with the other statistics.
    EXPECT_EQ(ZL_Status::goldCollected, 1e9);
    // The first layer again: 20 gold plus the 50 that layer 0 adds pays 70.
    EXPECT_EQ(ZL_Status::hp, 10);
    EXPECT_EQ(ZL_Status::hpMax, 10);
    EXPECT_EQ(ZL_Status::hpCounter, 0);
    EXPECT_EQ(ZL_Status::depthCounter, 0);
    EXPECT_EQ(ZL_Status::gpd, 20);
    EXPECT_FALSE(ZL_Status::showPortal);
    // 100, where reset() sets 0: the counter jumps ahead from 25 and does not go back to the
    // start.
    EXPECT_EQ(ZL_Status::tutorialCounter, 100);
    // Workers back to locked level 0, boosts kept, the first shown.
    for (const auto& u : ZL_Status::upgrades) {
        SCOPED_TRACE(u->id);
        EXPECT_EQ(u->level, 0);
        EXPECT_TRUE(u->locked);
        // The skills are locked again together with their worker, so they have to be bought anew.
        EXPECT_TRUE(u->skills[0]->locked);
        EXPECT_EQ(u->boostLevel, 2);
        EXPECT_EQ(u->statsMultiplier, 0.2);
        // Compares the shared pointers, so it expects true for the first worker of the list and
        // false for the others.
        EXPECT_EQ(u->shown, u == ZL_Status::upgrades.front());
    }
    // Carried over.
    EXPECT_EQ(ZL_Status::diamond(), 12);
    EXPECT_EQ(ZL_Status::clickTime, 800);
    EXPECT_EQ(ZL_Status::chestGoldNum, 2);
    EXPECT_EQ(ZL_Status::collectibles, std::vector<std::shared_ptr<ZL_Collectible>>{artifact});
    EXPECT_EQ(ZL_Status::equippedCollectible(0), artifact);
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
    EXPECT_EQ(ZL_Status::comboFound, (std::vector<ZL_ComboPair>{{"u1", "u3"}}));
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_TAP));

    // Each restart puts the centre 50000 m deeper; nothing banked still pays one.
    ZL_Status::newGamePlus();
    EXPECT_EQ(ZL_Status::finishedGame, 2);
    EXPECT_EQ(ZL_Status::depthMax, 200000);
    // The bank is now empty, so the second restart adds just the one: 6 + 0 + 1 = 7.
    EXPECT_EQ(ZL_Status::derevevi(), 7);
}

}  // namespace
