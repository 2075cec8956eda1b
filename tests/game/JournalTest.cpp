// The journal and the achievements screen on the real play screen: the
// bar's journal button, the tiles and their commands, the tutorial hint
// around them, the currency panel, and the achievement rows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "support/NullRenderBackend.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_AchievementMenuBar.h"
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/render/Painter.h"
#include "qp/runtime/Keys.h"
#include "qp/services/CloudBackendService.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/TiledRowsLayout.h"

namespace {

using Log = std::vector<std::string>;

// Counts the log entries since the last clearSounds whose name starts with the prefix. rfind with
// start 0 can only match at position 0, so "click" does not match in the middle of a name, and an
// empty prefix counts every sound. Without a virtual sound system the count is 0.
int countSounds(const std::string& prefix) {
    int n = 0;
    if (auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()))
        for (const auto& e : s->log()) n += e.name.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Run right before the step under test, so that the next countSounds covers only the sounds of
// that step.
void clearSounds() {
    if (auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current())) s->clearLog();
}

// Button presses ("category::name") and screens, as the analytics hub writes them.
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { events.push_back(text); }
    // The two lists fill from the calls crosswise to their names: logEvent brings screen names
    // such as "Journal Screen", logInfo brings the button presses.
    void logEvent(const std::string& text) override { screens.push_back(text); }
    Log events, screens;
};

// A state that only records the commands its bars send.
class RecordingState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // Nothing is carried out: a recorded "showAchievement" opens no screen, so a bar under test
    // can send command after command without the game reacting.
    void doSomething(const std::string& command) override { commands.push_back(command); }
    Log commands;
};

// Takes away the whole balance and then adds the value, so the result does not depend on what a
// test left before: from 1500, setGold(2500) passes through 0 and ends at 2500.
void setGold(double value) {
    ZL_Status::goldDecrease(ZL_Status::gold());
    ZL_Status::goldIncrease(value);
}

// The cast gives null for a missing object as well as for one that is no text field. Both return
// the marker, so a wrong part shows up as a readable mismatch instead of a crash.
std::string textOf(const qp::DisplayObject* object) {
    auto* text = dynamic_cast<const qp::TextField*>(object);
    return text ? text->text() : "<no text>";
}

class JournalTest : public playscreen::PlayScreenTest {
protected:
    // The recording cloud is installed before the base fixture's set-up runs, so reports from then
    // on can reach it. Tests that compare its lists clear them first.
    void SetUp() override {
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        PlayScreenTest::SetUp();
    }
    void TearDown() override {
        // The extra journal sits on the game's menu layer, so it is destroyed before the base
        // fixture takes the game down.
        if (m_ownJournal) m_ownJournal->destroy();
        PlayScreenTest::TearDown();
        ZL_AnalyticManager::reset();
        // Takes the recorder out again, so that later tests do not report into the cloud of this
        // one.
        qp::services::CloudBackendService::install(nullptr);
    }

    ZL_OtherMenuBar& journal() { return *play()->panels().other; }
    ZL_AchievementMenuBar& achievements() { return *play()->panels().achievement; }

    // A journal of its own on the menu layer, reporting to a recording state.
    ZL_OtherMenuBar& recordedJournal() {
        // Built on the first call and reused for the rest of the test. The recorder's list keeps
        // growing between calls, so a test clears it before the step it checks.
        if (!m_ownJournal) m_ownJournal = ZL_MenuBar::create<ZL_OtherMenuBar>(ZL_Static::layerMenuBar, &recorder);
        return *m_ownJournal;
    }

    // Taps the centre of the object's bounds in the outermost coordinates: at x 20 and 100 wide,
    // the tap lands on x 70. The object has to be on the screen and uncovered at that moment, or
    // the tap goes elsewhere.
    void press(qp::DisplayObject& object) {
        const qp::Rect r = object.bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    // A hint box that was never made counts as not shown, the same as one that is hidden.
    bool hintShown() const {
        const auto& box = play()->tutorialBox();
        return box && box->visible();
    }

    std::shared_ptr<RecordingCloud> cloud;
    RecordingState recorder{nullptr};

private:
    // Declared after the recorder it reports to, so it is released first and its pointer to the
    // recorder stays valid for its whole life.
    std::shared_ptr<ZL_OtherMenuBar> m_ownJournal;
};

// ------------------------------------------------------------ journal

TEST_F(JournalTest, TheBarsJournalButtonOpensTheJournalClicksAndReportsBoth) {
    // Past steps 0 and 1, the two at which opening or closing the journal also deals with the
    // tutorial hint.
    ZL_Status::tutorialCounter = 5;
    cloud->events.clear();
    cloud->screens.clear();
    clearSounds();
    press(*play()->inGameMenuBar()->buttonMenu());
    EXPECT_TRUE(journal().sprite()->visible());
    EXPECT_EQ(countSounds("click"), 1);
    // The whole lists are compared, so a press or a screen reported twice fails just like a
    // missing one.
    EXPECT_EQ(cloud->events, Log{"Button::Journal Button Pressed"});
    EXPECT_EQ(cloud->screens, Log{"Journal Screen"});
}

// Every tile sends its own command and clicks; the journal stays shown and
// reports nothing of its own.
TEST_F(JournalTest, EachTileSendsItsCommandThenClicks) {
    // The order matters too: row i is compared with the tile at index i. Other tests rely on it
    // when they press tile 1 for the achievements.
    const struct {
        const char* caption;
        const char* command;
    } rows[] = {
        {"ARTIFACTS", "showCollectible"}, {"ACHIEVEMENTS", "showAchievement"}, {"STATISTICS", "showStatistic"},
        {"PREMIUM", "showPremium"},       {"SHOP", "showShop"},                {"OPTIONS", "showOption"},
        {"CREDITS", "showCredit"},        {"COMBO LIST", "showCombolist"},     {"HELP", "showHelp"},
    };
    ZL_OtherMenuBar& bar = recordedJournal();
    // Stops here on a different count, since the loop below indexes the tiles by the table's rows.
    ASSERT_EQ(bar.tiles().size(), std::size(rows));
    bar.show();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].caption);
        const auto& tile = bar.tiles()[i];
        EXPECT_EQ(tile->name(), rows[i].caption);
        EXPECT_EQ(textOf(tile->label("labelCaption")), rows[i].caption);
        // Bring the tile into view, then tap it as a player would.
        bar.frame().contentList()->setVerticalScrollPosition(0);
        // The bounds read next include the scroll, so the list has to stand at 0 in a finished
        // frame before they can serve as a scroll target.
        frame(16);
        const qp::Rect r = tile->bounds(nullptr);
        // Puts the tile's top at half the screen's height: a tile at y 600 on a screen 480 high
        // gives 600 - 240 = 360, which leaves it at y 240. Tiles already above the middle give a
        // negative position.
        bar.frame().contentList()->setVerticalScrollPosition(r.y - ZL_World::GAME_HEIGHT / 2);
        frame(16);
        // Cleared only after the scrolling, so the exact comparisons below see nothing but the
        // tap.
        recorder.commands.clear();
        cloud->events.clear();
        cloud->screens.clear();
        clearSounds();
        press(*tile);
        EXPECT_EQ(recorder.commands, Log{rows[i].command});
        EXPECT_EQ(countSounds("click"), 1);
        EXPECT_TRUE(bar.sprite()->visible());
        EXPECT_TRUE(cloud->events.empty());
        EXPECT_TRUE(cloud->screens.empty());
    }
}

// Opening hides the hint at the first two steps only; closing puts that
// step's hint back, and sends hideBuildDesc at every step, shown or not.
TEST_F(JournalTest, ShowAndHideSendTheirStepsCommands) {
    const struct {
        int32_t step;
        Log onShow, onHide;
    } rows[] = {
        {0, {"makeTutorialInvisible"}, {"putTutorial0", "hideBuildDesc"}},
        {1, {"makeTutorialInvisible"}, {"putTutorial1", "hideBuildDesc"}},
        {2, {}, {"hideBuildDesc"}},
    };
    ZL_OtherMenuBar& bar = recordedJournal();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        ZL_Status::tutorialCounter = row.step;
        recorder.commands.clear();
        cloud->screens.clear();
        // The journal is closed at the start of each row, since the passes below hide it twice, so
        // every show here is a real opening and reports the screen once.
        bar.show();
        EXPECT_EQ(recorder.commands, row.onShow);
        EXPECT_EQ(cloud->screens, Log{"Journal Screen"});
        // The flag only labels a failure. The first pass hides a shown journal and the second
        // hides it again while closed; both must send the same commands in the same order and
        // click once.
        for (bool wasShown : {true, false}) {
            recorder.commands.clear();
            clearSounds();
            bar.hide();
            EXPECT_EQ(recorder.commands, row.onHide) << (wasShown ? "shown" : "already hidden");
            EXPECT_EQ(countSounds("click"), 1);
            EXPECT_FALSE(bar.sprite()->visible());
        }
    }
}

// The back key runs the closed journal's hide too: its click, and the
// hint of the first two steps back in place.
TEST_F(JournalTest, TheBackKeyWithTheJournalClosedPutsTheHintBack) {
    for (int32_t step : {0, 1}) {
        SCOPED_TRACE(step);
        ZL_Status::tutorialCounter = step;
        // Sent straight to the play screen, without opening the journal, so only the closed
        // journal's hide on the back key is left to bring the hint back.
        play()->doSomething("makeTutorialInvisible");
        ASSERT_FALSE(hintShown());
        clearSounds();
        m_runtime->injectKey(qp::keys::BACK);
        frame(16);
        EXPECT_TRUE(hintShown());
        // Not an exact count, because other screens can click on the same key: the achievements
        // screen also clicks when hidden while already closed.
        EXPECT_GE(countSounds("click"), 1);
        EXPECT_FALSE(journal().sprite()->visible());
    }
}

// Of the panels built here, the two screens click on every hide, and the
// pop-up, hidden, makes no sound.
TEST_F(JournalTest, HidingWhileHiddenClicksForTheScreensOnly) {
    ZL_Status::tutorialCounter = 5;
    const struct {
        const char* name;
        ZL_MenuBar* bar;
        int clicks;
    } rows[] = {
        {"journal", &journal(), 1},
        {"achievements", &achievements(), 1},
        {"pop-up", ZL_Static::achievementPopUp.get(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        clearSounds();
        row.bar->hide();
        // Leaves 70 frames for a late sound to come out before the count, which takes in every
        // sound and not only clicks.
        frames(70);
        EXPECT_EQ(countSounds(""), row.clicks);
        EXPECT_FALSE(row.bar->sprite()->visible());
    }
}

// The first row tells flooring from rounding: 999.9 has to read 999, where rounding would reach
// 1000. Each setGold is followed by a frame, because the label picks up the new value while the
// game runs.
TEST_F(JournalTest, TheCurrencyPanelShowsFlooredValuesAlsoUnderAnotherScreen) {
    ZL_Status::tutorialCounter = 5;
    journal().show();
    const struct {
        double gold;
        const char* shown;
    } rows[] = {{999.9, "999"}, {1500, "1.5K"}};
    for (const auto& row : rows) {
        setGold(row.gold);
        frame(16);
        EXPECT_EQ(journal().frame().goldLabel()->text(), row.shown);
    }
    // The achievements opened from their tile cover the journal, which
    // goes on following the gold, and is there again when they close.
    press(*journal().tiles()[1]);
    // Stops the test if the tile did not open the screen, as the check below would otherwise only
    // repeat the uncovered case.
    ASSERT_TRUE(achievements().sprite()->visible());
    setGold(2500);
    frame(16);
    EXPECT_EQ(journal().frame().goldLabel()->text(), "2.5K");
    press(*achievements().frame().buttonClose());
    EXPECT_FALSE(achievements().sprite()->visible());
    EXPECT_TRUE(journal().sprite()->visible());
    setGold(3500);
    frame(16);
    EXPECT_EQ(journal().frame().goldLabel()->text(), "3.5K");
}

// Under the achievements the journal stays shown but draws nothing, and is
// drawn again in the frame they close.
TEST_F(JournalTest, TheJournalIsNotDrawnWhileTheAchievementsCoverIt) {
    ZL_Status::tutorialCounter = 5;
    journal().show();
    frame(16);
    // Looks at the children's flags and not at the sprite's own, which stays visible under the
    // achievements. One hidden child is enough for false.
    auto drawn = [&] {
        for (int i = 0; i < journal().sprite()->numChildren(); ++i)
            if (!journal().sprite()->childAt(i)->visible()) return false;
        return true;
    };
    EXPECT_TRUE(drawn());
    press(*journal().tiles()[1]);
    ASSERT_TRUE(achievements().sprite()->visible());
    EXPECT_TRUE(journal().sprite()->visible());
    EXPECT_FALSE(drawn());
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(journal().sprite()->visible()) << "the back key closes both";
    // Opened again to try the other way out: the back key closed both screens, while the
    // achievements' close button shuts only the upper one and must leave the journal with all its
    // children visible.
    journal().show();
    press(*journal().tiles()[1]);
    press(*achievements().frame().buttonClose());
    EXPECT_TRUE(journal().sprite()->visible());
    EXPECT_TRUE(drawn());
}

TEST_F(JournalTest, TheBackButtonSitsAtTheTopRightAndClosesTheJournal) {
    ZL_Status::tutorialCounter = 5;
    journal().show();
    const double s = ZL_World::S();
    const qp::Rect r = journal().frame().buttonClose()->bounds(nullptr);
    // At scale 1 on a screen 320 wide this is 320 - 32 - 5 = 283 for the left edge, and 6 for the
    // top. Both offsets grow with the scale.
    EXPECT_NEAR(r.x, ZL_World::GAME_WIDTH - 32 * s - 5 * s, 1);
    EXPECT_NEAR(r.y, 6 * s, 1);
    press(*journal().frame().buttonClose());
    EXPECT_FALSE(journal().sprite()->visible());
}

// A drag over the grid scrolls it and never presses a tile.
TEST_F(JournalTest, ADragOverTheGridScrollsWithoutPressingATile) {
    // The recorded journal makes a stray press visible: any tile pressed by the drag would leave
    // its command in the list.
    ZL_OtherMenuBar& bar = recordedJournal();
    bar.show();
    frame(16);
    const qp::Rect tile = bar.tiles()[2]->bounds(nullptr);
    const double x = tile.x + tile.width / 2, y = tile.y + tile.height / 2;
    recorder.commands.clear();
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
    frame(16);
    // Ten steps of 12 upwards, one per frame, 120 in all. The finger is lifted where the last move
    // left it, so the release adds no movement of its own.
    for (int i = 1; i <= 10; ++i) {
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y - 12 * i);
        frame(16);
    }
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y - 120);
    // Time for a late press or the rest of the scrolling to happen before the checks.
    frames(60);
    EXPECT_TRUE(recorder.commands.empty());
    EXPECT_GT(bar.frame().contentList()->verticalScrollPosition(), 0);
}

// Started at each width: two tiles a row up to 351 design units, three
// from 352; at two a row HELP stands alone in the fifth row.
class JournalLayout : public JournalTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Does not call JournalTest::SetUp, since the game has to start at the parameter's width. The
    // cloud and analytics steps are therefore repeated here, and must stay in line with the
    // inherited TearDown that undoes them.
    void SetUp() override {
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        qtest::resetGameSingletons();
        boot(GetParam().first, 480);
    }
};

TEST_P(JournalLayout, TilesPerRowFollowTheWidthInDesignUnits) {
    const int expected = GetParam().second;
    // With a height of 480 the scale stays 1 at all three widths, so the screen width is also the
    // width in design units. At another scale the expected counts and distances would not hold.
    ASSERT_EQ(ZL_World::S(), 1);
    EXPECT_EQ(ZL_OtherMenuBar::tilesPerRow(ZL_World::GAME_WIDTH), expected);
    journal().show();
    frame(16);
    const auto& tiles = journal().tiles();
    auto rowOf = [&](size_t i) {
        // Rows lie 126 apart, a tile of 100 and a gap of 26. With two a row, tile 8 stands 504
        // below the first, and 504 / 126 gives row 4. Rounding absorbs small layout fractions.
        return static_cast<int>(std::lround((tiles[i]->y() - tiles[0]->y()) / (100 + 26)));
    };
    EXPECT_NEAR(tiles[0]->y(), 26, 0.5) << "26 units above the first row";
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(rowOf(i), static_cast<int>(i) / expected) << i;
    EXPECT_NEAR(tiles[1]->x() - tiles[0]->x(), 126, 0.5);
    if (expected == 2) {
        EXPECT_EQ(rowOf(8), 4);
        EXPECT_EQ(tiles[8]->x(), tiles[0]->x()) << "HELP alone, at the row's start";
        EXPECT_GT(journal().frame().contentList()->maxVerticalScrollPosition(), 0) << "five rows scroll";
    }
}

// The last two widths stand on either side of the switch: three tiles of 100 with two gaps of 26
// between them need 300 + 52 = 352.
INSTANTIATE_TEST_SUITE_P(Widths, JournalLayout,
                         ::testing::Values(std::pair{320, 2}, std::pair{351, 2}, std::pair{352, 3}));

// ------------------------------------------------------------ achievements

struct RowParts {
    qp::Sprite* row;
    qp::DisplayObject* iconLayer;
    qp::TextField *percentage, *name, *desc, *achieved, *reward;
    qp::NineSliceImage *box, *bar, *fill;
};

// Looks the parts up by name in the row's tree. The pointers own nothing and hold only while the
// screen keeps the row. A missing row or content leaves the parts null, as does a part that is
// absent or of another type, so callers check before they rely on one.
RowParts partsOf(const ZL_AchievementMenuBar& screen, int index) {
    using A = ZL_AchievementMenuBar;
    RowParts p{};
    p.row = screen.row(index);
    if (!p.row) return p;
    auto* content = dynamic_cast<qp::DisplayObjectContainer*>(p.row->getChildByName(A::PART_CONTENT));
    if (!content) return p;
    p.iconLayer = content->getChildByName(A::PART_ICON_LAYER);
    p.percentage = dynamic_cast<qp::TextField*>(content->getChildByName(A::PART_PERCENTAGE));
    p.name = dynamic_cast<qp::TextField*>(content->getChildByName(A::PART_NAME));
    p.desc = dynamic_cast<qp::TextField*>(content->getChildByName(A::PART_DESC));
    p.achieved = dynamic_cast<qp::TextField*>(content->getChildByName(A::PART_ACHIEVED));
    p.reward = dynamic_cast<qp::TextField*>(content->getChildByName(A::PART_REWARD));
    p.bar = dynamic_cast<qp::NineSliceImage*>(content->getChildByName(A::PART_BAR));
    p.fill = dynamic_cast<qp::NineSliceImage*>(content->getChildByName(A::PART_FILL));
    // The box hangs on the row itself, not in the content where the other parts are.
    p.box = dynamic_cast<qp::NineSliceImage*>(p.row->getChildByName("box"));
    return p;
}

// The cut must survive binary fractions: 0.29 * 100 comes out just below 29 and 0.57 * 100 just
// below 57, so plain truncation would show 28% and 56%. 0.999 still has to stay at 99%, and NaN
// and infinity read as 0%.
TEST(AchievementPercent, IsTheProgressCutToWholePercents) {
    const struct {
        double p;
        const char* text;
    } rows[] = {
        {0, "0%"},      {0.29, "29%"},   {0.57, "57%"},     {0.5, "50%"},
        {0.999, "99%"}, {1, "100%"},     {std::nan(""), "0%"}, {std::numeric_limits<double>::infinity(), "0%"},
    };
    for (const auto& row : rows) EXPECT_EQ(ZL_AchievementMenuBar::percentText(row.p), row.text) << row.p;
}

TEST_F(JournalTest, ARowShowsItsAchievementsProgressWhenTheScreenOpens) {
    const struct {
        double p;
        bool achieved;
        const char* percent;
        double alpha;
        const char* mark;
    } rows[] = {
        {0.29, false, "29%", 0.5, ""},
        {0.5, false, "50%", 0.5, ""},
        {1, true, "100%", 1, "ACHIEVED"},
    };
    // One row per achievement, in the same order, which lets the tests use one index for both.
    ASSERT_EQ(achievements().numRows(), static_cast<int>(ZL_Status::achievements.size()));
    const std::shared_ptr<ZL_Achievement>& a = ZL_Status::achievements[0];
    for (const auto& row : rows) {
        SCOPED_TRACE(row.p);
        // Both values are set before the show, because the rows take them over when the screen
        // opens.
        a->achieved = row.achieved;
        a->setPercentage(row.p);
        achievements().show();
        const RowParts parts = partsOf(achievements(), 0);
        // A fill that was found also proves that the row and its content were found.
        ASSERT_NE(parts.fill, nullptr);
        EXPECT_EQ(parts.row->name(), a->id);
        EXPECT_EQ(parts.percentage->text(), row.percent);
        EXPECT_DOUBLE_EQ(parts.iconLayer->alpha(), row.alpha);
        EXPECT_EQ(parts.achieved->text(), row.mark);
        EXPECT_EQ(parts.desc->text(), a->desc());
        EXPECT_EQ(parts.name->text(), a->name);
        // The full bar leaves 4 units of the track free: on a track 104 wide, 0.29 fills 29 and 1
        // fills 100.
        EXPECT_DOUBLE_EQ(parts.fill->width(), row.p * (parts.bar->width() - 4));
        achievements().hide();
    }
}

// A goal without a counter (liking a page) shows 0% and an empty bar until done.
TEST_F(JournalTest, AGoalWithoutACounterShowsNoProgress) {
    int index = -1;
    // Goes on to the end, so the last such achievement wins; any of them would do. With none in
    // the list the index stays -1 and the assertion below stops the test.
    for (size_t i = 0; i < ZL_Status::achievements.size(); ++i)
        if (ZL_Status::achievements[i]->likeOnFB > 0) index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    ZL_Status::achievements[static_cast<size_t>(index)]->achieved = false;
    frame(16);
    achievements().show();
    const RowParts parts = partsOf(achievements(), index);
    EXPECT_EQ(parts.percentage->text(), "0%");
    EXPECT_EQ(parts.fill->width(), 0);
}

// The reward names the gold when there is gold, else the diamonds.
TEST_F(JournalTest, TheRewardTextNamesTheGoldFirst) {
    // The third row has both rewards and must name the gold alone; the last has neither and must
    // leave the text empty.
    const struct {
        double gold, diamonds;
        const char* text;
    } rows[] = {{0, 1, "1 Diamond"}, {1500, 0, "1.5K Gold"}, {200, 3, "200 Gold"}, {0, 0, ""}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        ZL_Status::achievements[i]->rewardGold = rows[i].gold;
        ZL_Status::achievements[i]->rewardDiamond = rows[i].diamonds;
    }
    // Built after the rewards are set, so its rows are made from the new values. It is only read,
    // never shown, and is not one of the play screen's panels, so the test destroys it itself.
    auto screen = ZL_MenuBar::create<ZL_AchievementMenuBar>(ZL_Static::layerMenuBar, play());
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(partsOf(*screen, static_cast<int>(i)).reward->text(), rows[i].text) << i;
    screen->destroy();
}

// Rows are not touched while the screen stays open; the next show brings
// them up to date.
TEST_F(JournalTest, ARowStaysAsShownUntilTheNextShow) {
    const std::shared_ptr<ZL_Achievement>& a = ZL_Status::achievements[3];
    a->achieved = false;
    a->setPercentage(0.25);
    achievements().show();
    // Changes the achievement behind the open screen; ten frames later the row must still read
    // 25%.
    a->achieved = true;
    a->setPercentage(1);
    frames(10);
    RowParts parts = partsOf(achievements(), 3);
    EXPECT_EQ(parts.percentage->text(), "25%");
    EXPECT_EQ(parts.achieved->text(), "");
    achievements().hide();
    achievements().show();
    // Looked up afresh, so the check does not depend on the show keeping the same row objects.
    parts = partsOf(achievements(), 3);
    EXPECT_EQ(parts.percentage->text(), "100%");
    EXPECT_EQ(parts.achieved->text(), "ACHIEVED");
}

TEST_F(JournalTest, RowBoxesAlternateAndSpanTheScreenLessThirtyUnits) {
    const double s = ZL_World::S();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RowParts parts = partsOf(achievements(), i);
        ASSERT_NE(parts.box, nullptr);
        EXPECT_EQ(parts.box->texture(), ZL_World::texture(i % 2 == 0 ? "bg05_Box" : "bg05_Box2"));
        const qp::Rect r = parts.box->bounds(nullptr);
        // At scale 1 and a width of 320 a box is 290 wide and 67 high.
        EXPECT_NEAR(r.width, ZL_World::GAME_WIDTH - 30 * s, 0.01);
        EXPECT_NEAR(r.height, 67 * s, 0.01);
    }
}

// Scrolled to the middle, only the rows in and next to the viewport are drawn.
TEST_F(JournalTest, RowsFarOutsideTheViewportAreNotDrawn) {
    achievements().show();
    auto& list = *achievements().contentList();
    // Lays the list out first, since the largest scroll position read next depends on it.
    list.validate();
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition() / 2);
    frame(16);
    int drawn = 0;
    const double rowHeight = 67 * ZL_World::S();
    for (int i = 0; i < achievements().numRows(); ++i) {
        qp::Sprite* row = achievements().row(i);
        if (!row->visible()) continue;
        ++drawn;
        // A visible row may lie up to one row height outside either edge. With the list at 1000, a
        // view of 400 and rows of 67, its top must be above 1467 and its bottom below 933.
        EXPECT_LT(row->y(), list.verticalScrollPosition() + list.viewport().height + rowHeight);
        EXPECT_GT(row->y() + rowHeight, list.verticalScrollPosition() - rowHeight);
    }
    // Something must be drawn, or the checks in the loop never ran; fewer than half the rows shows
    // that the others were really left out.
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, achievements().numRows() / 2);
}

// What the device is asked to draw under a clip: each draw's rectangle on
// the output and the clip it had.
class ClipWatchingBackend final : public qtest::NullRenderBackend {
public:
    struct Draw {
        qp::Rect rect, clip;
    };
    using NullRenderBackend::NullRenderBackend;
    // Kept until the next call, so each draw is stored with the clip in force at that moment; an
    // empty value means no clip.
    void setClip(const std::optional<qp::Rect>& clip) override { m_clip = clip; }
    void drawQuad(const qp::NativeTexture*, const qp::Rect&, const qp::Point c[4], uint32_t, double, bool,
                  qp::BlendMode) override {
        record(c);
    }
    void fillQuad(const qp::Point c[4], uint32_t, double, qp::BlendMode) override { record(c); }
    std::vector<Draw> draws;

private:
    // Skips draws without a clip. The rectangle spans the smallest and largest corner values, so
    // it also encloses a turned quad.
    void record(const qp::Point c[4]) {
        if (!m_clip) return;
        double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
            y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
        }
        draws.push_back({{x0, y0, x1 - x0, y1 - y0}, *m_clip});
    }
    std::optional<qp::Rect> m_clip;
};

// True only when the rectangle is clear of the clip by at least one unit on some side. With the
// clip's top at 100, a bottom edge at 99 misses it and one at 99.5 does not, so rows on the border
// are not counted as out of sight.
bool misses(const qp::Rect& r, const qp::Rect& clip) {
    return r.right() + 1 <= clip.x || r.x - 1 >= clip.right() || r.bottom() + 1 <= clip.y || r.y - 1 >= clip.bottom();
}

// Wherever the list stands, even between two rows' places, the rows in the
// margin the frame's cull keeps around the view ask the device to draw
// nothing while they are out of sight.
TEST_F(JournalTest, RowsOutOfSightCostNoDraws) {
    achievements().show();
    auto& list = *achievements().contentList();
    list.validate();
    const double rowHeight = 67 * ZL_World::S();
    int outOfSight = 0;
    // Top, middle, a little past the middle, and bottom. The third adds 0.37 of a row, turned into
    // a fraction of the scroll range; multiplied back below it is about 24.8 units at scale 1, so
    // the view's edge cuts the rows at another height.
    for (double at : {0.0, 0.5, 0.5 + 0.37 * rowHeight / list.maxVerticalScrollPosition(), 1.0}) {
        SCOPED_TRACE(at);
        list.setVerticalScrollPosition(list.maxVerticalScrollPosition() * at);
        frame(16);
        qp::Stage& stage = m_runtime->stage();
        // Renders the same stage once more into a recorder of its own, so what is examined is a
        // full pass over the current scroll position.
        ClipWatchingBackend backend(stage.stageWidth(), stage.stageHeight());
        qp::Painter painter(backend);
        painter.setHiddenUntil(qp::Quad::coveringBackdrop(stage, stage.stageWidth(), stage.stageHeight()));
        stage.render(painter);
        // Also guards the front() below, which needs at least one recorded draw.
        ASSERT_FALSE(backend.draws.empty());
        // Takes the first clipped draw's clip as the list's view. That holds as long as nothing
        // drawn before the list sets a clip of its own.
        const qp::Rect clip = backend.draws.front().clip;
        for (int i = 0; i < achievements().numRows(); ++i) {
            qp::Sprite* row = achievements().row(i);
            if (!row->visible()) continue;
            const qp::Rect bounds = row->bounds(nullptr);
            // What remains are rows still marked visible though outside the view. No recorded draw
            // may lie within the bounds of such a row, give or take one unit.
            if (!misses(bounds, clip)) continue;
            ++outOfSight;
            for (const auto& d : backend.draws)
                EXPECT_FALSE(d.rect.x >= bounds.x - 1 && d.rect.right() <= bounds.right() + 1 &&
                             d.rect.y >= bounds.y - 1 && d.rect.bottom() <= bounds.bottom() + 1)
                    << "row " << i << " draws at y " << d.rect.y;
        }
    }
    EXPECT_GT(outOfSight, 0) << "the cut-off rows this test is about";
}

}  // namespace

namespace {

// On the narrowest and a large screen every row's texts stay inside its
// box, and the name never runs into the reward on its line; the pop-up's
// likewise stay inside the pop-up.
class AchievementTextsFit : public JournalTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Replaces the base set-up for the same reason as JournalLayout, but here both width and
    // height come from the parameter.
    void SetUp() override {
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        qtest::resetGameSingletons();
        boot(GetParam().first, GetParam().second);
    }
};

TEST_P(AchievementTextsFit, EveryRowsTextsStayInItsBox) {
    // Marks all as done, so that the "ACHIEVED" text is filled in and measured with the others.
    for (const auto& a : ZL_Status::achievements) a->achieved = true;
    achievements().show();
    for (int i = 0; i < achievements().numRows(); ++i) {
        const RowParts parts = partsOf(achievements(), i);
        SCOPED_TRACE(parts.row->name());
        // Measured in the row's own space, so neither the scroll position nor the row's place on
        // the screen enters the comparison.
        const qp::Rect box = parts.box->bounds(parts.row);
        const qp::Rect name = parts.name->bounds(parts.row), reward = parts.reward->bounds(parts.row);
        EXPECT_LT(name.x + name.width, reward.x) << parts.name->text() << " / " << parts.reward->text();
        for (qp::TextField* text : {parts.name, parts.desc, parts.achieved, parts.reward, parts.percentage}) {
            const qp::Rect r = text->bounds(parts.row);
            EXPECT_GE(r.x, box.x) << text->text();
            EXPECT_LE(r.x + r.width, box.x + box.width) << text->text();
            EXPECT_GE(r.y, box.y) << text->text();
            EXPECT_LE(r.y + r.height, box.y + box.height) << text->text();
        }
    }
    ZL_AchievementPopUpMenuBar& popUp = *ZL_Static::achievementPopUp;
    for (const auto& a : ZL_Status::achievements) {
        SCOPED_TRACE(a->id);
        // One pop-up is refilled for each achievement, and resize lays the new texts out before
        // they are measured.
        popUp.createClip(*a);
        popUp.resize();
        const qp::Rect name = popUp.nameLabel()->bounds(popUp.sprite().get());
        const qp::Rect reward = popUp.rewardLabel()->bounds(popUp.sprite().get());
        const qp::Rect desc = popUp.descLabel()->bounds(popUp.sprite().get());
        EXPECT_LT(name.x + name.width, reward.x) << a->name;
        EXPECT_LE(desc.y + desc.height, ZL_AchievementPopUpMenuBar::HEIGHT) << a->desc();
        EXPECT_LE(desc.x + desc.width, popUp.closeButton()->x()) << a->desc();
    }
}

// The two screens also differ in scale: 320 x 480 gives 1, and 720 x 1280 gives 2.25, the smaller
// of 720 / 320 and 1280 / 480.
INSTANTIATE_TEST_SUITE_P(Screens, AchievementTextsFit,
                         ::testing::Values(std::pair{320, 480}, std::pair{720, 1280}));

}  // namespace
