/*
 * Simulates rewarded advertisements, answering loads and shows with delayed notices on a channel.
 * An Ad goes from loadAd() into m_ready once its delay is over, showAd() moves a matching one to
 * m_waiting, and showNext() takes it from there into a panel, one at a time. When the panel
 * closes, its callback schedules the result and calls showNext() again, which keeps the queue
 * moving. Delayed answers run through m_answers and capture this, so they must not outlive the
 * service.
 */
#include "qp/services/LocalRewardedAdService.h"

#include <algorithm>

#include "qp/display/Stage.h"
#include "qp/services/RewardedAdPanel.h"

namespace qp::services {

LocalRewardedAdService::LocalRewardedAdService(PanelHost host) : m_host(std::move(host)) {}

LocalRewardedAdService::~LocalRewardedAdService() {
    m_answers.cancelAll();
    // The panel is also a child of the stage, and its closing callback captures this, so it has to
    // be taken off here.
    if (m_panel) m_panel->removeFromParent();
}

std::string LocalRewardedAdService::step(AdKind kind, const std::string& name,
                                         std::initializer_list<const char*> allowed,
                                         const std::string& fallback) const {
    // The name with the kind comes first so that it wins: a load of the success kind looks up
    // success.load, then load.
    return m_config.mode({std::string(adKindName(kind)) + "." + name, name}, allowed, fallback);
}

std::vector<std::string> LocalRewardedAdService::readyFilters(AdKind kind) const {
    std::vector<std::string> out;
    for (const Ad& ad : m_ready)
        if (ad.kind == kind) out.push_back(ad.filter);
    return out;
}

void LocalRewardedAdService::post(const AdNotice& notice) {
    m_log.answered(adOutcomeName(notice.outcome), {{"kind", adKindName(notice.kind)}, {"parameter", notice.parameter}});
    // The answer is logged before this check, so without a channel the log shows both the answer
    // and its being dropped.
    if (!m_channel) {
        m_log.write("dropped", adOutcomeName(notice.outcome), {{"reason", "no notice channel"}});
        return;
    }
    // Held for the dispatch: a listener may hand the service another channel.
    auto channel = m_channel;
    channel->dispatchEventWith(NOTICE, false, notice);
}

void LocalRewardedAdService::noticeLater(double seconds, AdNotice notice) {
    // The closure owns the notice, as the caller's copy is gone by the time the delay ends.
    m_answers.after(seconds, [this, notice = std::move(notice)] { post(notice); });
}

void LocalRewardedAdService::loadAd(AdKind kind, std::vector<std::string> texts) {
    std::string mode = step(kind, "load", {"ok", "unavailable", "never"}, "ok");
    m_log.asked("load", {{"kind", adKindName(kind)}, {"texts", texts}, {"mode", mode}});
    if (mode == "never") return;
    const double delay = m_config.delay("load");
    if (mode == "unavailable") return noticeLater(delay, {kind, AdOutcome::Unavailable, "no advertisement to load"});
    // The counter is shared by all kinds and raised only for loads that will become ready: a
    // success load and then a helper load give standin-success-1 and standin-helper-2.
    Ad ad{kind, "standin-" + std::string(adKindName(kind)) + "-" + std::to_string(++m_loads), std::move(texts)};
    m_answers.after(delay, [this, ad] {
        // Added only after the delay, so an earlier show does not find it, and before the notice
        // is posted, so a listener can call showAd() straight from it.
        m_ready.push_back(ad);
        post({ad.kind, AdOutcome::Ready, ad.filter});
    });
}

void LocalRewardedAdService::showAd(AdKind kind, const std::string& tag, const std::string& filter) {
    std::string mode = step(kind, "show", {"ok", "fail", "never"}, "ok");
    m_log.asked("show", {{"kind", adKindName(kind)}, {"tag", tag}, {"filter", filter}, {"mode", mode}});
    if (mode == "never") return;
    const double delay = m_config.delay("show");
    // Takes the first match in the order they became ready; an empty filter matches any
    // advertisement of the kind.
    auto found = std::find_if(m_ready.begin(), m_ready.end(), [&](const Ad& ad) {
        return ad.kind == kind && (filter.empty() || ad.filter == filter);
    });
    if (found == m_ready.end())
        return noticeLater(delay, {kind, AdOutcome::Failed, "no ready advertisement for filter \"" + filter + "\""});
    Ad ad = *found;
    // Taken out before the mode is tested, so a show that is set to fail uses up the advertisement
    // too.
    m_ready.erase(found);
    if (mode == "fail") return noticeLater(delay, {kind, AdOutcome::Failed, ad.filter});
    m_waiting.push_back(std::move(ad));
    showNext();
}

void LocalRewardedAdService::showNext() {
    // Does nothing while a panel is up. With no stage to be found, the loop goes on and fails each
    // waiting show in turn, so none is left stuck in the queue.
    while (!m_panel && !m_waiting.empty()) {
        Ad ad = std::move(m_waiting.front());
        m_waiting.pop_front();
        Stage* stage = m_host.findStage();
        if (!stage) {
            noticeLater(m_config.delay("show"), {ad.kind, AdOutcome::Failed, "no window to show the advertisement in"});
            continue;
        }
        m_panel = std::make_shared<RewardedAdPanel>(ad.kind, ad.texts, m_config.seconds("countdown", DEFAULT_COUNTDOWN),
                                                    stage->stageWidth(), stage->stageHeight(),
                                                    m_host.findTexture("bg06_Box"));
        std::string autoClose = m_config.mode({"panel.auto"}, {"off", "grant", "dismiss"}, "off");
        if (autoClose != "off")
            m_panel->closeByItself(autoClose == "grant",
                                   m_config.seconds("panel.autoDelay", StandInConfig::DEFAULT_DELAY));
        m_panel->setOnClosed([this, ad](bool rewarded) {
            m_panel->removeFromParent();
            m_panel.reset();
            m_log.write("panel", rewarded ? "closedRewarded" : "closedEarly",
                        {{"kind", adKindName(ad.kind)}, {"filter", ad.filter}});
            noticeLater(m_config.delay("show"),
                        {ad.kind, rewarded ? AdOutcome::Granted : AdOutcome::Dismissed, ad.filter});
            // The next waiting show opens now, without waiting for the notice just scheduled.
            showNext();
        });
        stage->addChild(m_panel);
        m_log.write("shown", "adPanel", {{"kind", adKindName(ad.kind)}, {"filter", ad.filter}, {"auto", autoClose}});
    }
}

}  // namespace qp::services
