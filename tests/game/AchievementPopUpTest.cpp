// The achievement pop-up on the real play screen, timed by the fixture's
// manual clock: one achievement at a time, each paid in the frame it starts
// to slide in, its slides and stay, the close button, and a data reset
// dropping the rewards still queued.
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PlayScreenFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "qp/display/Image.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

constexpr int FRAME_MS = 16;

ZL_AchievementHandler& handler() { return ZL_AchievementHandler::getInstance(); }

int countSounds(const std::string& prefix) {
    int n = 0;
    if (auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()))
        for (const auto& e : s->log()) n += e.name.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

class PopUpTest : public playscreen::PlayScreenTest {
protected:
    ZL_AchievementPopUpMenuBar& popUp() { return *ZL_Static::achievementPopUp; }
    bool popUpVisible() { return popUp().sprite()->visible(); }
    double popUpY() { return popUp().sprite()->y(); }
    double parkedY() { return -popUp().sprite()->height(); }

    // An achievement of the table with the given reward, completed and queued.
    std::shared_ptr<ZL_Achievement> queue(size_t index, double gold, double diamonds = 0) {
        const std::shared_ptr<ZL_Achievement>& a = ZL_Status::achievements[index];
        a->rewardGold = gold;
        a->rewardDiamond = diamonds;
        a->achieved = true;
        handler().pendingAchievement.push_back(a);
        return a;
    }

    // Frames for `ms`, noting the name of every achievement that starts to
    // show (the pop-up going from invisible to visible) and when.
    struct Shown {
        std::string name;
        int atMs;
    };
    void run(int ms) {
        for (int t = 0; t < ms; t += FRAME_MS) {
            const bool was = popUpVisible();
            frame(FRAME_MS);
            m_now += FRAME_MS;
            if (popUpVisible() && !was) shown.push_back({popUp().nameLabel()->text(), m_now});
        }
    }
    void tapClose() {
        const qp::Rect r = popUp().closeButton()->bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
        m_now += 2 * FRAME_MS;
    }

    std::vector<Shown> shown;
    int m_now = 0;
};

// Two completed together: the first shows and pays in the next frame, the
// second once the first has slid in, stayed and slid out, 5.5 s later.
TEST_F(PopUpTest, TwoQueuedTogetherShowAndPayOneAfterTheOther) {
    const auto first = queue(0, 100);
    const auto second = queue(1, 1000);
    const double gold = ZL_Status::gold();
    run(FRAME_MS);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, first->name);
    EXPECT_EQ(ZL_Status::gold() - gold, 100) << "paid in the frame it shows";
    EXPECT_EQ(popUp().titleLabel()->text(), "ACHIEVEMENT COMPLETED");
    EXPECT_EQ(popUp().rewardLabel()->text(), "100 Gold");
    EXPECT_EQ(popUp().descLabel()->text(), first->desc());
    run(5400);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(ZL_Status::gold() - gold, 100);
    run(200);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, second->name);
    EXPECT_NEAR(shown[1].atMs - shown[0].atMs, 5500, 2 * FRAME_MS);
    EXPECT_EQ(ZL_Status::gold() - gold, 1100);
    EXPECT_TRUE(handler().pendingAchievement.empty());
}

TEST_F(PopUpTest, SlidesInStaysAndSlidesOutOnItsTimes) {
    queue(0, 10);
    run(FRAME_MS);
    EXPECT_EQ(countSounds("popup"), 1);
    EXPECT_LT(popUpY(), 0) << "starts above the screen";
    run(500);
    EXPECT_DOUBLE_EQ(popUpY(), 0);
    run(3900);
    EXPECT_DOUBLE_EQ(popUpY(), 0) << "still staying";
    run(300);
    EXPECT_LT(popUpY(), 0) << "sliding out";
    EXPECT_TRUE(popUpVisible());
    run(1000);
    EXPECT_FALSE(popUpVisible());
    EXPECT_DOUBLE_EQ(popUpY(), parkedY());
    const double s = ZL_World::S();
    EXPECT_NEAR(popUp().sprite()->x(), std::round((ZL_World::GAME_WIDTH - 320 * s) / 2), 1);
}

// Closed while it slides in: it goes up from where it is, invisible a
// second later, and no stay brings it back down.
TEST_F(PopUpTest, ClosedDuringTheSlideInGoesUpWithoutAStay) {
    queue(0, 10);
    run(FRAME_MS);
    run(200);
    const double yAtClose = popUpY();
    ASSERT_LT(yAtClose, 0);
    ASSERT_GT(yAtClose, parkedY());
    popUp().hide();
    double lastY = yAtClose;
    for (int t = 0; t < 1000; t += FRAME_MS) {
        run(FRAME_MS);
        EXPECT_LE(popUpY(), lastY);
        lastY = popUpY();
    }
    run(FRAME_MS);
    EXPECT_FALSE(popUpVisible());
    run(6000);
    EXPECT_FALSE(popUpVisible());
    EXPECT_EQ(shown.size(), 1u);
}

// The close button ends the stay; the next achievement then stays its own
// full four seconds, not cut short by the stay the first one had begun.
TEST_F(PopUpTest, AfterAnEarlyCloseTheNextStaysItsFullTime) {
    queue(0, 10);
    const auto next = queue(1, 20);
    run(FRAME_MS);
    run(1500);
    ASSERT_DOUBLE_EQ(popUpY(), 0);
    tapClose();
    run(1100);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, next->name);
    run(4300);
    EXPECT_TRUE(popUpVisible());
    EXPECT_DOUBLE_EQ(popUpY(), 0) << "still staying 4.3 s after it came";
}

// The creation's hide is a silent slide of the invisible pop-up; the first
// queued achievement shows at once and is not sent away by that slide's end.
// A hide while hidden (the back key) is the same.
TEST_F(PopUpTest, AnAchievementShowsAtOnceDuringTheSilentSlideOfAHiddenPopUp) {
    for (const char* when : {"after creation", "after a hide while hidden"}) {
        SCOPED_TRACE(when);
        if (auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current())) s->clearLog();
        if (std::string(when) != "after creation") {
            popUp().hide();
            run(FRAME_MS);
            EXPECT_FALSE(popUpVisible());
            EXPECT_EQ(countSounds(""), 0) << "no sound while hidden";
        }
        shown.clear();
        queue(0, 10);
        run(FRAME_MS);
        ASSERT_EQ(shown.size(), 1u);
        run(1200);
        EXPECT_TRUE(popUpVisible());
        EXPECT_DOUBLE_EQ(popUpY(), 0);
        run(5000);
        ASSERT_FALSE(popUpVisible());
    }
}

// A diamond reward counts as diamonds collected, so it can complete a
// diamond-collecting achievement, which then shows after the current one.
TEST_F(PopUpTest, ADiamondRewardCanCompleteADiamondGoal) {
    size_t goal = ZL_Status::achievements.size();
    for (size_t i = 0; i < ZL_Status::achievements.size() && goal == ZL_Status::achievements.size(); ++i)
        if (ZL_Status::achievements[i]->collectDiamond > 0) goal = i;
    ASSERT_LT(goal, ZL_Status::achievements.size());
    const std::shared_ptr<ZL_Achievement>& collector = ZL_Status::achievements[goal];
    collector->achieved = false;
    ZL_Status::diamondCollected = collector->collectDiamond - 1;
    const auto giver = queue(goal == 0 ? 1 : 0, 0, 5);
    run(FRAME_MS);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, giver->name);
    run(FRAME_MS);
    EXPECT_TRUE(collector->achieved);
    ASSERT_EQ(handler().pendingAchievement.size(), 1u);
    EXPECT_EQ(handler().pendingAchievement.front(), collector);
    run(5600);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, collector->name);
}

TEST_F(PopUpTest, AMissingIconShowsNoPictureAndTheTextsStillLayOut) {
    const auto a = queue(0, 10);
    a->textureName = "noSuchAchievementPicture";
    run(FRAME_MS);
    ASSERT_TRUE(popUpVisible());
    ASSERT_NE(popUp().icon(), nullptr);
    EXPECT_EQ(popUp().icon()->texture(), nullptr);
    EXPECT_DOUBLE_EQ(popUp().nameLabel()->x(), 8);
    EXPECT_EQ(popUp().nameLabel()->text(), a->name);
}

// A confirmed reset empties the queue in memory and in the save: neither
// queued reward is paid into the fresh game, and one earned anew pays once.
TEST_F(PopUpTest, AResetDropsTheQueuedRewards) {
    ZL_Status::tutorialCounter = 5;
    // Busy with a third one, so the two stay queued.
    popUp().showPopUp(ZL_Status::achievements[2]);
    size_t tapGoal = ZL_Status::achievements.size();
    for (size_t i = 3; i < ZL_Status::achievements.size() && tapGoal == ZL_Status::achievements.size(); ++i)
        if (ZL_Status::achievements[i]->clickTime > 0) tapGoal = i;
    ASSERT_LT(tapGoal, ZL_Status::achievements.size());
    const auto earnedAgain = queue(tapGoal, 777);
    const auto dropped = queue(0, 888);
    ASSERT_EQ(handler().pendingAchievement.size(), 2u);

    ZL_Static::warningTextMenuBar->showWarning("Sure?", "resetData", "", "YES", "CANCEL");
    run(FRAME_MS);
    const qp::Rect ok = ZL_Static::warningTextMenuBar->okButton()->bounds(nullptr);
    tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
    EXPECT_TRUE(handler().pendingAchievement.empty());
    EXPECT_FALSE(earnedAgain->achieved);
    EXPECT_EQ(ZL_Status::gold(), 0);

    shown.clear();
    run(12000);
    for (const Shown& s : shown) {
        EXPECT_NE(s.name, earnedAgain->name);
        EXPECT_NE(s.name, dropped->name);
    }
    // Both stores were written without the queue.
    ZL_Status::closeStores();
    for (const std::string& store : {ZL_Status::MAIN_STORE, ZL_Status::BACKUP_STORE}) {
        std::ifstream in(m_dataDir + "/stores/" + store + ".json");
        ASSERT_TRUE(in) << store;
        const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
        const nlohmann::json pending = saved["allData"]["achievement"]["pendingAchievements"];
        EXPECT_TRUE(pending.is_array() && pending.empty()) << store << ": " << pending.dump();
    }

    shown.clear();
    ZL_Status::clickTime = earnedAgain->clickTime;
    run(12000);
    int times = 0;
    for (const Shown& s : shown) times += s.name == earnedAgain->name;
    EXPECT_EQ(times, 1);
}

}  // namespace
