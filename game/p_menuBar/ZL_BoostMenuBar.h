#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The boost list: the full-screen menu in which the player spends Derevevi
// on permanent boosts of single workers, one, ten, a hundred or a thousand
// boost levels a press. Each level adds 0.1 to the worker's statsMultiplier,
// which the worker formulas apply to its grown base figures; the boosts
// outlast New Game+.
//
// One row per worker of ZL_Status::upgrades, locked ones included, made once
// in that order and named by the worker's index: its boost level, boost
// percentage, four stat boxes at its level-1 figures while it has no level,
// and BOOST UP with its Derevevi price for the current multiple. The row
// texts are written only by refreshScrollContainer (every recalculation of
// the totals; while the list is hidden they are written when it shows or a
// row is looked at), a change of the multiple and a press; the
// per-frame pass writes the frame's four values and each button's enabled
// flag, and picks the rows near enough to the view to be drawn.
//
// It reaches the play state through commands only ("recalcUpgrades" after a
// purchase, "hideBuildDesc" on every hide). The multiple is not saved.
//
// Layout: rows 180·S high, 1·S apart, in the frame's content area from
// 80·S; BOOST UP 90 x 42 design units, 25·S below the row's top, its right
// edge 20 pixels from the screen's.
class ZL_BoostMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_BoostMenuBar"; }
    // Design units.
    static constexpr double ROW_HEIGHT = 180, ROW_GAP = 1;
    static constexpr double BUTTON_TOP = 25;
    static constexpr double DESC_WIDTH = 130;
    // Pixels, not scaled.
    static constexpr double BUTTON_RIGHT = 20;
    static constexpr uint32_t ROW_COLOR = 0x5E3B5A;

    ZL_BoostMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_BoostMenuBar() override;

    // Every row's texts for the current multiple.
    void refreshScrollContainer();
    // Each BOOST UP enabled exactly when the Derevevi cover its price.
    void refreshButtonEnabledOrNot();
    // The buy-multiple button: x1 -> x10 -> x100 -> x1000 -> x1, every row
    // re-priced at once; the enabled flags follow at the next frame.
    void changeLabelAndRecalculate();
    // BOOST UP of row i.
    void buyBoost(int index);

    void show() override;
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // The boost percentage as the rows write it: 100 x statsMultiplier to
    // the nearest whole number, halves up.
    static double boostPercent(double statsMultiplier);

    int32_t currentBuyMethod() const { return m_currentBuyMethod; }
    int numRows() const { return static_cast<int>(m_rows.size()); }
    // Row i (named by its index) and its parts by child name.
    qp::Sprite* row(int index) const;
    qp::ui::Button* buttonBoost(int index) const;
    std::string rowText(int index, const std::string& childName) const;
    std::string buttonText(int index, const std::string& labelName) const;
    std::string statText(int index, const std::string& boxName) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    struct Row;
    void addRow(int index);
    void refreshRow(Row& row);
    void layoutRow(Row& row);
    // Rows outside the content area (and half a row around it) are not drawn.
    void cullRows();
    // The rows a hidden list left unwritten, written now.
    void flushRows() const;

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::unique_ptr<Row>> m_rows;
    int32_t m_currentBuyMethod = 0;
    // A recalculation came while the list was hidden.
    mutable bool m_rowsStale = false;
};
