#pragma once
#include <string>

// One bought product: its product id and the store's order id, which names
// this purchase and no other, so a ledger of credited order ids can keep a
// purchase from being credited twice. Carried by ZL_AndroidIAB's
// "purchaseSucceeded" and "consumeSucceeded", and for each owned order by
// "inventoryLoaded".
struct ZL_IABPurchase {
    std::string itemId;
    std::string transactionID;

    bool operator==(const ZL_IABPurchase&) const = default;
};
