#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class TextField;
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_FoundItemMenuBar;
class ZL_MenuFrame;

// The diamond shop: the full-screen menu, published as ZL_Static::shopMenuBar,
// in which diamonds buy gold and artifact chests. Eleven rows in a fixed
// order: three gold packs whose amounts grow with the layers broken in the
// run, then the four chest kinds singly and then ten at a time.
//
// A bought chest is opened at once, with force, through the shop's own
// found-item dialog (made right after the shop on the same layer, hidden,
// nobody listening to its chest events): no diamonds are asked a second
// time, the artifact goes to the stash and is queued for the artifact
// pop-up, and the dialog is hidden again within the opening. Too few
// diamonds offer the premium screen. Every press, a refused one too, ends
// with a save of the main store and its backup copy.
//
// The gold amounts are refreshed when the shop opens and every frame while
// it is visible, and a gold purchase pays the amount of the last refresh,
// the one on screen.
//
// Layout, design units at the screen scale S: rows 67 high, each a box as
// wide as the screen less 30 (the boxes alternate), in the frame's content
// list from 80 with a margin of 10 and no gap; the icon at the left, the
// title and under it the amount or the artifact grades, BUY 80 x 35 at the
// right, 5 from the box's edge. Each BUY is named "buy:row<i>".
class ZL_ShopMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ShopMenuBar"; }
    static constexpr int NUM_ROWS = 11;
    static constexpr int NUM_GOLD_ROWS = 3;
    // Design units.
    static constexpr double ROW_HEIGHT = 67, BOX_INSET = 30, LIST_MARGIN = 10;
    static constexpr double BUTTON_WIDTH = 80, BUTTON_HEIGHT = 35, BUTTON_RIGHT = 5;
    static constexpr double ICON_LEFT = 8, TEXT_GAP = 5, SUBTITLE_TOP = 25;

    ZL_ShopMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_ShopMenuBar() override;

    // floor(b + b * 0.5 * n^2): the gold of a pack of base b after n layers.
    static double goldAmount(double base, double layers);
    // The name of row i's BUY button.
    static std::string buyButtonName(int row);

    // BUY of row i: charge, give, sound and analytics, then save both stores.
    void buyItem(int row);

    void show() override;
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    double price(int row) const;
    // The gold amounts of the last refresh (0 before the first).
    const std::array<double, NUM_GOLD_ROWS>& goldAmounts() const { return m_goldArray; }
    // Row i's parts by child name ("labelTitle", "labelSubtitle", "labelX10")
    // and its button's labels ("labelName", "labelPrice").
    qp::Sprite* row(int index) const;
    qp::ui::Button* buttonBuy(int index) const;
    std::string rowText(int index, const std::string& childName) const;
    std::string buttonText(int index, const std::string& labelName) const;
    const std::shared_ptr<ZL_FoundItemMenuBar>& foundItemMenuBar() const { return m_foundItemMenuBar; }
    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    struct Row;
    void addRow(int index);
    void layoutRow(Row& row);
    void refreshGold();
    // Opens one chest of the row's kind through the shop's dialog.
    void openChest(int row);

    std::array<double, NUM_ROWS> m_priceArray{};
    std::array<double, NUM_GOLD_ROWS> m_goldArrayInitial{};
    std::array<double, NUM_GOLD_ROWS> m_goldArray{};
    std::array<qp::TextField*, NUM_GOLD_ROWS> m_goldLabels{};
    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::unique_ptr<Row>> m_rows;
    std::shared_ptr<ZL_FoundItemMenuBar> m_foundItemMenuBar;
};
