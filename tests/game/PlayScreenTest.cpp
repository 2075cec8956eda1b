/*
 * Drives the booted play screen frame by frame on the hand-moved clock and checks what digging,
 * breaking, saving, the bar buttons, the slots and the tutorial leave behind. Most tests write the
 * static status directly, for example setting the density to 0, then run frames so that the screen
 * reacts, and read the result back from the status, the display tree or a recording fake service.
 * A break runs through descent, rise and explosions, so the tests wait on those flags with a frame
 * limit, which makes a stuck cycle fail instead of hang. The statics outlive a single step, so a
 * value must be set before the frame that should see it, and loops over rows reset what the
 * previous row changed.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_ground/ZL_Ground.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Sound.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/services/CloudBackendService.h"
#include "qp/ui/Button.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/display/TextField.h"
#include "qp/image/Bitmap.h"
#include "support/Golden.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/storage/DataDir.h"
#include "qp/services/RewardedAdService.h"
#include "qp/storage/LocalStore.h"

namespace {

using playscreen::PlayScreenTest;

// Counts what the game asks of the advertisement network; every success
// advertisement is ready at once.
class CountingAds final : public qp::services::RewardedAdService {
public:
    // The channel is dropped and loading does nothing, so this fake sends no notices back. A test
    // that needs an advertisement to be available has to set isSuccessAdAvailable itself.
    void setNoticeChannel(std::shared_ptr<qp::EventDispatcher>) override {}
    void loadAd(qp::services::AdKind, std::vector<std::string>) override {}
    void showAd(qp::services::AdKind kind, const std::string&, const std::string&) override {
        if (kind == qp::services::AdKind::Success) ++successShows;
    }
    int successShows = 0;
};

// Whether a visible text field under `root` (itself included) shows `text`.
bool showsText(const qp::DisplayObject& root, const std::string& text) {
    // A hidden object ends the search for its whole subtree, so a text inside a closed dialog
    // doesn't count even when its own visible flag is still set. The parents above the root are
    // not looked at.
    if (!root.visible()) return false;
    if (auto* t = dynamic_cast<const qp::TextField*>(&root); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const qp::DisplayObjectContainer*>(&root))
        for (const auto& child : c->children())
            if (showsText(*child, text)) return true;
    return false;
}

// Null when no sound system is running or when it is another kind, so callers test the pointer
// first; countSounds then reports 0.
qp::VirtualSoundSystem* virtualSound() { return dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()); }

// Counts log entries whose name begins with the prefix: rfind with position 0 can match only at
// the start. The log keeps growing until clearLog, so clear it before the action to be measured.
int countSounds(const std::string& prefix) {
    int n = 0;
    if (auto* s = virtualSound())
        for (const auto& e : s->log()) n += e.name.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace

namespace {

using Cycle = playscreen::PlayScreenTest;

TEST_F(Cycle, TheFirstLayerPaysSeventyAndThreeBreaksTakeAtMostSeventyFiveTaps) {
    // With one damage per click and the counter at 0, the number of taps measures the density dug.
    // A different start would make the limits below meaningless.
    ASSERT_EQ(ZL_Status::dpc, 1);
    ASSERT_EQ(ZL_Status::hpCounter, 0);
    const double goldBefore = ZL_Status::gold();
    int taps = 0;
    bool firstPaid = false;
    while (ZL_Status::hpCounter < 3 && taps < 200) {
        // Taps are sent only while a layer stands. During a break only frames pass, and the first
        // of them that sees the explosions checks the gold: 20 + 50 = 70. The flag keeps that
        // check to the first break, since later ones add more gold to the same difference.
        if (play()->groundIsGoingDown() || play()->groundIsGoingUp() || ZL_Status::hp <= 0) {
            frame(16);
            if (!firstPaid && play()->isExploding()) {
                EXPECT_EQ(ZL_Status::gold() - goldBefore, 70) << "20 gold per layer and the first layer's 50";
                firstPaid = true;
            }
            continue;
        }
        tap(groundX(), groundY());
        ++taps;
    }
    EXPECT_TRUE(firstPaid);
    EXPECT_EQ(ZL_Status::hpCounter, 3);
    EXPECT_LE(taps, 75);
    // No tap was lost or counted twice on the way, although each one spans two frames.
    EXPECT_EQ(ZL_Status::clickTime, taps);
    EXPECT_EQ(ZL_Status::tutorialCounter, 1) << "the first break ends tutorial step 0";
}

struct RewardRow {
    double layer;  // the counter of the layer that starts when the rise ends
    // A value of -1 in both fields means that the find is rolled at random, so the test accepts
    // either allowed outcome instead of one fixed count.
    int gems, chests;
    double dereveviBanked;
    bool adOffered;
};

TEST_F(Cycle, TheRiseStartsTheNextLayerWithItsFindsDereveviAndAd) {
    const RewardRow rows[] = {
        {2, 1, 0, 0, false}, {3, 0, 1, 0, false}, {4, 0, 1, 0, false}, {5, 0, 0, 0, false},
        {20, 0, 0, 0, true}, {40, 0, 0, 1, true}, {60, -1, -1, 0, true}, {120, -1, -1, 1, true},
    };
    auto ads = std::make_shared<CountingAds>();
    // The fake goes in before the manager is reset and initialised, so init already runs against
    // it.
    qp::services::RewardedAdService::install(ads);
    ZL_RewardAds::reset();
    ZL_RewardAds::getInstance().init();
    for (const RewardRow& row : rows) {
        SCOPED_TRACE("layer " + std::to_string(static_cast<int>(row.layer)));
        ZL_Status::clickTime = 1;
        // The counter starts one below the row's layer because the cycle itself adds the one: for
        // the row of layer 20 it is set to 19 and must read 20 once the ground has stopped.
        ZL_Status::hpCounter = row.layer - 1;
        ZL_Status::foundItems.clear();
        const double stored = ZL_Status::storedDerevevi;
        // Set again for each row, because the fake never announces a new advertisement and an
        // offer made for an earlier row may have used this one up.
        ZL_RewardAds::getInstance().isSuccessAdAvailable = true;
        ads->successShows = 0;
        ZL_Status::hp = 0;
        frame(16);
        ASSERT_TRUE(play()->isExploding());
        for (int i = 0; i < 400 && (play()->groundIsGoingDown() || play()->groundIsGoingUp()); ++i) frame(16);
        EXPECT_EQ(ZL_Status::hpCounter, row.layer);
        int gems = 0, chests = 0;
        // A find without an okParameter is a chest and adds 1 to the chests; otherwise the
        // parameter is the number of diamonds. A find with "2" therefore adds 2 to gems, and one
        // with an empty text adds 1 to chests.
        for (const auto& item : ZL_Status::foundItems) (item.okParameter.empty() ? chests : gems) += item.okParameter.empty() ? 1 : std::stoi(item.okParameter);
        if (row.gems >= 0) {
            EXPECT_EQ(gems, row.gems);
            EXPECT_EQ(chests, row.chests);
        } else {
            EXPECT_TRUE((chests == 1 && gems == 0) || (chests == 0 && (gems == 1 || gems == 2)))
                << "the 15-layer roll finds one chest or 1 to 2 diamonds";
        }
        EXPECT_EQ(ZL_Status::storedDerevevi - stored, row.dereveviBanked);
        EXPECT_EQ(ads->successShows, row.adOffered ? 1 : 0);
        // The explosions can outlast the moving ground. Without this wait the next row's
        // isExploding check could be met by this row's explosions rather than by its own break.
        for (int i = 0; i < 200 && play()->isExploding(); ++i) frame(16);
    }
    // Manager and service are static, so both are put back; otherwise a later test would still
    // talk to this counter.
    ZL_RewardAds::reset();
    qp::services::RewardedAdService::install(nullptr);
}

TEST_F(Cycle, ABreakWaitsForTheRiseAndAHitDuringItKeepsEveryLayer) {
    for (bool duringRise : {false, true}) {
        SCOPED_TRACE(duringRise ? "hit during the rise" : "hit during the descent");
        // The first pass leaves this loop at once. The second starts while the held break of the
        // first is still running and has to let it finish, or its own break could not begin.
        for (int i = 0; i < 400 && (play()->isExploding() || play()->groundIsGoingDown() || play()->groundIsGoingUp());
             ++i)
            frame(16);
        ZL_Status::clickTime = 1;
        ZL_Status::dpc = 1;
        ZL_Status::hp = 0;
        frame(16);
        ASSERT_TRUE(play()->groundIsGoingDown());
        const double layer = ZL_Status::hpCounter;
        // Nothing breaks a second time while the ground moves, even with the
        // explosions gone.
        for (int i = 0; i < 5; ++i) {
            ZL_Status::hp = 0;
            frame(16);
        }
        EXPECT_EQ(ZL_Status::hpCounter, layer);
        if (duringRise) {
            for (int i = 0; i < 100 && !play()->groundIsGoingUp(); ++i) frame(16);
            ASSERT_TRUE(play()->groundIsGoingUp());
        }

        // A hit of several full layers while the ground moves.
        const int rebuilds = play()->groundRebuilds();
        // The hit is worth 50 full densities and lands while the ground moves. The layer counter
        // moves on at once, but the grid is not rebuilt yet: that waits for the end of the rise,
        // so the picture never changes under the animation.
        ZL_Status::dpc = ZL_Status::hpMax * 50;
        tap(groundX(), groundY());
        const double afterRun = ZL_Status::hpCounter;
        EXPECT_GT(afterRun, layer);
        EXPECT_EQ(play()->groundRebuilds(), rebuilds) << "no rebuild under a moving ground";
        ZL_Status::dpc = 1;
        for (int i = 0; i < 400 && (play()->groundIsGoingDown() || play()->groundIsGoingUp()); ++i) frame(16);
        // The run's last layer is the one that breaks next: no layer is
        // skipped at the end of the rise, none is counted twice.
        EXPECT_EQ(ZL_Status::hpCounter, afterRun);
        EXPECT_EQ(ZL_Status::hp, 0);
        EXPECT_EQ(play()->groundRebuilds(), rebuilds + 1) << "one rebuild, when the rise has ended";
        // Read after the rise and before the held break starts, so the difference below holds just
        // that one payment of gpd and none of the gold the run itself earned.
        const double goldBefore = ZL_Status::gold();
        for (int i = 0; i < 200 && !play()->groundIsGoingDown(); ++i) frame(16);
        EXPECT_TRUE(play()->groundIsGoingDown()) << "the held break came after the rise";
        EXPECT_DOUBLE_EQ(ZL_Status::gold() - goldBefore, ZL_Status::gpd) << "the run's last layer pays once";
    }
}

TEST_F(Cycle, AHitAboveTheFullDensityBreaksSeveralLayersWithOneRebuild) {
    ZL_Status::clickTime = 1;
    ZL_Status::calculateNewHp();
    const double start = ZL_Status::hpCounter;
    const int rebuilds = play()->groundRebuilds();
    // Enough for a handful of layers.
    ZL_Status::dpc = ZL_Status::hpMax * 12;
    const double goldBefore = ZL_Status::gold();
    tap(groundX(), groundY());
    const double broken = ZL_Status::hpCounter - start;
    // How many layers fall depends on how the density grows with depth, so only a minimum is asked
    // for here; exact results are checked by the table of runs below.
    EXPECT_GE(broken, 1);
    EXPECT_EQ(play()->groundRebuilds(), rebuilds + 1) << "one rebuild for the whole run";
    EXPECT_EQ(play()->totalDamage(), 0);
    // The break that follows pays the last layer's gold again and shows it.
    const double runGold = ZL_Status::gold() - goldBefore;
    EXPECT_GT(runGold, 0);
    EXPECT_TRUE(play()->isExploding());
    EXPECT_NEAR(ZL_Status::gold() - goldBefore - runGold, 0, 1e-9);
    EXPECT_DOUBLE_EQ(play()->totalReceivedGold() + ZL_Status::gpd, runGold)
        << "the run's gold, then the last layer's gold once more at its break";
}

TEST_F(Cycle, ARunStopsAtFiveThousandPassesAndShowsItsGoldAtTheNextBreak) {
    ZL_Status::clickTime = 1;
    const double start = ZL_Status::hpCounter;
    // Called directly instead of through a tap, so no frame runs between the run and the checks.
    // The damage is far beyond what the layers can absorb, so the pass limit is what ends the run,
    // and some damage must be left over.
    play()->destroyGroundsUntilDamage(1e300);
    EXPECT_EQ(ZL_Status::hpCounter - start, ZL_InGameState::MAX_RUN_PASSES);
    EXPECT_GT(play()->totalDamage(), 0);
    // Must be read before the next frame, since the break in that frame clears the records; the
    // label is then recognised by this amount.
    const double runGold = play()->totalReceivedGold();
    frame(16);
    EXPECT_TRUE(play()->isExploding());
    EXPECT_EQ(play()->totalDamage(), 0) << "the records return to 0 at the label";
    bool labelled = false;
    for (const auto& child : play()->foregroundLayer()->children())
        if (auto* t = dynamic_cast<qp::TextField*>(child.get()))
            labelled = labelled || t->text() == "+" + ZL_Static::convertNum(runGold) + " G";
    EXPECT_TRUE(labelled);
}

TEST_F(Cycle, NonFiniteDamageNeverReachesTheLayer) {
    const double hp = ZL_Status::hp;
    // The click damage is tried through a tap and dpm through a plain frame, as they reach the
    // layer by different ways. A density that became NaN would answer false to every comparison
    // with 0, so the layer could never count as dug out.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        ZL_Status::dpc = bad;
        tap(groundX(), groundY());
        ZL_Status::dpm = bad;
        frame(16);
        EXPECT_TRUE(std::isfinite(ZL_Status::hp));
    }
    // Staying finite is not enough: the bad values must be dropped whole, without taking a single
    // point of density.
    EXPECT_EQ(ZL_Status::hp, hp);
}

// What a run through the layers leaves, down to the last bit: the layer
// reached and its density, the gold paid, the finds in their order (every
// field of every record folded into one number), the Derevevi banked and
// the next draw of the random source, which tells whether the run drew as
// many numbers as it should.
struct RunOutcome {
    // Here gold is what the wallet gained, while runGold and damageLeft are what the run reports
    // about itself. Holding both shows whether the payment and the report agree.
    double counter = 0, hp = 0, gold = 0, runGold = 0, damageLeft = 0, banked = 0, nextDraw = 0;
    int32_t gems = 0, chests = 0;
    size_t finds = 0;
    uint64_t findsPrint = 0;
};

// Folds each byte in with an exclusive or and a multiplication that wraps around in 64 bits, so
// the order of bytes, fields and records all count. The recorded findsPrint values depend on the
// start value, the multiplier and the field order; a change to any of them makes every row fail.
uint64_t foldFinds(const std::vector<ZL_FoundItem>& items) {
    uint64_t h = 1469598103934665603ull;
    const auto fold = [&h](const std::string& text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        // Closes each text with a byte that does not occur in UTF-8, so that the border between
        // fields counts: "ab" then "c" gives another number than "a" then "bc".
        h = (h ^ 0xFF) * 1099511628211ull;
    };
    for (const ZL_FoundItem& f : items) {
        for (const ZL_SharedText* t : {&f.imageName, &f.title, &f.description, &f.okCommand, &f.cancelCommand,
                                       &f.okButtonLabel, &f.cancelButtonLabel, &f.okParameter})
            fold(*t);
        fold(f.cancelButtonVisible ? "1" : "0");
    }
    return h;
}

// Runs of a few layers, of a few thousand and up to the pass limit, before
// and after a New Game+ (which draws every chest's kind afresh), each from
// a fixed seed, give exactly what they gave when they were written down.
TEST_F(Cycle, ARunGivesTheSameGoldFindsAndDrawsEveryTime) {
    struct Row {
        const char* name;
        double damage;
        int32_t finishedGame;
        RunOutcome expected;
    };
    // The hexadecimal numbers hold each double exactly. The counters read 32, 1189, 5001 and 5001;
    // the last two are 5000 passes from layer 1. The banked amounts 0, 29 and 125 are one for
    // every 40 layers. At the pass limit damageLeft is still 1e300 itself, because the layers'
    // densities are too small to change a double of that size.
    const Row rows[] = {
        {"a few layers", 5e5, 0, {0x1p+5, 0x1.c55p+15, 0x1.bf71p+18, 0x1.bf71p+18, 0x0p+0, 0x0p+0, 0x1.78458945399b4p-2, 3, 2, 5, 17433664369503205338ull}},
        {"a few thousand layers", 1e12, 0, {0x1.294p+10, 0x1.d5c429bp+29, 0x1.4e63b33p+34, 0x1.4e63b33p+34, 0x0p+0, 0x1.dp+4, 0x1.f2011061b6cb9p-1, 66, 39, 82, 6987246726084522256ull}},
        {"the pass limit", 1e300, 0, {0x1.389p+12, 0x1.d1f0d456p+37, 0x1.8466836dp+40, 0x1.8466836dp+40, 0x1.7e43c8800759cp+996, 0x1.f4p+6, 0x1.d513abca3a6a2p-1, 267, 159, 336, 13092795628722910383ull}},
        {"the pass limit after a New Game+", 1e300, 1, {0x1.389p+12, 0x1.d1f0d45618p+37, 0x1.8466836dp+40, 0x1.8466836dp+40, 0x1.7e43c8800759cp+996, 0x1.f4p+6, 0x1.4a4a4e3d7af46p-1, 257, 167, 336, 2697345594238643919ull}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeding inside the loop makes each row independent of the draws made at boot and by the
        // rows before it, so rows can be added or reordered without changing the others.
        qp::Random::seed(11);
        ZL_Status::finishedGame = row.finishedGame;
        ZL_Status::clickTime = 1;
        ZL_Status::hpCounter = 0;
        ZL_Status::calculateNewHp();
        ZL_Status::foundItems.clear();
        ZL_Status::storedDerevevi = 0;
        const double goldBefore = ZL_Status::gold();
        // Runs the layers on the break cycle alone, with no touch and no frame, so nothing else
        // can pay gold or draw random numbers between the seed and the readings.
        const ZL_BreakCycle::LayerRun run = play()->breakCycle().runThroughLayers(row.damage);
        RunOutcome got;
        got.counter = ZL_Status::hpCounter;
        got.hp = ZL_Status::hp;
        got.gold = ZL_Status::gold() - goldBefore;
        got.runGold = run.gold;
        got.damageLeft = run.damageLeft;
        got.banked = ZL_Status::storedDerevevi;
        // This takes a number from the source itself, so it must come after the run and happen
        // once. One draw too many or too few in the run shows up here even if the finds happen to
        // agree.
        got.nextDraw = qp::Random::next();
        got.gems = run.found.gem;
        got.chests = run.found.chest;
        got.finds = ZL_Status::foundItems.size();
        got.findsPrint = foldFinds(ZL_Status::foundItems);
        const RunOutcome& want = row.expected;
        // The doubles are compared exactly, without a tolerance: even a changed order of additions
        // in the gold sum may fail the row.
        EXPECT_EQ(got.counter, want.counter);
        EXPECT_EQ(got.hp, want.hp);
        EXPECT_EQ(got.gold, want.gold);
        EXPECT_EQ(got.runGold, want.runGold);
        EXPECT_EQ(got.damageLeft, want.damageLeft);
        EXPECT_EQ(got.banked, want.banked);
        EXPECT_EQ(got.nextDraw, want.nextDraw);
        EXPECT_EQ(got.gems, want.gems);
        EXPECT_EQ(got.chests, want.chests);
        EXPECT_EQ(got.finds, want.finds);
        EXPECT_EQ(got.findsPrint, want.findsPrint);
    }
    ZL_Status::finishedGame = 0;
}

TEST_F(Cycle, TwoTouchesInOneEventGiveTwoHitsOneShakeAndOneDigSound) {
    frames(10);  // past the dig-sound gap
    if (auto* s = virtualSound()) s->clearLog();
    const double hp = ZL_Status::hp;
    // Two different ids go down before a single frame is run, so the screen receives both touches
    // together; a frame between them would turn this into two separate taps.
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), groundX() - 40, groundY());
    m_runtime->injectTouch(2, static_cast<int>(qp::TouchPhase::Began), groundX() + 40, groundY());
    frame(16);
    EXPECT_EQ(hp - ZL_Status::hp, 2) << "two hits of one";
    EXPECT_EQ(ZL_Status::clickTime, 2);
    EXPECT_EQ(countSounds("dig"), 1);
    if (auto* s = virtualSound())
        for (const auto& e : s->log()) {
            // The one sound plays at the plain effect level: two touches together don't make it
            // louder.
            if (e.name.rfind("dig", 0) == 0) {
                EXPECT_DOUBLE_EQ(e.volume, ZL_Sound::sfxLevel);
            }
        }
    EXPECT_TRUE(play()->shakeRunning());
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), groundX() - 40, groundY());
    m_runtime->injectTouch(2, static_cast<int>(qp::TouchPhase::Ended), groundX() + 40, groundY());
    // Twenty frames are 320 ms, enough for the shake to end. Both layers must come back to exactly
    // 0, or the ground and the slots would drift apart a little with every hit.
    frames(20);
    EXPECT_FALSE(play()->shakeRunning());
    EXPECT_EQ(play()->groundLayer()->x(), 0);
    EXPECT_EQ(play()->groundLayer()->y(), 0);
    EXPECT_EQ(play()->slotLayer()->x(), 0);
    EXPECT_EQ(play()->slotLayer()->y(), 0);
}

TEST_F(Cycle, ALongFrameRequestsOneSaveWrittenOnTheNextFrame) {
    const std::string main = qp::storesDir() + "/quarvellaunch1.json";
    // Boot may already have written this file. With it removed, its return proves that a new save
    // was made.
    std::filesystem::remove(main);
    // One frame of 70 seconds asks for a single save, and the counter restarts at 0 instead of
    // carrying the excess over into another request. The writing is left to the following frame.
    frame(70000);
    EXPECT_TRUE(ZL_Status::nextFrameSave);
    EXPECT_EQ(play()->saveCounter(), 0);
    EXPECT_FALSE(std::filesystem::exists(main));
    frame(16);
    EXPECT_FALSE(ZL_Status::nextFrameSave);
    // The cleared flag only shows that the request was taken up; the files are looked for after
    // the pending saves are finished.
    ZL_Status::finishSaves();
    EXPECT_TRUE(std::filesystem::exists(main));
    EXPECT_TRUE(std::filesystem::exists(qp::storesDir() + "/quarvelbackup.json"));
}

TEST_F(Cycle, AfterARestartTheLoadedLayerIsShown) {
    ZL_Status::clickTime = 5;
    // Set to 37 before the new density is calculated, the counter reads 38 after the restart, and
    // the top band must then show 39 depth steps.
    ZL_Status::hpCounter = 37;
    ZL_Status::calculateNewHp();
    ZL_Status::tutorialCounter = 2;
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    restart();
    EXPECT_EQ(ZL_Status::hpCounter, 38);
    ASSERT_NE(play()->grounds(), nullptr);
    // The top band's depth label is the loaded layer's, not layer 0's.
    ASSERT_FALSE(play()->grounds()->grounds().empty());
    EXPECT_EQ(play()->grounds()->grounds().front()->depth, (38 + 1) * ZL_Status::depthDistance);
}

}  // namespace

namespace {

// The play screen as a player sees it: at rest, and in the middle of a
// break with its explosions, the sinking grid and the gold label.
TEST_F(Cycle, Pictures) {
    frames(30);
    tap(groundX(), groundY());
    frames(3);
    qp::Bitmap rest;
    ASSERT_TRUE(m_runtime->screenshot(rest));
    // Nothing is compared with a stored picture: the two images are written out for a person to
    // look at, and the test fails only if a screenshot can't be taken.
    rest.savePng(qtest::testOutputDir() + "/play_screen.png");
    ZL_Status::clickTime = 1;
    ZL_Status::hp = 0;
    frames(8);
    qp::Bitmap breaking;
    ASSERT_TRUE(m_runtime->screenshot(breaking));
    breaking.savePng(qtest::testOutputDir() + "/play_screen_break.png");
}

}  // namespace

namespace {

// The analytics hub writes "category::name" into the cloud backend.
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { infos.push_back(text); }
    void logEvent(const std::string&) override {}
    std::vector<std::string> infos;
};

class Hud : public playscreen::PlayScreenTest {
protected:
    void SetUp() override {
        // The recording service has to be in place and the analytics hub reset before the base
        // set-up boots the game, so that what the game reports from its start goes to this
        // recorder.
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        PlayScreenTest::SetUp();
    }
    void TearDown() override {
        // The order is the reverse of set-up: first the game goes, then the hub that it reports
        // to, and the service last.
        PlayScreenTest::TearDown();
        ZL_AnalyticManager::reset();
        qp::services::CloudBackendService::install(nullptr);
    }
    // A press and release in the middle of a bar button.
    void press(const std::shared_ptr<qp::ui::Button>& button) {
        // The bounds are taken in screen space, which is what tap expects, so the press lands on
        // the button wherever the bar places it.
        const qp::Rect r = button->bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::shared_ptr<RecordingCloud> cloud;
};

struct GateRow {
    const char* name;
    // A getter rather than a button, since the table is built before the row is reached; lambdas
    // without captures convert to this plain pointer.
    std::shared_ptr<qp::ui::Button> (*button)(ZL_InGameMenuBar&);
    int32_t step;
    int clicks;
    bool refused;  // "Follow the tutorial first"
    const char* analytics;  // nullptr: none (the screen does not exist yet or the press is refused)
};

TEST_F(Hud, ButtonsAnswerWithTheirTutorialGates) {
    using B = ZL_InGameMenuBar;
    // A press can end in three ways: refused with a click and the warning, accepted with a click
    // and one analytics event, or silent. The Upgrade button at steps 1 and 2 is silent: no click,
    // no warning, no event.
    const GateRow rows[] = {
        {"shop at step 0", [](B& b) { return b.buttonShop(); }, 0, 1, true, nullptr},
        {"artifacts at step 1", [](B& b) { return b.buttonCard(); }, 1, 1, true, nullptr},
        {"premium at step 1", [](B& b) { return b.buttonPremium(); }, 1, 1, true, nullptr},
        {"shop at step 2", [](B& b) { return b.buttonShop(); }, 2, 1, false, "Button::Shop Button Pressed"},
        {"upgrades at step 1", [](B& b) { return b.buttonUpgrade(); }, 1, 0, false, nullptr},
        {"upgrades at step 2", [](B& b) { return b.buttonUpgrade(); }, 2, 0, false, nullptr},
        {"upgrades at step 0", [](B& b) { return b.buttonUpgrade(); }, 0, 1, false, "Button::Upgrade Button Pressed"},
        {"journal at step 0", [](B& b) { return b.buttonMenu(); }, 0, 1, false, "Button::Journal Button Pressed"},
    };
    for (const GateRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A warning left open by the row before would read as a refusal of this one. The event
        // list and the sound log are likewise emptied just before the press.
        ZL_Static::warningTextMenuBar->hide();
        frames(2);
        ZL_Status::tutorialCounter = row.step;
        cloud->infos.clear();
        if (auto* s = virtualSound()) s->clearLog();
        auto button = row.button(*play()->inGameMenuBar());
        ASSERT_NE(button, nullptr);
        press(button);
        EXPECT_EQ(countSounds("click"), row.clicks);
        EXPECT_EQ(ZL_Static::warningTextMenuBar->sprite()->visible(), row.refused);
        if (row.refused) {
            EXPECT_TRUE(showsText(*ZL_Static::warningTextMenuBar->sprite(), "Follow the tutorial first"));
        }
        std::vector<std::string> buttonEvents;
        // Other reports may arrive in the same list, so only those of the "Button" category are
        // kept; the comparison then demands exactly one, with the right name.
        for (const std::string& e : cloud->infos)
            if (e.rfind("Button::", 0) == 0) buttonEvents.push_back(e);
        if (row.analytics) EXPECT_EQ(buttonEvents, std::vector<std::string>{row.analytics});
        else EXPECT_TRUE(buttonEvents.empty()) << "no screen opened, so no press is reported";
        // The worker list opened by the Upgrade button goes, so the next row's button is free.
        if (play()->upgradesMenuBar()->sprite()->visible()) play()->upgradesMenuBar()->hide();
        // And so does the shop.
        if (ZL_Static::shopMenuBar->sprite()->visible()) ZL_Static::shopMenuBar->hide();
    }
}

}  // namespace

namespace {

// The list belongs to the giver: it holds the ids of the workers that source boosts, not of those
// that boost it. Swapping the arguments asks the opposite question.
bool boosts(const ZL_Upgrade& source, const std::string& id) {
    return std::find(source.buildingBoosterId.begin(), source.buildingBoosterId.end(), id) !=
           source.buildingBoosterId.end();
}

// Tapping a slot marks it and the neighbours that boost its worker: 64 x 64
// green boxes in grid units; a tap on the ground hides them.
TEST_F(Cycle, ASlotTapHighlightsTheNeighboursThatBoostIt) {
    ZL_Status::tutorialCounter = 1;
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    const auto& workers = ZL_Status::upgrades;
    ASSERT_GE(workers.size(), 3u);
    const std::shared_ptr<ZL_Upgrade> middle = workers[1];
    std::shared_ptr<ZL_Upgrade> booster, other;
    for (const auto& w : workers) {
        if (w == middle) continue;
        // The first worker that boosts the middle one is taken as booster and the first that
        // doesn't as other. A second booster fits neither branch and is passed over.
        if (!booster && boosts(*w, middle->id)) booster = w;
        else if (!other && !boosts(*w, middle->id)) other = w;
    }
    ASSERT_TRUE(booster && other) << "the table has a worker that boosts u2 and one that does not";
    slots[0]->upgrade = booster;  // left of slot 1
    slots[1]->upgrade = middle;
    // Slot 6 lies below slot 1, so a row has five slots. This neighbour doesn't boost the middle
    // worker and must get no box, which shows that being adjacent alone is not enough.
    slots[6]->upgrade = other;    // below slot 1
    const auto tile = play()->grounds()->groundSlot()->getSlots()[1];
    const qp::Rect r = tile->bounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(ZL_InGameState::selectedSlotIndex, 1);
    const auto& boxes = play()->comboSprite()->children();
    ASSERT_EQ(boxes.size(), 2u) << "the slot itself and its left neighbour";
    // Slot 1 is in column 1 of the top row, so its box stands at 1 x 64 = 64 and 0, and its left
    // neighbour's at 0 and 0. The tapped slot comes first in the list.
    EXPECT_EQ(boxes[0]->x(), 64);
    EXPECT_EQ(boxes[0]->y(), 0);
    EXPECT_EQ(boxes[1]->x(), 0);
    EXPECT_EQ(boxes[1]->y(), 0);
    EXPECT_TRUE(play()->comboSprite()->visible());
    tap(groundX(), groundY());
    EXPECT_FALSE(play()->comboSprite()->visible());

    // At tutorial step 0 a slot tap does nothing at all.
    ZL_Status::tutorialCounter = 0;
    // Set to -1 first, because the earlier tap left 1 here and an ignored tap could not be told
    // from an accepted one.
    ZL_InGameState::selectedSlotIndex = -1;
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(ZL_InGameState::selectedSlotIndex, -1);
    EXPECT_EQ(tile->color(), 0xFFFFFFu);
    // The slots are static and would keep these workers after the test, so they are emptied here.
    for (int i : {0, 1, 6}) slots[static_cast<size_t>(i)]->upgrade.reset();
}

}  // namespace

namespace {

// The success advertisement's grant pays 15 diamonds and says so in the
// second message dialog, with "NICE" and no Cancel button; a failure or an
// unavailable advertisement changes nothing.
TEST_F(Cycle, AGrantedAdvertisementPaysFifteenDiamonds) {
    const double before = ZL_Status::diamond();
    // The events are sent straight from the manager, so no advertisement service takes part. The
    // two that pay nothing come first, while the dialog is still closed; after the grant an open
    // dialog would prove nothing about them.
    ZL_RewardAds::getInstance().events().dispatchEventWith(ZL_RewardAds::SUCCESS_AD_FAILED);
    ZL_RewardAds::getInstance().events().dispatchEventWith(ZL_RewardAds::SUCCESS_AD_UNAVAILABLE);
    EXPECT_EQ(ZL_Status::diamond(), before);
    EXPECT_FALSE(ZL_Static::bonusTextMenuBar->sprite()->visible());
    ZL_RewardAds::getInstance().events().dispatchEventWith(ZL_RewardAds::SUCCESS_AD_GRANTED);
    EXPECT_EQ(ZL_Status::diamond(), before + 15);
    ASSERT_TRUE(ZL_Static::bonusTextMenuBar->sprite()->visible());
    const qp::DisplayObject& dialog = *ZL_Static::bonusTextMenuBar->sprite();
    EXPECT_TRUE(showsText(dialog, "15 Diamonds have been added"));
    EXPECT_TRUE(showsText(dialog, "NICE"));
    EXPECT_FALSE(showsText(dialog, "CANCEL"));
}

}  // namespace

namespace {

// Step 0's hand and box at set-up, hidden by the first break; step 1's
// placed once during the rise that follows; the two visibility commands.
TEST_F(Cycle, TheTutorialOverlayFollowsTheFirstSteps) {
    ASSERT_EQ(ZL_Status::tutorialCounter, 0);
    ASSERT_NE(play()->tutorialBox(), nullptr);
    EXPECT_TRUE(play()->tutorialBox()->visible());
    EXPECT_TRUE(play()->handTap()->visible());
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_TAP)) << "step 0 marks its help topic";
    // The same label object is read again after step 1 has been placed, so this relies on the box
    // changing its text rather than being built anew.
    auto* label = dynamic_cast<qp::TextField*>(play()->tutorialBox()->getChildByName("tutorialLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "TAP THE GROUND UNTIL IT BREAKS");

    play()->doSomething("makeTutorialInvisible");
    EXPECT_FALSE(play()->tutorialBox()->visible());
    play()->doSomething("makeTutorialVisible");
    EXPECT_TRUE(play()->handTap()->visible());

    ZL_Status::clickTime = 1;
    ZL_Status::hp = 0;
    frame(16);
    EXPECT_EQ(ZL_Status::tutorialCounter, 1);
    EXPECT_FALSE(play()->tutorialBox()->visible()) << "the first break ends step 0";
    // The flag turns true in the frame that starts the rise; one more frame is run so that step
    // 1's box has been placed before it is checked.
    for (int i = 0; i < 100 && !play()->groundIsGoingUp(); ++i) frame(16);
    frame(16);
    EXPECT_TRUE(play()->tutorialBox()->visible()) << "step 1 is placed during the rise";
    EXPECT_EQ(label->text(), "UNLOCK & BUILD A WORKER");
    // Once per run: hidden again, a later rise does not bring it back.
    play()->doSomething("makeTutorialInvisible");
    for (int i = 0; i < 400 && (play()->isExploding() || play()->groundIsGoingDown() || play()->groundIsGoingUp()); ++i)
        frame(16);
    // A second full break reaches the rise again with the box hidden by command, so the box would
    // reappear here if it were placed on each rise.
    ZL_Status::hp = 0;
    for (int i = 0; i < 100 && !play()->groundIsGoingUp(); ++i) frame(16);
    frame(16);
    EXPECT_FALSE(play()->tutorialBox()->visible());
    // Unknown texts do nothing.
    play()->doSomething("putTutorial99");
    play()->doSomething("");
    EXPECT_FALSE(play()->tutorialBox()->visible());
}

}  // namespace

namespace {

using Cycle = playscreen::PlayScreenTest;

// The first two tutorial boxes as a 360 x 640 screen shows them, one above
// the other: every letter whole at the fit scale of 1.125.
TEST_F(Cycle, TutorialBoxPictures) {
    auto boxOnScreen = [this] {
        frames(3);
        qp::Bitmap screen;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda has to
        // return a picture.
        EXPECT_TRUE(m_runtime->screenshot(screen));
        const qp::Rect r = play()->tutorialBox()->bounds(nullptr);
        // Rounds outwards and adds 2 pixels on each side, so edges between pixels are kept whole.
        // A box from 10.4 to 20.3 is cut from 8 with a width of 21 + 2 - 8 = 15.
        const int x = static_cast<int>(std::floor(r.x)) - 2, y = static_cast<int>(std::floor(r.y)) - 2;
        return screen.cropped(x, y, static_cast<int>(std::ceil(r.right())) + 2 - x,
                              static_cast<int>(std::ceil(r.bottom())) + 2 - y);
    };
    ASSERT_EQ(ZL_Status::tutorialCounter, 0);
    const qp::Bitmap first = boxOnScreen();
    play()->doSomething("putTutorial1");
    const qp::Bitmap second = boxOnScreen();
    // The pictures are stacked in a bitmap as wide as the first, so a second of another width
    // would be cut off or leave a bare strip.
    ASSERT_EQ(first.width(), second.width());
    qp::Bitmap both(first.width(), first.height() + second.height());
    both.blit(first, 0, 0);
    both.blit(second, 0, first.height());
    qtest::expectMatchesGolden(both, "tutorial_box");
}

}  // namespace
