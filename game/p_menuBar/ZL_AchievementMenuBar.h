#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

namespace qp {
class Image;
class NineSliceImage;
class Sprite;
namespace ui {
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_Achievement;
class ZL_MenuFrame;

// The achievements screen, opened from the journal: one row for every
// achievement of ZL_Status::achievements, in list order, showing its icon
// (dimmed until achieved), its progress as a percentage and a bar, its
// name, its condition, "ACHIEVED" once done and its reward. It only shows:
// the checker completes achievements and the pop-up pays them. The rows are
// built once and brought up to date when the screen is shown, not while it
// stays open.
//
// Each row is named by its achievement's id and its parts by fixed names
// (the PART_ constants), by which tests and the driver find them. A row is
// laid out in design units and scaled by S as a whole.
class ZL_AchievementMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_AchievementMenuBar"; }
    // Design units.
    static constexpr double ROW_MARGIN = 10;       // around the list
    static constexpr double BOX_INSET = 30;        // the box is the screen's width less this
    static constexpr double BOX_HEIGHT = 67;
    static constexpr double CONTENT_INSET = 10;    // the reward's distance from the row's right end
    static constexpr double BAR_WIDTH = 200, BAR_HEIGHT = 10, BAR_INSET = 2;
    static constexpr double LOCKED_ALPHA = 0.5;
    inline static const std::string ACHIEVED_TEXT = "ACHIEVED";
    inline static const std::string PART_CONTENT = "layerContent", PART_ICON_LAYER = "layerImg",
                                    PART_ICON = "achImg", PART_PERCENTAGE = "labelPercentage",
                                    PART_NAME = "labelName", PART_DESC = "labelDesc",
                                    PART_ACHIEVED = "labelAchieved", PART_BAR = "barBG", PART_FILL = "barFill",
                                    PART_REWARD = "labelReward";

    ZL_AchievementMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_AchievementMenuBar() override;

    // Visible, then every row brought up to date. No sound, no report.
    void show() override;
    // Invisible and a click, also when already hidden.
    void hide() override;
    // Every row from its achievement: icon opacity, percentage, bar fill,
    // condition text and the achieved mark.
    void refresh();
    void update(int elapsedTime) override;
    void resize() override;

    // "29%" for p = 0.29: p x 100 cut towards zero, whole numbers that
    // binary arithmetic lands just off counted whole.
    static std::string percentText(double p);

    int numRows() const { return static_cast<int>(m_rows.size()); }
    qp::Sprite* row(int index) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;

protected:
    void initSprite() override;
    void destroyListeners() override;

private:
    struct Row;
    void buildRow(int index, const std::shared_ptr<ZL_Achievement>& achievement);
    void layoutRow(Row& row);
    void refreshRow(Row& row);
    // Rows well outside the viewport are not drawn.
    void cullRows();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::unique_ptr<Row>> m_rows;
};
