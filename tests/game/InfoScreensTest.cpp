// The statistics and the options screens on the real play screen: the
// figures and their formats, the sliders and the sound levels, the data
// reset behind its dialog and the social buttons with the link stand-in.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_OptionMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_menuBar/ZL_StatisticMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_static/ZL_Sound.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/runtime/Settings.h"
#include "qp/display/NineSliceImage.h"
#include "qp/runtime/Keys.h"
#include "qp/services/CloudBackendService.h"
#include "qp/services/ServiceLog.h"
#include "qp/services/ServiceSettings.h"
#include "qp/sound/SoundChannel.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/Slider.h"

namespace {

using Log = std::vector<std::string>;
using qp::services::ServiceSettings;

// Drives the statistics and the options screens through the play screen with injected touches,
// keys and frames. Results are read from the widgets, the ZL_Status and ZL_Sound statics, the
// virtual sound system's log, the recorded cloud calls and the link lines of the service log.
// These records pile up, so a test clears them or notes their size just before the action it
// judges. InfoScreensTest installs the recorder and resets the shared state around each test, and
// InfoScreensFit boots the same fixture again at three screen sizes to check the layout.
qp::VirtualSoundSystem* sounds() { return dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()); }

// Empties the effect log so that a later effectVolumes() sees only what follows; does nothing if
// the current sound system is not the virtual one.
void clearSounds() {
    if (auto* s = sounds()) s->clearLog();
}

// The effects started since the last clear whose name begins with `prefix`,
// with the volume each started at.
std::vector<double> effectVolumes(const std::string& prefix) {
    // rfind at position 0 can match only at the start of a name, so an empty prefix takes every
    // entry. With no virtual sound system the list stays empty.
    std::vector<double> volumes;
    if (auto* s = sounds())
        for (const auto& e : s->log())
            if (e.name.rfind(prefix, 0) == 0) volumes.push_back(e.volume);
    return volumes;
}

// Keeps the text of each call in two lists: what arrives through logInfo goes to `events`, where
// the tests look for button presses, and what arrives through logEvent goes to `screens`, where
// they look for screen names.
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { events.push_back(text); }
    void logEvent(const std::string& text) override { screens.push_back(text); }
    Log events, screens;
};

// The link stand-in's lines of the service log.
Log linkLines() {
    // The file is read afresh from its start on every call, so callers compare the number of lines
    // before and after an action. A file that cannot be opened gives no lines.
    Log lines;
    std::ifstream in(qp::services::ServiceLog::path());
    for (std::string line; std::getline(in, line);)
        if (line.find("\"service\":\"links\"") != std::string::npos) {
            // Without the clock field, which leads every line.
            const size_t at = line.find("\"service\"");
            // The key is sure to be found, as the line has just matched it with its value. Cutting
            // there and putting the brace back gives {"service":"links",...}, which can be
            // compared whole whatever the clock said.
            lines.push_back("{" + line.substr(at));
        }
    return lines;
}

class InfoScreensTest : public playscreen::PlayScreenTest {
protected:
    // The recorder, the cleared analytics and the default levels must be in place before the base
    // set-up runs, so that the play screen starts with them.
    void SetUp() override {
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        // The levels are statics these tests move; each starts from the defaults.
        ZL_Sound::reset();
        PlayScreenTest::SetUp();
        // Set after the base set-up, so that it overrides whatever value that leaves.
        // InfoScreensFit has to set it again after its own boot.
        ZL_Status::tutorialCounter = 5;
    }
    // The page settings are shared between tests, so they are removed here to keep one test's
    // pages out of the next. The recorder stays installed until the base fixture is down, so calls
    // made on the way out still have a receiver.
    void TearDown() override {
        for (const char* key : {ServiceSettings::STUDIO_FACEBOOK, ServiceSettings::STUDIO_TWITTER,
                                ServiceSettings::PUBLISHER_FACEBOOK, ServiceSettings::PUBLISHER_TWITTER})
            qp::settings().remove(key);
        PlayScreenTest::TearDown();
        ZL_Sound::reset();
        ZL_AnalyticManager::reset();
        qp::services::CloudBackendService::install(nullptr);
    }

    // Both accessors ask play() each time instead of keeping a reference, so a call made after
    // restart() gets the panel of the play screen then in use.
    ZL_StatisticMenuBar& statistics() { return *play()->panels().statistic; }
    ZL_OptionMenuBar& options() { return *play()->panels().option; }

    // Taps the middle of the object's bounds rather than calling its handler, so the press takes
    // the same way in as a player's touch. Bounds with x 40 and width 100 are tapped at x 90.
    void press(qp::DisplayObject& object) {
        const qp::Rect r = object.bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    qp::Point centreOf(const qp::DisplayObject& object) {
        const qp::Rect r = object.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Shared with the installed service: the game writes to it while the tests read and clear it
    // here.
    std::shared_ptr<RecordingCloud> cloud;
};

// ------------------------------------------------------------ statistics

TEST_F(InfoScreensTest, StatisticsShowEachFigureInItsFormat) {
    EXPECT_EQ(statistics().valueText("dps"), "SSS") << "until the first refresh";
    struct Row {
        const char* name;
        // A plain function pointer is enough, because the setters capture nothing and write to
        // statics.
        void (*set)();
        const char* shown;
    };
    // The values sit where formats tend to slip. 12.345 must lose its third decimal without
    // rounding up. 0.29 * 100 is slightly below 29 in a double, so plain truncation would show
    // 28%. The same 1500 is written in full for the best clicks per second but as 1.5K for the
    // click count.
    const Row rows[] = {
        {"dps", [] { ZL_Status::dps = 12.345; }, "12.34"},
        {"dpsBoost", [] { ZL_Status::allDPSMult = 0.29; }, "29%"},
        {"dpcBoost", [] { ZL_Status::allDPCMult = -0.29; }, "-29%"},
        {"goldBonus", [] { ZL_Status::allGoldGainedMult = 0; }, "0%"},
        {"bestClickPerSec", [] { ZL_Status::clickTimeInOneSecondBest = 1500; }, "1500 times"},
        {"clickTime", [] { ZL_Status::clickTime = 1500; }, "1.5K times"},
        {"bestDepth", [] { ZL_Status::arriveAt = 1e6; }, "1M m"},
        {"enhanceTime", [] { ZL_Status::enhanceTime = 1150; }, "1.15K times"},
        {"criticalDmg", [] { ZL_Status::criticalClickDamage = 4350; }, "4.35K"},
    };
    statistics().show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.set();
        // The row is read only after a frame, since the setter changes the static and not the
        // text.
        frame(16);
        EXPECT_EQ(statistics().valueText(row.name), row.shown);
    }
    // The header floors the damage per second; the row keeps two decimals.
    EXPECT_EQ(statistics().frame().dpsLabel()->text(), "12");
}

// Rewritten every frame while shown; hidden, the rows keep their last
// texts until the first frame after the next show.
TEST_F(InfoScreensTest, StatisticsFollowTheGameOnlyWhileShown) {
    statistics().show();
    ZL_Status::clickTime = 7;
    frame(16);
    EXPECT_EQ(statistics().valueText("clickTime"), "7 times");
    ZL_Status::clickTime = 8;
    frame(16);
    EXPECT_EQ(statistics().valueText("clickTime"), "8 times");
    statistics().hide();
    ZL_Status::clickTime = 9;
    frame(16);
    EXPECT_EQ(statistics().valueText("clickTime"), "8 times");
    // Goes through the play screen's command instead of show(), which also checks that the command
    // reaches this panel.
    play()->doSomething("showStatistic");
    frame(16);
    EXPECT_EQ(statistics().valueText("clickTime"), "9 times");
}

// Hiding clicks without regard to whether the screen is open, so two hides in a row give two
// clicks. A click tied to visibility would give one.
TEST_F(InfoScreensTest, StatisticsReportTheirScreenAndClickOnEveryHide) {
    cloud->screens.clear();
    clearSounds();
    statistics().show();
    EXPECT_EQ(cloud->screens, Log{"Statistic Screen"});
    EXPECT_TRUE(effectVolumes("").empty()) << "showing is silent";
    statistics().hide();
    EXPECT_FALSE(statistics().sprite()->visible());
    statistics().hide();
    EXPECT_FALSE(statistics().sprite()->visible());
    EXPECT_EQ(effectVolumes("click").size(), 2u);
}

// Opened from its journal tile over the journal, whose panel goes on
// following the gold, and closed by its back button onto the journal.
TEST_F(InfoScreensTest, StatisticsOpenFromTheJournalAndCloseOntoIt) {
    ZL_OtherMenuBar& journal = *play()->panels().other;
    journal.show();
    frame(16);
    // Tiles count from 0, so this is the third one.
    press(*journal.tiles()[2]);
    ASSERT_TRUE(statistics().sprite()->visible());
    EXPECT_TRUE(journal.covered());
    // Adds the difference, so the gold ends at 2500 whatever it was before: from 300 it adds 2200.
    ZL_Status::goldIncrease(2500 - ZL_Status::gold());
    frame(16);
    EXPECT_EQ(statistics().frame().goldLabel()->text(), "2.5K");
    EXPECT_EQ(journal.frame().goldLabel()->text(), "2.5K");
    press(*statistics().frame().buttonClose());
    EXPECT_FALSE(statistics().sprite()->visible());
    EXPECT_TRUE(journal.sprite()->visible());
    EXPECT_FALSE(journal.covered());
}

// ------------------------------------------------------------ options

// The levels change while the thumb is being dragged, before it is let go.
TEST_F(InfoScreensTest, DraggingASliderAppliesItsLevelAtOnce) {
    // The transform is dereferenced below, so the test stops here if there is none.
    ASSERT_TRUE(ZL_Sound::musicTransform);
    play()->doSomething("showOption");
    frame(16);
    for (qp::ui::Slider* slider : {options().musicSlider().get(), options().sfxSlider().get()}) {
        SCOPED_TRACE(slider->name());
        const qp::Rect track = slider->bounds(nullptr);
        const qp::Point thumb = centreOf(*slider);
        // The thumb's bounds are relative to the slider, so the track's left edge is added. With
        // the track at 40 and a thumb 20 wide at 100, the touch starts at 40 + 100 + 10 = 150.
        const double startX = track.x + slider->thumbBounds().x + slider->thumbBounds().width / 2;
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), startX, thumb.y);
        frame(16);
        // The finger goes 50 past the left end of the track, so the value has to stop at 0 instead
        // of turning negative.
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), track.x - 50, thumb.y);
        frame(16);
        ASSERT_TRUE(slider->isDragging());
        EXPECT_EQ(slider->value(), 0);
        if (slider == options().musicSlider().get()) {
            EXPECT_EQ(ZL_Sound::musicLevel, 0);
            EXPECT_EQ(ZL_Sound::musicTransform->volume, 0);
            // The channel may be missing, so its checks are conditional, while the transform's are
            // not.
            if (ZL_Sound::musicChannel) {
                EXPECT_EQ(ZL_Sound::musicChannel->volume(), 0);
                EXPECT_TRUE(ZL_Sound::musicChannel->isPlaying()) << "the music plays on at 0";
            }
        } else {
            EXPECT_EQ(ZL_Sound::sfxLevel, 0);
            EXPECT_EQ(ZL_Sound::sfxTransform->volume, 0);
        }
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), track.x + track.width * 0.75, thumb.y);
        frame(16);
        // The exact level is left open between 0.5 and 1. What counts is that lifting the finger
        // leaves ZL_Sound with the very value the slider had during the drag.
        const double level = slider->value();
        EXPECT_GT(level, 0.5);
        EXPECT_LT(level, 1);
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), track.x + track.width * 0.75, thumb.y);
        frame(16);
        EXPECT_EQ(slider == options().musicSlider().get() ? ZL_Sound::musicLevel : ZL_Sound::sfxLevel, level);
    }
}

// A slider already at the level runs nothing; one that moves re-applies
// the level to the music and the effects.
TEST_F(InfoScreensTest, RefreshMovesOnlySlidersWhoseLevelChanged) {
    ASSERT_TRUE(ZL_Sound::musicTransform);
    // Brings the sliders to the current levels first, so that the next refresh has nothing to
    // move.
    options().refresh();
    const double music = ZL_Sound::musicLevel, sfx = ZL_Sound::sfxLevel;
    // Marker volumes that differ from the levels. If a refresh re-applied an equal level, it would
    // overwrite them.
    ZL_Sound::musicTransform->volume = 0.123;
    ZL_Sound::sfxTransform->volume = 0.456;
    options().refresh();
    EXPECT_EQ(ZL_Sound::musicTransform->volume, 0.123) << "equal music level";
    EXPECT_EQ(ZL_Sound::sfxTransform->volume, 0.456) << "equal effect level";

    // Now the levels differ from the sliders, and show() has to refresh by itself. An effect level
    // of 0.7 becomes 0.35 in both the slider and the transform.
    ZL_Sound::musicLevel = music / 2;
    ZL_Sound::sfxLevel = sfx / 2;
    options().show();
    EXPECT_EQ(options().musicSlider()->value(), music / 2);
    EXPECT_EQ(options().sfxSlider()->value(), sfx / 2);
    EXPECT_EQ(ZL_Sound::musicTransform->volume, music / 2);
    EXPECT_EQ(ZL_Sound::sfxTransform->volume, sfx / 2);
    if (ZL_Sound::musicChannel) {
        EXPECT_EQ(ZL_Sound::musicChannel->volume(), music / 2);
    }
}

// The set-up is silent, then the load's refresh moves the effect slider
// from 0 to the player's level, and effects play at it.
TEST_F(InfoScreensTest, TheSetUpBringsTheEffectsBackAtTheSavedLevel) {
    EXPECT_EQ(options().sfxSlider()->value(), 0.7);
    EXPECT_EQ(ZL_Sound::sfxTransform->volume, 0.7);
    clearSounds();
    // Called for its click: the logged volume shows the level at which effects really start, not
    // just the one that is stored.
    options().hide();
    EXPECT_EQ(effectVolumes("click"), std::vector<double>{0.7});

    // At 0 the screen's own click is silent too.
    ZL_Sound::sfxLevel = 0;
    options().refresh();
    clearSounds();
    options().hide();
    // Accepts a click logged at volume 0 as well as no click at all.
    for (double v : effectVolumes("click")) EXPECT_EQ(v, 0);
}

// MUSIC at 0 is kept by the save: after a restart the music starts silent
// and the slider shows 0.
TEST_F(InfoScreensTest, SilentMusicHoldsAcrossARestart) {
    options().show();
    // Setting the value in code applies the level just as a drag does, which the assertion on
    // musicLevel below confirms.
    options().musicSlider()->setValue(0);
    // A level other than 0 tells a restored save from levels that all merely dropped to 0.
    options().sfxSlider()->setValue(0.3);
    ASSERT_EQ(ZL_Sound::musicLevel, 0);
    ZL_Status::saveGame();
    restart();
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(ZL_Sound::musicLevel, 0);
    EXPECT_EQ(options().musicSlider()->value(), 0);
    EXPECT_EQ(options().sfxSlider()->value(), 0.3);
    ASSERT_TRUE(ZL_Sound::musicTransform);
    EXPECT_EQ(ZL_Sound::musicTransform->volume, 0);
    if (ZL_Sound::musicChannel) {
        EXPECT_EQ(ZL_Sound::musicChannel->volume(), 0);
    }
}

// Goes through the dialog twice, first cancelled and then confirmed. The 5000 gold and the flags
// show whether the reset ran, while the music level of 0.25 has to outlive it.
TEST_F(InfoScreensTest, ResetDataAsksFirstAndYesStartsAFreshGame) {
    options().show();
    options().musicSlider()->setValue(0.25);
    ZL_Status::goldIncrease(5000);
    ZL_Status::likeOnFB = ZL_Status::likeOnTwitterPublisher = true;
    cloud->events.clear();
    clearSounds();
    press(*options().resetButton());
    // The dialog is a shared static that holds the command for YES as a string, so pressing the
    // reset button alone only opens it.
    ZL_WarningTextMenuBar& dialog = *ZL_Static::warningTextMenuBar;
    ASSERT_TRUE(dialog.sprite()->visible());
    EXPECT_EQ(dialog.okCommand(), "resetData");
    EXPECT_EQ(dialog.cancelCommand(), "");
    EXPECT_TRUE(dialog.cancelButton()->visible());
    EXPECT_EQ(dialog.okButton()->defaultLabel()->text(), "YES");
    EXPECT_EQ(dialog.cancelButton()->defaultLabel()->text(), "CANCEL");
    EXPECT_EQ(effectVolumes("click").size(), 1u);
    EXPECT_EQ(cloud->events, Log{"Button::Button Reset Pressed"});

    // CANCEL changes nothing.
    press(*dialog.cancelButton());
    EXPECT_FALSE(dialog.sprite()->visible());
    EXPECT_EQ(ZL_Status::gold(), 5000);
    EXPECT_TRUE(ZL_Status::likeOnFB);

    press(*options().resetButton());
    press(*dialog.okButton());
    frame(16);
    EXPECT_EQ(ZL_Status::gold(), 0);
    EXPECT_FALSE(ZL_Status::likeOnFB);
    EXPECT_FALSE(ZL_Status::likeOnTwitterPublisher);
    // Asked for again through play(), so that the checks look at the panel in use after the reset.
    EXPECT_TRUE(play()->panels().option->sprite()->visible()) << "the screen stays open";
    EXPECT_EQ(play()->panels().option->musicSlider()->value(), 0.25);
    // One more frame lets the header write the new amount into its label.
    frame(16);
    EXPECT_EQ(play()->panels().option->frame().goldLabel()->text(), "0");
}

// Each button opens its page through the stand-in, sets its flag and
// reports its event; no click, no save. A page not set, or not a web
// address, is refused and logged, and the flag is set all the same.
TEST_F(InfoScreensTest, SocialButtonsOpenTheirPagesAndSetTheirFlags) {
    qp::settings().set(ServiceSettings::STUDIO_FACEBOOK, "https://www.facebook.com/zelo.example");
    qp::settings().set(ServiceSettings::STUDIO_TWITTER, "https://twitter.com/zelo_example");
    // Three of the four pages are set, this one with a scheme that is refused. The publisher's
    // Twitter page is left unset on purpose.
    qp::settings().set(ServiceSettings::PUBLISHER_FACEBOOK, "ftp://files.example/hn");
    // The order must match socialButton(i), as the loop pairs the two by index. The first two rows
    // expect an opened page and the last two a refusal.
    const struct {
        const char* text;
        // Points at the static itself, so the loop can clear the flag before the press and read it
        // afterwards.
        bool* flag;
        const char* event;
        const char* logged;
    } rows[] = {
        {"LIKE ZELO\n+1 DIAMOND", &ZL_Status::likeOnFB, "Button::Button FB Zelo Like Pressed",
         R"({"service":"links","asked":"open","url":"https://www.facebook.com/zelo.example","mode":"noop"})"},
        {"FOLLOW\nZELO\n+1 DIAMOND", &ZL_Status::likeOnTwitter, "Button::Button Twitter Zelo Follow Pressed",
         R"({"service":"links","asked":"open","url":"https://twitter.com/zelo_example","mode":"noop"})"},
        {"LIKE HN\n+1 DIAMOND", &ZL_Status::likeOnFBPublisher, "Button::Button FB HN Like Pressed",
         R"({"service":"links","asked":"open","url":"ftp://files.example/hn","refused":"not an http or https address"})"},
        {"FOLLOW\nHN\n+1 DIAMOND", &ZL_Status::likeOnTwitterPublisher, "Button::Button Twitter HN Follow Pressed",
         R"({"service":"links","asked":"open","url":"","refused":"not an http or https address"})"},
    };
    options().show();
    frame(16);
    for (int i = 0; i < ZL_OptionMenuBar::NUM_SOCIAL; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.event);
        const auto& button = options().socialButton(i);
        EXPECT_EQ(button->label("labelText")->text(), row.text);
        *row.flag = false;
        cloud->events.clear();
        clearSounds();
        // Earlier lines stay in the log, so the press is checked by the count growing by one and
        // then by the last line.
        const size_t before = linkLines().size();
        press(*button);
        EXPECT_TRUE(*row.flag);
        EXPECT_EQ(cloud->events, Log{row.event});
        EXPECT_TRUE(effectVolumes("").empty()) << "no click";
        const Log lines = linkLines();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), row.logged);
    }
}

// The first press earns the achievement's one diamond through the pop-up;
// a second press opens the page again and pays nothing more.
TEST_F(InfoScreensTest, ASocialButtonPaysItsDiamondOnce) {
    qp::settings().set(ServiceSettings::STUDIO_TWITTER, "https://twitter.com/zelo_example");
    std::shared_ptr<ZL_Achievement> follower;
    // Found by id, so the test does not depend on the order of the list. The pointer is shared, so
    // `achieved` shows what the game does to it later.
    for (const auto& a : ZL_Status::achievements)
        if (a->id == "a69") follower = a;
    ASSERT_TRUE(follower);
    // Achievement and flag are both cleared, so that the first press is what earns the diamond,
    // whatever the set-up left.
    follower->achieved = false;
    ZL_Status::likeOnTwitter = false;
    options().show();
    frame(16);
    const double diamonds = ZL_Status::diamond();
    const size_t opened = linkLines().size();
    press(*options().socialButton(1));
    // The diamond comes through the pop-up and not from the press itself, so enough frames are run
    // for it to finish before the balance is read.
    frames(400);
    EXPECT_TRUE(follower->achieved);
    EXPECT_EQ(ZL_Status::diamond(), diamonds + 1);
    press(*options().socialButton(1));
    frames(400);
    EXPECT_EQ(ZL_Status::diamond(), diamonds + 1);
    EXPECT_EQ(linkLines().size(), opened + 2) << "opened both times";
}

// The back key hides every panel: both screens click and are hidden.
TEST_F(InfoScreensTest, TheBackKeyClosesBothScreensWithAClickEach) {
    // The two panels have different types, so both are cast to their common base to share one
    // loop.
    for (ZL_MenuBar* bar : {static_cast<ZL_MenuBar*>(&statistics()), static_cast<ZL_MenuBar*>(&options())}) {
        SCOPED_TRACE(bar->className());
        bar->show();
        frame(16);
        m_runtime->injectKey(qp::keys::BACK);
        frame(16);
        EXPECT_FALSE(bar->sprite()->visible());
    }
    statistics().show();
    // Hidden before the sounds are cleared, so that this click is not counted below.
    options().hide();
    clearSounds();
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(statistics().sprite()->visible());
    // Only the statistics were open, yet at least four clicks are expected, because the key hides
    // the closed panels as well and they click too.
    EXPECT_GE(effectVolumes("click").size(), 4u) << "journal, achievements, statistics and options";
}

}  // namespace

namespace {

// Started at each size: every text stays inside its box, the longest
// figures included, and the options' column inside its panel.
class InfoScreensFit : public InfoScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        InfoScreensTest::SetUp();
        // The fixture's 360x640 screen goes; this size's comes.
        ZL_Status::closeStores();
        // The first screen is taken down in order: stores closed, game released, runtime shut down
        // and released, and only then the singletons reset for the new boot.
        m_game.reset();
        m_runtime->shutdown();
        m_runtime.reset();
        qtest::resetGameSingletons();
        // The levels are statics and would otherwise carry over from the first start.
        ZL_Sound::reset();
        boot(GetParam().first, GetParam().second);
        ZL_Status::tutorialCounter = 5;
    }
};

TEST_P(InfoScreensFit, EveryTextStaysInsideItsBox) {
    // Figures chosen for their width: a huge count, the largest 32-bit signed integer, and a
    // negative amount with decimals. The boost of 1e7 is a fraction, so as a percentage it reaches
    // 1e9.
    ZL_Status::clickTime = ZL_Status::criticalClickTime = 1.8258334275996516e71;
    ZL_Status::clickTimeInOneSecondBest = 2147483647;
    ZL_Status::dps = ZL_Status::criticalClickDamage = -10000000000.006;
    ZL_Status::allDPSMult = 1e7;
    statistics().show();
    frame(16);
    for (const auto& spec : ZL_StatisticMenuBar::rowSpecs()) {
        SCOPED_TRACE(spec.name);
        qp::Sprite* row = statistics().row(spec.name);
        ASSERT_NE(row, nullptr);
        const qp::Rect box = row->getChildByName("box")->bounds(nullptr);
        const qp::Rect caption = row->getChildByName(ZL_StatisticMenuBar::PART_NAME)->bounds(nullptr);
        auto* value = dynamic_cast<qp::TextField*>(row->getChildByName(ZL_StatisticMenuBar::PART_VALUE));
        ASSERT_NE(value, nullptr);
        const double s = ZL_World::screenScale();
        // The value is right-aligned in a field wrapWidth wide, so its visible left edge lies
        // textWidth before the field's right edge. Both widths are unscaled. With x 100, wrap
        // width 80, text width 50 and scale 2, that is 100 + 160 - 100 = 160.
        const double valueLeft = value->bounds(nullptr).x + value->wrapWidth() * s - value->textWidth() * s;
        EXPECT_GT(caption.x, box.x);
        // Caption and value share one line, so the caption has to end before the longest figure
        // begins.
        EXPECT_LT(caption.right(), valueLeft) << value->text();
        EXPECT_LT(value->bounds(nullptr).x + value->wrapWidth() * s, box.right());
        EXPECT_GE(caption.y, box.y);
        EXPECT_LE(caption.bottom(), box.bottom());
    }

    options().show();
    frame(16);
    const qp::Rect panel = options().panel()->bounds(nullptr);
    // Buttons 0 and 3 stand for the social group here; the loop after this one measures the label
    // of each button.
    for (qp::DisplayObject* part :
         {static_cast<qp::DisplayObject*>(options().musicSlider().get()), static_cast<qp::DisplayObject*>(options().sfxSlider().get()),
          static_cast<qp::DisplayObject*>(options().resetButton().get()), static_cast<qp::DisplayObject*>(options().socialButton(0).get()),
          static_cast<qp::DisplayObject*>(options().socialButton(3).get())}) {
        SCOPED_TRACE(part->name());
        const qp::Rect r = part->bounds(nullptr);
        EXPECT_GE(r.x, panel.x);
        EXPECT_GE(r.y, panel.y);
        EXPECT_LE(r.right(), panel.right());
        EXPECT_LE(r.bottom(), panel.bottom());
    }
    for (int i = 0; i < ZL_OptionMenuBar::NUM_SOCIAL; ++i) {
        const auto& button = options().socialButton(i);
        SCOPED_TRACE(button->name());
        const qp::Rect b = button->bounds(nullptr);
        const qp::Rect text = button->label("labelText")->bounds(nullptr);
        EXPECT_GE(text.x, b.x);
        EXPECT_LE(text.right(), b.right());
        // Height matters as well as width, since the labels run to two or three lines.
        EXPECT_GE(text.y, b.y);
        EXPECT_LE(text.bottom(), b.bottom());
    }
    const qp::Rect reset = options().resetButton()->bounds(nullptr);
    const qp::Rect resetText = options().resetButton()->defaultLabel()->bounds(nullptr);
    EXPECT_GE(resetText.x, reset.x);
    EXPECT_LE(resetText.right(), reset.right());
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoScreensFit,
                         ::testing::Values(std::pair{320, 480}, std::pair{360, 640}, std::pair{720, 1280}),
                         [](const auto& info) {
                             // Names each case after its size, such as 320x480, because a test
                             // name may hold only letters, digits and underscores.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
