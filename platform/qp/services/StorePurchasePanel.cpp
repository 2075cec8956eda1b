/*
 * Lays out the confirmation on the shared panel base and leads both button taps and the timed
 * answer into answer(), which passes the first one to the owner's callback. The timed answer is
 * checked from the base's frame listener.
 */
#include "qp/services/StorePurchasePanel.h"

#include <algorithm>

#include "qp/display/TextField.h"
#include "qp/services/PanelButton.h"

namespace qp::services {

namespace {
constexpr double BOX_WIDTH = 280, BOX_HEIGHT = 130, MARGIN = 16;
constexpr double BUTTON_WIDTH = 100, BUTTON_HEIGHT = 30;
constexpr double BACKDROP_ALPHA = 0.6;
}  // namespace

StorePurchasePanel::StorePurchasePanel(const std::string& title, const std::string& price, double stageWidth,
                                       double stageHeight, const TexturePtr& boxPicture)
    : StandInPanel(stageWidth, stageHeight, BACKDROP_ALPHA) {
    setName(NAME);
    const double s = scale();
    // This side margin is not scaled: a 300-wide stage gives a box of 268, a 720-wide one gives
    // 560.
    const double w = std::min(BOX_WIDTH * s, stageWidth - 2 * MARGIN);
    const double h = BOX_HEIGHT * s;
    const double left = (stageWidth - w) / 2, top = (stageHeight - h) / 2;

    auto box = makeBox(boxPicture, w, h, s);
    box->setName("box");
    box->setPosition(left, top);
    addChild(box);

    TextFormat format;
    format.size = 12 * s;
    format.align = TextFormat::Align::Center;
    m_message = std::make_shared<TextField>("Simulated store: buy " + title + " for " + price + "?", format);
    m_message->setName("message");
    m_message->setWrapWidth(w - 2 * MARGIN * s);
    m_message->setPosition(left + MARGIN * s, top + 2 * MARGIN * s);
    addChild(m_message);

    // Two buttons and three margins share the box: at scale 1 a 280-wide box leaves 116 for each,
    // so the full 100 fits, while a 200-wide box leaves 76.
    const double buttonW = std::min(BUTTON_WIDTH * s, (w - 3 * MARGIN * s) / 2);
    const double buttonY = top + h - MARGIN * s - BUTTON_HEIGHT * s;
    m_buy = std::make_shared<PanelButton>("Buy", buttonW, BUTTON_HEIGHT * s, s);
    m_buy->setPosition(left + MARGIN * s, buttonY);
    // The panel owns the button, so a shared pointer to the panel held here would keep both alive
    // for good.
    m_buy->setOnTap([this] { answer(true); });
    addChild(m_buy);
    m_cancel = std::make_shared<PanelButton>("Cancel", buttonW, BUTTON_HEIGHT * s, s);
    m_cancel->setPosition(left + w - MARGIN * s - buttonW, buttonY);
    m_cancel->setOnTap([this] { answer(false); });
    addChild(m_cancel);
}

const std::string& StorePurchasePanel::message() const { return m_message->text(); }

void StorePurchasePanel::answerByItself(bool buy, double afterSeconds) {
    m_autoAnswers = true;
    m_autoBuy = buy;
    m_autoAfter = afterSeconds;
}

void StorePurchasePanel::answer(bool buy) {
    if (m_answered) return;
    // Set before the callback runs, so a call to answer() from inside it returns at once.
    m_answered = true;
    // The owner takes the panel away in its answer, which may drop its last
    // reference: the panel and the callback must outlive the call.
    auto keep = sharedFromThis();
    auto onAnswer = m_onAnswer;
    if (onAnswer) onAnswer(buy);
}

void StorePurchasePanel::onFrame(double) {
    // The tolerance absorbs rounding in the summed frame times: ten frames of 0.1 add up to just
    // under 1.
    if (m_autoAnswers && openSeconds() + 1e-9 >= m_autoAfter) answer(m_autoBuy);
}

}  // namespace qp::services
