#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZL_ToolTip;

// The registry's calls into classes that other parts of the game provide
// (the UI kit's theme, the store's billing wrapper, the device services, the
// rate-this-app prompt, rewarded advertisements, the shared tooltip and the
// message dialog). Each is a plain function slot, filled at start-up by the
// code that owns the class, so the registry compiles and runs without them;
// an empty slot does nothing.
struct ZL_StaticHooks {
    // Billing: given the product ids; starts the billing service when the
    // store supports it.
    inline static std::function<void(const std::vector<std::string>& inAppIds)> loadIABProduct;
    inline static std::function<void()> initRewardAds;
    // The shared message dialog's showWarning(text, OK command, Cancel
    // command, OK label, Cancel label, Cancel visible).
    inline static std::function<void(const std::string& text, const std::string& okCommand,
                                     const std::string& cancelCommand, const std::string& okLabel,
                                     const std::string& cancelLabel, bool cancelVisible)>
        showWarning;

    // Empties every slot (tests; a fresh start-up).
    static void clear() {
        loadIABProduct = nullptr;
        initRewardAds = nullptr;
        showWarning = nullptr;
    }
};
