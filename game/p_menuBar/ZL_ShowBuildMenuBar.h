#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class MovieClip;
class NineSliceImage;
class Quad;
class TouchEvent;
class Tween;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_CustomClip;
class ZL_SlotVariable;
class ZL_StatGrid;
class ZL_Upgrade;

// The slot panel: the strip that slides up from the bottom of the digging
// screen for the slot the player selected. For a worker it shows the
// picture, name, level, description, the four stat boxes with the boosts
// the slot receives, the combo line naming them and the skill icons, with
// LVL UP (one level for gold) and DESTROY; for an empty slot zeroed boxes
// and BUILD, which opens the worker list.
//
// It is never made invisible: hidden, it is parked just below the bottom
// edge with hiding() set, so what rides in layerOther (the play state's
// active-skill row, above the top edge) stays on screen. Slides: 0.5 s up
// to toY (fixed at the first layout), 1 s down with one click.
//
// It reaches the play state through commands only: "showUpgradeMenuWithBuild"
// (BUILD), "recalcUpgrades" (LVL UP) and "destroyBuilding" (DESTROY, after
// making the slot it shows the selected one, ZL_Static::selectedSlotIndex).
class ZL_ShowBuildMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ShowBuildMenuBar"; }
    // Design units.
    static constexpr double PANEL_HEIGHT = 225;
    static constexpr double MARGIN = 6;
    static constexpr double TILE_SIZE = 64;
    static constexpr double DESC_WIDTH = 130;
    static constexpr double BUTTON_WIDTH = 90, BUTTON_HEIGHT = 42;
    static constexpr double SLIDE_UP_SECONDS = 0.5, SLIDE_DOWN_SECONDS = 1;
    static constexpr double CLIP_FPS = 12;
    static constexpr uint32_t BACKGROUND_COLOR = 0x4A2F4B;
    static constexpr uint32_t PRESSED_TINT = 0xFF0000;

    ZL_ShowBuildMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_ShowBuildMenuBar() override;

    // Fills the panel for a worker on a slot, or clears it with none.
    void createClip(const std::shared_ptr<ZL_Upgrade>& upgrade, const std::shared_ptr<ZL_SlotVariable>& slotVar);
    // True: BUILD alone; false: DESTROY and LVL UP.
    void setMenu(bool build);
    // Re-renders the remembered worker and slot (picture and texts only);
    // nothing while hiding.
    void refreshDesc();
    void show() override;
    void hide() override;
    void resize() override;
    void update(int elapsedTime) override;
    void destroy() override;

    bool hiding() const { return m_hiding; }
    double toY() const { return m_toY; }

    // The combo line of a slot: "Combo : " and one entry per booster above
    // 0, or "" without any.
    static std::string getBoosterDesc(const ZL_SlotVariable& slot);
    // The stat texts of a worker on an optional slot.
    static std::string chanceText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot);
    static std::string dpcText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot);
    static std::string dpsText(ZL_Upgrade& upgrade, const ZL_SlotVariable* slot);

    // The slot shown; the play state compares its buildingIndex.
    std::shared_ptr<ZL_SlotVariable> m_prevSlotVar;
    // The play state's active-skill row rides here; the panel never touches it.
    std::shared_ptr<qp::Sprite> layerOther;

    // The pieces, for the play state's tutorial and for tests.
    const std::shared_ptr<ZL_Upgrade>& prevUpgrade() const { return m_prevUpgrade; }
    const std::shared_ptr<qp::MovieClip>& buildingClip() const { return m_buildingClip; }
    const std::vector<std::shared_ptr<ZL_CustomClip>>& skills() const { return m_skills; }
    const std::shared_ptr<qp::ui::Button>& buttonBuild() const { return m_buttonBuild; }
    const std::shared_ptr<qp::ui::Button>& buttonDestroy() const { return m_buttonDestroy; }
    const std::shared_ptr<qp::ui::Button>& buttonUpgrade() const { return m_buttonUpgrade; }
    const std::shared_ptr<qp::Image>& arrow() const { return m_arrow; }
    const std::shared_ptr<qp::ui::Label>& labelName() const { return m_labelName; }
    const std::shared_ptr<qp::ui::Label>& labelLevel() const { return m_labelLevel; }
    const std::shared_ptr<qp::ui::Label>& labelDesc() const { return m_labelDesc; }
    const std::shared_ptr<qp::ui::Label>& labelCombo() const { return m_labelCombo; }
    const std::shared_ptr<qp::ui::Label>& labelSkill() const { return m_labelSkill; }
    const std::shared_ptr<qp::ui::Label>& labelPrice() const { return m_labelPrice; }
    const ZL_StatGrid& stats() const { return *m_stats; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void fillTexts(const std::shared_ptr<ZL_Upgrade>& upgrade, const std::shared_ptr<ZL_SlotVariable>& slotVar);
    void fillEmpty();
    void fillCombo();
    void removeBuildingClip();
    void removeSkillIcons();
    void layoutTexts();
    void slideTo(double y, double seconds, bool endsHidden);
    void onBuildPressed();
    void onUpgradePressed();
    void onDestroyPressed();
    void onArrowTouched(const qp::TouchEvent& event);
    void onSkillTouched(const qp::TouchEvent& event, ZL_CustomClip& icon);

    std::shared_ptr<qp::MovieClip> m_buildingClip;
    std::shared_ptr<ZL_Upgrade> m_prevUpgrade;
    std::vector<std::shared_ptr<ZL_CustomClip>> m_skills;
    std::vector<qp::ListenerId> m_skillListeners;
    bool m_hiding = true;
    double m_toY = 0;
    bool m_laidOut = false;

    std::shared_ptr<qp::Tween> m_slide;
    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::Image> m_titleStrip, m_arrow, m_tile;
    std::shared_ptr<qp::NineSliceImage> m_levelStrip;
    std::shared_ptr<qp::Sprite> m_tileLayer;
    std::shared_ptr<qp::ui::Label> m_labelName, m_labelLevel, m_labelDesc, m_labelCombo, m_labelSkill, m_labelPrice;
    std::shared_ptr<qp::ui::Button> m_buttonBuild, m_buttonDestroy, m_buttonUpgrade;
    std::unique_ptr<ZL_StatGrid> m_stats;
};
