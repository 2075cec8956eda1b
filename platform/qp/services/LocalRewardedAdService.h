#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qp/services/AnswerScheduler.h"
#include "qp/services/PanelHost.h"
#include "qp/services/RewardedAdService.h"
#include "qp/services/ServiceLog.h"
#include "qp/services/StandInConfig.h"

namespace qp::services {

class RewardedAdPanel;

// Rewarded advertisements as this desktop has them: a local stand-in that
// answers like the mediation service (see RewardedAdService), after a delay
// on the shared animation clock.
//
// A load answers ready with a filter of its own ("standin-success-1", ...)
// or unavailable. Showing a ready advertisement puts a full-screen panel on
// the stage with the texts it was loaded with, a countdown of frame time and
// a Close touch area: Close after the countdown grants the reward, Close
// before it dismisses. The notice follows the panel's closing by the show
// delay, so a grant can be made to arrive late. A show asked for while a
// panel is up waits for it to close. Each ready advertisement shows once; a
// show with a filter that names none fails.
//
// Settings (keys under "standin.ads.", read at each request; see also
// docs/services.md). <kind> is success, helper or neutral; a key with the
// kind wins over the one without:
//   delay             seconds                     answer delay of every step          0.1
//   load.delay        seconds                     from a load to its notice           delay
//   show.delay        seconds                     from the panel's closing (or a
//                                                 failed show) to the notice          delay
//   [<kind>.]load     ok | unavailable | never                                        ok
//   [<kind>.]show     ok | fail | never           fail: no panel, a failed notice     ok
//   countdown         seconds                     until Close earns the reward        3
//   panel.auto        off | grant | dismiss       the panel closes by itself: at the
//                                                 end of the countdown, or early      off
//   panel.autoDelay   seconds                     frame time before it dismisses      0.1
// "never" stops at that step: the request is logged and nothing is answered.
//
// Every request and notice is a line of <dataDir>/services.log (service "ads").
class LocalRewardedAdService : public RewardedAdService {
public:
    static constexpr const char* SETTINGS_PREFIX = "standin.ads.";
    static constexpr double DEFAULT_COUNTDOWN = 3;

    explicit LocalRewardedAdService(PanelHost host = {});
    ~LocalRewardedAdService() override;

    void setNoticeChannel(std::shared_ptr<EventDispatcher> channel) override { m_channel = std::move(channel); }
    void loadAd(AdKind kind, std::vector<std::string> texts) override;
    void showAd(AdKind kind, const std::string& tag, const std::string& filter) override;

    void setHost(PanelHost host) { m_host = std::move(host); }

    // The panel while one is up, else null.
    RewardedAdPanel* panel() const { return m_panel.get(); }
    // Filters of the ready advertisements of a kind, oldest first.
    std::vector<std::string> readyFilters(AdKind kind) const;
    // Shows waiting for the panel that is up.
    std::size_t waitingShows() const { return m_waiting.size(); }
    std::size_t pendingAnswers() const { return m_answers.pending(); }

private:
    using Fields = ServiceLog::Fields;
    struct Ad {
        AdKind kind;
        std::string filter;
        std::vector<std::string> texts;
    };

    std::string step(AdKind kind, const std::string& name, std::initializer_list<const char*> allowed,
                     const std::string& fallback) const;
    void noticeLater(double seconds, AdNotice notice);
    void post(const AdNotice& notice);
    // Opens the panel for the next waiting show, unless one is up.
    void showNext();

    PanelHost m_host;
    StandInConfig m_config{SETTINGS_PREFIX};
    ServiceLog m_log{"ads"};
    std::shared_ptr<EventDispatcher> m_channel;
    int m_loads = 0;
    std::vector<Ad> m_ready;
    std::deque<Ad> m_waiting;
    std::shared_ptr<RewardedAdPanel> m_panel;
    // Last, so destroyed first: pending answers are cancelled before anything
    // they use goes.
    AnswerScheduler m_answers;
};

}  // namespace qp::services
