#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_singleton/ZL_BonusRoll.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class Quad;
class NineSliceImage;
class TtfTextField;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp

// The bonus mole rat's pop-up, published as ZL_Static::bonusMenuBar. Each
// opening rolls one of ten outcomes (five bonuses, four penalties or a Big
// Sale of a half-price diamond pack), stores the roll in both stores at once
// and offers three answers: the free button (double a bonus or skip a
// penalty by watching an advertisement; on a sale, buy the pack), the
// diamond button (double or skip for 2 diamonds) and ACCEPT. Timed outcomes
// run through the banner (ZL_AnimateTextMenuBar).
//
// One roll is answered once: the first answer (ACCEPT, diamonds, a granted
// advertisement asked for this roll, BUY IT) marks it, and every later press
// or grant for it does nothing. Each answer saves both stores after its
// effect, so a restart never re-applies a penalty that was skipped. The free
// button asks for one advertisement at a time; a grant that answers an
// earlier roll, or comes after the roll was answered, is dropped. The back
// key leaves an unanswered roll open, so the mole rat is never lost.
//
// Free and ACCEPT presses lock those two buttons for 2,000 ms of updates.
class ZL_BonusMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_BonusMenuBar"; }
    static constexpr double BOX_WIDTH = 250, BOX_HEIGHT = 275;
    static constexpr double BUTTON_PADDING = 15, BUTTON_GAP = 30, BUTTON_Y = 175, ACCEPT_GAP = 10;
    static constexpr double MASK_ALPHA = 0.5;
    static constexpr int32_t LOCK_MS = 2000;
    static constexpr int32_t PENALTY_MS = 120000, BONUS_MS = 60000;

    static constexpr std::array<const char*, 10> options = {
        "bonusDiamond", "bonusGold",        "dpcUp",   "dpsUp",   "bonusChest",
        "inactive",     "destroyEquipment", "dpcDown", "dpsDown", "discountDiamond"};
    static constexpr std::array<const char*, 3> textureNames = {"icon_ItemShopDiamonds01", "icon_ItemShopDiamonds02",
                                                                "icon_ItemShopDiamonds03"};
    static constexpr std::array<const char*, 3> strTitles = {"50% Discount on Sack of Diamonds",
                                                             "50% Discount on Pot of Diamonds",
                                                             "50% Discount on Chest of Diamonds"};
    static constexpr std::array<const char*, 3> productValues = {"350", "1000", "2500"};
    // The order in which the destroy penalty looks at the slots.
    static constexpr std::array<int32_t, 10> DESTROY_ORDER = {9, 4, 3, 1, 6, 0, 5, 2, 7, 8};

    // Rolls since the program started, counted up to 2: the first two are
    // never penalties. Not renewed by a data reset or New Game+.
    inline static int32_t bonusAwal = 0;
    // The pack of the last sale roll, -1 before one.
    inline static int32_t chosenProductIndex = -1;

    ZL_BonusMenuBar(Parent parent, ZL_GameState* gameState);

    // Rolls, lays out and opens: the mask fades to half, the content grows
    // from 0.1 with a bounce. Called by the mole rat.
    virtual void showAnimate();
    // The content shrinks to 0.01 and the mask fades out, then invisible.
    void hideAnimate();
    void show() override;
    // Hides unless the roll on show is still unanswered.
    void hide() override;
    void resize() override;
    // Counts the button lock, shown or not.
    void update(int elapsedTime) override;
    void destroy() override;

    // At the end of the play screen's set-up: a loaded "inactive", "dpcDown"
    // or "dpsDown" runs again from its saved time; every other type is dropped.
    void checkInitialBonus();

    void onButtonAd();
    void onButtonGem();
    void onButtonAccept();

    // The current roll record; published to ZL_Status::objBonus only by the
    // first roll or by checkInitialBonus.
    const std::shared_ptr<ZL_BonusRoll>& chosenOption() const { return m_chosenOption; }
    bool bonusIsAPenalty() const { return m_bonusIsAPenalty; }
    bool ableToPressAd() const { return m_ableToPressAd; }
    bool answered() const { return m_answered; }
    bool adRequestOutstanding() const { return m_adRequestSerial != 0; }
    uint64_t rollSerial() const { return m_rollSerial; }

    const std::shared_ptr<qp::Quad>& mask() const { return m_mask; }
    const std::shared_ptr<qp::Sprite>& content() const { return m_content; }
    const std::shared_ptr<qp::ui::Button>& buttonAd() const { return m_buttonAd; }
    const std::shared_ptr<qp::ui::Button>& buttonGem() const { return m_buttonGem; }
    const std::shared_ptr<qp::ui::Button>& buttonAccept() const { return m_buttonAccept; }
    const std::shared_ptr<qp::ui::Label>& title() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& description() const { return m_description; }
    const std::shared_ptr<qp::TtfTextField>& labelPrice() const { return m_labelPrice; }
    const std::string& pictureName() const { return m_pictureName; }

    // The caption and body the neutral advertisement is asked with.
    std::pair<std::string, std::string> adTexts() const;
    // A number as the texts write it: whole numbers without a point.
    static std::string plainNumber(double v);

protected:
    void initSprite() override;
    void initListeners() override;

private:
    void randomize();
    void setUpOutcome(int32_t index);
    void setPicture(const std::string& name, double y);
    void acceptEffect();
    void bonusDouble();
    void destroyOneWorker();
    void startBanner(bool withLeadIn);
    void onNeutralGranted();
    void onNeutralFailed(bool unavailable);
    void saveBoth();
    static void restoreMusic();
    static void track(const std::string& category, const std::string& name);
    static void bonusDialog(const std::string& text, const std::string& okLabel);

    std::shared_ptr<ZL_BonusRoll> m_chosenOption = std::make_shared<ZL_BonusRoll>();
    std::shared_ptr<qp::Quad> m_mask;
    std::shared_ptr<qp::Sprite> m_content;
    std::shared_ptr<qp::NineSliceImage> m_box;
    std::shared_ptr<qp::ui::Label> m_title, m_description;
    std::shared_ptr<qp::Image> m_picture;
    std::string m_pictureName;
    std::shared_ptr<qp::ui::Button> m_buttonAd, m_buttonGem, m_buttonAccept;
    std::shared_ptr<qp::TtfTextField> m_labelPrice;
    bool m_isSale = false;

    bool m_ableToPressAd = true;
    int32_t m_counterBonusButton = 0;
    bool m_bonusIsAPenalty = false;
    uint64_t m_rollSerial = 0;
    bool m_answered = true;
    // The roll whose advertisement is asked for and not yet answered; 0: none.
    uint64_t m_adRequestSerial = 0;

};
