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
    // Installs the UI kit's stock theme for the whole display.
    inline static std::function<void()> initTheme;
    // Billing: given the product ids; starts the billing service when the
    // store supports it.
    inline static std::function<void(const std::vector<std::string>& inAppIds)> loadIABProduct;
    inline static std::function<void()> initDeviceServices;
    // The rate-this-app prompt: application id, title, message, the three
    // button labels and the four scheduling numbers, passed on as listed.
    inline static std::function<void(const std::string& appId, const std::string& title, const std::string& message,
                                     const std::string& rateLabel, const std::string& laterLabel,
                                     const std::string& neverLabel, const std::array<int, 4>& numbers)>
        initRatePrompt;
    inline static std::function<void()> initRewardAds;
    // Makes the shared tooltip (it puts itself on the warning layer, hidden).
    inline static std::function<std::shared_ptr<ZL_ToolTip>()> makeToolTip;
    // The shared message dialog's showWarning(text, OK command, Cancel
    // command, OK label, Cancel label, Cancel visible).
    inline static std::function<void(const std::string& text, const std::string& okCommand,
                                     const std::string& cancelCommand, const std::string& okLabel,
                                     const std::string& cancelLabel, bool cancelVisible)>
        showWarning;

    // Empties every slot (tests; a fresh start-up).
    static void clear() {
        initTheme = nullptr;
        loadIABProduct = nullptr;
        initDeviceServices = nullptr;
        initRatePrompt = nullptr;
        initRewardAds = nullptr;
        makeToolTip = nullptr;
        showWarning = nullptr;
    }
};
