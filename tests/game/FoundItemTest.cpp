// Found-item records: the chest roll by depth and after New Game+, fixed and
// shown-at-once chests, diamond finds, the artifact draw of a chest with its
// guard for an empty grade, and the shift-end notification.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_ground/ZL_InGameStateSlots.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/services/NotificationService.h"
#include "support/GameReset.h"

namespace {

// Keeps what is scheduled instead of handing it to a device.
class FakeNotifications final : public qp::services::NotificationService {
public:
    // Mirrors the arguments of schedule() one for one, so a test can check what would have reached
    // the device.
    struct Request {
        int id;
        double seconds;
        std::string title, message, actionLabel;
    };
    // Answers true so that code asking for support first still goes on to schedule().
    bool isSupported() const override { return true; }
    void schedule(int id, double seconds, const std::string& title, const std::string& message,
                  const std::string& actionLabel) override {
        // Requests pile up in call order until a test clears the list, so a test that runs several
        // cases on one fake has to empty it between them.
        requests.push_back({id, seconds, title, message, actionLabel});
    }
    // Leaves the recorded requests alone, so a cancel made before or after scheduling does not
    // change the count the tests check.
    void cancelAll() override {}
    std::vector<Request> requests;
};

// Found items, depth, slots and artifact lists are static and outlive a test, so the fixture
// empties them both before and after each one. A test can then set just the values it is about.
class FoundItems : public ::testing::Test {
protected:
    // The fake is installed before init() runs, so the device services start with it already in
    // place. TearDown takes it out again and resets the created flag.
    void SetUp() override {
        qtest::resetGameSingletons();
        clear();
        qp::services::NotificationService::install(m_notifications);
        ZL_DeviceServices::getInstance().init();
    }
    void TearDown() override {
        clear();
        qp::services::NotificationService::install(nullptr);
        ZL_DeviceServices::getInstance().created = false;
        qtest::resetGameSingletons();
    }
    // Zero depth and zero finished games is the plain first-run state, in which a chest drawn by
    // depth is bronze. With buildingSlots empty, ZL_InGameStateSlots::exist() is false, as before
    // the play screen is entered.
    static void clear() {
        ZL_Status::foundItems.clear();
        ZL_Status::hpCounter = 0;
        ZL_Status::finishedGame = 0;
        ZL_InGameStateSlots::buildingSlots.clear();
        ZL_Static::collectibleClass.clear();
    }

    // Google Test builds a new fixture for each test, so each one begins with an empty request
    // list. The test keeps this pointer to read the same object the service was given.
    std::shared_ptr<FakeNotifications> m_notifications = std::make_shared<FakeNotifications>();
};

// Builds an expected record by hand rather than through ZL_Status, so the comparison is
// independent of the code under test. Fields not set here, such as okParameter, keep their
// defaults, and the comparison expects them so.
ZL_FoundItem chestRecord(const std::string& image, const std::string& description, const std::string& ok,
                         const std::string& cancel, const std::string& okLabel, const std::string& cancelLabel) {
    ZL_FoundItem item;
    item.imageName = image;
    item.title = "You Found Something";
    item.description = description;
    item.okCommand = ok;
    item.cancelCommand = cancel;
    item.okButtonLabel = okLabel;
    item.cancelButtonLabel = cancelLabel;
    item.cancelButtonVisible = true;
    return item;
}

// ------------------------------------------------------------ chest roll

// The share of each kind among many drawn chests matches the odds of the
// depth bands, and after a New Game+ every layer has the widest odds.
TEST_F(FoundItems, DrawnChestKindsFollowTheDepthAndNewGamePlus) {
    // layer goes into hpCounter, and the four odds of a row add up to 1.
    struct Case {
        const char* situation;
        double layer;
        int32_t finishedGame;
        double bronze, silver, gold, platinum;
    };
    // The sum of the widest odds: 55 + 30 + 10 + 6. The nearer bands cut the same scale short, at
    // 85 (bronze and silver) and at 96 (one part of platinum instead of six).
    const double all = 101;
    const Case cases[] = {
        {"first run, layer 1", 1, 0, 1, 0, 0, 0},
        {"first run, layer 100", 100, 0, 1, 0, 0, 0},
        {"first run, layer 101", 101, 0, 55 / 85.0, 30 / 85.0, 0, 0},
        {"first run, layer 150", 150, 0, 55 / 85.0, 30 / 85.0, 0, 0},
        {"first run, layer 200", 200, 0, 55 / 85.0, 30 / 85.0, 0, 0},
        {"first run, layer 201", 201, 0, 55 / 96.0, 30 / 96.0, 10 / 96.0, 1 / 96.0},
        {"first run, layer 300", 300, 0, 55 / 96.0, 30 / 96.0, 10 / 96.0, 1 / 96.0},
        {"first run, layer 301", 301, 0, 55 / all, 30 / all, 10 / all, 6 / all},
        {"first run, layer 5000", 5000, 0, 55 / all, 30 / all, 10 / all, 6 / all},
        {"after one New Game+, layer 15", 15, 1, 55 / all, 30 / all, 10 / all, 6 / all},
        {"after three New Game+, layer 150", 150, 3, 55 / all, 30 / all, 10 / all, 6 / all},
        {"after one New Game+, layer 250", 250, 1, 55 / all, 30 / all, 10 / all, 6 / all},
    };
    constexpr int DRAWS = 40000;
    // A fixed seed makes the 40000 draws the same on each run, so a share cannot drift out of its
    // tolerance by chance.
    qp::Random::seed(20260101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Status::hpCounter = c.layer;
        ZL_Status::finishedGame = c.finishedGame;
        ZL_Status::foundItems.clear();
        std::map<std::string, int> count;
        // The returned record is counted by its command, while the same call also queues it; hence
        // the queue must hold DRAWS items afterwards.
        for (int i = 0; i < DRAWS; ++i) ++count[ZL_Status::createTreasureChest().okCommand];
        EXPECT_EQ(ZL_Status::foundItems.size(), static_cast<size_t>(DRAWS));
        const std::pair<const char*, double> expected[] = {{"openBronzeChest", c.bronze},
                                                           {"openSilverChest", c.silver},
                                                           {"openGoldChest", c.gold},
                                                           {"openPlatinumChest", c.platinum}};
        for (const auto& [command, p] : expected) {
            // A kind that was never drawn gets a zero entry from the map, so its share is exactly
            // 0. For platinum at 1/96 the tolerance is about 0.0025, far less than the gap to
            // 6/101 (0.0104 against 0.0594), so a wrong band shows.
            const double share = count[command] / static_cast<double>(DRAWS);
            // "Never" and "always" are exact; a share lies within five
            // standard deviations of its odds.
            if (p == 0 || p == 1) EXPECT_EQ(share, p) << command;
            else EXPECT_NEAR(share, p, 5 * std::sqrt(p * (1 - p) / DRAWS)) << command;
        }
    }
}

// The bounds are 55, 85 and 95, and each belongs to the lower kind: 85 is still silver, 85.01 is
// gold. The last value sits just under 101, the top of the widest range.
TEST_F(FoundItems, RollValuesMapToKindsWithInclusiveUpperBounds) {
    const std::pair<double, const char*> cases[] = {
        {0, "bronze"},          {40, "bronze"},   {55, "bronze"},  {55.000001, "silver"}, {80, "silver"},
        {85, "silver"},         {85.01, "gold"},  {93, "gold"},    {95, "gold"},          {95.0001, "platinum"},
        {99, "platinum"},       {100.99, "platinum"},
    };
    for (const auto& [r, kind] : cases) EXPECT_EQ(ZL_Status::chestTypeOf(r), kind) << "r = " << r;
}

// Each roll takes exactly its draws, in order: one it discards for a kind
// drawn by depth (none more up to layer 100, where it is bronze), one for
// the depth's range beyond, one more after a New Game+; a fixed kind and an
// unknown type take one, the unknown type's deciding the kind. A roll asked
// with no kind and one asked for "none" are the same roll.
TEST_F(FoundItems, EachChestRollTakesItsDrawsInOrder) {
    // draws lists the random values handed to the roll, each from 0 up to 1. At layer 101 the 0.0
    // is discarded and 0.70 * 85 = 59.5 gives silver. At layer 250 after New Game+, 0.99 * 96 =
    // 95.04 would be platinum, but the third draw replaces it: 0.5 * 101 = 50.5, bronze.
    struct Case {
        const char* type;
        double layer;
        int32_t finishedGame;
        std::vector<double> draws;
        const char* okCommand;
    };
    const Case cases[] = {
        {"none", 100, 0, {0.99}, "openBronzeChest"},
        {"none", 101, 0, {0.0, 0.70}, "openSilverChest"},
        {"none", 200, 0, {0.0, 0.99}, "openSilverChest"},
        {"none", 201, 0, {0.0, 0.90}, "openGoldChest"},
        {"none", 300, 0, {0.0, 0.999}, "openPlatinumChest"},
        {"none", 301, 0, {0.5, 0.54}, "openBronzeChest"},
        {"none", 5000, 0, {0.5, 0.99}, "openPlatinumChest"},
        {"none", 15, 1, {0.0, 0.97}, "openPlatinumChest"},
        {"none", 250, 2, {0.0, 0.99, 0.5}, "openBronzeChest"},
        {"gold", 400, 1, {0.0}, "openGoldChest"},
        {"bronze", 5000, 0, {0.99}, "openBronzeChest"},
        {"wooden", 1, 0, {0.9}, "openGoldChest"},
        {"wooden", 1, 0, {0.3}, "openBronzeChest"},
    };
    qp::Random::seed(11);
    // The first value the seeded generator gives when nothing is scripted. Scripted values are
    // served ahead of it, so seeing it right after a roll proves that the roll used up the script
    // and nothing more.
    const double afterScript = qp::Random::next();
    for (const Case& c : cases) {
        for (const bool noKind : {false, true}) {
            // Calling without a kind is comparable to "none" alone, so the other types run once.
            // The std::string is needed because comparing two char pointers would compare
            // addresses, not text.
            if (noKind && std::string(c.type) != "none") continue;
            SCOPED_TRACE(std::string(c.type) + " at layer " + std::to_string(c.layer) + (noKind ? ", no kind" : ""));
            ZL_Status::hpCounter = c.layer;
            ZL_Status::finishedGame = c.finishedGame;
            ZL_Status::foundItems.clear();
            // Puts the generator back to the point where afterScript was read, since the check at
            // the end of the previous turn has moved it on.
            qp::Random::seed(11);
            qp::Random::script(c.draws);
            if (noKind) ZL_Status::queueTreasureChest();
            else ZL_Status::queueTreasureChest(c.type);
            ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
            EXPECT_EQ(ZL_Status::foundItems[0].okCommand, c.okCommand);
            // One draw too few would return a leftover scripted value here, and one too many would
            // return the second seeded value.
            EXPECT_EQ(qp::Random::next(), afterScript) << "the roll took a different count of draws";
        }
    }
}

// A fixed kind ignores the depth and New Game+; queued chests carry the
// kind's store command and "STASH IT", chests shown at once from the stash
// "CANCEL" and no command, and are not queued.
TEST_F(FoundItems, FixedKindsBuildTheirRecords) {
    struct Case {
        const char* type;
        ZL_FoundItem queued;
    };
    const Case cases[] = {
        {"bronze", chestRecord("TreasureChest-Bronze", "A BRONZE TREASURE CHEST!", "openBronzeChest",
                               "storeBronzeChest", "OPEN\n1 DIAMOND", "STASH IT")},
        {"silver", chestRecord("TreasureChest-Silver", "A SILVER TREASURE CHEST!", "openSilverChest",
                               "storeSilverChest", "OPEN\n2 DIAMOND", "STASH IT")},
        {"gold", chestRecord("TreasureChest-Gold", "A GOLD TREASURE CHEST!", "openGoldChest", "storeGoldChest",
                             "OPEN\n3 DIAMOND", "STASH IT")},
        {"platinum", chestRecord("PlatinumChest", "A PLATINUM TREASURE CHEST!", "openPlatinumChest",
                                 "storePlatinumChest", "OPEN\n4 DIAMOND", "STASH IT")},
    };
    // One layer from each of three depth bands, plus a shallow layer after New Game+. If a fixed
    // kind were affected by either, its record would differ in one of these.
    const std::pair<double, int32_t> situations[] = {{1, 0}, {150, 0}, {400, 0}, {15, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (const auto& [layer, finished] : situations) {
            ZL_Status::hpCounter = layer;
            ZL_Status::finishedGame = finished;
            ZL_Status::foundItems.clear();
            // The return value and the queued element are checked separately, as callers may use
            // either.
            const ZL_FoundItem queued = ZL_Status::createTreasureChest(c.type);
            EXPECT_EQ(queued, c.queued);
            ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
            EXPECT_EQ(ZL_Status::foundItems[0], c.queued);

            // Starts from the queued record and changes just the two cancel fields, so the
            // picture, texts and open command must be the same in both forms. The cancel button
            // stays visible.
            ZL_FoundItem shown = c.queued;
            shown.cancelButtonLabel = "CANCEL";
            shown.cancelCommand = "";
            EXPECT_EQ(ZL_Status::createTreasureChest(c.type, true), shown);
            EXPECT_EQ(ZL_Status::foundItems.size(), 1u) << "a chest shown at once is not queued";
        }
    }
}

// Four finds are made but three are queued: the gold chest is shown at once and takes no place, so
// the last bronze one lands at index 2, right behind the silver.
TEST_F(FoundItems, ChestsQueueOldestFirstBehindEarlierFinds) {
    ZL_Status::createGem(1);
    ZL_Status::createTreasureChest("silver");
    ZL_Status::createTreasureChest("gold", true);
    ZL_Status::createTreasureChest();  // layer 0: bronze
    ASSERT_EQ(ZL_Status::foundItems.size(), 3u);
    EXPECT_EQ(ZL_Status::foundItems[0].okCommand, "getGem");
    EXPECT_EQ(ZL_Status::foundItems[1].okCommand, "openSilverChest");
    EXPECT_EQ(ZL_Status::foundItems[2].okCommand, "openBronzeChest");
}

TEST_F(FoundItems, DiamondFindsCarryTheirCount) {
    for (int32_t n : {1, 2, 15}) {
        SCOPED_TRACE(n);
        ZL_Status::foundItems.clear();
        ZL_Status::createGem(n);
        ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
        // A diamond find has no second button, so its cancel label and command stay at their
        // defaults. The count appears twice as text: in the description for the player and in
        // okParameter for the getGem command. The word stays singular, as in "15 DIAMOND".
        ZL_FoundItem expected;
        expected.imageName = "icon_Diamonds01";
        expected.title = "You Found Something";
        expected.description = std::to_string(n) + " DIAMOND";
        expected.okCommand = "getGem";
        expected.okButtonLabel = "OK";
        expected.okParameter = std::to_string(n);
        expected.cancelButtonVisible = false;
        EXPECT_EQ(ZL_Status::foundItems[0], expected);
    }
}

// A long run queues hundreds of finds: each is its kind's record with the
// strings shared, and changing one find's text changes no other find, nor
// what the next find of that kind gets.
TEST_F(FoundItems, FindsOfAKindShareTheirTextsAndChangeApart) {
    // Two diamond counts are included because their descriptions differ: sharing has to work per
    // count, not just per type of find.
    const std::function<void()> finds[] = {[] { ZL_Status::createTreasureChest("gold"); },
                                           [] { ZL_Status::createGem(1); }, [] { ZL_Status::createGem(2); }};
    for (const auto& find : finds) {
        ZL_Status::foundItems.clear();
        find();
        find();
        ASSERT_EQ(ZL_Status::foundItems.size(), 2u);
        // A copy, not a reference: element 0 is changed below, and this keeps its original texts
        // for comparing the other finds.
        const ZL_FoundItem first = ZL_Status::foundItems[0];
        SCOPED_TRACE(first.description);
        const ZL_FoundItem& a = ZL_Status::foundItems[0];
        const ZL_FoundItem& b = ZL_Status::foundItems[1];
        // Compares the addresses of the strings, not their contents, because equal text in two
        // separate copies would not prove sharing.
        for (const auto text : {&ZL_FoundItem::imageName, &ZL_FoundItem::title, &ZL_FoundItem::description,
                                &ZL_FoundItem::okCommand, &ZL_FoundItem::okButtonLabel})
            EXPECT_EQ(&(a.*text).str(), &(b.*text).str());

        // Assigning, appending and clearing are three different ways to change a text, and each
        // must detach this find from the shared string first. The find made afterwards shows that
        // the kind's own texts were not touched either.
        ZL_Status::foundItems[0].title = "Changed";
        ZL_Status::foundItems[0].description += " (older)";
        ZL_Status::foundItems[0].okCommand.clear();
        find();
        ASSERT_EQ(ZL_Status::foundItems.size(), 3u);
        EXPECT_EQ(ZL_Status::foundItems[1], first);
        EXPECT_EQ(ZL_Status::foundItems[2], first);
    }
}

// ------------------------------------------------------------ artifact draw

// The shipped tables hold every grade (the load checks see to it); a list
// that is empty all the same falls back to the nearest lower grade with
// records, or the nearest higher one when there is none below.
TEST_F(FoundItems, ArtifactDrawFallsBackFromAnEmptyGrade) {
    // Grades run from F, the lowest, up to S. With "FEDAS" filled and B asked, C is empty and D is
    // drawn. With "S" alone, nothing lies below B, so the search turns upward, passes the empty A
    // and ends at S.
    struct Case {
        const char* situation;
        std::string filled;  // grade letters that hold records
        const char* asked;
        std::optional<std::string> given;  // the grade drawn from; none: null
    };
    const Case cases[] = {
        {"every grade filled", "FEDCBAS", "B", "B"},
        {"the grade itself empty", "FEDCAS", "B", "C"},
        {"the grade below empty too", "FEDAS", "B", "D"},
        {"two grades below empty too", "FEAS", "B", "E"},
        {"only F below", "FS", "A", "F"},
        {"nothing below, S above", "S", "B", "S"},
        {"F empty", "EDCBAS", "F", "E"},
        {"no artifacts at all", "", "C", std::nullopt},
        {"a letter that is no grade", "FEDCBAS", "X", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Static::collectibleClass.clear();
        for (const std::string& grade : ZL_Collectible::grades) {
            // Indexing the map creates the entry even for a grade that is then skipped, so an
            // empty grade is present with an empty list rather than absent.
            auto& list = ZL_Static::collectibleClass[grade];
            if (c.filled.find(grade) == std::string::npos) continue;
            for (int i = 0; i < 3; ++i) {
                auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
                // The id starts with the grade letter, as in "B2", so the first character of the
                // drawn id tells which list it came from, whichever of the three records was
                // picked.
                record->addChild(ZL_XmlRecord("id", grade + std::to_string(i)));
                list.push_back(record);
            }
        }
        const ZL_XmlRecordPtr drawn = ZL_Status::drawCollectibleRecord(c.asked);
        // Null is the expected answer both when no grade has records and when the letter is no
        // grade. The second case has all lists filled, so an unknown letter must not fall back to
        // a neighbour.
        if (!c.given) {
            EXPECT_EQ(drawn, nullptr);
            continue;
        }
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->id().substr(0, 1), *c.given);
    }
}

TEST_F(FoundItems, ArtifactDrawPicksByTheWholeRandomTimesAHundredThousand) {
    // Seven records in one grade, so the index comes from a remainder by 7 and no fallback is
    // involved.
    auto& list = ZL_Static::collectibleClass["D"];
    for (int i = 0; i < 7; ++i) {
        auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
        record->addChild(ZL_XmlRecord("id", "d" + std::to_string(i)));
        list.push_back(record);
    }
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        // Reads the value the draw is going to get, then seeds again so that the draw starts from
        // the same point. This also requires the draw to use the generator's first value for its
        // pick.
        qp::Random::seed(seed);
        const double r = qp::Random::next();
        qp::Random::seed(seed);
        const ZL_XmlRecordPtr drawn = ZL_Status::drawCollectibleRecord("D");
        ASSERT_NE(drawn, nullptr);
        // For instance, r = 0.5 gives 50000, and 50000 % 7 = 6, so the record would be "d6".
        EXPECT_EQ(drawn->id(), "d" + std::to_string(qp::toInt32(r * 100000) % 7)) << "seed " << seed;
    }
}

// ------------------------------------------------------------ shift notification

std::shared_ptr<ZL_Upgrade> anyWorker() {
    // A minimal worker to make a slot occupied. Its activeTime of 300000 does not enter the
    // expected results, which follow from the activeTime set on the slot itself.
    auto record = std::make_shared<ZL_XmlRecord>("upgrade", "");
    record->addChild(ZL_XmlRecord("id", "u1"));
    record->addChild(ZL_XmlRecord("activeTime", "300000"));
    return std::make_shared<ZL_Upgrade>(record);
}

TEST_F(FoundItems, ShiftNotificationWaitsForTheLongestRemainingShift) {
    // Both times are in milliseconds, and what is left is activeTime minus counter: 400000 -
    // 100000 leaves 300000, so 300 seconds. activeTime is a double, so 775500.5 - 774000 keeps its
    // half millisecond and gives 1.5005 seconds.
    struct Shift {
        double activeTime;
        int64_t counter;
        bool deactivate = false;
    };
    // No value in seconds means that nothing may be scheduled, as when a counter has reached or
    // passed its activeTime. In the last row the 900-second shift is marked deactivate and is
    // passed over, so the 60-second one counts. The row with 5e9 ms left exceeds a 32-bit integer,
    // so the difference must not be narrowed.
    struct Case {
        const char* situation;
        bool slotsExist;
        std::vector<Shift> shifts;  // on slots 0, 1, ...; the others stay empty
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"the play screen never entered", false, {}, std::nullopt},
        {"no worker on any slot", true, {}, std::nullopt},
        {"only shifts with no time left", true, {{300000, 300000}, {60000, 70000}}, std::nullopt},
        {"shifts of 90 s and 300 s left", true, {{100000, 10000}, {400000, 100000}}, 300},
        {"the longest one on a later slot", true, {{1000, 0}, {2000, 0}, {705000, 0}}, 705},
        {"fractions of a millisecond kept", true, {{775500.5, 774000}}, 1.5005},
        {"a shift past 32-bit milliseconds", true, {{6e9, 1000000000}}, 5e6},
        {"a finished shift not yet taken off", true, {{900000, 0, true}, {60000, 0}}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // The cases share one fake, so a request from the previous row would otherwise be counted
        // in this one.
        m_notifications->requests.clear();
        ZL_InGameStateSlots::buildingSlots.clear();
        // Skipping this leaves the slot list empty, and the call below must then cope with having
        // no slots. Such a row must list no shifts, because the loop indexes into the slots.
        if (c.slotsExist) ZL_InGameStateSlots::initSlotVariables();
        for (size_t i = 0; i < c.shifts.size(); ++i) {
            ZL_SlotVariable& slot = *ZL_InGameStateSlots::buildingSlots[i];
            slot.upgrade = anyWorker();
            slot.activeTime = c.shifts[i].activeTime;
            slot.activeTimeCounter = c.shifts[i].counter;
            slot.deactivate = c.shifts[i].deactivate;
        }
        ZL_Status::saveTheLongestActiveBuildingSchedule();
        if (!c.seconds) {
            EXPECT_TRUE(m_notifications->requests.empty());
            continue;
        }
        // One notification covers all slots: several running shifts still give a single request,
        // timed by the longest.
        ASSERT_EQ(m_notifications->requests.size(), 1u);
        const FakeNotifications::Request& r = m_notifications->requests[0];
        EXPECT_EQ(r.id, 1);
        EXPECT_DOUBLE_EQ(r.seconds, *c.seconds);
        EXPECT_EQ(r.title, "Completed");
        EXPECT_EQ(r.message, "All buildings have done mining!");
        EXPECT_EQ(r.actionLabel, "Get Reward");
    }
}

// Runs without the fixture, so it creates the slots itself and empties them at the end. That
// clearing also shows that exist() follows the list: it is false once the list is empty.
TEST(FoundItemSlots, TheTenSlotsAreIndexedInRowOrder) {
    ZL_InGameStateSlots::initSlotVariables();
    ASSERT_EQ(ZL_InGameStateSlots::buildingSlots.size(), 10u);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(ZL_InGameStateSlots::buildingSlots[i]->buildingIndex, i);
    ZL_InGameStateSlots::buildingSlots.clear();
    EXPECT_FALSE(ZL_InGameStateSlots::exist());
}

}  // namespace
