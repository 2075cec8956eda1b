// The bonus mole rat's pop-up on the play screen: the roll from a scripted
// random source, each outcome under ACCEPT and under double or skip, one
// answer per roll, the back key over an open roll, a restart over a saved
// roll, and the banner that counts a timed effect down.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "support/Golden.h"
#include "p_menuBar/ZL_AnimateTextMenuBar.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Sound.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/display/MovieClip.h"
#include "qp/display/TtfTextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

// The draws that lead the roll to each index, past the first two rolls:
// r, then the index draw (x 10000, mod 5 or mod 4 + 5).
std::vector<double> drawsFor(int index) {
    // One draw is enough here: 0.01 lies under the sale limit of 0.05. The sale also needs
    // ZL_PremiumMenuBar::productLoaded, which the caller must set; without it the same draw leads
    // to a penalty.
    if (index == 9) return {0.01};
    // 0.5 is past the penalty range, which ends below 0.2. The half keeps the scaled draw away
    // from a whole number: index 3 gives 0.00035, scaled 3.5, floored 3, and 3 mod 5 is 3.
    if (index < 5) return {0.5, (index + 0.5) / 10000};
    // 0.1 falls between the sale limit and 0.2, so it is a penalty whether or not the store
    // details are loaded. Index 7 draws 0.00025, scaled 2.5, floored 2, and 2 mod 4 + 5 is 7.
    return {0.1, (index - 5 + 0.5) / 10000};
}
// u such that floor(u x 10000) = n.
double whole(int n) { return (n + 0.5) / 10000; }

// Drives the pop-up by calling its button handlers directly, with scripted draws in place of
// chance and dispatched events in place of an ad's answer. Time moves only through the frame
// calls, so locks and countdowns can be checked to the frame.
class BonusPopUp : public playscreen::PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        ZL_Status::tutorialCounter = 100;
        ZL_Status::bonusActive = false;
        // At 2 the grace of the first rolls is used up, so a penalty draw gives a penalty. The
        // counter is static and outlives ZL_Status::reset(), so it is set for each test rather
        // than left to the order in which they run.
        ZL_BonusMenuBar::bonusAwal = 2;
        ZL_Sound::sfxTransform->volume = 0;
    }

    ZL_BonusMenuBar& popUp() { return *ZL_Static::bonusMenuBar; }
    ZL_AnimateTextMenuBar& banner() { return *ZL_Static::animateTextMenuBar; }
    // Looked up at each call, so it reads the roll that is current then. The pop-up must have a
    // chosen option, since the pointer is dereferenced unchecked.
    ZL_BonusRoll& record() { return *popUp().chosenOption(); }
    bool popUpShown() { return popUp().sprite()->visible(); }

    // One roll on the given draws (and whatever follows them).
    void roll(std::vector<double> draws) {
        // The script has to be in place before showAnimate(), which takes the draws. They are used
        // in order: the outcome's range first, then the index within it, then the amount, kind or
        // pack.
        qp::Random::script(std::move(draws));
        popUp().showAnimate();
    }
    // The extra draws go behind those that pick the index, so they land on the outcome's own
    // choice. For example, index 2 with whole(1) is the click bonus at x15.
    void rollIndex(int index, std::vector<double> more = {}) {
        std::vector<double> d = drawsFor(index);
        d.insert(d.end(), more.begin(), more.end());
        roll(d);
    }
    // Stands in for the ad's answer: the event reaches the pop-up through the same dispatcher,
    // with no ad shown.
    void neutral(const char* event) { ZL_RewardAds::getInstance().events().dispatchEventWith(event); }
    // A hidden dialog reads as no text, so words left from an earlier outcome cannot pass for a
    // new message.
    std::string bonusText() {
        const auto& d = *ZL_Static::bonusTextMenuBar;
        return d.sprite()->visible() ? d.descriptionLabel()->text() : std::string();
    }
    void closeBonusText() { ZL_Static::bonusTextMenuBar->hide(); }
    // Past the button lock and the closing.
    void settle() { frames(130); }
};

TEST_F(BonusPopUp, TheRollPicksTheOutcomeByItsFirstDrawAndTheStoreDetails) {
    struct Case {
        const char* why;
        int awal;
        bool productLoaded;
        std::vector<double> draws;
        const char* type;
    } cases[] = {
        {"a sale under 0.05 with the details", 2, true, {0.0499, whole(1)}, "discountDiamond"},
        {"no sale without the details: a penalty", 2, false, {0.0499, whole(1)}, "destroyEquipment"},
        {"0.05 is a penalty", 2, true, {0.05, whole(0)}, "inactive"},
        {"0.1999 is a penalty", 2, true, {0.1999, whole(3)}, "dpsDown"},
        {"0.2 is a bonus", 2, true, {0.2, whole(2)}, "dpcUp"},
        {"the first rolls make a penalty draw a bonus", 0, false, {0.1, whole(4)}, "bonusChest"},
        {"a first roll can still be a sale", 1, true, {0.01, whole(0)}, "discountDiamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set for each case because a roll made below 2 counts it up, which would change what the
        // next case's penalty draw means.
        ZL_BonusMenuBar::bonusAwal = c.awal;
        ZL_PremiumMenuBar::productLoaded = c.productLoaded;
        roll(c.draws);
        EXPECT_EQ(record().type, c.type);
        // The expected flag is worked out from the type's name: the sale, the names starting with
        // b and the two Up types are no penalties, and what remains is one.
        EXPECT_EQ(popUp().bonusIsAPenalty(), record().type != "discountDiamond" && record().type[0] != 'b' &&
                                                 record().type != "dpcUp" && record().type != "dpsUp");
        EXPECT_TRUE(ZL_Status::bonusActive);
        EXPECT_EQ(ZL_Status::objBonus, popUp().chosenOption()) << "the roll is the saved record";
        popUp().hide();
    }
}

TEST_F(BonusPopUp, TheFirstTwoRollsOfTheProcessAreNeverPenaltiesAndAResetDoesNotRenewThat) {
    ZL_BonusMenuBar::bonusAwal = 0;
    for (int i = 0; i < 2; ++i) {
        // The same two draws serve before and after the grace. During it, 1 mod 5 picks index 1,
        // the gold; afterwards 1 mod 4 + 5 picks index 6, the destroyed equipment.
        roll({0.1, whole(1)});
        EXPECT_EQ(record().type, "bonusGold") << "roll " << i + 1;
    }
    EXPECT_EQ(ZL_BonusMenuBar::bonusAwal, 2);
    // The reset clears the player's data but leaves the static counter at 2. If it fell back to 0,
    // the next roll would be gold again.
    ZL_Status::reset();
    roll({0.1, whole(1)});
    EXPECT_EQ(record().type, "destroyEquipment") << "the first roll after a reset can be a penalty";
}

TEST_F(BonusPopUp, AmountsKindsAndPacksFollowTheirDraws) {
    // The draw is the one after the index. Multipliers take its whole number mod 3, so 3, 4 and 5
    // give the DPS factors 2, 5 and 8. Chests are Silver up to 84, Gold from 85 to 96 and Platinum
    // from 97. A diamond draw of 0 still gives one diamond.
    struct Case {
        int index;
        double draw;
        double quantity;
        const char* text;  // typeChest, stringText or the price-row title
    } cases[] = {
        {0, 0.0, 1, ""}, {0, 0.0002, 2, ""}, {0, 0.00045, 5, ""},
        {2, whole(0), 10, "DPC x10"}, {2, whole(1), 15, "DPC x15"}, {2, whole(2), 25, "DPC x25"},
        {3, whole(3), 2, "DPS x2"}, {3, whole(4), 5, "DPS x5"}, {3, whole(5), 8, "DPS x8"},
        {7, whole(0), 30, "DPC -30%"}, {8, whole(2), 70, "DPS -70%"},
        {4, whole(84), 0, "Silver"}, {4, whole(85), 0, "Gold"}, {4, whole(96), 0, "Gold"}, {4, whole(97), 0, "Platinum"},
        {4, whole(199), 0, "Platinum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " on " + std::to_string(c.draw));
        // Cleared first so that an amount left by the case before cannot satisfy the check.
        record().quantity = 0;
        rollIndex(c.index, {c.draw});
        // A chest is told by its kind and has no amount to compare here; diamonds have an amount
        // but no multiplier text.
        if (c.index == 4) {
            EXPECT_EQ(record().typeChest, c.text);
        } else {
            EXPECT_DOUBLE_EQ(record().quantity, c.quantity);
            if (c.index != 0) {
                EXPECT_EQ(record().stringText, c.text);
            }
        }
        popUp().hide();
    }
}

TEST_F(BonusPopUp, ASaleShowsItsPackAndPriceOrSaysThePriceIsNotLoaded) {
    ZL_PremiumMenuBar::productLoaded = true;
    // A pack's store id sits six places after its index, so pack 1 looks up inAppIds[7]. Erasing
    // the entry gives the case where the details count as loaded but this one price is absent.
    ZL_Static::premiumPriceList.erase(ZL_Static::inAppIds[7]);
    rollIndex(9, {whole(1)});
    EXPECT_EQ(ZL_BonusMenuBar::chosenProductIndex, 1);
    EXPECT_EQ(popUp().title()->text(), "Big Sale 50% Discount on Pot of Diamonds");
    EXPECT_EQ(popUp().description()->text(), "Get 1000 Diamonds for only");
    EXPECT_EQ(popUp().pictureName(), "icon_ItemShopDiamonds02");
    EXPECT_TRUE(popUp().labelPrice()->visible());
    EXPECT_EQ(popUp().labelPrice()->text(), "Price not loaded");
    EXPECT_FALSE(popUp().buttonGem()->visible());
    // A sale reuses the pop-up's buttons: the ad button becomes the purchase and ACCEPT becomes
    // the refusal, while the diamond button is hidden.
    EXPECT_EQ(popUp().buttonAd()->defaultLabel()->text(), "BUY IT");
    EXPECT_EQ(popUp().buttonAccept()->defaultLabel()->text(), "SKIP IT");
    popUp().onButtonAd();
    // Pressing BUY IT answers the roll at once and frees the bonus state, without waiting for a
    // purchase result.
    EXPECT_TRUE(popUp().answered());
    EXPECT_FALSE(ZL_Status::bonusActive);
    settle();
    EXPECT_FALSE(popUpShown());

    // Pack 2 reads inAppIds[8], again six places on, and this time finds a price.
    ZL_Static::premiumPriceList[ZL_Static::inAppIds[8]] = "$9.99";
    rollIndex(9, {whole(2)});
    EXPECT_EQ(popUp().labelPrice()->text(), "$9.99");
    // Rolled straight over the sale, so the pop-up has to undo the sale's layout itself: the price
    // label goes and the diamond button returns.
    rollIndex(1);
    EXPECT_FALSE(popUp().labelPrice()->visible()) << "only a sale shows a price";
    EXPECT_TRUE(popUp().buttonGem()->visible());
}

// Each type answered by ACCEPT and by 2 diamonds: currencies, factors, the
// banner, the dialog and whether a bonus stays active.
TEST_F(BonusPopUp, EachOutcomeUnderAcceptAndUnderDoubleOrSkip) {
    // Currencies are differences and the two factors are absolute values. Doubling costs 2
    // diamonds, so a roll of 3 diamonds pays 6 and nets 4. For a penalty the same payment skips
    // it: the factors stay at 1, no banner appears and the time is 0. Accepting index 6 depends on
    // the workers placed and has its own test.
    struct Case {
        int index;
        double draw;
        bool doubled;
        double gold, diamonds, dpc, dps;
        int silverChests;
        const char* dialog;
        bool banner;
        bool active;
        int32_t time;
    } cases[] = {
        {0, 0.0003, false, 0, 3, 1, 1, 0, "3 Diamond have been added", false, false, 0},
        {0, 0.0003, true, 0, 6 - 2, 1, 1, 0, "6 Diamond have been added", false, false, 0},
        {1, 0, false, 60, 0, 1, 1, 0, "60 Gold have been added", false, false, 0},
        {1, 0, true, 120, -2, 1, 1, 0, "120 Gold have been added", false, false, 0},
        {2, whole(1), false, 0, 0, 15, 1, 0, "", true, true, 60000},
        {2, whole(1), true, 0, -2, 30, 1, 0, "", true, true, 60000},
        {3, whole(2), false, 0, 0, 1, 8, 0, "", true, true, 60000},
        {3, whole(2), true, 0, -2, 1, 16, 0, "", true, true, 60000},
        {4, whole(10), false, 0, 0, 1, 1, 1, "You got 1 Silver Chest", false, false, 0},
        {4, whole(10), true, 0, -2, 1, 1, 2, "You got 2 Silver Chest", false, false, 0},
        {5, 0, false, 0, 0, 1, 0, 0, "", true, true, 120000},
        {5, 0, true, 0, -2, 1, 1, 0, "", false, false, 0},
        {6, 0, true, 0, -2, 1, 1, 0, "", false, false, 0},
        {7, whole(1), false, 0, 0, 0.5, 1, 0, "", true, true, 120000},
        {7, whole(1), true, 0, -2, 1, 1, 0, "", false, false, 0},
        {8, whole(2), false, 0, 0, 1, 1 - 0.7, 0, "", true, true, 120000},
        {8, whole(2), true, 0, -2, 1, 1, 0, "", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ZL_BonusMenuBar::options[static_cast<size_t>(c.index)]) +
                     (c.doubled ? " doubled or skipped" : " accepted"));
        // Ends what the last case left running. The reset zeroes the saved time and the frames
        // after it let the banner finish, so the factors start at 1.
        ZL_Status::reset();
        frames(2);
        // The gold bonus expected above, 60, is three times this rate, and 120 when doubled.
        ZL_Status::gpd = 20;
        ZL_Status::diamondIncrease(10);
        // Read after the ten diamonds are added, so the differences below hold only what the
        // answer itself paid or charged.
        const double gold0 = ZL_Status::gold(), diamonds0 = ZL_Status::diamond();
        const int silver0 = ZL_Status::chestSilverNum;
        rollIndex(c.index, {c.draw});
        if (c.doubled)
            popUp().onButtonGem();
        else
            popUp().onButtonAccept();
        EXPECT_TRUE(popUp().answered());
        EXPECT_DOUBLE_EQ(ZL_Status::gold() - gold0, c.gold);
        EXPECT_DOUBLE_EQ(ZL_Status::diamond() - diamonds0, c.diamonds);
        EXPECT_DOUBLE_EQ(ZL_Status::dpcMultiplier, c.dpc);
        EXPECT_DOUBLE_EQ(ZL_Status::dpsMultiplier, c.dps);
        EXPECT_EQ(ZL_Status::chestSilverNum - silver0, c.silverChests);
        EXPECT_EQ(bonusText(), c.dialog);
        EXPECT_EQ(banner().sprite()->visible(), c.banner);
        EXPECT_EQ(ZL_Status::bonusActive, c.active);
        EXPECT_EQ(record().time, c.time);
        // The accepted index 5 both sets this flag and brings the DPS factor to 0; a skip must
        // leave both alone.
        EXPECT_EQ(ZL_Status::inactive, c.index == 5 && !c.doubled);
        if (c.index == 2 && c.doubled) {
            // Doubling rewrites the text in the record as well as the factor, from x15 to x30.
            EXPECT_EQ(record().stringText, "DPC x30");
        }
        if (c.index == 2) {
            EXPECT_EQ(banner().text(), "READY!") << "the click bonus has its lead-in";
        }
        closeBonusText();
        settle();
        EXPECT_FALSE(popUpShown());
    }
    ZL_Status::reset();
    frames(2);
}

TEST_F(BonusPopUp, TheDestroyPenaltyRemovesTheOneWorkerOrSaysPhew) {
    rollIndex(6);
    popUp().onButtonAccept();
    EXPECT_EQ(bonusText(), "Lucky you! You don't have any equipment to destroy");
    EXPECT_EQ(ZL_Static::bonusTextMenuBar->okButton()->defaultLabel()->text(), "PHEW");
    EXPECT_FALSE(ZL_Status::bonusActive);
    closeBonusText();
    settle();

    // The build command takes its slot and worker from these two statics, so both are set before
    // it is sent.
    ZL_InGameState::selectedSlotIndex = 6;
    ZL_InGameState::selectedUpgrade = ZL_Status::upgrades[0];
    play()->doSomething("destroyAndBuildBuilding");
    ASSERT_TRUE(ZL_InGameStateSlots::buildingSlots[6]->upgrade);
    // Cleared so that the 6 checked below can only have come from the penalty.
    ZL_InGameState::selectedSlotIndex = -1;
    // Draws of 0 would point at the first slot if empty ones took part in the choice. The worker
    // in slot 6 goes all the same, so the choice is made among occupied slots.
    rollIndex(6, {0.0, 0.0, 0.0, 0.0, 0.0});
    popUp().onButtonAccept();
    EXPECT_FALSE(ZL_InGameStateSlots::buildingSlots[6]->upgrade) << "the only worker goes, whatever the draws";
    EXPECT_EQ(ZL_InGameState::selectedSlotIndex, 6);
    EXPECT_EQ(bonusText(), "One of your equipments has been destroyed");
}

TEST_F(BonusPopUp, ARollIsAnsweredOnce) {
    ZL_Status::diamondIncrease(10);
    const double d0 = ZL_Status::diamond();

    // The diamond button twice.
    rollIndex(0, {0.0002});
    popUp().onButtonGem();
    // The first press has already answered the roll, so this one must neither charge 2 diamonds
    // nor pay again.
    popUp().onButtonGem();
    EXPECT_DOUBLE_EQ(ZL_Status::diamond(), d0 - 2 + 4) << "paid and doubled once";
    closeBonusText();
    settle();

    // ACCEPT, then the diamond button during the close, then a grant.
    rollIndex(0, {0.0002});
    popUp().onButtonAccept();
    popUp().onButtonGem();
    neutral(ZL_RewardAds::NEUTRAL_AD_GRANTED);
    // The first part left d0 + 2, and ACCEPT adds the rolled 2. The later diamond press takes no
    // payment, and the grant finds no ad request of this roll to answer.
    EXPECT_DOUBLE_EQ(ZL_Status::diamond(), d0 + 2 + 2) << "only ACCEPT's two";
    closeBonusText();
    settle();

    // A grant that was asked for an earlier roll arrives during the next.
    const double d1 = ZL_Status::diamond();
    rollIndex(0, {0.0002});
    // The request outlives its roll: ACCEPT answers the roll below while the ad is still pending.
    // The pop-up has to remember which roll asked, or the late grant would pay for the gold roll
    // that follows.
    popUp().onButtonAd();
    EXPECT_TRUE(popUp().adRequestOutstanding());
    settle();
    popUp().onButtonAccept();
    closeBonusText();
    settle();
    rollIndex(1);
    popUp().onButtonAd();
    // The button still counts as pressable because the ignored press started no lock. That is why
    // the free press after the stale grant can go through at once.
    EXPECT_TRUE(popUp().ableToPressAd()) << "a press while one ad is asked for only clicks";
    neutral(ZL_RewardAds::NEUTRAL_AD_GRANTED);
    EXPECT_FALSE(popUp().answered()) << "the stale grant is dropped";
    EXPECT_FALSE(popUp().adRequestOutstanding());
    EXPECT_DOUBLE_EQ(ZL_Status::diamond(), d1 + 2);
    EXPECT_TRUE(popUpShown());

    // Free again after a dismissal; this grant answers the roll.
    popUp().onButtonAd();
    EXPECT_FALSE(popUp().ableToPressAd());
    // A dismissal ends the request but not the lock, so the press right after it is refused and
    // only the one after settle() asks again.
    neutral(ZL_RewardAds::NEUTRAL_AD_DISMISSED);
    EXPECT_FALSE(popUp().adRequestOutstanding());
    popUp().onButtonAd();
    EXPECT_FALSE(popUp().adRequestOutstanding()) << "refused within the lock";
    settle();
    popUp().onButtonAd();
    EXPECT_TRUE(popUp().adRequestOutstanding());
    const double gold = ZL_Status::gold();
    neutral(ZL_RewardAds::NEUTRAL_AD_GRANTED);
    EXPECT_TRUE(popUp().answered());
    // A granted ad pays double, as the diamond button does, but takes no diamonds.
    EXPECT_DOUBLE_EQ(ZL_Status::gold() - gold, 2 * record().quantity);
}

TEST_F(BonusPopUp, TheDiamondButtonNeedsTwoDiamonds) {
    struct Case {
        double diamonds;
        bool works;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // Emptied first so that the balance is exactly the case's amount: 2 is just enough and 1
        // is just short.
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::diamondIncrease(c.diamonds);
        rollIndex(5);
        popUp().onButtonGem();
        EXPECT_EQ(popUp().answered(), c.works);
        EXPECT_DOUBLE_EQ(ZL_Status::diamond(), c.works ? 0 : c.diamonds);
        const auto& warning = *ZL_Static::warningTextMenuBar;
        EXPECT_EQ(warning.sprite()->visible(), !c.works);
        if (!c.works) {
            EXPECT_EQ(warning.okCommand(), "openPremium");
            EXPECT_EQ(warning.okButton()->defaultLabel()->text(), "PREMIUM");
            warning.sprite()->setVisible(false);
            // The refused press left the roll open, so it is accepted here. The penalty then runs
            // for its full 120000 ms, against 0 for the paid skip.
            popUp().onButtonAccept();
        }
        EXPECT_EQ(record().time, c.works ? 0 : 120000);
        ZL_Status::reset();
        settle();
    }
}

TEST_F(BonusPopUp, TheLockRefusesFreeAndAcceptFor2000MsAfterAFreePress) {
    rollIndex(1);
    popUp().onButtonAd();
    popUp().onButtonAccept();
    EXPECT_FALSE(popUp().answered());
    // A failed ad is reported to the player but does not shorten the lock, which runs from the
    // press.
    neutral(ZL_RewardAds::NEUTRAL_AD_FAILED);
    EXPECT_EQ(bonusText(), "Ad is failed to show");
    closeBonusText();
    frames(124);  // 1984 ms
    popUp().onButtonAccept();
    EXPECT_FALSE(popUp().answered());
    // This frame brings the time since the press to 1984 + 16 = 2000 ms, the first moment at which
    // ACCEPT works again.
    frame(16);
    popUp().onButtonAccept();
    EXPECT_TRUE(popUp().answered());
}

TEST_F(BonusPopUp, TheBackKeyLeavesAnUnansweredRollOpen) {
    rollIndex(3, {whole(0)});
    play()->backButtonPressed();
    EXPECT_TRUE(popUpShown());
    EXPECT_TRUE(ZL_Status::bonusActive);
    popUp().onButtonAccept();
    settle();
    EXPECT_FALSE(popUpShown());
    // Once the roll is answered and closed, the back key must not bring it up again.
    play()->backButtonPressed();
    EXPECT_FALSE(popUpShown());
}

TEST_F(BonusPopUp, ARestartAppliesAnOpenTimedPenaltyAndDropsEverythingElse) {
    struct Case {
        const char* why;
        int index;
        double draw;
        bool skip;
        double dps;
        bool counting;
    } cases[] = {
        {"an open DPS penalty runs its full time", 8, whole(0), false, 0.7, true},
        {"an open bonus is dropped", 0, 0.0, false, 1, false},
        {"a skipped penalty has no effect", 8, whole(0), true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Covers the 2 diamonds that the skipping case pays; without them the press would raise
        // the warning and leave the penalty unanswered.
        ZL_Status::diamondIncrease(5);
        rollIndex(c.index, {c.draw});
        if (c.skip) popUp().onButtonGem();
        frames(2);
        restart();
        ZL_Status::tutorialCounter = 100;
        EXPECT_FALSE(popUpShown()) << "the pop-up is not shown again";
        // A skipped penalty was saved with time 0: it ends on the first frame.
        frame(16);
        EXPECT_DOUBLE_EQ(ZL_Status::dpsMultiplier, c.dps);
        EXPECT_EQ(banner().counting(), c.counting);
        if (c.counting) {
            // The countdown starts from the whole 120000 ms at the restart, and the single frame
            // since then has taken 16 off.
            EXPECT_EQ(banner().counter(), 120000 - 16);
        }
        EXPECT_EQ(ZL_Status::bonusActive, c.counting);
        ZL_Status::reset();
        frames(2);
    }
}

TEST_F(BonusPopUp, TheBannerCountsFromTheFirstFrameAndEndsTheEffect) {
    // A hand-made record drives the banner without a roll. It is handed over before show() and
    // startCounter(), which work from it.
    auto obj = std::make_shared<ZL_BonusRoll>();
    obj->stringText = "DPS x5";
    struct Case {
        int32_t time;
        const char* first;
    } cases[] = {{60000, "00:59\nDPS x5"}, {120000, "01:59\nDPS x5"}};
    for (const Case& c : cases) {
        obj->time = c.time;
        banner().obj = obj;
        banner().show();
        banner().startCounter();
        frame(16);
        // Seconds are cut, not rounded: after one frame 60000 has become 59984, which shows as 59.
        EXPECT_EQ(banner().text(), c.first);
    }
    EXPECT_EQ(ZL_AnimateTextMenuBar::timeText(999), "00:00");

    // Time 0 ends on the first frame.
    obj->time = 0;
    // Both factors are moved off 1, though a roll changes only one of them, to show that the end
    // of the countdown restores the pair.
    ZL_Status::dpsMultiplier = 5;
    ZL_Status::dpcMultiplier = 3;
    banner().startCounter();
    EXPECT_TRUE(ZL_Status::bonusActive);
    frame(16);
    EXPECT_FALSE(banner().counting());
    EXPECT_FALSE(banner().sprite()->visible());
    EXPECT_FALSE(ZL_Status::bonusActive);
    EXPECT_DOUBLE_EQ(ZL_Status::dpsMultiplier, 1);
    EXPECT_DOUBLE_EQ(ZL_Status::dpcMultiplier, 1);
    EXPECT_FALSE(banner().pulsePlaying());
}

TEST_F(BonusPopUp, AForcedStopDuringTheLeadInEndsTheCountdownOnItsFirstFrame) {
    rollIndex(2, {whole(0)});
    popUp().onButtonAccept();
    EXPECT_EQ(banner().text(), "READY!");
    // 70 frames are 1120 ms, enough to pass from READY! to GO! but not to the end of the lead-in,
    // so the stop lands before the countdown has begun.
    frames(70);
    EXPECT_EQ(banner().text(), "GO!");
    ZL_Status::reset();  // the data reset zeroes the time and sends "forceStopBonus"
    // The lead-in still plays out after the stop. The countdown then starts with no time left and
    // ends at once, which clears the factor and the active flag.
    frames(70);
    EXPECT_FALSE(banner().counting());
    EXPECT_FALSE(ZL_Status::bonusActive);
    EXPECT_DOUBLE_EQ(ZL_Status::dpcMultiplier, 1);
    EXPECT_EQ(record().time, 0);
}

TEST_F(BonusPopUp, TheInactivePenaltyHoldsEveryBuildingStillAlsoOneBuiltMeanwhile) {
    ZL_InGameState::selectedSlotIndex = 0;
    ZL_InGameState::selectedUpgrade = ZL_Status::upgrades[0];
    play()->doSomething("destroyAndBuildBuilding");
    rollIndex(5);
    popUp().onButtonAccept();
    frame(16);
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    ASSERT_TRUE(slots[0]->clip);
    EXPECT_FALSE(slots[0]->clip->isPlaying());
    ZL_InGameState::selectedSlotIndex = 3;
    play()->doSomething("destroyAndBuildBuilding");
    frame(16);
    ASSERT_TRUE(slots[3]->clip);
    EXPECT_FALSE(slots[3]->clip->isPlaying()) << "a worker built during the penalty stands still too";
    // Zeroing the time and restarting the counter ends the penalty on the next frame instead of
    // after two minutes of frames.
    record().time = 0;
    banner().startCounter();
    frame(16);
    EXPECT_TRUE(slots[0]->clip->isPlaying());
    EXPECT_TRUE(slots[3]->clip->isPlaying());
    EXPECT_FALSE(ZL_Status::inactive);
}

}  // namespace

namespace {

// The pop-up's box at 360 x 640 once it has opened: a bonus above a penalty.
TEST_F(BonusPopUp, Looks) {
    auto boxOnScreen = [this] {
        // 640 ms let the opening animation finish, so the picture shows the box at rest.
        frames(40);
        qp::Bitmap screen;
        EXPECT_TRUE(m_runtime->screenshot(screen));
        const double s = ZL_World::S();
        // The box is scaled to the screen and rounded up, with 4 pixels more so that its edges
        // stay inside the crop.
        const int w = static_cast<int>(std::ceil(ZL_BonusMenuBar::BOX_WIDTH * s)) + 4;
        const int h = static_cast<int>(std::ceil(ZL_BonusMenuBar::BOX_HEIGHT * s)) + 4;
        const int x = static_cast<int>(std::round(ZL_World::GAME_WIDTH / 2)) - w / 2;
        const int y = static_cast<int>(std::round(ZL_World::GAME_HEIGHT / 2)) - h / 2;
        return screen.cropped(x, y, w, h);
    };
    play()->doSomething("makeTutorialInvisible");
    // Fixes the rate so that the gold amount printed in the picture stays the same from run to
    // run.
    ZL_Status::gpd = 20;
    rollIndex(1);
    const qp::Bitmap bonus = boxOnScreen();
    popUp().onButtonAccept();
    // The reward dialog would otherwise stand over the second picture.
    closeBonusText();
    settle();
    rollIndex(7, {whole(1)});
    const qp::Bitmap penalty = boxOnScreen();
    // Both crops have the same size, computed from the same constants, so the first one's width
    // serves for the pair.
    qp::Bitmap both(bonus.width(), bonus.height() + penalty.height());
    both.blit(bonus, 0, 0);
    both.blit(penalty, 0, bonus.height());
    qtest::expectMatchesGolden(both, "bonus_popup_360x640");
}

}  // namespace
