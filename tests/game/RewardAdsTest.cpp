/*
 * Drives the ZL_RewardAds wrapper against a local advertisement service and checks both what the
 * game hears and what the service is asked for. A call on the wrapper becomes a request in the
 * service's log; the answer comes in a later frame as a named event, which the fixture's listeners
 * record. Settings under "standin.ads." choose the answer, so they have to be in place before the
 * request they are meant for. The wrapper and the installed service are shared by the whole
 * process, so the fixture replaces them for each test and removes them afterwards.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_util/ZL_RewardAds.h"
#include "game/StandInTest.h"
#include "qp/runtime/Settings.h"
#include "qp/services/LocalRewardedAdService.h"
#include "qp/services/RewardedAdPanel.h"

namespace {

using qp::services::LocalRewardedAdService;
using qp::services::RewardedAdService;

// Three kinds of ad with five notices each. The fixture listens only for the types in this list,
// so a type left out would never show up in an expected log.
const char* const EVENTS[] = {
    ZL_RewardAds::SUCCESS_AD_READY,      ZL_RewardAds::SUCCESS_AD_UNAVAILABLE, ZL_RewardAds::SUCCESS_AD_FAILED,
    ZL_RewardAds::SUCCESS_AD_DISMISSED,  ZL_RewardAds::SUCCESS_AD_GRANTED,     ZL_RewardAds::HELPER_AD_READY,
    ZL_RewardAds::HELPER_AD_UNAVAILABLE, ZL_RewardAds::HELPER_AD_FAILED,       ZL_RewardAds::HELPER_AD_DISMISSED,
    ZL_RewardAds::HELPER_AD_GRANTED,     ZL_RewardAds::NEUTRAL_AD_READY,       ZL_RewardAds::NEUTRAL_AD_UNAVAILABLE,
    ZL_RewardAds::NEUTRAL_AD_FAILED,     ZL_RewardAds::NEUTRAL_AD_DISMISSED,   ZL_RewardAds::NEUTRAL_AD_GRANTED,
};

// What a request of the service looked like in its log: "load success
// [You've destroyed 20 layers!|GET 15 Diamonds]", "show helper standin-helper-1".
struct Request {
    std::string kind;
    std::string detail;
    // Lets whole vectors of requests be compared in one expectation, order included.
    bool operator==(const Request&) const = default;
};

// The success and helper kinds side by side: the same rules, each with its
// own operations, flag and filter.
struct Kind {
    // The name is also the prefix of the kind's event names and part of its filters: "helper"
    // gives "helperAdReady" and "standin-helper-".
    const char* name;
    std::function<void(ZL_RewardAds&)> load, show;
    // Pointers to members, so that one loop can read either kind's state as w.*(kind->available).
    bool ZL_RewardAds::*available;
    std::string ZL_RewardAds::*filter;
    std::string texts;  // as loadRequests() shows the load's texts
};

const Kind SUCCESS{"success",
                   [](ZL_RewardAds& ads) { ads.loadRewardVideo("You've destroyed 20 layers!", "GET 15 Diamonds"); },
                   [](ZL_RewardAds& ads) { ads.showRewardVideo(); },
                   &ZL_RewardAds::isSuccessAdAvailable,
                   &ZL_RewardAds::successAdFilter,
                   "You've destroyed 20 layers!|GET 15 Diamonds"};
// Four texts where the success kind has two. The joined string at the end must match the load's
// arguments, in their order.
const Kind HELPER{"helper",
                  [](ZL_RewardAds& ads) {
                      ads.loadHelperVideo("Need more diamonds?", "Watch a short message and", "GET 10 FREE DIAMONDS",
                                          "Tap to get moving");
                  },
                  [](ZL_RewardAds& ads) { ads.showHelperVideo(); },
                  &ZL_RewardAds::isHelperAdAvailable,
                  &ZL_RewardAds::helperAdFilter,
                  "Need more diamonds?|Watch a short message and|GET 10 FREE DIAMONDS|Tap to get moving"};

// The wrapper, set up on an advertisement stand-in that draws on a stage of
// its own, with frames run by hand as the runtime runs them. Every event is
// heard by name; at each one the fixture also notes the two flags and how
// many requests the service had had by then.
class RewardAds : public qtest::StandInTest {
protected:
    // The state at the moment an event is heard. Reading it after settle() would be too late,
    // because a reload may have raised the flag again by then.
    struct Seen {
        bool success, helper;
        size_t requests;
    };

    void SetUp() override {
        StandInTest::SetUp();
        qp::services::PanelHost host;
        // The service gets a way to ask for the stage, not the stage itself. The function holds
        // this fixture, so the service must be gone before the fixture is.
        host.stage = [this] { return stage.get(); };
        auto service = std::make_shared<LocalRewardedAdService>(host);
        // A plain pointer for looking at the panel; the installed shared pointer keeps the service
        // alive until TearDown.
        ads = service.get();
        RewardedAdService::install(service);
        settingsForCase({});
    }
    // Taken down in the reverse order of SetUp: the wrapper that uses the service, then the
    // service that draws on the stage, then the base.
    void TearDown() override {
        ZL_RewardAds::reset();
        RewardedAdService::install(nullptr);
        StandInTest::TearDown();
    }

    // A fresh wrapper, heard by the fixture, not yet set up.
    ZL_RewardAds& make() {
        // The listeners below hold a reference to this instance, so a reference from an earlier
        // make() must not be used after this reset.
        ZL_RewardAds::reset();
        ZL_RewardAds& w = ZL_RewardAds::getInstance();
        for (const char* type : EVENTS)
            w.events().addEventListener(type, [this, &w](qp::Event& e) {
                heard.push_back(e.type());
                // Counting the log inside the listener tells whether a reload went out before or
                // after the game heard of the outcome.
                seen.push_back({w.isSuccessAdAvailable, w.isHelperAdAvailable, requests().size()});
            });
        return w;
    }
    ZL_RewardAds& started() {
        ZL_RewardAds& w = make();
        w.init();
        return w;
    }
    // Stand-in settings of one case; panels count down 0.2 s of frame time.
    void settingsForCase(const std::vector<std::pair<const char*, const char*>>& settings) {
        // Everything is cleared first, so that a "show" = "fail" of one case cannot reach the
        // next.
        qp::settings().clear();
        set("countdown", "0.2");
        for (auto& [k, v] : settings) set(k, v);
    }
    // The requests made since the first `from`.
    std::vector<Request> requestsSince(size_t from) const {
        std::vector<Request> all = requests();
        // The clamp gives an empty list when fewer than `from` requests exist, where the plain
        // iterator would run past the end.
        return std::vector<Request>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }

    void set(const std::string& key, const std::string& value) { qp::settings().set("standin.ads." + key, value); }
    // Every load and show the service was asked for, in order.
    std::vector<Request> requests() const {
        std::vector<Request> out;
        // The log also holds lines that are no requests; without a known "asked" value they are
        // passed over.
        for (const auto& line : logLines("ads")) {
            const std::string what = line.value("asked", "");
            if (what == "load") {
                std::string texts;
                // The bar goes between texts, so empty ones still show their number: two give "|",
                // four give "|||".
                for (size_t i = 0; i < line["texts"].size(); ++i)
                    texts += (i ? "|" : "") + line["texts"][i].get<std::string>();
                out.push_back({"load " + line.value("kind", ""), texts});
            } else if (what == "show") {
                // The detail is tag, slash, filter. The wrapper's shows carry no tag, so they read
                // "/standin-helper-1".
                out.push_back({"show " + line.value("kind", ""), line.value("tag", "") + "/" + line.value("filter", "")});
            }
        }
        return out;
    }

    LocalRewardedAdService* ads = nullptr;
    std::vector<Seen> seen;
};

TEST_F(RewardAds, NothingReachesTheServiceBeforeInit) {
    ZL_RewardAds& w = make();
    SUCCESS.load(w);
    HELPER.show(w);
    w.showNeutralVideoEventHandler("caption", "body");
    // settle() hands over the events heard since the last call and starts afresh, which is why
    // later expectations list only what is new.
    EXPECT_EQ(settle(), Log{});
    EXPECT_TRUE(logLines("ads").empty());
    EXPECT_TRUE(w.lastSuccessAchievement.empty()) << "a load that never went out is not remembered";

    w.init();
    // If the second init attached the wrapper to the service again, the one load below would be
    // heard as two ready events.
    w.init();
    SUCCESS.load(w);
    EXPECT_EQ(settle(), Log{"successAdReady"}) << "a second init changes nothing";
}

TEST_F(RewardAds, SuccessAndHelperAdsInEachMode) {
    struct Mode {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        Log afterLoad;      // suffixes of the events, kind name first
        Log afterShow;      // empty: no show asked
    };
    // In the three modes that reach a show, the second event is the answer to the reload that
    // follows every outcome, even a failed one.
    const Mode modes[] = {
        {"granted", {{"panel.auto", "grant"}}, {"AdReady"}, {"AdGranted", "AdReady"}},
        {"dismissed", {{"panel.auto", "dismiss"}}, {"AdReady"}, {"AdDismissed", "AdReady"}},
        {"fails to show", {{"show", "fail"}}, {"AdReady"}, {"AdFailed", "AdReady"}},
        {"unavailable", {{"load", "unavailable"}}, {"AdUnavailable"}, {}},
    };
    for (const Kind* kind : {&SUCCESS, &HELPER}) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(kind->name) + ", " + m.what);
            settingsForCase(m.settings);
            ZL_RewardAds& w = started();
            auto named = [&](const Log& suffixes) {
                Log out;
                for (const auto& s : suffixes) out.push_back(kind->name + s);
                return out;
            };
            const size_t before = requests().size();

            kind->load(w);
            // One frame with no time passing: the answer may not come yet, so a caller can finish
            // its own work before any listener runs.
            frame(0);
            EXPECT_EQ(heard, Log{}) << "answered inside the frame of the call";
            EXPECT_EQ(settle(), named(m.afterLoad));
            const bool ready = m.afterLoad == Log{"AdReady"};
            EXPECT_EQ(w.*(kind->available), ready);
            if (!ready) {
                EXPECT_EQ(requests().size(), before + 1) << "no reload after an unavailable notice";
                continue;
            }
            const std::string filter = w.*(kind->filter);
            // rfind from position 0 finds only a match at the very start, so this checks the
            // prefix and leaves the number after it open.
            EXPECT_EQ(filter.rfind(std::string("standin-") + kind->name + "-", 0), 0u) << filter;

            // Drops the ready event of the load, so that seen[0] is the outcome of the show and
            // seen[1] the reload's ready notice.
            seen.clear();
            kind->show(w);
            EXPECT_TRUE(w.*(kind->available)) << "a show leaves the flag alone";
            EXPECT_EQ(settle(), named(m.afterShow));
            // The outcome's listeners see the flag down and no reload asked yet.
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_FALSE(kind == &SUCCESS ? seen[0].success : seen[0].helper);
            // The load and the show make two. A third would mean that the reload was asked for
            // before the outcome's listeners ran.
            EXPECT_EQ(seen[0].requests, before + 2);
            EXPECT_EQ(requestsSince(before),
                      (std::vector<Request>{{std::string("load ") + kind->name, kind->texts},
                                            {std::string("show ") + kind->name, "/" + filter},
                                            {std::string("load ") + kind->name, kind->texts}}));
            EXPECT_TRUE(w.*(kind->available)) << "the reload made it ready again";
            // The reload brought another ad, and a later show must name that one, not the ad
            // already used.
            EXPECT_NE(w.*(kind->filter), filter);
        }
    }
}

TEST_F(RewardAds, AShowWithNoReadyAdOnlyAsksForOneWithTheLastTexts) {
    for (const Kind* kind : {&SUCCESS, &HELPER}) {
        SCOPED_TRACE(kind->name);
        ZL_RewardAds& w = started();
        const size_t before = requests().size();
        // Never loaded: the texts are still empty.
        kind->show(w);
        settle();
        const std::string noTexts = kind == &SUCCESS ? "|" : "|||";
        // Unavailable, then shown again: the stored texts are asked for.
        set("load", "unavailable");
        // The show above had its load answered with a ready ad, so this unavailable notice also
        // has to lower the flag. Otherwise the next show would go out as a real show and not as
        // the third load expected below.
        kind->load(w);
        settle();
        // With the setting gone the last load succeeds, which the raised flag at the end depends
        // on.
        qp::settings().remove("standin.ads.load");
        kind->show(w);
        settle();
        EXPECT_EQ(requestsSince(before),
                  (std::vector<Request>{{std::string("load ") + kind->name, noTexts},
                                        {std::string("load ") + kind->name, kind->texts},
                                        {std::string("load ") + kind->name, kind->texts}}));
        // The ready notice only raises the flag: nothing is shown until asked.
        EXPECT_TRUE(w.*(kind->available));
        EXPECT_EQ(ads->panel(), nullptr);
    }
}

TEST_F(RewardAds, ANeutralAdIsShownTheMomentItIsReady) {
    struct Mode {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        Log expected;
    };
    const Mode modes[] = {
        {"granted", {{"panel.auto", "grant"}}, {"neutralAdReady", "neutralAdGranted"}},
        {"dismissed", {{"panel.auto", "dismiss"}}, {"neutralAdReady", "neutralAdDismissed"}},
        {"fails to show", {{"show", "fail"}}, {"neutralAdReady", "neutralAdFailed"}},
        {"unavailable", {{"load", "unavailable"}}, {"neutralAdUnavailable"}},
    };
    // One wrapper serves all four modes: a neutral ad leaves nothing behind that the next request
    // could trip over.
    ZL_RewardAds& w = started();
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        settingsForCase(m.settings);
        const size_t before = requests().size();
        seen.clear();
        w.showNeutralVideoEventHandler("DOUBLE IT", "Watch to double your bonus");
        frame(0);
        EXPECT_EQ(heard, Log{});
        EXPECT_EQ(settle(), m.expected);
        const auto asked = requestsSince(before);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], (Request{"load neutral", "DOUBLE IT|Watch to double your bonus"}));
        // Shown after the ready listeners ran, with the filter it came with;
        // nothing reloads a neutral ad.
        if (m.expected.size() == 2) {
            // seen[0] is the ready event. Only the load had been asked for by then, so the show
            // came after the listeners.
            EXPECT_EQ(seen[0].requests, before + 1);
            ASSERT_EQ(asked.size(), 2u);
            EXPECT_EQ(asked[1].kind, "show neutral");
            EXPECT_EQ(asked[1].detail.rfind("/standin-neutral-", 0), 0u) << asked[1].detail;
        } else {
            EXPECT_EQ(asked.size(), 1u);
        }
        // The neutral kind has no flag of its own and must not raise those of the other two.
        EXPECT_FALSE(w.isSuccessAdAvailable || w.isHelperAdAvailable);
    }
}

TEST_F(RewardAds, TwoNeutralRequestsBeforeTheFirstIsReadyShowTwoAds) {
    set("panel.auto", "grant");
    ZL_RewardAds& w = started();
    w.showNeutralVideoEventHandler("A", "first");
    w.showNeutralVideoEventHandler("B", "second");
    // Both ready notices come before the first grant, so the second request is neither dropped nor
    // merged with the first while that one is still open.
    EXPECT_EQ(settle(), (Log{"neutralAdReady", "neutralAdReady", "neutralAdGranted", "neutralAdGranted"}));
    int shows = 0;
    for (const Request& r : requests()) shows += r.kind == "show neutral";
    EXPECT_EQ(shows, 2);
}

}  // namespace
