#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServicesTestFixture.h"
#include "qp/runtime/Settings.h"
#include "qp/services/LocalCloudBackendService.h"
#include "qp/services/LocalMobileAnalyticsService.h"
#include "qp/services/LocalPlayerAnalyticsService.h"
#include "qp/services/LocalWebAnalyticsService.h"
#include "qp/services/ServiceSettings.h"

namespace {

using namespace qp::services;
using Texts = std::vector<std::string>;

class ServicesAnalytics : public qtest::ServicesTest {
protected:
    // An installed service would outlive the test, so all four places are emptied before the base
    // fixture is taken down, whether or not the test filled them.
    void TearDown() override {
        WebAnalyticsService::install(nullptr);
        CloudBackendService::install(nullptr);
        PlayerAnalyticsService::install(nullptr);
        MobileAnalyticsService::install(nullptr);
        qtest::ServicesTest::TearDown();
    }

    // What the analytics hub sends when it starts and for one event and one
    // screen, with the credentials taken from the settings.
    void startAndReport(WebAnalyticsService& web, CloudBackendService& cloud, PlayerAnalyticsService& player,
                        MobileAnalyticsService& mobile) {
        // A service is opened before its first report: start, createTracker, init and startSession
        // come ahead of the events, because a report sent earlier would be logged as ignored.
        cloud.start(ServiceSettings::cloudGameId(), ServiceSettings::cloudGameKey(), "v1.1.2");
        // Asked once and kept, since isSupported writes a line of its own. Asking again before
        // each send would add lines to the expected record.
        bool webOn = web.isSupported();
        if (webOn) web.createTracker(ServiceSettings::webTrackingId());
        player.init({{"token", ServiceSettings::playerProjectToken()}});
        mobile.startSession(ServiceSettings::mobileSessionKey());
        mobile.logEvent("Screen Resolution", {{"width", 360}, {"height", 640}, {"dpi", 160}});

        if (webOn) web.sendEvent("Data", "Reset Data");
        cloud.logInfo("Data::Reset Data");
        player.track("Event", {{"eventCategory", "Data"}, {"eventName", "Reset Data"}});
        mobile.logEvent("Data::Reset Data");

        if (webOn) web.sendScreenView("Shop Screen");
        cloud.logEvent("Shop Screen");
        player.track("Screen", {{"screenName", "Shop Screen"}});
        mobile.logEvent("Screen::Shop Screen");

        // Comes last, because an event logged after the session has ended is marked "no session".
        mobile.endSession();
    }
};

TEST_F(ServicesAnalytics, EachServiceRecordsTheExactTextsItIsSent) {
    LocalWebAnalyticsService web;
    LocalCloudBackendService cloud;
    LocalPlayerAnalyticsService player;
    LocalMobileAnalyticsService mobile;
    m_clock->advance(1250);
    startAndReport(web, cloud, player, mobile);

    // No credential is set in this test, so the tracking id is logged as "unset". The cloud
    // version further down is no credential and appears as it was given.
    EXPECT_EQ(logTexts("webAnalytics"),
              (Texts{R"({"service":"webAnalytics","asked":"isSupported","supported":true})",
                     R"({"service":"webAnalytics","asked":"createTracker","trackingId":"unset"})",
                     R"({"service":"webAnalytics","asked":"event","category":"Data","action":"Reset Data"})",
                     R"({"service":"webAnalytics","asked":"screenView","screenName":"Shop Screen"})"}));
    EXPECT_EQ(logTexts("cloudBackend"),
              (Texts{R"({"service":"cloudBackend","asked":"start","gameId":"unset","gameKey":"unset","version":"v1.1.2"})",
                     R"({"service":"cloudBackend","asked":"info","text":"Data::Reset Data"})",
                     R"({"service":"cloudBackend","asked":"event","name":"Shop Screen"})"}));
    EXPECT_EQ(
        logTexts("playerAnalytics"),
        (Texts{R"({"service":"playerAnalytics","asked":"init","options":{"token":"unset"}})",
               R"({"service":"playerAnalytics","asked":"track","eventType":"Event","properties":{"eventCategory":"Data","eventName":"Reset Data"}})",
               R"({"service":"playerAnalytics","asked":"track","eventType":"Screen","properties":{"screenName":"Shop Screen"}})"}));
    // An event sent without parameters has no parameters key at all, rather than an empty object.
    EXPECT_EQ(
        logTexts("mobileAnalytics"),
        (Texts{R"({"service":"mobileAnalytics","asked":"startSession","sessionKey":"unset"})",
               R"({"service":"mobileAnalytics","asked":"logEvent","name":"Screen Resolution","parameters":{"width":360,"height":640,"dpi":160}})",
               R"({"service":"mobileAnalytics","asked":"logEvent","name":"Data::Reset Data"})",
               R"({"service":"mobileAnalytics","asked":"logEvent","name":"Screen::Shop Screen"})",
               R"({"service":"mobileAnalytics","asked":"endSession","sessionWasOpen":true})"}));

    // One shared file, in call order, stamped with the program clock.
    std::vector<Line> all = logLines();
    // Web writes 4 lines, cloud 3, player 3 and mobile 5, together 15. With the count right,
    // front() and back() below are the first and last calls of startAndReport.
    ASSERT_EQ(all.size(), 4u + 3 + 3 + 5);
    EXPECT_EQ(all.front()["service"], "cloudBackend");
    EXPECT_EQ(all.back()["asked"], "endSession");
    std::string raw = fileText(ServiceLog::path());
    // ms is the first key, so the text up to the first comma is the stamp alone.
    EXPECT_EQ(raw.substr(0, raw.find(',')), R"({"ms":1250)");
}

TEST_F(ServicesAnalytics, WebAnalyticsSupportFollowsItsSetting) {
    struct Case {
        const char* value;  // null: not set
        bool supported;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"false", false}, Case{"off", false}, Case{"true", true}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // For null the setting is removed, not set to an empty text. Support is then on, which
        // makes it the default.
        if (c.value) qp::settings().set("standin.webAnalytics.supported", c.value);
        else
            qp::settings().remove("standin.webAnalytics.supported");
        // A new service for each case, so a tracker made under an earlier setting cannot count.
        LocalWebAnalyticsService web;
        EXPECT_EQ(web.isSupported(), c.supported);
        web.createTracker("UA-12345678-1");
        // createTracker makes no tracker while the service is unsupported, so the two answers go
        // together.
        EXPECT_EQ(web.hasTracker(), c.supported);
    }

    // Sends that would go nowhere are marked, not dropped from the record.
    qp::settings().set("standin.webAnalytics.supported", "no");
    LocalWebAnalyticsService off;
    // off has no tracker either, but its line says "unsupported": that reason comes ahead of "no
    // tracker".
    off.sendScreenView("StartScreen");
    qp::settings().set("standin.webAnalytics.supported", "yes");
    LocalWebAnalyticsService noTracker;
    noTracker.sendEvent("Button", "Zoom Button Pressed");
    Texts texts = logTexts("webAnalytics");
    // Keeps size() - 2 below from wrapping round on a short list. The loop above has left lines of
    // its own in the log, so only the last two are compared.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2],
              R"({"service":"webAnalytics","asked":"screenView","screenName":"StartScreen","ignored":"unsupported"})");
    EXPECT_EQ(
        texts.back(),
        R"({"service":"webAnalytics","asked":"event","category":"Button","action":"Zoom Button Pressed","ignored":"no tracker"})");
}

// A live stand-in follows each change of its setting, whichever way the
// settings are changed.
TEST_F(ServicesAnalytics, WebAnalyticsFollowsItsSettingChangedWhileItLives) {
    const std::string key = "standin.webAnalytics.supported";
    LocalWebAnalyticsService web;
    // An empty id still makes a tracker. It is made once, while support is on, and has to outlast
    // the steps that switch support off; otherwise the events sent after them would be ignored for
    // want of a tracker.
    web.createTracker("");
    struct Step {
        const char* name;
        std::function<void()> change;
        bool supported;
    };
    std::string err;
    // The steps build on one another: "removed" undoes "set off", and "cleared" undoes "loaded
    // false". The nested objects given to loadJson set the same key that the other steps write
    // with dots.
    const std::vector<Step> steps = {
        {"unset", [] {}, true},
        {"set off", [&] { qp::settings().set(key, "off"); }, false},
        {"removed", [&] { qp::settings().remove(key); }, true},
        {"loaded false", [&] { EXPECT_TRUE(qp::settings().loadJson(R"({"standin":{"webAnalytics":{"supported":false}}})", &err)) << err; }, false},
        {"cleared", [] { qp::settings().clear(); }, true},
        {"assigned no", [&] { EXPECT_TRUE(qp::settings().applyAssignment(key + "=no", &err)) << err; }, false},
        {"assigned yes", [&] { EXPECT_TRUE(qp::settings().applyAssignment(key + "=yes", &err)) << err; }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        web.sendEvent("Button", step.name);
        // The event is sent and its line read before isSupported is called. That way the send
        // itself has to notice the change, and the line isSupported writes cannot take the place
        // of the last one.
        Line last = logLines("webAnalytics").back();
        EXPECT_EQ(last["action"], step.name);
        EXPECT_EQ(last.contains("ignored"), !step.supported) << last.dump();
        EXPECT_EQ(web.isSupported(), step.supported);
    }
}

TEST_F(ServicesAnalytics, CredentialsFromTheSettingsNeverReachTheLog) {
    // The values are long and irregular, so finding one in the log can only mean that the
    // credential was written there.
    const char* secrets[][2] = {
        {ServiceSettings::WEB_TRACKING_ID, "UA-98765432-1"},
        {ServiceSettings::CLOUD_GAME_ID, "g7Hq2Lx9Pz4Tn1Wk"},
        {ServiceSettings::CLOUD_GAME_KEY, "K3mR8vQy2Bd6Jf0S"},
        {ServiceSettings::PLAYER_PROJECT_TOKEN, "3f2a9c1e-7b4d-4e8a-9c0f-5d6e7a8b9c0d"},
        {ServiceSettings::MOBILE_SESSION_KEY, "Q7W2E9R4T6Y1U3I8O5P0"},
    };
    for (auto& [key, value] : secrets) qp::settings().set(key, value);
    LocalWebAnalyticsService web;
    LocalCloudBackendService cloud;
    LocalPlayerAnalyticsService player;
    LocalMobileAnalyticsService mobile;
    startAndReport(web, cloud, player, mobile);

    std::string raw = fileText(ServiceLog::path());
    // An empty log would pass all the searches below, so it is ruled out first.
    ASSERT_FALSE(raw.empty());
    for (auto& [key, value] : secrets) {
        SCOPED_TRACE(key);
        EXPECT_EQ(raw.find(value), std::string::npos) << "a credential is in the log";
        // Not even a piece of it: the first half of the longer ones.
        std::string half = std::string(value).substr(0, std::strlen(value) / 2);
        // The halving is a whole-number division: a value of 13 characters is searched for by its
        // first 6.
        EXPECT_EQ(raw.find(half), std::string::npos);
    }
    EXPECT_EQ(logLines("webAnalytics")[1]["trackingId"], "set");
    EXPECT_EQ(logLines("cloudBackend")[0]["gameId"], "set");
    EXPECT_EQ(logLines("cloudBackend")[0]["gameKey"], "set");
    EXPECT_EQ(logLines("playerAnalytics")[0]["options"], (Line{{"token", "set"}}));
    EXPECT_EQ(logLines("mobileAnalytics")[0]["sessionKey"], "set");

    // Whatever the form of an option, only its name is shown.
    LocalPlayerAnalyticsService other;
    // A new service, since player has already had its init. A number counts as set just as a text
    // does, while an empty text and null count as unset.
    other.init({{"token", "abc"}, {"apiSecret", 123456789}, {"empty", ""}, {"none", nullptr}});
    EXPECT_EQ(logLines("playerAnalytics").back()["options"],
              (Line{{"token", "set"}, {"apiSecret", "set"}, {"empty", "unset"}, {"none", "unset"}}));
    // The number would appear as plain digits if it were written, so searching for the digits
    // covers it although it is not a text.
    EXPECT_EQ(fileText(ServiceLog::path()).find("123456789"), std::string::npos);
}

TEST_F(ServicesAnalytics, RequestsARealServiceWouldDropAreLoggedAsIgnored) {
    LocalCloudBackendService cloud;
    LocalPlayerAnalyticsService player;
    LocalMobileAnalyticsService mobile;

    cloud.logInfo("Button::Shop Button Pressed");
    cloud.start("", "", "v1.1.2");
    // The first start took effect although its credentials were empty, so this one is a repeat.
    // The same goes for the second init and the second startSession.
    cloud.start("", "", "v1.1.2");
    cloud.logEvent("Journal Screen");
    player.track("Screen", {{"screenName", "StartScreen"}});
    player.init({{"token", ""}});
    player.init({{"token", ""}});
    // A quit from the intro ends a session that was never opened.
    mobile.endSession();
    mobile.logEvent("Screen::StartScreen");
    mobile.startSession("");
    mobile.startSession("");
    mobile.logEvent("Screen::StartScreen");
    mobile.endSession();
    // Sent after the session has ended, so it is ignored just like the event sent before one was
    // opened.
    mobile.logEvent("In-Game Event::Starting Game", {{"late", true}});

    struct Expect {
        const char* service;
        const char* asked;
        const char* ignored;  // null: taken
    };
    // One entry for each call above, in call order: 4 for cloud, 3 for player and 7 for mobile. An
    // endSession with no session open has no ignored key; its sessionWasOpen tells the difference.
    const Expect expected[] = {
        {"cloudBackend", "info", "not started"},
        {"cloudBackend", "start", nullptr},
        {"cloudBackend", "start", "already started"},
        {"cloudBackend", "event", nullptr},
        {"playerAnalytics", "track", "not initialised"},
        {"playerAnalytics", "init", nullptr},
        {"playerAnalytics", "init", "already initialised"},
        {"mobileAnalytics", "endSession", nullptr},
        {"mobileAnalytics", "logEvent", "no session"},
        {"mobileAnalytics", "startSession", nullptr},
        {"mobileAnalytics", "startSession", "session already open"},
        {"mobileAnalytics", "logEvent", nullptr},
        {"mobileAnalytics", "endSession", nullptr},
        {"mobileAnalytics", "logEvent", "no session"},
    };
    std::vector<Line> lines = logLines();
    // Stops the test on a wrong count, because the loop uses the same index for both lists and
    // would read past the end of expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["service"], expected[i].service);
        EXPECT_EQ(lines[i]["asked"], expected[i].asked);
        // value() gives an empty text when the key is missing, so a line that should have been
        // ignored and was not shows up as a plain mismatch.
        if (expected[i].ignored) EXPECT_EQ(lines[i].value("ignored", ""), expected[i].ignored);
        else
            EXPECT_FALSE(lines[i].contains("ignored"));
    }
    EXPECT_EQ(lines[7]["sessionWasOpen"], false);
    EXPECT_EQ(lines[12]["sessionWasOpen"], true);
    // The repeated start and init were ignored without undoing the first ones, and the session is
    // closed again at the end.
    EXPECT_TRUE(cloud.isStarted());
    EXPECT_TRUE(player.isInitialised());
    EXPECT_FALSE(mobile.isSessionOpen());
}

// The lines the analytics stand-ins write for every report, byte for byte:
// each is the library's text of its keys in order (time stamp included),
// whatever the texts hold, taken or ignored, written alone or in a batch.
TEST_F(ServicesAnalytics, ReportLinesAreTheJsonTextOfTheirFieldsByteForByte) {
    const std::vector<std::string> texts = {
        "Successful Purchase of Sack of Diamonds 50% Off",
        "",
        "quote \" backslash \\ slash /",
        "tab\tline\ncarriage\rbell\x07 delete\x7F",
        "caf\xC3\xA9 \xE2\x82\xAC",
        "bad \xff\xfe UTF-8 \xC3",
    };
    using Fields = ServiceLog::Fields;
    // A report makes the calls and also appends, in the same order, the lines they should leave.
    // Its services are made anew on each run, so a tracker, a start or an open session does not
    // pass from one text to the next.
    struct Case {
        const char* name;
        // Makes the report and gives the service's name, the request and
        // the fields the line must hold after them.
        std::function<void(const std::string&, std::vector<Fields>&)> report;
    };
    auto line = [](const char* service, const char* asked, Fields fields) {
        Fields l = {{"ms", 4321}, {"service", service}, {"asked", asked}};
        // Copied one by one behind the three fixed keys. Fields keeps keys in the order they were
        // added, and the byte comparison depends on that order.
        for (auto it = fields.begin(); it != fields.end(); ++it) l[it.key()] = it.value();
        return l;
    };
    const std::vector<Case> cases = {
        {"web, taken",
         [&](const std::string& t, std::vector<Fields>& out) {
             LocalWebAnalyticsService web;
             web.createTracker("");
             // The action has an extra "!", so the two values differ for each text and an exchange
             // of category and action would be seen.
             web.sendEvent(t, t + "!");
             web.sendScreenView(t);
             out.push_back(line("webAnalytics", "createTracker", {{"trackingId", "unset"}}));
             out.push_back(line("webAnalytics", "event", {{"category", t}, {"action", t + "!"}}));
             out.push_back(line("webAnalytics", "screenView", {{"screenName", t}}));
         }},
        {"web, no tracker",
         [&](const std::string& t, std::vector<Fields>& out) {
             LocalWebAnalyticsService web;
             web.sendEvent(t, "a");
             web.sendScreenView(t);
             out.push_back(line("webAnalytics", "event", {{"category", t}, {"action", "a"}, {"ignored", "no tracker"}}));
             out.push_back(line("webAnalytics", "screenView", {{"screenName", t}, {"ignored", "no tracker"}}));
         }},
        {"web, unsupported",
         [&](const std::string& t, std::vector<Fields>& out) {
             // The setting is shared by all cases, so it is removed again after the last send;
             // left in place it would make the web events of the next text unsupported.
             qp::settings().set("standin.webAnalytics.supported", "off");
             LocalWebAnalyticsService web;
             web.createTracker("x");
             web.sendEvent("c", t);
             qp::settings().remove("standin.webAnalytics.supported");
             out.push_back(line("webAnalytics", "createTracker", {{"trackingId", "set"}, {"ignored", "unsupported"}}));
             out.push_back(line("webAnalytics", "event", {{"category", "c"}, {"action", t}, {"ignored", "unsupported"}}));
         }},
        {"cloud, started and not",
         [&](const std::string& t, std::vector<Fields>& out) {
             LocalCloudBackendService cloud;
             cloud.logInfo(t);
             // The two credentials are judged separately: the empty id is logged as "unset" and
             // the key as "set". The text goes in as the version and is written out in full.
             cloud.start("", "k", t);
             cloud.logInfo(t);
             cloud.logEvent(t);
             out.push_back(line("cloudBackend", "info", {{"text", t}, {"ignored", "not started"}}));
             out.push_back(line("cloudBackend", "start", {{"gameId", "unset"}, {"gameKey", "set"}, {"version", t}}));
             out.push_back(line("cloudBackend", "info", {{"text", t}}));
             out.push_back(line("cloudBackend", "event", {{"name", t}}));
         }},
        {"player, initialised and not",
         [&](const std::string& t, std::vector<Fields>& out) {
             LocalPlayerAnalyticsService player;
             // properties holds only strings, mixed also a number and a list, so both shapes of
             // nested object are covered. The text is used as a key here as well, which for the
             // empty text gives an empty key.
             const Fields properties = {{"eventCategory", t}, {t, "v"}};
             const Fields mixed = {{"n", 1}, {"s", t}, {"list", {1, "two"}}};
             player.track(t, properties);
             player.init({{"token", ""}});
             player.track("Event", properties);
             player.track("Screen", mixed);
             // An empty object that is passed in is written as {}, unlike a mobile event without
             // parameters, which has no such key.
             player.track("Empty", Fields::object());
             out.push_back(line("playerAnalytics", "track",
                                {{"eventType", t}, {"properties", properties}, {"ignored", "not initialised"}}));
             out.push_back(line("playerAnalytics", "init", {{"options", {{"token", "unset"}}}}));
             out.push_back(line("playerAnalytics", "track", {{"eventType", "Event"}, {"properties", properties}}));
             out.push_back(line("playerAnalytics", "track", {{"eventType", "Screen"}, {"properties", mixed}}));
             out.push_back(line("playerAnalytics", "track", {{"eventType", "Empty"}, {"properties", Fields::object()}}));
         }},
        {"mobile, in a session and out",
         [&](const std::string& t, std::vector<Fields>& out) {
             LocalMobileAnalyticsService mobile;
             // The text is both key and value here, and stands between two numbers, one of them a
             // fraction.
             const Fields parameters = {{"width", 360}, {t, t}, {"dpi", 1.5}};
             mobile.logEvent(t);
             mobile.startSession("");
             mobile.logEvent(t);
             mobile.logEvent(t, parameters);
             mobile.endSession();
             mobile.logEvent(t, parameters);
             out.push_back(line("mobileAnalytics", "logEvent", {{"name", t}, {"ignored", "no session"}}));
             out.push_back(line("mobileAnalytics", "startSession", {{"sessionKey", "unset"}}));
             out.push_back(line("mobileAnalytics", "logEvent", {{"name", t}}));
             out.push_back(line("mobileAnalytics", "logEvent", {{"name", t}, {"parameters", parameters}}));
             out.push_back(line("mobileAnalytics", "endSession", {{"sessionWasOpen", true}}));
             out.push_back(line("mobileAnalytics", "logEvent",
                                {{"name", t}, {"parameters", parameters}, {"ignored", "no session"}}));
         }},
    };
    // Moved once, before all the runs; nothing moves the clock afterwards, so each expected line
    // can carry the fixed stamp 4321.
    m_clock->advance(4321);
    for (const Case& c : cases) {
        for (const std::string& t : texts) {
            // 6 cases with 6 texts, alone and batched, make 72 runs.
            for (bool batched : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (batched ? ", batched, " : ", alone, ") + "text \"" + t + "\"");
                // Each run starts with no log file, so the comparison sees the lines of this
                // report alone.
                std::filesystem::remove(ServiceLog::path());
                std::vector<Fields> lines;
                {
                    std::optional<ServiceLog::Batch> batch;
                    if (batched) batch.emplace();
                    // The services end inside the report while the batch still lives, and the
                    // batch ends at the brace below. The file is read after that brace, when the
                    // kept lines must have been written in either way.
                    c.report(t, lines);
                }
                std::string expected;
                // Compact form, with non-ASCII characters left as UTF-8 and invalid bytes replaced
                // by U+FFFD. The library's default is to throw on invalid UTF-8, which the last
                // text would bring about.
                for (const Fields& l : lines)
                    expected += l.dump(-1, ' ', false, Fields::error_handler_t::replace) + "\n";
                EXPECT_EQ(fileText(ServiceLog::path()), expected);
            }
        }
    }
}

// A service the game reaches through instance() can be replaced, and goes
// back to a fresh stand-in when the replacement is removed.
class CountingCloud final : public CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override { ++calls; }
    void logInfo(const std::string&) override { ++calls; }
    void logEvent(const std::string&) override { ++calls; }
    int calls = 0;
};

TEST_F(ServicesAnalytics, InstanceIsTheStandInUntilAnotherServiceIsInstalled) {
    EXPECT_NE(dynamic_cast<LocalWebAnalyticsService*>(&WebAnalyticsService::instance()), nullptr);
    EXPECT_NE(dynamic_cast<LocalPlayerAnalyticsService*>(&PlayerAnalyticsService::instance()), nullptr);
    EXPECT_NE(dynamic_cast<LocalMobileAnalyticsService*>(&MobileAnalyticsService::instance()), nullptr);
    // Kept as a pointer to the concrete type, to compare addresses and to start it below.
    auto* standIn = dynamic_cast<LocalCloudBackendService*>(&CloudBackendService::instance());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(&CloudBackendService::instance(), standIn) << "one instance, kept";
    standIn->start("", "", "v1.1.2");

    // The test keeps its own share of the replacement, so the count can be read after the calls
    // through instance().
    auto counting = std::make_shared<CountingCloud>();
    CloudBackendService::install(counting);
    CloudBackendService::instance().logInfo("Data::New Game Plus");
    EXPECT_EQ(counting->calls, 1);
    EXPECT_EQ(logLines("cloudBackend").size(), 1u) << "the replacement writes nothing of its own";

    CloudBackendService::install(nullptr);
    // standIn is not used from here on. A new object could lie at the same address as an earlier
    // one, so it is the missing start, not a different pointer, that shows the service is fresh.
    auto* fresh = dynamic_cast<LocalCloudBackendService*>(&CloudBackendService::instance());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isStarted());
}

}  // namespace
