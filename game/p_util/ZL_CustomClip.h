#pragma once
#include <vector>

#include "p_util/ZL_PropertyBag.h"
#include "qp/display/MovieClip.h"

// A frame animation that carries a property record; 12 frames a second
// unless given.
class ZL_CustomClip : public qp::MovieClip {
public:
    explicit ZL_CustomClip(std::vector<qp::TexturePtr> textures, double fps = 12)
        : qp::MovieClip(std::move(textures), fps) {}
    ZL_PropertyBag object;
};
