#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "qp/core/Geom.h"
#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
namespace ui {
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_StatGrid;
class ZL_Upgrade;

// The parts a worker's row has in the worker list and in the boost list:
// the row sprite named by the worker's index, its band "bgQuad", the title
// strip "titleBGImage", the level plate "levelBGImage", the tile
// "buildingBGImage" with the worker's still picture "clip" on it, the name
// "labelName", the description "labelDesc", the level "labelLevel" and the
// four stat boxes. Each list adds the parts in its own order between its
// own ones, writes the texts and places its plate and buttons; the parts
// placed alike are placed here. Design units; the row scales with its screen.
class ZL_WorkerRow {
public:
    static constexpr double MARGIN = 6;
    static constexpr double TILE_TOP = 24, TILE_SIZE = 64;
    static constexpr double STATS_TOP = 138;

    ZL_WorkerRow();
    ~ZL_WorkerRow();
    ZL_WorkerRow(const ZL_WorkerRow&) = delete;
    ZL_WorkerRow& operator=(const ZL_WorkerRow&) = delete;

    // The sprite, then band, title strip, level plate (stretched by `plateGrid`)
    // and tile, in that order.
    void addBackground(int index, std::shared_ptr<ZL_Upgrade> worker, double height, uint32_t color,
                       const qp::Rect& plateGrid);
    // The first frame of the worker's animation, centred on the tile and
    // moved by the worker's pivot; never on the clock.
    void addClip();
    void addName();
    void addDesc(double wrapWidth);
    void addLevel();
    void addStats();

    // Scales the row, stretches band and title strip over the screen's
    // width, puts the level text at the right end and the stat grid in the
    // middle; returns the row's width in design units.
    double layout();

    // The text of the row's child of that name; empty when there is none.
    static std::string childText(const qp::Sprite* row, const std::string& childName);

    // The stretch of a list's content, in its content's coordinates, within
    // which rows are drawn: the content area and half a row around it, more
    // than a fast scroll moves in a frame, so a row coming into view is drawn
    // in the frame it arrives.
    struct DrawnBand {
        double top, bottom, rowHeight;
        // Shows the row when it reaches into the band, hides it otherwise.
        void cull(qp::Sprite& row) const { row.setVisible(row.y() < bottom && row.y() + rowHeight > top); }
    };
    // `rowHeight` in design units.
    static DrawnBand drawnBand(qp::ui::ScrollContainer& list, double rowHeight);

    std::shared_ptr<ZL_Upgrade> upgrade;
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::Quad> band;
    std::shared_ptr<qp::Image> titleStrip, tile, clip;
    std::shared_ptr<qp::NineSliceImage> levelStrip;
    std::shared_ptr<qp::ui::Label> labelName, labelDesc, labelLevel;
    std::unique_ptr<ZL_StatGrid> stats;
};
