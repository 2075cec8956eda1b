#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_static/ZL_XmlRecord.h"
#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class Image;
}

// The build grid above the band being dug: two rows of five slot tiles on
// which workers are built, an end tile beyond each end of each row, and a
// run of surface decorations standing on the grid's top edge.
//
// Slot tile i (row = i / 5, column = i % 5) is named "0" to "9", which the
// play screen's slot-touch handler reads back; the end tiles and the
// decorations are named "replace", so the cross-fade can tell the slot tiles
// from the rest. The grid places itself at the design frame's left edge.
class ZL_GroundSlot : public qp::Sprite {
public:
    static constexpr int NUM_SLOTS = 10;
    static constexpr int COLUMNS = 5;
    inline static const std::string REPLACE = "replace";
    // Texture pixels by which a decoration's foot sinks into the grid's top.
    static constexpr double DECORATION_FOOT = 5;
    // Decorations run on until one starts this far right (design units).
    static constexpr double DECORATION_RUN = 480;

    // From a groundLevel record: its ground type (by `groundId`) gives the
    // tile texture and the decoration names; the decorations are drawn at
    // random.
    explicit ZL_GroundSlot(const ZL_XmlRecordPtr& level);

    // The ground type; null when the level names none.
    ZL_XmlRecordPtr xml;
    std::string textureName = "TileGround01";
    // The ten slot tiles in index order.
    std::vector<std::shared_ptr<qp::Image>> slots;
    // x of slot tile 0 within the grid: the play screen puts its building
    // container at the grid's x + posX and the grid's y.
    double posX = 0;
    // Set once the cross-fade has carried this grid's slot tiles over onto
    // the grid that replaces it.
    bool changedObjParent = false;

    const std::vector<std::shared_ptr<qp::Image>>& getSlots() const { return slots; }
    // Removes the ten slot tiles from wherever they are displayed (the
    // cross-fade may have moved them onto another grid), then the grid.
    void destroy();

    // The four end tiles (upper left, upper right, lower left, lower right)
    // and the decorations, left to right.
    const std::vector<std::shared_ptr<qp::Image>>& endTiles() const { return m_endTiles; }
    const std::vector<std::shared_ptr<qp::Image>>& decorations() const { return m_decorations; }
    const std::vector<std::string>& objectNames() const { return m_objectsName; }

private:
    void addDecorations();

    std::vector<std::string> m_objectsName;
    std::vector<std::shared_ptr<qp::Image>> m_endTiles;
    std::vector<std::shared_ptr<qp::Image>> m_decorations;
};
