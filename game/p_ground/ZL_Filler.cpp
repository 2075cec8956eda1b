#include "p_ground/ZL_Filler.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_Ground.h"
#include "qp/core/Numbers.h"

ZL_Filler::ZL_Filler() {
    setTouchable(false);
    // Pixel art: the walls are scaled without smoothing.
    setSmoothing(false);
    build();
}

void ZL_Filler::destroy() { reset(); }

void ZL_Filler::build() {
    const double S = ZL_World::SCALE_ROUNDED;
    const double W = ZL_World::GAME_WIDTH, H = ZL_World::GAME_HEIGHT, OX = ZL_World::OFFSETX_ROUNDED();
    const qp::TexturePtr wall = ZL_World::textureIfPresent(WALL_TEXTURE);
    m_brownImage = ZL_World::textureIfPresent(MARGIN_TEXTURE);
    if (!wall) return;
    const double tileW = wall->width() * S, tileH = wall->height() * S;
    const double inset = WALL_INSET * S;
    const double leftX = OX - tileW + inset;
    // The right wall is the left one mirrored: a negative width draws the
    // picture flipped, from its right edge leftwards.
    const double rightEdge = W - OX + tileW - inset;
    const int32_t rows = qp::toInt32(std::ceil(H / tileH)) + 1;
    for (int32_t r = 0; r < rows; ++r) {
        const double y = r * tileH;
        addQuad(wall, qp::Rect{leftX, y, tileW, tileH});
        addQuad(wall, qp::Rect{rightEdge, y, -tileW, tileH});
    }
    // Margins out to the screen's edges; on a screen no wider than the frame
    // their width is 0 or less and they are left out.
    const double margin = leftX;
    if (m_brownImage && margin > 0) {
        addQuad(m_brownImage, qp::Rect{0, 0, margin, H});
        addQuad(m_brownImage, qp::Rect{rightEdge, 0, W - rightEdge, H});
    }
}
