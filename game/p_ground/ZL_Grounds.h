#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "p_static/ZL_XmlRecord.h"
#include "qp/display/DisplayObjectContainer.h"

class ZL_Ground;
class ZL_GroundSlot;
namespace qp {
class TextField;
}

// The dig under the workers: a stack of dirt bands, top band the layer being
// dug, each with its buried objects and depth label, and the build grid of
// ten slot tiles that stands on the top band, with the cross-fade from one
// grid to the next after a break.
//
// It reads and advances the level counters of ZL_Status: every band laid
// pushes its level record onto `levels` and adds one to `groundCounter`;
// every band labelled takes one from `depthCounter`. The play screen sets
// both counters to `hpCounter` before it builds a stack.
//
// The stack itself draws three layers: the bands, the buried objects
// (clipped to the band area) and the labels. The grid is not a child of the
// stack: the caller puts `groundSlot()` into its own grid container.
//
// The band stack only changes at a break (and in the rise, as a whole), so
// the bands stay in a layer of their own that nothing else is drawn into:
// the one to keep flattened when the renderer offers a cache.
class ZL_Grounds : public qp::Sprite {
public:
    // The grid's top in design units, before offsetY is added.
    static constexpr int32_t yStart = 80;

    // Builds the stack and a grid from the counters in ZL_Status, for the
    // screen metrics of ZL_World as they are now.
    ZL_Grounds();

    // The overlap of consecutive bands in screen pixels, trunc(5 x S),
    // fixed by the first call after the screen fit; the play screen's
    // descent distance uses it too.
    static int32_t offsetY();
    // Forgets it, so the next call measures again (tests; a fresh start-up).
    static void resetOffsetY();

    // The top of the band area, just below the grid's two rows: trunc(208 x S).
    int32_t startingY = 0;
    // How many more appended bands reuse savedXML.
    int32_t levelChangingCounter = 0;
    // The level record last picked fresh; null until the first pick.
    ZL_XmlRecordPtr savedXML;

    // The current grid (null after destroy).
    const std::shared_ptr<ZL_GroundSlot>& groundSlot() const { return m_groundSlot; }

    // Once a frame: culls what scrolled above the band area and runs the
    // grid's cross-fade.
    void update(int elapsedTime);

    // The end of a break's descent, in this order: a band appended at the
    // bottom, the top band destroyed (recording its depth as reached), a new
    // grid fading in for the new top band (only while the grid stands in a
    // container, whose child the new grid becomes), the bands tinted again.
    void addAnotherGround();
    void destroyTopGround();
    void createNewGroundSlot();
    void changeGroundColor();
    // The end of the rise: the grid and bands back at their rest positions,
    // the objects and labels following, the stack's own y back at 0.
    void putGroundsInInitialPos();
    // Teardown before a rebuild: every band, object, label and grid goes,
    // `levels` of ZL_Status is emptied and the stack leaves the display.
    void destroy();

    // --- What the play screen and the tests look at.
    const std::vector<std::shared_ptr<ZL_Ground>>& grounds() const { return m_grounds; }
    // The grid fading out, or null.
    const std::shared_ptr<ZL_GroundSlot>& prevGroundSlot() const { return m_prevGroundSlot; }
    // Every buried object and label taken over from the bands and not yet culled.
    const std::vector<qp::DisplayObjectPtr>& objects() const { return m_objects; }
    const std::shared_ptr<qp::Sprite>& layerGrounds() const { return m_layerGrounds; }
    const std::shared_ptr<qp::Sprite>& layerObjects() const { return m_layerObjects; }
    const std::shared_ptr<qp::Sprite>& layerLabel() const { return m_layerLabel; }
    int32_t alphaCounter() const { return m_alphaCounter; }
    static constexpr int32_t ALPHA_DELAY = 500;
    // Appended bands that reuse the record held in savedXML.
    static constexpr int32_t LEVEL_REPEAT = 3;

private:
    // The record at groundCounter, or a random one past the table's end.
    ZL_XmlRecordPtr pickLevel() const;
    // Pushes the record, makes its band at y behind every band so far and
    // takes its objects and label over.
    void layBand(const ZL_XmlRecordPtr& level, double y);
    void takeOverObjectsAndLabel(ZL_Ground& ground);
    static void layOutLabel(qp::TextField& label);
    double bandStep() const;

    std::vector<std::shared_ptr<ZL_Ground>> m_grounds;
    std::shared_ptr<ZL_GroundSlot> m_groundSlot;
    std::shared_ptr<ZL_GroundSlot> m_prevGroundSlot;
    std::shared_ptr<qp::Sprite> m_layerGrounds, m_layerObjects, m_layerLabel;
    std::vector<qp::DisplayObjectPtr> m_objects;
    int32_t m_alphaCounter = 0;
    int32_t m_alphaDelay = ALPHA_DELAY;

    inline static int32_t s_offsetY = 0;
    inline static bool s_offsetYKnown = false;
};
