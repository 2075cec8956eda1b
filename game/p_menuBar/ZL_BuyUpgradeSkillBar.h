#pragma once
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_Upgrade;
class ZL_UpgradeSkill;

// The modal dialog that shows one passive skill of a worker and sells it for
// gold: its name, its description, its effect written out from its fields
// (or from the active skill it grants), its price or the level the worker
// still lacks, and UNLOCK, or OBTAINED for a skill already bought. A player
// short of gold at the press is offered the shop.
//
// One per run, made by the play state right after the worker list and
// published as ZL_Static::buyUpgradeSkillBar; the skill icons of the worker
// list and of the slot panel open it, always in this order: image (the
// skill's second picture), upgradeSkill, setContent(worker), show().
//
// The UNLOCK button's state is decided when the dialog is filled and does
// not follow the gold while it stays open; the press tests the gold again.
class ZL_BuyUpgradeSkillBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_BuyUpgradeSkillBar"; }
    // Design units.
    static constexpr double BOX_WIDTH = 272;
    static constexpr double FRAME = 12, INSET = 4;
    static constexpr double PICTURE_SCALE = 2;
    static constexpr double TEXT_WIDTH = 180;
    static constexpr double BUTTON_WIDTH = 96, BUTTON_HEIGHT = 26;
    static constexpr double CLOSE_SIZE = 20;
    static constexpr double DIM_ALPHA = 0.5;
    inline static const std::string SHORT_OF_GOLD = "You don't have enough gold!\n Do you want to buy more?";

    ZL_BuyUpgradeSkillBar(Parent parent, ZL_GameState* gameState);
    ~ZL_BuyUpgradeSkillBar() override;

    // The skill shown; the opener sets it before setContent.
    std::shared_ptr<ZL_UpgradeSkill> upgradeSkill;

    // The dialog's picture: the previous one leaves the display, the new one
    // goes into the description column.
    const std::shared_ptr<qp::Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<qp::Image> image);

    // Every text and the OK button for upgradeSkill owned by `upgrade`, then
    // the layout. Nothing without a skill.
    void setContent(const std::shared_ptr<ZL_Upgrade>& upgrade);

    // Visible, without a sound.
    void show() override;
    // Invisible, with the click sound at every call, shown or not.
    void hide() override;
    void resize() override;

    // The effect text: one line per effect, each starting with a line break.
    // A skill that grants an active skill gets the single line of that
    // skill's record values plus what the equipped artifacts add to it.
    static std::string getFunctionalDesc(const ZL_UpgradeSkill& skill);
    // "1 hour(s) 2 minute(s) 3 second(s)", each part only when above 0; ""
    // below one second. The count is first cut to 32 bits.
    static std::string getTimeString2(double ms);

    // The pieces, for the play state's tutorial and for tests.
    const std::shared_ptr<qp::ui::Label>& title() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& description() const { return m_description; }
    const std::shared_ptr<qp::ui::Label>& effect() const { return m_effect; }
    const std::shared_ptr<qp::ui::Label>& price() const { return m_price; }
    const std::shared_ptr<qp::ui::Button>& okButton() const { return m_okButton; }
    const std::shared_ptr<qp::ui::Button>& closeButton() const { return m_closeButton; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void onOkButtonPressed();

    std::shared_ptr<qp::Quad> m_mask;
    std::shared_ptr<qp::Sprite> m_panel;
    std::shared_ptr<qp::NineSliceImage> m_box;
    std::shared_ptr<qp::ui::Label> m_title, m_description, m_effect, m_price;
    std::shared_ptr<qp::ui::Button> m_okButton, m_closeButton;
    std::shared_ptr<qp::Image> m_image;
};
