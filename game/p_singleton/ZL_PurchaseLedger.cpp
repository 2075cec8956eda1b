/*
 * Keeps each order twice, in a vector for its place and in a set for quick lookup.
 */
#include "p_singleton/ZL_PurchaseLedger.h"

#include <utility>

ZL_PurchaseLedger& ZL_PurchaseLedger::getInstance() {
    static ZL_PurchaseLedger instance;
    return instance;
}

bool ZL_PurchaseLedger::add(const std::string& orderId) {
    if (!m_known.insert(orderId).second) return false;
    m_orders.push_back(orderId);
    return true;
}

void ZL_PurchaseLedger::replace(std::vector<std::string> orders) {
    clear();
    // A repeated id keeps its first place: A, B, A becomes A, B.
    for (std::string& id : orders)
        if (m_known.insert(id).second) m_orders.push_back(std::move(id));
}

void ZL_PurchaseLedger::clear() {
    m_orders.clear();
    m_known.clear();
}
