#pragma once
#include "p_util/ZL_PropertyBag.h"
#include "qp/display/Image.h"

// An image that carries a property record.
class ZL_CustomImage : public qp::Image {
public:
    explicit ZL_CustomImage(qp::TexturePtr texture) : qp::Image(std::move(texture)) {}
    ZL_PropertyBag object;
};
