#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace qp {
class Quad;
class Sprite;
}  // namespace qp

class ZL_InGameState;
class ZL_SlotVariable;

// The play screen's combination highlight: green boxes over the selected
// worker's cell and the neighbours it boosts, and the COMBO and COMBO BREAK
// labels when a worker placed or removed makes or breaks a combination.
//
// Owned by the play state, which puts the highlight's sprite on the building
// layer, above the density bar; the found combinations go into the combo
// list through the play state, the labels through its rising labels.
class ZL_ComboHighlight {
public:
    explicit ZL_ComboHighlight(ZL_InGameState& play) : m_play(play) {}
    ZL_ComboHighlight(const ZL_ComboHighlight&) = delete;
    ZL_ComboHighlight& operator=(const ZL_ComboHighlight&) = delete;

    // The empty highlight, untouchable; the play state places it.
    void build();
    // At the screen scale, the building layer being unscaled.
    void resize();
    // Null before build().
    const std::shared_ptr<qp::Sprite>& sprite() const { return m_sprite; }
    // Hidden until the next highlight is drawn.
    void hide();

    // Combo labels over slot i's neighbours for the worker placed (or
    // removed) there, and the combo help card after a COMBO.
    void checkCombinationEffect(const ZL_SlotVariable& slotVar, bool upEffect);
    // The boxes, visible: the cell at (x, y) in design units with those of
    // the neighbours named; none at all when no neighbour is named.
    void createShape(bool right, bool left, bool above, bool below, double x, double y);

private:
    void showComboHelp();
    void drawBox(double x, double y);

    ZL_InGameState& m_play;
    std::shared_ptr<qp::Sprite> m_sprite;
    // The boxes made so far, drawn again in turn by each new shape; the
    // first m_boxesDrawn of them stand in the current one.
    std::vector<std::shared_ptr<qp::Quad>> m_boxes;
    size_t m_boxesDrawn = 0;
};
