// The new-item notice: the frame gates by tutorial step and queue length,
// its slides, TAKE ALL's totals and the opening of the head record in the
// found-item dialog.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Records what the notice hands it.
class FakeFoundItemDialog : public ZL_FoundItemMenuBar {
public:
    using ZL_FoundItemMenuBar::ZL_FoundItemMenuBar;
    // The override only records and never calls the base method, so no dialog content is built.
    // Each call becomes one string of its ten arguments in parameter order, which lets a test
    // compare a whole call at once.
    void createImage(const std::string& imageName, const std::string& title, const std::string& description,
                     const std::string& okCommand, const std::string& cancelCommand, const std::string& okButtonLabel,
                     const std::string& cancelButtonLabel, bool cancelButtonVisible, const std::string& okParameter,
                     const std::string& cancelParameter) override {
        filled.push_back(imageName + "|" + title + "|" + description + "|" + okCommand + "|" + cancelCommand + "|" +
                         okButtonLabel + "|" + cancelButtonLabel + "|" + (cancelButtonVisible ? "shown" : "hidden") +
                         "|" + okParameter + "|" + cancelParameter);
    }
    Log filled;
};

// The tier goes into the image name and both commands, so "Bronze" gives openBronzeChest and
// storeBronzeChest. The two parameters are left unset and show up as the empty fields at the end
// of a recorded line.
ZL_FoundItem chest(const std::string& tier) {
    ZL_FoundItem item;
    item.imageName = "TreasureChest-" + tier;
    item.title = "You Found Something";
    item.description = "A CHEST!";
    item.okCommand = "open" + tier + "Chest";
    item.cancelCommand = "store" + tier + "Chest";
    item.okButtonLabel = "OPEN\n1 DIAMOND";
    item.cancelButtonLabel = "STASH IT";
    item.cancelButtonVisible = true;
    return item;
}

// The count stays text because it travels in okParameter as a string; this also lets a test pass
// "", "lots" or "-3" as a count.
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

class NewItemNotice : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        notice = ZL_MenuBar::create<ZL_NewItemFoundBar>(ZL_Static::layerMenuBar, play);
        // Starts out of sight, so a test sees the notice only after checkAnyNewItem has slid it
        // in.
        notice->sprite()->setVisible(false);
    }
    // The notice goes before the fixture's own teardown, since it was created on the layer and
    // play object that the fixture set up.
    void TearDown() override {
        notice->destroy();
        notice.reset();
        Fixture::TearDown();
    }
    bool visible() const { return notice->sprite()->visible(); }
    std::shared_ptr<ZL_NewItemFoundBar> notice;
};

TEST_F(NewItemNotice, FrameGatesByStepAndQueue) {
    // The first three fields set the scene; visible and takeAll are what a single checkAnyNewItem
    // call must leave behind.
    struct Case {
        int step;
        int waiting;
        bool visibleBefore;
        bool visible, takeAll;
    };
    const Case cases[] = {
        {3, 1, false, true, false},   // a find past step 2 slides in
        {2, 1, false, false, false},  // not at step 2 or before
        {2, 3, true, false, false},   // made invisible at once there
        {9, 2, true, true, false},    // TAKE ALL only past step 9
        {10, 2, true, true, true},
        {10, 1, true, true, false},
        {10, 2, false, true, true},   // slid in, then offered at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", " + std::to_string(c.waiting) + " waiting");
        ZL_Status::tutorialCounter = c.step;
        ZL_Status::foundItems.assign(c.waiting, gem("1"));
        notice->sprite()->setVisible(c.visibleBefore);
        // The button starts in the opposite of its expected state, so the case passes only if the
        // call really sets it, whether that means showing or hiding it.
        notice->buttonTakeAll()->setVisible(!c.takeAll);
        notice->checkAnyNewItem();
        EXPECT_EQ(visible(), c.visible);
        EXPECT_EQ(notice->buttonTakeAll()->visible(), c.takeAll);
    }
}

TEST_F(NewItemNotice, SlidesInAndOutAndComesBackForALaterFind) {
    ZL_Status::foundItems = {chest("Bronze")};
    notice->checkAnyNewItem();
    EXPECT_TRUE(visible());
    // The slide starts one full scaled box width left of the screen edge, so the box is wholly
    // outside before it moves to x = 0.
    EXPECT_EQ(notice->sprite()->x(), -ZL_NewItemFoundBar::BOX_WIDTH * S);
    EXPECT_EQ(notice->sprite()->y(), 270);  // 240 design units down
    EXPECT_EQ(soundText(), "popup");
    advance(0.5);
    EXPECT_EQ(notice->sprite()->x(), 0);

    // The queue empties: a 1 s slide out, repeated calls change nothing.
    ZL_Status::foundItems.clear();
    notice->checkAnyNewItem();
    EXPECT_TRUE(notice->hiding());
    advance(0.5);
    // Halfway through the slide out, neither call may restart it. A restart here would need
    // another full second, and the notice would still be visible after the next half second.
    notice->checkAnyNewItem();
    notice->hide();
    EXPECT_TRUE(visible());
    // A find during the slide out waits until it has ended...
    ZL_Status::foundItems = {gem("2")};
    // The waiting find does not cancel the slide out. It is picked up only because checkAnyNewItem
    // is called again once the notice has gone.
    notice->checkAnyNewItem();
    EXPECT_TRUE(notice->hiding());
    advance(0.5);
    EXPECT_FALSE(visible());
    // ...and slides in on the next frame.
    notice->checkAnyNewItem();
    EXPECT_TRUE(visible());
    EXPECT_FALSE(notice->hiding());
    EXPECT_EQ(soundText(), "popup popup");
}

TEST_F(NewItemNotice, TakeAllStoresTheChestsAndCreditsTheDiamonds) {
    struct Case {
        const char* name;
        std::vector<ZL_FoundItem> queue;
        Log message;
        double diamonds;
        int bronze, silver;
    };
    // Keeps a valid count of 5 but changes the command, which shows that diamonds are credited by
    // okCommand and not by the presence of a number.
    ZL_FoundItem odd = gem("5");
    odd.okCommand = "somethingElse";
    // The message names only the kinds that were found, and counts add up across records: "3" and
    // "4" give 7 diamonds. Records that yield nothing expect an empty log, so no message at all.
    const Case cases[] = {
        {"two diamonds and a chest", {gem("2"), chest("Bronze")},
         {"You found 2 diamonds and 1 treasure chests |  |  | NICE | alone"}, 2, 1, 0},
        {"diamonds alone", {gem("3"), gem("4")}, {"You found 7 diamonds |  |  | NICE | alone"}, 7, 0, 0},
        {"chests alone", {chest("Silver"), chest("Bronze")}, {"You found 2 treasure chests |  |  | NICE | alone"}, 0, 1, 1},
        {"no count", {gem("")}, {}, 0, 0, 0},
        {"zero", {gem("0")}, {}, 0, 0, 0},
        {"a count that is no number", {gem("lots"), gem("-3")}, {}, 0, 0, 0},
        {"an unknown record", {odd}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking away the current balance brings it to zero; without this and the chest resets
        // below, totals would carry over from the case before.
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::chestBronzeNum = ZL_Status::chestSilverNum = 0;
        ZL_Status::foundItems = c.queue;
        clearLogs();
        notice->getAllFoundItems();
        // The queue is emptied even when its records were worth nothing, so a bad count or an
        // unknown command cannot stay stuck at the head.
        EXPECT_TRUE(ZL_Status::foundItems.empty());
        EXPECT_EQ(warnings, c.message);
        EXPECT_EQ(ZL_Status::diamond(), c.diamonds);
        EXPECT_EQ(ZL_Status::chestBronzeNum, c.bronze);
        EXPECT_EQ(ZL_Status::chestSilverNum, c.silver);
        EXPECT_EQ(soundText(), "click");
    }

    // Ignored at steps 0 and 1, and while the dialog shows.
    auto dialog = ZL_MenuBar::create<FakeFoundItemDialog>(ZL_Static::layerWarning, play);
    // The notice reaches the dialog through this static, so it has to be set before the open
    // dialog can block anything.
    ZL_Static::foundItemMenuBar = dialog;
    // At these steps the call returns before its click sound, so the log stays empty as well as
    // the queue untouched.
    for (int step : {0, 1}) {
        ZL_Status::tutorialCounter = step;
        ZL_Status::foundItems = {gem("2")};
        clearLogs();
        notice->getAllFoundItems();
        EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
        EXPECT_EQ(soundText(), "");
    }
    ZL_Status::tutorialCounter = 12;
    // With the step gate passed, the open dialog stops the call only after the click. The logs
    // were last cleared in the loop above, so exactly one click is expected.
    dialog->show();
    notice->getAllFoundItems();
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
    EXPECT_EQ(soundText(), "click");
    dialog->destroy();
}

TEST_F(NewItemNotice, ATapOpensTheHeadInTheDialog) {
    auto dialog = ZL_MenuBar::create<FakeFoundItemDialog>(ZL_Static::layerWarning, play);
    // A showing dialog would block the tap, so it has to be hidden first.
    dialog->hide();
    ZL_Static::foundItemMenuBar = dialog;

    // Two records are queued so that the single recorded call proves only the head is opened.
    ZL_Status::foundItems = {chest("Bronze"), gem("2")};
    notice->showFoundItem();
    EXPECT_EQ(dialog->filled,
              Log{"TreasureChest-Bronze|You Found Something|A CHEST!|openBronzeChest|storeBronzeChest|OPEN\n1 DIAMOND|"
                  "STASH IT|shown||"});
    EXPECT_TRUE(dialog->sprite()->visible());
    EXPECT_TRUE(dialog->shiftObj);
    EXPECT_EQ(play->commands, Log{"putTutorial3"});
    EXPECT_EQ(soundText(), "click");
    // The record stays queued until the dialog resolves it.
    EXPECT_EQ(ZL_Status::foundItems.size(), 2u);

    // While the dialog shows, a tap only clicks.
    notice->showFoundItem();
    // The count is still one: the check for a showing dialog comes after the click but before the
    // dialog is filled again.
    EXPECT_EQ(dialog->filled.size(), 1u);
    EXPECT_EQ(soundText(), "click click");

    // A silver chest at step 3 places no tutorial; step 9 a bronze one does.
    struct Case {
        int step;
        const char* tier;
        Log commands;
    };
    const Case cases[] = {{3, "Silver", {}}, {9, "Bronze", {"putTutorial9"}}, {12, "Bronze", {}}};
    for (const Case& c : cases) {
        // The tap of the previous case left the dialog showing, and the next tap would then only
        // click and send no command.
        dialog->hide();
        clearLogs();
        ZL_Status::tutorialCounter = c.step;
        ZL_Status::foundItems = {chest(c.tier)};
        notice->showFoundItem();
        EXPECT_EQ(play->commands, c.commands) << c.step << " " << c.tier;
    }
    dialog->destroy();
}

TEST_F(NewItemNotice, WithoutADialogATapOnlyClicksAndKeepsTheRecord) {
    ZL_Status::foundItems = {gem("2")};
    notice->showFoundItem();
    EXPECT_EQ(soundText(), "click");
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
    // At step 1 the tap returns before the sound, so the log still holds only the click of the
    // first tap.
    ZL_Status::tutorialCounter = 1;
    notice->showFoundItem();
    EXPECT_EQ(soundText(), "click");
}

TEST_F(NewItemNotice, Looks) {
    ZL_Status::tutorialCounter = 12;
    // Two records at step 12 meet both conditions for TAKE ALL, more than one waiting and past
    // step 9, so the picture includes the button.
    ZL_Status::foundItems = {gem("2"), chest("Bronze")};
    notice->checkAnyNewItem();
    advance(0.5);
    // The sparkle stands still for the picture.
    qp::defaultJuggler().remove(notice->sparkle().get());
    notice->sparkle()->setCurrentFrame(2);
    qp::Bitmap frame;
    // If rendering fails, the test ends here and does not compare an empty bitmap with the golden
    // image.
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "new_item_notice_360x640");
}

}  // namespace
