#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_MobileAnalytics.h"
#include "p_util/ZL_WebAnalytics.h"
#include "platform/ServicesTestFixture.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/services/CloudBackendService.h"
#include "qp/services/MobileAnalyticsService.h"
#include "qp/services/PlayerAnalyticsService.h"
#include "qp/services/ServiceSettings.h"
#include "qp/services/WebAnalyticsService.h"
#include "support/GameReset.h"

namespace {

using namespace qp::services;
using Texts = std::vector<std::string>;
using Record = nlohmann::ordered_json;

// Fakes of the four services writing every call, with its arguments, to
// one list, so the order across services and the credentials handed on
// can be seen.
struct CallList {
    // Entries keep the order of the calls across all four fakes. A loop that runs several cases in
    // one test has to clear the list itself.
    Texts calls;
};

// The support question is recorded as well as answered, so asking it a second time would show up
// as an extra entry in the compared list.
class FakeWeb final : public WebAnalyticsService {
public:
    FakeWeb(CallList& list, bool supported) : m_list(list), m_supported(supported) {}
    bool isSupported() const override {
        m_list.calls.push_back("web.isSupported");
        return m_supported;
    }
    void createTracker(const std::string& id) override { m_list.calls.push_back("web.createTracker " + id); }
    void sendScreenView(const std::string& s) override { m_list.calls.push_back("web.screenView " + s); }
    void sendEvent(const std::string& c, const std::string& a) override {
        m_list.calls.push_back("web.event " + c + " | " + a);
    }

private:
    // A reference into the fixture: the fake is held by the service registry through a shared_ptr,
    // so TearDown has to take it out before the fixture and its list are destroyed.
    CallList& m_list;
    bool m_supported;
};

class FakeCloud final : public CloudBackendService {
public:
    explicit FakeCloud(CallList& list) : m_list(list) {}
    void start(const std::string& id, const std::string& key, const std::string& version) override {
        m_list.calls.push_back("cloud.start " + id + " | " + key + " | " + version);
    }
    void logInfo(const std::string& text) override { m_list.calls.push_back("cloud.info " + text); }
    void logEvent(const std::string& name) override { m_list.calls.push_back("cloud.event " + name); }

private:
    CallList& m_list;
};

class FakePlayer final : public PlayerAnalyticsService {
public:
    explicit FakePlayer(CallList& list) : m_list(list) {}
    // The ordered json type keeps keys in insertion order, so the dumped text compared by the
    // tests also fixes the order in which the properties were added.
    void init(const Record& options) override { m_list.calls.push_back("player.init " + options.dump()); }
    void track(const std::string& type, const Record& properties) override {
        m_list.calls.push_back("player.track " + type + " " + properties.dump());
    }

private:
    CallList& m_list;
};

class FakeMobile final : public MobileAnalyticsService {
public:
    explicit FakeMobile(CallList& list) : m_list(list) {}
    void startSession(const std::string& key) override { m_list.calls.push_back("mobile.startSession " + key); }
    void endSession() override { m_list.calls.push_back("mobile.endSession"); }
    // The two overloads leave different entries: this one ends after the name, the other appends
    // the dumped parameters. An expected entry therefore also tells which overload was called.
    void logEvent(const std::string& name) override { m_list.calls.push_back("mobile.logEvent " + name); }
    void logEvent(const std::string& name, const Record& parameters) override {
        m_list.calls.push_back("mobile.logEvent " + name + " " + parameters.dump());
    }

private:
    CallList& m_list;
};

// A fresh hub per test over fresh stand-ins (or the fakes), the service log
// in a data folder of the test's own, the settings put back afterwards.
class Analytics : public qtest::ServicesTest {
protected:
    // The base fixture goes first, and only then are the singletons and services cleared, so the
    // test starts with a hub that has not yet started anything.
    void SetUp() override {
        qtest::ServicesTest::SetUp();
        qtest::resetGameSingletons();
        uninstallAll();
    }
    // Undoes SetUp in reverse order, with the base fixture last.
    void TearDown() override {
        uninstallAll();
        qtest::resetGameSingletons();
        qtest::ServicesTest::TearDown();
    }
    static void uninstallAll() {
        ZL_AnalyticManager::reset();
        WebAnalyticsService::install(nullptr);
        CloudBackendService::install(nullptr);
        PlayerAnalyticsService::install(nullptr);
        MobileAnalyticsService::install(nullptr);
    }

    // Has to run after uninstallAll() and before the first report. The support answer goes to the
    // web fake alone; the other three services have no such question.
    void installFakes(bool webSupported) {
        WebAnalyticsService::install(std::make_shared<FakeWeb>(m_list, webSupported));
        CloudBackendService::install(std::make_shared<FakeCloud>(m_list));
        PlayerAnalyticsService::install(std::make_shared<FakePlayer>(m_list));
        MobileAnalyticsService::install(std::make_shared<FakeMobile>(m_list));
    }

    // The same values are written out again in startUp() and in the analyticsID check, so a change
    // here has to be made there too. Tests that skip this call see "unset" in the log instead.
    static void setCredentials() {
        qp::settings().set(ServiceSettings::WEB_TRACKING_ID, "UA-12345678-1");
        qp::settings().set(ServiceSettings::CLOUD_GAME_ID, "g7Hq2Lx9Pz4Tn1Wk");
        qp::settings().set(ServiceSettings::CLOUD_GAME_KEY, "K3mR8vQy2Bd6Jf0S");
        qp::settings().set(ServiceSettings::PLAYER_PROJECT_TOKEN, "3f2a9c1e-7b4d-4e8a-9c0f-5d6e7a8b9c0d");
        qp::settings().set(ServiceSettings::MOBILE_SESSION_KEY, "Q7W2E9R4T6Y1U3I8O5P0");
    }

    // Names of the mobile analytics events in the stand-in's log.
    Texts mobileEventNames() const {
        Texts names;
        // The service's log also holds entries for opening and closing a session, which have no
        // event name, so the entries are filtered by what was asked.
        for (const Line& line : logLines("mobileAnalytics"))
            if (line["asked"] == "logEvent") names.push_back(line["name"]);
        return names;
    }

    CallList m_list;
};

// The calls expected once per start, in order: cloud, the web support question, the tracker if web
// is supported, player, then the mobile session and its screen event. That makes six entries with
// web support and five without.
Texts startUp(bool webSupported) {
    Texts calls = {"cloud.start g7Hq2Lx9Pz4Tn1Wk | K3mR8vQy2Bd6Jf0S | v1.1.2", "web.isSupported"};
    if (webSupported) calls.push_back("web.createTracker UA-12345678-1");
    calls.push_back(R"(player.init {"token":"3f2a9c1e-7b4d-4e8a-9c0f-5d6e7a8b9c0d"})");
    calls.push_back("mobile.startSession Q7W2E9R4T6Y1U3I8O5P0");
    // No runtime in this test: the screen is described as all zeros.
    calls.push_back("mobile.logEvent Screen Resolution " +
                    Record{{"width", 0}, {"height", 0}, {"dpi", 0.0}}.dump());
    return calls;
}

// Compares the complete call list, so a missing, repeated or misplaced call to one of the services
// fails the test.
TEST_F(Analytics, FirstReportStartsTheServicesInOrderThenGoesOut) {
    setCredentials();
    // One event takes three forms: cloud and mobile get category and name joined by "::", while
    // the player service gets them as two separate properties.
    const Texts event = {"cloud.info Data::Reset Data",
                         R"(player.track Event {"eventCategory":"Data","eventName":"Reset Data"})",
                         "mobile.logEvent Data::Reset Data"};
    // A screen goes to the cloud as an event rather than an info line, with the bare name; the
    // mobile service gets the same name behind "Screen::".
    const Texts screen = {"cloud.event Shop Screen", R"(player.track Screen {"screenName":"Shop Screen"})",
                          "mobile.logEvent Screen::Shop Screen"};
    struct Case {
        bool webSupported;
        bool screenFirst;
    };
    // Either kind of report may be the first one, and each has to trigger the start by itself, so
    // both orders are run with and without web support.
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.webSupported ? "web supported" : "web unsupported") +
                     (c.screenFirst ? ", screen first" : ", event first"));
        // Each case needs its own start, so the hub and services from the case before are dropped,
        // and the list is emptied after that.
        uninstallAll();
        m_list.calls.clear();
        installFakes(c.webSupported);

        Texts expected = startUp(c.webSupported);
        Texts firstReport = c.screenFirst ? screen : event;
        Texts secondReport = c.screenFirst ? event : screen;
        // The unsupported web service is skipped; the other three get every report.
        if (c.webSupported) {
            // The web call goes to the front because the hub reports to web before the other
            // three. With web support the list has 6 + 4 + 4 = 14 entries, without it 5 + 3 + 3 =
            // 11.
            firstReport.insert(firstReport.begin(), c.screenFirst ? "web.screenView Shop Screen"
                                                                  : "web.event Data | Reset Data");
            secondReport.insert(secondReport.begin(), c.screenFirst ? "web.event Data | Reset Data"
                                                                    : "web.screenView Shop Screen");
        }
        expected.insert(expected.end(), firstReport.begin(), firstReport.end());
        // The services are started once: a later report only goes out.
        expected.insert(expected.end(), secondReport.begin(), secondReport.end());

        // The second report fetches the instance again instead of reusing the reference, which
        // shows that fetching it does not start the services twice.
        auto& hub = ZL_AnalyticManager::getInstance();
        if (c.screenFirst) {
            hub.trackScreen("Shop Screen");
            ZL_AnalyticManager::getInstance().trackEvent("Data", "Reset Data");
        } else {
            hub.trackEvent("Data", "Reset Data");
            ZL_AnalyticManager::getInstance().trackScreen("Shop Screen");
        }
        EXPECT_EQ(m_list.calls, expected);
        EXPECT_EQ(ZL_WebAnalytics::getInstance().supported, c.webSupported);
        // The tracking id is stored whether or not the web service is supported, even though no
        // tracker is created in the unsupported case.
        EXPECT_EQ(ZL_WebAnalytics::getInstance().analyticsID, "UA-12345678-1");
    }
}

TEST_F(Analytics, StandInsReceiveTheJoinedTextForms) {
    for (bool webSupported : {true, false}) {
        SCOPED_TRACE(webSupported ? "web supported" : "web unsupported");
        uninstallAll();
        // The log is a file that outlives the reset of the services, so it is removed to let the
        // second pass count its own entries alone.
        std::filesystem::remove(ServiceLog::path());
        // Set before the first report, because the support question is asked once, during the
        // start.
        qp::settings().set("standin.webAnalytics.supported", webSupported ? "true" : "false");

        ZL_AnalyticManager::getInstance().trackEvent("Data", "Reset Data");
        ZL_AnalyticManager::getInstance().trackScreen("Shop Screen");

        EXPECT_EQ(mobileEventNames(), (Texts{"Screen Resolution", "Data::Reset Data", "Screen::Shop Screen"}));
        EXPECT_EQ(logTexts("cloudBackend"),
                  (Texts{R"({"service":"cloudBackend","asked":"start","gameId":"unset","gameKey":"unset","version":"v1.1.2"})",
                         R"({"service":"cloudBackend","asked":"info","text":"Data::Reset Data"})",
                         R"({"service":"cloudBackend","asked":"event","name":"Shop Screen"})"}));
        std::vector<Line> player = logLines("playerAnalytics");
        // Entry 0 belongs to the start, so the event is entry 1 and the screen entry 2. The size
        // is asserted first because the indexing below depends on it.
        ASSERT_EQ(player.size(), 3u);
        EXPECT_EQ(player[1]["properties"], (Line{{"eventCategory", "Data"}, {"eventName", "Reset Data"}}));
        EXPECT_EQ(player[2]["properties"], (Line{{"screenName", "Shop Screen"}}));
        // Nothing the stand-ins would have dropped: each was started first.
        for (const Line& line : logLines()) {
            // Web entries are left out here because they are compared in full just below.
            if (line["service"] != "webAnalytics") {
                EXPECT_FALSE(line.contains("ignored")) << line.dump();
            }
        }

        Texts web = logTexts("webAnalytics");
        if (webSupported) {
            EXPECT_EQ(web, (Texts{R"({"service":"webAnalytics","asked":"isSupported","supported":true})",
                                  R"({"service":"webAnalytics","asked":"createTracker","trackingId":"unset"})",
                                  R"({"service":"webAnalytics","asked":"event","category":"Data","action":"Reset Data"})",
                                  R"({"service":"webAnalytics","asked":"screenView","screenName":"Shop Screen"})"}));
        } else {
            // Without support the question is the one entry: neither a tracker nor a report
            // follows it.
            EXPECT_EQ(web, (Texts{R"({"service":"webAnalytics","asked":"isSupported","supported":false})"}));
        }
    }
}

TEST_F(Analytics, ScreenResolutionDescribesTheRuntimesScreen) {
    // The runtime has to be up before the first report, since the screen is described during the
    // start and would otherwise read as zeros.
    qp::Runtime runtime;
    std::string err;
    ASSERT_TRUE(runtime.init(qp::RuntimeOptions{.width = 48, .height = 80, .headless = true}, &err)) << err;
    const qp::DeviceInfo device = runtime.deviceInfo();
    ZL_AnalyticManager::getInstance().trackScreen("StartScreen");
    std::vector<Line> mobile = logLines("mobileAnalytics");
    // Three entries: the session start, the resolution event and the screen report itself.
    ASSERT_EQ(mobile.size(), 3u);
    EXPECT_EQ(mobile[1]["name"], "Screen Resolution");
    // Width and height are the ones asked for above, while dpi is compared with the runtime's own
    // answer, so no fixed number is assumed.
    EXPECT_EQ(mobile[1]["parameters"], (Line{{"width", 48}, {"height", 80}, {"dpi", device.dpi}}));
    EXPECT_EQ(mobile[2]["name"], "Screen::StartScreen");
}

TEST_F(Analytics, EndSessionBeforeAnyReportStartsNothing) {
    // Reaches the mobile part directly, past the hub, so the services have not been started at
    // this point.
    ZL_MobileAnalytics::getInstance().endSession();
    EXPECT_EQ(logTexts(""), (Texts{R"({"service":"mobileAnalytics","asked":"endSession","sessionWasOpen":false})"}));

    // The hub still opens its session on the first report, and a quit closes it.
    ZL_AnalyticManager::getInstance().trackEvent("Button", "Zoom Button Pressed");
    ZL_MobileAnalytics::getInstance().endSession();
    std::vector<Line> mobile = logLines("mobileAnalytics");
    // The five entries are the early endSession, startSession, the resolution event, the button
    // event and the closing endSession.
    ASSERT_EQ(mobile.size(), 5u);
    EXPECT_EQ(mobile[1]["asked"], "startSession");
    EXPECT_FALSE(mobile[1].contains("ignored"));
    EXPECT_EQ(mobile[3]["name"], "Button::Zoom Button Pressed");
    // The early call found no session open; this one did, so the early call did not stop a session
    // from being opened later.
    EXPECT_EQ(mobile[4]["sessionWasOpen"], true);
}

}  // namespace
