/*
 * Turns the rewarded-ad service's notices into named events and keeps success and helper ads ready
 * to show. init() connects the two through a notice channel; before it, loads and shows do
 * nothing. A notice updates its kind's ready flag and filter, goes out as an event, and may then
 * trigger a new request with the texts of the last load. Neutral ads are not held back: they are
 * shown as soon as they are ready.
 */
#include "p_util/ZL_RewardAds.h"

#include "qp/services/AdNotice.h"
#include "qp/services/RewardedAdService.h"

using qp::services::AdKind;
using qp::services::AdNotice;
using qp::services::AdOutcome;
using qp::services::RewardedAdService;

namespace {
std::unique_ptr<ZL_RewardAds>& slot() {
    static std::unique_ptr<ZL_RewardAds> instance;
    return instance;
}

// The event of each kind (rows: success, helper, neutral) and outcome
// (columns in AdOutcome's order: ready, unavailable, failed, dismissed, granted).
constexpr const char* EVENTS[3][5] = {
    {ZL_RewardAds::SUCCESS_AD_READY, ZL_RewardAds::SUCCESS_AD_UNAVAILABLE, ZL_RewardAds::SUCCESS_AD_FAILED,
     ZL_RewardAds::SUCCESS_AD_DISMISSED, ZL_RewardAds::SUCCESS_AD_GRANTED},
    {ZL_RewardAds::HELPER_AD_READY, ZL_RewardAds::HELPER_AD_UNAVAILABLE, ZL_RewardAds::HELPER_AD_FAILED,
     ZL_RewardAds::HELPER_AD_DISMISSED, ZL_RewardAds::HELPER_AD_GRANTED},
    {ZL_RewardAds::NEUTRAL_AD_READY, ZL_RewardAds::NEUTRAL_AD_UNAVAILABLE, ZL_RewardAds::NEUTRAL_AD_FAILED,
     ZL_RewardAds::NEUTRAL_AD_DISMISSED, ZL_RewardAds::NEUTRAL_AD_GRANTED},
};

const char* eventFor(AdKind kind, AdOutcome outcome) {
    // The enum values index the table unchecked, so its rows and columns must follow the enums'
    // order; a failed helper ad reads EVENTS[1][2], HELPER_AD_FAILED.
    return EVENTS[static_cast<int>(kind)][static_cast<int>(outcome)];
}
}  // namespace

ZL_RewardAds& ZL_RewardAds::getInstance() {
    if (!slot()) slot().reset(new ZL_RewardAds());
    return *slot();
}

void ZL_RewardAds::reset() { slot().reset(); }

ZL_RewardAds::~ZL_RewardAds() {
    // The service may keep the channel and post on it later; nothing of
    // this instance may hear it then.
    if (m_channel) m_channel->removeAllEventListeners();
}

void ZL_RewardAds::init() {
    // The service pointer doubles as the initialised mark, so a repeated init() neither replaces
    // the channel nor adds a second listener.
    if (m_service) return;
    m_service = &RewardedAdService::instance();
    m_channel = std::make_shared<qp::EventDispatcher>();
    // Registered before the service gets the channel, so no notice can be posted on it unheard.
    // The lambda holds a bare this, which is why the destructor removes the listeners.
    m_channel->addEventListener(RewardedAdService::NOTICE, [this](qp::Event& e) { onNotice(e); });
    m_service->setNoticeChannel(m_channel);
}

void ZL_RewardAds::loadRewardVideo(const std::string& achievement, const std::string& reward) {
    if (!m_service) return;
    m_service->loadSuccessAd(achievement, reward);
    lastSuccessAchievement = achievement;
    lastSuccessReward = reward;
}

void ZL_RewardAds::showRewardVideo() {
    if (!m_service) return;
    // The ready flag is not cleared here; it stays set until a notice with another outcome
    // arrives. With no ad ready, this call only requests one, and showing it takes another call.
    if (isSuccessAdAvailable) m_service->showAd(AdKind::Success, "", successAdFilter);
    else
        reloadSuccess();
}

void ZL_RewardAds::loadHelperVideo(const std::string& caption, const std::string& enticement,
                                   const std::string& reward, const std::string& buttonLabel) {
    if (!m_service) return;
    m_service->loadHelperAd(caption, enticement, reward, buttonLabel);
    lastHelperCaption = caption;
    lastHelperEnticement = enticement;
    lastHelperReward = reward;
    lastHelperButtonLabel = buttonLabel;
}

void ZL_RewardAds::showHelperVideo() {
    if (!m_service) return;
    if (isHelperAdAvailable) m_service->showAd(AdKind::Helper, "", helperAdFilter);
    else
        reloadHelper();
}

void ZL_RewardAds::showNeutralVideoEventHandler(const std::string& caption, const std::string& body) {
    if (m_service) m_service->loadNeutralAd(caption, body);
}

// Uses m_service without a check: callers have either tested it or are handling a notice, which
// can only come after init().
void ZL_RewardAds::reloadSuccess() { m_service->loadSuccessAd(lastSuccessAchievement, lastSuccessReward); }

void ZL_RewardAds::reloadHelper() {
    m_service->loadHelperAd(lastHelperCaption, lastHelperEnticement, lastHelperReward, lastHelperButtonLabel);
}

void ZL_RewardAds::onNotice(qp::Event& e) {
    const AdNotice* notice = e.dataAs<AdNotice>();
    if (!notice) return;
    const bool ready = notice->outcome == AdOutcome::Ready;
    const char* type = eventFor(notice->kind, notice->outcome);
    switch (notice->kind) {
        case AdKind::Success:
            // Flag and filter are updated before the event goes out, so a listener may call
            // showRewardVideo() from inside its handler. The reload comes after, and thus repeats
            // any new texts a listener has just loaded.
            isSuccessAdAvailable = ready;
            if (ready) successAdFilter = notice->parameter;
            m_events->dispatchEventWith(type);
            // Used up or failed: the next one is asked for at once. After an
            // unavailable notice only a later load or show asks again.
            if (!ready && notice->outcome != AdOutcome::Unavailable) reloadSuccess();
            break;
        case AdKind::Helper:
            isHelperAdAvailable = ready;
            if (ready) helperAdFilter = notice->parameter;
            m_events->dispatchEventWith(type);
            if (!ready && notice->outcome != AdOutcome::Unavailable) reloadHelper();
            break;
        case AdKind::Neutral:
            m_events->dispatchEventWith(type);
            // Shown only after the listeners of the ready event have run, with the parameter taken
            // directly from the notice.
            if (ready) m_service->showAd(AdKind::Neutral, "", notice->parameter);
            break;
    }
}
