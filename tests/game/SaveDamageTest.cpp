// A damaged saved game: each of the five damage tests with and without a
// backup that passes it, unreadable files, wrong shapes, values out of range
// and unknown ids. Every row must load into a sound run, and a file that
// cannot be read must be kept aside, never deleted.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "save/SaveTestFixture.h"

namespace {

using savetest::Tree;
using Bytes = std::optional<std::string>;  // none: no file at all
using Make = std::function<Bytes(Tree)>;

// What the load gave: the main copy, the backup (restored over the main
// copy), the main copy's sections without its statistic, or nothing (the
// fresh run stands).
enum class Gets { Main, Backup, MainWithoutStatistic, Nothing };

// One row of the damage table. `main` and `backup` each receive their own copy of a whole save and
// return what to write in its place. The two saves differ in gold, 111 against 222, which is how
// the loop tells which one was loaded. The members after `gets` have defaults, so a row may stop
// there.
struct Case {
    const char* name;
    Make main;
    Make backup;
    Gets gets;
    // The main file cannot be read: it must be kept aside, byte for byte.
    bool unreadable = false;
    // Runs after the load and the common checks, before the extra save of `nextSaveWithoutBonus`.
    std::function<void()> check = {};
    // The next save holds no bonus record: nothing of a refused or
    // restored-over file is carried into it.
    bool nextSaveWithoutBonus = false;
};

// No value means no file is written. That is not the same row as bytes(""), which writes a file of
// length zero.
Bytes absent(Tree) { return std::nullopt; }
Bytes whole(Tree t) { return t.dump(); }
// The tree comes in by value, so the change edits a copy and the next row starts from a whole save
// again. `change` is captured by copy because the returned function runs long after this call has
// ended.
Make with(std::function<void(Tree&)> change) {
    return [change](Tree t) -> Bytes {
        change(t);
        return t.dump();
    };
}
// For contents that no edit of a tree could give, such as text that is not JSON. The tree passed
// in is ignored.
Make bytes(std::string b) {
    return [b](Tree) -> Bytes { return b; };
}
// operator[] adds a missing key, so asking this of a tree without allData would create one. Use it
// on a tree that still has both levels.
Tree& statistic(Tree& t) { return t["allData"]["statistic"]; }

// A linear congruential generator with a fixed start, so each run gets the same bytes and a
// failure can be repeated. The product wraps at 32 bits, and the top byte is taken because the low
// bits of such a generator repeat after short periods. The first step gives 87628868, whose top
// byte is 5, a control character that no JSON text can begin with.
std::string randomBytes() {
    std::string s;
    uint32_t x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1664525 + 1013904223;
        s += static_cast<char>(x >> 24);
    }
    return s;
}

class SaveDamage : public savetest::SaveTest {};

TEST_F(SaveDamage, EveryDamageLoadsIntoASoundRunAndUnreadableFilesAreKeptAside) {
    using S = ZL_Status;
    const auto noStatistic = [](Tree& t) { t["allData"].erase("statistic"); };
    // Takes a tree and not a number, so a row can pass 0.0, "0" or null and keep its JSON type.
    // The value is captured again by the inner lambda, which runs only when the loop reaches the
    // row.
    const auto clickTime = [](Tree value) { return with([value](Tree& t) { statistic(t)["clickTime"] = value; }); };
    // A worker the load skips stays at level 0, as later rows check, so a level of 40 or more can
    // only have come from a saved section.
    const auto sectionsLoaded = [] {
        EXPECT_GE(S::upgrades[0]->level, 40) << "the workers of the main copy";
        EXPECT_EQ(S::foundItems.size(), 12u);
    };
    const Case cases[] = {
        // 1. No data at all.
        {"no main file, a backup", absent, whole, Gets::Backup},
        {"no main file, no backup", absent, absent, Gets::Nothing},
        {"an empty main tree, an empty backup", bytes("{}"), bytes("{}"), Gets::Nothing},
        // 2. `saved` missing, 0 or false.
        {"saved 0, a backup", with([](Tree& t) { t["saved"] = 0; }), whole, Gets::Backup},
        {"saved false, a backup", with([](Tree& t) { t["saved"] = false; }), whole, Gets::Backup},
        {"saved as text, a backup", with([](Tree& t) { t["saved"] = "1"; }), whole, Gets::Backup},
        {"saved missing, a backup with saved 0", with([](Tree& t) { t.erase("saved"); }),
         with([](Tree& t) { t["saved"] = 0; }), Gets::Nothing},
        // A valid save whose `saved` was renamed, and one without allData:
        // refused, and their bonus records with them.
        {"saved renamed, no backup", with([](Tree& t) {
             // All other members stay whole, the bonus record among them, so the refusal can rest
             // only on the missing key.
             t.erase("saved");
             t["savex"] = 1;
         }), absent, Gets::Nothing, false, {}, true},
        {"saved renamed, a backup without a bonus", with([](Tree& t) {
             t.erase("saved");
             t["savex"] = 1;
         }), with([](Tree& t) { t.erase("objBonus"); }), Gets::Backup, false, [] { EXPECT_FALSE(S::objBonus); }, true},
        {"no allData, no backup", with([](Tree& t) { t.erase("allData"); }), absent, Gets::Nothing, false, {}, true},
        // 3. No allData.
        {"no allData, a backup", with([](Tree& t) { t.erase("allData"); }), whole, Gets::Backup},
        {"allData a list, a backup without allData", with([](Tree& t) { t["allData"] = Tree::array(); }),
         with([](Tree& t) { t.erase("allData"); }), Gets::Nothing},
        // 4. No statistic.
        {"no statistic, a backup", with(noStatistic), whole, Gets::Backup},
        {"no statistic, a backup without one", with(noStatistic), with(noStatistic), Gets::MainWithoutStatistic,
         false, sectionsLoaded},
        // 5. clickTime read as a number is 0 or less.
        {"clickTime 0, a backup with 50", clickTime(0.0), whole, Gets::Backup},
        {"clickTime \"0\", a backup with 50", clickTime("0"), whole, Gets::Backup},
        {"clickTime null, a backup with 50", clickTime(nullptr), whole, Gets::Backup},
        {"clickTime 0 in both (a reset just saved)", clickTime(0.0), with([](Tree& t) { statistic(t)["clickTime"] = 0.0; }),
         Gets::Main},
        {"clickTime not a number passes", clickTime("many"), whole, Gets::Main},
        {"clickTime absent passes", with([](Tree& t) { statistic(t).erase("clickTime"); }), whole, Gets::Main},
        // Files that cannot be read.
        {"a truncated file", [](Tree t) -> Bytes { std::string s = t.dump(); return s.substr(0, s.size() / 2); }, absent,
         Gets::Nothing, true},
        {"a truncated file, a backup", [](Tree t) -> Bytes { std::string s = t.dump(); return s.substr(0, s.size() / 2); },
         whole, Gets::Backup, true},
        {"random bytes", bytes(randomBytes()), absent, Gets::Nothing, true},
        {"random bytes, a backup", bytes(randomBytes()), whole, Gets::Backup, true},
        {"an empty file, a backup", bytes(""), whole, Gets::Backup, true},
        {"a number too large for a double", [](Tree t) -> Bytes {
             // Turns "gold":v into "gold":1e400,"was":v. The text keeps valid JSON syntax and only
             // the number is beyond a double, whose limit is about 1.8e308. The search relies on
             // dump() without indentation, which puts no space after the colon.
             std::string s = t.dump();
             const std::string key = "\"gold\":";
             return s.insert(s.find(key) + key.size(), "1e400,\"was\":");
         }, absent, Gets::Nothing, true},
        {"valid JSON that is not a record", bytes("[1, 2, 3]"), whole, Gets::Backup, true},
        {"nesting far deeper than any save", bytes("{\"saved\": 1, \"allData\": " + std::string(100000, '[') +
                                                   std::string(100000, ']') + ", \"objBonus\": {}}"),
         whole, Gets::Backup, true},
        // Read, but of the wrong shape, out of range or naming what the tables lack.
        {"sections of the wrong shape", with([](Tree& t) {
             // Each section gets another JSON kind than a save writes: text, a number or a list
             // for an object, an object or text for a list. The statistic is left alone, so the
             // main copy still passes the five tests and its gold of 111 is expected.
             Tree& all = t["allData"];
             all["upgrades"] = "u1";
             all["activeSkills"]["activeSkills"] = Tree::object();
             all["buildings"] = 5;
             all["collectible"]["collectibles"] = Tree::object();
             all["equippedCollectible"] = Tree::array({1, 2});
             all["foundItems"]["foundItems"] = "getGem";
             all["comboFound"]["comboFound"] = Tree::array({Tree::array({"u1", "u2"})});
             all["date"] = "yesterday";
             t["helpTutorialArray"] = Tree::object();
             t["objBonus"] = 3;
         }), absent, Gets::Main, false, [] {
             EXPECT_EQ(S::upgrades[0]->level, 0) << "the upgrades section was skipped";
             EXPECT_TRUE(S::foundItems.empty());
             EXPECT_FALSE(S::objBonus);
         }},
        {"numbers out of range", with([](Tree& t) {
             // 1e300 is a finite double, so unlike the 1e400 row this file can be read, and the
             // values must be dealt with one by one while loading.
             Tree& stat = statistic(t);
             stat["tutorialCounter"] = 1e10;
             stat["musicLevel"] = 7.0;
             stat["finishedGame"] = -2;
             stat["hpCounter"] = 1e300;
             stat["hp"] = -5.0;
             Tree& all = t["allData"];
             all["upgrades"]["upgrades"][0]["level"] = -5.0;
             all["upgrades"]["upgrades"][1]["level"] = 1e300;
             all["upgrades"]["upgrades"][2]["statsMultiplier"] = -1.0;
             all["buildings"]["slots"][0]["activeTimeCounter"] = -1.0;
             all["buildings"]["slots"][1]["activeTimeCounter"] = 1e300;
             all["activeSkills"]["activeSkills"][0]["coolDownCounter"] = 1e300;
             all["achievement"]["achievements"][0]["percentage"] = 5.0;
             all["collectible"]["collectibles"][0]["level"] = 1e300;
             all["collectible"]["collectibles"][1]["exp"] = -1e300;
             // Added to whatever the save already lists, so the list is too long and names one
             // card again and again. The common check of the run has to accept what is left.
             for (int i = 0; i < 9; ++i) all["equippedCollectible"]["equippedCollectibles"].push_back(Tree{{"id", "cf1"}});
             t["objBonus"]["time"] = -7;
         }), absent, Gets::Main, false, [] {
             // 1e10 comes back as 0, not cut down to some largest count, and -2 for finishedGame
             // ends as 0 as well.
             EXPECT_EQ(S::tutorialCounter, 0);
             EXPECT_EQ(S::finishedGame, 0);
             EXPECT_EQ(S::upgrades[0]->level, 0);
             EXPECT_EQ(ZL_InGameStateSlots::buildingSlots[0]->activeTimeCounter, 0);
             // Guards the dereference below. Inside a lambda a failed ASSERT leaves only the
             // lambda, so the rest of the row and the table still run.
             ASSERT_TRUE(S::objBonus);
             EXPECT_EQ(S::objBonus->time, 0);
         }},
        {"negative counts", with([](Tree& t) {
             // A clickTime of -3 fails the fifth test, yet with no backup to turn to the main copy
             // is still loaded, and its negative counts read as 0. The next row gives the same
             // clickTime a backup, and there the backup wins.
             Tree& stat = statistic(t);
             for (const char* key : {"clickTime", "chestBronzeNum", "cardCollected", "goldCollected", "arriveAt",
                                     "clickTimeInOneSecondBest", "criticalClickTime"})
                 stat[key] = -3.0;
         }), absent, Gets::Main, false, [] {
             EXPECT_EQ(S::clickTime, 0);
             EXPECT_EQ(S::chestBronzeNum, 0);
             EXPECT_EQ(S::goldCollected, 0);
         }},
        {"negative counts, a backup", clickTime(-3.0), whole, Gets::Backup},
        {"unknown worker and artifact ids", with([](Tree& t) {
             // "u1" becomes "xu1" while the record keeps its place and its level. The lists stay
             // as long as they were, so only the lookup by id can reject the entries.
             Tree& all = t["allData"];
             for (Tree& w : all["upgrades"]["upgrades"]) w["id"] = "x" + w["id"].get<std::string>();
             for (Tree& c : all["collectible"]["collectibles"]) c["id"] = "zz";
             for (Tree& s : all["buildings"]["slots"]) s["upgradeID"] = "u999";
             all["comboFound"]["comboFound"].push_back(Tree{{"upgrade1ID", "u999"}, {"upgrade2ID", "u1"}});
             for (Tree& a : all["achievement"]["achievements"]) a["id"] = "a999";
             for (Tree& s : all["activeSkills"]["activeSkills"]) s["id"] = "as999";
         }), absent, Gets::Main, false, [] {
             // The first record still holds its saved level, so a 0 here shows that records are
             // matched by id and not by position.
             EXPECT_EQ(S::upgrades[0]->level, 0);
             EXPECT_TRUE(S::collectibles.empty());
             // The row does not touch the saved equipped list. With no card left in the
             // collection, none may stay equipped.
             EXPECT_TRUE(S::equippedCollectibles.empty());
             EXPECT_FALSE(ZL_InGameStateSlots::buildingSlots[0]->upgrade);
         }},
        {"a slot naming a locked worker, and a worker on two slots", with([](Tree& t) {
             // Ids count from 1 and indexes from 0: "u2" is entry 1, which is locked here, and
             // "u4" is entry 3, put at level 0. "u6" is named by two slots, and the earlier one
             // keeps it.
             Tree& all = t["allData"];
             all["upgrades"]["upgrades"][1]["locked"] = true;
             all["upgrades"]["upgrades"][3]["level"] = 0.0;
             Tree& slots = all["buildings"]["slots"];
             slots[0]["upgradeID"] = "u2";
             slots[1]["upgradeID"] = "u4";
             slots[2]["upgradeID"] = "u6";
             slots[3]["upgradeID"] = "u6";
         }), absent, Gets::Main, false, [] {
             const auto& slots = ZL_InGameStateSlots::buildingSlots;
             EXPECT_FALSE(slots[0]->upgrade) << "locked";
             EXPECT_FALSE(slots[1]->upgrade) << "level 0";
             EXPECT_EQ(slots[2]->upgrade, S::findUpgradeByID("u6"));
             EXPECT_FALSE(slots[3]->upgrade) << "already on slot 2";
         }},
        {"a found item with an unknown command", with([](Tree& t) {
             // Two of the 12 saved items are spoiled, one by its command and one by a parameter
             // that is text, which leaves the 10 expected.
             Tree& list = t["allData"]["foundItems"]["foundItems"];
             list[0]["okCommand"] = "newGamePlus";
             list[1]["okCommand"] = "getGem";
             list[1]["okParameter"] = "all of them";
         }), absent, Gets::Main, false, [] { EXPECT_EQ(S::foundItems.size(), 10u); }},
    };

    // Both click counts, 35 and 50, are above 0, so either save passes the fifth test until a row
    // changes it.
    const Tree main = smallSave(111, 35);
    const Tree backup = smallSave(222, 50);
    // Taken before the first load, since each load replaces the run. Rows that get Nothing are
    // compared with it.
    const savefixture::Facts fresh = savefixture::facts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stores keep their trees in memory once opened. Without closing them first, the load
        // could answer from the previous row's tree and never see the files written below.
        ZL_Status::closeStores();
        std::filesystem::remove_all(storesDir());
        const Bytes mainBytes = c.main(main);
        const Bytes backupBytes = c.backup(backup);
        if (mainBytes) writeFile(mainPath(), *mainBytes);
        if (backupBytes) writeFile(backupPath(), *backupBytes);

        loadInNewRun();
        // Asked of every row whatever it gets, so rows without a check of their own still prove
        // something about the run.
        EXPECT_EQ(savefixture::runProblems(), "");
        switch (c.gets) {
            // The optional bytes are read without a test here and below, so a row may expect Main
            // only if it writes a main file, and Backup only if it writes a backup.
            case Gets::Main:
                EXPECT_EQ(S::gold(), 111);
                EXPECT_EQ(readFile(mainPath()), *mainBytes) << "left as it was";
                break;
            case Gets::Backup:
                EXPECT_EQ(S::gold(), 222);
                EXPECT_EQ(readFile(mainPath()), *backupBytes) << "the backup restored over the main copy";
                break;
            // Gold is part of the statistic, so 0 shows both that the main copy's was missing and
            // that the backup's 222 was not taken.
            case Gets::MainWithoutStatistic: EXPECT_EQ(S::gold(), 0); break;
            case Gets::Nothing: EXPECT_EQ(savefixture::difference(fresh, savefixture::facts()), ""); break;
        }
        const std::vector<std::string> aside = asideFiles();
        if (c.unreadable) {
            // Must stop the test on failure, because aside[0] is read next.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readFile(storesDir() + "/" + aside[0]), *mainBytes) << "kept byte for byte";
        } else {
            // Covers files that were refused but could be read: with "saved 0" the backup is
            // written over the main copy and nothing is kept aside.
            EXPECT_TRUE(aside.empty());
        }
        // Calling an empty std::function throws, and many rows leave it empty.
        if (c.check) c.check();
        if (c.nextSaveWithoutBonus) {
            // Without a record in the original save, its absence after the next save would show
            // nothing.
            ASSERT_TRUE(main.contains("objBonus")) << "the file had a bonus record to carry";
            enterPlay();
            ZL_Status::saveGame();
            ZL_Status::finishSaves();
            EXPECT_FALSE(readTree(mainPath()).contains("objBonus"));
        }
    }
}

// While the run holds no bonus, a save keeps the store's record only when the
// game was loaded from that store: the main copy as it was, or the backup
// restored over it; never a file the load refused.
TEST_F(SaveDamage, OnlyTheStoreTheGameWasLoadedFromKeepsItsBonusRecord) {
    // Leaves the bonus record in place, so a careless save would still find one to carry over.
    const auto renamed = [](Tree& t) {
        t.erase("saved");
        t["savex"] = 1;
    };
    // `from` is the text expected in the kept record. It is not read when `kept` is false.
    struct Row {
        const char* name;
        Make main, backup;
        bool kept;
        const char* from;  // whose record
    };
    const Row rows[] = {
        {"a whole main copy", whole, absent, true, "main"},
        {"the backup restored over a refused main copy", with(renamed), whole, true, "backup"},
        {"a refused main copy, no backup", with(renamed), absent, false, ""},
    };
    Tree main = smallSave(111, 35);
    Tree backup = smallSave(222, 50);
    // Marks each record with the name of its file, since being present alone would not tell which
    // store it came from.
    main["objBonus"]["stringText"] = "main";
    backup["objBonus"]["stringText"] = "backup";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ZL_Status::closeStores();
        std::filesystem::remove_all(storesDir());
        // Tests whether there is a file to write, not whether its text is empty.
        if (const Bytes b = r.main(main)) writeFile(mainPath(), *b);
        if (const Bytes b = r.backup(backup)) writeFile(backupPath(), *b);
        loadInNewRun();
        // The load may have given the run a bonus of its own, and saving that would hide whether
        // the store's record was kept.
        ZL_Status::objBonus.reset();  // the run holds none
        enterPlay();
        ZL_Status::saveGame();
        ZL_Status::finishSaves();
        const Tree saved = readTree(mainPath());
        // Has to hold before the record is read: `saved` is const, and operator[] on a const tree
        // must not be asked for a missing key.
        ASSERT_EQ(saved.contains("objBonus"), r.kept);
        if (r.kept) {
            EXPECT_EQ(saved["objBonus"]["stringText"], r.from);
        }
    }
}

// Only a backup exists. The load is called directly on a fresh run that may not save yet, and the
// main file is read straight after it with no save in between, so the load itself must have
// written the copy.
TEST_F(SaveDamage, TheRestoreIsWrittenBeforeSavingIsAllowed) {
    writeFile(backupPath(), smallSave(222, 50).dump());
    ZL_Status::closeStores();
    savefixture::freshRun();
    ASSERT_FALSE(ZL_Status::ableToSave);
    ZL_Status::loadGame();
    EXPECT_EQ(readFile(mainPath()), readFile(backupPath()));
    EXPECT_EQ(ZL_Status::gold(), 222);
}

// The cut-off text goes aside at the load, and three saves of both copies follow. They must
// neither replace the kept file nor add a second one, and the main path must hold a readable save
// again.
TEST_F(SaveDamage, AKeptAsideFileOutlivesTheSavesThatFollow) {
    writeFile(mainPath(), "{\"saved\": 1, \"allDa");
    loadInNewRun();
    ASSERT_EQ(asideFiles().size(), 1u);
    for (int i = 0; i < 3; ++i) saveBoth();
    const std::vector<std::string> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(storesDir() + "/" + aside[0]), "{\"saved\": 1, \"allDa");
    EXPECT_TRUE(readTree(mainPath()).is_object());
}

}  // namespace
