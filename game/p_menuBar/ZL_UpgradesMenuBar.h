#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class TouchEvent;
namespace ui {
class Button;
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_CustomClip;
class ZL_MenuFrame;
class ZL_Upgrade;

// The worker list: the full-screen menu in which the player unlocks
// workers, raises their level by one, ten, a hundred or a thousand levels,
// and chooses the worker to build on the slot tapped last. Row i belongs to
// worker i of ZL_Status::upgrades; the listed workers are a leading run of
// it (worker 0 always; the next one once the one before is bought).
//
// Opened by the play state through showUpgrade: from the in-game bar with
// BUILD shown but off, from an empty slot or the slot panel's BUILD with
// BUILD on. Closed by the back button, the back key and a build; at
// tutorial steps 1 and 2 it cannot be closed but by the step-2 build.
//
// It reaches the play state through commands only ("recalcUpgrades",
// "destroyAndBuildBuilding" with ZL_Static::selectedUpgrade set,
// "putTutorial1b", "putTutorial2", "makeTutorialVisible",
// "makeTutorialInvisible", "hideBuildDesc").
//
// Layout: rows 180·S high, 1·S apart, in the frame's content area from
// 80·S; each row's buy button 90 x 42 design units, 25·S below the row's
// top, its right edge 20 pixels from the screen's; BUILD 5·S below it.
class ZL_UpgradesMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_UpgradesMenuBar"; }
    // Design units.
    static constexpr double ROW_HEIGHT = 180, ROW_GAP = 1;
    static constexpr double BUTTON_WIDTH = 90, BUTTON_HEIGHT = 42;
    static constexpr double BUY_TOP = 25, BUILD_GAP = 5;
    // Pixels, not scaled.
    static constexpr double BUTTON_RIGHT = 20;
    static constexpr double DESC_WIDTH = 130;
    static constexpr uint32_t ROW_COLOR = 0x5E3B5A;
    static constexpr uint32_t PRESSED_TINT = 0xFF0000;
    static constexpr double SCROLL_SECONDS = 0.5;

    ZL_UpgradesMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_UpgradesMenuBar() override;

    // Opens the list: stores whether BUILD may be used, refreshes the rows,
    // lays out and shows. With a worker and goTo the list scrolls to its
    // row in 0.5 s.
    void showUpgrade(bool buildButtonVisible, const std::shared_ptr<ZL_Upgrade>& selectedUpgrade = nullptr,
                     bool goTo = false);
    // The rows rebuilt from the registry (after a load and a new game).
    void refreshContent();
    // Every row's texts, frames and buttons for the current multiple; a
    // hidden list defers the work to its show() or to the next look at a
    // row through the getters below.
    void refreshScrollContainer();
    // The per-frame pass: enabled flags only.
    void refreshButtonEnabledOrNot();
    void addNextItem(int index);

    void show() override;
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // The buy button of row i triggered (ZL_Upgrade::buyLevels for the
    // current multiple); the BUILD button of row i (ZL_Upgrade::payBuild).
    void onBuyPressed(int index);
    void onBuildPressed(int index);
    // The buy-multiple button: x1 -> x10 -> x100 -> x1000 -> x1.
    void onBuyMultiplePressed();

    bool showButtonBuild() const { return m_showButtonBuild; }
    int32_t currentBuyMethod() const { return m_currentBuyMethod; }
    int numRows() const;
    // Row i (named by its index) and its parts by child name.
    qp::Sprite* row(int index) const;
    qp::ui::Button* buttonBuy(int index) const;
    qp::ui::Button* buttonBuild(int index) const;
    std::string rowText(int index, const std::string& childName) const;
    std::string statText(int index, const std::string& boxName) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    struct Row;
    void buildRows();
    void takeRowsDown();
    void refreshRow(Row& row);
    void layoutRow(Row& row);
    void onSkillTouched(const qp::TouchEvent& event, ZL_CustomClip& icon);
    // Rows outside the content area (and a row's height around it) are not
    // drawn.
    void cullRows();
    // The deferred row refresh, when one is due.
    void flushRows() const;

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::unique_ptr<Row>> m_rows;
    bool m_showButtonBuild = true;
    mutable bool m_rowsStale = false;
    int32_t m_currentBuyMethod = 0;
};
