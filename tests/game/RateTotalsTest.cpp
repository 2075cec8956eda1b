// The rate totals rebuilt from the ten building slots: the placed workers'
// figures, the global fractions, the boosters between neighbouring slots and
// the bonus factors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "support/GameReset.h"

namespace {

// These totals are statics of ZL_Status and outlive a test, so they are put back by hand before a
// load and again in TearDown. The sums go to 0, but dpsMultiplier and dpcMultiplier are factors
// and go to 1, since a 0 there would wipe out the damage it multiplies.
void clearTotals() {
    ZL_Status::dpc = ZL_Status::dpcInitial;
    ZL_Status::dps = ZL_Status::dpm = 0;
    ZL_Status::allDPSMult = ZL_Status::allDPCMult = ZL_Status::allDPCMultByDPS = 0;
    ZL_Status::allGoldGainedMult = ZL_Status::critChanceClick = ZL_Status::allGPCChance = 0;
    ZL_Status::dpsMultiplier = ZL_Status::dpcMultiplier = 1;
    ZL_Status::collectibleDPSIncrease = ZL_Status::collectibleDPSMult = 0;
    ZL_Status::collectibleDPCIncrease = ZL_Status::collectibleDPCMult = 0;
    ZL_Status::collectibleCritClickChance = ZL_Status::collectibleGoldGainedMult = 0;
}

// u1 taps (dpc 2), u2 digs (dps 10); u1 boosts u2 with the lists given.
class RateTotals : public ::testing::Test {
protected:
    void SetUp() override { qtest::resetGameSingletons(); }
    void load(const std::string& boosterIds, const std::string& boosterNames, const std::string& boosterValues) {
        tablefixture::clearRegistry();
        clearTotals();
        // The three tables replaced below refer to each other by id (u1 lists s1, s1 names as1),
        // so they have to change together.
        auto t = tablefixture::validTables();
        t["upgradeSkills"] = tablefixture::doc(
            "upgradeSkills", "upgradeSkill",
            {"<id>s1</id><price>10</price><dpcIncreaseMultByDps>0.1</dpcIncreaseMultByDps>"
             "<activeSkill>as1</activeSkill>"});
        t["activeSkills"] = tablefixture::doc(
            "activeSkills", "activeSkill",
            {"<id>as1</id><duration>30000</duration><coolDown>900000</coolDown><dpsIncreaseMult>1</dpsIncreaseMult>"});
        t["upgrades"] = tablefixture::doc(
            "upgrades", "upgrade",
            {"<id>u1</id><pivot>0,0</pivot><dpc>2</dpc><dpcMult>0.5</dpcMult><activeTime>1000</activeTime>"
             "<adjacentBoosterBuildingId>" + boosterIds + "</adjacentBoosterBuildingId>"
             "<adjacentBoosterName>" + boosterNames + "</adjacentBoosterName>"
             "<adjacentBoosterValue>" + boosterValues + "</adjacentBoosterValue>"
             "<skills><skill requirement=\"1\">s1</skill></skills>",
             "<id>u2</id><pivot>0,0</pivot><dps>10</dps><dpsMult>0.1</dpsMult><activeTime>2000</activeTime>"});
        tablefixture::Tables files(t);
        // The result is an error text, and the empty string means that the tables loaded.
        ASSERT_EQ(ZL_Static::initTables(files.assets()), "");
        m_a = ZL_Static::upgrades.find("u1");
        m_b = ZL_Static::upgrades.find("u2");
        ASSERT_NE(m_a, nullptr);
        ASSERT_NE(m_b, nullptr);
        ZL_InGameStateSlots::initSlotVariables();
    }
    void TearDown() override {
        ZL_InGameStateSlots::buildingSlots.clear();
        tablefixture::clearRegistry();
        clearTotals();
        qtest::resetGameSingletons();
    }
    // A null worker empties the slot again. The slots must exist first, which load() sees to.
    void place(int i, const std::shared_ptr<ZL_Upgrade>& w) { ZL_InGameStateSlots::buildingSlots[i]->upgrade = w; }
    ZL_SlotVariable& slot(int i) { return *ZL_InGameStateSlots::buildingSlots[i]; }

    std::shared_ptr<ZL_Upgrade> m_a, m_b;
};

TEST_F(RateTotals, WorkedExample) {
    load("u2,u2", "dpsMult,dpc", "0.5,3");
    // At level 2 the worker's own dpcMult of 0.5 counts, s1 gives the share of dps for taps, and
    // the running as1 gives the global dps fraction of 1.
    m_a->level = 2;
    m_a->locked = false;
    m_a->skills.at(0)->locked = false;
    ASSERT_EQ(m_a->activeSkills.size(), 1u);
    m_a->activeSkills[0]->active = true;
    m_b->level = 3;
    m_b->locked = false;
    place(0, m_a);
    place(1, m_b);

    ZL_Status::recalcRates();

    EXPECT_DOUBLE_EQ(ZL_Status::allDPSMult, 1);
    EXPECT_DOUBLE_EQ(ZL_Status::allDPCMultByDPS, 0.1);
    EXPECT_DOUBLE_EQ(ZL_Status::allDPCMult, 0);
    EXPECT_DOUBLE_EQ(slot(1).boosterDPSMult, 0.5);
    EXPECT_DOUBLE_EQ(slot(1).boosterDPC, 3);
    // A boost runs one way: u1 names u2 in its list, u2 names nobody, so slot 0 gets nothing back.
    EXPECT_DOUBLE_EQ(slot(0).boosterDPC, 0);
    // At level 3 u2 digs 12 by itself (10 * 1.2, the figure left at the end of this test). The
    // booster makes that 12 * 1.5 = 18, and the global fraction of 1 doubles it to 36.
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 36);
    // dpm is dps divided by 1000.
    EXPECT_DOUBLE_EQ(ZL_Status::dpm, 0.036);
    // A base of 1, u1's 2 * 1.5 = 3 and the flat booster of 3 give 7; the tap share adds 0.1 * 36
    // = 3.6. The flat dpc counts although it sits on u2, whose record has no dpc.
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 10.6);
    EXPECT_DOUBLE_EQ(slot(0).activeTime, m_a->calculateActiveTime());
    EXPECT_DOUBLE_EQ(slot(1).activeTime, m_b->calculateActiveTime());

    // Rebuilt from nothing: a second run gives the same, not doubled sums.
    ZL_Status::recalcRates();
    EXPECT_DOUBLE_EQ(slot(1).boosterDPC, 3);
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 10.6);

    // The inactive penalty: no damage over time and no share of it for taps.
    ZL_Status::dpsMultiplier = 0;
    ZL_Status::recalcRates();
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dpm, 0);
    // Only the 3.6 taken from dps is gone from 10.6; the taps' own 7 does not depend on
    // dpsMultiplier.
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 7);

    // A running skill of a worker off the slots adds nothing.
    place(0, nullptr);
    ZL_Status::dpsMultiplier = 1;
    ZL_Status::recalcRates();
    // The skill object of u1 is still marked active here, so the 0 shows that the fractions are
    // collected from the placed workers alone. With the booster gone too, u2 is back to 12 and dpc
    // to its base of 1.
    EXPECT_DOUBLE_EQ(ZL_Status::allDPSMult, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 12);
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 1);
}

// u1 gives u2 "dps" 5 and "dpcMult" 1; u2's record dpc is 0, so the
// multiplier never reaches it.
TEST_F(RateTotals, BoostersReachOnlyNeighbours) {
    load("u2,u2", "dps,dpcMult", "5,1");
    m_b->level = 1;
    struct Case {
        int source, target;
        bool neighbours;
    };
    // The cases fit two rows of five, slots 0 to 4 above 5 to 9. Neighbours are side by side in a
    // row or directly above each other, as 4 and 9 are. Slots 4 and 5 follow each other in number
    // but lie at opposite ends of different rows, 0 and 6 only touch at a corner, and no row wraps
    // round.
    const Case cases[] = {
        {0, 1, true},  {1, 0, true},  {3, 4, true},  {4, 9, true},  {9, 4, true},  {0, 5, true},
        {5, 6, true},  {8, 9, true},  {4, 5, false}, {5, 4, false}, {0, 2, false}, {0, 6, false},
        {9, 0, false}, {4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.target));
        // New slots for each case, or the workers placed by the case before would still stand
        // there and add to the sums.
        ZL_InGameStateSlots::initSlotVariables();
        place(c.source, m_a);
        place(c.target, m_b);
        ZL_Status::recalcRates();
        EXPECT_DOUBLE_EQ(slot(c.target).boosterDPS, c.neighbours ? 5 : 0);
        EXPECT_DOUBLE_EQ(slot(c.target).boosterDPCMult, 0);
        EXPECT_DOUBLE_EQ(slot(c.source).boosterDPS, 0);
        EXPECT_DOUBLE_EQ(ZL_Status::dps, c.neighbours ? 15 : 10);
    }
}

// How the entries of a booster list add up on the boosted slot. u1 (record
// dpc 2, dps 0) stands on the listed slots, u2 (record dps 10, dpc 0) on
// slot 1; "u2 boosts u1" gives u2 the one entry instead.
TEST_F(RateTotals, BoosterEntriesAddUpOnTheBoostedSlot) {
    // The four figures after the flag are the sums kept on the boosted slot; totalDps is the total
    // over the slots.
    struct Case {
        const char* what;
        const char *ids, *names, *values;
        std::vector<int> u1Slots;
        bool u2BoostsU1;
        double dps, dpc, dpsMult, dpcMult;  // on the boosted slot
        double totalDps;
    };
    const Case cases[] = {
        {"one id in two entries of two kinds", "u2,u2", "dps,dpc", "5,2", {0}, false, 5, 2, 0, 0, 15},
        {"two neighbours boosting one slot", "u2", "dps", "5", {0, 2}, false, 10, 0, 0, 0, 20},
        {"the same kind twice for one id", "u2,u2", "dps,dps", "5,1.5", {0}, false, 6.5, 0, 0, 0, 16.5},
        {"a kind no sum is named after", "u2", "speed", "5", {0}, false, 0, 0, 0, 0, 10},
        {"dpsMult on record dps 10 counts", "u2", "dpsMult", "0.5", {0}, false, 0, 0, 0.5, 0, 15},
        {"dpsMult on record dps 0 gives nothing", "", "", "", {0}, true, 0, 0, 0, 0.5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.ids, c.names, c.values);
        // load() has rebuilt the registry, so m_a and m_b are new objects and need their level and
        // lock set again for every case.
        m_a->level = m_b->level = 1;
        m_a->locked = m_b->locked = false;
        if (c.u2BoostsU1) {
            // The three lists run in parallel, one index per entry. u1's record has dps 0 and dpc
            // 2, so of these two entries only the dpcMult one may arrive.
            m_b->buildingBoosterId = {"u1", "u1"};
            m_b->buildingBoosterName = {"dpsMult", "dpcMult"};
            m_b->buildingBoosterValue = {0.5, 0.5};
        }
        // One worker object can stand on several slots. With u1 on 0 and 2, slot 1 is boosted from
        // both sides and gets 5 + 5 = 10.
        for (int i : c.u1Slots) place(i, m_a);
        place(1, m_b);
        ZL_Status::recalcRates();
        const ZL_SlotVariable& boosted = c.u2BoostsU1 ? slot(0) : slot(1);
        EXPECT_DOUBLE_EQ(boosted.boosterDPS, c.dps);
        EXPECT_DOUBLE_EQ(boosted.boosterDPC, c.dpc);
        EXPECT_DOUBLE_EQ(boosted.boosterDPSMult, c.dpsMult);
        EXPECT_DOUBLE_EQ(boosted.boosterDPCMult, c.dpcMult);
        // At level 1 with no global fraction, u2 gives (10 + flat boost) * (1 + boost fraction):
        // 10 + 6.5 = 16.5 for the repeated kind, 10 * 1.5 = 15 for dpsMult.
        EXPECT_DOUBLE_EQ(ZL_Status::dps, c.totalDps);
    }
}

TEST_F(RateTotals, NothingBeforeTheSlotsExist) {
    load("u2", "dps", "5");
    ZL_InGameStateSlots::buildingSlots.clear();
    // 42 is a marker no calculation here yields. It survives only if recalcRates() leaves before
    // it resets dpc to its starting value.
    ZL_Status::dpc = 42;
    ZL_Status::recalcRates();
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 42);
}

}  // namespace
