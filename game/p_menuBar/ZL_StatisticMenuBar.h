#pragma once
#include <array>
#include <memory>
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

namespace qp {
class NineSliceImage;
class Sprite;
namespace ui {
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The statistics screen, opened from the journal: seventeen rows of the
// running game's figures (damage rates, the three boosts, the currencies
// gathered, the artifacts, the depth and the taps), each a caption and a
// value. While shown it rewrites every value each frame from ZL_Status; it
// changes nothing in the game.
//
// Each row is named after its figure (ROWS) and its two labels by fixed
// names, by which tests and the driver find them. A row is laid out in
// design units and scaled by S as a whole.
class ZL_StatisticMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_StatisticMenuBar"; }
    static constexpr int NUM_ROWS = 17;
    // Design units.
    static constexpr double ROW_MARGIN = 10;  // around the list
    static constexpr double BOX_INSET = 20;   // the box is the screen's width less this
    static constexpr double BOX_HEIGHT = 20;
    static constexpr double CAPTION_LEFT = 5, VALUE_RIGHT = 5;
    inline static const std::string PLACEHOLDER = "SSS";
    inline static const std::string PART_NAME = "labelName", PART_VALUE = "labelValue";

    struct RowSpec {
        const char* caption;
        const char* name;
        std::string (*value)();
    };
    static const std::array<RowSpec, NUM_ROWS>& rowSpecs();

    ZL_StatisticMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_StatisticMenuBar() override;

    // Visible, then reports the screen. No sound.
    void show() override;
    // Invisible and a click, also when already hidden.
    void hide() override;
    // While visible: the currency panel, then every row's value.
    void update(int elapsedTime) override;
    void resize() override;
    // Every row's value from ZL_Status; a label whose text is unchanged is
    // left alone.
    void refresh();

    // "29%" for 0.29: f x 100 cut towards zero, whole numbers that binary
    // arithmetic lands just off counted whole.
    static std::string boostText(double fraction);

    // The row named `name` in the list (null when there is none).
    qp::Sprite* row(const std::string& name) const;
    // Its value label's text ("" when there is no such row).
    std::string valueText(const std::string& name) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }

protected:
    void initSprite() override;
    void destroyListeners() override;

private:
    struct Row;
    void layoutRow(Row& row);

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::array<std::unique_ptr<Row>, NUM_ROWS> m_rows;
};
