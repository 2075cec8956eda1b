// The boost list: prices and texts by multiple, purchases in their exact
// order and what a short balance does, the stat boxes, the enabled flags a
// frame after a change, the back key, and its look.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_BoostMenuBar.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "qp/runtime/Keys.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// The cloud backend of the fixture, with the screens it is told of too.
class ScreenCloud final : public qp::services::CloudBackendService {
public:
    // Starting the backend records nothing, so the logs hold only what is sent through the two
    // calls below.
    void start(const std::string&, const std::string&, const std::string&) override {}
    // Purchase texts arrive through logInfo and screen names through logEvent. They go to separate
    // logs, so a case can read the last event without a screen name getting in its way.
    void logInfo(const std::string& text) override { events.push_back(text); }
    void logEvent(const std::string& screen) override { screens.push_back(screen); }
    Log events, screens;
};

// Each test gets its own list, created on the fixture's play state, hidden and with empty logs.
// Tests then drive it directly through buyBoost, update and show, without taps.
class BoostList : public Fixture {
protected:
    // The base set-up comes first because the list is built from its play state. The cloud is
    // installed before the list exists, so nothing the list reports can go to another backend.
    void SetUp() override {
        Fixture::SetUp();
        ZL_Static::bitmapFontPinkFormat = qp::TextFormat{"PixelFont", 12, 0x5CD1A0, qp::TextFormat::Align::Left};
        screenCloud = std::make_shared<ScreenCloud>();
        qp::services::CloudBackendService::install(screenCloud);
        list = ZL_MenuBar::create<ZL_BoostMenuBar>(ZL_Static::layerMenuBar, play);
        list->hide();
        // Creating and hiding the list may leave entries in the logs. They are dropped here, so a
        // test that compares a whole log sees only what it caused itself.
        clearLogs();
        screenCloud->events.clear();
        screenCloud->screens.clear();
    }
    // The list goes before the fixture it was built on. The balance lives in the static ZL_Status
    // and would otherwise carry over to the next test, so it is put back to zero.
    void TearDown() override {
        list->destroy();
        list.reset();
        setDerevevi(0);
        Fixture::TearDown();
    }
    // Takes the whole balance away and then adds d. Subtracting a number from itself leaves
    // exactly zero, so the balance becomes exactly d whatever it was before, which the equality
    // checks on fractions such as 0.5 rely on.
    static void setDerevevi(double d) {
        ZL_Status::dereveviDecrease(ZL_Status::derevevi());
        ZL_Status::dereveviIncrease(d);
    }
    // Steps through the multiples as the player would until the wanted one is current, wrapping
    // round when it lies behind: from 3 to 1 it passes 0. A method that the cycle never reaches
    // would keep this loop running forever.
    void setMultiple(int method) {
        while (list->currentBuyMethod() != method) list->changeLabelAndRecalculate();
    }
    // A worker's place in ZL_Status::upgrades is also its row number in the list. An unknown id
    // gives -1, which buyBoost ignores.
    int rowOf(const std::string& id) const {
        for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i)
            if (ZL_Status::upgrades[i]->id == id) return static_cast<int>(i);
        return -1;
    }
    bool shown() const { return list->sprite()->visible(); }
    std::shared_ptr<ZL_BoostMenuBar> list;
    std::shared_ptr<ScreenCloud> screenCloud;
};

// One level costs 2 x level + 1, so n levels bought from level L cost (L + n)^2 - L^2. From level
// 10 at x10 that is 400 - 100 = 300.
TEST_F(BoostList, EachMultipleCostsTheSumOfItsSingleLevels) {
    ZL_Upgrade& w = worker("w1");
    struct Case {
        double boostLevel;
        int32_t method;
        double price;
        int32_t levels;
    };
    // The starting levels are not all multiples of the amount bought, so a price that ignored the
    // current level would fail: 999 at x1000 is 1999^2 - 999^2 = 2998000.
    const Case cases[] = {
        {0, 0, 1, 1},          {0, 1, 100, 10},       {0, 2, 10000, 100},  {0, 3, 1000000, 1000},
        {10, 1, 300, 10},      {7, 0, 15, 1},         {100, 2, 30000, 100}, {999, 3, 2998000, 1000},
        // A multiple outside the four reads as x1.
        {4, -1, 9, 1},         {4, 4, 9, 1},
    };
    for (const Case& c : cases) {
        // The level is written directly, without a purchase, since the price depends on nothing
        // else that the table varies.
        w.boostLevel = c.boostLevel;
        EXPECT_EQ(w.boostPriceFor(c.method), c.price) << c.boostLevel << " at " << c.method;
        EXPECT_EQ(ZL_Upgrade::boostLevelsFor(c.method), c.levels) << c.method;
        // The bulk price is the sum of the single prices it stands for.
        double sum = 0;
        // Adds up the levels one by one, as separate x1 purchases would. All terms are whole
        // numbers far below the limit of a double, so the sums are exact and can be compared with
        // ==.
        for (int32_t k = 0; k < c.levels; ++k) sum += 2 * (c.boostLevel + k) + 1;
        EXPECT_EQ(c.price, sum) << c.boostLevel << " at " << c.method;
    }
}

// Halves go towards positive infinity, not away from zero: 12.5 becomes 13, but -12.5 becomes -12.
// The two long fractions are what repeated additions of 0.1 leave behind, and they must still read
// as 30 and 100.
TEST(BoostPrice, APercentageRoundsHalvesUp) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {0.30000000000000004, 30}, {0.9999999999999999, 100}, {0.125, 13}, {-0.125, -12}, {10, 1000},
    };
    for (auto [multiplier, percent] : cases) EXPECT_EQ(ZL_BoostMenuBar::boostPercent(multiplier), percent) << multiplier;
}

// Runs each case from a new game: prepare the worker, set balance and multiple, redraw, press,
// then compare. The cases share one list, so everything a case depends on has to be set again in
// the loop.
TEST_F(BoostList, EdgeCases) {
    // An empty level, boost, price or statBox means that the text is not checked. The balance
    // left, the sounds and the last event are compared in every case, so leaving them out demands
    // a zero balance, silence and no event.
    struct Case {
        const char* name;
        const char* worker = "w1";
        double derevevi = 0;
        int multiple = 0;
        int presses = 0;
        // Changes the worker before the list is redrawn, for states that would take many purchases
        // to reach.
        std::function<void(ZL_Upgrade&)> prepare = nullptr;
        // What the worker's row and the balance read after the presses.
        const char* level = "";
        // Expected text of labelStatsMultiplier, including the space and line break before the
        // percentage.
        const char* boost = "";
        const char* price = "";
        double dereveviLeft = 0;
        // All sounds since the logs were cleared, in order and separated by spaces, so the number
        // of purchases is checked too.
        const char* sounds = "";
        // The number in the event is the worker's whole multiplier after the purchase, not the
        // step: three x1 purchases end with 0.30000000000000004.
        const char* lastEvent = "";
        const char* statBox = "";
        const char* stat = "";
    };
    // The level label shows boostLevel + 1, and the price is that of the next purchase at the same
    // multiple. After one x10 from zero the label reads 11 and the next ten cost 400 - 100 = 300.
    // Short numbers are cut, not rounded: at level 999 the price 1999 reads 1.99K, and at level
    // 1000 the price 2001 reads 2K.
    const Case cases[] = {
        {.name = "never boosted, x1", .level = "BOOST LVL 1", .boost = "BASIC STATUS BOOST \n+0%", .price = "1 ZL"},
        {.name = "never boosted, x10", .multiple = 1, .level = "BOOST LVL 1", .price = "100 ZL"},
        {.name = "never boosted, x100", .multiple = 2, .level = "BOOST LVL 1", .price = "10K ZL"},
        {.name = "never boosted, x1000", .multiple = 3, .level = "BOOST LVL 1", .price = "1M ZL"},
        {.name = "one x10 from zero",
         .derevevi = 100,
         .multiple = 1,
         .presses = 1,
         .level = "BOOST LVL 11",
         .boost = "BASIC STATUS BOOST \n+100%",
         .price = "300 ZL",
         .sounds = "buy",
         .lastEvent = "Boost::Mole Digger Boosted by 1"},
        {.name = "three x1 from zero: the text rounds, the event does not",
         .derevevi = 9,
         .presses = 3,
         .level = "BOOST LVL 4",
         .boost = "BASIC STATUS BOOST \n+30%",
         .price = "7 ZL",
         .sounds = "buy buy buy",
         .lastEvent = "Boost::Mole Digger Boosted by 0.30000000000000004"},
        {.name = "ten x1 from zero cost the 100 of one x10",
         .derevevi = 100,
         .presses = 10,
         .level = "BOOST LVL 11",
         .boost = "BASIC STATUS BOOST \n+100%",
         .price = "21 ZL",
         .sounds = "buy buy buy buy buy buy buy buy buy buy",
         .lastEvent = "Boost::Mole Digger Boosted by 0.9999999999999999"},
        {.name = "a hundred levels",
         .derevevi = 10000,
         .multiple = 2,
         .presses = 1,
         .level = "BOOST LVL 101",
         .boost = "BASIC STATUS BOOST \n+1K%",
         .price = "30K ZL",
         .sounds = "buy",
         .lastEvent = "Boost::Mole Digger Boosted by 10"},
        {.name = "level 999 reads 1K",
         .prepare = [](ZL_Upgrade& w) { w.boostLevel = 999; },
         .level = "BOOST LVL 1K",
         .price = "1.99K ZL"},
        {.name = "level 1000 reads 1K too",
         .prepare = [](ZL_Upgrade& w) { w.boostLevel = 1000; },
         .level = "BOOST LVL 1K",
         .price = "2K ZL"},
        {.name = "a locked worker is boosted, its figures at level 1 with the boost",
         .worker = "w3",
         .derevevi = 1,
         .presses = 1,
         .level = "BOOST LVL 2",
         .boost = "BASIC STATUS BOOST \n+10%",
         .price = "3 ZL",
         .sounds = "buy",
         .lastEvent = "Boost::Drill Rig Boosted by 0.1",
         .statBox = "dps",
         .stat = "55"},
        {.name = "a second press in one frame is denied",
         .derevevi = 1,
         .presses = 2,
         .level = "BOOST LVL 2",
         .price = "3 ZL",
         .sounds = "buy denied",
         .lastEvent = "Boost::Mole Digger Boosted by 0.1"},
        {.name = "short of Derevevi", .derevevi = 0.5, .presses = 1, .level = "BOOST LVL 1", .dereveviLeft = 0.5,
         .sounds = "denied"},
        {.name = "an item chance of 0.29 is 29%", .worker = "w2", .statBox = "chance", .stat = "29%"},
        {.name = "a 100-hour shift",
         .worker = "w3",
         .prepare = [](ZL_Upgrade& w) { w.activeTime = 360000000; },
         .statBox = "duration",
         .stat = "100:00:00"},
        {.name = "a 61-second shift",
         .worker = "w2",
         .prepare = [](ZL_Upgrade& w) { w.activeTime = 61000; },
         .statBox = "duration",
         .stat = "00:01:01"},
        {.name = "600 hours, past 32 bits of milliseconds",
         .worker = "w3",
         .prepare = [](ZL_Upgrade& w) { w.activeTime = 2160000000; },
         .statBox = "duration",
         .stat = "600:00:00"},
    };
    // The shifts are saved before the first case, because some cases overwrite activeTime.
    std::vector<double> shifts;
    for (const auto& w : ZL_Status::upgrades) shifts.push_back(w->activeTime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every worker locked and never boosted, with its own shift.
        ZL_Status::newGame();
        // Undoes a shift changed by an earlier case. Without this the 100-hour shift would still
        // be on w3 when later cases run.
        for (size_t i = 0; i < shifts.size(); ++i) ZL_Status::upgrades[i]->activeTime = shifts[i];
        ZL_Upgrade& w = worker(c.worker);
        // Has to come after the reset, which would wipe the change, and before the refresh, which
        // turns it into text.
        if (c.prepare) c.prepare(w);
        setDerevevi(c.derevevi);
        setMultiple(c.multiple);
        // What the play state's recalculation asks after a change.
        list->refreshScrollContainer();
        // The list must be shown before the update, since a hidden list writes nothing in update.
        list->show();
        list->update(16);
        // Whatever changing the multiple and showing the list logged is dropped, so the
        // expectations cover the presses alone.
        clearLogs();
        screenCloud->events.clear();
        const int row = rowOf(c.worker);
        // No update runs between the presses, so they all fall in one frame. A press beyond the
        // balance must therefore be refused by buyBoost itself: with a balance of 1 the first
        // press pays 1, and the second finds 0 against a price of 3.
        for (int i = 0; i < c.presses; ++i) list->buyBoost(row);
        if (*c.level) {
            EXPECT_EQ(list->rowText(row, "labelLevel"), c.level);
        }
        if (*c.boost) {
            EXPECT_EQ(list->rowText(row, "labelStatsMultiplier"), c.boost);
        }
        if (*c.price) {
            EXPECT_EQ(list->buttonText(row, "labelPrice"), c.price);
        }
        EXPECT_EQ(list->buttonText(row, "labelName"), "BOOST UP");
        EXPECT_EQ(ZL_Status::derevevi(), c.dereveviLeft);
        EXPECT_EQ(soundText(), c.sounds);
        // No event at all reads as an empty text, which is what a case without lastEvent expects.
        EXPECT_EQ(screenCloud->events.empty() ? "" : screenCloud->events.back(), c.lastEvent);
        if (*c.statBox) {
            EXPECT_EQ(list->statText(row, c.statBox), c.stat);
        }
    }
}

// Pins the order of a purchase by looking at the state at the moment the command is sent, then
// tries the presses that must not go through.
TEST_F(BoostList, APurchaseInItsOrder) {
    setDerevevi(3);
    ZL_Upgrade& w = worker("w1");
    // Each entry joins the command with the sounds so far, the balance and the boost level, so one
    // string shows which steps came before it.
    play->onCommand = [this, &w](const std::string& c) {
        // What the play state sees when the totals are rebuilt.
        commandLog.push_back(c + " @" + soundText() + " D" + std::to_string(static_cast<int>(ZL_Status::derevevi())) +
                             " L" + std::to_string(static_cast<int>(w.boostLevel)));
    };
    list->buyBoost(0);
    // The balance is already 2 and the level 1, but no sound stands after the @. Payment and level
    // therefore come before the recalculation, and the buy sound after it.
    EXPECT_EQ(commandLog, Log{"recalcUpgrades @ D2 L1"});
    EXPECT_EQ(soundText(), "buy");
    EXPECT_DOUBLE_EQ(w.statsMultiplier, 0.1);
    // A short press sends nothing.
    clearLogs();
    // The next level costs 2 x 1 + 1 = 3 and only 2 are left, so level and balance must stay as
    // they are.
    list->buyBoost(0);
    EXPECT_TRUE(commandLog.empty());
    EXPECT_EQ(soundText(), "denied");
    EXPECT_EQ(w.boostLevel, 1);
    EXPECT_EQ(ZL_Status::derevevi(), 2);
    // A row that is not there does nothing.
    clearLogs();
    // numRows() is one past the last row and -1 lies before the first. Neither even plays the
    // denied sound.
    list->buyBoost(list->numRows());
    list->buyBoost(-1);
    EXPECT_EQ(soundText(), "");
}

// The handler is a singleton, so it is reset before the test and again at the end to keep this
// achievement out of other tests.
TEST_F(BoostList, BoostingALockedWorkerRecountsTheUnlockAllAchievement) {
    ZL_XmlRecord record("achievement", "");
    record.addChild(ZL_XmlRecord("id", "all"));
    record.addChild(ZL_XmlRecord("unlockAllUpgrades", "1"));
    ZL_AchievementHandler& handler = ZL_AchievementHandler::getInstance();
    handler.reset();
    handler.achievementUnlockAllUpgrade = std::make_shared<ZL_Achievement>(record);
    // Only w1 is unlocked. Boosting the locked w3 must not count as unlocking it, so the share
    // stays at one worker of three.
    unlockAt(worker("w1"), 1);
    setDerevevi(10);
    list->buyBoost(rowOf("w3"));
    EXPECT_FALSE(handler.achievementUnlockAllUpgrade->achieved);
    EXPECT_DOUBLE_EQ(handler.achievementUnlockAllUpgrade->percentage, 1.0 / 3);
    handler.reset();
}

TEST_F(BoostList, EveryRowIsAWorkerInTableOrderLockedOrNot) {
    ASSERT_EQ(list->numRows(), 3);
    const char* ids[] = {"w1", "w2", "w3"};
    for (int i = 0; i < 3; ++i) {
        // A row's name is its index written as text.
        EXPECT_EQ(list->row(i)->name(), std::to_string(i));
        EXPECT_EQ(list->rowText(i, "labelName"), worker(ids[i]).name);
        EXPECT_EQ(list->rowText(i, "labelDesc"), worker(ids[i]).desc);
        for (const char* part : {"bgQuad", "titleBGImage", "levelBGImage", "buildingBGImage", "clip", "layerDesc"})
            EXPECT_NE(list->row(i)->getChildByName(part), nullptr) << part;
        // Shown still and whole, locked or not.
        EXPECT_EQ(list->row(i)->getChildByName("clip")->alpha(), 1);
    }
    // Makes sure the loop above really covered a locked worker.
    EXPECT_TRUE(worker("w3").locked);
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x1");
    EXPECT_EQ(list->frame().firstCell(), ZL_MenuFrame::FirstCell::Derevevi);
}

// Prices are rewritten as soon as the multiple changes, while the enabled flags and the balance
// cell are written in update, and only while the list is shown.
TEST_F(BoostList, TheEnabledFlagsFollowAFrameAfterAChange) {
    setDerevevi(100);
    list->show();
    list->update(16);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list->buttonBoost(i)->isEnabled()) << i;
    // The multiple goes to x10: the prices change at once, the flags next frame.
    list->changeLabelAndRecalculate();
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x10");
    EXPECT_EQ(list->buttonText(0, "labelPrice"), "100 ZL");
    EXPECT_TRUE(list->buttonBoost(0)->isEnabled());
    list->update(16);
    EXPECT_TRUE(list->buttonBoost(0)->isEnabled()) << "exactly the price";
    // One below the x10 price of 100 is enough to disable the button, while a balance of exactly
    // 100 left it enabled.
    setDerevevi(99);
    list->update(16);
    EXPECT_FALSE(list->buttonBoost(0)->isEnabled());
    // The Derevevi cell shows the balance rounded down, with no unit.
    setDerevevi(99.9);
    list->update(16);
    EXPECT_EQ(list->frame().goldLabel()->text(), "99");
    // Hidden, nothing is written.
    list->hide();
    // 5000 would enable the x10 button and change the cell. Both keep their old values because the
    // hidden list skips its update.
    setDerevevi(5000);
    list->update(16);
    EXPECT_FALSE(list->buttonBoost(0)->isEnabled());
    EXPECT_EQ(list->frame().goldLabel()->text(), "99");
}

TEST_F(BoostList, ShowHideAndTheBackKey) {
    setMultiple(2);
    list->show();
    EXPECT_TRUE(shown());
    EXPECT_EQ(screenCloud->screens, Log{"Boost Screen"});
    // Neither stepping through the multiples nor opening the list makes a sound.
    EXPECT_EQ(soundText(), "");
    // Hiding a shown or a hidden list is the same, and the back key hides it.
    for (bool wasShown : {true, false}) {
        SCOPED_TRACE(wasShown);
        // Sets the visibility on the sprite itself, past show and hide, so that the back key is
        // the only thing logged in each round.
        list->sprite()->setVisible(wasShown);
        clearLogs();
        play->backButtonPressed();
        EXPECT_FALSE(shown());
        EXPECT_EQ(commandLog, Log{"hideBuildDesc @click"});
    }
    // The multiple lasts from one opening to the next.
    list->show();
    EXPECT_EQ(list->currentBuyMethod(), 2);
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x100");
}

// The figures give a mix of buttons for the picture: with a balance of 20 at x1, w1 costs 7, w2
// costs 25 and w3 costs 1, so only w2 is out of reach.
TEST_F(BoostList, Looks) {
    ZL_Upgrade& w1 = worker("w1");
    unlockAt(w1, 12);
    // Level and multiplier are set by hand and must agree at 0.1 per level, as purchases would
    // leave them.
    w1.boostLevel = 3;
    w1.statsMultiplier = 0.30000000000000004;
    worker("w2").boostLevel = 12;
    worker("w2").statsMultiplier = 1.2;
    setDerevevi(20);
    // Fields written directly do not reach the labels until the list is refreshed.
    list->refreshScrollContainer();
    list->show();
    list->update(16);
    qp::Bitmap frame;
    // Stops the test when rendering fails, so an empty bitmap is never compared with the golden
    // picture.
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "boost_list_360x640");
}

}  // namespace

namespace {

using BoostListOnThePlayScreen = playscreen::PlayScreenTest;

// The play screen makes the list hidden above the worker screens; the Boost
// button opens it, the totals' recalculation rewrites it, BOOST UP buys
// through a real tap and the back key closes it.
TEST_F(BoostListOnThePlayScreen, OpenedByTheBarRewrittenByTheTotalsClosedByTheBackKey) {
    ZL_InGameState* s = play();
    const std::shared_ptr<ZL_BoostMenuBar>& list = s->panels().boost;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->sprite()->visible());
    EXPECT_EQ(list->sprite()->name(), "ZL_BoostMenuBar");
    const auto& order = ZL_Static::layerMenuBar->children();
    // Finds the position of a bar's root sprite among the layer's children. Later children are
    // drawn over earlier ones, so the greater index is the one on top.
    auto at = [&order](const std::shared_ptr<qp::Sprite>& root) {
        return std::find_if(order.begin(), order.end(), [&](const auto& c) { return c.get() == root.get(); }) -
               order.begin();
    };
    EXPECT_LT(at(ZL_Static::buyUpgradeSkillBar->sprite()), at(list->sprite()));
    EXPECT_EQ(list->numRows(), static_cast<int>(ZL_Status::upgrades.size()));

    ZL_Status::tutorialCounter = 100;
    ZL_Status::dereveviIncrease(5);
    frames(2);
    const auto& boost = s->inGameMenuBar()->buttonBoost();
    ASSERT_TRUE(boost->visible());
    // The rectangle is kept as a value, because the same spot is tapped again at the end to reopen
    // the list.
    const qp::Rect b = boost->bounds(nullptr);
    tap(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(list->sprite()->visible());

    // A boost bought with a tap, the play state's totals rebuilt with it.
    ZL_Upgrade& w = *ZL_Status::upgrades[0];
    // Taken before the purchase, so the rise in damage per click can be checked without knowing
    // the worker's figures.
    const double before = w.calculateDPC(1);
    // The enabled flag is written in update, so frames have to pass before it can be checked and
    // the button tapped.
    frames(2);
    ASSERT_TRUE(list->buttonBoost(0)->isEnabled());
    const qp::Rect up = list->buttonBoost(0)->bounds(nullptr);
    tap(up.x + up.width / 2, up.y + up.height / 2);
    EXPECT_EQ(w.boostLevel, 1);
    EXPECT_EQ(ZL_Status::derevevi(), 4);
    EXPECT_EQ(list->rowText(0, "labelLevel"), "BOOST LVL 2");
    EXPECT_GT(w.calculateDPC(1), before);

    // Whatever changes the figures, the next recalculation shows it.
    w.statsMultiplier = 2;
    // This is the command a purchase sends too. The label is read straight after it with no frame
    // between, so the recalculation itself has to rewrite the row.
    s->doSomething("recalcUpgrades");
    EXPECT_EQ(list->rowText(0, "labelStatsMultiplier"), "BASIC STATUS BOOST \n+200%");

    m_runtime->injectKey(qp::keys::BACK);
    // The injected key takes effect when the next frame runs.
    frame(16);
    EXPECT_FALSE(list->sprite()->visible());

    // Recalculations while it is closed show when it opens again.
    w.statsMultiplier = 3;
    s->doSomething("recalcUpgrades");
    w.boostLevel = 4;
    // Two changes are made while the list is closed, each followed by its own recalculation. On
    // opening, both must show: a multiplier of 3 as +300% and level 4 as LVL 5.
    s->doSomething("recalcUpgrades");
    tap(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(list->sprite()->visible());
    frame(16);
    EXPECT_EQ(list->rowText(0, "labelStatsMultiplier"), "BASIC STATUS BOOST \n+300%");
    EXPECT_EQ(list->rowText(0, "labelLevel"), "BOOST LVL 5");
}

}  // namespace
