#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServicesPanelDrawing.h"
#include "platform/ServicesTestFixture.h"
#include "qp/anim/Juggler.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchProcessor.h"
#include "qp/runtime/Settings.h"
#include "qp/services/LocalRewardedAdService.h"
#include "qp/services/PanelButton.h"
#include "qp/services/RewardedAdPanel.h"
#include "support/Golden.h"

namespace {

using qp::services::AdKind;
using qp::services::AdNotice;
using qp::services::AdOutcome;
using qp::services::LocalRewardedAdService;
using qp::services::RewardedAdPanel;
using qp::services::RewardedAdService;

// A stand-in drawing on a stage of the design size, its notices heard on a
// channel as short lines ("helper granted standin-helper-1"), and frames run
// by hand as the runtime runs them: touches, the frame event, the clock.
class AdsStandIn : public qtest::ServicesTest {
protected:
    using Log = std::vector<std::string>;

    // The default juggler is shared by the whole program, so it is emptied before anything is
    // built; a delayed call left over from another test could otherwise fire during these frames.
    // The game quad fills the stage beneath the panel, and its touch count tells whether a touch
    // got past the panel.
    void SetUp() override {
        ServicesTest::SetUp();
        qp::defaultJuggler().purge();
        stage->addChild(game);
        game->addEventListener(qp::Event::TOUCH, [this](qp::Event&) { ++gameTouches; });
        channel->addEventListener(RewardedAdService::NOTICE, [this](qp::Event& e) {
            const AdNotice* n = e.dataAs<AdNotice>();
            // A failed assertion returns from this listener only, not from the test; the notice is
            // then simply not recorded.
            ASSERT_NE(n, nullptr);
            heard.push_back(std::string(adKindName(n->kind)) + " " + adOutcomeName(n->outcome) + " " + n->parameter);
        });
        qp::services::PanelHost host;
        host.stage = [this] { return stage.get(); };
        service = std::make_unique<LocalRewardedAdService>(host);
        service->setNoticeChannel(channel);
    }
    // The service goes first, while the stage, the channel and the base fixture still stand. The
    // purge then drops what is left on the shared juggler before the next test.
    void TearDown() override {
        service.reset();
        qp::defaultJuggler().purge();
        ServicesTest::TearDown();
    }

    // Stage, clock and juggler each keep their own time, so a frame has to move all three: the
    // panel counts by stage frames, while log lines are stamped from the clock. The juggler takes
    // seconds, and dividing by 1000.0 keeps 50 ms from becoming 0.
    void frame(int ms = 50) {
        touches.advance();
        stage->advanceFrame(ms);
        m_clock->advance(ms);
        qp::defaultJuggler().advanceTime(ms / 1000.0);
    }
    // Frames of 50 ms for as long as asked, rounded to whole frames.
    void runFor(double seconds) {
        // 0.2 s gives 4 frames and 4.9 s gives 98. lround keeps a product that lands a hair below
        // a whole number from losing a frame.
        for (long i = std::lround(seconds * 20); i > 0; --i) frame(50);
    }
    // Runs frames until something is heard (at most 10 s); the notices heard.
    Log answers() {
        // Stops after the first frame that brings something, so notices of the same frame are
        // returned together. If heard already holds a notice, no frame is run at all; an empty
        // result means that 200 frames of 50 ms passed in silence.
        for (int i = 0; i < 200 && heard.empty(); ++i) frame();
        Log out = heard;
        heard.clear();
        return out;
    }
    // The kind goes in front of the name for a setting of one kind: "helper.load" becomes
    // "standin.ads.helper.load".
    void set(const std::string& key, const std::string& value) { qp::settings().set("standin.ads." + key, value); }
    // Loads one advertisement of the kind and returns its filter.
    std::string ready(AdKind kind) {
        service->loadAd(kind, {"Need more diamonds?", "GET 10 FREE DIAMONDS"});
        Log got = answers();
        EXPECT_EQ(got.size(), 1u);
        // The filter is what follows the last space: "helper ready standin-helper-2" gives
        // "standin-helper-2". With no notice the result is empty, and the count above has already
        // failed the test.
        return got.empty() ? "" : got[0].substr(got[0].rfind(' ') + 1);
    }
    RewardedAdPanel* panel() const { return service->panel(); }
    void tap(const qp::DisplayObject& obj) {
        // The rectangle is read before the touches are queued, because the tap may close the panel
        // the button belongs to. Only the touch processor is advanced, so a tap takes no stage,
        // juggler or clock time.
        qp::Rect r = obj.bounds(nullptr);
        touches.enqueue(0, qp::TouchPhase::Began, r.x + r.width / 2, r.y + r.height / 2);
        touches.enqueue(0, qp::TouchPhase::Ended, r.x + r.width / 2, r.y + r.height / 2);
        touches.advance();
    }

    // Stands before touches, which is built from *stage: members are initialised in the order they
    // are declared.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(360, 640);
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<qp::Quad> game = std::make_shared<qp::Quad>(360, 640);
    int gameTouches = 0;
    std::shared_ptr<qp::EventDispatcher> channel = std::make_shared<qp::EventDispatcher>();
    std::unique_ptr<LocalRewardedAdService> service;
    Log heard;
};

TEST_F(AdsStandIn, LoadsAnswerReadyOrUnavailableOnALaterFrame) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        AdKind kind;
        const char* expected;
    };
    // Filters count the loads of the instance, ready or not.
    const Case cases[] = {
        {"success", {}, AdKind::Success, "success ready standin-success-1"},
        {"helper", {}, AdKind::Helper, "helper ready standin-helper-2"},
        {"neutral", {}, AdKind::Neutral, "neutral ready standin-neutral-3"},
        {"none to load", {{"load", "unavailable"}}, AdKind::Success, "success unavailable no advertisement to load"},
        {"none of this kind", {{"helper.load", "unavailable"}}, AdKind::Helper,
         "helper unavailable no advertisement to load"},
        {"another kind is unaffected", {{"helper.load", "unavailable"}}, AdKind::Neutral,
         "neutral ready standin-neutral-4"},
        {"the kind's own key wins", {{"load", "unavailable"}, {"neutral.load", "ok"}}, AdKind::Neutral,
         "neutral ready standin-neutral-5"},
    };
    // One service runs through the whole table, so the filter numbers go on across kinds and
    // cases. The first three loads get 1, 2 and 3, and after the two unavailable ones the next
    // ready load gets 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qp::settings().clear();
        for (auto& [k, v] : c.settings) set(k, v);
        service->loadAd(c.kind, {"a", "b"});
        EXPECT_EQ(heard, Log{}) << "answered inside the call";
        // A frame of zero length runs all its steps but moves no time, so an answer here would
        // mean that the delay was not kept.
        frame(0);
        EXPECT_EQ(heard, Log{}) << "answered before its delay";
        EXPECT_EQ(answers(), Log{c.expected});
        runFor(1);
        EXPECT_EQ(heard, Log{}) << "answered twice";
    }
}

TEST_F(AdsStandIn, EveryShowEndsInExactlyOneOutcome) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        // What happens once the show was asked for; false: a filter naming nothing.
        std::function<void()> player;
        bool knownFilter;
        const char* outcome;
    };
    // Three seconds are the whole countdown, so Close then earns the reward. closeEarly taps after
    // one second, with two still to go, and ends in a dismissal.
    auto watchAndClose = [this] {
        runFor(3);
        tap(panel()->closeButton());
    };
    auto closeEarly = [this] {
        runFor(1);
        tap(panel()->closeButton());
    };
    auto nothing = [] {};
    const Case cases[] = {
        {"watched, then closed", {}, watchAndClose, true, "granted"},
        {"closed early", {}, closeEarly, true, "dismissed"},
        {"closes by itself at the end", {{"panel.auto", "grant"}}, nothing, true, "granted"},
        {"dismissed by itself", {{"panel.auto", "dismiss"}, {"panel.autoDelay", "5"}}, nothing, true, "dismissed"},
        {"fails to show", {{"show", "fail"}}, nothing, true, "failed"},
        {"this kind fails to show", {{"helper.show", "fail"}}, nothing, true, "failed"},
        {"no such filter", {}, nothing, false, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qp::settings().clear();
        // The load runs under cleared settings and the case's own are set after it, so they bear
        // on the show alone.
        const std::string filter = ready(AdKind::Helper);
        for (auto& [k, v] : c.settings) set(k, v);
        service->showAd(AdKind::Helper, "", c.knownFilter ? filter : "standin-helper-99");
        EXPECT_EQ(heard, Log{}) << "answered inside the call";
        c.player();
        // Goes on well past the outcome, so that a second notice would be caught by the count
        // below.
        runFor(10);
        ASSERT_EQ(heard.size(), 1u) << "exactly one outcome";
        // "helper " is 7 characters long, so the search from 7 finds the space after the outcome:
        // "helper granted standin-helper-1" is cut to "helper granted". What follows is checked
        // only for a known filter, where it is the filter itself.
        EXPECT_EQ(heard[0].substr(0, heard[0].find(' ', 7)), std::string("helper ") + c.outcome);
        if (c.knownFilter) {
            EXPECT_EQ(heard[0], std::string("helper ") + c.outcome + " " + filter);
        }
        heard.clear();
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(stage->getChildByName(RewardedAdPanel::NAME), nullptr);
        EXPECT_EQ(gameTouches, 0) << "the panel takes every touch while it is up";
        // A shown advertisement is used up: showing it again fails.
        if (c.knownFilter) {
            // The case's settings still hold. Even with show set to "fail" the answer names the
            // missing advertisement, so a used filter is noticed before that setting counts.
            service->showAd(AdKind::Helper, "", filter);
            EXPECT_EQ(answers(), Log{"helper failed no ready advertisement for filter \"" + filter + "\""});
        }
    }
}

TEST_F(AdsStandIn, ThePanelShowsTheLoadedTextsAndCountsDownByFrameTime) {
    service->loadHelperAd("Need more diamonds?", "Watch a short message and", "GET 10 FREE DIAMONDS",
                          "Tap to get moving");
    service->loadSuccessAd("You've destroyed 20 layers!", "GET 15 Diamonds");
    // Both loads are ready after this second, numbered in call order: the helper is 1 and the
    // success 2. The filters written out below rest on that order.
    runFor(1);
    heard.clear();
    service->showAd(AdKind::Helper, "", "standin-helper-1");
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->lines(), (std::vector<std::string>{"Need more diamonds?", "Watch a short message and",
                                                         "GET 10 FREE DIAMONDS", "Tap to get moving"}));
    EXPECT_EQ(panel()->bounds(nullptr).width, 360);
    EXPECT_EQ(panel()->bounds(nullptr).height, 640);
    EXPECT_EQ(panel()->countdownText(), "Reward in 3 s");
    runFor(1);
    EXPECT_EQ(panel()->countdownText(), "Reward in 2 s");
    // Time that does not reach the stage (the app in the background) counts nothing.
    qp::defaultJuggler().advanceTime(5);
    EXPECT_EQ(panel()->countdownText(), "Reward in 2 s");
    // These two seconds and the one counted before make up the three; the five given to the
    // juggler alone are not among them.
    runFor(2);
    EXPECT_EQ(panel()->countdownText(), "Reward earned: tap Close");
    EXPECT_EQ(heard, Log{}) << "a panel waits for its Close";

    tap(panel()->closeButton());
    // The panel is gone as soon as the touch is handled; only the notice waits for a frame.
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(heard, Log{}) << "the notice comes on a later frame than the tap";
    EXPECT_EQ(answers(), Log{"helper granted standin-helper-1"});
    // The show used up the helper advertisement, while the one of the other kind is still ready to
    // be shown.
    EXPECT_EQ(service->readyFilters(AdKind::Success), std::vector<std::string>{"standin-success-2"});
}

TEST_F(AdsStandIn, ThePanelIsDrawnOverTheWholeStage) {
    qtest::ServicesPanelDrawing drawing(stage);
    game->setColor(0x3F7F4F);
    // Changed before the load and the show, so the panel comes up with the host that the drawing
    // supplies.
    service->setHost(drawing.host());
    service->loadHelperAd("Need more diamonds?", "Watch a short message and", "GET 10 FREE DIAMONDS",
                          "Tap to get moving");
    runFor(1);
    service->showAd(AdKind::Helper, "", "standin-helper-1");
    // With frames of a fixed 50 ms the countdown stands at the same second on each run, which the
    // golden image depends on.
    runFor(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_STREQ(panel()->getChildByName("box")->kind(), "nineSlice");
    qtest::expectMatchesGolden(drawing.draw(), "services_ad_panel");
}

TEST_F(AdsStandIn, AGrantCanBeMadeToArriveLate) {
    set("panel.auto", "grant");
    set("countdown", "1");
    set("show.delay", "5");
    const std::string filter = ready(AdKind::Success);
    service->showAd(AdKind::Success, "", filter);
    runFor(1);
    EXPECT_EQ(panel(), nullptr) << "closed at the end of its countdown";
    // The 5 s of show.delay count from the panel's close, not from showAd. These 98 frames and the
    // 2 below make the 100 that 5 s need.
    runFor(4.9);
    EXPECT_EQ(heard, Log{});
    runFor(0.1);
    EXPECT_EQ(heard, Log{"success granted " + filter});
}

TEST_F(AdsStandIn, NeverStopsAtItsStep) {
    set("load", "never");
    service->loadNeutralAd("Double it", "Watch to double the bonus");
    runFor(10);
    EXPECT_EQ(heard, Log{});
    EXPECT_EQ(service->readyFilters(AdKind::Neutral), std::vector<std::string>{});

    qp::settings().clear();
    // The load has to work again before the show can be the step that stops, so the settings are
    // cleared and "never" is set for the show only afterwards.
    const std::string filter = ready(AdKind::Neutral);
    set("show", "never");
    service->showAd(AdKind::Neutral, "", filter);
    runFor(10);
    EXPECT_EQ(heard, Log{});
    EXPECT_EQ(panel(), nullptr);
    // Nothing is left scheduled, which tells a stopped show from one that is merely late. The
    // request itself is still logged, with its mode.
    EXPECT_EQ(service->pendingAnswers(), 0u);
    EXPECT_EQ(logLines("ads").back().value("mode", ""), "never");
}

TEST_F(AdsStandIn, ShowsWaitForThePanelThatIsUp) {
    // Two on-demand loads, each shown the moment it is ready.
    channel->addEventListener(RewardedAdService::NOTICE, [this](qp::Event& e) {
        const AdNotice* n = e.dataAs<AdNotice>();
        // The show is asked for while the service is still delivering the notice, so this also
        // tries a call back into it from a listener.
        if (n->outcome == AdOutcome::Ready) service->showAd(n->kind, "", n->parameter);
    });
    service->loadNeutralAd("first", "");
    service->loadNeutralAd("second", "");
    runFor(0.2);
    EXPECT_EQ(heard, (Log{"neutral ready standin-neutral-1", "neutral ready standin-neutral-2"}));
    heard.clear();
    ASSERT_NE(panel(), nullptr);
    // The empty second text makes no line on the panel.
    EXPECT_EQ(panel()->lines(), std::vector<std::string>{"first"});
    EXPECT_EQ(service->waitingShows(), 1u);

    // Closed after a fraction of a second, so the first show ends as dismissed. The waiting show
    // gets its panel within the same tap, without a frame in between.
    tap(panel()->closeButton());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->lines(), std::vector<std::string>{"second"});
    EXPECT_EQ(stage->getChildByName(RewardedAdPanel::NAME), panel());
    // The second panel starts its own countdown when it appears and needs the full three seconds
    // to be granted.
    runFor(3);
    panel()->close();  // as a tap does, with nothing else holding the panel
    EXPECT_EQ(panel(), nullptr);
    runFor(1);
    EXPECT_EQ(heard, (Log{"neutral dismissed standin-neutral-1", "neutral granted standin-neutral-2"}));
}

TEST_F(AdsStandIn, LogsRequestsPanelsAndNotices) {
    set("panel.auto", "dismiss");
    service->loadSuccessAd("You've destroyed 20 layers!", "GET 15 Diamonds");
    runFor(0.2);
    service->showAd(AdKind::Success, "", "standin-success-1");
    runFor(0.5);
    // Without a channel the load is still carried out and logged as answered. Its notice is then
    // logged as dropped, and heard keeps the two entries it had.
    service->setNoticeChannel(nullptr);
    service->loadNeutralAd("caption", "body");
    runFor(0.2);
    const std::vector<std::string> expected = {
        R"({"service":"ads","asked":"load","kind":"success",)"
        R"("texts":["You've destroyed 20 layers!","GET 15 Diamonds"],"mode":"ok"})",
        R"({"service":"ads","answered":"ready","kind":"success","parameter":"standin-success-1"})",
        R"({"service":"ads","asked":"show","kind":"success","tag":"","filter":"standin-success-1","mode":"ok"})",
        R"({"service":"ads","shown":"adPanel","kind":"success","filter":"standin-success-1","auto":"dismiss"})",
        R"({"service":"ads","panel":"closedEarly","kind":"success","filter":"standin-success-1"})",
        R"({"service":"ads","answered":"dismissed","kind":"success","parameter":"standin-success-1"})",
        R"({"service":"ads","asked":"load","kind":"neutral","texts":["caption","body"],"mode":"ok"})",
        R"({"service":"ads","answered":"ready","kind":"neutral","parameter":"standin-neutral-2"})",
        R"({"service":"ads","dropped":"ready","reason":"no notice channel"})",
    };
    EXPECT_EQ(logTexts("ads"), expected);
    EXPECT_EQ(heard, (Log{"success ready standin-success-1", "success dismissed standin-success-1"}));
}

}  // namespace
