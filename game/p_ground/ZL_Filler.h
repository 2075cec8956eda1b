#pragma once
#include <string>

#include "qp/display/QuadBatch.h"
#include "qp/render/Texture.h"

// The side walls that border the design frame, from the top of the screen
// to below its bottom, each reaching 8 design units into the frame, and the
// plain margins from each wall out to the screen's edge on screens wider
// than the frame. One batch of quads that takes no touches; it lays itself
// out in screen coordinates, in whatever layer it is put.
class ZL_Filler : public qp::QuadBatch {
public:
    inline static const std::string WALL_TEXTURE = "GroundTileLeftSide01";
    inline static const std::string MARGIN_TEXTURE = "BGQuad";
    // Design units of each wall inside the frame.
    static constexpr double WALL_INSET = 8;

    // Builds the walls and margins for the current screen metrics.
    ZL_Filler();

    // Empties the batch.
    void destroy();

private:
    void build();

    qp::TexturePtr m_brownImage;
};
