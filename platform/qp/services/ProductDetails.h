#pragma once
#include <cstdint>
#include <string>

namespace qp::services {

// One product as the store describes it. The price text is the store's own,
// currency included, for the game to show unchanged.
struct ProductDetails {
    std::string productId;
    std::string title;
    std::string description;
    std::string price;         // "$0.99"
    std::string currencyCode;  // "USD"
    int64_t priceMicros = 0;   // 990000 for $0.99

    bool operator==(const ProductDetails&) const = default;
};

}  // namespace qp::services
