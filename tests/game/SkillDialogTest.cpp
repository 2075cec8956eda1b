// The skill-unlock dialog: its filling by level, lock and gold, the unlock
// and its order, the shop offer, the effect texts and the time text.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "qp/display/Image.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Each test gets a freshly built dialog that is also registered in ZL_Static. Tests fill it
// through open(), or by hand where the picture matters, and then press its buttons.
class SkillDialog : public Fixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the dialog is created with the play state and the
        // menu layer.
        Fixture::SetUp();
        dialog = ZL_MenuBar::create<ZL_BuyUpgradeSkillBar>(ZL_Static::layerMenuBar, play);
        ZL_Static::buyUpgradeSkillBar = dialog;
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the dialog goes while the fixture it was built
        // on still stands.
        dialog->destroy();
        dialog.reset();
        Fixture::TearDown();
    }
    // The opening every opener makes.
    void open(const std::string& workerId, int skillIndex) {
        // The order matters: setContent receives just the worker, so the chosen skill has to be in
        // upgradeSkill before it runs. The index is checked by at(), which throws for a skill the
        // worker does not have.
        auto w = workerPtr(workerId);
        dialog->setImage(std::make_shared<qp::Image>(nullptr));
        dialog->upgradeSkill = w->skills.at(skillIndex);
        dialog->setContent(w);
        dialog->show();
    }
    bool shown() const { return dialog->sprite()->visible(); }
    std::shared_ptr<ZL_BuyUpgradeSkillBar> dialog;
};

// The first skill needs level 10. At level 9 a billion gold changes nothing: name, description and
// effect stay hidden, and the price line gives the level instead.
TEST_F(SkillDialog, OneLevelShortShowsTheLockWhateverTheGold) {
    unlockAt(worker("w1"), 9);
    setGold(1e9);
    open("w1", 0);
    EXPECT_EQ(dialog->title()->text(), "LOCKED");
    EXPECT_EQ(dialog->description()->text(), "");
    EXPECT_EQ(dialog->effect()->text(), "?????");
    EXPECT_EQ(dialog->price()->text(), "Requires Level 10");
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->okButton()->defaultLabel()->text(), "UNLOCK");
    EXPECT_EQ(dialog->image()->texture(), assets->manager().getTexture("icon_skillLock"));
}

// The price is 500 and so is the gold, so a balance equal to the price must pass and leave 0.
TEST_F(SkillDialog, ExactGoldUnlocksInItsOrderAndCloses) {
    unlockAt(worker("w1"), 10);
    setGold(500);
    open("w1", 0);
    EXPECT_EQ(dialog->title()->text(), "Frenzy");
    EXPECT_EQ(dialog->price()->text(), "Price : 500 G");
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    // Drops what the opening logged, so the sounds and commands below belong to the press alone.
    clearLogs();
    tap(*dialog->okButton());
    EXPECT_EQ(ZL_Status::gold(), 0);
    // The lock is kept twice, on the upgrade skill and on its active skill, and the unlock has to
    // clear both.
    const ZL_UpgradeSkill& skill = *worker("w1").skills[0];
    EXPECT_FALSE(skill.locked);
    EXPECT_FALSE(skill.activeSkill->locked);
    // Paid and unlocked before the totals are rebuilt; closed with the click, then the buy sound.
    EXPECT_EQ(commandLog, Log{"recalcUpgrades @"});
    EXPECT_EQ(soundText(), "click buy");
    EXPECT_EQ(cloud->infos, Log{"Unlocked Skill::Unlock Frenzy"});
    EXPECT_FALSE(shown());
    EXPECT_EQ(dialog->okButton()->defaultLabel()->text(), "OBTAINED");
    EXPECT_EQ(dialog->price()->text(), "");
    // Other skills are locked still: no portal.
    EXPECT_FALSE(ZL_Status::showPortal);

    // Bought: OBTAINED, and a touch on it buys nothing.
    setGold(10000);
    open("w1", 0);
    EXPECT_EQ(dialog->okButton()->defaultLabel()->text(), "OBTAINED");
    EXPECT_FALSE(dialog->okButton()->touchable());
    EXPECT_EQ(dialog->price()->text(), "");
    clearLogs();
    tap(*dialog->okButton());
    EXPECT_EQ(ZL_Status::gold(), 10000);
    EXPECT_TRUE(play->commands.empty());
}

// The price is 500, so 499 is one short. The button's state is fixed when setContent runs, while
// the press compares the gold anew, so the two can disagree in either direction.
TEST_F(SkillDialog, GoldIsJudgedAtTheFillingAndAgainAtThePress) {
    unlockAt(worker("w1"), 10);
    setGold(499);
    open("w1", 0);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    // Gold earned while open does not enable it.
    setGold(5000);
    EXPECT_FALSE(dialog->okButton()->isEnabled());

    // Enabled at the filling, short at the press: the shop offer, the dialog stays.
    open("w1", 0);
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    setGold(100);
    clearLogs();
    tap(*dialog->okButton());
    EXPECT_EQ(warnings, Log{"You don't have enough gold!\n Do you want to buy more? | openShop |  | SHOP"});
    EXPECT_EQ(soundText(), "denied");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(worker("w1").skills[0]->locked);
    EXPECT_EQ(ZL_Status::gold(), 100);
    EXPECT_TRUE(play->commands.empty());
}

TEST_F(SkillDialog, TheLastLockedSkillOffersThePortal) {
    for (const auto& w : ZL_Status::upgrades)
        for (const auto& s : w->skills) s->locked = false;
    // With the rest unlocked, this skill is the last one locked. It needs level 25, and 900 gold
    // covers its price, so one press completes the set.
    auto& last = *worker("w1").skills[1];
    last.locked = true;
    unlockAt(worker("w1"), 25);
    setGold(900);
    open("w1", 1);
    tap(*dialog->okButton());
    EXPECT_TRUE(ZL_Status::showPortal);
}

// hide() has no guard for a dialog that is already down: two calls give two clicks.
TEST_F(SkillDialog, HideClicksEvenWhenHidden) {
    dialog->hide();
    dialog->hide();
    EXPECT_EQ(soundText(), "click click");
    EXPECT_FALSE(shown());
    // The close button hides too.
    dialog->show();
    clearLogs();
    tap(*dialog->closeButton());
    EXPECT_FALSE(shown());
    EXPECT_EQ(soundText(), "click");
}

TEST_F(SkillDialog, EffectTexts) {
    ZL_UpgradeSkill& frenzy = *worker("w1").skills[0];
    // The text is built from the skill alone, with no dialog involved. The bonus set below adds 5
    // s to 30 s, takes 1 minute off 15 and adds 1 click to 8. Were it counted again after
    // recalc(), the duration would read 40.
    EXPECT_EQ(ZL_BuyUpgradeSkillBar::getFunctionalDesc(frenzy),
              "\nAutomatic perform 8 clicks/second for 30 second(s)\nCool Down : 15 minute(s)");
    // An artifact bonus counts once, from the record's own values.
    ZL_Status::collectibleBonusActiveSkill["as1"] = {5000, 60000, 1};
    frenzy.activeSkill->recalc();
    EXPECT_EQ(ZL_BuyUpgradeSkillBar::getFunctionalDesc(frenzy),
              "\nAutomatic perform 9 clicks/second for 35 second(s)\nCool Down : 14 minute(s)");
    // A bonus as long as the cool-down leaves 0 ms, which prints as an empty time. The half click
    // shows that the rate is not rounded.
    ZL_Status::collectibleBonusActiveSkill["as1"] = {0, 900000, 0.5};
    EXPECT_EQ(ZL_BuyUpgradeSkillBar::getFunctionalDesc(frenzy),
              "\nAutomatic perform 8.5 clicks/second for 30 second(s)\nCool Down : ");

    EXPECT_EQ(ZL_BuyUpgradeSkillBar::getFunctionalDesc(*worker("w1").skills[1]), "\nIncrease DPC by 50%");
    // Whole in decimal, just under in binary: still 29.
    EXPECT_EQ(ZL_BuyUpgradeSkillBar::getFunctionalDesc(*worker("w2").skills[0]), "\nIncrease Find Item Chance by 29%");
}

TEST_F(SkillDialog, TimeText) {
    // Parts that are zero are left out, and what is under a second is dropped: 3723000 is 3600000
    // + 120000 + 3000, while 999 gives no text.
    const std::pair<double, const char*> cases[] = {
        {30000, "30 second(s)"},          {900000, "15 minute(s)"},   {3600000, "1 hour(s)"},
        {3723000, "1 hour(s) 2 minute(s) 3 second(s)"},           {999, ""},
        {0, ""},                          {-60000, ""},               {1e300, ""},  // cut to 32 bits: 0
    };
    for (auto [ms, text] : cases) EXPECT_EQ(ZL_BuyUpgradeSkillBar::getTimeString2(ms), text) << ms;
}

TEST_F(SkillDialog, Looks) {
    unlockAt(worker("w1"), 10);
    setGold(500);
    auto w = workerPtr("w1");
    // Filled by hand instead of through open(), which passes an image without a texture. The
    // picture needs the real icon.
    dialog->setImage(std::make_shared<qp::Image>(assets->manager().getTextures("icon_Skill_u1a").at(1)));
    dialog->upgradeSkill = w->skills[0];
    dialog->setContent(w);
    dialog->show();
    qp::Bitmap frame;
    // A fatal failure inside renderStage would end just that call. The macro ends the test too, so
    // no empty frame reaches the comparison.
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "skill_dialog_360x640");
}

}  // namespace
