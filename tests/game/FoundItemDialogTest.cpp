// The found-item dialog: the grade a chest's draw gives, the price and the
// shortage message, the order of an opening's effects, the tutorial's gift
// and its refused STASH IT, the artifact help card, diamond finds, storing,
// the back key, and how it looks.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/LayoutGroup.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using Tier = ZL_FoundItemMenuBar::Tier;

// Two artifacts of each grade, "cf1" (the tutorial's gift) first among F.
std::string collectiblesTable() {
    // Every grade gets two cards so that a test can tell the first pick from the second. The ids
    // follow the grade, "cS1" or "cD2" for instance, except the first F card, which must be "cf1"
    // because the tutorial's gift is expected under that id.
    std::vector<std::string> cards;
    for (const char* g : {"F", "E", "D", "C", "B", "A", "S"})
        for (int i = 1; i <= 2; ++i) {
            const std::string id = std::string(g) == "F" && i == 1 ? "cf1" : "c" + std::string(g) + std::to_string(i);
            cards.push_back("<id>" + id + "</id><name>" + g + " card " +
                            std::to_string(i) + "</name><type>" + g +
                            "</type><textureName>cardPickaxe01</textureName><initialExp>20</initialExp>"
                            "<nextExp>50</nextExp><nextExpMult>0.2</nextExpMult>");
        }
    return tablefixture::doc("collectibles", "collectible", cards);
}

// Logs what the pop-up is handed, with what the rest of the game shows at
// that moment.
class FakePopUp : public ZL_ShowCollectibleDescPopUpBar {
public:
    using ZL_ShowCollectibleDescPopUpBar::ZL_ShowCollectibleDescPopUpBar;
    // The hook runs before the base class takes the card, so it sees the game as it stands at the
    // hand-over. It also has to come first because the pointer is moved away on the next line.
    void pendingCollectible(std::shared_ptr<ZL_Collectible> collectible) override {
        if (onPending) onPending(*collectible);
        ZL_ShowCollectibleDescPopUpBar::pendingCollectible(std::move(collectible));
    }
    std::function<void(const ZL_Collectible&)> onPending;
};

// A diamond find as the queue holds it, with no cancel command. The count stays text all the way
// into okParameter, so a test can also pass an empty or unreadable one.
ZL_FoundItem gem(const std::string& count) {
    ZL_FoundItem item;
    item.imageName = "icon_Diamonds01";
    item.title = "You Found Something";
    item.description = count + " DIAMOND";
    item.okCommand = "getGem";
    item.okButtonLabel = "OK";
    item.okParameter = count;
    return item;
}

// Puts the real dialog on a stage with a logging pop-up and a hidden help card. A typical test
// sets the diamonds, queues a record in ZL_Status, offers the head and taps a button, then reads
// the stash, the queue, the counters and the logs. Most of that state is static, so SetUp and
// TearDown both clear it to keep one test's leftovers out of the next.
class FoundItemDialog : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Both the card table and its lists by grade are emptied before loading, since one test
        // below empties a grade's list on purpose and the next must start from full ones.
        ZL_Static::collectibles.clear();
        ZL_Static::collectibleClass.clear();
        m_cards = std::make_unique<tablefixture::Tables>(
            std::map<std::string, std::string>{{"collectibles", collectiblesTable()}});
        // An empty string is the loader's answer for success; any other text would show in the
        // failure.
        ASSERT_EQ(ZL_Static::initCollectibles(m_cards->assets()), "");
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        // Step 12 is away from steps 3 and 9, where a bronze chest gives the tutorial's gift, so
        // tests get ordinary openings unless they set another step.
        ZL_Status::tutorialCounter = 12;
        ZL_Static::forceOpenChest = false;
        dialog = ZL_MenuBar::create<ZL_FoundItemMenuBar>(ZL_Static::layerMenuBar, play);
        dialog->hide();
        popUp = ZL_MenuBar::create<FakePopUp>(ZL_Static::layerMenuBar, play);
        // The dialog reaches the pop-up through this static, so the logging one has to stand there
        // before a chest is opened.
        ZL_Static::showCollectiblePopUp = popUp;
        helpCard = ZL_MenuBar::create<ZL_TutorialPicBar>(ZL_Static::layerWarning, play);
        helpCard->hide();
        ZL_Static::tutorialPicBar = helpCard;
    }
    void TearDown() override {
        // The bars go first, while the statics and card tables they may use still exist; the base
        // fixture is taken down last, after everything built on top of it.
        dialog->destroy();
        popUp->destroy();
        helpCard->destroy();
        ZL_Static::showCollectiblePopUp.reset();
        ZL_Static::forceOpenChest = false;
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        ZL_Status::chestGoldNum = ZL_Status::chestPlatinumNum = 0;
        m_cards.reset();
        Fixture::TearDown();
    }

    // Spends the whole balance and then adds the wanted amount, so the balance changes through the
    // game's own calls. From 7 to 3 it takes 7 and gives 3.
    static void setDiamonds(double d) {
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::diamondIncrease(d);
    }
    // The head of the queue in the dialog, as the new-item notice shows it.
    void offerHead() {
        // This is a reference into the queue, good only while the record stays first. It is used
        // to fill the dialog before any button can take the record away.
        const ZL_FoundItem& head = ZL_Status::foundItems.front();
        dialog->createImage(head.imageName, head.title, head.description, head.okCommand, head.cancelCommand,
                            head.okButtonLabel, head.cancelButtonLabel, head.cancelButtonVisible, head.okParameter,
                            "");
        dialog->show();
        // Marks the dialog as fed from the queue. With the flag set, a completed action takes the
        // head off and clears the flag; without it the queue is left alone, which several tests
        // check by leaving it false.
        dialog->shiftObj = true;
    }
    void queueChest(const std::string& tier) { ZL_Status::createTreasureChest(tier); }
    // A tap on the button itself, not a direct call of the command, so the click sound and the
    // dialog's own choice of command are tested too.
    void pressOk() { tap(*dialog->okButton()); }
    void pressCancel() { tap(*dialog->cancelButton()); }
    bool shown() const { return dialog->sprite()->visible(); }
    // The grades in stash order, which lets one comparison check both how many artifacts there are
    // and which grades they have.
    std::vector<std::string> stashGrades() const {
        std::vector<std::string> out;
        for (const auto& c : ZL_Status::collectibles) out.push_back(c->type);
        return out;
    }

    std::shared_ptr<ZL_FoundItemMenuBar> dialog;
    std::shared_ptr<FakePopUp> popUp;
    std::shared_ptr<ZL_TutorialPicBar> helpCard;
    std::unique_ptr<tablefixture::Tables> m_cards;
};

TEST_F(FoundItemDialog, TheDrawPicksTheGradeWithStrictLowerBounds) {
    struct Case {
        const char* name;
        Tier tier;
        double draw;  // r / 100
        const char* grade;
    };
    // The values sit on the bounds because a bound belongs to the lower grade. For bronze, 94 is
    // not above 94 and gives E, while 94.0001 gives D; for platinum, 96 is still A and 96.1 is S.
    const Case cases[] = {
        {"bronze at 94", Tier::Bronze, 0.94, "E"},
        {"bronze just above 94", Tier::Bronze, 0.940001, "D"},
        {"bronze at 80", Tier::Bronze, 0.80, "F"},
        {"bronze at 0", Tier::Bronze, 0, "F"},
        {"silver above 94", Tier::Silver, 0.95, "C"},
        {"silver at 80", Tier::Silver, 0.80, "E"},
        {"gold at 50", Tier::Gold, 0.50, "D"},
        {"gold at 80", Tier::Gold, 0.80, "C"},
        {"gold at 94", Tier::Gold, 0.94, "B"},
        {"gold at the top", Tier::Gold, 0.9999, "A"},
        {"platinum at 96", Tier::Platinum, 0.96, "A"},
        {"platinum above 96", Tier::Platinum, 0.961, "S"},
        {"platinum at 80", Tier::Platinum, 0.80, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZL_Status::collectibles.clear();
        // An opening draws twice: the first number chooses the grade, the second the card within
        // it. The 0 picks the first card of the list.
        qp::Random::script({c.draw, 0});
        // The second argument forces the opening, so the diamond balance plays no part in these
        // cases.
        dialog->openChest(c.tier, true);
        ASSERT_EQ(stashGrades(), std::vector<std::string>{c.grade});
        // gradeFor works on the 0 to 100 scale, hence the factor. Asking it directly as well shows
        // that the opening and the bare rule agree.
        EXPECT_EQ(ZL_FoundItemMenuBar::gradeFor(c.tier, c.draw * 100), c.grade);
    }

    // The pick is int(random x 100000) mod n over the grade's list in file
    // order: 0.00001 picks the second of two.
    ZL_Status::collectibles.clear();
    // The first draw is 50 on the gold scale, which gives D. The second becomes 1, and 1 mod 2 is
    // index 1, so the card is "cD2".
    qp::Random::script({0.5, 0.00001});
    dialog->openGoldChest(true);
    EXPECT_EQ(ZL_Status::collectibles.at(0)->id, "cD2");

    // A grade without artifacts gives one of the nearest lower grade.
    ZL_Static::collectibleClass["D"].clear();
    ZL_Status::collectibles.clear();
    // A bronze draw of 95 is above 94 and asks for D. That list is now empty, so the opening steps
    // down to E rather than giving nothing.
    qp::Random::script({0.95, 0});
    dialog->openBronzeChest(true);
    EXPECT_EQ(stashGrades(), std::vector<std::string>{"E"});
}

TEST_F(FoundItemDialog, AChestCostsItsPriceAndAShortageLeavesTheRecordOffered) {
    // Exactly the price: opened, nothing left.
    setDiamonds(3);
    queueChest("gold");
    offerHead();
    // The flag is raised beforehand so that its fall can be seen: an opening by the OK button is
    // not forced and must lower it, whether or not the price can be paid.
    ZL_Static::forceOpenChest = true;
    pressOk();
    EXPECT_EQ(ZL_Status::diamond(), 0);
    EXPECT_EQ(ZL_Status::collectibles.size(), 1u);
    EXPECT_TRUE(ZL_Status::foundItems.empty());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(ZL_Static::forceOpenChest);

    // One short: the message, the record stays first, the dialog stays up.
    setDiamonds(2);
    queueChest("gold");
    // A second chest behind the first shows that the refused record keeps its place at the front
    // and is not moved to the back.
    queueChest("bronze");
    offerHead();
    clearLogs();
    ZL_Static::forceOpenChest = true;
    pressOk();
    EXPECT_EQ(warnings, Log{"You don't have enough diamond!\n Do you want to buy more? | openPremium |  | PREMIUM"});
    EXPECT_EQ(ZL_Status::diamond(), 2);
    // This one artifact is from the paid opening above; the refused chest added none.
    EXPECT_EQ(ZL_Status::collectibles.size(), 1u);
    ASSERT_EQ(ZL_Status::foundItems.size(), 2u);
    EXPECT_EQ(ZL_Status::foundItems.front().okCommand, "openGoldChest");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(dialog->shiftObj);
    EXPECT_FALSE(ZL_Static::forceOpenChest);
    EXPECT_EQ(soundText(), "click");
    EXPECT_TRUE(cloud->infos.empty());

    // The shop's forced opening with no diamonds: taken from nothing, and the
    // flag stays up until the next opening; the queue is not touched.
    setDiamonds(0);
    dialog->hide();
    // A shop opening does not come from the queue, so the flag is taken down by hand. The two
    // chests still waiting make it visible if the opening wrongly took one.
    dialog->shiftObj = false;
    dialog->show();
    dialog->openPlatinumChest(true);
    // The balance stops at zero; a forced opening does not push it below.
    EXPECT_EQ(ZL_Status::diamond(), 0);
    EXPECT_EQ(ZL_Status::collectibles.size(), 2u);
    EXPECT_EQ(ZL_Status::foundItems.size(), 2u);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ZL_Static::forceOpenChest);
    // Called without the argument, so it is not forced, and that alone brings the flag down again.
    dialog->openSilverChest();
    EXPECT_FALSE(ZL_Static::forceOpenChest);
}

TEST_F(FoundItemDialog, AnOpeningStashesHidesTellsQueuesTakesTheHeadAndCountsInThatOrder) {
    setDiamonds(10);
    queueChest("gold");
    // A second record is needed so that the queue can be seen going from 2 to 1.
    ZL_Status::createGem(3);
    offerHead();
    Log order;
    // Takes a snapshot of stash, queue, card count and visibility at the moment it is called. Used
    // from the event listeners and the pop-up hook, it turns the order of effects into lines that
    // can be compared.
    auto moment = [&](const std::string& what) {
        order.push_back(what + " stash " + std::to_string(ZL_Status::collectibles.size()) + ", queue " +
                        std::to_string(ZL_Status::foundItems.size()) + ", cards " +
                        std::to_string(static_cast<int>(ZL_Status::cardCollected)) + (shown() ? ", shown" : ""));
    };
    // All four chest events are listened to, so an event of the wrong tier would add a line to the
    // log. The name is captured by value because the loop variable is gone when the listener runs.
    for (const std::string& event : {ZL_FoundItemMenuBar::CHEST_BRONZE, ZL_FoundItemMenuBar::CHEST_SILVER,
                                     ZL_FoundItemMenuBar::CHEST_GOLD, ZL_FoundItemMenuBar::CHEST_PLATINUM})
        dialog->eventDispatcher->addEventListener(event, [&, event](qp::Event&) { moment(event); });
    popUp->onPending = [&](const ZL_Collectible& card) { moment("pop-up " + card.type); };
    clearLogs();
    // A gold draw of 81 is just above 80 and gives B; the 0 picks that grade's first card.
    qp::Random::script({0.81, 0});
    pressOk();
    moment("after");
    // Both the event and the pop-up see the artifact already stashed and the dialog already
    // hidden, but the head still queued and the card not yet counted. Code that listens here may
    // rely on that state; taking the head and counting come afterwards.
    EXPECT_EQ(order, (Log{"chestGold stash 1, queue 2, cards 0", "pop-up B stash 1, queue 2, cards 0",
                          "after stash 1, queue 1, cards 1"}));
    EXPECT_EQ(cloud->infos, (Log{"Artifact Collected::Found B card 1", "Open Chest::Gold Chest Opened"}));
    EXPECT_EQ(ZL_Status::diamond(), 7);
    EXPECT_FALSE(dialog->shiftObj);
    // The one artifact is in the stash and in the pop-up's queue.
    ASSERT_EQ(popUp->pending().size(), 1u);
    // This compares pointers, so the pop-up must hold the very object in the stash, not an equal
    // copy.
    EXPECT_EQ(popUp->pending()[0], ZL_Status::collectibles[0]);
    EXPECT_EQ(soundText(), "click");

    // Without a pop-up the opening does the rest all the same.
    ZL_Static::showCollectiblePopUp.reset();
    // The opening before has cleared shiftObj, so this one does not count as coming from the
    // queue, and the remaining find stays there.
    dialog->openBronzeChest(true);
    EXPECT_EQ(ZL_Status::collectibles.size(), 2u);
    EXPECT_EQ(ZL_Status::cardCollected, 2);
    // Not shown from the queue: the head stays.
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
}

TEST_F(FoundItemDialog, AFullStashStillOpens) {
    const ZL_XmlRecordPtr s = ZL_Static::collectibles.find("cS1");
    // Each entry is its own object although all share one record. That matters below, where the
    // last one is looked up by pointer.
    for (int i = 0; i < ZL_Static::STASH_LIMIT; ++i) ZL_Status::collectibles.push_back(std::make_shared<ZL_Collectible>(s));
    const auto last = ZL_Status::collectibles.back();
    qp::Random::script({0.1, 0});
    dialog->openBronzeChest(true);
    EXPECT_EQ(ZL_Status::collectibles.size(), 100u);
    // The new artifact takes the place of the last one: the size stays at the limit, the old last
    // object is gone and the F card stands at the end. The player is warned once, and the pop-up
    // and the count go on as usual.
    EXPECT_EQ(std::count(ZL_Status::collectibles.begin(), ZL_Status::collectibles.end(), last), 0);
    EXPECT_EQ(ZL_Status::collectibles.back()->type, "F");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(ZL_Status::cardCollected, 1);
}

TEST_F(FoundItemDialog, TheTutorialsChestsGiveAMaxedGiftAndCannotBeStashed) {
    // Marked as shown beforehand, so the first bronze OK does not bring up the artifact help
    // during this test.
    ZL_Static::markHelpShown(ZL_Static::HELP_ARTIFACT);
    struct Case {
        int step, next;
        const char* command;
    };
    for (const Case& c : {Case{3, 4, "putTutorial4"}, Case{9, 10, "putTutorial10"}}) {
        SCOPED_TRACE(c.step);
        // Both steps must behave alike: OK moves the tutorial on by one, from 3 to 4 or from 9 to
        // 10, and sends the command for the new step.
        ZL_Status::tutorialCounter = c.step;
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        ZL_Static::forceOpenChest = true;
        // With no diamonds an ordinary opening would be refused, so a successful one proves that
        // the gift is free. No draw is scripted either, as the card is fixed.
        setDiamonds(0);
        queueChest("bronze");
        ZL_Status::createGem(2);
        offerHead();
        clearLogs();
        // STASH IT does nothing, not even the click.
        pressCancel();
        EXPECT_TRUE(shown());
        EXPECT_EQ(ZL_Status::foundItems.size(), 2u);
        EXPECT_EQ(ZL_Status::chestBronzeNum, 0);
        EXPECT_EQ(soundText(), "");

        Log events;
        // The listener writes to a log that lives for one round of the loop, so it is removed
        // after the tap and before the log goes away.
        const qp::ListenerId id = dialog->eventDispatcher->addEventListener(
            ZL_FoundItemMenuBar::CHEST_BRONZE, [&](qp::Event& e) { events.push_back(e.type()); });
        pressOk();
        dialog->eventDispatcher->removeEventListener(id);
        ASSERT_EQ(ZL_Status::collectibles.size(), 1u);
        const ZL_Collectible& gift = *ZL_Status::collectibles[0];
        EXPECT_EQ(gift.id, "cf1");
        EXPECT_EQ(gift.level, gift.maxLevel);
        EXPECT_EQ(ZL_Status::tutorialCounter, c.next);
        EXPECT_EQ(play->commands, Log{c.command});
        EXPECT_EQ(events, Log{"chestBronze"});
        EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
        // The find is now first, so the chest was the record that left the queue.
        EXPECT_EQ(ZL_Status::foundItems.front().okCommand, "getGem");
        EXPECT_EQ(ZL_Status::cardCollected, 1);
        EXPECT_EQ(ZL_Status::diamond(), 0);
        EXPECT_TRUE(ZL_Static::forceOpenChest) << "the gift leaves the shop's flag alone";
        EXPECT_TRUE(cloud->infos.empty()) << "no analytics for the gift";
        // The pop-up is shared by both rounds and can still hold the first gift, so the newest
        // entry is the one to compare.
        EXPECT_EQ(popUp->pending().back(), ZL_Status::collectibles[0]);
        EXPECT_FALSE(shown());
        EXPECT_EQ(soundText(), "click");
        // Drops the find left over from this round; otherwise the next would start with three
        // records and the count of two would fail.
        ZL_Status::foundItems.clear();
    }

    // At any other step STASH IT stores the chest; a silver chest is stored
    // at step 3 too.
    struct Store {
        int step;
        const char* tier;
        // Points at the counter that this tier's chest is stored in, so one loop can reset and
        // check a different one for each case.
        int32_t* counter;
        const char* event;
    };
    const Store stores[] = {{4, "bronze", &ZL_Status::chestBronzeNum, "Store Chest::Bronze Chest Stored"},
                            {3, "silver", &ZL_Status::chestSilverNum, "Store Chest::Silver Chest Stored"},
                            {12, "platinum", &ZL_Status::chestPlatinumNum, "Store Chest::Platinum Chest Stored"}};
    for (const Store& s : stores) {
        SCOPED_TRACE(s.tier);
        ZL_Status::tutorialCounter = s.step;
        *s.counter = 0;
        queueChest(s.tier);
        offerHead();
        clearLogs();
        pressCancel();
        EXPECT_EQ(*s.counter, 1);
        EXPECT_TRUE(ZL_Status::foundItems.empty());
        EXPECT_FALSE(dialog->shiftObj);
        EXPECT_FALSE(shown());
        EXPECT_EQ(cloud->infos, Log{s.event});
        EXPECT_EQ(soundText(), "click");
    }
}

TEST_F(FoundItemDialog, TheArtifactHelpShowsOnceOnTheFirstBronzeOkWhateverFollows) {
    // A bronze chest costs 1, so this first OK is refused. The help must not depend on the opening
    // succeeding.
    setDiamonds(0);
    queueChest("bronze");
    offerHead();
    pressOk();
    // Short of the diamond: the card shows all the same, over the message.
    EXPECT_TRUE(helpCard->sprite()->visible());
    EXPECT_EQ(helpCard->titleLabel()->text(), "HELP");
    EXPECT_EQ(helpCard->subtitleLabel()->text(), "RANDOM ARTIFACT");
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_ARTIFACT));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(shown());

    helpCard->hide();
    setDiamonds(1);
    // The refused chest is still at the head, so a second tap with one diamond opens it. This time
    // the help card stays away, as it has been marked shown.
    pressOk();
    EXPECT_FALSE(helpCard->sprite()->visible());
    EXPECT_EQ(ZL_Status::collectibles.size(), 1u);

    // Other chests never ask for it; with help pictures off the first bronze
    // does not either.
    ZL_Static::helpTutorialArray.clear();
    setDiamonds(5);
    queueChest("silver");
    offerHead();
    pressOk();
    EXPECT_FALSE(ZL_Static::isHelpShown(ZL_Static::HELP_ARTIFACT));
    // Switching the pictures off also keeps the help from being marked as shown, so it is still
    // due if they are switched on later.
    ZL_Status::showTutorialImages = false;
    queueChest("bronze");
    offerHead();
    pressOk();
    EXPECT_FALSE(helpCard->sprite()->visible());
    EXPECT_FALSE(ZL_Static::isHelpShown(ZL_Static::HELP_ARTIFACT));
    // Put back by hand because this is a static and the fixture's own TearDown does not restore
    // it.
    ZL_Status::showTutorialImages = true;
}

TEST_F(FoundItemDialog, ADiamondFindCreditsOnlyAPositiveCountAndAlwaysLeavesTheQueue) {
    struct Case {
        const char* parameter;
        double credited;
    };
    // An empty count means one diamond, text that is no number and negative numbers give none, and
    // a fraction is cut down, so "2.7" gives 2.
    const Case cases[] = {{"2", 2}, {"", 1}, {"x", 0}, {"-5", 0}, {"2.7", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.parameter + "\"");
        setDiamonds(0);
        // The two finds have different counts, so the "9" left at the end proves that exactly the
        // first was taken, even when it credited nothing.
        ZL_Status::foundItems = {gem(c.parameter), gem("9")};
        offerHead();
        clearLogs();
        pressOk();
        EXPECT_EQ(ZL_Status::diamond(), c.credited);
        ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
        EXPECT_EQ(ZL_Status::foundItems.front().okParameter, "9");
        EXPECT_FALSE(dialog->shiftObj);
        EXPECT_FALSE(shown());
        // The find's own sound comes before the button's click.
        EXPECT_EQ(soundText(), "cring click");
    }
    // Not shown from the queue: no cring, nothing taken off it.
    setDiamonds(0);
    // The last tap left shiftObj false, so this find is shown outside the queue. It still credits
    // its two diamonds, while the "9" record in the queue stays.
    dialog->createImage("icon_Diamonds01", "You Found Something", "2 DIAMOND", "getGem", "", "OK", "", false, "2");
    dialog->show();
    clearLogs();
    pressOk();
    EXPECT_EQ(ZL_Status::diamond(), 2);
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
    EXPECT_EQ(soundText(), "click");
}

TEST_F(FoundItemDialog, OtherCommandsOnlyCloseAndTheBackKeyKeepsTheHead) {
    struct Case {
        bool ok;
        const char* command;
    };
    for (const Case& c : {Case{true, "somethingElse"}, Case{true, ""}, Case{false, ""}, Case{false, "nope"}}) {
        SCOPED_TRACE(std::string(c.ok ? "OK " : "Cancel ") + c.command);
        ZL_Status::foundItems = {gem("3")};
        // The command under test goes on the tapped side. For the cancel cases OK carries a real
        // opening command, so a mix-up of the two buttons would not pass as a plain close.
        dialog->createImage("PlatinumChest", "t", "d", c.ok ? c.command : "openGoldChest", c.ok ? "" : c.command);
        dialog->show();
        dialog->shiftObj = true;
        clearLogs();
        c.ok ? pressOk() : pressCancel();
        EXPECT_FALSE(shown());
        // An unknown or empty command does not finish the record: the flag and the queue stay as
        // they were, and the find can be offered again.
        EXPECT_TRUE(dialog->shiftObj);
        EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
        EXPECT_EQ(soundText(), "click");
    }

    // The back key hides every bar: the record stays first, offered again.
    ZL_Status::foundItems = {gem("3"), gem("4")};
    offerHead();
    // This way of closing runs neither button's command, so nothing is credited and nothing leaves
    // the queue.
    play->backButtonPressed();
    EXPECT_FALSE(shown());
    EXPECT_EQ(ZL_Status::foundItems.front().okParameter, "3");
    EXPECT_EQ(ZL_Status::foundItems.size(), 2u);
}

TEST_F(FoundItemDialog, AHiddenCancelLeavesOkAloneInTheMiddleOfTheWell) {
    queueChest("bronze");
    offerHead();
    EXPECT_TRUE(dialog->cancelButton()->parent() == dialog->buttonGroup().get());
    EXPECT_EQ(dialog->okButton()->defaultLabel()->text(), "OPEN\n1 DIAMOND");
    EXPECT_EQ(dialog->cancelButton()->defaultLabel()->text(), "STASH IT");
    // The top of OK while it shares the column with the cancel button, kept to compare with its
    // place when alone.
    const double pairTop = dialog->okButton()->bounds(nullptr).y;
    dialog->createImage("icon_Diamonds01", "You Found Something", "2 DIAMOND", "getGem", "", "OK", "", false, "2");
    // The button is taken out of the group, not merely made invisible. The layout then has one
    // child to centre, and OK moves down.
    EXPECT_EQ(dialog->cancelButton()->parent(), nullptr);
    EXPECT_GT(dialog->okButton()->bounds(nullptr).y, pairTop);
    EXPECT_EQ(dialog->okParameter(), "2");
    // Back into the column for the next chest.
    dialog->createImage("PlatinumChest", "t", "d", "openPlatinumChest", "storePlatinumChest");
    EXPECT_TRUE(dialog->cancelButton()->parent() == dialog->buttonGroup().get());
    EXPECT_EQ(dialog->cancelButton()->defaultLabel()->text(), "Cancel");
}

TEST_F(FoundItemDialog, ItsOkIsTheTutorialsTargetWhileItShows) {
    EXPECT_FALSE(ZL_TutorialTargets::find(ZL_TutorialTargets::FOUND_ITEM_OPEN, SCREEN_W, SCREEN_H));
    // Publishing while the dialog is hidden must offer no target, or the tutorial would point at a
    // button that is not on screen.
    dialog->publishTutorialTarget();
    EXPECT_FALSE(ZL_TutorialTargets::find(ZL_TutorialTargets::FOUND_ITEM_OPEN, SCREEN_W, SCREEN_H));
    queueChest("bronze");
    offerHead();
    // No publish call is needed here; offering the record is enough for the target to be found.
    const auto bounds = ZL_TutorialTargets::find(ZL_TutorialTargets::FOUND_ITEM_OPEN, SCREEN_W, SCREEN_H);
    ASSERT_TRUE(bounds);
    const qp::Rect ok = dialog->okButton()->bounds(nullptr);
    EXPECT_EQ(bounds->x, ok.x);
    EXPECT_EQ(bounds->y, ok.y);
    EXPECT_EQ(bounds->width, ok.width);
    // The dialog is destroyed while it still shows, and the target must go with it. TearDown
    // destroys it once more, so a second call has to be harmless.
    dialog->destroy();
    EXPECT_FALSE(ZL_TutorialTargets::find(ZL_TutorialTargets::FOUND_ITEM_OPEN, SCREEN_W, SCREEN_H));
}

TEST_F(FoundItemDialog, TheNoticesTapOpensTheHeadInTheRealDialog) {
    auto notice = ZL_MenuBar::create<ZL_NewItemFoundBar>(ZL_Static::layerMenuBar, play);
    // The notice finds the dialog through this static, so the real one is put there before the
    // first tap.
    ZL_Static::foundItemMenuBar = dialog;
    setDiamonds(0);
    ZL_Status::createGem(2);
    queueChest("bronze");
    notice->showFoundItem();
    EXPECT_TRUE(shown());
    EXPECT_EQ(dialog->descriptionLabel()->text(), "2 DIAMOND");
    // This must take the find off the queue, or the notice would offer the same diamonds again
    // instead of the chest behind them.
    pressOk();
    EXPECT_EQ(ZL_Status::diamond(), 2);
    notice->showFoundItem();
    EXPECT_EQ(dialog->descriptionLabel()->text(), "A BRONZE TREASURE CHEST!");
    EXPECT_EQ(dialog->okCommand(), "openBronzeChest");
    EXPECT_EQ(dialog->cancelCommand(), "storeBronzeChest");
    // The fixture knows just its own three bars, so this one is destroyed here.
    notice->destroy();
}

TEST_F(FoundItemDialog, Looks) {
    queueChest("gold");
    offerHead();
    qp::Bitmap frame;
    // A fatal check inside a helper ends only that helper, so the wrapper is needed to stop the
    // test before an unfinished frame is compared.
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "found_item_dialog_360x640");
}

}  // namespace
