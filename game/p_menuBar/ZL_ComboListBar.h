#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_singleton/ZL_ComboPair.h"

namespace qp {
class Sprite;
namespace ui {
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;
class ZL_Upgrade;

// The combo list, opened from the journal and published as
// ZL_Static::combolistBar: one row for each combo found, in the order found,
// showing the boosting worker, an arrow to the boosted one and what the first
// gives the second. It only draws: the play state discovers the pairs and
// keeps them in ZL_Status::comboFound, and the rules save, load and reset
// that list; they reach this screen through the ZL_Hooks slots it fills.
//
// A row is built once, when its pair is added, and stays as drawn; showing
// the list builds nothing. Rows are named "combo" + id1 + "+" + id2 and
// striped by a counter of every row drawn since the list was made, which a
// reset does not rewind. A pair naming a worker the registry does not know
// draws and records nothing.
//
// Layout: rows BOX_HEIGHT design units high with no gap between them, the
// whole row scaled by S, in the frame's content area from 80·S down.
class ZL_ComboListBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ComboListBar"; }
    // Design units.
    static constexpr double ROW_MARGIN = 10;  // around the list
    static constexpr double BOX_HEIGHT = 112;
    static constexpr double TILE_SIZE = 64;     // a worker's picture area
    static constexpr double WORKER1_LEFT = 16;  // the first worker's area inside the box
    static constexpr double ARROW_GAP = 36;     // between the two workers' areas, the arrow in it
    inline static const std::string PART_BOX = "box", PART_CONTENT = "layerContent", PART_NAME1 = "labelName1",
                                    PART_NAME2 = "labelName2", PART_PICTURE1 = "clip1", PART_PICTURE2 = "clip2",
                                    PART_ARROW = "arrowRight", PART_ARROW_UP = "arrowUp",
                                    PART_BOOST = "labelBoost";

    ZL_ComboListBar(Parent parent, ZL_GameState* gameState);
    ~ZL_ComboListBar() override;

    // The pair's row at the end of the list and the pair in comboList; no
    // duplicate test of its own. A pair naming an unknown worker: nothing.
    virtual void addCombo(const std::string& upgrade1ID, const std::string& upgrade2ID);
    // True when comboList holds the pair, in that order.
    bool isComboAlreadyThere(const ZL_ComboPair& pair) const;
    // Every row goes with its container, which a new empty one replaces;
    // comboList and the stripe counter stay.
    void reset();

    // Visible; reports "Combo List Screen".
    void show() override;
    // Invisible and a click, also when already hidden.
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // What worker 1's boosters aimed at worker 2 give it, the pieces joined
    // bare: "DPS +5DPC +10", "Critical Click +29%"; kinds it does not know
    // add nothing.
    static std::string boostText(const ZL_Upgrade& booster, const ZL_Upgrade& boosted);

    std::vector<ZL_ComboPair> comboList;

    int counterStat() const { return m_counterStat; }
    // The rows in the container now, in order; null past the end.
    int numRows() const;
    qp::Sprite* row(int index) const;
    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const;

    // Fills the ZL_Hooks slots through which the rules reach the list.
    void init() override;

protected:
    void initSprite() override;
    void destroyListeners() override;

private:
    void createStatBox(const ZL_Upgrade& worker1, const ZL_Upgrade& worker2);
    void layoutRow(qp::Sprite& row) const;
    void layoutList() const;

    std::unique_ptr<ZL_MenuFrame> m_frame;
    int m_counterStat = 0;
};
