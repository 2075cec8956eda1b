#pragma once
#include <cstdint>
#include <string>

// One product as the store describes it, in the order of the details report
// that brought it. The price is the store's own text, currency included, to
// be shown unchanged.
struct ZL_IABProduct {
    std::string id;
    std::string title;
    std::string description;
    std::string price;
    int32_t counter = 0;

    bool operator==(const ZL_IABProduct&) const = default;
};
