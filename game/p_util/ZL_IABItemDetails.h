#pragma once
#include <vector>

#include "p_util/ZL_IABProduct.h"

// Carried by ZL_AndroidIAB's "itemDetailsLoaded": the products of one
// details report, the same records that purchaseObjects then holds.
struct ZL_IABItemDetails {
    std::vector<ZL_IABProduct> products;
};
