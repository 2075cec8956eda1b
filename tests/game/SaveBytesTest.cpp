// The save writes its text straight from the run, with no tree. The bytes it
// writes must be exactly those of the same run saved into an empty folder,
// whatever the previous save held, and those the store writes for their own
// tree; and the main store's tree in memory must be the tree of its file,
// since a load in the same process and the kept bonus record read it.
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "save/SaveTestFixture.h"

namespace {

using savetest::Tree;

constexpr uint64_t kSeed = 20260101;

class SaveBytes : public savetest::SaveTest {
public:
    // For the table's set-up steps.
    using SaveTest::backupPath;
    using SaveTest::mainPath;
    using SaveTest::saveBoth;
    using SaveTest::writeFile;

protected:
    // The rich run's save into an empty folder: no previous tree to reuse.
    std::string savedFromScratch() {
        ZL_Status::closeStores();
        std::filesystem::remove_all(storesDir());
        saveBoth();
        return readFile(mainPath());
    }
};

struct PreviousSave {
    const char* name;
    // Makes the previous save, the rich run (3000 found items) being current;
    // leaves the run as it was.
    std::function<void(SaveBytes&)> make;
};

TEST_F(SaveBytes, ASaveOverAnyPreviousOneWritesTheBytesOfASaveFromScratch) {
    const auto withFoundItems = [](SaveBytes& t, const std::function<void()>& change) {
        const auto kept = ZL_Status::foundItems;
        change();
        t.saveBoth();
        ZL_Status::foundItems = kept;
    };
    const PreviousSave cases[] = {
        {"the same run", [](SaveBytes& t) { t.saveBoth(); }},
        {"more found items",
         [&](SaveBytes& t) {
             withFoundItems(t, [] {
                 for (int i = 0; i < 500; ++i) ZL_Status::foundItems.push_back(ZL_Status::foundItems[i]);
             });
         }},
        {"fewer found items",
         [&](SaveBytes& t) { withFoundItems(t, [] { ZL_Status::foundItems.resize(1200); }); }},
        {"no found items", [&](SaveBytes& t) { withFoundItems(t, [] { ZL_Status::foundItems.clear(); }); }},
        {"other texts and flags",
         [&](SaveBytes& t) {
             withFoundItems(t, [] {
                 for (size_t i = 0; i < ZL_Status::foundItems.size(); i += 7) {
                     ZL_FoundItem& r = ZL_Status::foundItems[i];
                     r.title += " (older)";
                     // The same length, other bytes.
                     std::string description = r.description;
                     if (!description.empty()) description.back() = description.back() == 'x' ? 'y' : 'x';
                     r.description = description;
                     r.okParameter.clear();
                     r.cancelButtonVisible = !r.cancelButtonVisible;
                 }
             });
         }},
        // Read from the files when the stores are opened: records of another
        // shape (a key missing, one renamed, a wrong type, one more member)
        // and a list that is not one.
        {"files of another shape",
         [](SaveBytes& t) {
             ZL_Status::closeStores();
             const char* main = R"({"saved": 1, "allData": {"saved": 1, "foundItems": {"foundItems": [
                 {"imageName": "a", "title": "b"},
                 {"imageName": "a", "TITLE": "b", "description": "", "okCommand": "", "cancelCommand": "",
                  "okButtonLabel": "", "cancelButtonLabel": "", "cancelButtonVisible": true, "okParameter": ""},
                 {"imageName": 1, "title": "b", "description": "", "okCommand": "", "cancelCommand": "",
                  "okButtonLabel": "", "cancelButtonLabel": "", "cancelButtonVisible": "yes", "okParameter": ""},
                 {"imageName": "a", "title": "b", "description": "", "okCommand": "", "cancelCommand": "",
                  "okButtonLabel": "", "cancelButtonLabel": "", "cancelButtonVisible": true, "okParameter": "",
                  "extra": 1},
                 null, [], 3]}}, "volumeData": {"musicLevel": 0.5, "sfxLevel": 0.5}})";
             t.writeFile(t.mainPath(), main);
             t.writeFile(t.backupPath(), R"({"saved": 1, "allData": {"foundItems": {"foundItems": "none"}}})");
         }},
    };
    savefixture::buildRichRun(kSeed);
    m_clock->setWall(1773151200000LL);
    ASSERT_EQ(ZL_Status::foundItems.size(), 3000u);
    const std::string expected = savedFromScratch();

    for (const PreviousSave& c : cases) {
        SCOPED_TRACE(c.name);
        ZL_Status::closeStores();
        std::filesystem::remove_all(storesDir());
        c.make(*this);
        saveBoth();
        EXPECT_TRUE(readFile(mainPath()) == expected) << "the main store's bytes differ";
        EXPECT_TRUE(readFile(backupPath()) == expected) << "the backup's bytes differ";

        // Loaded in this process: from the main store's tree in memory.
        const auto items = ZL_Status::foundItems;
        savefixture::freshRun();
        ZL_Status::loadGame();
        EXPECT_TRUE(ZL_Status::foundItems == items) << "the main store's tree is not its file's";
        savefixture::freshRun();
        savefixture::buildRichRun(kSeed);
    }
}

// The text is the one the store's serializer writes for the text's own tree,
// each value of the type it is saved as.
TEST_F(SaveBytes, TheSavedTextIsTheOneTheStoreWritesForItsTree) {
    savefixture::buildRichRun(kSeed, 100, 300);
    ZL_Status::foundItems[1].title = "Caf\xc3\xa9 \"Rock\"\tback\\slash\x01";
    saveBoth();
    const std::string text = readFile(mainPath());
    const Tree tree = Tree::parse(text, nullptr, false);
    ASSERT_TRUE(tree.is_object());
    EXPECT_TRUE(tree.dump(1, '\t') + "\n" == text) << "the text is not laid out as the store writes it";

    const auto at = [&tree](const char* pointer) { return tree.value(Tree::json_pointer(pointer), Tree()); };
    // Whole numbers read back as integers, doubles keep their ".0".
    enum class Kind { Integer, Double, Flag };
    const std::pair<const char*, Kind> types[] = {
        {"/saved", Kind::Integer},
        {"/allData/date/date", Kind::Double},
        {"/allData/date/epochMs", Kind::Integer},
        {"/allData/buildings/slots/0/activeTimeCounter", Kind::Double},
        {"/allData/upgrades/upgrades/0/level", Kind::Double},
        {"/allData/upgrades/upgrades/0/skills/0/locked", Kind::Flag},
        {"/allData/activeSkills/activeSkills/0/durationCounter", Kind::Integer},
        {"/allData/statistic/clickTimeInOneSecondBest", Kind::Integer},
        {"/allData/statistic/gold", Kind::Double},
        {"/allData/statistic/likeOnFB", Kind::Flag},
        {"/allData/foundItems/foundItems/1/cancelButtonVisible", Kind::Flag},
        {"/objBonus/quantity", Kind::Double},
        {"/objBonus/time", Kind::Integer},
        {"/helpTutorialArray/0", Kind::Integer},
    };
    for (const auto& [pointer, kind] : types) {
        const Tree v = at(pointer);
        const bool ok = kind == Kind::Integer ? v.is_number_integer()
                        : kind == Kind::Double ? v.is_number_float()
                                               : v.is_boolean();
        EXPECT_TRUE(ok) << pointer << " is " << v.dump();
    }
    EXPECT_EQ(at("/allData/foundItems/foundItems/1/title"), ZL_Status::foundItems[1].title.str());
}

// The save over an earlier one must also come back field for field after a restart.
TEST_F(SaveBytes, ASaveOverAnEarlierOneLoadsBackTheRunThatWasSaved) {
    savefixture::buildRichRun(7, 20, 400);
    const auto items = ZL_Status::foundItems;
    ZL_Status::foundItems.resize(150);
    ZL_Status::foundItems[3].description = "changed since";
    saveBoth();
    ZL_Status::foundItems = items;
    saveBoth();

    loadInNewRun();
    EXPECT_EQ(ZL_Status::foundItems.size(), items.size());
    EXPECT_TRUE(ZL_Status::foundItems == items);
}

// The sections that change seldom are shared by the saves that follow while
// their values stay the same. Each change, whoever makes it, reaches the
// next save, one after the other; the saved value is the run's own, to the
// bit (a minus zero is not a zero).
TEST_F(SaveBytes, EachChangeOfASectionBetweenTwoSavesReachesTheSecond) {
    savefixture::buildRichRun(kSeed, 20, 10);
    auto& workers = ZL_Status::upgrades;
    auto& skills = ZL_Status::activeSkills;
    auto& stash = ZL_Status::collectibles;
    auto& equipped = ZL_Status::equippedCollectibles;
    ASSERT_GE(workers.size(), 6u);
    ASSERT_GE(workers[3]->skills.size(), 3u);
    ASSERT_GE(skills.size(), 3u);
    ASSERT_GE(ZL_Status::achievements.size(), 3u);
    ASSERT_GE(stash.size(), 3u);
    ZL_Status::setEquippedCollectible(0, stash[0]);
    ZL_Status::setEquippedCollectible(1, stash[1]);
    const auto achievement = [](size_t i) { return *std::next(ZL_Status::achievements.begin(), static_cast<long>(i)); };
    const auto at = [](const std::string& pointer) { return Tree::json_pointer("/allData" + pointer); };
    struct Change {
        const char* name;
        std::function<void()> change;
        // Where the change shows in the main store, and what it must hold there.
        std::string pointer;
        std::function<Tree()> expected;
    };
    const Change changes[] = {
        {"a worker's level", [&] { workers[4]->level += 1; }, "/upgrades/upgrades/4/level",
         [&] { return Tree(workers[4]->level); }},
        {"a worker's lock", [&] { workers[5]->locked = !workers[5]->locked; }, "/upgrades/upgrades/5/locked",
         [&] { return Tree(workers[5]->locked); }},
        {"a worker shown", [&] { workers[1]->shown = !workers[1]->shown; }, "/upgrades/upgrades/1/shown",
         [&] { return Tree(workers[1]->shown); }},
        {"a worker's boost", [&] { workers[2]->boostLevel += 3; }, "/upgrades/upgrades/2/boostLevel",
         [&] { return Tree(workers[2]->boostLevel); }},
        {"a multiplier to zero", [&] { workers[0]->statsMultiplier = 0; }, "/upgrades/upgrades/0/statsMultiplier",
         [] { return Tree(0.0); }},
        {"the zero to minus zero", [&] { workers[0]->statsMultiplier = -0.0; },
         "/upgrades/upgrades/0/statsMultiplier", [] { return Tree(-0.0); }},
        {"a passive skill's lock", [&] { workers[3]->skills[2]->locked = !workers[3]->skills[2]->locked; },
         "/upgrades/upgrades/3/skills/2/locked", [&] { return Tree(workers[3]->skills[2]->locked); }},
        {"a passive skill's id", [&] { workers[3]->skills[1]->id = "renamed"; }, "/upgrades/upgrades/3/skills/1/id",
         [] { return Tree("renamed"); }},
        {"an active skill's duration", [&] { skills[1]->durationCounter += 16; },
         "/activeSkills/activeSkills/1/durationCounter", [&] { return Tree(skills[1]->durationCounter); }},
        {"an active skill's cool-down", [&] { skills[2]->coolDownCounter += 16; },
         "/activeSkills/activeSkills/2/coolDownCounter", [&] { return Tree(skills[2]->coolDownCounter); }},
        {"an active skill running", [&] { skills[0]->active = !skills[0]->active; },
         "/activeSkills/activeSkills/0/active", [&] { return Tree(skills[0]->active); }},
        {"an achievement's progress", [&] { achievement(2)->setPercentage(0.625); },
         "/achievement/achievements/2/percentage", [] { return Tree(0.625); }},
        {"an achievement reached", [&] { achievement(1)->achieved = !achievement(1)->achieved; },
         "/achievement/achievements/1/achieved", [&] { return Tree(achievement(1)->achieved); }},
        {"a card's experience", [&] { stash[2]->exp += 0.5; }, "/collectible/collectibles/2/exp",
         [&] { return Tree(stash[2]->exp); }},
        {"an equipped card's level", [&] { stash[1]->level += 1; }, "/equippedCollectible/equippedCollectibles/1/level",
         [&] { return Tree(stash[1]->level); }},
        {"an equip slot emptied", [&] { equipped[0] = nullptr; }, "/equippedCollectible/equippedCollectibles/0",
         [] { return Tree::parse(R"({"id": ""})"); }},
        {"a card gone", [&] { stash.pop_back(); }, "/collectible/collectibles",
         [&] { return Tree(stash.size()); }},
        {"a worker gone", [&] { workers.pop_back(); }, "/upgrades/upgrades", [&] { return Tree(workers.size()); }},
    };
    saveBoth();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        saveBoth();
        const Tree saved = readTree(mainPath());
        ASSERT_TRUE(saved.contains(at(c.pointer)));
        const Tree& value = saved.at(at(c.pointer));
        // A list stands for its length.
        EXPECT_EQ((value.is_array() ? Tree(value.size()) : value).dump(), c.expected().dump());
    }
}

}  // namespace
