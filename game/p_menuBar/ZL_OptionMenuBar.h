#pragma once
#include <array>
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class NineSliceImage;
class Sprite;
namespace ui {
class Button;
class Label;
class Slider;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The options screen, opened from the journal: the music and effect
// volumes, RESET DATA behind a confirmation, and four buttons that open the
// studio's and the publisher's social pages, each setting the flag of its
// achievement. The levels live in ZL_Sound and reach the save with the
// game's next save; the screen saves nothing itself.
class ZL_OptionMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_OptionMenuBar"; }
    // Design units.
    static constexpr double PANEL_INSET = 20;  // the panel is the screen's width less this
    static constexpr double PANEL_HEIGHT = 240;
    static constexpr double SLIDER_INSET = 70;  // the sliders are the screen's width less this
    static constexpr double LABEL_GAP = 5;      // under a caption and under the music slider
    static constexpr double BUTTON_GAP = 10;    // above the reset button and above the grid
    static constexpr double RESET_WIDTH = 80, RESET_HEIGHT = 26;
    static constexpr double SOCIAL_WIDTH = 100, SOCIAL_HEIGHT = 50;
    static constexpr double SOCIAL_COLUMN_GAP = 20, SOCIAL_ROW_GAP = 10;
    static constexpr double SOCIAL_ICON_LEFT = 7, SOCIAL_TEXT_GAP = 5;
    inline static const std::string PART_CONTENT = "layerContent";
    inline static const std::string RESET_TEXT =
        "ARE YOU SURE YOU WANT TO DELETE YOUR PROGRESS? \n( ALL GOLD, DIAMOND, AND DEREVEVI WILL BE RESET TO 0 )";

    struct Social {
        const char* name;
        const char* text;
        const char* icon;
        std::string (*address)();
        bool* flag;
        const char* event;
    };
    static constexpr int NUM_SOCIAL = 4;
    static const std::array<Social, NUM_SOCIAL>& socials();

    ZL_OptionMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_OptionMenuBar() override;

    // Visible, then refresh(). No sound, no report.
    void show() override;
    // Invisible and a click (at the effect level), also when already hidden.
    void hide() override;
    // Both sliders to ZL_Sound's levels; a slider that moves applies its
    // level as a drag would, one already there does nothing.
    void refresh();
    void update(int elapsedTime) override;
    void resize() override;

    // What pressing the buttons does.
    void pressReset();
    void pressSocial(int index);

    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::Slider>& musicSlider() const { return m_music; }
    const std::shared_ptr<qp::ui::Slider>& sfxSlider() const { return m_sfx; }
    const std::shared_ptr<qp::ui::Button>& resetButton() const { return m_reset; }
    const std::shared_ptr<qp::ui::Button>& socialButton(int index) const;
    const std::shared_ptr<qp::NineSliceImage>& panel() const { return m_panel; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void onMusicChanged();
    void onSfxChanged();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::shared_ptr<qp::NineSliceImage> m_panel;
    std::shared_ptr<qp::Sprite> m_content;
    std::shared_ptr<qp::ui::Label> m_musicLabel, m_sfxLabel;
    std::shared_ptr<qp::ui::Slider> m_music, m_sfx;
    std::shared_ptr<qp::ui::Button> m_reset;
    std::array<std::shared_ptr<qp::ui::Button>, NUM_SOCIAL> m_socials;
};
