#pragma once
#include <functional>
#include <memory>
#include <string>

#include "qp/services/StandInPanel.h"

namespace qp {
class TextField;
}

namespace qp::services {

class PanelButton;

// The simulated store's confirmation: "Simulated store: buy X for $Y?" in a
// box, with the touch areas "Buy" and "Cancel". It gives one answer, from a
// tap or from answer(), and ignores everything after it; the owner takes it
// off the stage.
class StorePurchasePanel : public StandInPanel {
public:
    static constexpr const char* NAME = "standin:storePanel";

    StorePurchasePanel(const std::string& title, const std::string& price, double stageWidth, double stageHeight,
                       const TexturePtr& boxPicture);

    // true: Buy, false: Cancel.
    void setOnAnswer(std::function<void(bool buy)> onAnswer) { m_onAnswer = std::move(onAnswer); }
    // Answers by itself `afterSeconds` of frame time after it opened, as if tapped.
    void answerByItself(bool buy, double afterSeconds);
    void answer(bool buy);
    bool answered() const { return m_answered; }

    const std::string& message() const;
    PanelButton& buyButton() { return *m_buy; }
    PanelButton& cancelButton() { return *m_cancel; }

protected:
    void onFrame(double seconds) override;

private:
    std::shared_ptr<TextField> m_message;
    std::shared_ptr<PanelButton> m_buy, m_cancel;
    std::function<void(bool)> m_onAnswer;
    bool m_answered = false;
    bool m_autoAnswers = false;
    bool m_autoBuy = false;
    double m_autoAfter = 0;
};

}  // namespace qp::services
