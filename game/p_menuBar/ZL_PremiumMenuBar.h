#pragma once
#include <string>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

// The premium screen, published as ZL_Static::premiumMenuBar. For now it is
// a bare bar, so that the message dialog's "openPremium" already reaches it
// through the slot.
// TODO(store): the premium screen itself.
class ZL_PremiumMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_PremiumMenuBar"; }
    using ZL_MenuBar::ZL_MenuBar;

    // True once the screen has asked for the store's item details; the bonus
    // pop-up offers a sale only then.
    inline static bool productLoaded = false;
    // Starts the store purchase of the product when billing can take it.
    virtual void purchaseProduct(const std::string& productId) {}
};
