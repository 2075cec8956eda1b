#pragma once
#include <cstdint>
#include <string>

namespace qp::services {

// One bought product that the store keeps as owned until it is consumed.
// The order id names this purchase and no other, on any device and in any
// run, so it can be used to keep one purchase from being credited twice.
struct Purchase {
    std::string productId;
    std::string orderId;
    int64_t purchaseTimeMs = 0;  // wall clock, milliseconds since the Unix epoch

    bool operator==(const Purchase&) const = default;
};

}  // namespace qp::services
