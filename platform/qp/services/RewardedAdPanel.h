#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qp/services/AdNotice.h"
#include "qp/services/StandInPanel.h"

namespace qp {
class TextField;
}

namespace qp::services {

class PanelButton;

// The simulated advertisement, over the whole stage: the texts it was
// loaded with, a countdown of frame time and a Close touch area. Closing it
// once the countdown has run out earns the reward; closing it before does
// not. It closes once, by a tap, by close() or by itself, and ignores
// everything after; the owner takes it off the stage.
class RewardedAdPanel : public StandInPanel {
public:
    static constexpr const char* NAME = "standin:adPanel";

    RewardedAdPanel(AdKind kind, const std::vector<std::string>& texts, double countdownSeconds,
                    double stageWidth, double stageHeight, const TexturePtr& boxPicture);

    void setOnClosed(std::function<void(bool rewarded)> onClosed) { m_onClosed = std::move(onClosed); }
    // Closes by itself: at the end of the countdown (earning the reward), or,
    // when it dismisses, `dismissAfterSeconds` of frame time after it opened.
    void closeByItself(bool grant, double dismissAfterSeconds);
    void close();
    bool closed() const { return m_closed; }

    bool rewardEarned() const;
    double secondsLeft() const;
    const std::string& countdownText() const;
    // The loaded texts as shown, one line each.
    std::vector<std::string> lines() const;
    PanelButton& closeButton() { return *m_close; }

protected:
    void onFrame(double seconds) override;

private:
    void showCountdown();
    void finish(bool rewarded);

    double m_countdown;
    std::vector<std::shared_ptr<TextField>> m_lines;
    std::shared_ptr<TextField> m_countdownLabel;
    std::shared_ptr<PanelButton> m_close;
    std::function<void(bool)> m_onClosed;
    bool m_closed = false;
    bool m_closesByItself = false;
    bool m_grants = false;
    double m_dismissAfter = 0;
};

}  // namespace qp::services
