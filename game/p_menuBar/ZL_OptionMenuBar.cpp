/*
 * Builds and runs the options screen: two volume sliders, a reset button and a grid of link
 * buttons inside the shared ZL_MenuFrame. Slider changes go straight into ZL_Sound, and each
 * show() reads the levels back from there, so ZL_Sound holds the real values and the sliders only
 * mirror them. The link buttons come from one table, whose row index ties together a button, its
 * place in the grid and what a press does. initSprite() has to run before initListeners(), which
 * dereferences the controls.
 */
#include "p_menuBar/ZL_OptionMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/services/LinkOpener.h"
#include "qp/services/ServiceSettings.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/Slider.h"
#include "qp/ui/Theme.h"

namespace {

using qp::services::ServiceSettings;

const qp::Rect PANEL_GRID{2, 2, 2, 2};

// Each row holds the button's name, caption, icon, address function, ZL_Status flag and analytics
// event. The address is a function called at the press, so the setting is read then and not at
// start-up. Row order is also grid order: rows 0 and 1 are the top pair, 2 and 3 the pair below.
const std::array<ZL_OptionMenuBar::Social, ZL_OptionMenuBar::NUM_SOCIAL> SOCIALS = {{
    {"buttonLikeStudio", "LIKE ZELO\n+1 DIAMOND", "icon_btnFBLike", &ServiceSettings::studioFacebookPage,
     &ZL_Status::likeOnFB, "Button FB Zelo Like Pressed"},
    {"buttonFollowStudio", "FOLLOW\nZELO\n+1 DIAMOND", "icon_btnTwitter", &ServiceSettings::studioTwitterPage,
     &ZL_Status::likeOnTwitter, "Button Twitter Zelo Follow Pressed"},
    {"buttonLikePublisher", "LIKE HN\n+1 DIAMOND", "icon_btnFBLike", &ServiceSettings::publisherFacebookPage,
     &ZL_Status::likeOnFBPublisher, "Button FB HN Like Pressed"},
    {"buttonFollowPublisher", "FOLLOW\nHN\n+1 DIAMOND", "icon_btnTwitter", &ServiceSettings::publisherTwitterPage,
     &ZL_Status::likeOnTwitterPublisher, "Button Twitter HN Follow Pressed"},
}};

// The journal tiles' dark wooden well, lighter under the pointer and darker
// when pressed, so the gold texts read on it and a press shows.
qp::ui::ButtonSkin wellSkin() {
    // All four states share one texture and grid and differ only in colour, so the edges stay put
    // when the state changes.
    const qp::Rect grid{8, 8, 16, 16};
    qp::ui::ButtonSkin skin;
    skin.up = {"bg05_Box2", grid};
    skin.hover = {"bg05_Box2", grid, 0xFFE8C8};
    skin.down = {"bg05_Box2", grid, 0xA0A0A0};
    skin.disabled = {"bg05_Box2", grid, 0x808080};
    return skin;
}

// The bars' empty and filled tracks, and a thumb wide enough to grab with
// a finger at scale 1 (a touch anywhere on the track takes the thumb too);
// low enough that the column fits its panel at every scale.
qp::ui::SliderSkin sliderSkin() {
    // Starts from the current theme's skin, so whatever is not set below still follows the theme.
    qp::ui::SliderSkin skin = qp::ui::Theme::current().sliderSkin();
    skin.track = {"bar_Empty", qp::Rect{3, 3, 2, 2}};
    skin.fill = {"bar_Fill", qp::Rect{2, 2, 2, 2}};
    skin.trackHeight = 10;
    skin.thumbWidth = 18;
    skin.thumbHeight = 16;
    return skin;
}

}  // namespace

const std::array<ZL_OptionMenuBar::Social, ZL_OptionMenuBar::NUM_SOCIAL>& ZL_OptionMenuBar::socials() {
    return SOCIALS;
}

ZL_OptionMenuBar::ZL_OptionMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_OptionMenuBar::~ZL_OptionMenuBar() = default;

const std::shared_ptr<qp::ui::Button>& ZL_OptionMenuBar::socialButton(int index) const {
    // Gives an index outside the table, such as -1 or NUM_SOCIAL, a lasting null pointer to refer
    // to; returning a temporary would leave the caller a dangling reference.
    static const std::shared_ptr<qp::ui::Button> none;
    if (index < 0 || index >= NUM_SOCIAL) return none;
    return m_socials[static_cast<size_t>(index)];
}

void ZL_OptionMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Options));

    m_panel = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box"), PANEL_GRID);
    m_panel->setName("panel");
    // Added before the content so that the controls are drawn over the panel.
    m_sprite->addChild(m_panel);
    // Groups the column, so resize() can lay it out from 0, 0 and then centre it with a single
    // move.
    m_content = std::make_shared<qp::Sprite>();
    m_content->setName(PART_CONTENT);
    m_sprite->addChild(m_content);

    m_musicLabel = std::make_shared<qp::ui::Label>("MUSIC");
    m_musicLabel->setName("labelMusic");
    m_content->addChild(m_musicLabel);
    m_music = std::make_shared<qp::ui::Slider>(sliderSkin());
    m_music->setName("sliderMusic");
    m_content->addChild(m_music);
    m_sfxLabel = std::make_shared<qp::ui::Label>("SFX");
    m_sfxLabel->setName("labelSfx");
    m_content->addChild(m_sfxLabel);
    m_sfx = std::make_shared<qp::ui::Slider>(sliderSkin());
    m_sfx->setName("sliderSfx");
    m_content->addChild(m_sfx);
    // The range is the scale of the ZL_Sound levels, because values are copied across unchanged in
    // both directions. The starting 0 does not reach ZL_Sound, as the change listeners are not
    // attached yet; refresh() puts in the real levels.
    for (auto* slider : {m_music.get(), m_sfx.get()}) {
        slider->setRange(0, 1);
        slider->setStep(0);
        slider->setValue(0);
    }

    m_reset = std::make_shared<qp::ui::Button>(wellSkin());
    m_reset->setName("buttonReset");
    m_reset->setSize(RESET_WIDTH, RESET_HEIGHT);
    m_reset->setLabel("RESET DATA", ZL_Static::bitmapFontGoldFormat);
    m_content->addChild(m_reset);

    for (size_t i = 0; i < SOCIALS.size(); ++i) {
        const Social& social = SOCIALS[i];
        auto button = std::make_shared<qp::ui::Button>(wellSkin());
        button->setName(social.name);
        button->setSize(SOCIAL_WIDTH, SOCIAL_HEIGHT);
        auto icon = std::make_shared<qp::Image>(ZL_World::texture(social.icon));
        icon->setName("icon");
        // The icon lets touches through, so a tap on it still presses the button.
        icon->setTouchable(false);
        icon->setPosition(SOCIAL_ICON_LEFT, std::round((SOCIAL_HEIGHT - icon->height()) / 2));
        button->addChild(icon);
        auto text = std::make_shared<qp::ui::Label>(social.text, ZL_Static::bitmapFontGoldFormat);
        text->setPosition(SOCIAL_ICON_LEFT + icon->width() + SOCIAL_TEXT_GAP,
                          std::round((SOCIAL_HEIGHT - text->height()) / 2));
        button->addLabel("labelText", text);
        m_content->addChild(button);
        // Stored at the index of its table row, which pressSocial() relies on. Moved last, since
        // the pointer is empty afterwards.
        m_socials[i] = std::move(button);
    }
}

void ZL_OptionMenuBar::initListeners() {
    listen(*m_music, qp::Event::CHANGE, [this] { onMusicChanged(); });
    listen(*m_sfx, qp::Event::CHANGE, [this] { onSfxChanged(); });
    listen(*m_reset, qp::Event::TRIGGERED, [this] { pressReset(); });
    for (size_t i = 0; i < m_socials.size(); ++i) {
        // Captured by value, so each listener keeps the number of its own button after the loop
        // has moved on.
        const int index = static_cast<int>(i);
        listen(*m_socials[i], qp::Event::TRIGGERED, [this, index] { pressSocial(index); });
    }
}

void ZL_OptionMenuBar::destroyListeners() {
    // The frame exists only once initSprite() has run.
    if (m_frame) m_frame->destroyListeners();
}

void ZL_OptionMenuBar::onMusicChanged() {
    // The level is stored even when there is no transform yet, so the setting is kept either way.
    ZL_Sound::musicLevel = m_music->value();
    if (ZL_Sound::musicTransform) {
        ZL_Sound::musicTransform->volume = ZL_Sound::musicLevel;
        // The track plays on, silently at 0.
        ZL_Sound::applyMusicTransform();
    }
}

void ZL_OptionMenuBar::onSfxChanged() {
    ZL_Sound::sfxLevel = m_sfx->value();
    // Only the volume in the transform changes; no apply call follows as it does for music.
    if (ZL_Sound::sfxTransform) ZL_Sound::sfxTransform->volume = ZL_Sound::sfxLevel;
}

void ZL_OptionMenuBar::refresh() {
    // Both sliders are built together, so one check covers them. Should setValue() raise CHANGE,
    // the handlers would write back the level just read.
    if (!m_music) return;
    m_music->setValue(ZL_Sound::musicLevel);
    m_sfx->setValue(ZL_Sound::sfxLevel);
}

void ZL_OptionMenuBar::pressReset() {
    // Nothing is erased here. The dialog carries the "resetData" command, which runs only if YES
    // is pressed; the final true shows the CANCEL button.
    ZL_Static::showWarning(RESET_TEXT, "resetData", "", "YES", "CANCEL", true);
    ZL_Sound::playClickSfx();
    ZL_AnalyticManager::getInstance().trackEvent("Button", "Button Reset Pressed");
}

// A second press opens the link and reports the event again, while the flag simply stays true.
void ZL_OptionMenuBar::pressSocial(int index) {
    if (index < 0 || index >= NUM_SOCIAL) return;
    const Social& social = SOCIALS[static_cast<size_t>(index)];
    // The stand-in refuses and logs anything but a web page; the flag is
    // set whatever came of it.
    qp::services::LinkOpener::instance().open(social.address());
    *social.flag = true;
    ZL_AnalyticManager::getInstance().trackEvent("Button", social.event);
}

void ZL_OptionMenuBar::show() {
    m_sprite->setVisible(true);
    // The levels may have changed while the screen was closed, so the sliders are set again at
    // every opening.
    refresh();
}

void ZL_OptionMenuBar::hide() {
    m_sprite->setVisible(false);
    // Clicks on every call, including one made while the screen is already invisible.
    ZL_Sound::playClickSfx();
}

void ZL_OptionMenuBar::update(int) {
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
}

void ZL_OptionMenuBar::resize() {
    // Without a frame none of the controls exist yet, so there is nothing to place.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH, h = ZL_World::GAME_HEIGHT;
    const double panelW = std::max(0.0, w - PANEL_INSET * s), panelH = PANEL_HEIGHT * s;
    const double panelX = std::round((w - panelW) / 2), panelY = std::round((h - panelH) / 2);
    m_panel->setScale(s);
    // The panel is scaled by s, so its width is handed over unscaled: at s = 2 a panel 600 pixels
    // wide is given 300. This keeps the rim in proportion to the other art.
    m_panel->setSize(panelW / s, PANEL_HEIGHT);
    m_panel->setPosition(panelX, panelY);

    // One column in screen pixels, centred under the sliders.
    const double sliderW = std::max(1.0, w - SLIDER_INSET * s);
    // The sliders are sized directly in screen pixels and never scaled, unlike the labels and
    // buttons. That is why sliderHeight() is added below without s, while the other heights are
    // multiplied by it.
    m_music->setWidth(sliderW);
    m_sfx->setWidth(sliderW);
    m_musicLabel->setScale(s);
    m_sfxLabel->setScale(s);
    m_reset->setScale(s);
    for (const auto& button : m_socials) button->setScale(s);
    const double gridW = (2 * SOCIAL_WIDTH + SOCIAL_COLUMN_GAP) * s;
    // The wider of sliders and button grid sets the column, and centre() places everything else
    // within it: a 300 pixel item in a 400 pixel column starts at x = 50.
    const double columnW = std::max(sliderW, gridW);
    auto centre = [columnW](double width) { return std::round((columnW - width) / 2); };

    double y = 0;
    m_musicLabel->setPosition(centre(m_musicLabel->width() * s), y);
    // Each step down is rounded, so y stays whole and every control above the grid starts on a
    // full pixel.
    y += std::round(m_musicLabel->height() * s + LABEL_GAP * s);
    m_music->setPosition(centre(sliderW), y);
    y += std::round(m_music->sliderHeight() + LABEL_GAP * s);
    m_sfxLabel->setPosition(centre(m_sfxLabel->width() * s), y);
    y += std::round(m_sfxLabel->height() * s + LABEL_GAP * s);
    m_sfx->setPosition(centre(sliderW), y);
    y += std::round(m_sfx->sliderHeight() + BUTTON_GAP * s);
    m_reset->setPosition(centre(RESET_WIDTH * s), y);
    y += std::round((RESET_HEIGHT + BUTTON_GAP) * s);
    const double gridX = centre(gridW);
    for (size_t i = 0; i < m_socials.size(); ++i) {
        // Two per row: index 3 gives column 1 and row 1, the bottom right place.
        const double col = static_cast<double>(i % 2), row = static_cast<double>(i / 2);
        m_socials[i]->setPosition(std::round(gridX + col * (SOCIAL_WIDTH + SOCIAL_COLUMN_GAP) * s),
                                  std::round(y + row * (SOCIAL_HEIGHT + SOCIAL_ROW_GAP) * s));
    }
    // y still marks the top of the grid, as the loop does not advance it, so two rows and the gap
    // between them complete the height.
    const double columnH = y + (2 * SOCIAL_HEIGHT + SOCIAL_ROW_GAP) * s;
    // Done last because the height is only known now. A column of 360 in a panel of 400 starts 20
    // pixels below the panel's top.
    m_content->setPosition(std::round(panelX + (panelW - columnW) / 2), std::round(panelY + (panelH - columnH) / 2));
}
