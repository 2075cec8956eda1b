#pragma once
#include "p_engine/p_menuBar/ZL_MenuBar.h"

// The diamond shop, published as ZL_Static::shopMenuBar. For now it is a
// bare bar, so that the message dialog's "openShop" already reaches it
// through the slot.
// TODO(store): the diamond shop's screen itself.
class ZL_ShopMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ShopMenuBar"; }
    using ZL_MenuBar::ZL_MenuBar;
};
