/*
 * Lays out a boxed column of texts with a Close button, counts down against the panel's open time
 * and reports the outcome once. After construction, onFrame() refreshes the countdown and may end
 * the panel by itself, while a tap on the button ends it through close(). Both ways meet in
 * finish(), which lets only the first one through to the owner's callback.
 */
#include "qp/services/RewardedAdPanel.h"

#include <algorithm>
#include <cmath>

#include "qp/display/TextField.h"
#include "qp/services/PanelButton.h"

namespace qp::services {

namespace {
constexpr double BOX_WIDTH = 300, MARGIN = 16, LINE_GAP = 8;
constexpr double BUTTON_WIDTH = 100, BUTTON_HEIGHT = 30;
// Slack for rounding in the open time: with a countdown of 5, an open time of 4.9999999999 already
// earns the reward.
constexpr double EPSILON = 1e-9;

std::shared_ptr<TextField> centredText(const std::string& text, double size, uint32_t colour, double width) {
    TextFormat format;
    format.size = size;
    format.color = colour;
    format.align = TextFormat::Align::Center;
    auto field = std::make_shared<TextField>(text, format);
    field->setWrapWidth(width);
    return field;
}
}  // namespace

RewardedAdPanel::RewardedAdPanel(AdKind kind, const std::vector<std::string>& texts, double countdownSeconds,
                                 double stageWidth, double stageHeight, const TexturePtr& boxPicture)
    : StandInPanel(stageWidth, stageHeight, 1.0), m_countdown(std::max(0.0, countdownSeconds)) {
    setName(NAME);
    const double s = scale();
    // The box narrows with the stage: at scale 1, a stage 320 wide gives min(300, 288) = 288,
    // which leaves 256 for the text.
    const double w = std::min(BOX_WIDTH * s, stageWidth - 2 * MARGIN);
    const double textW = w - 2 * MARGIN * s;

    std::vector<std::shared_ptr<TextField>> column;
    column.push_back(centredText(std::string("Simulated advertisement (") + adKindName(kind) + ")", 12 * s,
                                 0xFFD75E, textW));
    for (const std::string& t : texts) {
        // Empty texts take no row, so lines() can return fewer entries than were passed in.
        if (t.empty()) continue;
        auto line = centredText(t, 12 * s, 0xFFFFFF, textW);
        line->setName("line");
        m_lines.push_back(line);
        column.push_back(line);
    }
    m_countdownLabel = centredText("", 12 * s, 0x9FE2BF, textW);
    m_countdownLabel->setName("countdown");
    column.push_back(m_countdownLabel);
    // The text has to be in place before the heights are summed below, or an empty field would be
    // measured instead.
    showCountdown();

    double contentH = 0;
    for (auto& t : column) contentH += t->textHeight() + LINE_GAP * s;
    // With s = 1 and contentH = 100, h is 178: the texts and their gaps run from top + 32 to top +
    // 132, where the button begins, and 16 remain beneath it.
    const double h = MARGIN * s * 2 + contentH + BUTTON_HEIGHT * s + MARGIN * s;
    const double left = (stageWidth - w) / 2, top = std::max(0.0, (stageHeight - h) / 2);

    auto box = makeBox(boxPicture, w, h, s);
    box->setName("box");
    box->setPosition(left, top);
    addChild(box);
    double y = top + 2 * MARGIN * s;
    for (auto& t : column) {
        t->setPosition(left + MARGIN * s, y);
        addChild(t);
        y += t->textHeight() + LINE_GAP * s;
    }
    m_close = std::make_shared<PanelButton>("Close", BUTTON_WIDTH * s, BUTTON_HEIGHT * s, s);
    m_close->setPosition(left + (w - BUTTON_WIDTH * s) / 2, top + h - MARGIN * s - BUTTON_HEIGHT * s);
    m_close->setOnTap([this] { close(); });
    addChild(m_close);
}

void RewardedAdPanel::closeByItself(bool grant, double dismissAfterSeconds) {
    m_closesByItself = true;
    m_grants = grant;
    m_dismissAfter = dismissAfterSeconds;
}

void RewardedAdPanel::close() { finish(rewardEarned()); }

void RewardedAdPanel::finish(bool rewarded) {
    if (m_closed) return;
    // Set before the callback runs, so a close() made from inside it returns at once.
    m_closed = true;
    // The owner takes the panel away in its callback, which may drop its last
    // reference: the panel and the callback must outlive the call.
    auto keep = sharedFromThis();
    auto onClosed = m_onClosed;
    if (onClosed) onClosed(rewarded);
}

bool RewardedAdPanel::rewardEarned() const { return openSeconds() + EPSILON >= m_countdown; }

double RewardedAdPanel::secondsLeft() const { return std::max(0.0, m_countdown - openSeconds()); }

const std::string& RewardedAdPanel::countdownText() const { return m_countdownLabel->text(); }

std::vector<std::string> RewardedAdPanel::lines() const {
    std::vector<std::string> out;
    for (auto& l : m_lines) out.push_back(l->text());
    return out;
}

void RewardedAdPanel::showCountdown() {
    if (rewardEarned()) {
        m_countdownLabel->setText("Reward earned: tap Close");
        return;
    }
    // Rounded up, so 0.2 s left still reads as 1, while EPSILON keeps 3.0000000001 from reading as
    // 4.
    int left = static_cast<int>(std::ceil(secondsLeft() - EPSILON));
    m_countdownLabel->setText("Reward in " + std::to_string(left) + " s");
}

void RewardedAdPanel::onFrame(double) {
    if (m_closed) return;
    showCountdown();
    if (!m_closesByItself) return;
    // The outcome is passed directly, not through close(), which would ask rewardEarned(): a
    // dismissal at 10 s of a 5 s countdown has to report false.
    if (m_grants && rewardEarned()) finish(true);
    // A dismissal stays one even when it comes after the countdown.
    else if (!m_grants && openSeconds() + EPSILON >= m_dismissAfter)
        finish(false);
}

}  // namespace qp::services
