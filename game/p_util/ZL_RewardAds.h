#pragma once
#include <memory>
#include <string>

#include "qp/events/EventDispatcher.h"

namespace qp::services {
class RewardedAdService;
}

// The game's one way to the rewarded-advertisement service, for its three
// kinds: the success ad (a reward after a feat), the helper ad (free
// diamonds on offer) and the neutral ad (asked for on demand and shown as
// soon as it is ready). The service draws and plays the advertisement; this
// wrapper remembers whether a success and a helper ad are ready and under
// which filter, reloads those two kinds with their last texts after every
// use, and turns each notice into an event without data on events():
//
//                 success                 helper                 neutral
//   ready         "successAdReady"        "helperAdReady"        "neutralAdReady"
//   unavailable   "successAdUnavailable"  "helperAdUnavailable"  "neutralAdUnavailable"
//   failed        "successAdFailed"       "helperAdFailed"       "neutralAdFailed"
//   dismissed     "successAdDismissed"    "helperAdDismissed"    "neutralAdDismissed"
//   granted       "successAdGranted"      "helperAdGranted"      "neutralAdGranted"
//
// Listeners run after the flag of their kind has changed and before the
// wrapper's own reload (or, for a ready neutral ad, its show). It pays no
// reward and shows nothing itself: its listeners do. Notices arrive between
// frames, never inside the call that asked.
class ZL_RewardAds {
public:
    static constexpr const char* SUCCESS_AD_READY = "successAdReady";
    static constexpr const char* SUCCESS_AD_UNAVAILABLE = "successAdUnavailable";
    static constexpr const char* SUCCESS_AD_FAILED = "successAdFailed";
    static constexpr const char* SUCCESS_AD_DISMISSED = "successAdDismissed";
    static constexpr const char* SUCCESS_AD_GRANTED = "successAdGranted";
    static constexpr const char* HELPER_AD_READY = "helperAdReady";
    static constexpr const char* HELPER_AD_UNAVAILABLE = "helperAdUnavailable";
    static constexpr const char* HELPER_AD_FAILED = "helperAdFailed";
    static constexpr const char* HELPER_AD_DISMISSED = "helperAdDismissed";
    static constexpr const char* HELPER_AD_GRANTED = "helperAdGranted";
    static constexpr const char* NEUTRAL_AD_READY = "neutralAdReady";
    static constexpr const char* NEUTRAL_AD_UNAVAILABLE = "neutralAdUnavailable";
    static constexpr const char* NEUTRAL_AD_FAILED = "neutralAdFailed";
    static constexpr const char* NEUTRAL_AD_DISMISSED = "neutralAdDismissed";
    static constexpr const char* NEUTRAL_AD_GRANTED = "neutralAdGranted";

    // The one instance, made on first use without contacting the service.
    static ZL_RewardAds& getInstance();
    // Forgets the instance (tests; a restart of the app): its channel goes
    // deaf, and the next getInstance() makes a fresh one that needs init().
    // Not from inside one of its own listeners.
    static void reset();

    ~ZL_RewardAds();
    ZL_RewardAds(const ZL_RewardAds&) = delete;
    ZL_RewardAds& operator=(const ZL_RewardAds&) = delete;

    // Listeners of the events above register here.
    qp::EventDispatcher& events() { return *m_events; }

    // Takes qp::services::RewardedAdService::instance() and hands it the
    // wrapper's notice channel. Once, at start-up; the requests below do
    // nothing before it, and a second call changes nothing.
    void init();
    void loadRewardVideo(const std::string& achievement, const std::string& reward);
    // Shows the ready success ad, else asks for one with the last texts.
    void showRewardVideo();
    void loadHelperVideo(const std::string& caption, const std::string& enticement, const std::string& reward,
                         const std::string& buttonLabel);
    // Shows the ready helper ad, else asks for one with the last texts.
    void showHelperVideo();
    // Loads a neutral ad, shown the moment it is ready; nothing is kept.
    void showNeutralVideoEventHandler(const std::string& caption, const std::string& body);

    bool isSuccessAdAvailable = false;
    bool isHelperAdAvailable = false;
    // The filter of the last ready notice of the kind, passed back to show it.
    std::string successAdFilter;
    std::string helperAdFilter;
    // The texts of the last load of each kind, used by every reload.
    std::string lastSuccessAchievement;
    std::string lastSuccessReward;
    std::string lastHelperCaption;
    std::string lastHelperEnticement;
    std::string lastHelperReward;
    std::string lastHelperButtonLabel;

private:
    ZL_RewardAds() = default;
    void onNotice(qp::Event& e);
    void reloadSuccess();
    void reloadHelper();

    qp::services::RewardedAdService* m_service = nullptr;
    // Where the service posts its notices; made by init().
    std::shared_ptr<qp::EventDispatcher> m_channel;
    std::shared_ptr<qp::EventDispatcher> m_events = std::make_shared<qp::EventDispatcher>();
};
