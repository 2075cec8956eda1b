// The combo list: what each row says a worker gives its neighbour, the
// rows' names and stripes across a reset, the pairs the load and the rules
// hand it through their hooks, show and hide, its look, and the list on the
// play screen opened from the journal.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_ComboListBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "qp/display/NineSliceImage.h"
#include "qp/runtime/Keys.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

class ScreenCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string&) override {}
    void logEvent(const std::string& screen) override { screens.push_back(screen); }
    Log screens;
};

std::string textOf(const qp::DisplayObject* object) {
    auto* text = dynamic_cast<const qp::TextField*>(object);
    return text ? text->text() : "<no text>";
}

// The saved game's combos section holding these pairs.
ZL_SaveTree savedCombos(const std::vector<ZL_ComboPair>& pairs) {
    namespace K = ZL_SaveKeys::combo;
    ZL_SaveTree list = ZL_SaveTree::array();
    for (const ZL_ComboPair& p : pairs) list.push_back({{K::UPGRADE1_ID, p.upgrade1ID}, {K::UPGRADE2_ID, p.upgrade2ID}});
    return ZL_SaveTree{{K::LIST, list}};
}

class ComboList : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ZL_Static::bitmapFontPinkFormat = qp::TextFormat{"PixelFont", 12, 0xFF9AD5, qp::TextFormat::Align::Left};
        screenCloud = std::make_shared<ScreenCloud>();
        qp::services::CloudBackendService::install(screenCloud);
        for (const char* id : {"w1", "w2", "w3"}) setBoosters(worker(id), {});
        ZL_Static::combolistBar = ZL_MenuBar::create<ZL_ComboListBar>(ZL_Static::layerMenuBar, play);
        list = ZL_Static::combolistBar;
        list->hide();
        clearLogs();
    }
    void TearDown() override {
        list->destroy();
        EXPECT_EQ(ZL_Static::combolistBar, nullptr) << "a destroyed list leaves its slot";
        list.reset();
        ZL_Status::comboFound.clear();
        Fixture::TearDown();
    }

    struct Booster {
        std::string id, kind;
        double value;
    };
    static void setBoosters(ZL_Upgrade& w, const std::vector<Booster>& boosters) {
        w.buildingBoosterId.clear();
        w.buildingBoosterName.clear();
        w.buildingBoosterValue.clear();
        for (const Booster& b : boosters) {
            w.buildingBoosterId.push_back(b.id);
            w.buildingBoosterName.push_back(b.kind);
            w.buildingBoosterValue.push_back(b.value);
        }
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < list->numRows(); ++i) names.push_back(list->row(i)->name());
        return names;
    }
    std::vector<std::string> stripes() const {
        std::vector<std::string> boxes;
        for (int i = 0; i < list->numRows(); ++i) {
            auto* box = dynamic_cast<qp::NineSliceImage*>(list->row(i)->getChildByName(ZL_ComboListBar::PART_BOX));
            boxes.push_back(box && box->texture() ? box->texture()->name() : "<none>");
        }
        return boxes;
    }
    std::string part(int row, const std::string& name) const {
        auto* content =
            static_cast<qp::DisplayObjectContainer*>(list->row(row)->getChildByName(ZL_ComboListBar::PART_CONTENT));
        return textOf(content->getChildByName(name));
    }

    std::shared_ptr<ZL_ComboListBar> list;
    std::shared_ptr<ScreenCloud> screenCloud;
};

// What the row of (first, second) reads under the second worker.
TEST_F(ComboList, TheBoostTextNamesWhatTheFirstWorkerGivesTheSecond) {
    struct Case {
        const char* what;
        std::vector<Booster> boosters;  // of w1
        std::string expected;           // the row (w1, w2)
    };
    const Case cases[] = {
        {"flat damage, floored", {{"w2", "dps", 12.9}}, "DPS +12"},
        {"flat taps", {{"w2", "dpc", 3}}, "DPC +3"},
        {"a fraction as a percentage", {{"w2", "dpsMult", 0.5}}, "DPS +50%"},
        {"a whole percentage just off in binary", {{"w2", "critClickChance", 0.29}}, "Critical Click +29%"},
        {"0.57 too", {{"w2", "treasureChance", 0.57}}, "Find Treasure +57%"},
        {"a cut percentage", {{"w2", "dpcMult", 0.255}}, "DPC +25%"},
        {"gold kinds", {{"w2", "goldGainedMult", 0.1}, {"w2", "bonusGoldAfterMult", 2}},
         "Gold Gained +10%Gold Reward +200%"},
        {"two kinds joined bare", {{"w2", "dps", 5}, {"w2", "dpc", 10}}, "DPS +5DPC +10"},
        {"only the entries aimed at the second", {{"w3", "dps", 7}, {"w2", "dpc", 1}, {"w3", "dpc", 9}}, "DPC +1"},
        {"an unknown kind adds nothing", {{"w2", "speed", 4}, {"w2", "dps", 2}}, "DPS +2"},
        {"nothing known aimed at the second", {{"w2", "speed", 4}, {"w3", "dps", 2}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBoosters(worker("w1"), c.boosters);
        list->addCombo("w1", "w2");
        const int last = list->numRows() - 1;
        EXPECT_EQ(part(last, ZL_ComboListBar::PART_BOOST), c.expected);
        EXPECT_EQ(part(last, ZL_ComboListBar::PART_NAME1), "Mole Digger");
        EXPECT_EQ(part(last, ZL_ComboListBar::PART_NAME2), "Old Prospector");
    }
}

// Two workers that boost each other make two rows, each saying only what its
// first worker gives.
TEST_F(ComboList, MutualBoostsMakeARowEachWithItsOwnText) {
    setBoosters(worker("w1"), {{"w2", "dps", 5}});
    setBoosters(worker("w2"), {{"w1", "dpcMult", 0.25}});
    list->addCombo("w1", "w2");
    list->addCombo("w2", "w1");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"combow1+w2", "combow2+w1"}));
    EXPECT_EQ(part(0, ZL_ComboListBar::PART_BOOST), "DPS +5");
    EXPECT_EQ(part(1, ZL_ComboListBar::PART_BOOST), "DPC +25%");
    EXPECT_EQ(list->comboList, (std::vector<ZL_ComboPair>{{"w1", "w2"}, {"w2", "w1"}}));
    EXPECT_TRUE(list->isComboAlreadyThere({"w2", "w1"}));
    EXPECT_FALSE(list->isComboAlreadyThere({"w1", "w3"})) << "the order counts";
}

// The stripes alternate from the list's first row and go on across a reset,
// which drops the rows but keeps the pairs recorded.
TEST_F(ComboList, StripesCountEveryRowDrawnAcrossAReset) {
    list->addCombo("w1", "w2");
    list->addCombo("w2", "w3");
    list->addCombo("w3", "w1");
    EXPECT_EQ(stripes(), (std::vector<std::string>{"bg05_Box", "bg05_Box2", "bg05_Box"}));
    const ZL_MenuFrame& frame = list->frame();
    const qp::ui::ScrollContainer* before = frame.contentList().get();
    const int index = list->sprite()->getChildIndex(before);
    const double beforeY = before->y();

    list->reset();
    EXPECT_EQ(list->numRows(), 0);
    EXPECT_NE(frame.contentList().get(), before) << "a new container";
    EXPECT_EQ(list->sprite()->getChildIndex(frame.contentList().get()), index) << "in the old one's place";
    EXPECT_EQ(frame.contentList()->y(), beforeY);
    EXPECT_EQ(list->comboList.size(), 3u);

    list->addCombo("w1", "w2");
    list->addCombo("w1", "w3");
    EXPECT_EQ(stripes(), (std::vector<std::string>{"bg05_Box2", "bg05_Box"}));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"combow1+w2", "combow1+w3"}));
    EXPECT_EQ(list->comboList.size(), 5u) << "no duplicate test of its own";
}

// A pair naming a worker the registry does not know draws and records
// nothing, and the stripe order is not disturbed by it.
TEST_F(ComboList, APairWithAnUnknownWorkerDrawsAndRecordsNothing) {
    list->addCombo("w1", "ghost");
    list->addCombo("ghost", "w1");
    EXPECT_EQ(list->numRows(), 0);
    EXPECT_TRUE(list->comboList.empty());
    list->addCombo("w1", "w2");
    EXPECT_EQ(stripes(), std::vector<std::string>{"bg05_Box"});
}

// The load hands over each saved pair it appends to comboFound once; a pair
// the list already holds is not drawn again.
TEST_F(ComboList, TheLoadDrawsSavedPairsOnce) {
    list->addCombo("w3", "w1");
    const ZL_SaveTree saved = savedCombos({{"w1", "w2"}, {"w3", "w1"}, {"w1", "w2"}, {"w2", "ghost"}, {"w2", "w3"}});
    ZL_SaveSections::readCombos(&saved);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"combow3+w1", "combow1+w2", "combow2+w3"}));
    EXPECT_EQ(ZL_Status::comboFound, (std::vector<ZL_ComboPair>{{"w1", "w2"}, {"w3", "w1"}, {"w2", "w3"}}));
    // Loading the same game again finds every pair known.
    ZL_SaveSections::readCombos(&saved);
    EXPECT_EQ(list->numRows(), 3);
}

// A reset of all data empties the list and comboFound; the pairs can then be
// found and listed again.
TEST_F(ComboList, ADataResetEmptiesTheList) {
    ZL_Status::comboFound = {{"w1", "w2"}, {"w2", "w1"}};
    list->addCombo("w1", "w2");
    list->addCombo("w2", "w1");
    ZL_Status::reset();
    EXPECT_EQ(list->numRows(), 0);
    EXPECT_TRUE(ZL_Status::comboFound.empty());
    EXPECT_EQ(list->comboList.size(), 2u) << "the pairs recorded stay";
}

TEST_F(ComboList, ShowReportsHideClicksEvenWhenHidden) {
    list->show();
    EXPECT_TRUE(list->sprite()->visible());
    EXPECT_EQ(screenCloud->screens, Log{"Combo List Screen"});
    EXPECT_EQ(soundText(), "");
    for (bool wasShown : {true, false}) {
        SCOPED_TRACE(wasShown);
        list->sprite()->setVisible(wasShown);
        clearLogs();
        play->backButtonPressed();
        EXPECT_FALSE(list->sprite()->visible());
        EXPECT_EQ(soundText(), "click");
    }
    // The back button too.
    list->show();
    clearLogs();
    tap(*list->frame().buttonClose());
    EXPECT_FALSE(list->sprite()->visible());
    EXPECT_EQ(soundText(), "click");
}

TEST_F(ComboList, Looks) {
    setBoosters(worker("w1"), {{"w2", "dps", 5}, {"w2", "dpc", 10}});
    setBoosters(worker("w2"), {{"w1", "critClickChance", 0.29}});
    setBoosters(worker("w3"), {{"w1", "goldGainedMult", 0.5}});
    ZL_Status::goldIncrease(1234);
    list->addCombo("w1", "w2");
    list->addCombo("w2", "w1");
    list->addCombo("w3", "w1");
    list->show();
    list->update(16);
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "combo_list_360x640");
}

}  // namespace

namespace {

class ComboListOnThePlayScreen : public playscreen::PlayScreenTest {};

// The play screen makes the list hidden and publishes it; the journal's
// COMBO LIST tile opens it over the journal, which it covers, the back key
// closes both; a found combo's row outlasts New Game+ and a data reset
// empties the list.
TEST_F(ComboListOnThePlayScreen, OpenedFromTheJournalKeptByNewGamePlusEmptiedByADataReset) {
    ZL_InGameState* s = play();
    const std::shared_ptr<ZL_ComboListBar> list = ZL_Static::combolistBar;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->sprite()->visible());
    EXPECT_EQ(list->sprite()->name(), "ZL_ComboListBar");
    const auto& menuBars = *s->menuBars;
    EXPECT_EQ(std::count(menuBars.begin(), menuBars.end(), std::static_pointer_cast<ZL_MenuBar>(list)), 1);

    ZL_Status::tutorialCounter = 100;
    frames(2);
    ZL_OtherMenuBar& journal = *s->panels().other;
    journal.show();
    frame(16);
    const auto& tiles = journal.tiles();
    auto tile = std::find_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->name() == "COMBO LIST"; });
    ASSERT_NE(tile, tiles.end());
    const auto& grid = journal.frame().contentList();
    grid->setVerticalScrollPosition(0);
    frame(16);
    grid->setVerticalScrollPosition((*tile)->bounds(nullptr).y - ZL_World::GAME_HEIGHT / 2);
    frame(16);
    const qp::Rect r = (*tile)->bounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_TRUE(list->sprite()->visible());
    EXPECT_FALSE(journal.sprite()->childAt(0)->visible()) << "the journal under it is not drawn";
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(list->sprite()->visible());
    EXPECT_FALSE(journal.sprite()->visible());

    // Found on the ground: once in comboFound, once drawn.
    const ZL_Upgrade& a = *ZL_Status::upgrades[0];
    const ZL_Upgrade& b = *ZL_Status::upgrades[1];
    s->addNewComboToList(a, b);
    s->addNewComboToList(a, b);
    ASSERT_EQ(list->numRows(), 1);
    EXPECT_EQ(list->row(0)->name(), "combo" + a.id + "+" + b.id);
    // New Game+ and the data reset, in the order their dialog runs them.
    s->doSomething("newGamePre");
    ZL_Status::newGamePlus();
    s->doSomething("newGamePlus");
    EXPECT_EQ(list->numRows(), 1);
    EXPECT_EQ(ZL_Status::comboFound.size(), 1u);
    s->doSomething("newGamePre");
    ZL_Status::newGame();
    s->doSomething("newGame");
    EXPECT_EQ(list->numRows(), 0);
    EXPECT_TRUE(ZL_Status::comboFound.empty());
    // Found again in the fresh game, listed again.
    s->addNewComboToList(a, b);
    EXPECT_EQ(list->numRows(), 1);
}

// Every combo the game's data can make, drawn: each row's names, pictures,
// arrows and text stay inside its box, and its box inside the screen.
TEST_F(ComboListOnThePlayScreen, EveryPossibleRowFitsItsBox) {
    const std::shared_ptr<ZL_ComboListBar> list = ZL_Static::combolistBar;
    ASSERT_NE(list, nullptr);
    for (const auto& w : ZL_Status::upgrades)
        for (const std::string& id : w->buildingBoosterId) list->addCombo(w->id, id);
    ASSERT_GT(list->numRows(), 10);
    list->show();
    frame(16);
    for (int i = 0; i < list->numRows(); ++i) {
        qp::Sprite* row = list->row(i);
        SCOPED_TRACE(row->name());
        const qp::Rect box = row->getChildByName(ZL_ComboListBar::PART_BOX)->bounds(row);
        EXPECT_LE(box.x + box.width, ZL_World::GAME_WIDTH / ZL_World::screenScale());
        auto* content = static_cast<qp::DisplayObjectContainer*>(row->getChildByName(ZL_ComboListBar::PART_CONTENT));
        for (int k = 0; k < content->numChildren(); ++k) {
            const qp::DisplayObject* piece = content->childAt(k);
            SCOPED_TRACE(piece->name());
            const qp::Rect r = piece->bounds(row);
            EXPECT_GE(r.x, box.x);
            EXPECT_GE(r.y, box.y);
            EXPECT_LE(r.x + r.width, box.x + box.width);
            EXPECT_LE(r.y + r.height, box.y + box.height);
        }
    }
}

}  // namespace
