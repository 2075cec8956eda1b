// Number formatting and the artifact stash of the registry.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "support/GameReset.h"

namespace {

// Checks how ZL_Static turns doubles into short display text and how it keeps the artifact stash
// in order and within its limit. The ConvertNum and TruncateDecimal tests are tables of input and
// expected result: positive values are cut to two decimals and scaled by thousands, negative ones
// are rounded down and carry no unit. The Stash tests share the static lists of ZL_Status, so
// their fixture empties them around each test. They push cards through pushCollectibles and look
// at what stays, in which order, and which notices reached the warning hook.
TEST(ConvertNum, WorkedValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {5, "5"},
        {12.345, "12.34"},
        {999.999, "999.99"},
        {1e3, "1K"},
        {1.005e3, "1K"},
        // Whole hundredths that land just below in binary count as whole.
        {1.15e3, "1.15K"},
        {4.35e3, "4.35K"},
        {1.2345e4, "12.34K"},
        {1e6 - 1, "999.99K"},
        {1.234567e6, "1.23M"},
        {2.5e9, "2.5B"},
        {1e15, "1R"},
        {1e21, "1X"},
        {1.5e24, "1.5S"},
        {1e63, "1Vg"},
        {1e66, "1000Vg"},
        {1e70, "10000000Vg"},
        {1e80, "100000000000000000Vg"},
        // A real fraction stays cut however large the value: only a miss of a
        // few units in the last place counts as whole.
        {1.8258334275996516e71, "182583342.75Vg"},
        {-10000000000.006, "-10000000000.01"},
        {-0.001, "-0.01"},
        {-1.1, "-1.1"},
        {-1.234, "-1.24"},
        {-5e3, "-5000"},
        {-1e25, "-1e+25"},
        {-0.0, "0"},
        {std::nan(""), "NaN"},
        {inf, "InfinityVg"},
        {-inf, "-Infinity"},
    };
    // Vg is the last unit, so beyond it the number itself grows: 1e70 / 1e63 = 1e7 gives
    // "10000000Vg". Negatives go to the next lower hundredth, so -1.234 becomes "-1.24".
    for (const auto& c : cases) EXPECT_EQ(ZL_Static::convertNum(c.in), c.out) << c.in;
}

TEST(ConvertNum, EveryUnitAndNegativesBetweenMinusHundredthAndZero) {
    // The loop ends at 21 because 10^63 has the last unit. Doubling the power keeps v well clear
    // of a unit boundary, so a tiny error in pow cannot select the neighbouring unit.
    for (int k = 1; k < 22; ++k) {
        double v = std::pow(10.0, 3 * k) * 2;
        EXPECT_EQ(ZL_Static::convertNum(v), "2" + ZL_Static::units[k]) << k;
    }
    // However small, a negative value floors to minus one hundredth; even the smallest subnormal,
    // -5e-324, does. Only negative zero prints as "0".
    for (double v : {-0.01, -0.005, -1e-9, -5e-324}) EXPECT_EQ(ZL_Static::convertNum(v), "-0.01") << v;
}

TEST(TruncateDecimal, NearWholeProductsCountAsWhole) {
    struct {
        double in, floored, truncated;
    } cases[] = {
        {1.15 * 100, 115, 115},            // 114.99999999999999
        {0.57 * 100, 57, 57},              // 56.99999999999999
        {12.345 * 100, 1234, 1234},        // 1234.4999999999998: not near a whole
        {-1.1 * 100, -110, -110},          // -110.00000000000001
        {0.29 * 100, 29, 29},              // 28.999999999999996
        {-0.29 * 100, -29, -29},           // -28.999999999999996
        {-0.57 * 100, -57, -57},           // -56.99999999999999
        {1.8258334275996516e71 / 1e63 * 100, 18258334275, 18258334275},  // 18258334275.996513
        {-1000000000000.6, -1000000000001, -1000000000000},
        {-123.4, -124, -123},
        {-0.1, -1, 0},
        {0, 0, 0},
        {7, 7, 7},
        {1e19, 1e19, 1e19},
    };
    // The two functions part only on a negative with a real fraction: -123.4 floors to -124 but
    // truncates to -123. 1e19 is above the signed 64-bit range, so a detour through such an
    // integer would not return it unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(ZL_Static::floorDecimal(c.in), c.floored) << c.in;
        EXPECT_EQ(ZL_Static::truncateDecimal(c.in), c.truncated) << c.in;
    }
    // NaN compares unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(ZL_Static::floorDecimal(std::nan(""))));
    EXPECT_EQ(ZL_Static::truncateDecimal(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

// --- The stash.

std::shared_ptr<ZL_Collectible> card(const std::string& id, const std::string& type, double level) {
    // The record holds just an id and a type; the level is assigned on the finished object.
    auto xml = std::make_shared<ZL_XmlRecord>("collectible", "");
    xml->addChild(ZL_XmlRecord("id", id));
    xml->addChild(ZL_XmlRecord("type", type));
    auto c = std::make_shared<ZL_Collectible>(xml);
    c->level = level;
    return c;
}

class Stash : public ::testing::Test {
protected:
    // One call of the warning hook. The fifth argument is left out, so no test depends on it.
    struct Notice {
        std::string text, okCommand, cancelCommand, okLabel;
        bool cancelVisible;
    };

    void SetUp() override {
        qtest::resetGameSingletons();
        ZL_Status::collectibles.clear();
        ZL_Status::equippedCollectibles.clear();
        // The lambda keeps a pointer to this fixture, so it must not outlive the test.
        ZL_Hooks::showWarning = [this](const std::string& text, const std::string& ok, const std::string& cancel,
                                             const std::string& okLabel, const std::string&, bool cancelVisible) {
            notices.push_back({text, ok, cancel, okLabel, cancelVisible});
        };
    }
    void TearDown() override {
        // Removes the hook before the fixture is destroyed; a later warning would otherwise write
        // into a dead notices vector.
        ZL_Hooks::showWarning = nullptr;
        ZL_Status::collectibles.clear();
        ZL_Status::equippedCollectibles.clear();
        qtest::resetGameSingletons();
    }
    // n cards straight into the stash, best first: the lower the index the
    // higher the level, all grade E.
    void fill(int n) {
        // Levels run 200, 199, 198 and so on, so with 100 cards c99 has level 101 and is the
        // weakest. No two levels are equal, which makes the expected last card unambiguous.
        for (int i = 0; i < n; ++i) ZL_Status::collectibles.push_back(card("c" + std::to_string(i), "E", 200 - i));
    }
    // Compares pointers, not ids, so another card with the same id would not count.
    bool inStash(const std::shared_ptr<ZL_Collectible>& c) const {
        const auto& s = ZL_Status::collectibles;
        return std::find(s.begin(), s.end(), c) != s.end();
    }

    std::vector<Notice> notices;
};

const std::string DISCARD_NOTICE =
    "You have more than 100 artifacts, we discarded one of them to give room to the new one";
const std::string FULL_NOTICE =
    "You can only keep 100 artifacts at a time, next artifact you get will discard the last one in your stash";

TEST_F(Stash, InsertionAtTheLimit) {
    // At 99 the push reaches 100 and only warns. From 100 on, one card leaves for the one that
    // enters, so 101 stays 101 and is not trimmed to 100.
    struct {
        int before;
        size_t after;
        std::vector<std::string> notices;
        bool dropsLast;
    } cases[] = {
        {98, 99, {}, false},
        {99, 100, {FULL_NOTICE}, false},
        {100, 100, {DISCARD_NOTICE}, true},
        {101, 101, {DISCARD_NOTICE}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // SetUp runs once for the whole table, so each case has to empty the stash and the notices
        // itself.
        ZL_Status::collectibles.clear();
        notices.clear();
        fill(c.before);
        auto last = ZL_Status::collectibles.back();
        // Grade F ranks below every E card already there, yet the newcomer must stay: the discard
        // takes the previous last card.
        auto fresh = card("new", "F", 1);
        ZL_Static::pushCollectibles(fresh);

        EXPECT_EQ(ZL_Status::collectibles.size(), c.after);
        EXPECT_TRUE(inStash(fresh));
        EXPECT_EQ(inStash(last), !c.dropsLast);
        // Must be an assertion that stops the test, since the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(notices.size(), c.notices.size());
        for (size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(notices[i].text, c.notices[i]);
            EXPECT_EQ(notices[i].okCommand, "");
            EXPECT_EQ(notices[i].cancelCommand, "");
            EXPECT_EQ(notices[i].okLabel, "OK");
            EXPECT_FALSE(notices[i].cancelVisible);
        }
    }
}

TEST_F(Stash, EquippedArtifactsAreNeverDropped) {
    fill(100);
    auto& s = ZL_Status::collectibles;
    auto nearest = s[97];
    // The last two are equipped (slots 0 and 2, slot 1 empty).
    ZL_Status::equippedCollectibles = {s[99], nullptr, s[98]};
    // Copied before the push, because s refers to the live list and its positions shift when the
    // new card is sorted in.
    auto equippedA = s[99], equippedB = s[98];
    ZL_Static::pushCollectibles(card("new", "S", 1));
    EXPECT_EQ(s.size(), 100u);
    EXPECT_FALSE(inStash(nearest));
    EXPECT_TRUE(inStash(equippedA));
    EXPECT_TRUE(inStash(equippedB));
}

TEST_F(Stash, SortedByGradeThenLevelBestFirst) {
    for (auto [type, level] : std::vector<std::pair<const char*, double>>{
             {"F", 3}, {"S", 1}, {"C", 2}, {"E", 10}, {"?", 50}, {"A", 30}, {"S", 7}, {"C", 20}, {"D", 1}, {"B", 4}})
        ZL_Status::collectibles.push_back(card(std::string(type) + std::to_string(int(level)), type, level));
    // The cards above went in unsorted; this single push has to order the whole list, not just
    // place its own card.
    ZL_Static::pushCollectibles(card("F9", "F", 9));
    std::vector<std::string> order;
    // Each id spells grade and level, so the order reads directly: C20 before C2 shows that levels
    // compare as numbers.
    for (const auto& c : ZL_Status::collectibles) order.push_back(c->id);
    // A type outside the grades ranks below F.
    EXPECT_EQ(order, (std::vector<std::string>{"S7", "S1", "A30", "B4", "C20", "C2", "D1", "E10", "F9", "F3", "?50"}));
    EXPECT_TRUE(notices.empty());
}

}  // namespace
