// Writing the saved game: when a save is refused, the two stores' keys,
// sections and value types, the bonus record left as it was, the sparse help
// flags, and the backup as a snapshot of the main copy.
#include <cfloat>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_gameState/ZL_StartScreenState.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/display/TextField.h"
#include "save/SaveTestFixture.h"

namespace {

using savetest::Tree;

// The tests compare this result with whole lists, so a missing, extra, renamed or moved key fails.
// The expected lists are not in alphabetical order, so they also rely on Tree keeping its keys in
// the order they were written.
std::vector<std::string> keysOf(const Tree& node) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : node.items()) keys.push_back(k);
    return keys;
}

// Gives each test a saving label of its own, because saveGamePre and saveGame work on the shared
// one in ZL_Static, and puts the earlier label back at the end.
class SaveStore : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        m_previousLabel = ZL_Static::labelSaving;
        ZL_Static::labelSaving = std::make_shared<qp::TextField>("SAVING...");
        // Hidden at the start, so that a visible label after saveGamePre can only come from that
        // call.
        ZL_Static::labelSaving->setVisible(false);
    }
    void TearDown() override {
        ZL_Static::labelSaving = m_previousLabel;
        SaveTest::TearDown();
    }
    std::shared_ptr<qp::TextField> m_previousLabel;
};

// Each case asks for a save with saveGamePre, which raises nextFrameSave and shows the label
// whatever the state, and then tries it with saveGame. A save that goes through clears both; a
// refused one leaves both as the request set them.
TEST_F(SaveStore, AskedSaveShowsTheLabelAndARefusedSaveLeavesFlagAndLabel) {
    enum class Where { NoState, StartScreen, Play };
    struct Case {
        const char* name;
        bool ableToSave;
        Where where;
        bool writes;
    };
    const Case cases[] = {
        {"not allowed yet", false, Where::Play, false},
        {"on the start screen", true, Where::StartScreen, false},
        {"allowed, before any state", true, Where::NoState, true},
        {"in play", true, Where::Play, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without files, with closed stores and a fresh manager. A file left by
        // an earlier case would otherwise pass for one written by this case.
        std::filesystem::remove_all(storesDir());
        ZL_Status::closeStores();
        ZL_GameManager::reset();
        // Where::NoState needs no branch of its own: after the reset above the manager has no
        // state until one is set here.
        if (c.where == Where::Play) ZL_GameManager::getInstance().changeGameStateInstant<savetest::PlayState>(m_layer);
        if (c.where == Where::StartScreen)
            ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(m_layer);
        ZL_Status::ableToSave = c.ableToSave;

        ZL_Status::saveGamePre();
        EXPECT_TRUE(ZL_Status::nextFrameSave);
        EXPECT_TRUE(ZL_Static::labelSaving->visible());
        ZL_Status::saveGame();
        // Pending writes are finished before the disk is looked at, so the checks below do not
        // depend on when saveGame does its writing.
        ZL_Status::finishSaves();

        EXPECT_EQ(std::filesystem::exists(mainPath()), c.writes);
        EXPECT_EQ(ZL_Status::nextFrameSave, !c.writes);
        EXPECT_EQ(ZL_Static::labelSaving->visible(), !c.writes);
        // Holds in all four cases: saveGame alone makes no backup, which takes a call of
        // backupSave.
        EXPECT_FALSE(std::filesystem::exists(backupPath()));
    }
}

// Pins the saved format by literal names and types read back from the file. A key renamed on both
// the writing and the reading side would survive a round trip, but not this test.
TEST_F(SaveStore, KeysSectionsAndValueTypesAreThoseOfTheSavedGame) {
    // The 30 passed here comes back as the 30 found items counted further down.
    savefixture::buildRichRun(11, 10, 30);
    ZL_Status::tutorialCounter = 2;
    m_clock->setWall(1773151200000LL);  // 2026-03-10T14:00:00Z
    // Moves the clock off the whole second, so that the date has milliseconds to show:
    // 1773151200000 + 250 gives the epochMs of 1773151200250 expected below.
    m_clock->advance(250);
    saveBoth();

    const Tree store = readTree(mainPath());
    // Lookups on a const tree cannot add a missing key and need it to be there, so the test stops
    // here if the store is not an object.
    ASSERT_TRUE(store.is_object());
    EXPECT_EQ(keysOf(store), (std::vector<std::string>{"saved", "allData", "volumeData", "objBonus", "helpTutorialArray",
                                                       "creditedOrders"}));
    EXPECT_EQ(store["saved"], 1);
    // With no orders credited the key is still written, as an empty array.
    EXPECT_EQ(store["creditedOrders"], Tree::array());
    const Tree& all = store["allData"];
    EXPECT_EQ(keysOf(all), (std::vector<std::string>{"saved", "date", "buildings", "upgrades", "activeSkills", "statistic",
                                                     "achievement", "collectible", "equippedCollectible", "foundItems",
                                                     "comboFound"}));
    // Months count from 0, so March is 2. JSON numbers are compared by value here, so this line
    // checks the amounts and not whether they were written as integers or floating point.
    EXPECT_EQ(all["date"], Tree::parse(R"({"date": 10.0, "month": 2.0, "year": 2026.0, "hours": 14.0, "minutes": 0.0,
        "seconds": 0.0, "milliseconds": 250.0, "epochMs": 1773151200250})"));

    // int fields are written as integers, Numbers as floating point, flags as
    // Booleans.
    const Tree& stat = all["statistic"];
    // A field added to the statistic must raise this count. Eight of the 32 are checked as
    // integers and four as Booleans below, which leaves twenty for the loop after them.
    EXPECT_EQ(stat.size(), 32u);
    for (const char* key : {"groundCounter", "clickTimeInOneSecondBest", "chestBronzeNum", "chestSilverNum",
                            "chestGoldNum", "chestPlatinumNum", "finishedGame", "tutorialCounter"})
        EXPECT_TRUE(stat[key].is_number_integer()) << key;
    for (const char* key : {"likeOnFB", "likeOnTwitter", "likeOnFBPublisher", "likeOnTwitterPublisher"})
        EXPECT_TRUE(stat[key].is_boolean()) << key;
    // Whatever is neither an integer nor a Boolean has to be a floating-point number, so a null, a
    // string or a nested object among the fields fails under its key.
    for (const auto& [key, value] : stat.items()) {
        if (!value.is_number_integer() && !value.is_boolean()) {
            EXPECT_TRUE(value.is_number_float()) << key;
        }
    }
    EXPECT_EQ(stat["tutorialCounter"], 2);
    // The music level is stored twice, here and in volumeData, and both must hold the same 0.35.
    EXPECT_EQ(stat["musicLevel"], 0.35);
    EXPECT_EQ(store["volumeData"], Tree::parse(R"({"musicLevel": 0.35, "sfxLevel": 0.8})"));

    const Tree& slots = all["buildings"]["slots"];
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(keysOf(slots[0]), (std::vector<std::string>{"upgradeID", "activeTimeCounter"}));
    // Slot 2 has a bagOfCoin while the key list of slot 0 has none, so that key is written for
    // some slots and left out for others.
    EXPECT_EQ(slots[2]["bagOfCoin"], 12347.5);
    const Tree& worker = all["upgrades"]["upgrades"][0];
    EXPECT_EQ(keysOf(worker),
              (std::vector<std::string>{"id", "level", "locked", "shown", "statsMultiplier", "boostLevel", "skills"}));
    EXPECT_EQ(keysOf(worker["skills"][0]), (std::vector<std::string>{"id", "locked"}));
    const Tree& skill = all["activeSkills"]["activeSkills"][2];
    EXPECT_EQ(keysOf(skill), (std::vector<std::string>{"id", "durationCounter", "coolDownCounter", "locked", "active",
                                                       "coolingDown"}));
    EXPECT_TRUE(skill["coolDownCounter"].is_number_integer());
    EXPECT_TRUE(skill["coolingDown"].get<bool>());
    EXPECT_EQ(keysOf(all["achievement"]["achievements"][0]), (std::vector<std::string>{"id", "achieved", "percentage"}));
    EXPECT_EQ(all["achievement"]["pendingAchievements"], Tree::parse(R"(["a1", "a5"])"));
    EXPECT_EQ(keysOf(all["collectible"]["collectibles"][0]),
              (std::vector<std::string>{"id", "level", "exp", "collectedExp"}));
    EXPECT_EQ(all["foundItems"]["foundItems"].size(), 30u);
    EXPECT_EQ(keysOf(all["foundItems"]["foundItems"][0]),
              (std::vector<std::string>{"imageName", "title", "description", "okCommand", "cancelCommand", "okButtonLabel",
                                        "cancelButtonLabel", "cancelButtonVisible", "okParameter"}));
    EXPECT_EQ(keysOf(all["comboFound"]["comboFound"][0]), (std::vector<std::string>{"upgrade1ID", "upgrade2ID"}));
    // The quantity is stored as a positive 30 although the text reads -30%, so a reader must not
    // take the direction from its sign.
    EXPECT_EQ(store["objBonus"], Tree::parse(R"({"active": true, "type": "dpsDown", "quantity": 30.0, "time": 45000,
        "stringText": "DPS -30%", "typeChest": "Gold"})"));
    // Sparse: a card never shown is 0.
    EXPECT_EQ(store["helpTutorialArray"], Tree::parse("[1, 0, 1, 0, 0, 1, 0, 0, 1]"));

    // storeProblems walks the whole tree and appends a line for each finding, such as a null value
    // with its path, so an empty string means it found none.
    std::string problems;
    savefixture::storeProblems(store, "", problems);
    EXPECT_EQ(problems, "");
}

// An entry's position is its slot number, so empty slots have to be written too. Filling slot 3
// stretches the array to four entries, 0 to 3; after everything is taken off and only slot 1 is
// filled, four are still written.
TEST_F(SaveStore, EquipSlotsAreWrittenOnePerEntryOfTheArrayEmptyOnesWithAnEmptyId) {
    savefixture::buildRichRun(11, 10, 0);
    ZL_Status::setEquippedCollectible(3, ZL_Status::collectibles[0]);
    ZL_Status::unEquipCollectibles();
    ZL_Status::setEquippedCollectible(1, ZL_Status::collectibles[3]);
    saveBoth();
    // Taken by value: the tree that readTree returns is gone at the end of this statement, and a
    // reference into it would dangle.
    const Tree list = readTree(mainPath())["allData"]["equippedCollectible"]["equippedCollectibles"];
    ASSERT_EQ(list.size(), 4u) << "the array keeps the length of its highest slot ever filled";
    EXPECT_EQ(list[0], Tree::parse(R"({"id": ""})"));
    EXPECT_EQ(list[1]["id"], ZL_Status::collectibles[3]->id);
    EXPECT_EQ(keysOf(list[1]), (std::vector<std::string>{"id", "level", "exp"}));
}

// Steps 0 to 3 are stored as they are and the later ones tried as 100; 3 and 4 are the two sides
// of that limit.
TEST_F(SaveStore, TutorialStepsPastThreeAreWrittenAsTheEnd) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 100}, {13, 100}, {25, 100}, {100, 100}};
    for (const auto& [step, written] : cases) {
        ZL_Status::tutorialCounter = step;
        saveBoth();
        EXPECT_EQ(readTree(mainPath())["allData"]["statistic"]["tutorialCounter"], written) << "step " << step;
    }
}

// Covers three saves in turn: one with a record in memory, one without a record over a flat stored
// one, and one without a record over a nested stored one.
TEST_F(SaveStore, WithoutABonusRecordTheStoredOneIsLeftAsItWas) {
    ZL_Status::objBonus = std::make_shared<ZL_BonusRoll>();
    ZL_Status::objBonus->type = "inactive";
    ZL_Status::objBonus->time = 9000;
    saveBoth();
    const Tree first = readTree(mainPath())["objBonus"];
    ASSERT_EQ(first["type"], "inactive");

    // A new process whose load found nothing to load, and so holds no record.
    ZL_Status::closeStores();
    // With the stores closed and no record in memory, the file is the only place left from which
    // the old record can come.
    ZL_Status::objBonus.reset();
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    EXPECT_EQ(readTree(mainPath())["objBonus"], first);

    // What a hand-edited file keeps there is kept only as a flat record.
    Tree store = readTree(mainPath());
    // The type is unchanged, so the nested object is what makes this record unfit to keep.
    store["objBonus"] = Tree::parse(R"({"type": "inactive", "nested": {"deep": [1]}})");
    writeFile(mainPath(), store.dump());
    // The file was edited outside the store, so the store is closed to make the next save start
    // from the edited text.
    ZL_Status::closeStores();
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    // The key is left out altogether, not written as null or as an empty object.
    EXPECT_FALSE(readTree(mainPath()).contains("objBonus"));
}

TEST_F(SaveStore, TheBackupIsASnapshotOfTheMainCopyAtTheMomentItIsAsked) {
    enterPlay();
    ZL_Status::goldIncrease(1);
    ZL_Status::saveGame();
    // Asked between two saves with no finishSaves before it. A backup that copied the main file
    // only once all writes were done would hold 2 gold instead of 1.
    ZL_Status::backupSave();
    ZL_Status::goldIncrease(1);
    ZL_Status::saveGame();
    ZL_Status::finishSaves();

    EXPECT_EQ(readTree(mainPath())["allData"]["statistic"]["gold"], 2.0);
    EXPECT_EQ(readTree(backupPath())["allData"]["statistic"]["gold"], 1.0);

    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    // Nothing was saved since the second backup, so the raw texts must agree, including key order
    // and the way numbers are written.
    EXPECT_EQ(readFile(backupPath()), readFile(mainPath())) << "byte for byte";
}

TEST_F(SaveStore, KeysOfTheFileThatAreNotTheGamesAreNotWrittenBack) {
    writeFile(mainPath(), R"({"saved": 1, "allData": {}, "fromAnotherVersion": [[[1]]]})");
    enterPlay();
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    const Tree store = readTree(mainPath());
    EXPECT_FALSE(store.contains("fromAnotherVersion"));
    // The file began with an empty allData, so finding the statistic there shows that a real save
    // replaced it.
    EXPECT_TRUE(store["allData"].contains("statistic"));
}

// JSON has no notation for infinity or NaN. The save writes the nearest finite limit for an
// infinity, with its sign, and 0 for NaN.
TEST_F(SaveStore, NumbersThatAreNotFiniteNeverStopASave) {
    enterPlay();
    ZL_Status::hp = std::numeric_limits<double>::infinity();
    ZL_Status::criticalClickDamage = std::numeric_limits<double>::quiet_NaN();
    // This value sits inside a list of records, so the replacement is checked there as well as
    // among the plain statistic fields.
    ZL_Status::upgrades[0]->statsMultiplier = -std::numeric_limits<double>::infinity();
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    const Tree store = readTree(mainPath());
    ASSERT_TRUE(store.is_object()) << "the store was refused";
    EXPECT_EQ(store["allData"]["statistic"]["hp"], DBL_MAX);
    EXPECT_EQ(store["allData"]["statistic"]["criticalClickDamage"], 0.0);
    EXPECT_EQ(store["allData"]["upgrades"]["upgrades"][0]["statsMultiplier"], -DBL_MAX);
}

TEST_F(SaveStore, StaleTemporaryFilesGoWhenTheStoresAreOpened) {
    writeFile(storesDir() + "/" + ZL_Status::MAIN_STORE + ".json.tmp-abc123", "half a save");
    writeFile(storesDir() + "/" + ZL_Status::BACKUP_STORE + ".json.tmp-xyz789", "half a save");
    writeFile(storesDir() + "/other.json.tmp-keepme", "not ours");
    // Loading the volume is enough to open the stores. As nothing is saved, no store file should
    // turn up in the listing below.
    ZL_Status::loadVolume();
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(storesDir())) left.push_back(e.path().filename().string());
    // Files are matched by store name, not by the .json.tmp- part alone, so another program's
    // temporary file stays.
    EXPECT_EQ(left, std::vector<std::string>{"other.json.tmp-keepme"});
}

}  // namespace
