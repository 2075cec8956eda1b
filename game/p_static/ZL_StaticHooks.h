#pragma once
#include <functional>
#include <string>

// The registry's one call up into the menu bars: the shared message dialog
// that the stash notices open. Every ZL_WarningTextMenuBar fills it with its
// slot's instance; tests put an observer here. An empty slot does nothing.
struct ZL_StaticHooks {
    // The shared message dialog's showWarning(text, OK command, Cancel
    // command, OK label, Cancel label, Cancel visible).
    inline static std::function<void(const std::string& text, const std::string& okCommand,
                                     const std::string& cancelCommand, const std::string& okLabel,
                                     const std::string& cancelLabel, bool cancelVisible)>
        showWarning;

    // Empties every slot (tests; a fresh start-up).
    static void clear() {
        showWarning = nullptr;
    }
};
