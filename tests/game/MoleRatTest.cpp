// The bonus mole rat on the play screen: when it comes and goes, its path
// in the band, its holes, the hold that opens its sack and the bonus
// pop-up, its fade while a bonus runs, and its ride on the ground's rise.
// A fake pop-up stands for the real one: it counts its openings and marks
// the bonus as active, as the real roll does.
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "qp/image/Bitmap.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_util/ZL_CustomClip.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/display/Image.h"
#include "qp/display/Shape.h"
#include "qp/display/TextField.h"
#include "support/Golden.h"

namespace {

class FakeBonusPopUp : public ZL_BonusMenuBar {
public:
    using ZL_BonusMenuBar::ZL_BonusMenuBar;
    void showAnimate() override {
        ++opened;
        ZL_Status::bonusActive = true;
    }
    int opened = 0;
};

class MoleRat : public playscreen::PlayScreenTest {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        boot(screenWidth(), screenHeight());
        ZL_Status::bonusActive = false;
        ZL_Status::tutorialCounter = 100;
        m_popUp = ZL_MenuBar::create<FakeBonusPopUp>(ZL_Static::layerMenuBar, play());
        ZL_Static::bonusMenuBar = m_popUp;
    }
    void TearDown() override {
        ZL_Static::bonusMenuBar.reset();
        ZL_Status::bonusActive = false;
        playscreen::PlayScreenTest::TearDown();
    }
    virtual int screenWidth() const { return 360; }
    virtual int screenHeight() const { return 640; }

    ZL_MoleRat& rat() { return *play()->moleRat(); }
    ZL_CustomClip& clip() { return *ZL_MoleRat::clip(); }

    // Frames of `ms` until the rat is out, at most `limit` ms; the time it took.
    int untilOut(int ms = 100, int limit = 60000) {
        int t = 0;
        while (rat().moleHide() && t < limit) {
            frame(ms);
            t += ms;
        }
        return t;
    }
    // Out, then on until the rat stands well inside the screen.
    void outAndOnScreen() {
        untilOut();
        ASSERT_FALSE(rat().moleHide());
        for (int i = 0; i < 400 && (clip().x() < 60 || clip().x() > ZL_World::GAME_WIDTH - 60); ++i) frame(16);
        ASSERT_GT(clip().x(), 40);
        ASSERT_LT(clip().x(), ZL_World::GAME_WIDTH - 40);
    }
    void touch(qp::TouchPhase phase, double x, double y) {
        m_runtime->injectTouch(1, static_cast<int>(phase), x, y);
    }
    void press() { touch(qp::TouchPhase::Began, clip().x(), clip().y()); }
    void release() { touch(qp::TouchPhase::Ended, clip().x(), clip().y()); }

    std::shared_ptr<FakeBonusPopUp> m_popUp;
};

class MoleRatOnTheSmallestScreen : public MoleRat {
protected:
    int screenWidth() const override { return 320; }
    int screenHeight() const override { return 480; }
};

TEST_F(MoleRat, ComesOnlyAfterStepThreeAndFifteenSecondsOfEligiblePlay) {
    ZL_Status::tutorialCounter = 3;
    for (int i = 0; i < 900; ++i) frame(100);
    EXPECT_TRUE(rat().moleHide()) << "no rat at tutorial step 3, however long the play";
    EXPECT_FALSE(ZL_MoleRat::isShowing());
    EXPECT_EQ(rat().moleTimerCounter(), 0);

    ZL_Status::tutorialCounter = 4;
    frames(149, 100);
    EXPECT_TRUE(rat().moleHide()) << "out after 14900 ms";
    frame(100);
    EXPECT_FALSE(rat().moleHide()) << "not out after 15000 ms";
    EXPECT_TRUE(ZL_MoleRat::isShowing());
    EXPECT_DOUBLE_EQ(clip().alpha(), 1);
    // Its next wait is drawn as it comes out: a whole 20000 up to 50000 ms.
    EXPECT_GE(rat().moleTimer(), 20000);
    EXPECT_LT(rat().moleTimer(), 50000);
}

TEST_F(MoleRat, StaysAwayWhileAnythingHoldsItBack) {
    struct Case {
        const char* why;
        int32_t tutorial;
        bool popUp;
        bool bonusActive;
    } cases[] = {
        {"tutorial step 0", 0, true, false},
        {"a bonus open or running", 100, true, true},
        {"no pop-up to open", 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ZL_Status::tutorialCounter = c.tutorial;
        ZL_Status::bonusActive = c.bonusActive;
        if (c.popUp)
            ZL_Static::bonusMenuBar = m_popUp;
        else
            ZL_Static::bonusMenuBar.reset();
        for (int i = 0; i < 600; ++i) frame(100);
        EXPECT_TRUE(rat().moleHide());
        EXPECT_FALSE(ZL_MoleRat::isShowing());
    }
}

TEST_F(MoleRatOnTheSmallestScreen, KeepsToItsBandAtFiftyPixelsASecondLeavingAHoleEveryTwelve) {
    EXPECT_DOUBLE_EQ(ZL_World::S(), 1);
    EXPECT_DOUBLE_EQ(rat().minY(), 300);
    EXPECT_DOUBLE_EQ(rat().maxY(), 400);
    untilOut(40);
    ASSERT_FALSE(rat().moleHide());
    // The first crossing the player sees goes left to right, mirrored.
    EXPECT_EQ(rat().direction(), 0);
    EXPECT_LT(clip().scaleX(), 0);
    EXPECT_LT(clip().x(), 0);

    // 40 ms frames: 2 px a frame, a hole every 6 frames.
    int frameNo = 0;
    std::vector<int> holeFrames;
    const ZL_CustomImage* lastHole = nullptr;
    while (!rat().arrived() && frameNo < 1000) {
        const double x0 = clip().x(), y0 = clip().y();
        frame(40);
        ++frameNo;
        const double y = clip().y();
        ASSERT_GE(y, 300);
        ASSERT_LE(y, 400);
        // A frame that clamped the rat to an edge moved it less.
        const bool clamped = y == 300 || y == 400;
        if (!clamped && !rat().arrived()) {
            EXPECT_NEAR(std::hypot(clip().x() - x0, y - y0), 2, 1e-9) << "frame " << frameNo;
        }
        if (!rat().holes().empty() && rat().holes().back().get() != lastHole) {
            lastHole = rat().holes().back().get();
            holeFrames.push_back(frameNo);
            // 12 px ahead of the rat along its heading, at the screen scale.
            if (!clamped) {
                EXPECT_NEAR(std::hypot(lastHole->x() - clip().x(), lastHole->y() - clip().y()), 12, 1e-9);
            }
            EXPECT_DOUBLE_EQ(lastHole->scaleX(), 1);
        }
    }
    ASSERT_GT(holeFrames.size(), 20u);
    for (size_t i = 1; i < holeFrames.size(); ++i) EXPECT_EQ(holeFrames[i] - holeFrames[i - 1], 6) << i;
    EXPECT_TRUE(rat().arrived()) << "the crossing did not end";
    EXPECT_GT(clip().x(), ZL_World::GAME_WIDTH);
}

TEST_F(MoleRat, LeavesEachBandEdgeAtExactlyThirtyDegreesInBothDirections) {
    outAndOnScreen();
    struct Case {
        int direction;
        bool top;
        double rotation;
    } cases[] = {
        {0, true, 30}, {0, false, -30}, {1, true, -30}, {1, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << (c.top ? " top" : " bottom"));
        if (rat().direction() != c.direction) rat().reset();
        ASSERT_EQ(rat().direction(), c.direction);
        clip().setX(ZL_World::GAME_WIDTH / 2);
        // Whatever small turns came before.
        clip().setRotation(c.top ? 17.25 : -8.5);
        clip().setY(c.top ? rat().minY() - 3 : rat().maxY() + 3);
        frame(16);
        EXPECT_EQ(clip().rotation(), c.rotation);
        EXPECT_DOUBLE_EQ(clip().y(), c.top ? rat().minY() : rat().maxY());
        ZL_Vec2 heading(c.direction == 0 ? 1 : -1, 0);
        heading.rotate(c.rotation);
        EXPECT_DOUBLE_EQ(rat().dirVector().x, heading.x);
        EXPECT_DOUBLE_EQ(rat().dirVector().y, heading.y);
        // Into the band: down from the top, up from the bottom.
        EXPECT_EQ(rat().dirVector().y > 0, c.top);
        EXPECT_GE(rat().actionDelay(), 200);
        EXPECT_LT(rat().actionDelay(), 400);
    }
}

TEST_F(MoleRat, AnUncaughtRatKeepsCrossingFromAlternateSidesAndNeverHides) {
    untilOut();
    std::vector<int> directions{rat().direction()};
    for (int i = 0; i < 60 * 60 && directions.size() < 5; ++i) {
        const bool arrived = rat().arrived();
        frame(16);
        ASSERT_FALSE(rat().moleHide());
        if (arrived) {
            directions.push_back(rat().direction());
            // It enters at once, from just beyond the edge it goes away from.
            if (rat().direction() == 0) {
                EXPECT_LT(clip().x(), 0);
            } else {
                EXPECT_GT(clip().x(), ZL_World::GAME_WIDTH);
            }
        }
    }
    ASSERT_EQ(directions.size(), 5u);
    for (size_t i = 0; i < directions.size(); ++i) EXPECT_EQ(directions[i], static_cast<int>(i % 2)) << i;
}

TEST_F(MoleRat, LettingGoJustBeforeTheSackOpensLosesTheHold) {
    outAndOnScreen();
    press();
    frames(14, 100);
    frame(99);
    EXPECT_TRUE(rat().moleTouched());
    EXPECT_EQ(rat().moleTouchedCounter(), 1499);
    EXPECT_EQ(rat().lastProgress(), 99);
    release();
    frame(16);
    EXPECT_EQ(m_popUp->opened, 0);
    EXPECT_FALSE(rat().moleTouched());
    EXPECT_EQ(rat().moleTouchedCounter(), 0);
    EXPECT_FALSE(rat().bagOpen()->visible());
    EXPECT_FALSE(rat().bagClosed()->visible());
    EXPECT_FALSE(rat().holdLabel()->visible());

    // The next hold counts from 0 again.
    press();
    frames(14, 100);
    frame(99);
    EXPECT_EQ(m_popUp->opened, 0);
    frame(1);
    EXPECT_EQ(m_popUp->opened, 1);
    EXPECT_TRUE(ZL_Status::bonusActive);
}

TEST_F(MoleRat, AHoldShowsHoldOverTheTouchAndTheOpenSackLeavesOffTheTop) {
    outAndOnScreen();
    const double s = ZL_World::S();
    const double x = clip().x(), y = clip().y();
    const qp::Sprite& bag = *rat().bagSprite();
    const double width = bag.width();
    press();
    frame(16);
    EXPECT_NEAR(bag.x(), x - width / 2, 1e-9) << "the bag is centred on the touch";
    EXPECT_NEAR(bag.y(), y - 130 * s, 1e-9);
    EXPECT_DOUBLE_EQ(bag.scaleX(), 2 * s);
    EXPECT_TRUE(rat().bagClosed()->visible());
    EXPECT_TRUE(rat().pie()->visible());
    ASSERT_TRUE(rat().holdLabel()->visible());
    EXPECT_EQ(rat().holdLabel()->text(), "HOLD");
    EXPECT_EQ(rat().holdLabel()->format(), ZL_Static::bitmapFontRedFormat);
    EXPECT_NEAR(rat().holdLabel()->y(), rat().bagClosed()->height(), 1e-9);

    // The pie is redrawn only when the whole percentage changes: 5 ms
    // frames reach a new percent every third frame or so.
    int redraws = 0;
    for (int i = 0; i < 60; ++i) {
        const uint64_t before = rat().pie()->graphics().version();
        const int32_t percent = rat().lastProgress();
        frame(5);
        if (rat().pie()->graphics().version() != before) {
            ++redraws;
            EXPECT_NE(rat().lastProgress(), percent);
        }
    }
    EXPECT_EQ(redraws, rat().lastProgress() - 1);
    frames(30, 50);
    ASSERT_EQ(m_popUp->opened, 1);
    EXPECT_TRUE(rat().bagOpen()->visible());
    EXPECT_FALSE(rat().bagClosed()->visible());
    EXPECT_FALSE(rat().holdLabel()->visible());
    release();
    // Shown a second, then it slides off the top in half a second and comes
    // back to its resting place hidden.
    frames(19, 50);
    EXPECT_TRUE(rat().bagOpen()->visible());
    frames(12, 50);
    EXPECT_FALSE(rat().bagOpen()->visible());
    EXPECT_NEAR(bag.y(), 100 * s, 1e-9);
}

TEST_F(MoleRat, ItStandsStillWhileHeldEvenWithTheFingerOffIt) {
    outAndOnScreen();
    const double x = clip().x(), y = clip().y();
    press();
    frame(16);
    touch(qp::TouchPhase::Moved, 10, 10);
    frames(40, 16);
    EXPECT_TRUE(rat().moleTouched());
    EXPECT_EQ(clip().x(), x);
    EXPECT_EQ(clip().y(), y);
    touch(qp::TouchPhase::Ended, 10, 10);
    frame(16);
    EXPECT_FALSE(rat().moleTouched());
    EXPECT_NE(clip().x(), x) << "it walks on once let go";
}

TEST_F(MoleRat, ItFadesWhileTheBonusRunsAndComesBackTheDrawnWaitAfterItEnds) {
    outAndOnScreen();
    press();
    frames(16, 100);
    release();
    ASSERT_EQ(m_popUp->opened, 1);
    const int direction = rat().direction();
    frame(100);
    EXPECT_TRUE(rat().moleHide());
    EXPECT_GT(clip().alpha(), 0);
    EXPECT_LT(clip().alpha(), 1);
    frames(20, 100);
    EXPECT_EQ(clip().alpha(), 0);
    EXPECT_FALSE(ZL_MoleRat::isShowing());
    EXPECT_DOUBLE_EQ(clip().x(), -clip().width()) << "parked off the left edge";

    // However long the bonus lasts.
    frames(600, 100);
    EXPECT_TRUE(rat().moleHide());
    EXPECT_EQ(rat().moleTimerCounter(), 0);

    // The banner ends it; the wait drawn at the last coming out runs.
    ZL_Status::bonusActive = false;
    const int32_t wait = rat().moleTimer();
    frames(wait / 100 - 1, 100);
    frame(wait % 100 + 99);
    EXPECT_TRUE(rat().moleHide());
    frame(1);
    EXPECT_FALSE(rat().moleHide());
    EXPECT_TRUE(ZL_MoleRat::isShowing());
    EXPECT_NE(rat().direction(), direction) << "from the other side";
}

TEST_F(MoleRatOnTheSmallestScreen, HolesFadeOverFiveSecondsAndGoBackToThePool) {
    untilOut(40);
    // Six 40 ms frames a hole; the first hole's age is known from then on.
    while (rat().holes().empty()) frame(40);
    const std::shared_ptr<ZL_CustomImage> first = rat().holes().front();
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_EQ(first->parent(), rat().holeSprite().get());
    EXPECT_EQ(first->object.value<int32_t>("lifeTime"), 5000);
    frames(25, 40);
    EXPECT_DOUBLE_EQ(first->alpha(), 1 - 1000.0 / 5000);
    EXPECT_EQ(first->object.value<int32_t>("lifeTimeCounter"), 1000);
    EXPECT_EQ(ZL_ObjectPooler::numBlackHoles(), 0u);
    frames(99, 40);
    EXPECT_EQ(rat().holes().front(), first);
    frame(40);
    EXPECT_NE(rat().holes().front(), first) << "gone at 5000 ms";
    EXPECT_FALSE(first->visible()) << "off the display";
    EXPECT_EQ(ZL_ObjectPooler::numBlackHoles(), 1u);
    // The next hole is the pooled one, fresh.
    while (ZL_ObjectPooler::numBlackHoles() == 1) frame(40);
    EXPECT_EQ(rat().holes().back(), first);
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(first->parent(), rat().holeSprite().get());
    EXPECT_EQ(rat().holeSprite()->childAt(rat().holeSprite()->numChildren() - 1), first.get())
        << "drawn above the older holes";
    EXPECT_EQ(first->object.value<int32_t>("lifeTimeCounter"), 0);
}

TEST_F(MoleRat, TheRiseTakesTheRatAndItsHolesUpButNotTheBand) {
    outAndOnScreen();
    // Held, so only the ground moves it.
    press();
    frame(16);
    ASSERT_FALSE(rat().holes().empty());
    std::vector<double> holeYs;
    for (const auto& hole : rat().holes()) holeYs.push_back(hole->y());
    const double y = clip().y(), minY = rat().minY(), maxY = rat().maxY();
    ZL_Status::hp = 0;
    bool rose = false;
    for (int i = 0; i < 60 && (!rose || play()->groundIsGoingUp() || play()->groundIsGoingDown()); ++i) {
        frame(16);
        rose = rose || play()->groundIsGoingUp();
    }
    ASSERT_TRUE(rose);
    ASSERT_FALSE(play()->groundIsGoingUp());
    ASSERT_EQ(m_popUp->opened, 0) << "the hold must outlast the rise";
    const double rise = 64 * ZL_World::S();
    EXPECT_NEAR(clip().y(), y - rise, 1e-9);
    ASSERT_EQ(rat().holes().size(), holeYs.size());
    for (size_t i = 0; i < holeYs.size(); ++i) EXPECT_NEAR(rat().holes()[i]->y(), holeYs[i] - rise, 1e-9) << i;
    EXPECT_EQ(rat().minY(), minY);
    EXPECT_EQ(rat().maxY(), maxY);

    rat().moveHoles(7);
    for (size_t i = 0; i < holeYs.size(); ++i) EXPECT_NEAR(rat().holes()[i]->y(), holeYs[i] - rise + 7, 1e-9) << i;
}

TEST_F(MoleRat, ItsHelpCardComesPastLayerFourOnlyWhileTheRatShows) {
    ZL_Status::showTutorialImages = true;
    // In the order a game meets them.
    enum class Before { Nothing, ComeOut, FadeOut };
    struct Step {
        const char* when;
        double layer;
        bool card;
        Before before;
    } steps[] = {
        {"layer 5, the rat away before its first crossing", 5, false, Before::Nothing},
        {"layer 4, the rat out", 4, false, Before::ComeOut},
        {"layer 5, the rat out", 5, true, Before::Nothing},
        {"layer 5, the rat faded out during a bonus", 5, false, Before::FadeOut},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        ZL_Static::helpTutorialArray.clear();
        if (step.before == Before::ComeOut) untilOut();
        if (step.before == Before::FadeOut) {
            ZL_Status::bonusActive = true;
            frames(25, 100);
        }
        ZL_Status::hpCounter = step.layer;
        play()->breakCycle().checkCreateTreasure();
        EXPECT_EQ(ZL_Static::isHelpShown(ZL_Static::HELP_BONUSMOLE), step.card);
    }
}

TEST_F(MoleRat, ANewPlayScreenTakesTheSameRatBackToItsFirstWait) {
    outAndOnScreen();
    ZL_CustomClip* const first = &clip();
    enterPlay();
    ZL_Status::tutorialCounter = 100;
    m_popUp = ZL_MenuBar::create<FakeBonusPopUp>(ZL_Static::layerMenuBar, play());
    ZL_Static::bonusMenuBar = m_popUp;
    EXPECT_EQ(&clip(), first) << "one rat for every mole rat";
    EXPECT_EQ(clip().parent(), play()->foregroundLayer().get());
    EXPECT_FALSE(ZL_MoleRat::isShowing());
    EXPECT_EQ(rat().moleTimer(), 15000);
    EXPECT_EQ(untilOut(), 15000);
    // Held once, it opens once: the old play screen's rat hears nothing.
    for (int i = 0; i < 400 && (clip().x() < 60 || clip().x() > ZL_World::GAME_WIDTH - 60); ++i) frame(16);
    press();
    frames(16, 100);
    release();
    frame(16);
    EXPECT_EQ(m_popUp->opened, 1);
}

// The rat as a player sees it: crossing with its holes behind it, held with
// its sack and a third of the pie, and the sack opened.
TEST_F(MoleRat, Pictures) {
    outAndOnScreen();
    frames(60);
    qp::Bitmap crossing;
    ASSERT_TRUE(m_runtime->screenshot(crossing));
    crossing.savePng(qtest::testOutputDir() + "/mole_rat_crossing.png");
    press();
    frames(30, 16);
    qp::Bitmap held;
    ASSERT_TRUE(m_runtime->screenshot(held));
    held.savePng(qtest::testOutputDir() + "/mole_rat_held.png");
    frames(70, 16);
    release();
    frame(16);
    ASSERT_EQ(m_popUp->opened, 1);
    qp::Bitmap opened;
    ASSERT_TRUE(m_runtime->screenshot(opened));
    opened.savePng(qtest::testOutputDir() + "/mole_rat_opened.png");
}

}  // namespace
