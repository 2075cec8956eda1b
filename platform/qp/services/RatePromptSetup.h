#pragma once
#include <array>
#include <string>

namespace qp::services {

// What the rate-this-app prompt is created with. The four scheduling
// numbers are the prompt service's own to interpret; they are handed on in
// the order given.
struct RatePromptSetup {
    std::string appId;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    std::string neverLabel;
    std::array<int, 4> schedulingNumbers{};
};

}  // namespace qp::services
