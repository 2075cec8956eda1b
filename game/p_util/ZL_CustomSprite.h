#pragma once
#include "p_util/ZL_PropertyBag.h"
#include "qp/display/DisplayObjectContainer.h"

// A display container that carries a property record.
class ZL_CustomSprite : public qp::Sprite {
public:
    ZL_PropertyBag object;
};
