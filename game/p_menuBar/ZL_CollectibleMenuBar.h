#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/core/Geom.h"
#include "qp/events/EventDispatcher.h"

namespace qp::ui {
class Button;
}
class ZL_CombineCollectibleMenuBar;
class ZL_EnchanceCollectibleMenuBar;
class ZL_EquipCollectibleMenuBar;
class ZL_InventoryCollectibleMenuBar;
class ZL_MenuFrame;

// The artifact screen: one full-screen menu holding four tabs under a shared
// header (the menu frame's title band without arrows or title picture, its
// live value panel and back button) and a row of tab buttons. It holds no
// artifact rules itself: it builds the tabs, switches between them under the
// tutorial's gates, opens and closes, and passes refreshes to the tab shown.
//
// A tab is current while its display is visible; the button of the tab last
// chosen is disabled. Every refusal (a tutorial gate, an enhance or combine
// animation running, the tab already shown) is silent.
//
// The back key hides every bar, the tabs included, while this screen may
// refuse to close during the artifact lessons. Then the next update gives
// the last chosen tab back, so the lesson always has a way on: the Equip
// tab with its picker where EQUIP is the step's control, and the Combine
// tab with its lesson restarted from its first slot where the back key
// emptied the slots the lesson had filled.
class ZL_CollectibleMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_CollectibleMenuBar"; }
    enum class Tab { Stash, Equip, Enhance, Combine };
    static constexpr int NUM_TABS = 4;
    inline static const std::string TAB_BUTTON_NAME = "buttonCollectible";
    // Design units: the tab buttons, centred in a row under the value panel.
    static constexpr double TAB_WIDTH = 70, TAB_HEIGHT = 22, TAB_GAP = 4, TAB_TOP = 46;
    static constexpr uint32_t BACKGROUND_COLOR = 0x2B1D2E;

    ZL_CollectibleMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_CollectibleMenuBar() override;

    // Refreshes the tab shown, opens the screen and closes the Equip tab's
    // picker, so the Equip tab always reopens on its slots.
    void show() override;
    // show(), then the Equip tab past its gates and the animation lock; a
    // lesson the artifact pop-up moved on to is placed again, now that its
    // control is on the screen.
    void showEquipment();
    // Each visible tab refreshed: Combine, Equip, Enhance, Stash.
    void refresh();
    // The Equip button's press, with its gates and without a sound: the
    // start-up's choice of the tab the load's refresh reaches.
    void refreshEquipped();
    // Refused while an animation runs and at the lessons' steps; otherwise
    // closed, with the click.
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    // The base takes the display down, then the tabs go.
    void destroy() override;

    // A press of a tab's button, through its gates.
    void pressTab(Tab tab);
    // Whether the tab's button takes a press at this step.
    static bool tabOpenAt(Tab tab, int32_t step);
    // Whether the screen may close at this step.
    static bool closableAt(int32_t step);

    const std::shared_ptr<qp::ui::Button>& tabButton(Tab tab) const { return m_tabButtons[index(tab)]; }
    // The tab whose display is visible, if any.
    std::optional<Tab> currentTab() const;
    bool tabVisible(Tab tab) const;
    const std::shared_ptr<ZL_InventoryCollectibleMenuBar>& stashTab() const { return m_inventory; }
    const std::shared_ptr<ZL_EquipCollectibleMenuBar>& equipTab() const { return m_equip; }
    const std::shared_ptr<ZL_EnchanceCollectibleMenuBar>& enhanceTab() const { return m_enhance; }
    const std::shared_ptr<ZL_CombineCollectibleMenuBar>& combineTab() const { return m_combine; }
    const ZL_MenuFrame& frame() const { return *m_frame; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    static size_t index(Tab tab) { return static_cast<size_t>(tab); }
    // Steps 3 to 6 of a switch: the others hidden, the tab refreshed and
    // shown, the click unless it is the Equip tab, the buttons set.
    void switchTo(Tab tab, bool click);
    void refreshTab(Tab tab);
    void showTab(Tab tab);
    void hideTab(Tab tab);
    void setButtons(Tab chosen);
    // After the back key hid every tab of a screen that stayed open.
    void giveTabBack();
    void layoutTabRow();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::shared_ptr<qp::Sprite> m_tabRow;
    std::array<std::shared_ptr<qp::ui::Button>, NUM_TABS> m_tabButtons;
    std::shared_ptr<ZL_EquipCollectibleMenuBar> m_equip;
    std::shared_ptr<ZL_EnchanceCollectibleMenuBar> m_enhance;
    std::shared_ptr<ZL_CombineCollectibleMenuBar> m_combine;
    std::shared_ptr<ZL_InventoryCollectibleMenuBar> m_inventory;
    // The tab last chosen: its button is the disabled one.
    Tab m_chosen = Tab::Stash;
};
