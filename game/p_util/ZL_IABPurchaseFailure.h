#pragma once
#include <string>

// Carried by ZL_AndroidIAB's "purchaseFailed" (a cancelled purchase too).
struct ZL_IABPurchaseFailure {
    std::string productID;
};
