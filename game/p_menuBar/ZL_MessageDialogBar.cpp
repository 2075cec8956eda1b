#include "p_menuBar/ZL_MessageDialogBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/LayoutGroup.h"

namespace {

// bg06_Box is 48 x 48 with a 12-pixel wooden frame; bg05_Box2 is 32 x 32
// with an 8-pixel rim. Only the frames keep their size.
const qp::Rect BOX_GRID{12, 12, 24, 24};
const qp::Rect WELL_GRID{8, 8, 16, 16};

// Design units inside the box.
constexpr double FRAME = 12;         // the box's frame
constexpr double INSET = 4;          // space kept inside the frame
constexpr double TITLE_TOP = 14;     // the title's top edge
constexpr double TITLE_GAP = 6;      // between the title and the content
constexpr double COLUMN_GAP = 6;     // between the text and the well
constexpr double WELL_PADDING = 5;   // around the buttons inside the well

constexpr double TEXT_LEFT = FRAME + INSET;
constexpr double WELL_LEFT = TEXT_LEFT + ZL_MessageDialogBar::TEXT_WIDTH + COLUMN_GAP;
constexpr double WELL_WIDTH = ZL_MessageDialogBar::BUTTON_WIDTH + 2 * WELL_PADDING;
constexpr double BOX_WIDTH = WELL_LEFT + WELL_WIDTH + INSET + FRAME;
// Sized for the pair even when OK stands alone, so a plain message has the
// same box as a question.
constexpr double WELL_MIN_HEIGHT =
    2 * ZL_MessageDialogBar::BUTTON_HEIGHT + ZL_MessageDialogBar::BUTTON_GAP + 2 * WELL_PADDING;

// One row of the OK command table: its steps (hiding the dialog is one of
// them, in its place) and its analytics event.
struct CommandRow {
    std::string_view command;
    void (*steps)(ZL_MessageDialogBar& dialog, ZL_GameState* owner);
    const char* eventCategory;  // nullptr: no event
    const char* eventName;
};

const CommandRow COMMAND_TABLE[] = {
    {"openShop",
     [](ZL_MessageDialogBar& dialog, ZL_GameState*) {
         dialog.hide();
         // Filled by the play state; a dialog opened elsewhere just closes.
         if (std::shared_ptr<ZL_ShopMenuBar> shop = ZL_Static::shopMenuBar) shop->show();
     },
     "Opened Screen From Warning", "Shop Screen"},
    {"openPremium",
     [](ZL_MessageDialogBar& dialog, ZL_GameState*) {
         dialog.hide();
         if (std::shared_ptr<ZL_PremiumMenuBar> premium = ZL_Static::premiumMenuBar) premium->show();
     },
     "Opened Screen From Warning", "Premium Screen"},
    {"resetData",
     [](ZL_MessageDialogBar& dialog, ZL_GameState*) {
         ZL_GameManager::getInstance().sendCommand("newGamePre");
         ZL_Status::newGame();
         // The reset marks every achievement not achieved: a reward still
         // queued would be paid into the fresh game and again when earned anew.
         ZL_AchievementHandler::getInstance().pendingAchievement.clear();
         // The fresh run is in both copies before the state rebuilds the field.
         ZL_Status::saveGameAndBackup();
         ZL_GameManager::getInstance().sendCommand("newGame");
         dialog.hide();
     },
     "Data", "Reset Data"},
    {"newGamePlus",
     [](ZL_MessageDialogBar& dialog, ZL_GameState*) {
         ZL_GameManager::getInstance().sendCommand("newGamePre");
         ZL_Status::newGamePlus();
         ZL_Status::saveGame();
         ZL_GameManager::getInstance().sendCommand("newGamePlus");
         dialog.hide();
     },
     "Data", "New Game Plus"},
    {"discardCard",
     [](ZL_MessageDialogBar& dialog, ZL_GameState* owner) {
         // The stash screen sets the index just before it asks; an index the
         // stash no longer has removes nothing.
         const int32_t index = ZL_Static::indexCardToDiscard;
         auto& stash = ZL_Status::collectibles;
         if (index >= 0 && static_cast<size_t>(index) < stash.size()) stash.erase(stash.begin() + index);
         if (owner) owner->doSomething("refreshCollectible");
         dialog.hide();
     },
     nullptr, nullptr},
};

}  // namespace

ZL_MessageDialogBar::ZL_MessageDialogBar(Parent parent, ZL_GameState* gameState, bool reportsAnalytics)
    : ZL_MenuBar(std::move(parent), gameState), m_reportsAnalytics(reportsAnalytics) {}

void ZL_MessageDialogBar::initSprite() {
    // Takes touches from its first frame whatever its alpha: a touch that
    // misses the panel ends here and reaches nothing beneath.
    m_dimLayer = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x000000);
    m_dimLayer->setAlpha(DIM_ALPHA);
    m_sprite->addChild(m_dimLayer);

    m_panel = std::make_shared<qp::Sprite>();
    m_sprite->addChild(m_panel);

    m_box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg06_Box"), BOX_GRID);
    m_panel->addChild(m_box);
    m_well = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box2"), WELL_GRID);
    m_panel->addChild(m_well);

    m_title = std::make_shared<qp::ui::Label>(DEFAULT_TITLE, ZL_Static::bitmapFontGoldFormat);
    m_panel->addChild(m_title);
    m_description = std::make_shared<qp::ui::Label>();
    m_description->setWrapWidth(TEXT_WIDTH);
    m_panel->addChild(m_description);

    m_buttonGroup = std::make_shared<qp::ui::LayoutGroup>(qp::ui::LayoutDirection::Vertical);
    m_buttonGroup->setGap(BUTTON_GAP);
    m_buttonGroup->setHorizontalAlign(qp::ui::HorizontalAlign::Center);
    m_panel->addChild(m_buttonGroup);
    m_okButton = std::make_shared<qp::ui::Button>();
    m_okButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_okButton->setLabel("OK");
    m_buttonGroup->addChild(m_okButton);
    m_cancelButton = std::make_shared<qp::ui::Button>();
    m_cancelButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    m_cancelButton->setLabel("CANCEL");
    m_buttonGroup->addChild(m_cancelButton);

    m_sprite->setVisible(false);
}

void ZL_MessageDialogBar::initListeners() {
    listen(*m_okButton, qp::Event::TRIGGERED, [this] { onOkButtonTriggered(); });
    listen(*m_cancelButton, qp::Event::TRIGGERED, [this] { onCancelButtonTriggered(); });
}

void ZL_MessageDialogBar::destroyListeners() {
}

namespace {

// Sets a text only when it differs: an equal one would be copied first.
void setTextIfNew(qp::TextField& field, const std::string& text) {
    if (field.text() != text) field.setText(text);
}

void setLabelIfNew(qp::ui::Button& button, const std::string& text) {
    const qp::TextField* label = button.defaultLabel();
    if (!label || label->text() != text) button.setLabel(text);
}

uint64_t labelRevision(const qp::ui::Button& button) {
    const qp::TextField* label = button.defaultLabel();
    return label ? label->layoutRevision() : 0;
}

}  // namespace

void ZL_MessageDialogBar::open(const std::string& description, const std::string& okCommand,
                               const std::string& cancelCommand, const std::string& okButtonLabel,
                               const std::string& cancelButtonLabel, bool cancelButtonVisible) {
    setTextIfNew(*m_description, description);
    m_okCommand = okCommand;
    m_cancelCommand = cancelCommand;
    // Out of the group rather than invisible, so OK alone is centred.
    const bool cancelInGroup = m_cancelButton->parent() == m_buttonGroup.get();
    if (cancelButtonVisible && !cancelInGroup) m_buttonGroup->addChild(m_cancelButton);
    if (!cancelButtonVisible && cancelInGroup) m_buttonGroup->removeChild(m_cancelButton.get());
    setLabelIfNew(*m_okButton, okButtonLabel);
    setLabelIfNew(*m_cancelButton, cancelButtonLabel);
    show();
    resize();
}

void ZL_MessageDialogBar::setTitle(const std::string& title) { setTextIfNew(*m_title, title); }

void ZL_MessageDialogBar::show() { m_sprite->setVisible(true); }

void ZL_MessageDialogBar::hide() { hideComplete(); }

ZL_MessageDialogBar::LaidOutFor ZL_MessageDialogBar::currentInputs() const {
    return {ZL_World::GAME_WIDTH,
            ZL_World::GAME_HEIGHT,
            ZL_World::SCALE_ROUNDED > 0 ? ZL_World::SCALE_ROUNDED : 1,
            m_description->layoutRevision(),
            m_title->layoutRevision(),
            labelRevision(*m_okButton),
            labelRevision(*m_cancelButton),
            m_cancelButton->parent() == m_buttonGroup.get()};
}

void ZL_MessageDialogBar::resize() {
    if (!m_panel) return;
    const LaidOutFor now = currentInputs();
    if (m_laidOutFor && *m_laidOutFor == now) return;
    const std::optional<LaidOutFor> before = std::exchange(m_laidOutFor, now);
    const bool screenChanged = !before || before->screenWidth != now.screenWidth ||
                               before->screenHeight != now.screenHeight || before->scale != now.scale;
    const bool buttonsChanged = !before || before->okLabel != now.okLabel ||
                                before->cancelLabel != now.cancelLabel || before->cancelInGroup != now.cancelInGroup;

    if (screenChanged) {
        m_dimLayer->setPosition(0, 0);
        m_dimLayer->setWidth(ZL_World::GAME_WIDTH);
        m_dimLayer->setHeight(ZL_World::GAME_HEIGHT);
    }

    if (!before || before->text != now.text) m_textHeight = m_description->height();
    if (!before || before->title != now.title) {
        m_titleWidth = m_title->width();
        m_titleHeight = m_title->height();
    }
    const double contentTop = TITLE_TOP + m_titleHeight + TITLE_GAP;
    const double contentHeight = std::max(m_textHeight, WELL_MIN_HEIGHT);
    const double boxHeight = contentTop + contentHeight + INSET + FRAME;

    m_box->setSize(BOX_WIDTH, boxHeight);
    // Whole design units keep the pixel art's lines even.
    m_title->setPosition(std::round((BOX_WIDTH - m_titleWidth) / 2), TITLE_TOP);
    m_description->setPosition(TEXT_LEFT, contentTop + std::round((contentHeight - m_textHeight) / 2));
    m_well->setSize(WELL_WIDTH, contentHeight);
    m_well->setPosition(WELL_LEFT, contentTop);
    if (buttonsChanged) {
        m_buttonGroup->validate();
        m_buttonsWidth = m_buttonGroup->layoutWidth();
        m_buttonsHeight = m_buttonGroup->layoutHeight();
    }
    m_buttonGroup->setPosition(WELL_LEFT + std::round((WELL_WIDTH - m_buttonsWidth) / 2),
                               contentTop + std::round((contentHeight - m_buttonsHeight) / 2));

    m_panel->setScale(now.scale);
    m_panel->setPosition(std::round((ZL_World::GAME_WIDTH - BOX_WIDTH * now.scale) / 2),
                         std::round((ZL_World::GAME_HEIGHT - boxHeight * now.scale) / 2));
}

void ZL_MessageDialogBar::onOkButtonTriggered() {
    // A step may open another message, which replaces the stored commands.
    const std::string command = m_okCommand;
    executeCommand(command);
}

void ZL_MessageDialogBar::onCancelButtonTriggered() {
    hide();
    ZL_Sound::playClickSfx();
}

void ZL_MessageDialogBar::executeCommand(const std::string& command) {
    const CommandRow* row = nullptr;
    for (const CommandRow& r : COMMAND_TABLE)
        if (r.command == command) row = &r;
    if (row) {
        row->steps(*this, m_gameState);
        if (m_reportsAnalytics && row->eventCategory)
            ZL_AnalyticManager::getInstance().trackEvent(row->eventCategory, row->eventName);
    } else {
        hide();
    }
    ZL_Sound::playClickSfx();
}
