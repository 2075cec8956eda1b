#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ServicesTestFixture.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/services/KeepAwake.h"
#include "qp/services/LinkOpener.h"
#include "qp/services/LocalImmersiveModeService.h"
#include "qp/services/LocalNotificationService.h"
#include "qp/services/LocalRatePromptService.h"
#include "qp/services/ServiceSettings.h"

namespace {

using namespace qp::services;
using Texts = std::vector<std::string>;
using Pending = std::vector<ScheduledNotification>;

// In milliseconds. A due time is this value plus what the test has advanced the clock plus the
// delay, which the caller gives in seconds.
constexpr int64_t START = 1767225600000LL;  // the manual clock's wall time

class ServicesDevice : public qtest::ServicesTest {
protected:
    // Replaces what the file held. The stream closes on return, so a service that reads the file
    // next finds the full text, and binary mode keeps the bytes as given.
    void writeFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
};

TEST_F(ServicesDevice, NotificationsKeepThePendingListInTheirFile) {
    LocalNotificationService notes;
    ASSERT_TRUE(notes.isSupported());
    notes.schedule(102, 172800, "Come Back", "We haven't seen you for a while", "Let's Play");
    // Puts half a second between the two calls, to show that a delay counts from the moment of its
    // own schedule().
    m_clock->advance(500);
    notes.schedule(1, 3600.25, "Completed", "All buildings have done mining!", "Get Reward");

    const ScheduledNotification comeBack{102, START + 172800000, "Come Back", "We haven't seen you for a while",
                                         "Let's Play"};
    // The quarter of a second is kept: 500 + 3600250 ms after START is 1767229200750, the value in
    // the file below.
    const ScheduledNotification shiftEnd{1, START + 500 + 3600250, "Completed", "All buildings have done mining!",
                                         "Get Reward"};
    EXPECT_EQ(notes.pending(), (Pending{comeBack, shiftEnd}));
    EXPECT_EQ(LocalNotificationService::path(), m_dir + "/notifications.json");
    // Parsed and dumped again, so that the comparison covers content and order but not the layout
    // of the file.
    Line file = Line::parse(fileText(LocalNotificationService::path()));
    EXPECT_EQ(file.dump(),
              R"({"pending":[)"
              R"({"id":102,"dueWallMillis":1767398400000,"title":"Come Back","message":"We haven't seen you for a while","actionLabel":"Let's Play"},)"
              R"({"id":1,"dueWallMillis":1767229200750,"title":"Completed","message":"All buildings have done mining!","actionLabel":"Get Reward"}]})");
    // Index 1 is the first schedule() call; one line was logged before it. Unlike the file, the
    // log holds the delay that was asked for as well as the due time worked out from it.
    EXPECT_EQ(
        logTexts("notifications")[1],
        R"({"service":"notifications","asked":"schedule","id":102,"seconds":172800.0,"title":"Come Back","message":"We haven't seen you for a while","actionLabel":"Let's Play","dueWallMillis":1767398400000})");

    // The same id again replaces the earlier one, which loses its place.
    notes.schedule(102, 60, "Come Back", "Soon", "Let's Play");
    // Due at START + 60500. Being replaced moves 102 from the front of the list to its end.
    const ScheduledNotification soon{102, START + 500 + 60000, "Come Back", "Soon", "Let's Play"};
    EXPECT_EQ(notes.pending(), (Pending{shiftEnd, soon}));

    // The list outlives the stand-in, as a device keeps it across runs.
    LocalNotificationService nextRun;
    // A second object with nothing scheduled on it lists both entries, so they come from the file.
    EXPECT_EQ(nextRun.pending(), (Pending{shiftEnd, soon}));
    nextRun.cancelAll();
    // The older object sees the list emptied by the other one, so pending() goes by the file and
    // not by a copy of its own.
    EXPECT_TRUE(notes.pending().empty());
    // Cancelling leaves a file with an empty list; it does not delete it.
    EXPECT_EQ(Line::parse(fileText(LocalNotificationService::path())).dump(), R"({"pending":[]})");
    EXPECT_EQ(logTexts("notifications").back(), R"({"service":"notifications","asked":"cancelAll","cancelled":2})");
}

TEST_F(ServicesDevice, NotificationDelaysOutOfRangeAreRefusedAndPastOnesAreDueNow) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so a plain comparison with a limit would not stop it.
    // 1e11 seconds are 1e14 ms, which a 64-bit integer could hold, so the service's own limit is
    // narrower than the type.
    for (double seconds : {std::nan(""), inf, -inf, 1e11}) {
        SCOPED_TRACE(seconds);
        // A new object each time but the same file, so an entry accepted in an earlier round would
        // still show in pending().
        LocalNotificationService notes;
        notes.schedule(7, seconds, "t", "m", "a");
        EXPECT_TRUE(notes.pending().empty());
        EXPECT_EQ(logLines("notifications").back()["ignored"], "delay out of range");
    }
    LocalNotificationService notes;
    // A negative delay is accepted and cut to zero: due at START, not at START - 30000. The clock
    // has not moved in this test, so START is now.
    notes.schedule(7, -30, "t", "m", "a");
    ASSERT_EQ(notes.pending().size(), 1u);
    EXPECT_EQ(notes.pending()[0].dueWallMillis, START);
}

TEST_F(ServicesDevice, UnsupportedNotificationsDoNothing) {
    qp::settings().set("standin.notifications.supported", "false");
    LocalNotificationService notes;
    EXPECT_FALSE(notes.isSupported());
    notes.schedule(102, 172800, "Come Back", "We haven't seen you for a while", "Let's Play");
    notes.cancelAll();
    // Neither call leaves a trace on disk, not even an empty list.
    EXPECT_FALSE(std::filesystem::exists(LocalNotificationService::path()));
    EXPECT_EQ(logLines("notifications").back().dump(),
              R"({"service":"notifications","asked":"cancelAll","ignored":"unsupported"})");
    EXPECT_EQ(logLines("notifications")[1]["ignored"], "unsupported");

    // A list left by a run on which they were supported is not touched.
    qp::settings().set("standin.notifications.supported", "true");
    notes.schedule(1, 10, "Completed", "All buildings have done mining!", "Get Reward");
    // The raw text is kept, so that even a rewrite with the same entries in another layout would
    // be noticed.
    std::string before = fileText(LocalNotificationService::path());
    qp::settings().set("standin.notifications.supported", "false");
    notes.cancelAll();
    notes.schedule(102, 5, "x", "y", "z");
    EXPECT_EQ(fileText(LocalNotificationService::path()), before);
}

TEST_F(ServicesDevice, NotificationEntriesThatCannotBeReadAreLeftOut) {
    // Four entries: a complete one, one whose id is a string, one without dueWallMillis, and a
    // bare number. Only the first can be read, and the others do not cost it its place.
    writeFile(LocalNotificationService::path(),
              R"({"pending":[{"id":1,"dueWallMillis":5,"title":"a","message":"b","actionLabel":"c"},)"
              R"({"id":"2","dueWallMillis":5,"title":"a","message":"b","actionLabel":"c"},)"
              R"({"id":3,"title":"a","message":"b","actionLabel":"c"}, 17]})");
    LocalNotificationService notes;
    EXPECT_EQ(notes.pending(), (Pending{{1, 5, "a", "b", "c"}}));

    // A file that is not JSON at all is set aside and a new list begun.
    writeFile(LocalNotificationService::path(), "{\"pending\": [");
    // Text that breaks off reads as an empty list, and the schedule() below works as on a first
    // run.
    EXPECT_TRUE(notes.pending().empty());
    notes.schedule(102, 1, "Come Back", "m", "a");
    EXPECT_EQ(notes.pending().size(), 1u);
    // rfind with position 0 can match only at the beginning, so it tests for the prefix; the rest
    // of the name is left open. Each match adds 1.
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir))
        aside += e.path().filename().string().rfind("notifications.json.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(ServicesDevice, RatePromptIsUnsupportedUnlessSwitchedOn) {
    // An empty app id is accepted as it is: the create line below logs it without being ignored
    // once the prompt is supported.
    const RatePromptSetup setup{"",          "Rate Quarvel", "If you like this game, please give us a review",
                                "Rate Now",  "Not now",      "Don't ask again",
                                {10, 0, 0, 1}};
    struct Case {
        const char* setting;  // null: not set
        bool supported;
    };
    // The unset case has to come first, because the setting made by the second stays in force for
    // the rest of the test.
    for (const Case& c : {Case{nullptr, false}, Case{"true", true}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting) qp::settings().set("standin.ratePrompt.supported", c.setting);
        // New in each round, so the launch count starts from 0 and the two launches give 2, or
        // stay at 0 when unsupported.
        LocalRatePromptService prompt;
        EXPECT_EQ(prompt.isSupported(), c.supported);
        prompt.create(setup);
        prompt.reportLaunch();
        prompt.reportLaunch();
        EXPECT_EQ(prompt.isCreated(), c.supported);
        EXPECT_EQ(prompt.launchCount(), c.supported ? 2 : 0);
    }
    // The log runs on across both rounds, four lines each. The unsupported requests are still
    // recorded in full, with "ignored" added and no launch number.
    EXPECT_EQ(
        logTexts("ratePrompt"),
        (Texts{R"({"service":"ratePrompt","asked":"isSupported","supported":false})",
               R"({"service":"ratePrompt","asked":"create","appId":"","title":"Rate Quarvel","message":"If you like this game, please give us a review","rateLabel":"Rate Now","laterLabel":"Not now","neverLabel":"Don't ask again","schedulingNumbers":[10,0,0,1],"ignored":"unsupported"})",
               R"({"service":"ratePrompt","asked":"launch","ignored":"unsupported"})",
               R"({"service":"ratePrompt","asked":"launch","ignored":"unsupported"})",
               R"({"service":"ratePrompt","asked":"isSupported","supported":true})",
               R"({"service":"ratePrompt","asked":"create","appId":"","title":"Rate Quarvel","message":"If you like this game, please give us a review","rateLabel":"Rate Now","laterLabel":"Not now","neverLabel":"Don't ask again","schedulingNumbers":[10,0,0,1]})",
               R"({"service":"ratePrompt","asked":"launch","launches":1})",
               R"({"service":"ratePrompt","asked":"launch","launches":2})"}));

    // Launches before the creation, and a second creation, are not taken.
    LocalRatePromptService prompt;
    // Still supported, since the setting from the loop remains. A launch reported before create()
    // is dropped and not counted afterwards, so the count is 0 at the end.
    prompt.reportLaunch();
    prompt.create(setup);
    prompt.create(setup);
    EXPECT_EQ(prompt.launchCount(), 0);
    std::vector<Line> lines = logLines("ratePrompt");
    // The last three lines belong to the launch, the first creation and the second one, in that
    // order.
    EXPECT_EQ(lines[lines.size() - 3]["ignored"], "not created");
    EXPECT_FALSE(lines[lines.size() - 2].contains("ignored"));
    EXPECT_EQ(lines.back()["ignored"], "already created");
}

TEST_F(ServicesDevice, ImmersiveModeIsUnsupportedAndKeepAwakeFollowsTheRuntime) {
    LocalImmersiveModeService immersive;
    EXPECT_FALSE(immersive.isSupported());
    EXPECT_FALSE(immersive.enter());
    EXPECT_EQ(immersive.width(), 0);
    EXPECT_EQ(immersive.height(), 0);
    // The only line is that of enter(); asking for support or size logs nothing.
    EXPECT_EQ(logTexts("immersiveMode"), (Texts{R"({"service":"immersiveMode","asked":"enter","ignored":"unsupported"})"}));

    // Must be asked before a runtime is initialised, since init() alone switches it on, as the
    // check inside the block shows.
    EXPECT_FALSE(KeepAwake::isOn()) << "nothing runs";
    {
        qp::Runtime runtime;
        qp::RuntimeOptions o;
        o.headless = true;
        std::string err;
        ASSERT_TRUE(runtime.init(o, &err)) << err;
        EXPECT_TRUE(KeepAwake::isOn());
        EXPECT_TRUE(KeepAwake::request());
        // Ended explicitly, and the state is asked for again only after the block. Keep-awake goes
        // off with the runtime although request() was granted and nobody withdrew it.
        runtime.shutdown();
    }
    EXPECT_FALSE(KeepAwake::isOn());
    // One line for the single request(); the isOn() calls around it leave none.
    EXPECT_EQ(logTexts("keepAwake"), (Texts{R"({"service":"keepAwake","asked":"keepAwake","on":true})"}));
}

TEST_F(ServicesDevice, OnlyWebAddressesAreLinks) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://www.facebook.com/somestudio", true},
        {"http://m.publisher.test/derudozor/terms.jsp", true},
        {"HTTPS://Example.com", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"https://user@example.com/", true},
        {"", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"//example.com/page", false},
        {"https:example.com", false},
        {"https://", false},
        {"http:///path", false},
        {"https://:443/", false},
        {"https://user@/", false},
        {"https://example.com/a page", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LinkOpener::isWebAddress(c.url), c.accepted);
    }
    // The fixed part has 20 characters, so this address has 3020. Its form is otherwise valid,
    // which leaves the length as the reason for refusing it.
    EXPECT_FALSE(LinkOpener::isWebAddress("https://example.com/" + std::string(3000, 'a'))) << "too long";
}

TEST_F(ServicesDevice, LinkOpenerRecordsRequestsAndOpensNothingInNoopMode) {
    LinkOpener opener;
    EXPECT_EQ(opener.mode(), LinkOpener::Mode::Noop) << "a test run shows nothing";
    // True means the address was accepted and logged; in noop mode nothing is shown for it.
    EXPECT_TRUE(opener.open("https://twitter.com/somestudio"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // An address that is not configured is an empty string and is turned down by the same rule as
    // a wrong scheme.
    EXPECT_FALSE(opener.open(ServiceSettings::studioFacebookPage())) << "no address configured";
    EXPECT_EQ(logTexts("links"),
              (Texts{R"({"service":"links","asked":"open","url":"https://twitter.com/somestudio","mode":"noop"})",
                     R"({"service":"links","asked":"open","url":"file:///etc/passwd","refused":"not an http or https address"})",
                     R"({"service":"links","asked":"open","url":"","refused":"not an http or https address"})"}));

    struct Case {
        const char* setting;
        LinkOpener::Mode mode;
    };
    // "Browser" shows that letter case does not matter, "sometimes" that an unknown word falls
    // back to noop. Only mode() is called here, so no page is opened while the setting says
    // browser.
    for (const Case& c : {Case{"noop", LinkOpener::Mode::Noop}, Case{"Browser", LinkOpener::Mode::Browser},
                          Case{"auto", LinkOpener::Mode::Noop}, Case{"sometimes", LinkOpener::Mode::Noop}}) {
        SCOPED_TRACE(c.setting);
        qp::settings().set("standin.links.mode", c.setting);
        EXPECT_EQ(opener.mode(), c.mode);
    }
}

TEST_F(ServicesDevice, LinkOpenerTakesOverTheRuntimesLinks) {
    qp::Runtime runtime;
    qp::RuntimeOptions o;
    o.headless = true;
    std::string err;
    // Comes before the opener is built, and shutdown() follows after the inner block has destroyed
    // it, so the opener lives entirely within the runtime's running time.
    ASSERT_TRUE(runtime.init(o, &err)) << err;
    {
        LinkOpener opener;
        // Headless counts as nothing to show, even with the setting at auto.
        qp::settings().set("standin.links.mode", "auto");
        // The test calls the runtime only. The lines in the links log show that the opener
        // received the addresses, and that it applies the same check to them as in open().
        runtime.openUrl("https://www.facebook.com/somepublisher");
        runtime.openUrl("steam://run/1");
        EXPECT_EQ(
            logTexts("links"),
            (Texts{R"({"service":"links","asked":"open","url":"https://www.facebook.com/somepublisher","mode":"noop"})",
                   R"({"service":"links","asked":"open","url":"steam://run/1","refused":"not an http or https address"})"}));
    }
    runtime.shutdown();
}

TEST_F(ServicesDevice, PageAddressesComeFromTheSettings) {
    struct Case {
        const char* site;   // the publisher's mobile site; null: not set
        const char* terms;  // an explicit terms page; null: not set
        const char* wantTerms;
        const char* wantPrivacy;
    };
    // With no site both pages are empty. A slash at the end of the site makes no difference: the
    // pages are joined with one slash either way. An explicit terms page replaces only the terms,
    // while the privacy page still follows the site.
    const Case cases[] = {
        {nullptr, nullptr, "", ""},
        {"https://m.publisher.test", nullptr, "https://m.publisher.test/derudozor/terms.jsp",
         "https://m.publisher.test/derudozor/privacypolicy.jsp"},
        {"https://m.publisher.test/", nullptr, "https://m.publisher.test/derudozor/terms.jsp",
         "https://m.publisher.test/derudozor/privacypolicy.jsp"},
        {"https://m.publisher.test", "https://legal.publisher.test/terms", "https://legal.publisher.test/terms",
         "https://m.publisher.test/derudozor/privacypolicy.jsp"},
    };
    for (const Case& c : cases) {
        // Null is swapped for "-" first, since a std::string must not be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.site ? c.site : "-") + " " + (c.terms ? c.terms : "-"));
        // Null in a case means not set, so both keys are removed before each round; otherwise the
        // values of the round before would remain.
        qp::settings().remove(ServiceSettings::PUBLISHER_MOBILE_SITE);
        qp::settings().remove(ServiceSettings::TERMS_PAGE);
        if (c.site) qp::settings().set(ServiceSettings::PUBLISHER_MOBILE_SITE, c.site);
        if (c.terms) qp::settings().set(ServiceSettings::TERMS_PAGE, c.terms);
        EXPECT_EQ(ServiceSettings::termsPage(), c.wantTerms);
        EXPECT_EQ(ServiceSettings::privacyPage(), c.wantPrivacy);
    }

    EXPECT_EQ(ServiceSettings::studioTwitterPage(), "") << "no page is known until one is configured";
    qp::settings().set(ServiceSettings::STUDIO_TWITTER, "https://twitter.com/somestudio");
    EXPECT_EQ(ServiceSettings::studioTwitterPage(), "https://twitter.com/somestudio");
}

}  // namespace
