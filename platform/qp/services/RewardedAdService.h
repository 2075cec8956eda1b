#pragma once
#include <memory>
#include <string>
#include <vector>

#include "qp/events/EventDispatcher.h"
#include "qp/services/AdNotice.h"

namespace qp::services {

// The rewarded-advertisement mediation service. The service draws its own
// prompt from the texts given at load time and plays the advertisement; the
// game draws nothing for it. Nothing is answered inside a call: every
// answer comes later, on a later frame, as one NOTICE event on the channel
// handed to setNoticeChannel(), carrying an AdNotice (event.dataAs<AdNotice>()):
//
//   load  -> ready (parameter: the filter to show it with) | unavailable
//   show  -> exactly one of granted | dismissed | failed
//
// Requests are not merged: two loads give two notices, and each ready
// advertisement can be shown once.
class RewardedAdService {
public:
    static constexpr const char* NOTICE = "rewardedAdNotice";

    RewardedAdService() = default;
    RewardedAdService(const RewardedAdService&) = delete;
    RewardedAdService& operator=(const RewardedAdService&) = delete;
    virtual ~RewardedAdService() = default;

    // The service the whole program uses: the one installed, else a
    // LocalRewardedAdService made on first use.
    static RewardedAdService& instance();
    // Replaces the process-wide service; null goes back to the default.
    static void install(std::shared_ptr<RewardedAdService> service);

    // Where the notices go from now on; with none they are dropped.
    virtual void setNoticeChannel(std::shared_ptr<EventDispatcher> channel) = 0;
    // Loads one advertisement of the kind whose prompt shows these texts.
    virtual void loadAd(AdKind kind, std::vector<std::string> texts) = 0;
    // Shows the ready advertisement of that kind with this filter (empty: the
    // oldest ready one). The tag is passed to the network as it is.
    virtual void showAd(AdKind kind, const std::string& tag, const std::string& filter) = 0;

    void loadSuccessAd(const std::string& achievement, const std::string& reward) {
        loadAd(AdKind::Success, {achievement, reward});
    }
    void loadHelperAd(const std::string& caption, const std::string& enticement, const std::string& reward,
                      const std::string& buttonLabel) {
        loadAd(AdKind::Helper, {caption, enticement, reward, buttonLabel});
    }
    void loadNeutralAd(const std::string& caption, const std::string& body) {
        loadAd(AdKind::Neutral, {caption, body});
    }
};

}  // namespace qp::services
