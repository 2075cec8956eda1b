// Loading the data tables into the registry: lists and maps, grade lists,
// the worker set-up with its skills and boosters, the start-up checks, and
// the shipped tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "support/GameReset.h"

namespace {

using tablefixture::doc;
using tablefixture::Tables;

// Each test describes its tables as a map from table name to XML text, passes it to load(), and
// then reads what initTables left in the static members of ZL_Static and in
// ZL_Status::activeSkills. The tests usually start from validTables() and replace the one table
// they are about, so that a result can be traced to that table. All of this state is static and
// outlives a test, which is why the fixture clears it on both sides.
class TableLoading : public ::testing::Test {
protected:
    // Another test in the same process may have left workers or registered skills behind, so
    // nothing here relies on the registry being empty at start.
    void SetUp() override {
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
    }
    // Clearing again afterwards keeps these small test tables from reaching tests outside this
    // fixture, which share the same static registry.
    void TearDown() override {
        tablefixture::clearRegistry();
        qtest::resetGameSingletons();
    }

    // Returns the message of initTables, where an empty text means that everything loaded. The
    // Tables object and its asset manager end with this call, so the records and workers a test
    // reads afterwards must be held by the registry itself.
    std::string load(const std::map<std::string, std::string>& tables) {
        Tables files(tables);
        return ZL_Static::initTables(files.assets());
    }
};

// Pins down both views of a table with repeated ids: access by position keeps each row, while
// access by id gives the later row. For l1, l2, l1 that means three rows but two ids.
TEST_F(TableLoading, DuplicateIdsStayInTheListAndTheSecondTakesTheMap) {
    auto t = tablefixture::validTables();
    // The third row repeats l1 and differs only by its densityMultiplier of 7, which lets the
    // lookup below show which of the two rows it returned.
    t["groundLevels"] = doc("groundLevels", "groundLevel",
                            {"<id>l1</id><groundId>g1</groundId>", "<id>l2</id><groundId>g1</groundId>",
                             "<id>l1</id><groundId>g1</groundId><densityMultiplier>7</densityMultiplier>"});
    // The two rows with id w1 differ in dps, 1 against 2, for the same purpose.
    t["upgrades"] = doc("upgrades", "upgrade",
                        {"<id>w1</id><pivot>0,0</pivot><dps>1</dps>", "<id>w1</id><pivot>0,0</pivot><dps>2</dps>"});
    // An ASSERT, because the lines below index into the lists. Comparing with the empty text also
    // prints the loader's message when it fails.
    ASSERT_EQ(load(t), "");

    ASSERT_EQ(ZL_Static::groundLevels.size(), 3u);
    EXPECT_EQ(ZL_Static::groundLevels.numIds(), 2u);
    // This compares pointers: the map must refer to the very record at position 2, not to an equal
    // copy of it.
    EXPECT_EQ(ZL_Static::groundLevels.find("l1"), ZL_Static::groundLevels[2]);
    EXPECT_EQ(ZL_Static::groundLevels.find("l1")->number("densityMultiplier"), 7);
    // The workers are objects: both are built, the map holds the second.
    ASSERT_EQ(ZL_Static::upgrades.size(), 2u);
    EXPECT_NE(ZL_Static::upgrades[0], ZL_Static::upgrades[1]);
    EXPECT_EQ(ZL_Static::upgrades.find("w1"), ZL_Static::upgrades[1]);
    EXPECT_EQ(ZL_Static::upgrades.find("w1")->dps, 2);
    // The source records are kept beside the workers built from them, and they keep the duplicate
    // row as well.
    EXPECT_EQ(ZL_Static::upgradeXML.size(), 2u);
    // A one-record table: a list of one and one key.
    EXPECT_EQ(ZL_Static::groundType.size(), 1u);
    EXPECT_EQ(ZL_Static::groundType.numIds(), 1u);
    EXPECT_EQ(ZL_Static::groundType.find("g1")->text("dirtTexture"), "TileLayer01");
}

// Ten cards are loaded: one for each of the seven grades, a second S, and two whose type is no
// grade. The last two must load without an error and still stay out of the grade lists.
TEST_F(TableLoading, GradeListsHoldExactlyTheirLetter) {
    auto t = tablefixture::validTables();
    std::vector<std::string> cards;
    for (const char* g : {"F", "E", "D", "C", "B", "A", "S"})
        cards.push_back(std::string("<id>c") + g + "</id><type>" + g + "</type>");
    // A second S card shows that a grade can hold several cards and that they keep the table's
    // order.
    cards.push_back("<id>s2</id><type>S</type>");
    // The lower-case letter shows that grades are matched by exact case: "s" is not counted as
    // "S".
    cards.push_back("<id>lower</id><type>s</type>");
    cards.push_back("<id>other</id><type>Z</type>");
    t["collectibles"] = doc("collectibles", "collectible", cards);
    ASSERT_EQ(load(t), "");

    EXPECT_EQ(ZL_Static::collectibles.size(), 10u);
    // Seven keys and no more, so a type such as "Z" or "s" does not open a list of its own.
    ASSERT_EQ(ZL_Static::collectibleClass.size(), 7u);
    // at() throws for a grade without a list, where operator[] would quietly insert an empty one
    // and change the registry under test.
    const auto& s = ZL_Static::collectibleClass.at("S");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->id(), "cS");
    EXPECT_EQ(s[1]->id(), "s2");
    for (const char* g : {"F", "E", "D", "C", "B", "A"})
        EXPECT_EQ(ZL_Static::collectibleClass.at(g).size(), 1u) << g;
    // Reachable by id, in no grade list.
    for (const char* id : {"lower", "other"}) {
        ASSERT_NE(ZL_Static::collectibles.find(id), nullptr) << id;
        for (const auto& [grade, list] : ZL_Static::collectibleClass)
            for (const auto& r : list) EXPECT_NE(r->id(), id) << grade;
    }
}

// The commented-out template holds further "<!--" openers and a bare "--", which strict XML does
// not allow inside a comment. The loader must accept them and end the comment at the first "-->",
// so that the activeSkill inside the template never becomes a record.
TEST_F(TableLoading, ByteOrderMarkCommentsAndTheCommentedOutTemplate) {
    auto t = tablefixture::validTables();
    // The text starts with the three bytes of the UTF-8 byte order mark, which have to be skipped
    // before the XML declaration can be recognised.
    t["activeSkills"] =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- template\n"
        "<activeSkill>\n"
        "    <id></id>            <!-- key\n"
        "    <duration></duration> <!-- ms -- never 0\n"
        "</activeSkill>\n"
        "-->\n"
        "<activeSkills>\n"
        "  <activeSkill>\n"
        "    <id>as1</id> <!-- after a field -->\n"
        "    <duration>30000</duration><!-- ms -->\n"
        "    <coolDown> 900000 </coolDown>\n"
        "    <autoClick>1</autoClick><clicksPerSecond>8</clicksPerSecond>\n"
        "  </activeSkill>\n"
        "  <note>not a record</note>\n"
        "</activeSkills>\n";
    ASSERT_EQ(load(t), "");
    // One record: the template is comment text, and <note> is a child of the root with a tag other
    // than activeSkill.
    ASSERT_EQ(ZL_Static::activeSkills.size(), 1u);
    const ZL_XmlRecord& r = *ZL_Static::activeSkills[0];
    EXPECT_EQ(r.id(), "as1");
    EXPECT_EQ(r.number("duration"), 30000);
    // The table has spaces around this number, so number() must cope with surrounding blanks.
    EXPECT_EQ(r.number("coolDown"), 900000);
    // A field that is absent reads as 0 or as an empty text. A caller therefore cannot tell it
    // from a field that is written as 0, and a check for a required number has to reject 0 itself.
    EXPECT_EQ(r.number("missing"), 0);
    EXPECT_EQ(r.text("missing"), "");
}

// Follows the links made while workers are built: worker to skill, skill back to worker, and skill
// to the active skill it grants. Both workers grant "as1", which shows what happens to the second
// grant of one id.
TEST_F(TableLoading, WorkersLinkSkillsAndTheFirstGrantRegistersTheActiveSkill) {
    ASSERT_EQ(load(tablefixture::validTables()), "");
    ASSERT_EQ(ZL_Static::upgrades.size(), 2u);
    const ZL_Upgrade& w1 = *ZL_Static::upgrades[0];
    const ZL_Upgrade& w2 = *ZL_Static::upgrades[1];

    ASSERT_EQ(w1.skills.size(), 2u);
    EXPECT_EQ(w1.skills[0]->id, "s1");
    EXPECT_EQ(w1.skills[0]->requirement, 10);
    EXPECT_EQ(w1.skills[1]->requirement, 25);
    EXPECT_EQ(w1.skills[1]->dpcIncreaseMult, 0.5);
    // A skill that grants nothing has a null activeSkill, so code walking the skills must test the
    // pointer.
    EXPECT_EQ(w1.skills[1]->activeSkill, nullptr);
    for (const auto& s : w1.skills) {
        EXPECT_TRUE(s->locked);
        // The back pointer must hold the address of the worker in the registry. If workers were
        // copied after their skills were linked, it would point at another object.
        EXPECT_EQ(s->upgrade, &w1);
    }
    ASSERT_EQ(w1.activeSkills.size(), 1u);
    ASSERT_EQ(w2.activeSkills.size(), 1u);
    // The skill and its worker share one instance, so unlocking or starting it through either is
    // seen by both.
    EXPECT_EQ(w1.skills[0]->activeSkill, w1.activeSkills[0]);

    // Both workers hold an instance of "as1"; only the first is registered.
    ASSERT_EQ(ZL_Status::activeSkills.size(), 1u);
    EXPECT_EQ(ZL_Status::activeSkills[0], w1.activeSkills[0]);
    // The second worker gets an instance of its own with the same id, but it is not added to the
    // registered list.
    EXPECT_NE(w2.activeSkills[0], w1.activeSkills[0]);
    EXPECT_EQ(w2.activeSkills[0]->id, "as1");

    const ZL_ActiveSkill& as = *ZL_Status::activeSkills[0];
    EXPECT_EQ(as.duration, 30000);
    EXPECT_EQ(as.coolDown, 900000);
    EXPECT_TRUE(as.autoClick);
    EXPECT_EQ(as.clicksPerSecond, 8);
    // Eight taps per second give one tap every 1000 / 8 = 125 milliseconds.
    EXPECT_EQ(as.clickInterval(), 125);
    EXPECT_TRUE(as.locked);
    EXPECT_FALSE(as.active);
    EXPECT_FALSE(as.coolingDown);

    // The pivot is one "x,y" text in the table and becomes two numbers in the worker, sign
    // included.
    EXPECT_EQ(w1.pivotX, -3);
    EXPECT_EQ(w1.pivotY, 5);
    EXPECT_EQ(w1.level, 0);
    EXPECT_TRUE(w1.locked);
    EXPECT_EQ(w1.maxNumOfBuilding, 1);
}

// The three booster texts turn into three lists that are read side by side: entry i of the ids
// goes with entry i of the names and of the values. Each part below therefore checks that the
// lists come out equally long.
TEST_F(TableLoading, BoosterListsFromAllFromListsAndFromEmptyTexts) {
    auto t = tablefixture::validTables();
    // The blanks around "all", the line break and tab inside the id list, and the comma at the end
    // of w2's values are deliberate. They cover trimming and an empty last part.
    t["upgrades"] = doc("upgrades", "upgrade",
                        {"<id>w1</id><pivot>0,0</pivot>"
                         "<adjacentBoosterBuildingId> all </adjacentBoosterBuildingId>"
                         "<adjacentBoosterBuildingExceptId>w3</adjacentBoosterBuildingExceptId>"
                         "<adjacentBoosterName>dpcMult</adjacentBoosterName>"
                         "<adjacentBoosterValue>0.5</adjacentBoosterValue>",
                         "<id>w2</id><pivot>0,0</pivot>"
                         "<adjacentBoosterBuildingId>w1,\n\t w2 ,w3</adjacentBoosterBuildingId>"
                         "<adjacentBoosterName>dpc, dpsMult,critClickChance</adjacentBoosterName>"
                         "<adjacentBoosterValue>1, 2.5,</adjacentBoosterValue>",
                         "<id>w3</id><pivot>0,0</pivot>", "<id>w4</id><pivot>0,0</pivot>"});
    ASSERT_EQ(load(t), "");
    const ZL_Upgrade& w1 = *ZL_Static::upgrades.find("w1");
    const ZL_Upgrade& w2 = *ZL_Static::upgrades.find("w2");
    const ZL_Upgrade& w3 = *ZL_Static::upgrades.find("w3");

    // "all": every other worker but the exceptions, never itself.
    EXPECT_EQ(w1.buildingBoosterId, (std::vector<std::string>{"w2", "w4"}));
    // The single name and value given with "all" are repeated for each id it expands to. Here w1
    // itself and the excepted w3 drop out, which leaves w2 and w4 and so two entries.
    EXPECT_EQ(w1.buildingBoosterName, (std::vector<std::string>{"dpcMult", "dpcMult"}));
    EXPECT_EQ(w1.buildingBoosterValue, (std::vector<double>{0.5, 0.5}));
    // A list: by position, whitespace removed, its own id allowed.
    EXPECT_EQ(w2.buildingBoosterId, (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(w2.buildingBoosterName, (std::vector<std::string>{"dpc", "dpsMult", "critClickChance"}));
    // "1, 2.5," splits into three parts, and the empty last one reads as 0. That makes three
    // values for three ids, so the length check accepts the row.
    EXPECT_EQ(w2.buildingBoosterValue, (std::vector<double>{1, 2.5, 0}));
    // No texts: one empty entry that matches no worker.
    EXPECT_EQ(w3.buildingBoosterId, (std::vector<std::string>{""}));
    EXPECT_EQ(w3.buildingBoosterName, (std::vector<std::string>{""}));
    EXPECT_EQ(w3.buildingBoosterValue, (std::vector<double>{0}));
}

// One way to break a table, together with the words its error message has to contain.
struct FaultCase {
    // Shown as the trace of a failing row, since all rows run inside one test.
    const char* what;
    // The key in the map of valid tables whose entry is replaced or removed.
    const char* table;
    // The whole text of the broken table. Left empty, it means that the table is taken out of the
    // set.
    std::string xml;
    // Must all appear in the message: table, record, field (and detail).
    std::vector<std::string> expect;
};

// Builds the rows of faulty tables. A row changes one table and leaves the others as validTables()
// gives them, so keep a new row to a single fault: a second one could be reported first and hide
// the one meant.
std::vector<FaultCase> faultCases() {
    // A sound second worker follows the broken one, so the message has to single out w1, and
    // booster lists that name w2 refer to a worker that exists.
    const std::string okW2 = "<id>w2</id><pivot>0,0</pivot>";
    auto upgrades = [&](const std::string& w1) { return doc("upgrades", "upgrade", {w1, okW2}); };
    // Cards for the grades F to A, with S left out on purpose. Rows about a faulty card add their
    // own S card, while the row "grade without artifact" uses this list as it is.
    std::vector<std::string> cards;
    for (const char* g : {"F", "E", "D", "C", "B", "A"}) cards.push_back(std::string("<id>c") + g + "</id><type>" + g + "</type>");
    auto activeSkill = [](const std::string& body) { return doc("activeSkills", "activeSkill", {body}); };
    // The expected parts include the quotation marks of the message, so "w1" cannot be satisfied
    // by a longer id. Some rows turn on small details: two booster ids with one name give lists of
    // 2 and 1, "5O" ends in a letter, and a record without an id is named by its position counted
    // from 1, so the third becomes "#3".
    return {
        {"unknown skill", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><skills><skill requirement=\"1\">nope</skill></skills>"),
         {"\"upgrades\"", "\"w1\"", "\"skill\"", "nope"}},
        {"unknown active skill", "upgradeSkills",
         doc("upgradeSkills", "upgradeSkill",
             {"<id>s1</id><activeSkill>as1</activeSkill>", "<id>s2</id><activeSkill>asX</activeSkill>",
              "<id>s3</id>"}),
         {"\"upgradeSkills\"", "\"s2\"", "\"activeSkill\"", "asX"}},
        {"unknown active skill of an artifact", "collectibles",
         doc("collectibles", "collectible",
             [&] {
                 // The lambda is called on the spot and extends a copy, because cards must stay
                 // without an S card for a later row. With the S card added all grades are filled,
                 // so the unknown active skill is the only fault.
                 auto c = cards;
                 c.push_back("<id>cS</id><type>S</type><bonusActiveSkillId>as9</bonusActiveSkillId>");
                 return c;
             }()),
         {"\"collectibles\"", "\"cS\"", "\"bonusActiveSkillId\"", "as9"}},
        {"unknown ground", "groundLevels",
         doc("groundLevels", "groundLevel", {"<id>l1</id><groundId>g1</groundId>", "<id>l2</id><groundId>g9</groundId>"}),
         {"\"groundLevels\"", "\"l2\"", "\"groundId\"", "g9"}},
        {"fewer kinds than ids", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><adjacentBoosterBuildingId>w1,w2</adjacentBoosterBuildingId>"
                  "<adjacentBoosterName>dpc</adjacentBoosterName><adjacentBoosterValue>1,2</adjacentBoosterValue>"),
         {"\"upgrades\"", "\"w1\"", "\"adjacentBoosterName\""}},
        {"more values than ids", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><adjacentBoosterBuildingId>w2</adjacentBoosterBuildingId>"
                  "<adjacentBoosterName>dpc</adjacentBoosterName><adjacentBoosterValue>1,2</adjacentBoosterValue>"),
         {"\"upgrades\"", "\"w1\"", "\"adjacentBoosterValue\""}},
        {"\"all\" with two values", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><adjacentBoosterBuildingId>all</adjacentBoosterBuildingId>"
                  "<adjacentBoosterName>dpc</adjacentBoosterName><adjacentBoosterValue>1,2</adjacentBoosterValue>"),
         {"\"upgrades\"", "\"w1\"", "\"adjacentBoosterValue\"", "all"}},
        {"booster value not a number", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><adjacentBoosterBuildingId>w2</adjacentBoosterBuildingId>"
                  "<adjacentBoosterName>dpc</adjacentBoosterName><adjacentBoosterValue>lots</adjacentBoosterValue>"),
         {"\"upgrades\"", "\"w1\"", "\"adjacentBoosterValue\"", "lots"}},
        {"pivot without comma", "upgrades", upgrades("<id>w1</id><pivot>-3 5</pivot>"),
         {"\"upgrades\"", "\"w1\"", "\"pivot\"", "comma"}},
        {"pivot missing", "upgrades", upgrades("<id>w1</id>"), {"\"upgrades\"", "\"w1\"", "\"pivot\""}},
        {"pivot part not a number", "upgrades", upgrades("<id>w1</id><pivot>a,5</pivot>"),
         {"\"upgrades\"", "\"w1\"", "\"pivot\""}},
        {"worker number", "upgrades", upgrades("<id>w1</id><pivot>0,0</pivot><dps>5O</dps>"),
         {"\"upgrades\"", "\"w1\"", "\"dps\"", "5O"}},
        {"skill requirement", "upgrades",
         upgrades("<id>w1</id><pivot>0,0</pivot><skills><skill requirement=\"ten\">s3</skill></skills>"),
         {"\"upgrades\"", "\"w1\"", "requirement", "ten"}},
        {"record without id is named by position", "upgradeSkills",
         doc("upgradeSkills", "upgradeSkill",
             {"<id>s1</id><activeSkill>as1</activeSkill>", "<id>s2</id>", "<price>1,5</price>"}),
         {"\"upgradeSkills\"", "\"#3\"", "\"price\""}},
        {"active-skill number", "activeSkills",
         activeSkill("<id>as1</id><duration>1000</duration><coolDown>soon</coolDown>"),
         {"\"activeSkills\"", "\"as1\"", "\"coolDown\""}},
        {"artifact number", "collectibles",
         doc("collectibles", "collectible",
             [&] {
                 // Again a copy with the S card added, this time with a hexadecimal number, which
                 // the tables do not accept.
                 auto c = cards;
                 c.push_back("<id>cS</id><type>S</type><nextExp>0x10</nextExp>");
                 return c;
             }()),
         {"\"collectibles\"", "\"cS\"", "\"nextExp\""}},
        {"achievement number", "achievements",
         doc("achievements", "achievement", {"<id>a0</id><arriveAt>1km</arriveAt>"}),
         {"\"achievements\"", "\"a0\"", "\"arriveAt\""}},
        {"ground level number", "groundLevels",
         doc("groundLevels", "groundLevel", {"<id>l1</id><groundId>g1</groundId><densityMultiplier>x</densityMultiplier>"}),
         {"\"groundLevels\"", "\"l1\"", "\"densityMultiplier\""}},
        {"grade without artifact", "collectibles", doc("collectibles", "collectible", cards),
         {"\"collectibles\"", "\"type\"", "\"S\""}},
        {"zero duration", "activeSkills", activeSkill("<id>as1</id><duration>0</duration><coolDown>5</coolDown>"),
         {"\"activeSkills\"", "\"as1\"", "\"duration\""}},
        {"no duration", "activeSkills", activeSkill("<id>as1</id><coolDown>5</coolDown>"),
         {"\"activeSkills\"", "\"as1\"", "\"duration\""}},
        {"automatic without taps", "activeSkills",
         activeSkill("<id>as1</id><duration>10</duration><autoClick>1</autoClick><clicksPerSecond>0.5</clicksPerSecond>"),
         {"\"activeSkills\"", "\"as1\"", "\"clicksPerSecond\""}},
        {"table missing", "grounds", "", {"\"grounds\"", "not loaded"}},
        {"wrong root", "grounds", doc("ground", "ground", {"<id>g1</id>"}), {"\"grounds\"", "root"}},
    };
}

// An error is only useful to the person editing a table if it says where to look, so each message
// is searched for table, record and field.
TEST_F(TableLoading, EveryCheckNamesTableRecordAndField) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the test and not once per row, so the registry has to be cleared
        // here.
        tablefixture::clearRegistry();
        auto t = tablefixture::validTables();
        if (c.xml.empty())
            t.erase(c.table);
        else
            t[c.table] = c.xml;
        // A fresh set of valid tables is changed and loaded for each row, so no fault carries over
        // into the next one.
        std::string err = load(t);
        ASSERT_FALSE(err.empty());
        // The parts are searched one by one and in no fixed order, so the message may be reworded
        // as long as it still names them.
        for (const std::string& part : c.expect) EXPECT_NE(err.find(part), std::string::npos) << err;
    }
}

// The first worker is sound and only the second has a pivot without a comma. The sound one must
// not stay behind: a table is taken over whole or not at all.
TEST_F(TableLoading, AFailingTableAddsNothing) {
    auto t = tablefixture::validTables();
    t["upgrades"] = doc("upgrades", "upgrade", {"<id>w1</id><pivot>0,0</pivot>", "<id>w2</id><pivot>0</pivot>"});
    EXPECT_NE(load(t), "");
    EXPECT_EQ(ZL_Static::upgrades.size(), 0u);
    // The source records count as part of the table too, so they are not kept for a table that
    // failed.
    EXPECT_TRUE(ZL_Static::upgradeXML.empty());
    EXPECT_TRUE(ZL_Status::activeSkills.empty());
    // The tables before it did load; the ones after it did not run.
    EXPECT_EQ(ZL_Static::activeSkills.size(), 1u);
    EXPECT_TRUE(ZL_Static::collectibles.empty());
}

// A second start-up in one process reads the tables afresh: one copy of
// every record, or each worker would stand twice in the run's list.
TEST_F(TableLoading, LoadingAgainReplacesTheTables) {
    const auto t = tablefixture::validTables();
    ASSERT_EQ(load(t), "");
    // There is no clearRegistry() between the two loads, so initTables itself has to empty what
    // the first one filled.
    ASSERT_EQ(load(t), "");
    EXPECT_EQ(ZL_Static::upgrades.size(), 2u);
    EXPECT_EQ(ZL_Static::upgradeXML.size(), 2u);
    EXPECT_EQ(ZL_Static::upgradeSkills.size(), 3u);
    EXPECT_EQ(ZL_Static::activeSkills.size(), 1u);
    EXPECT_EQ(ZL_Static::collectibles.size(), 7u);
    // The grade lists are containers apart from the card list. If only the latter were emptied,
    // grade F would now hold two cards.
    EXPECT_EQ(ZL_Static::collectibleClass.at("F").size(), 1u);
    EXPECT_EQ(ZL_Static::achievementXML.size(), 1u);
}

// Builds an achievement from its record and checks how texts, numbers and an empty element arrive
// in the fields.
TEST_F(TableLoading, RecordFieldsOfArtifactsAndAchievements) {
    auto t = tablefixture::validTables();
    t["achievements"] = doc("achievements", "achievement",
                            {"<id>a0</id><name>Vu Dud Izuz!</name><arriveAt>1000</arriveAt><rewardDiamond>1</rewardDiamond>"
                             "<clickTimeInOneSecond>12.7</clickTimeInOneSecond><likeOnFB></likeOnFB>"});
    ASSERT_EQ(load(t), "");
    ASSERT_EQ(ZL_Static::achievementXML.size(), 1u);
    ZL_Achievement a(*ZL_Static::achievementXML[0]);
    EXPECT_EQ(a.id, "a0");
    EXPECT_EQ(a.name, "Vu Dud Izuz!");
    EXPECT_EQ(a.arriveAt, 1000);
    EXPECT_EQ(a.rewardDiamond, 1);
    // The field holds whole numbers: 12.7 is cut to 12 and not rounded to 13.
    EXPECT_EQ(a.clickTimeInOneSecond, 12);
    // An element that is present but empty reads as 0, like a missing one.
    EXPECT_EQ(a.likeOnFB, 0);
    EXPECT_FALSE(a.achieved);
}

// The tables the game ships, through the same loaders and checks.
TEST_F(TableLoading, ShippedTablesPassTheChecks) {
    // Declared before the manager that is built on it, so it is destroyed after it.
    tablefixture::NullBackend backend;
    qp::AssetManager assets(backend);
    // The order matters: enqueueTables names the files, loadAll() reads them, and only then can
    // initTables parse their texts. QUARVEL_ASSET_DIR is a macro that the build has to supply as a
    // string literal.
    ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
    assets.loadAll();
    // The streamed part is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front();
    ASSERT_EQ(ZL_Static::initTables(assets), "");

    // Workers: the first rows as the design gives them.
    ASSERT_GE(ZL_Static::upgrades.size(), 3u);
    const ZL_Upgrade& u1 = *ZL_Static::upgrades.find("u1");
    const ZL_Upgrade& u2 = *ZL_Static::upgrades.find("u2");
    const ZL_Upgrade& u3 = *ZL_Static::upgrades.find("u3");
    EXPECT_EQ(ZL_Static::upgrades[0]->id, "u1");
    EXPECT_EQ(u1.initialPrice, 10);
    EXPECT_EQ(u2.dps, 5);
    EXPECT_EQ(u3.activeTime, 1200000);
    EXPECT_EQ(u3.activeTimeMax, 172800000);
    // The expected list is gathered from the registry in table order, so the check still holds
    // when workers are added to the table.
    std::vector<std::string> notU1;
    for (const auto& u : ZL_Static::upgrades)
        if (u->id != "u1") notU1.push_back(u->id);
    EXPECT_EQ(u1.buildingBoosterId, notU1);
    // One value of 0.5 for each of those ids, in keeping with the rule that the booster lists have
    // equal length.
    EXPECT_EQ(u1.buildingBoosterValue, std::vector<double>(notU1.size(), 0.5));
    EXPECT_EQ(u2.buildingBoosterId, (std::vector<std::string>{""}));
    // An explicit list may name its own worker: u3 boosts itself here, while u1 is absent from its
    // own list above.
    EXPECT_EQ(u3.buildingBoosterId, (std::vector<std::string>{"u1", "u3", "u11", "u18", "u21"}));
    EXPECT_EQ(u3.buildingBoosterValue, std::vector<double>(5, 0.2));
    // The loop runs over pointers because a braced list of the workers themselves would copy them.
    for (const ZL_Upgrade* u : {&u1, &u2, &u3}) {
        // An ASSERT, since the lines after the loop read the first and second skill of u1.
        ASSERT_EQ(u->skills.size(), 5u) << u->id;
        std::vector<int> levels;
        for (const auto& s : u->skills) levels.push_back(s->requirement);
        EXPECT_EQ(levels, (std::vector<int>{10, 25, 50, 75, 100})) << u->id;
    }
    EXPECT_EQ(u1.skills[0]->price, 348);
    EXPECT_EQ(u1.skills[1]->activeSkillName, "as1a");
    ASSERT_FALSE(ZL_Status::activeSkills.empty());
    // The first skill registered is the one that u1's second skill names, which is what a lookup
    // later falls back to.
    EXPECT_EQ(ZL_Status::activeSkills[0]->id, "as1a");
    EXPECT_EQ(ZL_Status::activeSkills[0]->clickInterval(), 125);

    // Active skills: the four given rows first; the template is no record.
    ASSERT_GE(ZL_Static::activeSkills.size(), 4u);
    EXPECT_EQ(ZL_Static::activeSkills[0]->id(), "as1a");
    EXPECT_EQ(ZL_Static::activeSkills.find("as4a")->number("critChanceClickIncrease"), 0.4);
    EXPECT_EQ(ZL_Static::activeSkills.find("as6a")->number("coolDown"), 1800000);

    // Artifacts: at least one per grade, the chain cf1 -> cf2 -> cf3.
    for (const std::string& g : ZL_Collectible::grades) EXPECT_FALSE(ZL_Static::collectibleClass.at(g).empty()) << g;
    ZL_Collectible cf1(ZL_Static::collectibles.find("cf1"));
    EXPECT_EQ(cf1.type, "F");
    // idCombine names the next card of the chain, which climbs in grade from F at cf1 to D at cf3.
    EXPECT_EQ(cf1.idCombine, "cf2");
    EXPECT_EQ(cf1.maxLevel, 5);
    EXPECT_EQ(cf1.bgTextureName, "bg_CardF");
    EXPECT_EQ(cf1.dpcIncrease, 10);
    EXPECT_EQ(cf1.nextExp, 50);
    EXPECT_EQ(cf1.collectedExp, 20);
    EXPECT_EQ(cf1.level, 1);
    ZL_Collectible cf3(ZL_Static::collectibles.find("cf3"));
    EXPECT_EQ(cf3.type, "D");
    EXPECT_EQ(cf3.dpcIncrease, 435);
    EXPECT_EQ(ZL_Collectible(ZL_Static::collectibleClass.at("S")[0]).maxLevel, 35);

    // Ground: 3 levels of g1, then 4 of g2, then 5 each of g3 to g7.
    ASSERT_GE(ZL_Static::groundLevels.size(), 32u);
    std::vector<std::string> firstGrounds;
    // 3 + 4 + 5 * 5 = 32 rows are compared, the part of the table whose grounds are fixed. Rows
    // after them may change freely.
    for (size_t i = 0; i < 32; ++i) firstGrounds.push_back(ZL_Static::groundLevels[i]->text("groundId"));
    std::vector<std::string> expected = {"g1", "g1", "g1", "g2", "g2", "g2", "g2"};
    for (int g = 3; g <= 7; ++g) expected.insert(expected.end(), 5, "g" + std::to_string(g));
    EXPECT_EQ(firstGrounds, expected);
    // The row at position 3 has the id "l6", so the number in an id must not be taken for the
    // row's position.
    EXPECT_EQ(ZL_Static::groundLevels[3]->id(), "l6");
    const ZL_XmlRecord& g1 = *ZL_Static::groundType.find("g1");
    EXPECT_EQ(g1.text("dirtTexture"), "TileLayer01");
    EXPECT_EQ(g1.text("slotTexture"), "TileGround01");

    ASSERT_FALSE(ZL_Static::achievementXML.empty());
    ZL_Achievement a0(*ZL_Static::achievementXML[0]);
    EXPECT_EQ(a0.name, "Vu Dud Izuz!");
    EXPECT_EQ(a0.textureName, "icon_Ach01_Depth01");
    EXPECT_EQ(a0.arriveAt, 1000);
    EXPECT_EQ(a0.rewardDiamond, 1);
}

// parseNumber decides for all numeric fields what counts as a number, so its limits are listed
// here one by one.
TEST(XmlRecord, NumbersOfTheTables) {
    // Blank texts are accepted as 0, and signs, exponents and a bare leading or trailing point are
    // allowed. Trailing characters, a decimal comma, hexadecimal, "inf" and "nan" are refused, and
    // so is 1e999, which is too large for a double.
    struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"", true, 0},        {"  ", true, 0},        {"12", true, 12},     {" -3 ", true, -3},
                 {"+0.15", true, 0.15}, {"1e6", true, 1e6},    {".5", true, 0.5},    {"5.", true, 5},
                 {"abc", false, 0},     {"5O", false, 0},      {"1,5", false, 0},    {"0x10", false, 0},
                 {"inf", false, 0},     {"nan", false, 0},     {"--1", false, 0},    {"-", false, 0},
                 {"1e999", false, 0}};
    for (const auto& c : cases) {
        // A marker that none of the cases yields. A refused text must leave it in place, which
        // shows that the output is written only on success.
        double v = -42;
        EXPECT_EQ(ZL_XmlRecord::parseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -42) << '"' << c.text << '"';
    }
}

}  // namespace
