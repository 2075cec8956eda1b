#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Quad;
class NineSliceImage;
namespace ui {
class Button;
class Label;
class LayoutGroup;
}  // namespace ui
}  // namespace qp

// What the two message dialogs share: their look and their OK command
// table. The look, bottom to top: a black layer at alpha 0.5 over the whole
// screen, which takes every touch that misses the box so nothing beneath
// can be touched; then the panel (the box, the button well on its right,
// the title across its top, the wrapped text on its left and the OK button
// above the Cancel button, centred in the well).
//
// There are no callbacks: whoever opens a dialog names an OK and a Cancel
// command, and pressing OK runs the OK command's row of the table:
//   "openShop", "openPremium"  hide; show the shop / premium screen
//   "resetData"                "newGamePre" to the current state; a fresh
//                              run of ZL_Status, saved in both copies;
//                              "newGame" to the current state; hide
//   "newGamePlus"              "newGamePre"; New Game+ of ZL_Status, saved
//                              in the main copy; "newGamePlus"; hide
//   "discardCard"              drop ZL_Static::indexCardToDiscard from the
//                              stash when it lies inside it;
//                              "refreshCollectible" to the owning state; hide
//   anything else, ""          hide
// followed by the row's analytics event (when the dialog reports them) and
// one click sound. Cancel hides and clicks, whatever its command: every
// opener passes an empty one.
//
// Built hidden. An opening fills it, shows it and lays it out; another
// opening while it shows replaces the text, the labels and both commands,
// which stay stored after it closes. show() and hide() are immediate, and
// hide() on a hidden dialog changes nothing (the back key hides every bar).
class ZL_MessageDialogBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_MessageDialogBar"; }
    // The title both dialogs are built with.
    inline static const std::string DEFAULT_TITLE = "Hey You!";
    // Layout in design units; the panel is drawn at ZL_World::SCALE_ROUNDED.
    static constexpr double TEXT_WIDTH = 180;
    static constexpr double BUTTON_WIDTH = 68, BUTTON_HEIGHT = 24, BUTTON_GAP = 6;
    static constexpr double DIM_ALPHA = 0.5;

    void show() override;
    void hide() override;
    // Dim layer over the whole screen, panel centred; the box grows with the
    // text. Runs at the build, at every opening and on every screen resize;
    // only what changed since the last time is measured again (the texts,
    // the buttons, the screen), and nothing is touched when nothing did.
    void resize() override;

    const std::string& okCommand() const { return m_okCommand; }
    const std::string& cancelCommand() const { return m_cancelCommand; }

    // The pieces of the look, for owners and tests that check the layout.
    const std::shared_ptr<qp::Quad>& dimLayer() const { return m_dimLayer; }
    const std::shared_ptr<qp::Sprite>& panel() const { return m_panel; }
    const std::shared_ptr<qp::NineSliceImage>& box() const { return m_box; }
    const std::shared_ptr<qp::NineSliceImage>& well() const { return m_well; }
    const std::shared_ptr<qp::ui::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<qp::ui::Label>& descriptionLabel() const { return m_description; }
    const std::shared_ptr<qp::ui::LayoutGroup>& buttonGroup() const { return m_buttonGroup; }
    const std::shared_ptr<qp::ui::Button>& okButton() const { return m_okButton; }
    const std::shared_ptr<qp::ui::Button>& cancelButton() const { return m_cancelButton; }

protected:
    // reportsAnalytics: whether OK sends the analytics event of its row.
    ZL_MessageDialogBar(Parent parent, ZL_GameState* gameState, bool reportsAnalytics);

    // Text, both commands, Cancel in or out of the button group, both
    // labels; then visible and laid out. The title is left as it is.
    void open(const std::string& description, const std::string& okCommand, const std::string& cancelCommand,
              const std::string& okButtonLabel, const std::string& cancelButtonLabel, bool cancelButtonVisible);
    void setTitle(const std::string& title);

    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void onOkButtonTriggered();
    void onCancelButtonTriggered();
    void executeCommand(const std::string& command);

    // What the last layout was made for, and what it measured.
    struct LaidOutFor {
        double screenWidth, screenHeight, scale;
        uint64_t text, title, okLabel, cancelLabel;
        bool cancelInGroup;
        bool operator==(const LaidOutFor&) const = default;
    };
    LaidOutFor currentInputs() const;

    const bool m_reportsAnalytics;
    std::optional<LaidOutFor> m_laidOutFor;
    double m_textHeight = 0, m_titleWidth = 0, m_titleHeight = 0, m_buttonsWidth = 0, m_buttonsHeight = 0;
    std::string m_okCommand;
    std::string m_cancelCommand;

    std::shared_ptr<qp::Quad> m_dimLayer;
    std::shared_ptr<qp::Sprite> m_panel;
    std::shared_ptr<qp::NineSliceImage> m_box;
    std::shared_ptr<qp::NineSliceImage> m_well;
    std::shared_ptr<qp::ui::Label> m_title;
    std::shared_ptr<qp::ui::Label> m_description;
    std::shared_ptr<qp::ui::LayoutGroup> m_buttonGroup;
    std::shared_ptr<qp::ui::Button> m_okButton;
    std::shared_ptr<qp::ui::Button> m_cancelButton;
};
