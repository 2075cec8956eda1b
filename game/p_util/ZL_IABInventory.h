#pragma once
#include <string>
#include <vector>

#include "p_util/ZL_IABPurchase.h"

// Carried by ZL_AndroidIAB's "inventoryLoaded": every owned, unconsumed
// order, in the store's order. `ids` are their product ids, `purchases` the
// same orders with their order ids; entry i of one is entry i of the other.
struct ZL_IABInventory {
    std::vector<std::string> ids;
    std::vector<ZL_IABPurchase> purchases;
};
