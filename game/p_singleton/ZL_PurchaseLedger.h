#pragma once
#include <string>
#include <unordered_set>
#include <vector>

// The store orders whose diamonds have been credited, in credit order. Every
// save writes the whole list into the same store write as the diamonds it
// covers, and the load reads it from the same store, so a credit and its
// entry are always both kept or both lost: a listing that announces an order
// found here credits nothing. Never pruned, and left alone by the game's
// resets (a data reset and New Game+ keep it): an order id names one
// purchase for good.
class ZL_PurchaseLedger {
public:
    static ZL_PurchaseLedger& getInstance();

    bool contains(const std::string& orderId) const { return m_known.count(orderId) != 0; }
    // False (nothing added) when the order is already in the ledger.
    bool add(const std::string& orderId);
    const std::vector<std::string>& orders() const { return m_orders; }
    // The load's list replaces the run's.
    void replace(std::vector<std::string> orders);
    // Empty, as a new process finds it (tests).
    void clear();

private:
    ZL_PurchaseLedger() = default;
    std::vector<std::string> m_orders;
    std::unordered_set<std::string> m_known;
};
