// The help card and the help topics it shows.
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_HelpTopics.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

constexpr int SCREEN_W = 360, SCREEN_H = 640;
// Equals 360 / 320, the screen width over a 320-unit frame. SetUp writes it straight into the
// ZL_World statics, so it has to change together with SCREEN_W.
constexpr double S = 1.125;
using Align = qp::TextFormat::Align;

// A 360 x 640 screen with the six layers on a stage fed by touches, the
// generated atlas and PixelFont on a software renderer, the theme finding
// its skins there, a plain play state owning the card, and a quad under
// everything that counts the touches reaching it. The card is made as the
// play state makes it: on the warning layer, hidden, published.
class HelpCardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A fatal assertion inside a helper returns from that helper alone; the wrapper makes the
        // failure stop this function too.
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(SCREEN_W, SCREEN_H, qtest::GeneratedAssets::Font::Registered, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    // The order matters: screen metrics, asset manager, theme and text formats are in place before
    // the card is created, and the singletons are reset before a state is made current, because
    // the card is created for that state.
    void SetUp() override {
        ZL_World::GAME_WIDTH = SCREEN_W;
        ZL_World::GAME_HEIGHT = SCREEN_H;
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = S;
        ZL_World::assetManager = assets->sharedManager();
        auto theme = std::make_shared<qp::ui::Theme>();
        theme->setTextureLookup([](const std::string& name) { return assets->manager().getTexture(name); });
        qp::ui::Theme::install(theme);
        ZL_Static::bitmapFontGoldFormat = {"PixelFont", 12, 0xFFFF00, Align::Left};
        ZL_Static::bitmapFontUpgradeNameFormat = {"PixelFont", 12, 0xFFD2A6, Align::Left};
        ZL_Static::bitmapFontGoldRightFormat = {"PixelFont", 12, 0xFFFF00, Align::Right};
        ZL_Static::bitmapFontWhiteCenterDesc = {"PixelFont", 12, 0xFFFFFF, Align::Center};

        underlay = std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0x64A6E6);
        // The listener captures the fixture while the layer holding the quad is a static that
        // outlives it, so TearDown has to empty the layers.
        underlay->addEventListener(qp::Event::TOUCH, [this](qp::Event& e) {
            auto* touch = dynamic_cast<qp::TouchEvent*>(&e);
            // Counts the Began phase alone, so one tap, which sends Began and Ended, adds 1 and
            // not 2.
            if (touch && touch->getTouch(underlay.get(), qp::TouchPhase::Began)) ++touchesUnder;
        });
        ZL_Static::layerInGame->addChild(underlay);
        ZL_Static::initLayers(*stage);
        // These statics carry over from test to test. The request tests need to start with no
        // topic marked as shown and with help pictures switched on.
        ZL_Static::helpTutorialArray.clear();
        ZL_Status::showTutorialImages = true;

        qtest::resetGameSingletons();
        // The instant change makes the new state current before the next line reads it back; no
        // time has to be advanced first.
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<ZL_GameState>(p); }, ZL_Static::layerInGame);
        // A plain pointer that owns nothing. It must not be used once TearDown has reset the
        // singletons.
        state = ZL_GameManager::getInstance().currentGameState();
        card = ZL_MenuBar::create<ZL_TutorialPicBar>(ZL_Static::layerWarning, state);
        card->hide();
        ZL_Static::tutorialPicBar = card;
    }

    // Undoes SetUp for the statics. The layers are emptied and also taken off the stage, since
    // they live on while the stage belongs to this one test. The published card pointer and the
    // fixture's own are both dropped, so neither keeps the card alive into the next test.
    void TearDown() override {
        qtest::resetGameSingletons();
        ZL_Static::tutorialPicBar.reset();
        card.reset();
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
            layer->removeChildren();
            layer->removeFromParent();
        }
        ZL_Static::helpTutorialArray.clear();
        ZL_Status::showTutorialImages = true;
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
    }

    // Tests move animation time by hand through the default juggler, so a half-second opening
    // takes exactly the steps given here and no real waiting.
    static void advance(double seconds) { qp::defaultJuggler().advanceTime(seconds); }
    // Both phases use touch id 0, which ties them into one tap. The processor is advanced after
    // each, so the press is handled before the release is queued.
    void tap(double x, double y) {
        touches.enqueue(0, qp::TouchPhase::Began, x, y);
        touches.advance();
        touches.enqueue(0, qp::TouchPhase::Ended, x, y);
        touches.advance();
    }
    // Takes the bounds in the outermost space, so the scales of the card and its group are already
    // in the point. Bounds with x 100 and width 60 give a tap at x 130.
    void press(const qp::DisplayObject& o) {
        const qp::Rect r = o.bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    bool shown() const { return card->sprite()->visible(); }
    // The scale that opening and closing animate, 1 at rest. The screen scale S sits on card(),
    // inside this group, so the two never mix in a check.
    double cardScale() const { return card->cardGroup()->scaleX(); }
    double dimAlpha() const { return card->dimLayer()->alpha(); }
    // Fills the card with the card wording of a topic, without showing it. An unknown picture name
    // fails the test but returns from here only; the calling test runs on with the card's former
    // content.
    void fillWith(const std::string& picture) {
        const ZL_HelpTopic* topic = ZL_HelpTopics::find(picture);
        ASSERT_NE(topic, nullptr);
        card->createClip(topic->picture, "HELP", topic->title, ZL_HelpTopics::cardText(*topic));
    }

    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    // Declared before the touch processor, which is built from it: members are initialised in
    // order of declaration and destroyed in reverse.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<qp::Quad> underlay;
    int touchesUnder = 0;
    ZL_GameState* state = nullptr;
    std::shared_ptr<ZL_TutorialPicBar> card;
};

// ------------------------------------------------------------ the topics

TEST(HelpTopics, ElevenTopicsInTheHelpScreensOrderEachWithOneParagraph) {
    const char* expected[][2] = {
        {"tutorialDestroySoil", "TAP & DESTROY"},       {"tutorialBuildWorker", "UNLOCK & BUILD"},
        {"tutorialNewItem", "NEW ITEM"},                {"tutorialRandomArtifact", "RANDOM ARTIFACT"},
        {"tutorialEquipArtifact", "EQUIP ARTIFACT"},    {"tutorialEnchance", "ENHANCE ARTIFACT"},
        {"tutorialCombine", "COMBINE ARTIFACTS"},       {"tutorialSkill", "SKILLS"},
        {"tutorialAutoClick", "ACTIVE SKILL"},          {"tutorialCombo", "COMBO"},
        {"tutorialMoleRatBonus", "BONUS MOLERAT"},
    };
    const auto& topics = ZL_HelpTopics::topics();
    // Must be fatal: the loop indexes the expected table by topic number, and an extra topic would
    // read past its end.
    ASSERT_EQ(topics.size(), std::size(expected));
    for (size_t i = 0; i < topics.size(); ++i) {
        const ZL_HelpTopic& t = topics[i];
        EXPECT_EQ(t.picture, expected[i][0]);
        EXPECT_EQ(t.title, expected[i][1]);
        // Both limits are inclusive: a text of 286 characters passes and one of 287 fails.
        EXPECT_GE(t.text.size(), 64u) << t.picture;
        EXPECT_LE(t.text.size(), 286u) << t.picture;
        EXPECT_EQ(t.text.find('\n'), std::string::npos) << t.picture;
        // Digits, blanks and punctuation pass; a lower-case letter fails. The cast is needed
        // because islower is undefined for a negative char.
        for (char ch : t.text) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << t.picture;
        // Compares addresses, so find has to return the entry of the list itself and not a copy.
        // Two topics sharing a picture name would fail here too, as one lookup cannot return both.
        EXPECT_EQ(ZL_HelpTopics::find(t.picture), &t);
    }
    EXPECT_EQ(ZL_HelpTopics::find("tutorialNothing"), nullptr);
}

TEST(HelpTopics, EachHelpSlotShowsItsTopicAndOnlyTheActiveSkillCardIsWordedAnew) {
    const std::pair<int, const char*> slots[] = {
        {ZL_Static::HELP_BUILD, "tutorialBuildWorker"},    {ZL_Static::HELP_ARTIFACT, "tutorialRandomArtifact"},
        {ZL_Static::HELP_COMBINE, "tutorialCombine"},      {ZL_Static::HELP_BONUSMOLE, "tutorialMoleRatBonus"},
        {ZL_Static::HELP_SKILL, "tutorialSkill"},          {ZL_Static::HELP_ACTIVESKILL, "tutorialAutoClick"},
        {ZL_Static::HELP_EQUIP, "tutorialEquipArtifact"},  {ZL_Static::HELP_COMBO, "tutorialCombo"},
    };
    for (auto [slot, picture] : slots) {
        const ZL_HelpTopic* topic = ZL_HelpTopics::forHelpId(slot);
        ASSERT_NE(topic, nullptr) << slot;
        EXPECT_EQ(topic->picture, picture);
        const bool activeSkill = slot == ZL_Static::HELP_ACTIVESKILL;
        // One comparison checks both directions: the active-skill card must differ from the
        // topic's text, and the other seven must equal it.
        EXPECT_EQ(ZL_HelpTopics::cardText(*topic) != topic->text, activeSkill) << picture;
    }
    // A slot without a card and numbers outside the slots give null, so callers have to test the
    // result before using it.
    for (int noCard : {ZL_Static::HELP_TAP, -1, 9, 100}) EXPECT_EQ(ZL_HelpTopics::forHelpId(noCard), nullptr);
}

TEST_F(HelpCardTest, EveryTopicsPictureIsInTheAtlas) {
    for (const ZL_HelpTopic& t : ZL_HelpTopics::topics()) EXPECT_TRUE(assets->manager().hasTexture(t.picture)) << t.picture;
    // These names belong to no topic, so the loop above does not reach them and they are listed by
    // hand.
    for (const char* name : {"bg_HelpCard", "bg_TitleBuild", "bg_LevelBuild", "icon_btnCancel"})
        EXPECT_TRUE(assets->manager().hasTexture(name)) << name;
}

// ------------------------------------------------------------ building and filling

TEST_F(HelpCardTest, BuiltHiddenAsOneBarOfItsStateWithTheDimLayerUnderTheCard) {
    EXPECT_FALSE(shown());
    // Fatal because the next line dereferences the optional, which is undefined when it is empty.
    ASSERT_TRUE(state->menuBars.has_value());
    // Creating the bar has already registered it with the state; a second registration would make
    // this 2.
    EXPECT_EQ(std::count(state->menuBars->begin(), state->menuBars->end(), card), 1);
    ASSERT_EQ(card->sprite()->numChildren(), 2);
    EXPECT_EQ(card->sprite()->childAt(0), card->dimLayer().get());
    EXPECT_EQ(card->sprite()->childAt(1), card->cardGroup().get());
    const qp::Rect dim = card->dimLayer()->bounds(nullptr);
    EXPECT_EQ(dim.width, SCREEN_W);
    EXPECT_EQ(dim.height, SCREEN_H);
    EXPECT_EQ(card->dimLayer()->color(), 0x000000u);
    EXPECT_EQ(card->titleLabel()->text(), "HELP");
    EXPECT_EQ(card->closeButton()->defaultLabel()->text(), "CLOSE");
}

TEST_F(HelpCardTest, FillingLaysTheCardOutWithThePictureOnTopAndCentredOnTheScreen) {
    fillWith("tutorialCombo");
    ASSERT_NE(card->picture(), nullptr);
    const qp::Sprite& content = *card->card();
    // The last child is drawn last, hence on top of the rest of the card.
    EXPECT_EQ(content.childAt(content.numChildren() - 1), card->picture().get());
    EXPECT_EQ(card->picture()->texture(), assets->manager().getTexture("tutorialCombo"));
    EXPECT_EQ(card->subtitleLabel()->text(), "COMBO");
    EXPECT_EQ(card->descriptionLabel()->text(), ZL_HelpTopics::find("tutorialCombo")->text);
    EXPECT_EQ(content.scaleX(), S);

    // Top to bottom: header, picture, description, CLOSE, all inside the card.
    const double headerBottom = ZL_TutorialPicBar::FRAME + ZL_TutorialPicBar::HEADER_HEIGHT;
    // Positions inside the card are in unscaled units; S is applied once, by the scale of card().
    // The checks on the screen box further down multiply by S instead.
    EXPECT_EQ(card->picture()->y(), headerBottom + ZL_TutorialPicBar::GAP);
    EXPECT_GT(card->descriptionLabel()->y(), card->picture()->y() + card->picture()->height());
    EXPECT_GT(card->closeButton()->y(), card->descriptionLabel()->y() + card->descriptionLabel()->height());
    EXPECT_LT(card->closeButton()->y() + ZL_TutorialPicBar::BUTTON_HEIGHT, card->cardHeight());
    EXPECT_EQ(card->headerEnd()->x() + card->headerEnd()->width(), ZL_TutorialPicBar::CARD_WIDTH - ZL_TutorialPicBar::FRAME);
    EXPECT_EQ(card->headerStrip()->bounds(card->card().get()).width,
              ZL_TutorialPicBar::CARD_WIDTH - 2 * ZL_TutorialPicBar::FRAME);
    // The subtitle is aligned by its right edge, 6 units inside the frame, so its x depends on the
    // width of its text.
    EXPECT_NEAR(card->subtitleLabel()->x() + card->subtitleLabel()->width(),
                ZL_TutorialPicBar::CARD_WIDTH - ZL_TutorialPicBar::FRAME - 6, 1e-9);

    const qp::Rect box = card->background()->bounds(nullptr);
    // One pixel of slack leaves room for a position rounded to whole pixels: the centre may lie
    // from 179 to 181 across and from 319 to 321 down.
    EXPECT_NEAR(box.x + box.width / 2, SCREEN_W / 2.0, 1);
    EXPECT_NEAR(box.y + box.height / 2, SCREEN_H / 2.0, 1);
    EXPECT_NEAR(box.width, ZL_TutorialPicBar::CARD_WIDTH * S, 1e-9);
    EXPECT_LE(box.height, SCREEN_H);
}

TEST_F(HelpCardTest, EveryTopicFitsOnTheSmallestScreen) {
    for (const ZL_HelpTopic& t : ZL_HelpTopics::topics()) {
        card->createClip(t.picture, "HELP", t.title, t.text);
        // The limit is in card units, the height of a 320 x 480 frame. At this screen's scale, 480
        // units take 540 of the 640 pixels.
        EXPECT_LE(card->cardHeight(), 480) << t.picture;
        // Title and subtitle share the header row. The 12 units keep them apart and include the 6
        // between the subtitle and the frame.
        EXPECT_LE(card->subtitleLabel()->width() + card->titleLabel()->width() + 12,
                  ZL_TutorialPicBar::CARD_WIDTH - 2 * ZL_TutorialPicBar::FRAME)
            << t.picture;
    }
}

TEST_F(HelpCardTest, ANewFillingReplacesThePictureAndAnEmptyNameLeavesNone) {
    fillWith("tutorialSkill");
    fillWith("tutorialAutoClick");
    int pictures = 0;
    // Adds 1 for a direct child that is an Image. A picture left over from the first filling would
    // bring the count to 4.
    for (const auto& child : card->card()->children()) pictures += std::dynamic_pointer_cast<qp::Image>(child) != nullptr;
    // Header strip, header end, the picture (CLOSE's icon sits in its button).
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(card->picture()->texture(), assets->manager().getTexture("tutorialAutoClick"));

    // A weak pointer shows that the old picture is really released: a picture merely taken off the
    // card but still held somewhere would not expire.
    std::weak_ptr<qp::Image> old = card->picture();
    card->createClip("", "HELP", "NOTHING TO SEE", "JUST WORDS.");
    EXPECT_EQ(card->picture(), nullptr);
    EXPECT_TRUE(old.expired());
    // Without a picture the description moves up to the place where the picture would start.
    EXPECT_EQ(card->descriptionLabel()->y(),
              ZL_TutorialPicBar::FRAME + ZL_TutorialPicBar::HEADER_HEIGHT + ZL_TutorialPicBar::GAP);
}

// ------------------------------------------------------------ opening and closing

TEST_F(HelpCardTest, OpensFromASmallCardOverHalfASecondAndClosesWithCLOSE) {
    fillWith("tutorialCombo");
    card->showAnimate();
    EXPECT_TRUE(shown());
    EXPECT_EQ(cardScale(), ZL_TutorialPicBar::OPEN_START_SCALE);
    EXPECT_EQ(dimAlpha(), 0);
    advance(0.25);
    // The halfway checks give a range and no exact value, so they hold whatever easing the opening
    // uses.
    EXPECT_GT(dimAlpha(), 0);
    EXPECT_LT(dimAlpha(), 0.5);
    advance(0.25);
    EXPECT_EQ(cardScale(), 1);
    EXPECT_EQ(dimAlpha(), 0.5);
    // The group's origin lies at the screen's centre, 180 by 320, so the card grows and shrinks
    // about that point.
    EXPECT_EQ(card->cardGroup()->x(), SCREEN_W / 2);
    EXPECT_EQ(card->cardGroup()->y(), SCREEN_H / 2);

    press(*card->closeButton());
    advance(0.25);
    EXPECT_TRUE(shown());
    EXPECT_LT(cardScale(), 1);
    advance(0.25);
    EXPECT_FALSE(shown());
    // Closing leaves the group small and the dim layer clear, so the next opening has to set its
    // own start values.
    EXPECT_EQ(cardScale(), ZL_TutorialPicBar::CLOSE_END_SCALE);
    EXPECT_EQ(dimAlpha(), 0);
}

TEST_F(HelpCardTest, ARequestDuringTheClosingTakesTheCardOverAndItStaysShown) {
    // From the very start of the closing to just before its end at 0.5. A value of 0.5 would find
    // the card already hidden and fail the check below.
    for (double intoClosing : {0.0, 0.05, 0.25, 0.49}) {
        fillWith("tutorialSkill");
        card->showAnimate();
        advance(0.5);
        card->hideAnimate();
        advance(intoClosing);
        ASSERT_TRUE(shown());
        fillWith("tutorialAutoClick");
        card->showAnimate();
        EXPECT_EQ(cardScale(), ZL_TutorialPicBar::OPEN_START_SCALE);
        // Past the end of the closing that was under way, and then some.
        advance(0.3);
        EXPECT_TRUE(shown()) << intoClosing;
        // A closing interrupted at 0.25 or 0.49 would have ended 0.25 or 0.01 seconds later,
        // within the step above. Those interrupted at 0 and 0.05 had 0.5 and 0.45 left, which this
        // step covers. A closing still running would hide the card at that point.
        advance(0.2);
        advance(2);
        EXPECT_TRUE(shown()) << intoClosing;
        EXPECT_EQ(cardScale(), 1) << intoClosing;
        EXPECT_EQ(dimAlpha(), 0.5) << intoClosing;
        EXPECT_EQ(card->subtitleLabel()->text(), "ACTIVE SKILL");
        // Starts the next round from a hidden card.
        card->hide();
    }
}

TEST_F(HelpCardTest, ASecondRequestWhileOpenRestartsTheOpeningWithTheNewTopic) {
    fillWith("tutorialAutoClick");
    card->showAnimate();
    advance(0.3);
    fillWith("tutorialMoleRatBonus");
    card->showAnimate();
    EXPECT_EQ(cardScale(), ZL_TutorialPicBar::OPEN_START_SCALE);
    EXPECT_EQ(dimAlpha(), 0);
    // The opening runs its full half second again from the second request; the 0.3 already spent
    // does not count.
    advance(0.5);
    EXPECT_EQ(cardScale(), 1);
    EXPECT_EQ(card->subtitleLabel()->text(), "BONUS MOLERAT");
    EXPECT_EQ(card->picture()->texture(), assets->manager().getTexture("tutorialMoleRatBonus"));
}

TEST_F(HelpCardTest, ShowAndHideAreImmediateAndHideStopsAnOpeningUnderWay) {
    fillWith("tutorialCombo");
    card->show();
    EXPECT_TRUE(shown());
    // Showing at once sets the values that an opening ends with, so nothing is left to animate.
    EXPECT_EQ(cardScale(), 1);
    EXPECT_EQ(dimAlpha(), 0.5);
    card->hide();
    EXPECT_FALSE(shown());
    card->hide();
    EXPECT_FALSE(shown());

    card->showAnimate();
    advance(0.1);
    card->hide();  // the back key
    // Runs well past the 0.5 seconds of the opening. The frame update that follows must not bring
    // the card back either.
    advance(1);
    EXPECT_FALSE(shown());
    card->update(16);
    EXPECT_FALSE(shown());
}

TEST_F(HelpCardTest, WhileShownItTakesEveryTouchOutsideTheCard) {
    fillWith("tutorialCombo");
    card->showAnimate();
    advance(0.5);
    tap(4, 4);
    tap(SCREEN_W - 4, SCREEN_H - 4);
    EXPECT_EQ(touchesUnder, 0);
    card->hide();
    tap(4, 4);
    // The same tap gets through once the card is hidden, which proves that the quad does listen
    // and that the zero above came from the card.
    EXPECT_EQ(touchesUnder, 1);
}

TEST_F(HelpCardTest, DestroyedTwiceHarmlesslyAndWithoutItsPicture) {
    fillWith("tutorialCombo");
    // Taken before the card is destroyed, since the card gives no picture afterwards.
    std::weak_ptr<qp::Image> picture = card->picture();
    card->destroy();
    card->destroy();
    EXPECT_EQ(card->sprite()->parent(), nullptr);
    EXPECT_EQ(card->picture(), nullptr);
    EXPECT_TRUE(picture.expired());
}

// ------------------------------------------------------------ the openers' protocol

TEST_F(HelpCardTest, ARequestShowsEachTopicOnceAndMarksItsSlot) {
    // The request is static and reaches the card through the pointer that SetUp published.
    EXPECT_TRUE(ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_SKILL));
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_SKILL));
    EXPECT_TRUE(shown());
    EXPECT_EQ(card->titleLabel()->text(), "HELP");
    EXPECT_EQ(card->subtitleLabel()->text(), "SKILLS");
    EXPECT_EQ(card->picture()->texture(), assets->manager().getTexture("tutorialSkill"));
    advance(0.5);
    // The closing is run to its end first, so that a card still visible after the refused request
    // could not be a leftover of this one.
    card->hideAnimate();
    advance(0.5);

    EXPECT_FALSE(ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_SKILL));
    EXPECT_FALSE(shown());

    // The active-skill card has its own wording.
    EXPECT_TRUE(ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_ACTIVESKILL));
    const ZL_HelpTopic& topic = *ZL_HelpTopics::forHelpId(ZL_Static::HELP_ACTIVESKILL);
    EXPECT_EQ(card->descriptionLabel()->text(), ZL_HelpTopics::cardText(topic));
    EXPECT_NE(card->descriptionLabel()->text(), topic.text);
    // The tap hint's slot has no card.
    EXPECT_FALSE(ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_TAP));
    // A refused request leaves no mark.
    EXPECT_FALSE(ZL_Static::isHelpShown(ZL_Static::HELP_TAP));
}

TEST_F(HelpCardTest, NoCardAndNoMarkWhileHelpPicturesAreOff) {
    ZL_Status::showTutorialImages = false;
    // The loop relies on the slot ids being consecutive numbers from HELP_BUILD to HELP_COMBO.
    for (int slot = ZL_Static::HELP_BUILD; slot <= ZL_Static::HELP_COMBO; ++slot) {
        EXPECT_FALSE(ZL_TutorialPicBar::requestHelp(slot));
        // Were a slot marked here, its topic would count as seen although no card had appeared.
        EXPECT_FALSE(ZL_Static::isHelpShown(slot));
    }
    EXPECT_FALSE(shown());
}

// ------------------------------------------------------------ picture

TEST_F(HelpCardTest, Picture) {
    fillWith("tutorialCombo");
    card->showAnimate();
    // Brings the opening to rest, so the shot does not depend on a moment in the animation.
    // Outside the card, half-transparent black over the 64A6E6 quad gives about 325373.
    advance(0.5);
    qp::Bitmap picture = qtest::renderStage(*backend, *stage);
    // Saved before the comparison, so the picture is there to look at when the match fails.
    picture.savePng(qtest::testOutputDir() + "/help_card.png");
    qtest::expectMatchesGolden(picture, "help_card");
}

}  // namespace
